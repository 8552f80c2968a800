// voxfront-train: alignment, tree growth, rule files read back by the system's
// loader, exception dictionaries, held-out scores, and the shipped American voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "inventory/zphoneme.h"
#include "support/test_support.h"
#include "text/decision.h"
#include "text/dictionary.h"
#include "text/letter2phone.h"
#include "trainer.h"

namespace {

using test_support::data_path;
using test_support::program_path;
using test_support::read_file;
using test_support::run_process;
using test_support::source_path;
using test_support::TempDir;
using voxtrain::Entry;

std::vector<Entry> lexicon(const std::string& text) {
  std::istringstream in(text);
  return voxtrain::read_lexicon(in);
}

std::vector<Entry> small_dictionary() {
  return lexicon(read_file(data_path("train/small.dic")));
}

std::vector<std::string> symbols(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string s; in >> s;) out.push_back(s);
  return out;
}

TEST(TrainAlignTest, LearnsChunksAndSilentLettersFromTheData) {
  std::vector<Entry> entries = small_dictionary();
  std::vector<voxtrain::Answers> answers = voxtrain::align_lexicon(entries, {}, nullptr);
  std::map<std::string, voxtrain::Answers> by_word;
  for (std::size_t i = 0; i < entries.size(); ++i) by_word[entries[i].word] = answers[i];

  const std::map<std::string, voxtrain::Answers> expected = {
      {"box", {"b", "A1", "k+s"}},
      {"cake", {"k", "eI1", "k", "_"}},
      {"boxes", {"b", "A1", "k+s", "I", "z"}},
      {"tote", {"t", "oU1", "t", "_"}},
  };
  for (const auto& [word, want] : expected) EXPECT_EQ(by_word[word], want) << word;
  // Of a doubled letter, one stands for the phoneme and the other is silent.
  for (const char* word : {"mitt", "butt"}) {
    const voxtrain::Answers& a = by_word[word];
    ASSERT_EQ(a.size(), 4u) << word;
    EXPECT_TRUE((a[2] == "t" && a[3] == "_") || (a[2] == "_" && a[3] == "t")) << word;
  }
}

TEST(TrainAlignTest, WordsWithTooManyPhonemesStayUnaligned) {
  std::vector<Entry> entries = lexicon("ab a b c d e\nok oU k\n");
  voxtrain::AlignOptions options;
  options.max_chunk = 2;
  std::vector<voxtrain::Answers> answers = voxtrain::align_lexicon(entries, options, nullptr);
  EXPECT_TRUE(answers[0].empty());
  EXPECT_EQ(answers[1], (voxtrain::Answers{"oU", "k"}));
}

// Samples of two features where the answer follows the first feature alone.
struct ToySamples {
  voxtrain::Strings strings;
  voxtrain::Samples samples;
  explicit ToySamples(const std::vector<std::pair<std::string, std::string>>& rows) {
    samples.width = 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      samples.values.push_back(static_cast<std::uint16_t>(strings.intern(rows[i].first)));
      samples.values.push_back(static_cast<std::uint16_t>(strings.intern(rows[i].second)));
    }
  }
  void answer(const std::string& a) {
    samples.answers.push_back(static_cast<std::uint16_t>(strings.intern(a)));
  }
};

TEST(TrainTreeTest, SplitsOnTheInformativeFeatureAndLeavesOutDefaultBranches) {
  // Feature 1 decides (a and c give A, b gives B); feature 2 is noise.
  ToySamples toy({{"a", "x"}, {"a", "y"}, {"a", "x"}, {"b", "y"}, {"b", "x"}, {"c", "y"}});
  for (const char* a : {"A", "A", "A", "B", "B", "A"}) toy.answer(a);
  using voxtrain::Criterion;
  const std::pair<Criterion, double> criteria[] = {{Criterion::leave_one_out, 0.8},
                                                   {Criterion::ratio, 1.0},
                                                   {Criterion::ratio, 0.7},
                                                   {Criterion::gain, 1.0}};
  for (const auto& [criterion, power] : criteria) {
    voxtrain::GrowOptions options;
    options.criterion = criterion;
    options.ratio_power = power;
    std::unique_ptr<voxtrain::Node> root =
        voxtrain::grow_tree(toy.samples, toy.strings, options, nullptr);
    EXPECT_EQ(root->feature, 1);
    EXPECT_EQ(toy.strings[root->answer], "A");  // the majority is the default
    ASSERT_EQ(root->cases.size(), 1u);          // a and c only repeat it
    EXPECT_EQ(toy.strings[root->cases[0].first], "b");
    EXPECT_EQ(root->cases[0].second->feature, 0);
    EXPECT_EQ(toy.strings[root->cases[0].second->answer], "B");
    EXPECT_EQ(root->size(), 3);
  }
}

TEST(TrainTreeTest, RatioPowerWeighsGainAgainstTheNumberOfValues) {
  // Feature 1 tells every letter apart (gain 8 ln 2 over a split of 8 ln 8);
  // feature 2 has two values and misplaces one B (gain 3.04 over 5.29). The
  // plain gain takes feature 1; dividing by the split information to the
  // power 0.7 or more takes feature 2.
  ToySamples toy({{"p", "x"},
                  {"q", "x"},
                  {"r", "x"},
                  {"s", "x"},
                  {"t", "x"},
                  {"u", "y"},
                  {"v", "y"},
                  {"w", "y"}});
  for (const char* a : {"A", "A", "A", "A", "B", "B", "B", "B"}) toy.answer(a);
  const std::pair<double, int> cases[] = {{0.0, 1}, {0.5, 1}, {0.7, 2}, {0.8, 2}, {1.0, 2}};
  for (const auto& [power, feature] : cases) {
    voxtrain::GrowOptions options;
    options.criterion = voxtrain::Criterion::ratio;
    options.ratio_power = power;
    std::unique_ptr<voxtrain::Node> root =
        voxtrain::grow_tree(toy.samples, toy.strings, options, nullptr);
    EXPECT_EQ(root->feature, feature) << power;
  }
}

TEST(TrainTreeTest, LeaveOneOutSplitsOnlyWhereTheBranchesPredictBetter) {
  // x says A, A, B and y says A, B, B: feature 1 gains information, but each
  // letter predicted from the others of its branch fares worse than from the
  // whole node (log-likelihood -6.36 against -5.25 with smoothing 0.5), so the
  // node stays a leaf, where the gain ratio splits it. With two more letters
  // each (x: A A A A B, y: A B B B B) the branches are clear enough (-7.46
  // against -7.99) and the split is made.
  struct Case {
    std::vector<const char*> x, y;  // the answers of the letters of each value
    voxtrain::Criterion criterion;
    int feature;
  };
  const Case cases[] = {
      {{"A", "A", "B"}, {"A", "B", "B"}, voxtrain::Criterion::leave_one_out, 0},
      {{"A", "A", "B"}, {"A", "B", "B"}, voxtrain::Criterion::ratio, 1},
      {{"A", "A", "A", "A", "B"}, {"A", "B", "B", "B", "B"}, voxtrain::Criterion::leave_one_out, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t i = 0; i < c.x.size(); ++i) rows.emplace_back("x", "z");
    for (std::size_t i = 0; i < c.y.size(); ++i) rows.emplace_back("y", "z");
    ToySamples toy(rows);
    for (const char* a : c.x) toy.answer(a);
    for (const char* a : c.y) toy.answer(a);
    voxtrain::GrowOptions options;
    options.criterion = c.criterion;
    std::unique_ptr<voxtrain::Node> root =
        voxtrain::grow_tree(toy.samples, toy.strings, options, nullptr);
    EXPECT_EQ(root->feature, c.feature) << rows.size() << " rows";
  }
}

TEST(TrainTreeTest, DefaultIsTheAnswerTheValuesVoteFor) {
  // Six letters of a say A; b, c and d say B once each. Counted by letters the
  // majority is A; counted by values (each of n letters weighs n to the power)
  // B wins below a power of about 0.61, and the default then answers what
  // the rare values say, so that a value never seen (such as e) gets it too.
  ToySamples toy({{"a", "x"},
                  {"a", "x"},
                  {"a", "x"},
                  {"a", "x"},
                  {"a", "x"},
                  {"a", "x"},
                  {"b", "x"},
                  {"c", "x"},
                  {"d", "x"}});
  for (const char* a : {"A", "A", "A", "A", "A", "A", "B", "B", "B"}) toy.answer(a);
  struct Case {
    double power;
    const char* default_answer;
    std::vector<std::string> keys;  // the branches kept, in file order
  };
  const Case cases[] = {
      {1.0, "A", {"b", "c", "d"}},
      {0.7, "A", {"b", "c", "d"}},
      {0.3, "B", {"a"}},
      {0.0, "B", {"a"}},
  };
  for (const Case& c : cases) {
    voxtrain::GrowOptions options;
    options.default_power = c.power;
    std::unique_ptr<voxtrain::Node> root =
        voxtrain::grow_tree(toy.samples, toy.strings, options, nullptr);
    EXPECT_EQ(root->feature, 1) << c.power;
    EXPECT_EQ(toy.strings[root->answer], c.default_answer) << c.power;
    std::vector<std::string> keys;
    for (const auto& [key, child] : root->cases) keys.push_back(toy.strings[key]);
    EXPECT_EQ(keys, c.keys) << c.power;
  }
}

TEST(TrainTreeTest, NodesBelowTheMinimumStayLeaves) {
  ToySamples toy({{"a", "x"}, {"b", "x"}, {"b", "y"}});
  for (const char* a : {"A", "B", "B"}) toy.answer(a);
  voxtrain::GrowOptions options;
  options.min_split = 4;
  std::unique_ptr<voxtrain::Node> root =
      voxtrain::grow_tree(toy.samples, toy.strings, options, nullptr);
  EXPECT_EQ(root->feature, 0);
  EXPECT_EQ(toy.strings[root->answer], "B");
}

struct LayoutCase {
  int left, right, feedback;
  bool right_to_left;
  const char* header;
};

TEST(TrainRulesTest, RuleFileReadByTheSystemReproducesEveryTrainingWord) {
  const LayoutCase cases[] = {
      {4, 4, 4, true, "LLLLTRRRRPPPP"},
      {3, 2, 2, false, "LLLTRRQQ"},
      {2, 2, 0, true, "LLTRR"},
      {1, 3, 1, true, "LTRRRP"},
  };
  std::vector<Entry> entries = small_dictionary();
  using voxtrain::Criterion;
  for (const LayoutCase& c : cases)
    for (Criterion criterion : {Criterion::leave_one_out, Criterion::ratio, Criterion::gain}) {
      voxtrain::TrainOptions options;
      options.layout = {c.left, c.right, c.feedback, c.right_to_left};
      options.grow.criterion = criterion;
      voxtrain::Rules rules = voxtrain::train(entries, options, nullptr);
      std::string text = voxtrain::rule_file(rules, options, entries.size());
      // The header follows the comment lines, each within the 99 bytes of a line.
      std::istringstream lines(text);
      std::string line;
      while (std::getline(lines, line) && line.rfind("##", 0) == 0) EXPECT_LE(line.size(), 99u);
      EXPECT_EQ(line, c.header);

      std::unique_ptr<Letter2Phone> loaded = voxtrain::load_rules(text);
      // Without feedback the direction changes nothing, and the header shows none.
      EXPECT_EQ(loaded->right_to_left(), c.right_to_left && c.feedback > 0) << c.header;
      EXPECT_EQ(loaded->feature_count, c.left + c.right + 1 + c.feedback);
      EXPECT_EQ(loaded->get_tree().size(), rules.root->size());
      for (const Entry& e : entries)
        EXPECT_EQ(voxtrain::transcribe(*loaded, e.word), e.phones) << c.header << " " << e.word;
      EXPECT_TRUE(voxtrain::exceptions(*loaded, entries).empty()) << c.header;
    }
}

TEST(TrainRulesTest, WordsOfAnyLengthAreTrained) {
  // Longer than the letter window and the answer history together: the
  // system's rule sets read any word, so the trainer learns from it too.
  std::string word(150, 'b');
  std::string phones;
  for (std::size_t i = 0; i < word.size(); ++i) phones += i == 0 ? "b" : " b";
  std::vector<Entry> entries = lexicon("ab a b\n" + word + " " + phones + "\n");
  voxtrain::TrainOptions options;
  options.layout = {20, 20, 20, true};
  voxtrain::Rules rules = voxtrain::train(entries, options, nullptr);
  std::unique_ptr<Letter2Phone> loaded =
      voxtrain::load_rules(voxtrain::rule_file(rules, options, entries.size()));
  for (const Entry& e : entries) EXPECT_EQ(voxtrain::transcribe(*loaded, e.word), e.phones);
  EXPECT_TRUE(voxtrain::exceptions(*loaded, entries).empty());
}

TEST(TrainRulesTest, CommentLinesStayWithinTheLoadersLineLength) {
  // Wide layouts, long option values and a big word count: the rule file
  // still loads, since the loader reads lines of at most 99 bytes.
  std::vector<Entry> entries = small_dictionary();
  using voxtrain::Criterion;
  for (Criterion criterion : {Criterion::leave_one_out, Criterion::ratio, Criterion::gain}) {
    voxtrain::TrainOptions options;
    options.layout = {20, 20, 20, true};
    options.grow.criterion = criterion;
    options.grow.smoothing = 0.123456789;
    options.grow.ratio_power = 0.123456789;
    options.grow.default_power = 0.123456789;
    options.grow.min_split = 1000000;
    options.align.max_chunk = 4;
    options.align.iterations = 100;
    voxtrain::Rules rules = voxtrain::train(entries, options, nullptr);
    std::string text = voxtrain::rule_file(rules, options, 99999999);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && line.rfind("##", 0) == 0) EXPECT_LE(line.size(), 99u);
    EXPECT_EQ(line, std::string(20, 'L') + "T" + std::string(20, 'R') + std::string(20, 'P'));
    EXPECT_NO_THROW(voxtrain::load_rules(text));
  }
}

TEST(TrainRulesTest, RulesGeneraliseToUnseenWords) {
  std::vector<Entry> entries = small_dictionary();
  voxtrain::TrainOptions options;
  std::unique_ptr<Letter2Phone> loaded = voxtrain::load_rules(
      voxtrain::rule_file(voxtrain::train(entries, options, nullptr), options, entries.size()));
  EXPECT_EQ(voxtrain::transcribe(*loaded, "tox"), symbols("t A1 k s"));
  EXPECT_EQ(voxtrain::transcribe(*loaded, "mit"), symbols("m I1 t"));
}

TEST(TrainRulesTest, SameDictionarySameBytesWhateverTheThreads) {
  TempDir dir;
  std::vector<std::string> texts;
  for (const char* threads : {"1", "7"}) {
    std::string out = dir.file(std::string("rules") + threads);
    auto r = run_process({program_path("voxfront-train"), "--quiet", "--threads", threads,
                          data_path("train/small.dic"), "-o", out},
                         "");
    ASSERT_EQ(r.status, 0) << r.err;
    texts.push_back(read_file(out));
  }
  EXPECT_EQ(texts[0], texts[1]);
}

TEST(TrainExceptionsTest, ExceptionsHoldExactlyTheWordsTheRulesGetWrong) {
  // Without context the rules see one letter at a time, so "ba" cannot be
  // told from "ab"; a tab inside a word and a "+" inside a symbol cannot be
  // learnt at all.
  TempDir dir;
  std::string dictionary =
      dir.write("d.dic", "# head\nab a b\nac a k\nba b eI1\na\tb x\nq k+w\nzz \n");
  std::string rules = dir.file("rules.txt");
  std::string wrong = dir.file("exceptions.dic");
  auto r = run_process({program_path("voxfront-train"), "--quiet", "--left", "0", "--right", "0",
                        "--feedback", "0", dictionary, "-o", rules, "--exceptions", wrong},
                       "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(wrong), "a\tb x\nba b eI1\nq k+w\n");

  // Every word comes out exactly, from the exceptions or from the rules.
  std::ifstream rule_stream(rules);
  std::unique_ptr<Letter2Phone> loaded(load_Letter2Phone(rule_stream));
  std::ifstream exception_stream(wrong);
  Dictionary exceptions(exception_stream);
  for (const Entry& e : lexicon(read_file(dictionary))) {
    std::string value;
    if (exceptions.search(e.word, value) == 1)
      EXPECT_EQ(symbols(value), e.phones) << e.word;
    else
      EXPECT_EQ(voxtrain::transcribe(*loaded, e.word), e.phones) << e.word;
  }
}

TEST(TrainScoreTest, HeldOutScoresWithAndWithoutStress) {
  // The rules make every a a stressed a1: "ab" is right, "ba" is right only
  // without stress, "aa" is wrong both ways (a1 a1 against a).
  auto r = run_process({program_path("voxfront-train"), "--test", data_path("train/held.dic"),
                        data_path("train/rules.txt"), "--quiet"},
                       "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "words: 3, phonemes: 5\n"
            "word accuracy with stress: 33.33% (1)\n"
            "word accuracy without stress: 66.67% (2)\n"
            "phoneme error rate with stress: 60.00% (3)\n"
            "phoneme error rate without stress: 20.00% (1)\n");
}

TEST(TrainScoreTest, TrainingWordsScoreFullMarks) {
  TempDir dir;
  auto r = run_process({program_path("voxfront-train"), "--quiet", data_path("train/small.dic"),
                        "-o", dir.file("rules.txt"), "--test", data_path("train/small.dic")},
                       "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("word accuracy with stress: 100.00% (26)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("phoneme error rate with stress: 0.00% (0)\n"), std::string::npos);
}

TEST(TrainScoreTest, SplitHoldsOutEveryNthWord) {
  TempDir dir;
  std::string dictionary = dir.write("d.dic", "a x\nb x\nc x\nd x\ne x\nf x\ng x\n");
  auto r = run_process({program_path("voxfront-train"), "--quiet", "--split", "3", dictionary,
                        dir.file("train.dic"), dir.file("held.dic")},
                       "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir.file("held.dic")), "a x\nd x\ng x\n");
  EXPECT_EQ(read_file(dir.file("train.dic")), "b x\nc x\ne x\nf x\n");
}

TEST(TrainProgramTest, ProgressGoesToStandardError) {
  TempDir dir;
  auto r = run_process(
      {program_path("voxfront-train"), data_path("train/small.dic"), "-o", dir.file("rules.txt")},
      "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("voxfront-train: aligned 26 of 26 words\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("voxfront-train: tree of size "), std::string::npos);
}

struct ErrorCase {
  std::vector<std::string> args;
  int status;
  std::string first_line;
};

TEST(TrainProgramTest, BadCommandLinesAndFilesAreReported) {
  TempDir dir;
  std::string bad_rules = dir.write("bad.txt", "T\nnot a tree\n");
  std::string empty = dir.write("empty.dic", "# nothing\n");
  const ErrorCase cases[] = {
      {{"--left", "x", "d", "-o", "r"},
       1,
       "voxfront-train: --left wants a whole number from 0 to 20, not \"x\""},
      {{"--direction", "up", "d", "-o", "r"},
       1,
       "voxfront-train: --direction wants lr or rl, not \"up\""},
      {{"--ratio-power", "5", "d", "-o", "r"},
       1,
       "voxfront-train: --ratio-power wants a number from 0 to 4, not \"5\""},
      {{"--ratio-power", "0.7x", "d", "-o", "r"},
       1,
       "voxfront-train: --ratio-power wants a number from 0 to 4, not \"0.7x\""},
      {{"--default-power", "-1", "d", "-o", "r"},
       1,
       "voxfront-train: --default-power wants a number from 0 to 4, not \"-1\""},
      {{"--criterion", "best", "d", "-o", "r"},
       1,
       "voxfront-train: --criterion wants loo, ratio or gain, not \"best\""},
      {{"--smoothing", "0", "d", "-o", "r"},
       1,
       "voxfront-train: --smoothing wants a number from 0.01 to 100, not \"0\""},
      {{"--bogus"}, 1, "voxfront-train: unknown option --bogus"},
      {{data_path("train/small.dic")}, 1, "voxfront-train: no rule file named (-o RULES)"},
      {{"-o"}, 1, "voxfront-train: -o wants a value"},
      {{dir.file("missing.dic"), "-o", dir.file("r")},
       4,
       "voxfront-train: cannot open " + dir.file("missing.dic")},
      {{empty, "-o", dir.file("r")}, 4, "voxfront-train: no entries in " + empty},
      {{"--test", data_path("train/held.dic"), bad_rules},
       4,
       "Decision tree: Ooops opening bracket"},
  };
  for (const ErrorCase& c : cases) {
    std::vector<std::string> argv = {program_path("voxfront-train")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = run_process(argv, "");
    EXPECT_EQ(r.status, c.status) << c.first_line;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line);
  }
  auto r = run_process(
      {program_path("voxfront-train"), "--test", data_path("train/held.dic"), bad_rules}, "");
  EXPECT_EQ(r.err,
            "Decision tree: Ooops opening bracket\nvoxfront-train: cannot read the rules in " +
                bad_rules + "\n");
}

std::string first_line(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

TEST(TrainProgramTest, FilesThatCannotBeReadWholeStopTheProgram) {
  // The voice's dictionary reader stops at a field over 254 bytes and loses
  // the rest of the file; training on what came before would be silent loss.
  TempDir dir;
  const std::string long_key =
      dir.write("key.dic", "ab a b\nba b a\n" + std::string(300, 'k') + " k\ncd k d\n");
  const std::string long_value =
      dir.write("value.dic", "ab a b\nba " + std::string(300, 'b') + "\ncd k d\n");
  const std::string long_comment =
      dir.write("comment.dic", "# " + std::string(300, '#') + "\nab a b\n");
  const std::string empty = dir.write("empty.dic", "");
  const std::string rules = data_path("train/rules.txt");
  const std::string held = data_path("train/held.dic");
  const std::string lost =
      ": the voice's dictionary reader stops there, and the rest of the file "
      "is lost";
  const ErrorCase cases[] = {
      {{long_key, "-o", dir.file("r")},
       4,
       "voxfront-train: " + long_key + ":3: a key longer than 254 bytes" + lost},
      {{long_value, "-o", dir.file("r")},
       4,
       "voxfront-train: " + long_value + ":2: a pronunciation longer than 254 bytes" + lost},
      {{long_comment, "-o", dir.file("r")},
       4,
       "voxfront-train: " + long_comment + ":1: a comment line longer than 254 bytes" + lost},
      {{"--split", "2", long_key, dir.file("t"), dir.file("h")},
       4,
       "voxfront-train: " + long_key + ":3: a key longer than 254 bytes" + lost},
      {{"--test", long_key, rules},
       4,
       "voxfront-train: " + long_key + ":3: a key longer than 254 bytes" + lost},
      {{"/dev/zero", "-o", dir.file("r")},
       4,
       "voxfront-train: /dev/zero:1: a key longer than 254 bytes" + lost},
      {{dir.path(), "-o", dir.file("r")},
       4,
       "voxfront-train: cannot read " + dir.path() + ": Is a directory"},
      {{"--test", empty, rules}, 4, "voxfront-train: no entries in " + empty},
      {{data_path("train/small.dic"), "-o", dir.file("r"), "--test", empty},
       4,
       "voxfront-train: no entries in " + empty},
      {{"--test", held, dir.path()},
       4,
       "voxfront-train: cannot read " + dir.path() + ": Is a directory"},
      {{"--test", held, "/proc/self/mem"},
       4,
       "voxfront-train: cannot read /proc/self/mem: Input/output error"},
      {{"--test", held, "/dev/zero"}, 4, "Decision tree: Ooops opening bracket"},
  };
  for (const ErrorCase& c : cases) {
    std::vector<std::string> argv = {program_path("voxfront-train"), "--quiet"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = run_process(argv, "");
    EXPECT_EQ(r.status, c.status) << c.first_line;
    EXPECT_EQ(first_line(r.err), c.first_line);
    EXPECT_EQ(r.out, "") << c.first_line;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("r")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("t")));
}

TEST(TrainProgramTest, OutputsThatAreItsInputsAreRefused) {
  TempDir dir;
  const std::string original = read_file(data_path("train/small.dic"));
  const std::string dictionary = dir.write("d.dic", original);
  const std::string held = dir.write("h.dic", read_file(data_path("train/held.dic")));
  std::filesystem::create_symlink(dictionary, dir.file("link.dic"));
  const std::string rules = dir.file("r.txt");
  const ErrorCase cases[] = {
      {{dictionary, "-o", dictionary},
       1,
       "voxfront-train: the rule file " + dictionary + " is also the dictionary"},
      {{dictionary, "-o", dir.path() + "/./d.dic"},
       1,
       "voxfront-train: the rule file " + dir.path() + "/./d.dic is also the dictionary"},
      {{dictionary, "-o", dir.file("link.dic")},
       1,
       "voxfront-train: the rule file " + dir.file("link.dic") + " is also the dictionary"},
      {{dictionary, "-o", rules, "--exceptions", rules},
       1,
       "voxfront-train: the rule file " + rules + " is also the exception file"},
      {{dictionary, "-o", rules, "--exceptions", dictionary},
       1,
       "voxfront-train: the exception file " + dictionary + " is also the dictionary"},
      {{dictionary, "-o", held, "--test", held},
       1,
       "voxfront-train: the rule file " + held + " is also the held-out file"},
      {{"--split", "2", dictionary, dictionary, dir.file("x.dic")},
       1,
       "voxfront-train: the training file " + dictionary + " is also the dictionary"},
      {{"--split", "2", dictionary, dir.file("x.dic"), dir.file("x.dic")},
       1,
       "voxfront-train: the training file " + dir.file("x.dic") + " is also the held-out file"},
  };
  for (const ErrorCase& c : cases) {
    std::vector<std::string> argv = {program_path("voxfront-train"), "--quiet"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = run_process(argv, "");
    EXPECT_EQ(r.status, c.status) << c.first_line;
    EXPECT_EQ(first_line(r.err), c.first_line);
  }
  EXPECT_EQ(read_file(dictionary), original);
  EXPECT_FALSE(std::filesystem::exists(rules));
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.dic")));
  // Devices are no files to lose: both outputs may be /dev/null.
  auto r = run_process({program_path("voxfront-train"), "--quiet", "--split", "2", dictionary,
                        "/dev/null", "/dev/null"},
                       "");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(TrainProgramTest, AFailedWriteLeavesTheOldFilesInPlace) {
  TempDir dir;
  const std::string rules = dir.write("rules.txt", "the old rules\n");
  const std::string wrong = dir.write("wrong.dic", "the old exceptions\n");
  // Writing fails at the file size limit.
  auto r = run_process(
      {"/bin/sh", "-c",
       "ulimit -f 0; trap '' XFSZ; exec " + program_path("voxfront-train") + " --quiet " +
           data_path("train/small.dic") + " -o " + rules + " --exceptions " + wrong},
      "");
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, "voxfront-train: cannot write " + rules + ": File too large\n");
  EXPECT_EQ(read_file(rules), "the old rules\n");
  EXPECT_EQ(read_file(wrong), "the old exceptions\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

  r = run_process(
      {program_path("voxfront-train"), "--quiet", data_path("train/small.dic"), "-o", "/dev/full"},
      "");
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, "voxfront-train: cannot write /dev/full: No space left on device\n");
}

// The shipped voice: every word of the converted CMU dictionary comes out
// exactly through the exception dictionary or the rules, and every symbol that
// either can give is in the inventory.
class AmericanVoiceTest : public ::testing::Test {
 protected:
  static std::string voice(const std::string& name) {
    return source_path("voices/american/" + name);
  }
};

bool in_inventory(const ZPhoneme& inventory, const std::string& symbol) {
  try {
    inventory.is_a(PhonemePlus(symbol).name, 'V');
    return true;
  } catch (int) {
    return false;
  }
}

void collect_answers(const Decision& node, std::set<std::string>& answers) {
  if (auto* leaf = dynamic_cast<const TerminalDecision*>(&node)) {
    answers.insert(leaf->get_value().str());
    return;
  }
  auto& sw = dynamic_cast<const SwitchDecision&>(node);
  answers.insert(sw.get_default_value().str());
  for (const auto& c : sw.get_cases()) collect_answers(*c.second, answers);
}

TEST_F(AmericanVoiceTest, EveryWordComesOutExactly) {
  std::vector<Entry> words = lexicon(read_file(voice("cmudict.txt")));
  ASSERT_GT(words.size(), 120000u);
  std::ifstream rule_stream(voice("rules.txt"));
  std::unique_ptr<Letter2Phone> rules(load_Letter2Phone(rule_stream));
  std::ifstream exception_stream(voice("dictionary.txt"));
  Dictionary exceptions(exception_stream);
  EXPECT_LT(exceptions.entries().size(), words.size() / 10);
  std::size_t wrong = 0;
  for (const Entry& e : words) {
    std::string value;
    bool right = exceptions.search(e.word, value) == 1
                     ? symbols(value) == e.phones
                     : voxtrain::transcribe(*rules, e.word) == e.phones;
    if (!right && ++wrong <= 10) ADD_FAILURE() << e.word;
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_F(AmericanVoiceTest, EverySymbolIsInTheInventory) {
  std::ifstream inventory_stream(voice("inventory.txt"));
  ZPhoneme inventory(inventory_stream);
  std::set<std::string> seen;
  for (const Entry& e : lexicon(read_file(voice("cmudict.txt"))))
    seen.insert(e.phones.begin(), e.phones.end());
  std::ifstream rule_stream(voice("rules.txt"));
  std::unique_ptr<Letter2Phone> rules(load_Letter2Phone(rule_stream));
  std::set<std::string> answers;
  collect_answers(rules->get_tree(), answers);
  for (const std::string& a : answers) {
    if (a == "_") continue;
    for (std::size_t start = 0;;) {
      std::size_t plus = a.find('+', start);
      seen.insert(a.substr(start, plus - start));
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
  }
  EXPECT_GT(seen.size(), 40u);
  for (const std::string& s : seen) EXPECT_TRUE(in_inventory(inventory, s)) << s;
  // Vowels and voiced obstruents carry the classes the voice asks about.
  EXPECT_EQ(inventory.is_a("@", 'V'), 1);
  EXPECT_EQ(inventory.is_a("@`", 'V'), 1);
  EXPECT_EQ(inventory.is_a("d", 'Z'), 1);
  EXPECT_EQ(inventory.is_a("t", 'Z'), 0);
  EXPECT_EQ(inventory.is_a("t", 'V'), 0);
}

TEST_F(AmericanVoiceTest, ConfigurationNamesTheVoiceFiles) {
  for (const char* config : {"american.ini", "american-full.ini"}) {
    std::istringstream lines(read_file(voice(config)));
    std::vector<std::string> values;
    for (std::string line; std::getline(lines, line);) values.push_back(line);
    ASSERT_GE(values.size(), 5u) << config;
    EXPECT_EQ(values[0], "American");
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(values[i].rfind("voices/american/", 0), 0u) << values[i];
      EXPECT_TRUE(std::ifstream(source_path(values[i])).good()) << values[i];
    }
    EXPECT_EQ(values[4], "VOXFRONT_AMERICAN");
    // The voice reads real text: its option lines switch the text stage on.
    std::vector<std::string> options(values.begin() + 5, values.end());
    EXPECT_NE(std::find(options.begin(), options.end(), "text english"), options.end()) << config;
    EXPECT_NE(std::find(options.begin(), options.end(), "encoding ascii"), options.end()) << config;
  }
}

}  // namespace
