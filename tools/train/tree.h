// The rule tree: feature vectors from aligned words, growth by information
// gain, the rule-file text, and an in-memory run of the rules.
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
  int left = 4;
  int right = 4;
  int feedback = 4;
  bool right_to_left = true;
  int count() const { return left + 1 + right + feedback; }
  // The rule file's header line, such as "LLLLTRRRRPPP".
  std::string header() const;
};

struct GrowOptions {
  int min_split = 2;  // nodes with fewer samples become leaves
  int threads = 1;
  bool gain_ratio = true;  // split by gain ratio, or else by plain information gain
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
