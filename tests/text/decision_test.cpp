// Decision trees: reading the bracket text, its errors, running, size and
// printing, also for trees far deeper and wider than any rule file.
#include "text/decision.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"

namespace {

const char kExampleTree[] = "[5 _ a [ 6 a e E ] b b c [ 6 k h _ ] ]";

std::unique_ptr<Decision> load(const std::string& text) {
  std::istringstream in(text);
  return std::unique_ptr<Decision>(load_Decision(in));
}

std::string displayed(const Decision& tree, int indent) {
  std::ostringstream os;
  tree.display(os, indent);
  return os.str();
}

// The answer of `tree` for a vector of the given feature strings.
std::string answer(const Decision& tree, const std::vector<std::string>& strings) {
  std::vector<Feature> features;
  for (const std::string& s : strings) features.emplace_back(s);
  Feature* first = features.data();
  return tree.run(first).str();
}

TEST(DecisionTest, ExampleTreeAnswersSizesAndPrints) {
  auto tree = load(kExampleTree);
  EXPECT_EQ(tree->size(), 11);

  struct RunCase {
    const char* f5;
    const char* f6;
    const char* answer;
  };
  const RunCase cases[] = {
      {"a", "e", "E"}, {"a", "x", "a"}, {"a", "-", "a"}, {"b", "e", "b"}, {"c", "h", "_"},
      {"c", "e", "k"}, {"z", "e", "_"}, {"-", "-", "_"}, {"A", "e", "_"}, {"", "", "_"},
  };
  for (const RunCase& c : cases)
    EXPECT_EQ(answer(*tree, {"1", "2", "3", "4", c.f5, c.f6}), c.answer) << c.f5 << ' ' << c.f6;

  const std::string expected =
      "\n"
      "switch (5) {\n"
      " case a:\n"
      " switch (6) {\n"
      "  case e:\n"
      "  return E\n"
      "  default: return a\n"
      " }\n"
      " case b:\n"
      " return b\n"
      " case c:\n"
      " switch (6) {\n"
      "  case h:\n"
      "  return _\n"
      "  default: return k\n"
      " }\n"
      " default: return _\n"
      "}";
  EXPECT_EQ(displayed(*tree, 0), expected);
  std::ostringstream os;
  os << *tree << '|';
  EXPECT_EQ(os.str(), expected + "|");
}

TEST(DecisionTest, AccessorsExposeTheTree) {
  auto tree = load(kExampleTree);
  const auto& root = dynamic_cast<const SwitchDecision&>(*tree);
  EXPECT_EQ(root.get_feature_index(), 5);
  EXPECT_EQ(root.get_default_value().str(), "_");
  ASSERT_EQ(root.get_cases().size(), 3u);
  EXPECT_EQ(root.get_cases()[0].first.str(), "a");
  EXPECT_EQ(root.get_cases()[2].first.str(), "c");
  const auto& leaf = dynamic_cast<const TerminalDecision&>(*root.get_cases()[1].second);
  EXPECT_EQ(leaf.get_value().str(), "b");
  const auto& inner = dynamic_cast<const SwitchDecision&>(*root.get_cases()[2].second);
  EXPECT_EQ(inner.get_feature_index(), 6);
  EXPECT_EQ(inner.get_default_value().str(), "k");
  EXPECT_EQ(inner.get_cases()[0].first, Feature("h"));
}

// The branches' array: grown one at a time it keeps every element in order
// through each reallocation, assign replaces all of them, clear empties it,
// and reverse walks see the same elements backwards.
TEST(DecisionTest, CaseArrayGrowsAssignsAndClears) {
  using Case = SwitchDecision::Case;
  std::vector<Feature> keys;
  for (int i = 0; i < 300; ++i) keys.emplace_back("k" + std::to_string(i));
  SwitchDecision::Cases cases;
  EXPECT_TRUE(cases.empty());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    cases.emplace_back(keys[i], nullptr);
    ASSERT_EQ(cases.size(), i + 1);
    ASSERT_EQ(cases.back().first, keys[i]);
    ASSERT_EQ(cases.front().first, keys[0]);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(cases[i].first, keys[i]) << i;
  std::size_t back = keys.size();
  for (auto it = cases.rbegin(); it != cases.rend(); ++it) EXPECT_EQ(it->first, keys[--back]);
  const std::vector<Case> three = {{keys[7], nullptr}, {keys[8], nullptr}, {keys[9], nullptr}};
  cases.assign(three.begin(), three.end());
  ASSERT_EQ(cases.size(), 3u);
  EXPECT_EQ(cases[0].first, keys[7]);
  EXPECT_EQ(cases[2].first, keys[9]);
  cases.clear();
  EXPECT_TRUE(cases.empty());
  EXPECT_EQ(cases.begin(), cases.end());
  cases.assign(three.begin(), three.begin());
  EXPECT_TRUE(cases.empty());
}

struct ValidCase {
  std::string text;
  int feature_index;
  std::string default_value;
  int size;
  std::string f1;      // the first feature of a test vector
  std::string answer;  // for that vector
};

TEST(DecisionTest, ReadsValidTrees) {
  const std::string long_word(300, 'w');
  const ValidCase cases[] = {
      {"[3 d ]", 3, "d", 1, "d", "d"},
      {"[1 d a x a y ]", 1, "d", 5, "a", "x"},  // the first branch wins
      {"[1 [ ]", 1, "[", 1, "x", "["},          // a bracket can be the default
      {"[1 ] ]", 1, "]", 1, "x", "]"},
      {"[1 d - _ _ k+s k+s + ]", 1, "d", 7, "_", "k+s"},
      {"[1 d - _ _ k+s k+s + ]", 1, "d", 7, "-", "_"},
      {"[1 d [5 x ]", 1, "d", 3, "[5", "x"},  // "[" opens a switch only on its own
      {"[1 d a ]x ]", 1, "d", 3, "a", "]x"},
      {"\n\t [\t7\nd\r\n\f\v]", 7, "d", 1, "-", "d"},
      {"[ +4 d ]", 4, "d", 1, "-", "d"},
      {"[-2 d ]", -2, "d", 1, "-", "d"},  // only 0 is rejected here
      {"[1 d " + long_word + " " + long_word + "x ]", 1, "d", 3, long_word, long_word + "x"},
      {"[1 d a [ 1 e ] b [ 1 f b [ 1 g ] ] ]", 1, "d", 7, "b", "g"},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto tree = load(c.text);
    const auto& root = dynamic_cast<const SwitchDecision&>(*tree);
    EXPECT_EQ(root.get_feature_index(), c.feature_index);
    EXPECT_EQ(root.get_default_value().str(), c.default_value);
    EXPECT_EQ(tree->size(), c.size);
    if (c.feature_index == 1) {
      EXPECT_EQ(answer(*tree, {c.f1}), c.answer);
    }
  }
}

TEST(DecisionTest, ReadingStopsRightBehindTheClosingBracket) {
  std::istringstream in("[1 d a [ 2 e ] ]\tnext words");
  std::unique_ptr<Decision> tree(load_Decision(in));
  EXPECT_EQ(in.get(), '\t');
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "next words");

  std::istringstream at_end("[1 d ]");
  std::unique_ptr<Decision> last(load_Decision(at_end));
  EXPECT_EQ(last->size(), 1);
}

TEST(DecisionTest, RejectsFaultyTextsWithTheirMessages) {
  const std::string opening = "Decision tree: Ooops opening bracket\n";
  const std::string feature = "SwitchDecision: Ooops, didn't read a feature\n";
  const std::string unbalanced = "Decision tree: Ooops, unbalanced brackets in the decision tree\n";
  const std::pair<std::string, std::string> cases[] = {
      {"", opening},
      {"  \n\t\r\n", opening},
      {"x [1 d ]", opening},
      {"]", opening},
      {"{1 d }", opening},
      {"[0 x ]", feature},
      {"[ x ]", feature},
      {"[", feature},
      {"[-", feature},
      {"[+ 3 d ]", feature},
      {"[-0 d ]", feature},
      {"[99999999999 d ]", feature},
      {"[1 d a [ 0 x ] ]", feature},
      {"[1 d a [ ] ]", feature},
      {"[3", unbalanced},
      {"[3 ", unbalanced},
      {"[3 d", unbalanced},
      {"[3 d a", unbalanced},
      {"[3 d a x", unbalanced},
      {"[3 d a [ 4 e ]", unbalanced},
      {"[3 d a [ 4 e b [ 5 f ] c x", unbalanced},
      {"[3 d a [ 4", unbalanced},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_FATAL(load(c.first), -1, c.second);
  }
}

TEST(DecisionTest, PrintsAtAnyIndent) {
  auto tree = load("[1 d a x ]");
  EXPECT_EQ(displayed(*tree, 2),
            "\n  switch (1) {\n   case a:\n   return x\n   default: return d\n  }");
  EXPECT_EQ(displayed(*load("[12 - ]"), 0), "\nswitch (12) {\n default: return -\n}");
  EXPECT_EQ(displayed(TerminalDecision(Feature("v")), 3), "\n   return v");
  EXPECT_EQ(displayed(TerminalDecision(Feature("v")), 0), "\nreturn v");
}

TEST(DecisionTest, CaseDisplayPrintsOneBranchAtItsOwnIndent) {
  TerminalDecision leaf(Feature("x"));
  std::ostringstream os;
  SwitchDecision::Case_display(os, {Feature("k"), &leaf}, 2);
  EXPECT_EQ(os.str(), "\n  case k:\n  return x");

  auto subtree = load("[2 d ]");
  std::ostringstream inner;
  SwitchDecision::Case_display(inner, {Feature("-"), subtree.get()}, 1);
  EXPECT_EQ(inner.str(), "\n case -:\n switch (2) {\n  default: return d\n }");
}

// A stream buffer that keeps only the byte count, the first bytes and the bytes
// from a given offset on, so that printing a tree whose text would not fit in
// memory costs only the time of its write calls.
class SampleSink : public std::streambuf {
 public:
  SampleSink(std::size_t head_size, long long tail_from)
      : head_size_(head_size), tail_from_(tail_from) {}
  long long count() const { return count_; }
  const std::string& head() const { return head_; }
  const std::string& tail() const { return tail_; }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      char byte = traits_type::to_char_type(c);
      xsputn(&byte, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::string_view bytes(s, static_cast<std::size_t>(n));
    if (head_.size() < head_size_) head_ += bytes.substr(0, head_size_ - head_.size());
    if (count_ + n > tail_from_)
      tail_ +=
          bytes.substr(tail_from_ > count_ ? static_cast<std::size_t>(tail_from_ - count_) : 0);
    count_ += n;
    return n;
  }

 private:
  std::size_t head_size_;
  long long tail_from_;
  long long count_ = 0;
  std::string head_;
  std::string tail_;
};

// A chain `depth` switches deep: each tests feature 1, answers d by default and
// goes one level deeper on a; the innermost answers x on a.
std::string deep_tree_text(int depth) {
  std::string text = "[1 d";
  for (int level = 1; level < depth; ++level) text += " a [ 1 d";
  text += " a x";
  for (int level = 0; level < depth; ++level) text += " ]";
  return text;
}

// Printed bytes of that chain: level k writes 4k + 43 bytes, the leaf depth + 9.
long long deep_tree_display_size(long long depth) {
  return 2 * depth * (depth - 1) + 44 * depth + 9;
}

TEST(DecisionTest, DeepTreeSizeFormulaMatchesSmallTrees) {
  for (int depth = 1; depth <= 4; ++depth) {
    auto tree = load(deep_tree_text(depth));
    EXPECT_EQ(static_cast<long long>(displayed(*tree, 0).size()), deep_tree_display_size(depth));
    EXPECT_EQ(tree->size(), 2 * depth + 1);
  }
}

TEST(DecisionTest, MillionLevelsDeepLoadRunSizePrintAndFree) {
  const int depth = 1000000;
  auto tree = load(deep_tree_text(depth));
  EXPECT_EQ(answer(*tree, {"a"}), "x");
  EXPECT_EQ(answer(*tree, {"b"}), "d");
  EXPECT_EQ(tree->size(), 2 * depth + 1);

  const std::string tail = "\n  default: return d\n }\n default: return d\n}";
  const long long total = deep_tree_display_size(depth);
  SampleSink sink(64, total - static_cast<long long>(tail.size()));
  std::ostream os(&sink);
  os << *tree;
  EXPECT_EQ(sink.count(), total);
  EXPECT_EQ(sink.head(),
            std::string(
                "\nswitch (1) {\n case a:\n switch (1) {\n  case a:\n  switch (1) {\n   case a:\n ")
                .substr(0, 64));
  EXPECT_EQ(sink.tail(), tail);
  tree.reset();  // the destructor walks the chain without recursion
}

TEST(DecisionTest, MillionLevelsDeepUnbalancedIsRejectedAndFreed) {
  std::string text = deep_tree_text(1000000);
  text.resize(text.size() - 2);  // one closing bracket short
  EXPECT_FATAL(load(text), -1, "Decision tree: Ooops, unbalanced brackets in the decision tree\n");
}

TEST(DecisionTest, MillionBranchesLoadRunSizePrintAndFree) {
  const int branches = 1000000;
  std::string text = "[1 d";
  for (int i = 1; i < branches; ++i) text += " a x";
  text += " z y ]";
  auto tree = load(text);
  EXPECT_EQ(answer(*tree, {"a"}), "x");
  EXPECT_EQ(answer(*tree, {"z"}), "y");
  EXPECT_EQ(answer(*tree, {"q"}), "d");
  EXPECT_EQ(tree->size(), 2 * branches + 1);
  const std::string tail = "\n case z:\n return y\n default: return d\n}";
  const long long total = 34 + 19LL * branches;
  SampleSink sink(32, total - static_cast<long long>(tail.size()));
  std::ostream os(&sink);
  os << *tree;
  EXPECT_EQ(sink.count(), total);
  EXPECT_EQ(sink.head(), std::string("\nswitch (1) {\n case a:\n return x").substr(0, 32));
  EXPECT_EQ(sink.tail(), tail);
}

}  // namespace
