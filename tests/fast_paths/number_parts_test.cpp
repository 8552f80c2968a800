// Number words without ICU: what the cache keeps and what it makes of kept
// parts are ICU's own words, and the numbers that text holds most are said
// without ICU's formatter.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "normalise/language_table.h"
#include "normalise/number_cache.h"
#include "normalise/number_words.h"
#include "normalise/spellout.h"

namespace {

struct Kind {
  const char* locale;
  NumberKind kind;
  Gender gender;
};

// Every language, kind and gender the cache keeps cardinals or ordinals of.
const Kind kKinds[] = {
    {"en", NumberKind::cardinal, Gender::masculine}, {"en", NumberKind::ordinal, Gender::masculine},
    {"fr", NumberKind::cardinal, Gender::masculine}, {"fr", NumberKind::cardinal, Gender::feminine},
    {"fr", NumberKind::ordinal, Gender::masculine},  {"fr", NumberKind::ordinal, Gender::feminine},
    {"es", NumberKind::cardinal, Gender::masculine}, {"es", NumberKind::cardinal, Gender::feminine},
    {"es", NumberKind::ordinal, Gender::masculine},  {"es", NumberKind::ordinal, Gender::feminine},
    {"nl", NumberKind::cardinal, Gender::masculine}, {"nl", NumberKind::ordinal, Gender::masculine},
};

std::string label(const Kind& k, std::int64_t n) {
  return std::string(k.locale) + (k.kind == NumberKind::cardinal ? " cardinal " : " ordinal ") +
         (k.gender == Gender::feminine ? "feminine " : "") + std::to_string(n);
}

// The numbers whose words change most at each magnitude, with pseudo-random
// ones between them.
std::vector<std::int64_t> numbers_to_try() {
  std::vector<std::int64_t> numbers = {1'000,
                                       1'001,
                                       1'021,
                                       1'080,
                                       1'100,
                                       2'001,
                                       9'999,
                                       10'001,
                                       11'998,
                                       21'021,
                                       25'820,
                                       71'071,
                                       80'080,
                                       81'001,
                                       99'999,
                                       100'001,
                                       200'200,
                                       999'999,
                                       1'000'001,
                                       1'001'000,
                                       2'000'002,
                                       4'280'000,
                                       21'000'021,
                                       80'000'080,
                                       365'365'365,
                                       999'999'999,
                                       1'000'000'001,
                                       2'000'000'002,
                                       71'071'071'071,
                                       100'000'000'001,
                                       999'999'999'999,
                                       1'000'000'000'001,
                                       365'365'365'365'365};
  std::uint64_t x = 14;
  for (std::int64_t magnitude = 1'000; magnitude <= 1'000'000'000'000; magnitude *= 10) {
    for (int k = 0; k < 60; ++k) {
      x = x * 6364136223846793005u + 1442695040888963407u;
      numbers.push_back(magnitude + static_cast<std::int64_t>(
                                        (x >> 20) % static_cast<std::uint64_t>(magnitude * 9)));
    }
  }
  return numbers;
}

TEST(NumberPartsTest, KeptWordsAreIcusWords) {
  const std::vector<std::int64_t> numbers = numbers_to_try();
  for (const Kind& k : kKinds) {
    for (std::int64_t n : numbers) {
      std::string kept;
      if (!append_kept_number_words(k.locale, n, k.kind, k.gender, kept)) continue;
      EXPECT_EQ(from_utf8(kept), spell_out(k.locale, n, k.kind, k.gender)) << label(k, n);
    }
  }
}

// (but for the French ordinals ICU gives an "et" the number has not: see
// FrenchOrdinalsHaveTheCardinalsEt)
TEST(NumberPartsTest, NumberWordsAreIcusWords) {
  const std::vector<std::int64_t> numbers = numbers_to_try();
  for (const Kind& k : kKinds) {
    NumberWords words(k.locale);
    for (std::int64_t n : numbers) {
      if (n > NumberWords::kLargest) continue;
      std::u32string got =
          k.kind == NumberKind::cardinal ? words.cardinal(n, k.gender) : words.ordinal(n, k.gender);
      std::u32string icu = spell_out(k.locale, n, k.kind, k.gender);
      std::u32string_view view(icu);
      if (std::string_view(k.locale) == "fr" && k.kind == NumberKind::ordinal &&
          (view.ends_with(U" et uni\u00E8me") || view.ends_with(U" et onzi\u00E8me")) &&
          !std::u32string_view(words.cardinal(n))
               .ends_with(view.ends_with(U"uni\u00E8me") ? U" et un" : U" et onze"))
        continue;
      EXPECT_EQ(got, icu) << label(k, n);
    }
  }
}

// ICU's French ordinals of 81, 91, 201 and 1001 say "quatre-vingt-et-unième",
// "deux cent-et-unième", "mille-et-unième"; the ordinal keeps the cardinal's
// words (quatre-vingt-un: quatre-vingt-unième) and its "et" where it has one.
TEST(NumberPartsTest, FrenchOrdinalsHaveTheCardinalsEt) {
  const NumberWords words("fr");
  const std::pair<std::int64_t, std::u32string_view> kCases[] = {
      {21, U"vingt et uni\u00E8me"},
      {31, U"trente et uni\u00E8me"},
      {71, U"soixante et onzi\u00E8me"},
      {81, U"quatre vingt uni\u00E8me"},
      {91, U"quatre vingt onzi\u00E8me"},
      {111, U"cent onzi\u00E8me"},
      {201, U"deux cent uni\u00E8me"},
      {1001, U"mille uni\u00E8me"},
      {3021, U"trois mille vingt et uni\u00E8me"},
      {1, U"premier"},
  };
  for (const auto& [n, said] : kCases) EXPECT_EQ(words.ordinal(n), said) << n;
  EXPECT_EQ(words.ordinal(81, Gender::feminine), U"quatre vingt uni\u00E8me");
}

// What text holds most is said without ICU: every cardinal below a
// trillion in English, French and Dutch, and below a billion in Spanish;
// English ordinals below a trillion, Spanish and Dutch ones below a million,
// ordinals of round thousands; English years to 2199.
TEST(NumberPartsTest, CommonNumbersNeedNoFormatter) {
  struct Case {
    const char* locale;
    NumberKind kind;
    Gender gender;
    std::int64_t n;
  };
  const Case kCases[] = {
      {"en", NumberKind::cardinal, Gender::masculine, 1'984},
      {"en", NumberKind::cardinal, Gender::masculine, 11'998},
      {"en", NumberKind::cardinal, Gender::masculine, 365'365'365},
      {"en", NumberKind::cardinal, Gender::masculine, 999'999'999'999},
      {"en", NumberKind::ordinal, Gender::masculine, 1'000},
      {"en", NumberKind::ordinal, Gender::masculine, 1'998},
      {"en", NumberKind::ordinal, Gender::masculine, 2'000'001},
      {"en", NumberKind::year, Gender::masculine, 83},
      {"en", NumberKind::year, Gender::masculine, 2'199},
      {"fr", NumberKind::cardinal, Gender::masculine, 1'981},
      {"fr", NumberKind::cardinal, Gender::feminine, 2'001},
      {"fr", NumberKind::cardinal, Gender::masculine, 59'100},
      {"fr", NumberKind::cardinal, Gender::masculine, 81'338},
      {"fr", NumberKind::cardinal, Gender::feminine, 21'021},
      {"fr", NumberKind::cardinal, Gender::masculine, 80'000'000'080},
      {"fr", NumberKind::ordinal, Gender::feminine, 2'000},
      {"es", NumberKind::cardinal, Gender::masculine, 999'999'999},
      {"es", NumberKind::cardinal, Gender::feminine, 21'021},
      {"es", NumberKind::ordinal, Gender::masculine, 1'998},
      {"nl", NumberKind::cardinal, Gender::masculine, 11'998},
      {"nl", NumberKind::cardinal, Gender::masculine, 365'365'365},
      {"nl", NumberKind::ordinal, Gender::masculine, 1'998},
  };
  for (const Case& c : kCases) {
    std::string kept;
    EXPECT_TRUE(append_kept_number_words(c.locale, c.n, c.kind, c.gender, kept))
        << c.locale << " " << c.n;
    EXPECT_EQ(from_utf8(kept), spell_out(c.locale, c.n, c.kind, c.gender))
        << c.locale << " " << c.n;
  }
}

// Where ICU's words are not the parts, the library does not make them:
// Spanish billions ("mil millones"), French ordinals over a thousand
// ("mille et unième"), round numbers that are not kept.
TEST(NumberPartsTest, OtherNumbersAreLeftToIcu) {
  struct Case {
    const char* locale;
    NumberKind kind;
    Gender gender;
    std::int64_t n;
  };
  const Case kCases[] = {
      {"es", NumberKind::cardinal, Gender::masculine, 1'052'192'786},
      {"fr", NumberKind::ordinal, Gender::masculine, 1'001},
      {"fr", NumberKind::ordinal, Gender::masculine, 2'000'002},
      {"en", NumberKind::cardinal, Gender::masculine, 1'000'000'000'001},
      {"en", NumberKind::ordinal, Gender::masculine, 1'000'000},
  };
  for (const Case& c : kCases) {
    std::string kept = "before";
    EXPECT_FALSE(append_kept_number_words(c.locale, c.n, c.kind, c.gender, kept))
        << c.locale << " " << c.n;
    EXPECT_EQ(kept, "before");
  }
}

TEST(NumberPartsTest, PartsOfANumber) {
  struct Case {
    std::int64_t n;
    bool split;
    std::int64_t high, low;
    int exponent;
  };
  const Case kCases[] = {
      {999, false, 0, 0, 0},
      {1'000, false, 0, 0, 0},
      {1'001, true, 1'000, 1, 3},
      {11'998, true, 11'000, 998, 3},
      {999'999, true, 999'000, 999, 3},
      {1'000'000, false, 0, 0, 0},
      {4'280'000, true, 4'000'000, 280'000, 6},
      {365'365'365, true, 365'000'000, 365'365, 6},
      {2'000'000'002, true, 2'000'000'000, 2, 9},
      {999'999'999'999, true, 999'000'000'000, 999'999'999, 9},
      {1'000'000'000'001, false, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    NumberParts parts;
    ASSERT_EQ(number_parts(c.n, parts), c.split) << c.n;
    if (!c.split) continue;
    EXPECT_EQ(parts.high, c.high) << c.n;
    EXPECT_EQ(parts.low, c.low) << c.n;
    EXPECT_EQ(parts.exponent, c.exponent) << c.n;
  }
}

}  // namespace
