// Letter-to-phoneme alignment learned from the dictionary by expectation-maximisation.
//
// Each letter stands for a chunk of 0 to max_chunk consecutive phonemes, and
// every phoneme belongs to exactly one letter. The model is P(chunk | letter)
// over stress-free symbols, so that a stressed and an unstressed vowel share
// their evidence. EM starts from the uniform model (every segmentation equally
// likely), collects expected chunk counts by forward-backward, and the final
// alignment is each word's most likely segmentation.
#include "align.h"

#include <cmath>
#include <limits>
#include <map>

namespace voxtrain {

std::string strip_stress(const std::string& phone) {
  if (!phone.empty() && phone.back() == '1') return phone.substr(0, phone.size() - 1);
  return phone;
}

namespace {

// Forward-backward in plain probabilities needs no scaling for words of this
// length; longer ones (never seen in real dictionaries) still get a best path.
constexpr std::size_t kMaxEmLetters = 60;

// Chunks the model never saw get this log probability in the best path, so
// that every word that fits is aligned.
constexpr double kFloorLogp = -1000.0;

struct Word {
  std::vector<int> letters;  // dense letter ids
  // chunk[j * (K + 1) + k]: id of the chunk of k phonemes starting at phoneme
  // j (k = 0 is the empty chunk), or -1 past the end.
  std::vector<int> chunks;
  int phones = 0;
};

// The entries as dense ids, and the model P(chunk | letter) over them.
struct Alignment {
  int K = 1;      // most phonemes per letter
  int width = 2;  // K + 1
  double chunk_penalty = 1.0;
  std::vector<Word> words;
  int letter_count = 0;
  std::size_t chunk_count = 0;
  // prob[letter * chunk_count + chunk]; 1 everywhere is the uniform start.
  std::vector<double> prob;

  // Whether some segmentation gives every phoneme to a letter.
  bool fits(const Word& w) const {
    return w.phones <= static_cast<int>(w.letters.size()) * K &&
           (w.phones == 0 || !w.letters.empty());
  }
  std::size_t at(const Word& w, int i, int j, int k) const {
    return static_cast<std::size_t>(w.letters[static_cast<std::size_t>(i)]) * chunk_count +
           static_cast<std::size_t>(w.chunks[static_cast<std::size_t>(j * width + k)]);
  }
};

// Dense ids for letters and for chunks of stress-free symbols.
Alignment index_entries(const std::vector<Entry>& entries, const AlignOptions& options) {
  Alignment a;
  a.K = options.max_chunk < 1 ? 1 : options.max_chunk;
  a.width = a.K + 1;
  a.chunk_penalty = options.chunk_penalty;
  std::vector<int> letter_id(256, -1);
  std::map<std::vector<std::string>, int> chunk_ids;
  chunk_ids[{}] = 0;
  a.words.resize(entries.size());
  for (std::size_t w = 0; w < entries.size(); ++w) {
    const Entry& e = entries[w];
    Word& word = a.words[w];
    for (unsigned char c : e.word) {
      if (letter_id[c] < 0) letter_id[c] = a.letter_count++;
      word.letters.push_back(letter_id[c]);
    }
    word.phones = static_cast<int>(e.phones.size());
    word.chunks.assign(static_cast<std::size_t>((word.phones + 1) * a.width), -1);
    for (int j = 0; j <= word.phones; ++j) {
      std::vector<std::string> chunk;
      word.chunks[static_cast<std::size_t>(j * a.width)] = 0;
      for (int k = 1; k <= a.K && j + k <= word.phones; ++k) {
        chunk.push_back(strip_stress(e.phones[static_cast<std::size_t>(j + k - 1)]));
        auto [it, fresh] = chunk_ids.emplace(chunk, static_cast<int>(chunk_ids.size()));
        word.chunks[static_cast<std::size_t>(j * a.width + k)] = it->second;
      }
    }
  }
  a.chunk_count = chunk_ids.size();
  a.prob.assign(static_cast<std::size_t>(a.letter_count) * a.chunk_count, 1.0);
  return a;
}

// Adds one word's expected chunk counts, by forward-backward, to `counts`.
// Returns the log-likelihood of the word, or 0 when it has no segmentation.
double add_expected_counts(const Alignment& a, const Word& w, std::vector<double>& counts,
                           std::vector<double>& alpha, std::vector<double>& beta) {
  const int K = a.K;
  const int n = static_cast<int>(w.letters.size());
  const int m = w.phones;
  const std::size_t cols = static_cast<std::size_t>(m + 1);
  alpha.assign(static_cast<std::size_t>(n + 1) * cols, 0.0);
  beta.assign(alpha.size(), 0.0);
  auto p = [&](int i, int j, int k) {  // letter i takes phonemes j .. j+k-1
    return a.prob[a.at(w, i, j, k)] * (k > 1 ? a.chunk_penalty : 1.0);
  };
  alpha[0] = 1.0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= m; ++j) {
      double v = alpha[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(j)];
      if (v == 0) continue;
      for (int k = 0; k <= K && j + k <= m; ++k)
        alpha[static_cast<std::size_t>(i + 1) * cols + static_cast<std::size_t>(j + k)] +=
            v * p(i, j, k);
    }
  beta[static_cast<std::size_t>(n) * cols + static_cast<std::size_t>(m)] = 1.0;
  for (int i = n - 1; i >= 0; --i)
    for (int j = 0; j <= m; ++j) {
      double b = 0;
      for (int k = 0; k <= K && j + k <= m; ++k)
        b += p(i, j, k) *
             beta[static_cast<std::size_t>(i + 1) * cols + static_cast<std::size_t>(j + k)];
      beta[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(j)] = b;
    }
  const double total = alpha[static_cast<std::size_t>(n) * cols + static_cast<std::size_t>(m)];
  if (!(total > 0) || !std::isfinite(total)) return 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= m; ++j) {
      double v = alpha[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(j)];
      if (v == 0) continue;
      for (int k = 0; k <= K && j + k <= m; ++k) {
        double post =
            v * p(i, j, k) *
            beta[static_cast<std::size_t>(i + 1) * cols + static_cast<std::size_t>(j + k)] / total;
        counts[a.at(w, i, j, k)] += post;
      }
    }
  return std::log(total);
}

// One EM pass: expected counts over every word short enough, then the model
// normalised per letter. Returns the log-likelihood of the words.
double em_pass(Alignment& a, std::vector<double>& counts, std::vector<double>& alpha,
               std::vector<double>& beta) {
  std::fill(counts.begin(), counts.end(), 0.0);
  double log_likelihood = 0;
  for (const Word& w : a.words) {
    if (!a.fits(w) || w.letters.size() > kMaxEmLetters) continue;
    log_likelihood += add_expected_counts(a, w, counts, alpha, beta);
  }
  for (int l = 0; l < a.letter_count; ++l) {
    double sum = 0;
    for (std::size_t c = 0; c < a.chunk_count; ++c)
      sum += counts[static_cast<std::size_t>(l) * a.chunk_count + c];
    for (std::size_t c = 0; c < a.chunk_count; ++c) {
      std::size_t at = static_cast<std::size_t>(l) * a.chunk_count + c;
      a.prob[at] = sum > 0 ? counts[at] / sum : 0.0;
    }
  }
  return log_likelihood;
}

// The most likely segmentation of a word that fits, as its letters' answers.
Answers best_segmentation(const Alignment& a, const Word& w, const Entry& entry,
                          std::vector<double>& best, std::vector<int>& back) {
  const int K = a.K;
  const double chunk_logp = std::log(a.chunk_penalty);
  const int n = static_cast<int>(w.letters.size());
  const int m = w.phones;
  const std::size_t cols = static_cast<std::size_t>(m + 1);
  best.assign(static_cast<std::size_t>(n + 1) * cols, -std::numeric_limits<double>::infinity());
  back.assign(best.size(), -1);
  best[0] = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= m; ++j) {
      double b = best[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(j)];
      if (b == -std::numeric_limits<double>::infinity()) continue;
      // Singles first, then silence, then longer chunks: on equal scores
      // the simpler alignment wins.
      const int order[] = {1, 0, 2, 3, 4, 5, 6, 7, 8};
      for (int k : order) {
        if (k > K || j + k > m) continue;
        double q = a.prob[a.at(w, i, j, k)];
        double score = b + (q > 0 ? std::log(q) : kFloorLogp) + (k > 1 ? chunk_logp : 0.0);
        std::size_t to = static_cast<std::size_t>(i + 1) * cols + static_cast<std::size_t>(j + k);
        if (score > best[to]) {
          best[to] = score;
          back[to] = k;
        }
      }
    }
  Answers answers(static_cast<std::size_t>(n));
  int j = m;
  for (int i = n; i > 0; --i) {
    int k = back[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(j)];
    std::string answer;
    for (int t = j - k; t < j; ++t) {
      if (!answer.empty()) answer += '+';
      answer += entry.phones[static_cast<std::size_t>(t)];
    }
    answers[static_cast<std::size_t>(i - 1)] = answer.empty() ? "_" : answer;
    j -= k;
  }
  return answers;
}

}  // namespace

std::vector<Answers> align_lexicon(const std::vector<Entry>& entries, const AlignOptions& options,
                                   std::ostream* progress) {
  Alignment a = index_entries(entries, options);
  std::vector<double> counts(a.prob.size()), alpha, beta;
  for (int iteration = 0; iteration < options.iterations; ++iteration) {
    double log_likelihood = em_pass(a, counts, alpha, beta);
    if (progress != nullptr)
      *progress << "voxfront-train: alignment pass " << iteration + 1 << " of "
                << options.iterations << ", log-likelihood " << log_likelihood << std::endl;
  }

  std::vector<Answers> result(entries.size());
  std::vector<double> best;
  std::vector<int> back;
  std::size_t aligned = 0;
  for (std::size_t wi = 0; wi < a.words.size(); ++wi) {
    if (!a.fits(a.words[wi])) continue;
    result[wi] = best_segmentation(a, a.words[wi], entries[wi], best, back);
    ++aligned;
  }
  if (progress != nullptr)
    *progress << "voxfront-train: aligned " << aligned << " of " << entries.size() << " words"
              << std::endl;
  return result;
}

}  // namespace voxtrain
