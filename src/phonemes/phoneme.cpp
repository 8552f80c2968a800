// Phoneme records and the phoneme-file writer.
#include "phonemes/phoneme.h"

#include <charconv>
#include <cmath>
#include <cstdint>

PhonemePlus::PhonemePlus(const std::string& symbol) {
  if (!symbol.empty() && symbol.back() == '1') {
    name.assign(symbol, 0, symbol.size() - 1);
    proso = "1";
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

}  // namespace

char* format_number(char* out, double value) {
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

void append_phoneme(std::string& out, const PhonemePlus& phoneme) {
  if (!phoneme.proso.empty()) {
    out += "; Proso ";
    out += phoneme.proso;
    out += '\n';
  }
  out += phoneme.name;
  out += ' ';
  append_number(out, phoneme.duration);
  out += ' ';
  for (const PitchPoint& point : phoneme.pitch) {
    out += '(';
    append_number(out, point.position);
    out += ", ";
    append_number(out, point.frequency);
    out += ") ";
  }
  out += ' ';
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
