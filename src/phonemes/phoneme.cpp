// Phoneme records and the phoneme-file writer.
#include "phonemes/phoneme.h"

#include <charconv>

PhonemePlus::PhonemePlus(const std::string& symbol) {
  if (!symbol.empty() && symbol.back() == '1') {
    name.assign(symbol, 0, symbol.size() - 1);
    proso = "1";
  } else {
    name = symbol;
  }
}

void write_number(std::ostream& os, double value) {
  // std::to_chars with general format and precision 6 is specified to print
  // exactly what printf's "%g" prints, without consulting any locale.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  os.write(buffer, result.ptr - buffer);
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
