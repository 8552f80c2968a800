// Decimal numbers as the data files write them.
#include "base/number.h"

#include <charconv>
#include <system_error>

#include "base/bytes.h"

namespace number {

template <typename T>
bool read_decimal(std::string_view text, std::size_t& pos, T& value) {
  std::size_t p = pos;
  const std::size_t start = p;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  const std::size_t digits_start = p;
  bool any_digit = false;
  while (p < text.size() && bytes::is_digit(text[p])) ++p, any_digit = true;
  if (p < text.size() && text[p] == '.') {
    ++p;
    while (p < text.size() && bytes::is_digit(text[p])) ++p, any_digit = true;
  }
  if (!any_digit) return false;
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
    if (q < text.size() && bytes::is_digit(text[q])) {
      while (q < text.size() && bytes::is_digit(text[q])) ++q;
      p = q;
    }
  }
  // from_chars takes a minus sign but no plus sign; a value out of T's range
  // is an error there too.
  const char* first = text.data() + (text[start] == '+' ? digits_start : start);
  const char* last = text.data() + p;
  T parsed{};
  auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
  if (ec != std::errc() || ptr != last) return false;
  value = parsed;
  pos = p;
  return true;
}

template bool read_decimal<float>(std::string_view, std::size_t&, float&);
template bool read_decimal<double>(std::string_view, std::size_t&, double&);

}  // namespace number
