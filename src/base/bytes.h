// Byte classes: the readers' white space, digits and capitals, by byte value.
#pragma once

#include <array>

// Every class is a property of the byte's value alone: no locale is consulted,
// and bytes above 0x7F are in none of them.
namespace bytes {

// White space as C's isspace has it in the "C" locale: space, tab, newline,
// vertical tab, form feed and carriage return. A table, since the tree reader
// tests every byte of its text.
inline constexpr std::array<bool, 256> kSpace = [] {
  std::array<bool, 256> space{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) space[c] = true;
  return space;
}();

// White space of phonological strings, dictionary texts, tree texts and
// phoneme-file lines.
constexpr bool is_space(char c) {
  return kSpace[static_cast<unsigned char>(c)];
}

// White space inside a line, where the newline is what ends the line: the
// same bytes without it. Inventory lines and rule-file comment lines.
constexpr bool is_line_space(char c) {
  return c != '\n' && is_space(c);
}

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Only the ASCII capitals A to Z are ever lower-cased.
constexpr bool is_ascii_upper(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr char to_lower_ascii(char c) {
  return is_ascii_upper(c) ? static_cast<char>(c + ('a' - 'A')) : c;
}

}  // namespace bytes
