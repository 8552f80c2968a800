// The memo of word transcriptions: what it keeps, what it gives back, what gives way.
#include "voice/memo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// An entry is half a cache line: what does not fit is transcribed afresh
// every time, and so is a phoneme with a duration or pitch targets.
TEST(TranscriptionMemoTest, LeavesOutWhatDoesNotFitAnEntry) {
  constexpr std::size_t kRoom = TranscriptionMemo::kDataBytes;
  TranscriptionMemo memo;
  std::string longest(kRoom, 'w'), too_long(kRoom + 1, 'w');
  keep(memo, longest, "", "");
  keep(memo, too_long, "", "");
  keep(memo, "w", std::string(kRoom, 't'), "");
  keep(memo, "wt", std::string(kRoom - 3, 't'), "p");  // just fits: word, tag and one phoneme
  std::string many_phonemes, one_too_many;
  for (std::size_t i = 0; i < kRoom - 4; ++i) many_phonemes += "p ";
  one_too_many = many_phonemes + "p";
  keep(memo, "many", "", many_phonemes.c_str());
  keep(memo, "more", "", one_too_many.c_str());
  // Name and marks of up to kKindBytes bytes together.
  std::string longest_kind(TranscriptionMemo::kKindBytes - 1, 'n');
  keep(memo, "kind", "", (longest_kind + "1").c_str());
  keep(memo, "long", "", (longest_kind + "n1").c_str());
  EXPECT_EQ(recall(memo, longest, ""), "x");
  EXPECT_EQ(recall(memo, too_long, ""), "miss");
  EXPECT_EQ(recall(memo, "w", std::string(kRoom, 't')), "miss");
  EXPECT_EQ(recall(memo, "wt", std::string(kRoom - 3, 't')), "x p");
  EXPECT_EQ(recall(memo, "many", ""), "x " + many_phonemes.substr(0, many_phonemes.size() - 1));
  EXPECT_EQ(recall(memo, "more", ""), "miss");
  EXPECT_EQ(recall(memo, "kind", ""), "x " + longest_kind + "/1");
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
  EXPECT_EQ(memo.size(), 4u);
}

// Each distinct name with its marks takes one of kPhonemeKinds codes for good:
// once they are all taken, a word with a new one is not kept, and the others
// still are.
TEST(TranscriptionMemoTest, NamesAndMarksBeyondItsCodesAreNotKept) {
  TranscriptionMemo memo;
  for (std::size_t i = 0; i < TranscriptionMemo::kPhonemeKinds; ++i) {
    std::string symbol = "s" + std::to_string(i / 2) + (i % 2 ? "x1" : "x");
    keep(memo, "w" + std::to_string(i), "", symbol.c_str());
  }
  keep(memo, "new", "", "s0x t");
  keep(memo, "old", "", "s0x s3x1 s0x");
  EXPECT_EQ(recall(memo, "new", ""), "miss");
  EXPECT_EQ(recall(memo, "old", ""), "x s0x s3x/1 s0x");
  EXPECT_EQ(recall(memo, "w0", ""), "x s0x");
  EXPECT_EQ(recall(memo, "w253", ""), "x s126x/1");
  EXPECT_EQ(recall(memo, "w254", ""), "x s127x");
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

TEST(TranscriptionMemoTest, AnEntrySaysWhetherTheRulesGaveIt) {
  TranscriptionMemo memo;
  LPhonemePlus list;
  list.ReadPhonologic("k a b");
  memo.keep("cab", "", list, list.begin(), true);
  memo.keep("ab", "", list, std::next(list.begin()), false);
  // The flag takes none of the entry's room: the fullest entry keeps it too.
  const std::string fullest(TranscriptionMemo::kDataBytes, 'w');
  memo.keep(fullest, "", list, list.end(), true);
  struct Case {
    std::string word;
    bool from_rules;
  };
  for (const Case& c : {Case{"cab", true}, Case{"ab", false}, Case{fullest, true}}) {
    LPhonemePlus out;
    bool from_rules = !c.from_rules;
    ASSERT_TRUE(memo.append(out, c.word, "", &from_rules)) << c.word;
    EXPECT_EQ(from_rules, c.from_rules) << c.word;
  }
  LPhonemePlus out;
  bool untouched = true;
  EXPECT_FALSE(memo.append(out, "none", "", &untouched));
  EXPECT_TRUE(untouched);
  EXPECT_EQ(recall(memo, "cab", ""), "x k a b");
}

// A thread's memo of one voice is its own, and never another voice's.
TEST(ThreadMemosTest, OneMemoPerThreadAndVoice) {
  auto a = std::make_unique<ThreadMemos>();
  ThreadMemos b;
  keep(a->local(), "w", "", "a");
  EXPECT_EQ(&a->local(), &a->local());
  EXPECT_NE(&a->local(), &b.local());
  EXPECT_EQ(recall(b.local(), "w", ""), "miss");
  EXPECT_EQ(recall(a->local(), "w", ""), "x a");
  std::string elsewhere;
  std::thread([&] { elsewhere = recall(a->local(), "w", ""); }).join();
  EXPECT_EQ(elsewhere, "miss");

  // The memos of a voice that is gone are not those of the next, wherever
  // it is made.
  a.reset();
  auto c = std::make_unique<ThreadMemos>();
  EXPECT_EQ(recall(c->local(), "w", ""), "miss");
}

TEST(ThreadMemosTest, MoreVoicesThanSlots) {
  // Each keeps a word; the one used longest ago gives way, the others keep
  // their memo while turns go round.
  auto name = [](std::size_t i) { return std::string(1, static_cast<char>('a' + i)); };
  std::vector<std::unique_ptr<ThreadMemos>> voices;
  for (std::size_t i = 0; i <= ThreadMemos::kSlots; ++i)
    voices.push_back(std::make_unique<ThreadMemos>());
  for (std::size_t i = 0; i < ThreadMemos::kSlots; ++i)
    keep(voices[i]->local(), "w", "", name(i).c_str());
  for (std::size_t i = 0; i < ThreadMemos::kSlots; ++i)
    EXPECT_EQ(recall(voices[i]->local(), "w", ""), "x " + name(i));
  // A fifth voice: the first, used longest ago, loses its memo.
  EXPECT_EQ(recall(voices[ThreadMemos::kSlots]->local(), "w", ""), "miss");
  EXPECT_EQ(recall(voices[0]->local(), "w", ""), "miss");
  for (std::size_t i = 2; i < ThreadMemos::kSlots; ++i)
    EXPECT_EQ(recall(voices[i]->local(), "w", ""), "x " + name(i));
}

}  // namespace
