// The rule tree: feature vectors from aligned words, growth by the chosen
// split criterion, and the rule-file text. Trained rules run only through the
// system's own loader (trainer.h), so that what is checked is what a voice does.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "align.h"
#include "lexicon.h"

namespace voxtrain {

// Strings of feature values and answers, numbered in order of first use.
class Strings {
 public:
  int intern(const std::string& s);
  // -1 when `s` was never interned.
  int find(const std::string& s) const;
  const std::string& operator[](int id) const { return names_[static_cast<std::size_t>(id)]; }
  std::size_t size() const { return names_.size(); }

 private:
  std::unordered_map<std::string, int> ids_;
  std::vector<std::string> names_;
};

// The layout of the feature vector, and the direction of transcription.
struct Layout {
  int left = 5;
  int right = 4;
  int feedback = 5;
  bool right_to_left = true;
  int count() const { return left + 1 + right + feedback; }
  // The rule file's header line, such as "LLLLTRRRRPPP".
  std::string header() const;
};

// How a node chooses the feature it splits on.
enum class Criterion {
  // The split that most raises the leave-one-out log-likelihood of the
  // node's answers: each letter's answer predicted from the other letters of
  // its branch, (c - 1 + a) / (n - 1 + k a) for an answer given c times among
  // the branch's n letters, k the number of answers at the node and a the
  // smoothing. A node that no split improves stays a leaf, so rare contexts
  // are not cut into slivers that only fit their own letters.
  leave_one_out,
  ratio,  // the information gain over the split information to ratio_power
  gain,   // the plain information gain
};

struct GrowOptions {
  int min_split = 2;  // nodes with fewer samples become leaves
  int threads = 1;
  Criterion criterion = Criterion::leave_one_out;
  double smoothing = 0.5;
  // The gain ratio divides the information gain by the split information
  // raised to this power: 1 is the classic gain ratio, 0 the plain gain.
  // Below 1, a split into many values is penalised less.
  double ratio_power = 0.8;
  // A switch's default answers the values that its node never saw. Each value
  // seen votes for its answers, with a weight of its letter count to this
  // power: 1 makes the default the node's majority, 0 gives every value one
  // vote. Values never seen behave more like rare ones than like the
  // commonest, so a small power does better on new words.
  double default_power = 0.3;
};

// One node: a switch on feature `feature` (counted from 1) whose branches
// are `cases` and whose default is `answer`, or a leaf (`feature` 0)
// answering `answer`.
struct Node {
  int feature = 0;
  int answer = 0;
  std::vector<std::pair<int, std::unique_ptr<Node>>> cases;
  int size() const;  // as the system's tree counts it
};

// A trained rule set held in memory.
struct Rules {
  Layout layout;
  Strings strings;
  std::unique_ptr<Node> root;

  // The rule file: "## " comment lines, the header, the tree.
  void write(std::ostream& out, const std::vector<std::string>& comments) const;
};

// The training samples of aligned words: one feature vector and answer per
// letter, with the true answers of earlier letters as feedback.
struct Samples {
  int width = 0;
  std::vector<std::uint16_t> values;  // width values per sample
  std::vector<std::uint16_t> answers;
  std::size_t size() const { return answers.size(); }
};

Samples make_samples(const std::vector<Entry>& entries, const std::vector<Answers>& answers,
                     const Layout& layout, Strings& strings);

// Grows the tree over `samples`.
std::unique_ptr<Node> grow_tree(const Samples& samples, const Strings& strings,
                                const GrowOptions& options, std::ostream* progress);

}  // namespace voxtrain
