// The number words kept in the library are ICU's own: every one of them is
// what ICU's formatter gives now, and a number outside the cache is still
// spelled by ICU.
#include "normalise/number_cache.h"

#include <gtest/gtest.h>

#include "normalise/language_table.h"
#include "normalise/number_words.h"

namespace {

TEST(NumberCache, EveryKeptNumberIsWhatIcuSays) {
  std::size_t checked = 0;
  for (const NumberCacheRange& range : kNumberCacheRanges) {
    for (std::int64_t i = 0; i < range.count; ++i) {
      const std::int64_t n = range.first + i * range.step;
      std::string_view kept = cached_number_words(range.locale, n, range.kind, range.gender);
      ASSERT_EQ(from_utf8(kept), spell_out(range.locale, n, range.kind, range.gender))
          << range.locale << " " << n;
      ++checked;
    }
  }
  EXPECT_GT(checked, 30000u);  // 0 to 999 in each language and form, and the round numbers
}

TEST(NumberCache, NumbersOutsideItAreSpelledByIcu) {
  const NumberWords english("en");
  EXPECT_TRUE(cached_number_words("en", 45678, NumberKind::cardinal, Gender::masculine).empty());
  EXPECT_EQ(english.cardinal(45678), U"forty five thousand six hundred seventy eight");
  EXPECT_EQ(english.cardinal(60000), U"sixty thousand");
  EXPECT_EQ(english.year(2008), U"two thousand eight");
  EXPECT_EQ(english.ordinal(1000), U"one thousandth");
  EXPECT_TRUE(english.cardinal(NumberWords::kLargest + 1).empty());
  const NumberWords french("fr");
  EXPECT_EQ(french.cardinal(21, Gender::feminine), U"vingt et une");
  EXPECT_EQ(french.cardinal(80), U"quatre vingts");
}

}  // namespace
