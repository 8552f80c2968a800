// Deep and large inputs: each reader and walker copes without recursion and in
// time and memory proportional to the input. Run under the CTest label
// `large`; figures are in tests/robustness/README.md.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "robustness_support.h"
#include "support/test_support.h"
#include "text/decision.h"
#include "text/dictionary.h"
#include "text/letter2phone.h"

namespace {

using robustness::make_voice;
using robustness::names;
using test_support::capture_fatal;
using test_support::program_path;
using test_support::run_process;
using test_support::TempDir;

constexpr int kMillion = 1000000;

// A rule file whose tree nests `depth` switches on the key a; the innermost
// answers x for a, every level answers d otherwise.
std::string deep_rule_file(int depth) {
  std::string text = "## a chain of switches\n\n[1 d";
  text.reserve(static_cast<std::size_t>(depth) * 12 + 64);
  for (int level = 1; level < depth; ++level) text += " a [ 1 d";
  text += " a x";
  for (int level = 0; level < depth; ++level) text += " ]";
  text += '\n';
  return text;
}

TEST(LargeTest, RuleFileNestedAMillionLevelsLoadsRunsAndFrees) {
  auto voice =
      make_voice(robustness::kInventory, robustness::kDictionary, deep_rule_file(kMillion));
  EXPECT_EQ(voice->rules().get_tree().size(), 2 * kMillion + 1);
  LPhonemePlus phonemes;
  voice->transcribe(phonemes, "adam", 130, 40, 1);
  EXPECT_EQ(names(phonemes), "x|d|x|d");
  voice.reset();  // the tree's destructor walks a million levels
}

TEST(LargeTest, RuleFileNestedAMillionLevelsEndingEarlyIsRejected) {
  std::string text = deep_rule_file(kMillion);
  text.resize(text.size() / 2);  // ends in the middle of the closing brackets
  auto fatal = capture_fatal([&] { make_voice(robustness::kInventory, "", text); });
  EXPECT_EQ(fatal.code, -1);
  EXPECT_EQ(fatal.message, "Decision tree: Ooops, unbalanced brackets in the decision tree\n");
}

TEST(LargeTest, RuleTreeWithAMillionBranchesLoadsRunsAndPrints) {
  std::string text = "\n[1 d";
  for (int i = 1; i < kMillion; ++i) text += " m a";
  text += " y x ]\n";
  auto voice = make_voice(robustness::kInventory, "", text);
  const Decision& tree = voice->rules().get_tree();
  EXPECT_EQ(tree.size(), 2 * kMillion + 1);
  LPhonemePlus phonemes;
  voice->transcribe(phonemes, "mya", 130, 40, 1);  // y is found after a million keys
  EXPECT_EQ(names(phonemes), "a|x|d");
  std::ostringstream shown;
  shown << tree;
  EXPECT_EQ(shown.str().size(), 34 + 19ULL * kMillion);
}

TEST(LargeTest, WordOfAHundredThousandLettersThroughTheVoice) {
  const std::size_t letters = 100000;
  auto voice = make_voice();
  LPhonemePlus phonemes;
  voice->transcribe(phonemes, std::string(letters, 'a').c_str(), 130, 40, 1);
  ASSERT_EQ(phonemes.size(), letters);
  EXPECT_EQ(phonemes.back().proso.find('>') != std::string::npos, true);
}

TEST(LargeTest, WordOfAHundredThousandLettersWithContextAndFeedback) {
  // Feature 6 is the latest answer, after two letters each side: the
  // answers alternate x, y, x ... far past the window's usual size.
  struct Case {
    const char *header, *first, *last;
  };
  for (const Case& c : {Case{"LLRRQ", "x|y|x", "y"}, Case{"LLRRP", "y|x|y", "x"}}) {
    std::istringstream in(std::string(c.header) + "\n[6 x x y ]\n");
    std::unique_ptr<Letter2Phone> rules(load_Letter2Phone(in));
    std::string tag;
    LPhonemePlus phonemes;
    const std::size_t letters = 100000;
    rules->transcribe(phonemes, std::string(letters, 'q'), &tag);
    ASSERT_EQ(phonemes.size(), letters) << c.header;
    // Right to left, the first answer is the last letter's.
    EXPECT_EQ(names(LPhonemePlus(phonemes.begin(), std::next(phonemes.begin(), 3))), c.first)
        << c.header;
    EXPECT_EQ(phonemes.back().name, c.last) << c.header;
  }
}

TEST(LargeTest, DictionaryOfAMillionEntries) {
  std::string text;
  text.reserve(kMillion * 12ULL);
  for (int i = 0; i < kMillion; ++i) text += "w" + std::to_string(i) + " m a\n";
  std::istringstream in(text);
  Dictionary dictionary(in);
  EXPECT_EQ(dictionary.entries().size(), static_cast<std::size_t>(kMillion));
  std::string value;
  EXPECT_EQ(dictionary.search("w0", value), 1);
  EXPECT_EQ(dictionary.search("w999999", value), 1);
  EXPECT_EQ(value, "m a");
  EXPECT_EQ(dictionary.search("w1000000", value), 0);
}

// voxfront-batch over a text file, through a shell so that only a summary of
// the output is kept.
test_support::ProcessResult batch_summary(const TempDir& dir, const std::string& text_path) {
  std::string config = dir.write(
      "voice.ini", "American\n" + dir.write("inventory.txt", robustness::kInventory) + "\n" +
                       dir.write("dictionary.txt", robustness::kDictionary) + "\n" +
                       dir.write("rules.txt", robustness::kRules) + "\nROBUSTVOICE\n");
  return run_process(
      {"/bin/bash", "-c", "set -o pipefail; \"$0\" \"$1\" \"$2\" | grep -c '^; Target'",
       program_path("voxfront-batch"), config, text_path},
      "");
}

TEST(LargeTest, TenMegabyteInputLineIsSkippedWithADiagnostic) {
  TempDir dir;
  std::string text = "ma\n" + std::string(10 << 20, 'a') + "\nma\n" + std::string(10 << 20, 'd');
  auto result = batch_summary(dir, dir.write("text.txt", text));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "2\n");
  EXPECT_EQ(result.err,
            "Line 2 is longer than 254 characters: skipped\n"
            "Line 4 is longer than 254 characters: skipped\n");
}

TEST(LargeTest, AMillionInputLines) {
  TempDir dir;
  std::string text;
  text.reserve(kMillion * 6ULL);
  for (int i = 0; i < kMillion; ++i) text += i % 2 == 0 ? "ma\n" : "adam\n";
  auto result = batch_summary(dir, dir.write("text.txt", text));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "1000000\n");
  EXPECT_EQ(result.err, "");
}

TEST(LargeTest, CheckOfAMillionLevelTree) {
  // Every answer is in the inventory; the walk over the places of the tree
  // takes time in proportion to its size, however deep it nests.
  TempDir dir;
  std::string config = dir.write(
      "voice.ini", "American\n" + dir.write("inventory.txt", robustness::kInventory) + "\n" +
                       dir.write("dictionary.txt", robustness::kDictionary) + "\n" +
                       dir.write("rules.txt", deep_rule_file(kMillion)) + "\nROBUSTVOICE\n");
  auto result = run_process({program_path("voxfront-check"), config}, "");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(
      result.out.find("rules: tree size 2000001, depth 1000001; features tested: 1=letter0\n"),
      std::string::npos)
      << result.out;
}

TEST(LargeTest, PlotOfAHundredAndSixtyThousandRecordsInOnePlace) {
  // Phonemes of no length: every label stands at the same place, and shares
  // the six rows below the bands.
  TempDir dir;
  std::string text;
  for (int i = 0; i < 160000; ++i) text += "a 0 (0, 100)\n";
  auto result = run_process(
      {"/bin/bash", "-c", "set -o pipefail; \"$0\" \"$1\" | grep -c '<text class=\"label'",
       program_path("voxfront-plot"), dir.write("records.pho", text)},
      "");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "160000\n");
}

// Data files with a line of 10 MB: each reader stops there as its format
// says, and what came before stays.
TEST(LargeTest, TenMegabyteLinesInTheDataFiles) {
  const std::string huge(10 << 20, 'a');
  {
    std::istringstream in(std::string("m 60 10\n") + huge + " 1 1\nx 80 10\n");
    ZPhoneme inventory(in);
    EXPECT_EQ(inventory.entries().size(), 1U);
  }
  {
    std::istringstream in("ma m a\n" + huge + " x\nxa x\n");
    Dictionary dictionary(in);
    std::string value;
    EXPECT_EQ(dictionary.search("ma", value), 1);
    EXPECT_EQ(dictionary.search("xa", value), 0);
  }
  {
    auto fatal = capture_fatal(
        [&] { make_voice(robustness::kInventory, "", "## " + huge + "\n\n[1 d ]\n"); });
    EXPECT_EQ(fatal.code, -1);
    EXPECT_EQ(fatal.message, "Decision tree: Ooops opening bracket\n");
  }
  {
    TempDir dir;
    std::string path = dir.write("voice.ini", "American" + huge + "\n/nowhere\n");
    VoiceConfig config = read_config(path.c_str());
    EXPECT_EQ(config.language, "American" + huge.substr(0, 254 - 8));
    EXPECT_EQ(config.inventory, "");
  }
}

}  // namespace
