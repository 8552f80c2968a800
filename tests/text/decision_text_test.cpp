// Reading a tree text from streams of every kind: in blocks from streams that
// can seek, byte by byte from those that cannot, with the same tree and the
// rest of the stream left alone either way.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "text/decision.h"

namespace {

using test_support::TempDir;

// A stream buffer that cannot seek, as for a pipe.
class NoSeekBuffer : public std::stringbuf {
 public:
  explicit NoSeekBuffer(const std::string& text) : std::stringbuf(text, std::ios::in) {}

 protected:
  pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override {
    return pos_type(off_type(-1));
  }
  pos_type seekpos(pos_type, std::ios::openmode) override { return pos_type(off_type(-1)); }
};

std::string displayed(const Decision& tree) {
  std::ostringstream os;
  os << tree;
  return os.str();
}

// A tree text of several hundred kilobytes: words of every length up to 40
// bytes, runs of every kind of blank, and nested switches, so that words and
// blanks lie across every boundary of the blocks the reader takes.
std::string large_tree(int cases) {
  const char* blanks[] = {" ", "\n", "  \t", "\r\n", " \v\f ", "   "};
  std::string text = "[1 default_answer_of_the_root";
  for (int i = 0; i < cases; ++i) {
    std::string key = "k" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x');
    text += blanks[i % 6];
    text += key;
    text += blanks[(i / 6) % 6];
    if (i % 5 == 0) {
      text += "[ 2 d" + std::to_string(i % 9) + " a" + blanks[i % 4] + "A" +
              std::string(static_cast<std::size_t>(i % 11), 'y') + " ]";
    } else {
      text +=
          "answer" + std::to_string(i % 13) + std::string(static_cast<std::size_t>(i % 23), 'z');
    }
  }
  return text + " ]";
}

// Nodes plus branches of large_tree(cases): the root and its branches, a leaf
// for four cases in five, a switch with one branch and a leaf for the fifth.
int tree_size(int cases) {
  return 1 + cases + (cases - cases / 5) + 3 * (cases / 5);
}

TEST(DecisionTextTest, EveryKindOfStreamGivesTheSameTreeAndLeavesTheRest) {
  const int kCases = 9000;
  const std::string tree_text = large_tree(kCases);
  ASSERT_GT(tree_text.size(), 3u * 65536);
  const std::string text = tree_text + "\tthe rest\nof the stream";

  std::istringstream seekable(text);
  std::unique_ptr<Decision> from_memory(load_Decision(seekable));

  NoSeekBuffer buffer(text);
  std::istream pipe(&buffer);
  std::unique_ptr<Decision> from_pipe(load_Decision(pipe));

  TempDir dir;
  std::ifstream file(dir.write("tree.txt", text), std::ios::binary);
  std::unique_ptr<Decision> from_file(load_Decision(file));

  const std::string expected = displayed(*from_memory);
  EXPECT_EQ(displayed(*from_pipe), expected);
  EXPECT_EQ(displayed(*from_file), expected);
  EXPECT_EQ(from_memory->size(), tree_size(kCases));
  for (std::istream* in :
       {static_cast<std::istream*>(&seekable), &pipe, static_cast<std::istream*>(&file)}) {
    EXPECT_EQ(in->get(), '\t');
    std::string rest((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, "the rest\nof the stream");
  }

  // The answers: the root's default, a leaf and a nested switch's key and default.
  std::vector<Feature> features = {Feature("k3xxx"), Feature("a")};
  Feature* first = features.data();
  EXPECT_EQ(from_pipe->run(first).str(), "answer3zzz");
  features[0] = Feature("k10" + std::string(10, 'x'));
  EXPECT_EQ(from_file->run(first).str(), "A" + std::string(10, 'y'));
  features[1] = Feature("b");
  EXPECT_EQ(from_file->run(first).str(), "d1");
  features[0] = Feature("nothing");
  EXPECT_EQ(from_memory->run(first).str(), "default_answer_of_the_root");
}

// A tree that ends where the text does, and texts cut short anywhere, on
// every kind of stream.
TEST(DecisionTextTest, TheEndOfTheTextOnEveryKindOfStream) {
  const std::string whole = large_tree(4000);
  const std::string unbalanced = "Decision tree: Ooops, unbalanced brackets in the decision tree\n";
  for (bool seekable : {true, false}) {
    NoSeekBuffer buffer(whole);
    std::unique_ptr<std::istream> owned;
    if (seekable)
      owned = std::make_unique<std::istringstream>(whole);
    else
      owned = std::make_unique<std::istream>(&buffer);
    std::istream& in = *owned;
    std::unique_ptr<Decision> tree(load_Decision(in));
    EXPECT_EQ(tree->size(), tree_size(4000)) << seekable;
    EXPECT_EQ(in.get(), std::char_traits<char>::eof()) << seekable;

    for (std::size_t cut : {std::size_t{65535}, std::size_t{65536}, std::size_t{65537},
                            whole.size() / 2, whole.size() - 1}) {
      std::string part = whole.substr(0, cut);
      NoSeekBuffer part_buffer(part);
      std::istream pipe(&part_buffer);
      std::istringstream part_memory(part);
      std::istream& part_in = seekable ? static_cast<std::istream&>(part_memory) : pipe;
      SCOPED_TRACE(cut);
      EXPECT_FATAL(delete load_Decision(part_in), -1, unbalanced);
    }
  }
}

// Case arrays of every size, small ones from shared blocks and large ones from
// the heap: trees freed and read again, while another one is kept, give the
// same trees every time.
TEST(DecisionTextTest, CaseArraysOfEverySizeSurviveFreeingAndReadingAgain) {
  auto tree_text = [](int widest, const char* answer) {
    std::string text = "[1 root";
    for (int n = 1; n <= widest; ++n) {
      text += " s" + std::to_string(n) + " [ 2 d" + std::to_string(n);
      for (int i = 0; i < n; ++i)
        text += " c" + std::to_string(i) + " " + answer + std::to_string(i);
      text += " ]";
    }
    return text + " ]";
  };
  auto load = [](const std::string& text) {
    std::istringstream in(text);
    return std::unique_ptr<Decision>(load_Decision(in));
  };
  const std::string kept_text = tree_text(90, "k");
  std::unique_ptr<Decision> kept = load(kept_text);
  const std::string kept_shown = displayed(*kept);
  const std::string text = tree_text(90, "a");
  const std::string expected = displayed(*load(text));
  for (int round = 0; round < 3; ++round) {
    std::unique_ptr<Decision> again = load(text);
    EXPECT_EQ(displayed(*again), expected) << round;
    std::vector<Feature> features = {Feature("s70"), Feature("c69")};
    Feature* first = features.data();
    EXPECT_EQ(again->run(first).str(), "a69");
    EXPECT_EQ(kept->run(first).str(), "k69");
  }
  EXPECT_EQ(displayed(*kept), kept_shown);
}

}  // namespace
