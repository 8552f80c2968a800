// What the text stage asks of the code points that text holds most: ICU's own
// answers, written into the library when it is built
// (generate/make_code_points.cpp), so that a line of French, German, Polish,
// Greek or Russian, with its punctuation and currency signs, needs neither
// ICU's property data nor its normaliser. Two blocks are kept: U+0000 to
// U+04FF (ASCII, Latin-1, the Latin extensions, IPA, the spacing modifiers
// and combining marks, Greek, Cyrillic) and U+1D00 to U+21FF (the phonetic
// extensions with the modifier letters of French ordinals, Latin Extended
// Additional, Greek Extended, punctuation, super- and subscripts, currency
// signs, letterlike symbols, number forms, arrows).
#pragma once

#include <cstdint>

struct KeptCodePoint {
  std::uint8_t flags;  // kKept... below
  std::int8_t type;    // u_charType
  char16_t lower;      // u_tolower
  char16_t base;       // the first code point of its canonical decomposition; 0 for none
  double numeric;      // u_getNumericValue (U_NO_NUMERIC_VALUE for none)
};

inline constexpr std::uint8_t kKeptLetter = 1;  // u_isalpha, or a combining mark
inline constexpr std::uint8_t kKeptUpper = 2;   // u_isupper or u_istitle
inline constexpr std::uint8_t kKeptLower = 4;   // u_islower
inline constexpr std::uint8_t kKeptSpace = 8;   // U+0085, U+00A0 or u_isUWhiteSpace
inline constexpr std::uint8_t kKeptDigit = 16;  // a decimal digit (u_charType)
inline constexpr std::uint8_t kKeptAlone =
    32;  // NFC has a boundary before it and leaves it as it is

// The blocks: [0, kKeptFirstEnd) and [kKeptSecond, kKeptSecondEnd).
inline constexpr char32_t kKeptFirstEnd = 0x500;
inline constexpr char32_t kKeptSecond = 0x1D00, kKeptSecondEnd = 0x2200;
inline constexpr std::size_t kKeptCount = kKeptFirstEnd + (kKeptSecondEnd - kKeptSecond);

extern const KeptCodePoint kKeptCodePoints[kKeptCount];

// The entry of `c`, or nullptr outside the blocks.
inline const KeptCodePoint* kept_code_point(char32_t c) {
  if (c < kKeptFirstEnd) return &kKeptCodePoints[c];
  if (c >= kKeptSecond && c < kKeptSecondEnd)
    return &kKeptCodePoints[kKeptFirstEnd + (c - kKeptSecond)];
  return nullptr;
}
