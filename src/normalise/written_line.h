// A line as written: its bytes decoded into code points that keep the place of
// each one in the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct WrittenLine {
  std::u32string text;                // code points, composed (NFC)
  std::vector<std::uint32_t> offset;  // byte of the line where text[i] starts; one more at the end
  bool utf8 = true;                   // the bytes were valid UTF-8
  bool ascii = false;                 // every byte is ASCII: text[i] is byte i
};

// Decodes `line` into `out`. Valid UTF-8 is brought to NFC; any other bytes
// are taken one by one as Windows-1252 (Latin-1 with the printable characters
// of 0x80 to 0x9F), the encoding text that is not UTF-8 is usually in.
// Typographic variants are made plain on the way (ligatures, full-width
// forms, the hyphen and no-break hyphen, the one-dot leader), so that the
// readings see one form of each.
void decode_line(std::string_view line, WrittenLine& out);

// True for a code point that NFC leaves as it is wherever it stands, with
// code points of the same kind around it: a line of nothing else is
// composed already, without asking ICU.
bool composed_alone(char32_t c);

// What the readings need to know of a code point; ASCII is answered here,
// the rest by the Unicode properties.
bool is_letter_beyond_ascii(char32_t c);
bool is_upper_beyond_ascii(char32_t c);
bool is_lower_beyond_ascii(char32_t c);
bool is_space_beyond_ascii(char32_t c);
int digit_value_beyond_ascii(char32_t c);
// ICU's u_charType and u_getNumericValue, from the table of the code points
// text holds most where it has them (kept_code_points.h).
std::int8_t char_type(char32_t c);
double numeric_value(char32_t c);

// letters and the marks that combine with them
inline bool is_letter(char32_t c) {
  return c < 0x80 ? ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') : is_letter_beyond_ascii(c);
}
inline bool is_upper(char32_t c) {
  return c < 0x80 ? (c >= 'A' && c <= 'Z') : is_upper_beyond_ascii(c);
}
inline bool is_lower(char32_t c) {
  return c < 0x80 ? (c >= 'a' && c <= 'z') : is_lower_beyond_ascii(c);
}
// white space, the no-break spaces included
inline bool is_space(char32_t c) {
  return c < 0x80 ? (c == ' ' || (c >= 0x09 && c <= 0x0D)) : is_space_beyond_ascii(c);
}
// The value 0 to 9 of a decimal digit of any script, or -1.
inline int digit_value(char32_t c) {
  return c < 0x80 ? (c >= '0' && c <= '9' ? static_cast<int>(c - '0') : -1)
                  : digit_value_beyond_ascii(c);
}
