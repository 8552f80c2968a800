// The memo of word transcriptions: what it keeps, what it gives back, what gives way.
#include "voice/memo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names with their marks, as "name/marks" where there are marks.
std::string names(const LPhonemePlus& phonemes) {
  std::string out;
  for (const PhonemePlus& p : phonemes) {
    if (!out.empty()) out += ' ';
    out += p.name;
    if (!p.proso.empty()) out += "/" + p.proso;
  }
  return out;
}

// Keeps the phonemes of `symbols` for the pair, as dic_or_rules does after a
// transcription appended them to a list that already held other phonemes.
void keep(TranscriptionMemo& memo, const std::string& word, const std::string& tag,
          const char* symbols) {
  LPhonemePlus list;
  list.ReadPhonologic("before");
  auto first = list.end();
  --first;
  list.ReadPhonologic(symbols);
  memo.keep(word, tag, list, std::next(first));
}

// What append gives for the pair after "x", or "miss".
std::string recall(TranscriptionMemo& memo, const std::string& word, const std::string& tag) {
  LPhonemePlus list;
  list.ReadPhonologic("x");
  if (!memo.append(list, word, tag)) return names(list) == "x" ? "miss" : "miss, yet appended";
  return names(list);
}

TEST(TranscriptionMemoTest, GivesBackWhatItKeptForTheSameWordAndTag) {
  TranscriptionMemo memo;
  keep(memo, "cab", "", "k a1 b");
  keep(memo, "cab", "x", "k X b");
  keep(memo, "zz", "", "");
  keep(memo, "a", "b", "p");
  EXPECT_EQ(memo.size(), 4u);
  struct Case {
    const char* word;
    const char* tag;
    const char* got;
  } cases[] = {
      {"cab", "", "x k a/1 b"}, {"cab", "x", "x k X b"},
      {"zz", "", "x"},  // kept with no phonemes: a hit that appends nothing
      {"a", "b", "x p"},        {"ab", "", "miss"},  // the same bytes, cut elsewhere
      {"cab", "X", "miss"},     {"ca", "", "miss"},
      {"", "", "miss"},
  };
  for (const Case& c : cases) EXPECT_EQ(recall(memo, c.word, c.tag), c.got) << c.word << c.tag;
}

TEST(TranscriptionMemoTest, KeepsEveryByteOfNamesAndMarks) {
  TranscriptionMemo memo;
  LPhonemePlus list;
  list.emplace_back();
  list.back().name = std::string("a\0b", 3);
  list.back().proso = "12";
  list.emplace_back();  // empty name and marks
  memo.keep(std::string("w\0", 2), "", list, list.begin());
  LPhonemePlus got;
  ASSERT_TRUE(memo.append(got, std::string("w\0", 2), ""));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got.front().name, std::string("a\0b", 3));
  EXPECT_EQ(got.front().proso, "12");
  EXPECT_EQ(got.back().name, "");
  EXPECT_EQ(got.back().proso, "");
  EXPECT_FALSE(memo.append(got, "w", ""));
}

// An entry is one cache line: what does not fit is transcribed afresh every
// time, and so is a phoneme with a duration or pitch targets.
TEST(TranscriptionMemoTest, LeavesOutWhatDoesNotFitAnEntry) {
  TranscriptionMemo memo;
  std::string longest(56, 'w'), too_long(57, 'w');
  keep(memo, longest, "", "");
  keep(memo, too_long, "", "");
  keep(memo, "w", std::string(56, 't'), "");
  keep(memo, "many", "", "p p p p p p p p p p p p p p p p p p p p p p p p p p");  // 26 x 3 bytes
  keep(memo, "long", "", std::string(300, 'n').c_str());
  EXPECT_EQ(recall(memo, longest, ""), "x");
  EXPECT_EQ(recall(memo, too_long, ""), "miss");
  EXPECT_EQ(recall(memo, "w", std::string(56, 't')), "miss");
  EXPECT_EQ(recall(memo, "many", ""), "miss");
  EXPECT_EQ(recall(memo, "long", ""), "miss");

  LPhonemePlus timed;
  timed.ReadPhonologic("a b");
  timed.back().duration = 80;
  memo.keep("timed", "", timed, timed.begin());
  LPhonemePlus pitched;
  pitched.ReadPhonologic("a");
  pitched.back().pitch.emplace_back(50.0, 120.0);
  memo.keep("pitched", "", pitched, pitched.begin());
  EXPECT_EQ(recall(memo, "timed", ""), "miss");
  EXPECT_EQ(recall(memo, "pitched", ""), "miss");
  EXPECT_EQ(memo.size(), 1u);
}

// A memo of one set of two: a third pair takes the place of the one used less
// recently, and a pair that gives way is simply transcribed again.
TEST(TranscriptionMemoTest, ThePairUsedLessRecentlyGivesWay) {
  TranscriptionMemo memo(1);
  EXPECT_EQ(memo.capacity(), 2u);
  keep(memo, "one", "", "w1");
  keep(memo, "two", "", "t1");
  EXPECT_EQ(recall(memo, "one", ""), "x w/1");  // "two" is now the older
  keep(memo, "three", "", "th");
  EXPECT_EQ(recall(memo, "one", ""), "x w/1");
  EXPECT_EQ(recall(memo, "two", ""), "miss");
  EXPECT_EQ(recall(memo, "three", ""), "x th");
  keep(memo, "four", "", "f");  // "one" is the older now
  EXPECT_EQ(recall(memo, "one", ""), "miss");
  EXPECT_EQ(recall(memo, "three", ""), "x th");
  EXPECT_EQ(recall(memo, "four", ""), "x f");
  EXPECT_EQ(memo.size(), 2u);
}

TEST(TranscriptionMemoTest, CapacityIsAPowerOfTwoAndNeverExceeded) {
  EXPECT_EQ(TranscriptionMemo(0).capacity(), 2u);
  EXPECT_EQ(TranscriptionMemo(5).capacity(), 8u);
  EXPECT_EQ(TranscriptionMemo().capacity(), TranscriptionMemo::kDefaultCapacity);
  TranscriptionMemo memo(64);
  for (int i = 0; i < 1000; ++i) keep(memo, "w" + std::to_string(i), "", "a b");
  EXPECT_LE(memo.size(), 64u);
  EXPECT_GT(memo.size(), 32u);
  int kept = 0;
  for (int i = 0; i < 1000; ++i) {
    std::string got = recall(memo, "w" + std::to_string(i), "");
    ASSERT_TRUE(got == "miss" || got == "x a b") << got;
    kept += got != "miss";
  }
  EXPECT_EQ(static_cast<std::size_t>(kept), memo.size());
}

}  // namespace
