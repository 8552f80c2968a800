// Letter-to-phoneme alignment learned from the dictionary by expectation-maximisation.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "lexicon.h"

namespace voxtrain {

struct AlignOptions {
  int max_chunk = 2;   // most phonemes one letter may stand for
  int iterations = 8;  // EM passes before the final best-path alignment
  // Weight of a letter standing for several phonemes against one letter per
  // phoneme: without it, EM happily lets a silent letter pass its phoneme to
  // a neighbour that then takes two.
  double chunk_penalty = 0.1;
};

// The answer of each letter of a word: "_" for a silent letter, one symbol, or
// several joined by "+". Stress marks stay on the symbols.
using Answers = std::vector<std::string>;

// Aligns every entry. An entry that no alignment fits (more phonemes than its
// letters can carry) gets an empty answer list.
std::vector<Answers> align_lexicon(const std::vector<Entry>& entries, const AlignOptions& options,
                                   std::ostream* progress);

// The symbol without its stress mark, as the inventory names it.
std::string strip_stress(const std::string& phone);

}  // namespace voxtrain
