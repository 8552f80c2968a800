// Scores of rules on held-out words: whole words right and phoneme errors,
// with and without the stress marks.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace voxtrain {

struct Score {
  std::size_t words = 0;
  std::size_t words_right = 0;             // every symbol and stress mark right
  std::size_t words_right_unstressed = 0;  // symbols right, stress ignored
  std::size_t phones = 0;                  // phonemes of the reference
  std::size_t errors = 0;                  // edit distance, stress marks counted
  std::size_t errors_unstressed = 0;

  void add(const std::vector<std::string>& reference, const std::vector<std::string>& found);
  double word_accuracy() const;
  double word_accuracy_unstressed() const;
  double phoneme_error_rate() const;
  double phoneme_error_rate_unstressed() const;
  void print(std::ostream& out) const;
};

// Fewest insertions, deletions and substitutions that turn `a` into `b`.
std::size_t edit_distance(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace voxtrain
