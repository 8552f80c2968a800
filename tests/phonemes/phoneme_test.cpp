// Phoneme records, their writers and phonological strings.
#include "phonemes/phoneme.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "phonemes/utterance.h"

namespace {

template <typename T>
std::string written(const T& value) {
  std::ostringstream os;
  os << value;
  return os.str();
}

struct SymbolCase {
  const char* symbol;
  const char* name;
  const char* proso;
};

TEST(PhonemePlusTest, TrailingOneBecomesTheStressMark) {
  const SymbolCase cases[] = {
      {"e1", "e", "1"}, {"11", "1", "1"}, {"1", "", "1"},   {"e2", "e2", ""},
      {"", "", ""},     {"a", "a", ""},   {"1a", "1a", ""}, {"e~1", "e~", "1"},
  };
  for (const SymbolCase& c : cases) {
    PhonemePlus p{std::string(c.symbol)};
    EXPECT_EQ(p.name, c.name) << c.symbol;
    EXPECT_EQ(p.proso, c.proso) << c.symbol;
    EXPECT_EQ(p.duration, 0.0);
    EXPECT_TRUE(p.pitch.empty());
  }
}

TEST(PhonemePlusTest, CopyIsDeepAndEraseOnlyEmptiesPitch) {
  PhonemePlus p{std::string("a1")};
  p.duration = 80;
  p.pitch.emplace_back(0, 118);
  p.pitch.emplace_back(50, 130);
  PhonemePlus copy = p;
  p.erase();
  EXPECT_TRUE(p.pitch.empty());
  EXPECT_EQ(p.name, "a");
  EXPECT_EQ(p.duration, 80);
  EXPECT_EQ(p.proso, "1");
  ASSERT_EQ(copy.pitch.size(), 2u);
  EXPECT_EQ(copy.pitch.back().frequency, 130);
}

TEST(WriterTest, NumbersAreWrittenLikePercentG) {
  const std::pair<double, const char*> cases[] = {
      {100.0, "100"},        {62.5, "62.5"},     {0.0, "0"},
      {2e6, "2e+06"},        {131.1, "131.1"},   {110.2, "110.2"},
      {1.0 / 3, "0.333333"}, {-4.5, "-4.5"},     {123456.7, "123457"},
      {0.0001, "0.0001"},    {0.00001, "1e-05"}, {999999.5, "1e+06"},
  };
  for (const auto& [value, text] : cases) {
    std::ostringstream os;
    write_number(os, value);
    EXPECT_EQ(os.str(), text) << value;
  }
}

TEST(WriterTest, RecordsAsTheSynthesizerReadsThem) {
  PhonemePlus a{std::string("a")};
  a.duration = 62.5;
  a.pitch.emplace_back(0, 118);
  a.pitch.emplace_back(50, 130);
  EXPECT_EQ(written(a), "a 62.5 (0, 118) (50, 130)  ");

  PhonemePlus silence{std::string("_")};
  silence.duration = 100;
  EXPECT_EQ(written(silence), "_ 100  ");

  PhonemePlus e{std::string("e1")};
  e.duration = 80;
  e.pitch.emplace_back(100, 110);
  EXPECT_EQ(written(e), "; Proso 1\ne 80 (100, 110)  ");

  PhonemePlus marked{std::string("o")};
  marked.proso = "1:&>";
  EXPECT_EQ(written(marked), "; Proso 1:&>\no 0  ");
}

TEST(WriterTest, ListsKeepAppendOrder) {
  LPitchPoint points;
  EXPECT_EQ(written(points), "");
  points.emplace_back(80, 98);
  points.emplace_back(0, 118);
  EXPECT_EQ(written(points), "(80, 98) (0, 118) ");
  EXPECT_EQ(written(PitchPoint(2.5, 1e7)), "(2.5, 1e+07)");

  LPhonemePlus list;
  EXPECT_EQ(written(list), "");
  list.emplace_back(std::string("a"));
  list.emplace_back(std::string("b1"));
  EXPECT_EQ(written(list), "a 0  \n; Proso 1\nb 0  \n");
}

TEST(UtteranceTextTest, FramesTheLineWithSilences) {
  LPhonemePlus empty;
  std::ostringstream os;
  write_utterance_text(os, "", empty);
  EXPECT_EQ(os.str(), "; Target \n_ 100\n\n_ 100\n#\n");

  LPhonemePlus list;
  list.emplace_back(std::string("a1"));
  list.back().duration = 95;
  list.back().pitch.emplace_back(20, 142);
  std::ostringstream os2;
  write_utterance_text(os2, "Hi there", list);
  EXPECT_EQ(os2.str(), "; Target Hi there\n_ 100\n; Proso 1\na 95 (20, 142)  \n\n_ 100\n#\n");
}

std::vector<std::pair<std::string, std::string>> names_and_marks(const LPhonemePlus& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const PhonemePlus& p : list) out.emplace_back(p.name, p.proso);
  return out;
}

using Phones = std::vector<std::pair<std::string, std::string>>;

TEST(ReadPhonologicTest, SplitsOnWhiteSpace) {
  const std::pair<const char*, Phones> cases[] = {
      {"a  b1 c", {{"a", ""}, {"b", "1"}, {"c", ""}}},
      {"", {}},
      {" \t\r\n ", {}},
      {"11 e2", {{"1", "1"}, {"e2", ""}}},
      {"a\tb\rc\vd\fe", {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}}},
      {"  x,y1  ", {{"x,y", "1"}}},
  };
  for (const auto& [text, expected] : cases) {
    LPhonemePlus list;
    list.ReadPhonologic(text);
    EXPECT_EQ(names_and_marks(list), expected) << '"' << text << '"';
  }
}

TEST(ReadPhonologicTest, AppendsAfterWhatTheListHolds) {
  LPhonemePlus list;
  list.emplace_back(std::string("z"));
  list.ReadPhonologic("a b");
  EXPECT_EQ(names_and_marks(list), (Phones{{"z", ""}, {"a", ""}, {"b", ""}}));
}

TEST(ReadPhonologicTest, LongSymbolsAreKeptWhole) {
  std::string symbol(500, 'x');
  LPhonemePlus list;
  list.ReadPhonologic(("a " + symbol + " b").c_str());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(std::next(list.begin())->name, symbol);
}

TEST(ReadPhonologicTest, StreamFormReadsOneLine) {
  std::istringstream in("a b1\n\nc\n" + std::string(1024, 'x') + "\n");
  LPhonemePlus list;
  EXPECT_EQ(list.ReadPhonologic(&in), 1);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.ReadPhonologic(&in), 1);  // empty line: read, nothing appended
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.ReadPhonologic(&in), 1);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.ReadPhonologic(&in), 0);  // over 1023 characters
  EXPECT_EQ(list.size(), 3u);

  std::istringstream exact(std::string(1023, 'y') + "\n");
  LPhonemePlus one;
  EXPECT_EQ(one.ReadPhonologic(&exact), 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.front().name.size(), 1023u);
  EXPECT_EQ(one.ReadPhonologic(&exact), 0);  // end of input

  std::istringstream last("p q");
  LPhonemePlus no_newline;
  EXPECT_EQ(no_newline.ReadPhonologic(&last), 1);
  EXPECT_EQ(no_newline.size(), 2u);
}

}  // namespace
