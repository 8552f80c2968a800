// The tables' word sets: membership, and the prefix question the readings ask
// to know whether a longer abbreviation or unit may still follow.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "normalise/language_table.h"

extern const std::string_view kTable_french;

namespace {

TEST(WordSetTest, TableOfQueries) {
  WordSet set;
  for (std::u32string_view w : {U"a.m.", U"av.", U"av. j.-c.", U"km", U"km/h", U"a.m.", U"m"})
    set.insert(w);
  set.seal();
  struct Case {
    const char32_t* query;
    bool contains, longer;
  };
  const Case kCases[] = {
      {U"a", false, true},         {U"a.", false, true},    {U"a.m.", true, false},
      {U"av.", true, true},        {U"av. j", false, true}, {U"km", true, true},
      {U"km/h", true, false},      {U"k", false, true},     {U"m", true, false},
      {U"", false, false},         {U"b", false, false},    {U"a.m.x", false, false},
      {U"av. j.-c.", true, false}, {U"kn", false, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(set.contains(c.query), c.contains) << to_utf8(c.query);
    EXPECT_EQ(set.has_longer(c.query), c.longer) << to_utf8(c.query);
  }
}

// The same answers as a set of every proper prefix of every word, for the
// words of a real table.

TEST(WordSetTest, LongerWordsAreTheProperPrefixes) {
  std::u32string all = from_utf8(kTable_french);
  std::vector<std::u32string> words;
  std::u32string word;
  for (char32_t c : all) {
    if (c == U'\t' || c == U'\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  WordSet set;
  std::set<std::u32string> members, prefixes;
  for (const std::u32string& w : words) {
    set.insert(w);
    members.insert(w);
    for (std::size_t n = 1; n < w.size(); ++n) prefixes.insert(w.substr(0, n));
  }
  set.seal();
  for (const std::u32string& w : words) {
    for (std::size_t n = 0; n <= w.size() + 1; ++n) {
      std::u32string q = n <= w.size() ? w.substr(0, n) : w + U"z";
      EXPECT_EQ(set.contains(q), members.count(q) != 0) << to_utf8(q);
      EXPECT_EQ(set.has_longer(q), prefixes.count(q) != 0) << to_utf8(q);
    }
  }
}

}  // namespace
