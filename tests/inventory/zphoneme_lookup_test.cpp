// Symbol look-up of the inventory: short symbols go through a packed table,
// long ones through the map; both must answer as the file says.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "inventory/zphoneme.h"
#include "support/test_support.h"

namespace {

std::unique_ptr<ZPhoneme> load(const std::string& text) {
  std::istringstream in(text);
  return std::make_unique<ZPhoneme>(in);
}

double mean_of(const ZPhoneme& inventory, const std::string& symbol) {
  PhonemePlus phoneme;
  phoneme.name = symbol;
  return inventory.zscore(phoneme).mean;
}

TEST(ZPhonemeLookupTest, SymbolsOfEveryLengthAndSharedPrefixes) {
  // Symbols from one to twelve bytes, several sharing their first seven bytes,
  // one with a byte above 0x7F, each with its own mean.
  const char* symbols[] = {"a",        "ab",           "abc",      "abcd",      "abcde",
                           "abcdef",   "abcdefg",      "abcdefgh", "abcdefghi", "abcdefgX",
                           "abcdefgY", "abcdefghijkl", "\xe9",     "@`",        "3`"};
  std::string text;
  int mean = 10;
  for (const char* symbol : symbols)
    text += std::string(symbol) + " " + std::to_string(mean++) + " 1 V\n";
  auto inventory = load(text);
  mean = 10;
  for (const char* symbol : symbols) {
    EXPECT_EQ(mean_of(*inventory, symbol), mean) << symbol;
    EXPECT_EQ(inventory->is_a(symbol, 'V'), 1) << symbol;
    EXPECT_EQ(&inventory->entry(symbol), &inventory->entries().at(symbol)) << symbol;
    ++mean;
  }
  // Prefixes and extensions of known symbols are unknown.
  for (const char* unknown : {"", "b", "abcdefgZ", "abcdefghij", "abcdefghijklm", "@", "a "}) {
    SCOPED_TRACE(std::string("\"") + unknown + "\"");
    EXPECT_FATAL(inventory->is_a(unknown, 'V'), -1, "Unknown Phoneme\n");
    EXPECT_FATAL(inventory->entry(unknown), -1, "Unknown Phoneme\n");
    EXPECT_FATAL(mean_of(*inventory, unknown), -1, "Unknown Phoneme!?!\n");
  }
}

TEST(ZPhonemeLookupTest, ManySymbolsAndTheFirstOfDuplicates) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "p" + std::to_string(i) + " " + std::to_string(i) + " 1\n";
  text += "p7 999 1\n";  // a later duplicate is ignored
  auto inventory = load(text);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(mean_of(*inventory, "p" + std::to_string(i)), i);
  EXPECT_FATAL(mean_of(*inventory, "p500"), -1, "Unknown Phoneme!?!\n");
}

TEST(ZPhonemeLookupTest, ACopyAnswersAfterTheOriginalIsGone) {
  auto original = load("a 95 25 V\nlongsymbol 50 10 Z\n");
  ZPhoneme copy = *original;
  original.reset();
  EXPECT_EQ(mean_of(copy, "a"), 95);
  EXPECT_EQ(copy.is_a("longsymbol", 'Z'), 1);
  EXPECT_EQ(copy.is_a("a", std::string("xZ")), 0);
}

TEST(ZPhonemeLookupTest, EmptyInventoryKnowsNothing) {
  auto inventory = load("");
  EXPECT_FATAL(inventory->is_a("a", 'V'), -1, "Unknown Phoneme\n");
}

}  // namespace
