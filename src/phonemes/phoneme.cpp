// Phoneme records and the phoneme-file writer.
#include "phonemes/phoneme.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/packed_table.h"

PhonemePlus::PhonemePlus(const std::string& symbol) {
  if (!symbol.empty() && symbol.back() == '1') {
    name.assign(symbol, 0, symbol.size() - 1);
    proso.assign(1, '1');
  } else {
    name = symbol;
  }
}

namespace {

constexpr double kPowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5};

// The usual case of a duration or a pitch target: 1 <= |value| < 1e6, which
// "%g" writes in fixed notation with six significant digits. The value is
// scaled to an integer of six digits; where the scaled value lies within a
// hair of a rounding tie, or rounding carries it to a seventh digit, the
// general conversion decides instead. Returns null when it does not apply.
char* format_fixed(char* out, double value) {
  double magnitude = std::fabs(value);
  if (!(magnitude >= 1.0 && magnitude < 1e6)) return nullptr;
  int integer_digits = magnitude < 1e3 ? (magnitude < 10    ? 1
                                          : magnitude < 100 ? 2
                                                            : 3)
                                       : (magnitude < 1e4   ? 4
                                          : magnitude < 1e5 ? 5
                                                            : 6);
  // 1e5 <= scaled < 1e6: an exact power of ten, one rounding.
  double scaled = magnitude * kPowersOfTen[6 - integer_digits];
  auto whole = static_cast<std::uint64_t>(scaled);
  double fraction = scaled - static_cast<double>(whole);  // exact
  if (std::fabs(fraction - 0.5) < 1e-6) return nullptr;
  std::uint64_t n = whole + (fraction > 0.5 ? 1 : 0);
  if (n >= 1000000) return nullptr;

  char digits[6];
  for (int i = 5; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (value < 0) *out++ = '-';
  for (int i = 0; i < integer_digits; ++i) *out++ = digits[i];
  // Trailing zeros of the fraction are dropped, and the point with them, as
  // "%g" does.
  int last = 5;
  while (last >= integer_digits && digits[last] == '0') --last;
  if (last >= integer_digits) {
    *out++ = '.';
    for (int i = integer_digits; i <= last; ++i) *out++ = digits[i];
  }
  return out;
}

// Whole values below 1e6, such as the pitch targets' positions (0 above all,
// which the fixed path leaves out) and round durations: their digits as they
// are. A negative zero is left to the general conversion, which keeps its sign.
char* format_whole(char* out, double value) {
  if (!(value > -1e6 && value < 1e6)) return nullptr;
  auto whole = static_cast<std::int32_t>(value);
  if (static_cast<double>(whole) != value || (whole == 0 && std::signbit(value))) return nullptr;
  return std::to_chars(out, out + kNumberBuffer, whole).ptr;
}

}  // namespace

char* format_number(char* out, double value) {
  if (char* end = format_whole(out, value)) return end;
  if (char* end = format_fixed(out, value)) return end;
  // std::to_chars with general format and precision 6 is specified to print
  // exactly what printf's "%g" prints, without consulting any locale.
  return std::to_chars(out, out + kNumberBuffer, value, std::chars_format::general, 6).ptr;
}

void write_number(std::ostream& os, double value) {
  char buffer[kNumberBuffer];
  os.write(buffer, format_number(buffer, value) - buffer);
}

void append_number(std::string& out, double value) {
  char buffer[kNumberBuffer];
  out.append(buffer, format_number(buffer, value));
}

namespace {

char* put(char* at, std::string_view text) {
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Names and marks are a byte or two: copied by at most two loads and stores
// that overlap, rather than by a call to memcpy.
char* put_short(char* at, std::string_view text) {
  const char* from = text.data();
  const std::size_t n = text.size();
  if (n >= 8) return put(at, text);
  if (n >= 4) {
    std::memcpy(at + n - 4, from + n - 4, 4);
    std::memcpy(at, from, 4);
  } else if (n >= 2) {
    std::memcpy(at + n - 2, from + n - 2, 2);
    std::memcpy(at, from, 2);
  } else if (n == 1) {
    *at = *from;
  }
  return at + n;
}

// A voice gives its phonemes a few hundred distinct durations over any text,
// and a handful of distinct pitch targets (a few positions, the frequencies
// of one base and range), so the texts of recent ones are kept in small
// tables, found by the values' exact bits.
class RecordTexts {
 public:
  char* duration(char* out, double value) {
    std::uint64_t bits = bits_of(value);
    DurationEntry& entry = durations_[packed_key::slot_of(bits, kDurationBits)];
    if (entry.size == 0 || entry.bits != bits) {
      char* end = format_number(out, value);
      auto size = static_cast<std::size_t>(end - out);
      if (size > sizeof entry.text) return end;
      entry.bits = bits;
      entry.size = static_cast<std::uint8_t>(size);
      std::memcpy(entry.text, out, size);
      return end;
    }
    std::memcpy(out, entry.text, sizeof entry.text);
    return out + entry.size;
  }

  // "(position, frequency) ", the space after the target included.
  char* point(char* out, const PitchPoint& point) {
    std::uint64_t position = bits_of(point.position), frequency = bits_of(point.frequency);
    PointEntry& entry =
        points_[packed_key::slot_of(position ^ (frequency * packed_key::kFibonacci), kPointBits)];
    if (entry.size != 0 && entry.position == position && entry.frequency == frequency) {
      std::memcpy(out, entry.text, sizeof entry.text);
      return out + entry.size;
    }
    char* at = out;
    *at++ = '(';
    at = format_number(at, point.position);
    *at++ = ',';
    *at++ = ' ';
    at = format_number(at, point.frequency);
    *at++ = ')';
    *at++ = ' ';
    auto size = static_cast<std::size_t>(at - out);
    if (size <= sizeof entry.text) {
      entry.position = position;
      entry.frequency = frequency;
      entry.size = static_cast<std::uint8_t>(size);
      std::memcpy(entry.text, out, size);
    }
    return at;
  }

 private:
  static std::uint64_t bits_of(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }

  static constexpr int kDurationBits = 10;
  struct DurationEntry {
    std::uint64_t bits = 0;
    std::uint8_t size = 0;  // 0 for a slot not yet used
    char text[23] = {};
  };
  static constexpr int kPointBits = 6;
  struct PointEntry {
    std::uint64_t position = 0;
    std::uint64_t frequency = 0;
    std::uint8_t size = 0;  // 0 for a slot not yet used
    char text[31] = {};
  };
  DurationEntry durations_[std::size_t{1} << kDurationBits];
  PointEntry points_[std::size_t{1} << kPointBits];

 public:
  // Where a list's records are written before they are appended to the text
  // in one piece: a string would have to fill its room before each record.
  static constexpr std::size_t kScratchBytes = 16384;
  char scratch[kScratchBytes];
};
static_assert(23 <= kNumberBuffer);

// What a record can take: its marks' line, its name, its duration and its
// targets, each number at most kNumberBuffer bytes, and the newline after it.
constexpr std::string_view kProso = "; Proso ";
std::size_t room_of(const PhonemePlus& phoneme) {
  return kProso.size() + phoneme.proso.size() + 1 + phoneme.name.size() + 1 + kNumberBuffer + 2 +
         phoneme.pitch.size() * (2 * kNumberBuffer + 5) + 1;
}

// One table per thread, made when the thread first writes a record.
RecordTexts& record_texts() {
  thread_local std::unique_ptr<RecordTexts> texts;
  if (!texts) texts = std::make_unique<RecordTexts>();
  return *texts;
}

// Writes the phoneme's records at `at`, which has room_of(phoneme) bytes,
// and returns their end.
char* write_record(char* at, const PhonemePlus& phoneme, RecordTexts& texts) {
  if (!phoneme.proso.empty()) {
    at = put(at, kProso);
    at = put_short(at, phoneme.proso);
    *at++ = '\n';
  }
  at = put_short(at, phoneme.name);
  *at++ = ' ';
  at = texts.duration(at, phoneme.duration);
  *at++ = ' ';
  for (const PitchPoint& point : phoneme.pitch) at = texts.point(at, point);
  *at++ = ' ';
  return at;
}

}  // namespace

void append_phoneme(std::string& out, const PhonemePlus& phoneme) {
  std::size_t old_size = out.size();
  out.resize(old_size + room_of(phoneme));
  char* start = out.data() + old_size;
  out.resize(old_size +
             static_cast<std::size_t>(write_record(start, phoneme, record_texts()) - start));
}

void append_phonemes(std::string& out, const LPhonemePlus& phonemes) {
  RecordTexts& texts = record_texts();
  char* const begin = texts.scratch;
  char* const end = begin + RecordTexts::kScratchBytes;
  char* at = begin;
  for (const PhonemePlus& phoneme : phonemes) {
    std::size_t room = room_of(phoneme);
    if (room > static_cast<std::size_t>(end - at)) {
      out.append(begin, at);
      at = begin;
      if (room > RecordTexts::kScratchBytes) {  // thousands of pitch targets
        append_phoneme(out, phoneme);
        out += '\n';
        continue;
      }
    }
    at = write_record(at, phoneme, texts);
    *at++ = '\n';
  }
  out.append(begin, at);
}

std::ostream& operator<<(std::ostream& os, const PitchPoint& point) {
  os << '(';
  write_number(os, point.position);
  os << ", ";
  write_number(os, point.frequency);
  os << ')';
  return os;
}

std::ostream& operator<<(std::ostream& os, const LPitchPoint& points) {
  for (const PitchPoint& point : points) os << point << ' ';
  return os;
}

std::ostream& operator<<(std::ostream& os, const PhonemePlus& phoneme) {
  if (!phoneme.proso.empty()) os << "; Proso " << phoneme.proso << std::endl;
  os << phoneme.name << ' ';
  write_number(os, phoneme.duration);
  os << ' ' << phoneme.pitch << ' ';
  return os;
}

std::ostream& operator<<(std::ostream& os, const LPhonemePlus& phonemes) {
  for (const PhonemePlus& phoneme : phonemes) os << phoneme << '\n';
  return os;
}
