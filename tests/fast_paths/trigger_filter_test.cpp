// The filter in front of the words that start a reading: it lets every one of
// them through, in any case, so that an ordinary word is only ever a word that
// no reading starts with.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "normalise/language_table.h"

extern const std::string_view kTable_english;
extern const std::string_view kTable_french;
extern const std::string_view kTable_spanish;
extern const std::string_view kTable_dutch;

namespace {

// Every run of letters in the table's text: the words of its entries, the
// first words of its abbreviations among them.
std::vector<std::u32string> words_of(std::string_view text) {
  std::vector<std::u32string> words;
  std::u32string all = from_utf8(text), word;
  for (char32_t c : all) {
    bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0xC0;
    if (letter) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::u32string upper(std::u32string word) {
  for (char32_t& c : word)
    if (c >= U'a' && c <= U'z') c -= 0x20;
  return word;
}

TEST(TriggerFilterTest, LetsEveryTriggerThrough) {
  const std::string_view kTables[] = {kTable_english, kTable_french, kTable_spanish, kTable_dutch};
  for (std::string_view text : kTables) {
    LanguageTable table(text);
    ASSERT_EQ(table.error_line(), 0u);
    std::size_t triggers = 0;
    for (const std::u32string& word : words_of(text)) {
      std::u32string capitalised = fold(word);
      capitalised[0] = upper(capitalised.substr(0, 1))[0];
      for (const std::u32string& form : {word, fold(word), upper(word), capitalised}) {
        if (!table.starts_reading(form, fold(form), true)) continue;
        ++triggers;
        EXPECT_TRUE(table.may_start_reading(form)) << to_utf8(form);
      }
    }
    EXPECT_GT(triggers, 0u);
  }
  // The one trigger that is not in the tables' text.
  LanguageTable english(kTable_english);
  EXPECT_TRUE(english.may_start_reading(U"x"));
  EXPECT_TRUE(english.may_start_reading(U"X"));
}

// Which abbreviations make their first word a trigger: those that can end
// with it, alone or with a full stop after it, in its case for one written
// only so; not those joined on by a hyphen or slash.
TEST(TriggerFilterTest, AbbreviationsStartAtTheirFirstWordWhereTheyCanEndWithIt) {
  LanguageTable table(
      "abbr\tcf\tcompare\n"
      "abbr\tno.\tnumber\tbefore-number\n"
      "abbr\ta.k.a.\talso known as\n"
      "abbr\tp. ex.\tpar exemple\n"
      "abbr\tet al.\tand others\n"
      "abbr\tw/o\twithout\n"
      "abbr\tIN\tIndiana\tbefore-number,exact-case\n"
      "abbr\tSun.\tSunday\texact-case\n");
  ASSERT_EQ(table.error_line(), 0u);
  struct Case {
    std::u32string_view word;
    bool alone, with_stop;
  };
  const Case kCases[] = {
      {U"cf", true, true},     {U"CF", true, true},   {U"no", false, true},  {U"No", false, true},
      {U"a", false, true},     {U"p", false, true},   {U"et", true, true},   {U"w", false, false},
      {U"IN", true, true},     {U"in", false, false}, {U"In", false, false}, {U"sun", false, true},
      {U"word", false, false},
  };
  for (const Case& c : kCases) {
    std::u32string folded = fold(c.word);
    EXPECT_EQ(table.starts_reading(c.word, folded, false), c.alone) << to_utf8(c.word);
    EXPECT_EQ(table.starts_reading(c.word, folded, true), c.with_stop) << to_utf8(c.word);
    if (c.alone || c.with_stop) {
      EXPECT_TRUE(table.may_start_reading(c.word)) << to_utf8(c.word);
    }
  }
}

TEST(TriggerFilterTest, WordsBeyondAsciiGoToTheTable) {
  LanguageTable french(kTable_french);
  for (std::u32string_view word : {U"été", U"Été", U"garçon", U"œuvre"})
    EXPECT_TRUE(french.may_start_reading(word)) << to_utf8(word);
}

}  // namespace
