// The phoneme inventory: file reading and the attribute and duration questions.
#include "inventory/zphoneme.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_support.h"

namespace {

ZPhoneme load(const std::string& text) {
  std::istringstream in(text);
  return ZPhoneme(in);
}

TEST(ZPhonemeTest, ReadsEntriesCommentsAndSkipsMalformedLines) {
  ZPhoneme inventory = load(
      "## vowels of the voice\n"
      "   ## indented comment 1 2\n"
      "a 95 25 V\n"
      "l 60.5 12.25 Z\n"
      "e 1.1e2 3e1 V Z\n"
      "t 70 15\n"
      "# 40 10\n"
      "p 70\n"
      "q 70 x V\n"
      "r x 10 V\n"
      "\n"
      "   \t \n"
      "\tk\t89.0\t40.8\tC \r\n"
      "s +95 9.5e1\n"
      "u 95.0 -2.5 VZ  \n"
      "w 52 24 V\n");
  struct Expected {
    const char* symbol;
    double mean, stddev;
    const char* attributes;
  };
  const Expected expected[] = {
      {"a", 95, 25, "V"}, {"l", 60.5, 12.25, "Z"}, {"e", 110, 30, "V Z"},
      {"t", 70, 15, ""},  {"#", 40, 10, ""},       {"k", 89, 40.8, "C \r"},
      {"s", 95, 95, ""},  {"u", 95, -2.5, "VZ  "}, {"w", 52, 24, "V"},
  };
  EXPECT_EQ(inventory.entries().size(), std::size(expected));
  for (const Expected& e : expected) {
    auto it = inventory.entries().find(e.symbol);
    ASSERT_NE(it, inventory.entries().end()) << e.symbol;
    EXPECT_EQ(it->second.mean, e.mean) << e.symbol;
    EXPECT_EQ(it->second.stddev, e.stddev) << e.symbol;
    EXPECT_EQ(it->second.attributes, e.attributes) << e.symbol;
  }
  for (const char* skipped : {"p", "q", "r", "##"})
    EXPECT_EQ(inventory.entries().count(skipped), 0u);
}

TEST(ZPhonemeTest, NumberForms) {
  const std::pair<const char*, double> cases[] = {
      {"95", 95},     {"95.0", 95}, {"+95", 95}, {"9.5e1", 95},
      {"950E-1", 95}, {"95.", 95},  {".5", 0.5}, {"-3", -3},
  };
  for (const auto& [number, value] : cases) {
    ZPhoneme inventory = load(std::string("a ") + number + " " + number + " V\n");
    ASSERT_EQ(inventory.entries().count("a"), 1u) << number;
    EXPECT_EQ(inventory.entries().at("a").mean, value) << number;
    EXPECT_EQ(inventory.entries().at("a").stddev, value) << number;
  }
  for (const char* bad : {"inf", "nan", "e5", "-", "+.", "1e999"}) {
    ZPhoneme inventory = load(std::string("a 10 ") + bad + "\n");
    EXPECT_EQ(inventory.entries().count("a"), 0u) << bad;
  }
}

TEST(ZPhonemeTest, FirstEntryOfASymbolWins) {
  ZPhoneme inventory = load("a 95 25 V\na 50 10\n");
  const ZPhone& a = inventory.entries().at("a");
  EXPECT_EQ(a.mean, 95);
  EXPECT_EQ(a.stddev, 25);
  EXPECT_EQ(a.attributes, "V");
}

TEST(ZPhonemeTest, OverLongLineEndsTheReading) {
  std::string at_limit = "b 1 2 " + std::string(254 - 6, 'V');
  ZPhoneme kept = load("a 1 2\n" + at_limit + "\nc 3 4");
  EXPECT_EQ(kept.entries().size(), 3u);  // 254 characters still fit; no final newline needed

  ZPhoneme cut = load("a 1 2\n" + at_limit + "V\nc 3 4\n");
  EXPECT_EQ(cut.entries().size(), 1u);
  EXPECT_EQ(cut.entries().count("a"), 1u);
}

TEST(ZPhonemeTest, AttributeQuestions) {
  ZPhoneme inventory = load("a 95 25 V Z\nb 60 10 VZ\nc 70 15 ZV\nd 1 1 VVZ\nt 70 15\n");
  struct Case {
    const char* symbol;
    char letter;
    int answer;
  };
  const Case cases[] = {
      {"a", 'V', 1}, {"a", 'Z', 1}, {"a", ' ', 1}, {"b", 'V', 1}, {"b", 'Z', 1}, {"b", ' ', 0},
      {"c", 'V', 1}, {"c", 'Z', 1}, {"d", 'Z', 1}, {"d", ' ', 0}, {"t", 'V', 0}, {"a", 'v', 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inventory.is_a(c.symbol, c.letter), c.answer) << c.symbol << " " << c.letter;
    // The passes' one look-up for several questions answers the same.
    EXPECT_EQ(inventory.entry(c.symbol).has(c.letter), c.answer == 1)
        << c.symbol << " " << c.letter;
  }

  EXPECT_EQ(inventory.is_a("a", std::string("XZ")), 1);
  EXPECT_EQ(inventory.is_a("t", std::string("VZ")), 0);
  EXPECT_EQ(inventory.is_a("a", std::string()), 0);
}

TEST(ZPhonemeTest, DurationStatisticsAreTheStoredRecord) {
  ZPhoneme inventory = load("a 95 25 V\n");
  PhonemePlus a{std::string("a1")};  // asked with the name, stress digit gone
  const ZPhone& stats = inventory.zscore(a);
  EXPECT_EQ(&stats, &inventory.entries().at("a"));
  EXPECT_EQ(stats.mean, 95);
  EXPECT_EQ(stats.stddev, 25);
}

TEST(ZPhonemeTest, UnknownPhonemesRaise) {
  ZPhoneme inventory = load("a 95 25 V\na: 120 30 V\n");
  for (const char* symbol : {"A", "b", "", "a "}) {
    SCOPED_TRACE(symbol);
    EXPECT_FATAL(inventory.is_a(symbol, 'V'), -1, "Unknown Phoneme\n");
  }
  EXPECT_EQ(inventory.is_a("a:", 'V'), 1);
  ZPhoneme only_long = load("a: 120 30 V\n");
  EXPECT_FATAL(only_long.is_a("a", 'V'), -1, "Unknown Phoneme\n");
  EXPECT_FATAL(inventory.is_a("x", std::string()), -1, "Unknown Phoneme\n");
  EXPECT_FATAL(inventory.zscore(PhonemePlus(std::string("x"))), -1, "Unknown Phoneme!?!\n");
}

TEST(ZPhonemeTest, EmptyOrFailedStreamGivesEmptyInventory) {
  EXPECT_TRUE(load("").entries().empty());
  std::istringstream failed("a 1 2\n");
  failed.setstate(std::ios::failbit);
  ZPhoneme inventory(failed);
  EXPECT_TRUE(inventory.entries().empty());
  EXPECT_FATAL(inventory.is_a("a", 'V'), -1, "Unknown Phoneme\n");
}

}  // namespace
