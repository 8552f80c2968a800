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

// What the cache keeps, for the generator and the tests: for each language,
// kind and gender, the numbers from `first` by `step`, `count` of them. All of
// 0 to 9999, and the round numbers of the larger magnitudes as text writes
// them (60,000; 2,500,000; 1.2 billion written out).
struct NumberCacheRange {
  const char* locale;
  NumberKind kind;
  Gender gender;
  std::int64_t first, step, count;
};

#define VOXFRONT_LARGE_ROUND_NUMBERS(locale)                                                    \
  {locale, NumberKind::cardinal, Gender::masculine, 10'000, 1'000, 990},                          \
      {locale, NumberKind::cardinal, Gender::masculine, 1'000'000, 100'000, 990},                 \
      {locale, NumberKind::cardinal, Gender::masculine, 100'000'000, 1'000'000, 900},             \
      {locale, NumberKind::cardinal, Gender::masculine, 1'000'000'000, 100'000'000, 990},         \
      {locale, NumberKind::cardinal, Gender::masculine, 100'000'000'000, 1'000'000'000, 900}

inline constexpr NumberCacheRange kNumberCacheRanges[] = {
    {"en", NumberKind::cardinal, Gender::masculine, 0, 1, 10000},
    VOXFRONT_LARGE_ROUND_NUMBERS("en"),
    {"en", NumberKind::ordinal, Gender::masculine, 0, 1, 1000},
    {"en", NumberKind::year, Gender::masculine, 1000, 1, 1200},
    {"fr", NumberKind::cardinal, Gender::masculine, 0, 1, 10000},
    VOXFRONT_LARGE_ROUND_NUMBERS("fr"),
    {"fr", NumberKind::cardinal, Gender::feminine, 0, 1, 10000},
    {"fr", NumberKind::ordinal, Gender::masculine, 0, 1, 1000},
    {"fr", NumberKind::ordinal, Gender::feminine, 0, 1, 1000},
    {"es", NumberKind::cardinal, Gender::masculine, 0, 1, 10000},
    VOXFRONT_LARGE_ROUND_NUMBERS("es"),
    {"es", NumberKind::cardinal, Gender::feminine, 0, 1, 10000},
    {"es", NumberKind::ordinal, Gender::masculine, 0, 1, 1000},
    {"es", NumberKind::ordinal, Gender::feminine, 0, 1, 1000},
    {"nl", NumberKind::cardinal, Gender::masculine, 0, 1, 10000},
    VOXFRONT_LARGE_ROUND_NUMBERS("nl"),
    {"nl", NumberKind::ordinal, Gender::masculine, 0, 1, 1000},
};

#undef VOXFRONT_LARGE_ROUND_NUMBERS
