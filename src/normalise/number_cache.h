// The words of the numbers text holds most: ICU's own spell-out of them,
// written into the library when it is built (generate/make_number_cache.cpp),
// so that a line with a number needs neither ICU's formatter nor its data.
#pragma once

#include <cstdint>
#include <string_view>

#include "normalise/spellout.h"

// The words of `n` as spell_out gives them, in UTF-8; empty when `n` is not
// kept for that language, kind and gender.
std::string_view cached_number_words(std::string_view locale, std::int64_t n, NumberKind kind,
                                     Gender gender);

// A larger number as ICU says it in parts: its thousands, millions or
// billions (`high`, a round number that the cache keeps, said as a masculine
// cardinal), what ICU puts after them, then the words of the rest (`low`, of
// the number's own kind and gender). 11,998 is 11,000 and 998; 365,365,365 is
// 365,000,000 and 365,365.
struct NumberParts {
  std::int64_t high = 0, low = 0;
  int exponent = 0;  // 3, 6 or 9
};

// The parts of `n` from 1,000 up to a trillion, when the rest is not 0.
constexpr bool number_parts(std::int64_t n, NumberParts& parts) {
  constexpr std::int64_t kPowers[] = {1'000'000'000, 1'000'000, 1'000};
  constexpr int kExponents[] = {9, 6, 3};
  if (n < 1'000 || n >= 1'000'000'000'000) return false;
  for (int k = 0; k < 3; ++k) {
    if (n < kPowers[k]) continue;
    parts.low = n % kPowers[k];
    parts.high = n - parts.low;
    parts.exponent = kExponents[k];
    return parts.low != 0;
  }
  return false;
}

// What ICU writes between the parts of a number of that exponent, in UTF-8
// (" " in English, "" below a million in Dutch); nullptr where ICU's words
// are not made of the parts. Found by the generator, which keeps a joint only
// when ICU's words of every number it tries are the parts and that joint.
const char* number_joint(std::string_view locale, NumberKind kind, Gender gender, int exponent);

// What the cache keeps, for the generator and the tests: for each language,
// kind and gender, the numbers from `first` by `step`, `count` of them: all
// of 0 to 999, and the round thousands, millions and billions that are the
// high parts of the larger numbers (NumberParts); the tenths of billions (1.2
// billion written out), which Spanish does not say by parts; ordinals to 999
// and of round thousands; English years to 2199. The rest of 0 to 999,999,999
// is made of them wherever ICU makes it so (all of it in English, French and
// Dutch; cardinals in Spanish).
struct NumberCacheRange {
  const char* locale;
  NumberKind kind;
  Gender gender;
  std::int64_t first, step, count;
};

// Each language's numbers in the order text asks for them most, so that the
// words of the commonest share a few pages: the cardinals to 999 and the round
// thousands (the high part of every number from 1,000), English years, the
// ordinals to 999, then the larger round numbers.
inline constexpr NumberCacheRange kNumberCacheRanges[] = {
    {"en", NumberKind::cardinal, Gender::masculine, 0, 1, 1000},
    {"en", NumberKind::cardinal, Gender::masculine, 1'000, 1'000, 999},
    {"en", NumberKind::year, Gender::masculine, 0, 1, 2200},
    {"en", NumberKind::ordinal, Gender::masculine, 0, 1, 1000},
    {"en", NumberKind::cardinal, Gender::masculine, 1'000'000, 1'000'000, 999},
    {"en", NumberKind::ordinal, Gender::masculine, 1'000, 1'000, 999},
    {"en", NumberKind::cardinal, Gender::masculine, 1'000'000'000, 100'000'000, 990},
    {"en", NumberKind::cardinal, Gender::masculine, 100'000'000'000, 1'000'000'000, 900},
    {"fr", NumberKind::cardinal, Gender::masculine, 0, 1, 1000},
    {"fr", NumberKind::cardinal, Gender::masculine, 1'000, 1'000, 999},
    {"fr", NumberKind::cardinal, Gender::feminine, 0, 1, 1000},
    {"fr", NumberKind::ordinal, Gender::masculine, 0, 1, 1000},
    {"fr", NumberKind::ordinal, Gender::feminine, 0, 1, 1000},
    {"fr", NumberKind::cardinal, Gender::masculine, 1'000'000, 1'000'000, 999},
    {"fr", NumberKind::ordinal, Gender::masculine, 1'000, 1'000, 999},
    {"fr", NumberKind::ordinal, Gender::feminine, 1'000, 1'000, 999},
    {"fr", NumberKind::cardinal, Gender::masculine, 1'000'000'000, 100'000'000, 990},
    {"fr", NumberKind::cardinal, Gender::masculine, 100'000'000'000, 1'000'000'000, 900},
    {"es", NumberKind::cardinal, Gender::masculine, 0, 1, 1000},
    {"es", NumberKind::cardinal, Gender::masculine, 1'000, 1'000, 999},
    {"es", NumberKind::cardinal, Gender::feminine, 0, 1, 1000},
    {"es", NumberKind::ordinal, Gender::masculine, 0, 1, 1000},
    {"es", NumberKind::ordinal, Gender::feminine, 0, 1, 1000},
    {"es", NumberKind::cardinal, Gender::masculine, 1'000'000, 1'000'000, 999},
    {"es", NumberKind::ordinal, Gender::masculine, 1'000, 1'000, 999},
    {"es", NumberKind::ordinal, Gender::feminine, 1'000, 1'000, 999},
    {"es", NumberKind::cardinal, Gender::masculine, 1'000'000'000, 100'000'000, 990},
    {"es", NumberKind::cardinal, Gender::masculine, 100'000'000'000, 1'000'000'000, 900},
    {"nl", NumberKind::cardinal, Gender::masculine, 0, 1, 1000},
    {"nl", NumberKind::cardinal, Gender::masculine, 1'000, 1'000, 999},
    {"nl", NumberKind::ordinal, Gender::masculine, 0, 1, 1000},
    {"nl", NumberKind::cardinal, Gender::masculine, 1'000'000, 1'000'000, 999},
    {"nl", NumberKind::ordinal, Gender::masculine, 1'000, 1'000, 999},
    {"nl", NumberKind::cardinal, Gender::masculine, 1'000'000'000, 100'000'000, 990},
    {"nl", NumberKind::cardinal, Gender::masculine, 100'000'000'000, 1'000'000'000, 900},
};
