// Scores of rules on held-out words.
#include "score.h"

#include <algorithm>
#include <cstdio>

#include "align.h"

namespace voxtrain {

std::size_t edit_distance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t up = row[j];
      row[j] = std::min({up + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

void Score::add(const std::vector<std::string>& reference, const std::vector<std::string>& found) {
  std::vector<std::string> ref_plain, found_plain;
  for (const std::string& p : reference) ref_plain.push_back(strip_stress(p));
  for (const std::string& p : found) found_plain.push_back(strip_stress(p));
  ++words;
  phones += reference.size();
  std::size_t e = edit_distance(reference, found);
  std::size_t e_plain = edit_distance(ref_plain, found_plain);
  errors += e;
  errors_unstressed += e_plain;
  if (e == 0) ++words_right;
  if (e_plain == 0) ++words_right_unstressed;
}

namespace {
double percent(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}
}  // namespace

double Score::word_accuracy() const {
  return percent(words_right, words);
}
double Score::word_accuracy_unstressed() const {
  return percent(words_right_unstressed, words);
}
double Score::phoneme_error_rate() const {
  return percent(errors, phones);
}
double Score::phoneme_error_rate_unstressed() const {
  return percent(errors_unstressed, phones);
}

void Score::print(std::ostream& out) const {
  char line[200];
  std::snprintf(line, sizeof line, "words: %zu, phonemes: %zu\n", words, phones);
  out << line;
  std::snprintf(line, sizeof line, "word accuracy with stress: %.2f%% (%zu)\n", word_accuracy(),
                words_right);
  out << line;
  std::snprintf(line, sizeof line, "word accuracy without stress: %.2f%% (%zu)\n",
                word_accuracy_unstressed(), words_right_unstressed);
  out << line;
  std::snprintf(line, sizeof line, "phoneme error rate with stress: %.2f%% (%zu)\n",
                phoneme_error_rate(), errors);
  out << line;
  std::snprintf(line, sizeof line, "phoneme error rate without stress: %.2f%% (%zu)\n",
                phoneme_error_rate_unstressed(), errors_unstressed);
  out << line;
}

}  // namespace voxtrain
