// Phoneme inventory file reader and the attribute and duration questions.
#include "inventory/zphoneme.h"

#include <string_view>

#include "base/bytes.h"
#include "base/diagnostics.h"
#include "base/number.h"

namespace {

void skip_blanks(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && bytes::is_line_space(line[pos])) ++pos;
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
  while (pos < line.size() && !bytes::is_line_space(line[pos])) ++pos;
  if (pos == symbol_start) return LineKind::malformed;
  symbol = line.substr(symbol_start, pos - symbol_start);

  skip_blanks(line, pos);
  if (!number::read_decimal(line, pos, phone.mean)) return LineKind::malformed;
  if (pos < line.size() && !bytes::is_line_space(line[pos])) return LineKind::malformed;
  skip_blanks(line, pos);
  if (!number::read_decimal(line, pos, phone.stddev)) return LineKind::malformed;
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
  table_ = packed_key::Table<const ZPhone>(2 * phones_.size());
  for (const auto& [symbol, phone] : phones_)
    if (std::uint64_t key = packed_key::pack_short(symbol)) table_.insert(key, &phone);
}

const ZPhone* ZPhoneme::find_long(std::string_view symbol) const {
  auto it = phones_.find(symbol);
  return it == phones_.end() ? nullptr : &it->second;
}

void ZPhoneme::unknown_in_is_a() {
  fatal_message(-1, "Unknown Phoneme\n");
}

void ZPhoneme::unknown_in_zscore() {
  fatal_message(-1, "Unknown Phoneme!?!\n");
}

int ZPhoneme::is_a(const std::string& phoneme, char attribute) const {
  return entry(phoneme).has(attribute) ? 1 : 0;
}

int ZPhoneme::is_a(const std::string& phoneme, const std::string& letters) const {
  const ZPhone& phone = entry(phoneme);
  for (char letter : letters)
    if (phone.has(letter)) return 1;
  return 0;
}
