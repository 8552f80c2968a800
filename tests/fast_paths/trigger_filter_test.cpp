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
      if (!table.starts_reading(fold(word))) continue;
      ++triggers;
      std::u32string capitalised = fold(word);
      capitalised[0] = upper(capitalised.substr(0, 1))[0];
      for (const std::u32string& form : {word, fold(word), upper(word), capitalised})
        EXPECT_TRUE(table.may_start_reading(form)) << to_utf8(form);
    }
    EXPECT_GT(triggers, 0u);
  }
  // The one trigger that is not in the tables' text.
  LanguageTable english(kTable_english);
  EXPECT_TRUE(english.may_start_reading(U"x"));
  EXPECT_TRUE(english.may_start_reading(U"X"));
}

TEST(TriggerFilterTest, WordsBeyondAsciiGoToTheTable) {
  LanguageTable french(kTable_french);
  for (std::u32string_view word : {U"été", U"Été", U"garçon", U"œuvre"})
    EXPECT_TRUE(french.may_start_reading(word)) << to_utf8(word);
}

}  // namespace
