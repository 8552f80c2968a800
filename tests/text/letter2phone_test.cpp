// Letter-to-phone rule sets: the rule-file header, the feature vector in both
// directions with feedback and tags, answer splitting, and faulty rule files.
#include "text/letter2phone.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace {

using test_support::data_path;

std::unique_ptr<Letter2Phone> load(const std::string& text) {
  std::istringstream in(text);
  return std::unique_ptr<Letter2Phone>(load_Letter2Phone(in));
}

// Phoneme names joined by "|", so that empty names show; a stressed phoneme is
// followed by its marks in parentheses.
std::string spelled(const LPhonemePlus& phonemes) {
  std::string text;
  for (const PhonemePlus& p : phonemes) {
    if (!text.empty() || &p != &phonemes.front()) text += '|';
    text += p.name;
    if (!p.proso.empty()) text += "(" + p.proso + ")";
  }
  return text;
}

std::string transcribed(const Letter2Phone& rules, const std::string& word,
                        const std::string& tag = "") {
  LPhonemePlus out;
  rules.transcribe(out, word, &tag);
  return spelled(out);
}

// A subtree that answers `ok` when every (feature, value) test holds and
// "bad" as soon as one fails.
std::string all_of(const std::vector<std::pair<int, std::string>>& tests, const std::string& ok) {
  std::string text;
  for (const auto& [index, value] : tests)
    text += "[ " + std::to_string(index) + " bad " + value + " ";
  text += ok;
  for (std::size_t i = 0; i < tests.size(); ++i) text += " ]";
  return text;
}

struct HeaderCase {
  std::string text;
  int tags, left, right, feedback;
  bool right_to_left;
};

TEST(Letter2PhoneTest, HeaderLettersGiveTheCountsAndDirection) {
  const HeaderCase cases[] = {
      {"SLLTRRQQ\n", 1, 2, 2, 2, false},
      {"Q Q R R T L L S\n", 1, 2, 2, 2, false},
      {"P\n", 0, 0, 0, 1, true},
      {"Q\n", 0, 0, 0, 1, false},
      {"\n", 0, 0, 0, 0, false},
      {"   \n", 0, 0, 0, 0, false},
      {"T\n", 0, 0, 0, 0, false},
      {"TTT\n", 0, 0, 0, 0, false},
      {"SSLR\r\n", 2, 1, 1, 0, false},
      {"PPP L\f\n", 0, 1, 0, 3, true},
      {"## comment\n  ## indented\n\t##tab\n##\nLTR\n", 0, 1, 1, 0, false},
      {"##" + std::string(97, 'x') + "\nR\n", 0, 0, 1, 0, false},  // a line of 99 bytes
      {"S\n\n\n", 1, 0, 0, 0, false},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto rules = load(c.text + "[1 d ] trailing text ] [ is not read");
    EXPECT_EQ(rules->tag_count, c.tags);
    EXPECT_EQ(rules->left_width, c.left);
    EXPECT_EQ(rules->right_width, c.right);
    EXPECT_EQ(rules->feedback_width, c.feedback);
    EXPECT_EQ(rules->feature_count, c.tags + c.left + c.right + 1 + c.feedback);
    EXPECT_EQ(rules->right_to_left(), c.right_to_left);
    EXPECT_EQ(dynamic_cast<const Letter2PhoneRL*>(rules.get()) != nullptr, c.right_to_left);
    EXPECT_EQ(rules->get_tree().size(), 1);
  }
}

TEST(Letter2PhoneTest, RejectsFaultyRuleFilesWithTheirMessages) {
  const std::string opening = "Decision tree: Ooops opening bracket\n";
  const std::pair<std::string, std::string> cases[] = {
      {"\t\n[1 d ]", "Unknown Attribute \t\n"},
      {"s\n[1 d ]", "Unknown Attribute s\n"},
      {"# not a comment\n[1 d ]", "Unknown Attribute #\n"},
      {"SLX\n[1 d ]", "Unknown Attribute X\n"},
      {"Q[1 d ]", "Unknown Attribute [\n"},
      {"QxP\n[1 d ]", "Unknown Attribute x\n"},
      {"\xe9\n[1 d ]", "Unknown Attribute \xe9\n"},
      {"PQ\n[1 d ]", "Can't apply LEFT and RIGHT feedback at the same time\n"},
      {"Q L P\n[1 d ]", "Can't apply LEFT and RIGHT feedback at the same time\n"},
      // A line over 99 bytes fails the stream, and the tree cannot be read.
      {"##" + std::string(98, 'x') + "\nT\n[1 d ]", opening},
      {std::string(100, 'T') + "\n[1 d ]", opening},
      {"", opening},
      {"## only a comment\n", opening},
      {"T\n", opening},
      {"T\nx", opening},
      {"T\n[0 d ]", "SwitchDecision: Ooops, didn't read a feature\n"},
      {"T\n[1 d", "Decision tree: Ooops, unbalanced brackets in the decision tree\n"},
      // Features outside the vector are refused when the rules are loaded.
      {"T\n[2 d ]", "Decision tree: feature 2 is outside the feature vector (1 to 1)\n"},
      {"SLLTRRQQ\n[9 d ]", "Decision tree: feature 9 is outside the feature vector (1 to 8)\n"},
      {"T\n[-1 d ]", "Decision tree: feature -1 is outside the feature vector (1 to 1)\n"},
      {"LTR\n[1 d a [ 3 x b [ 4 y ] ] ]",
       "Decision tree: feature 4 is outside the feature vector (1 to 3)\n"},
      {"LTR\n[1 d a [ 5 x ] b [ 4 y ] ]",
       "Decision tree: feature 5 is outside the feature vector (1 to 3)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_FATAL(load(c.first), -1, c.second);
  }
}

TEST(Letter2PhoneTest, AnswersAreCutAtEveryPlusInBothDirections) {
  const std::string tree = "[1 _ a k+s b a+b+c c +k d k+ e k++s f + g e1 h _ i x1+y ]";
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"a", "k|s"},         {"b", "a|b|c"},  {"c", "|k"},    {"d", "k|"},
      {"e", "k||s"},   {"f", "|"},           {"g", "e(1)"},   {"h", ""},      {"hhh", ""},
      {"i", "x(1)|y"}, {"abz", "k|s|a|b|c"}, {"zhaz", "k|s"}, {"fc", "|||k"},
  };
  for (const char* header : {"T\n", "P\n"}) {
    auto rules = load(header + tree);
    for (const auto& [word, expected] : cases)
      EXPECT_EQ(transcribed(*rules, word), expected) << header << word;
  }
}

TEST(Letter2PhoneTest, PhonemesGoAfterWhatTheListHolds) {
  for (const char* header : {"T\n", "P\n"}) {
    auto rules = load(std::string(header) + "[1 _ a k+s b b ]");
    LPhonemePlus out;
    out.emplace_back(std::string("pre"));
    std::string tag;
    rules->transcribe(out, "ab", &tag);
    rules->transcribe(out, "ba", &tag);
    EXPECT_EQ(spelled(out), "pre|k|s|b|b|k|s") << header;
  }
}

TEST(Letter2PhoneTest, LetterWindowPadsBothEnds) {
  // For "abc" with two letters each side: a sees - - a b c, b sees - a b c -,
  // c sees a b c - -.
  const std::string tree = "[3 bad a " + all_of({{1, "-"}, {2, "-"}, {4, "b"}, {5, "c"}}, "A") +
                           " b " + all_of({{1, "-"}, {2, "a"}, {4, "c"}, {5, "-"}}, "B") + " c " +
                           all_of({{1, "a"}, {2, "b"}, {4, "-"}, {5, "-"}}, "C") + " ]";
  for (const char* header : {"LLTRR\n", "LLTRRP\n", "LLTRRQ\n"}) {
    auto rules = load(header + tree);
    EXPECT_EQ(transcribed(*rules, "abc"), "A|B|C") << header;
  }
  auto single = load("LTR\n[2 bad a " + all_of({{1, "-"}, {3, "-"}}, "A") + " ]");
  EXPECT_EQ(transcribed(*single, "a"), "A");
  EXPECT_EQ(transcribed(*single, "aa"), "bad|bad");
}

TEST(Letter2PhoneTest, FeedbackHoldsTheLatestAnswersWithoutSilentOnes) {
  // Features: 1 current letter, 2 latest answer, 3 the answer before it.
  const std::string tree = "[1 bad a k+s s _ b " + all_of({{2, "k+s"}, {3, "-"}}, "B") + " c " +
                           all_of({{2, "B"}, {3, "k+s"}}, "C") + " ]";
  struct Case {
    const char* header;
    const char* word;
    const char* expected;
  };
  const Case cases[] = {
      {"TQQ\n", "asbsc", "k|s|B|C"}, {"TQQ\n", "abc", "k|s|B|C"}, {"TQQ\n", "csbsa", "bad|bad|k|s"},
      {"TPP\n", "csbsa", "C|B|k|s"}, {"TPP\n", "cba", "C|B|k|s"}, {"TPP\n", "asbsc", "k|s|bad|bad"},
      {"TQQ\n", "sb", "bad"},  // a silent answer leaves the feedback at "-"
  };
  for (const Case& c : cases) {
    auto rules = load(c.header + tree);
    EXPECT_EQ(transcribed(*rules, c.word), c.expected) << c.header << c.word;
  }
  auto silent = load("TQ\n[1 _ b [ 2 seen-something - dash ] ]");
  EXPECT_EQ(transcribed(*silent, "aab"), "dash");
}

TEST(Letter2PhoneTest, TagsLeadTheVector) {
  auto rules = load("ST\n[1 plain noun [ 2 N a N-a ] verb V ]");
  EXPECT_EQ(transcribed(*rules, "ab", "noun"), "N-a|N");
  EXPECT_EQ(transcribed(*rules, "ab", "verb"), "V|V");
  EXPECT_EQ(transcribed(*rules, "ab", ""), "plain|plain");
  EXPECT_EQ(transcribed(*rules, "ab", "unknown-tag"), "plain|plain");
  // Nothing of a word is kept for the next one.
  EXPECT_EQ(transcribed(*rules, "ab", "noun"), "N-a|N");
}

TEST(Letter2PhoneTest, TagsBeyondThoseSuppliedAreEmpty) {
  // Feature 1 is the first tag, 2 the second, 3 the letter.
  const std::string tree = "[2 second-not-x x [ 1 first-not-noun noun both ] ]";
  for (const char* header : {"SST\n", "SSTP\n"}) {
    auto rules = load(header + tree);
    const Letter2Phone& base = *rules;
    const std::string two[] = {"noun", "x"};
    LPhonemePlus out;
    base.transcribe(out, "a", two, 2);
    base.transcribe(out, "a", two, 1);
    base.transcribe(out, "a", nullptr, 0);
    base.transcribe(out, "a", two + 1, 1);  // "x" is the first tag now
    // The three-argument form supplies one tag and reads no further.
    auto one = std::make_unique<std::string>("noun");
    base.transcribe(out, "a", one.get());
    base.transcribe(out, "a", two, 2);
    EXPECT_EQ(spelled(out), "both|second-not-x|second-not-x|second-not-x|second-not-x|both")
        << header;
  }
}

// n letters: the answers alternate x, y from the first letter walked, and the
// last letter walked answers END when it follows an x.
TEST(Letter2PhoneTest, WordsOfAnyLengthAreTranscribedWhole) {
  auto lr = load("LTRQ\n[4 x x [ 3 y - END ] ]");
  auto rl = load("LTRP\n[4 x x [ 1 y - END ] ]");
  for (std::size_t n : {2u, 98u, 100u, 102u, 1000u, 5000u}) {
    std::string word(n, 'a');
    std::string left_to_right, right_to_left;
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) left_to_right += '|';
      left_to_right += i == n - 1 ? "END" : i % 2 == 0 ? "x" : "y";
      if (i > 0) right_to_left += '|';
      right_to_left += i == 0 ? "END" : (n - 1 - i) % 2 == 0 ? "x" : "y";
    }
    EXPECT_EQ(transcribed(*lr, word), left_to_right) << n;
    EXPECT_EQ(transcribed(*rl, word), right_to_left) << n;
  }
}

TEST(Letter2PhoneTest, EveryByteIsALetter) {
  auto rules = load("LT\n[2 other \xff [ 1 ff \x01 after-one ] - dash ]");
  EXPECT_EQ(transcribed(*rules, std::string("\x01\xff-\0", 4)), "other|after-one|dash|other");
}

TEST(Letter2PhoneTest, RuleFilesFromDisk) {
  std::ifstream lr_file(data_path("rules/toy_lr.rules"));
  std::unique_ptr<Letter2Phone> lr(load_Letter2Phone(lr_file));
  EXPECT_FALSE(lr->right_to_left());
  EXPECT_EQ(lr->feature_count, 5);
  EXPECT_EQ(transcribed(*lr, "chat"), "S|a|t");
  EXPECT_EQ(transcribed(*lr, "chate"), "S|a|t");
  EXPECT_EQ(transcribed(*lr, "taxe"), "t|a|k|s|@");
  EXPECT_EQ(transcribed(*lr, "chate", "stress"), "S|a(1)|t");
  EXPECT_EQ(transcribed(*lr, "hache"), "h|a|S|@");

  std::ifstream rl_file(data_path("rules/toy_rl.rules"));
  std::unique_ptr<Letter2Phone> rl(load_Letter2Phone(rl_file));
  EXPECT_TRUE(rl->right_to_left());
  EXPECT_EQ(transcribed(*rl, "tam"), "t|a~");
  EXPECT_EQ(transcribed(*rl, "tama"), "t|a|m|a~");
  EXPECT_EQ(transcribed(*rl, "mat"), "m|a|t");
}

std::string deep_rules(int depth, int innermost_feature) {
  std::string text = "T\n[1 d";
  for (int level = 1; level < depth - 1; ++level) text += " a [ 1 d";
  text += " a [ " + std::to_string(innermost_feature) + " d a x";
  for (int level = 0; level < depth; ++level) text += " ]";
  return text;
}

TEST(Letter2PhoneTest, MillionLevelTreeIsCheckedAndRun) {
  auto rules = load(deep_rules(1000000, 1));
  EXPECT_EQ(transcribed(*rules, "aba"), "x|d|x");
}

TEST(Letter2PhoneTest, MillionLevelTreeWithAFeatureOutsideTheVectorIsRefusedAndFreed) {
  EXPECT_FATAL(load(deep_rules(1000000, 2)), -1,
               "Decision tree: feature 2 is outside the feature vector (1 to 1)\n");
}

}  // namespace
