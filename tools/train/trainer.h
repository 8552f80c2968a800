// voxfront-train's steps: train a rule set, check it against words through the
// system's own rule-set loader, write the words it gets wrong.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "align.h"
#include "lexicon.h"
#include "score.h"
#include "tree.h"

class Letter2Phone;

namespace voxtrain {

struct TrainOptions {
  Layout layout;
  AlignOptions align;
  GrowOptions grow;
};

// The entries that rules can be trained on: words whose bytes can stand as
// tree keys, and whose symbols can be rule answers. The others can only be
// learnt by the exception dictionary.
bool trainable(const Entry& entry);

// Aligns the trainable entries and grows the tree. Progress goes to `progress`
// when it is not null.
Rules train(const std::vector<Entry>& entries, const TrainOptions& options, std::ostream* progress);

// The rule file text of `rules`, with a comment naming how it was trained.
std::string rule_file(const Rules& rules, const TrainOptions& options, std::size_t words);

// The system's rule set read from a rule file's text (raises as the loader does).
std::unique_ptr<Letter2Phone> load_rules(const std::string& text);

// A word's symbols (stress as a trailing "1") from a rule set, for a word
// without a tag, as the voice's pipeline asks for it.
std::vector<std::string> transcribe(const Letter2Phone& rules, const std::string& word);

// The entries whose pronunciation `rules` does not give exactly.
std::vector<Entry> exceptions(const Letter2Phone& rules, const std::vector<Entry>& entries);

// Scores `rules` on `entries`.
Score score(const Letter2Phone& rules, const std::vector<Entry>& entries);

// Every `every`-th entry (the 1st, the every+1-th, ...) goes to `held_out`,
// the others to `kept`.
void split(const std::vector<Entry>& entries, int every, std::vector<Entry>& kept,
           std::vector<Entry>& held_out);

}  // namespace voxtrain
