// Phoneme inventory file reader and the attribute and duration questions.
#include "inventory/zphoneme.h"

#include <charconv>
#include <string_view>

#include "base/diagnostics.h"

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

void skip_blanks(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && is_blank(line[pos])) ++pos;
}

// Reads a decimal number (optional sign, digits with an optional point, an
// optional exponent) at `pos`. Only the plain decimal form is accepted: no
// "inf", "nan" or hexadecimal, which no duration table holds.
bool read_number(std::string_view line, std::size_t& pos, double& value) {
  std::size_t p = pos;
  bool negative = false;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) negative = line[p++] == '-';
  std::size_t start = p, digits = 0;
  while (p < line.size() && is_digit(line[p])) ++p, ++digits;
  if (p < line.size() && line[p] == '.') {
    ++p;
    while (p < line.size() && is_digit(line[p])) ++p, ++digits;
  }
  if (digits == 0) return false;
  if (p < line.size() && (line[p] == 'e' || line[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < line.size() && (line[q] == '+' || line[q] == '-')) ++q;
    if (q < line.size() && is_digit(line[q])) {
      while (q < line.size() && is_digit(line[q])) ++q;
      p = q;
    }
  }
  double parsed = 0;
  auto result = std::from_chars(line.data() + start, line.data() + p, parsed);
  if (result.ec != std::errc() || result.ptr != line.data() + p) return false;
  value = negative ? -parsed : parsed;
  pos = p;
  return true;
}

// The next byte of the stream buffer, or the end. A read error (a file
// stream's buffer throws one) ends the text the way the stream's own
// functions end it: the stream is marked bad, which throws when the stream
// asks for that, and the reading stops.
int next_byte(std::istream& in, std::streambuf* buffer) {
  try {
    return buffer->sbumpc();
  } catch (...) {
    in.setstate(std::ios::badbit);
    return std::char_traits<char>::eof();
  }
}

bool read_bounded_line(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  std::istream::sentry ok(in, true);
  if (!ok) return false;
  std::streambuf* buffer = in.rdbuf();
  constexpr int kEnd = std::char_traits<char>::eof();
  for (int c = next_byte(in, buffer);; c = next_byte(in, buffer)) {
    if (c == kEnd) {
      if (in.bad()) return false;
      in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    line.push_back(static_cast<char>(c));
    if (line.size() > limit) return true;
  }
}

constexpr std::size_t kPackedBytes = 7;

// The symbol's bytes and, in the top byte, its length; 0 for a symbol too
// long to pack (and for the empty one, which no entry has).
std::uint64_t pack(std::string_view symbol) {
  if (symbol.empty() || symbol.size() > kPackedBytes) return 0;
  std::uint64_t key = static_cast<std::uint64_t>(symbol.size()) << 56;
  for (std::size_t i = 0; i < symbol.size(); ++i)
    key |= static_cast<std::uint64_t>(static_cast<unsigned char>(symbol[i])) << (8 * i);
  return key;
}

std::size_t slot_of(std::uint64_t key, int shift) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}

}  // namespace

bool ZPhoneme::read_line(std::istream& in, std::string& line) {
  return read_bounded_line(in, line, max_line);
}

ZPhoneme::LineKind ZPhoneme::parse_line(std::string_view line, std::string_view& symbol,
                                        ZPhone& phone) {
  std::size_t pos = 0;
  skip_blanks(line, pos);
  if (line.substr(pos, 2) == "##") return LineKind::comment;

  std::size_t symbol_start = pos;
  while (pos < line.size() && !is_blank(line[pos])) ++pos;
  if (pos == symbol_start) return LineKind::malformed;
  symbol = line.substr(symbol_start, pos - symbol_start);

  skip_blanks(line, pos);
  if (!read_number(line, pos, phone.mean)) return LineKind::malformed;
  if (pos < line.size() && !is_blank(line[pos])) return LineKind::malformed;
  skip_blanks(line, pos);
  if (!read_number(line, pos, phone.stddev)) return LineKind::malformed;
  skip_blanks(line, pos);
  phone.attributes.assign(line.substr(pos));
  return LineKind::entry;
}

ZPhoneme::ZPhoneme(std::istream& inventory) {
  std::string line;
  while (read_line(inventory, line)) {
    if (line.size() > max_line) break;
    std::string_view symbol;
    ZPhone phone;
    if (parse_line(line, symbol, phone) != LineKind::entry) continue;
    if (phones_.find(symbol) == phones_.end()) phones_.emplace(std::string(symbol), phone);
  }
  build_table();
}

void ZPhoneme::build_table() {
  std::size_t size = 16;
  int shift = 60;
  while (size < 2 * phones_.size()) size *= 2, --shift;
  table_.assign(size, Slot{});
  table_shift_ = shift;
  for (const auto& [symbol, phone] : phones_) {
    std::uint64_t key = pack(symbol);
    if (key == 0) continue;
    std::size_t at = slot_of(key, shift);
    while (table_[at].key != 0) at = (at + 1) & (size - 1);
    table_[at] = Slot{key, &phone};
  }
}

const ZPhone* ZPhoneme::find(std::string_view symbol) const {
  std::uint64_t key = pack(symbol);
  if (key == 0 || table_.empty()) {  // empty only when moved from
    auto it = phones_.find(symbol);
    return it == phones_.end() ? nullptr : &it->second;
  }
  std::size_t mask = table_.size() - 1;
  for (std::size_t at = slot_of(key, table_shift_);; at = (at + 1) & mask) {
    const Slot& slot = table_[at];
    if (slot.key == key) return slot.phone;
    if (slot.key == 0) return nullptr;
  }
}

const ZPhone& ZPhoneme::entry(const std::string& phoneme) const {
  const ZPhone* phone = find(phoneme);
  if (phone == nullptr) fatal_message(-1, "Unknown Phoneme\n");
  return *phone;
}

int ZPhoneme::is_a(const std::string& phoneme, char attribute) const {
  return entry(phoneme).attributes.find(attribute) != std::string::npos ? 1 : 0;
}

int ZPhoneme::is_a(const std::string& phoneme, const std::string& letters) const {
  const std::string& attributes = entry(phoneme).attributes;
  for (char letter : letters)
    if (attributes.find(letter) != std::string::npos) return 1;
  return 0;
}

const ZPhone& ZPhoneme::zscore(const PhonemePlus& phoneme) const {
  const ZPhone* phone = find(phoneme.name);
  if (phone == nullptr) fatal_message(-1, "Unknown Phoneme!?!\n");
  return *phone;
}
