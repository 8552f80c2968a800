// The rule tree: feature vectors from aligned words, growth by the chosen
// split criterion, and the rule-file text. Trained rules run only through the
// system's own loader (trainer.h), so that what is checked is what a voice does.
#include "tree.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <mutex>
#include <stdexcept>

namespace voxtrain {

int Strings::intern(const std::string& s) {
  auto [it, fresh] = ids_.emplace(s, static_cast<int>(names_.size()));
  if (fresh) names_.push_back(s);
  return it->second;
}

int Strings::find(const std::string& s) const {
  auto it = ids_.find(s);
  return it == ids_.end() ? -1 : it->second;
}

std::string Layout::header() const {
  std::string h(static_cast<std::size_t>(left), 'L');
  h += 'T';
  h.append(static_cast<std::size_t>(right), 'R');
  h.append(static_cast<std::size_t>(feedback), right_to_left ? 'P' : 'Q');
  return h;
}

int Node::size() const {
  if (feature == 0) return 1;
  int n = 1;
  for (const auto& c : cases) n += 1 + c.second->size();
  return n;
}

namespace {

const char* const kPad = "-";
const char* const kSilent = "_";

// Fills `vector` for letter i of a word: the letter window, then the latest
// answers, the most recent first.
void fill_features(const Layout& layout, const std::vector<int>& window, int i,
                   const std::vector<int>& history, int* vector) {
  const int span = layout.left + 1 + layout.right;
  for (int k = 0; k < span; ++k) vector[k] = window[static_cast<std::size_t>(i + k)];
  const int h = static_cast<int>(history.size());
  for (int k = 0; k < layout.feedback; ++k)
    vector[span + k] = history[static_cast<std::size_t>(h - 1 - k)];
}

std::vector<int> letter_window(const Layout& layout, const std::string& word, int pad,
                               const auto& letter_id) {
  std::vector<int> window(static_cast<std::size_t>(layout.left), pad);
  for (char c : word) window.push_back(letter_id(std::string(1, c)));
  window.insert(window.end(), static_cast<std::size_t>(layout.right), pad);
  return window;
}

}  // namespace

Samples make_samples(const std::vector<Entry>& entries, const std::vector<Answers>& answers,
                     const Layout& layout, Strings& strings) {
  Samples samples;
  samples.width = layout.count();
  const int pad = strings.intern(kPad);
  const int silent = strings.intern(kSilent);
  std::vector<int> vector(static_cast<std::size_t>(samples.width));
  for (std::size_t w = 0; w < entries.size(); ++w) {
    const std::string& word = entries[w].word;
    if (word.empty() || answers[w].size() != word.size()) continue;
    std::vector<int> window =
        letter_window(layout, word, pad, [&](const std::string& s) { return strings.intern(s); });
    std::vector<int> history(static_cast<std::size_t>(layout.feedback), pad);
    const int n = static_cast<int>(word.size());
    for (int step = 0; step < n; ++step) {
      const int i = layout.right_to_left ? n - 1 - step : step;
      fill_features(layout, window, i, history, vector.data());
      const int answer = strings.intern(answers[w][static_cast<std::size_t>(i)]);
      for (int v : vector) samples.values.push_back(static_cast<std::uint16_t>(v));
      samples.answers.push_back(static_cast<std::uint16_t>(answer));
      if (answer != silent) history.push_back(answer);
    }
    if (strings.size() > 65535) throw std::runtime_error("too many distinct letters and answers");
  }
  return samples;
}

namespace {

// Growth works on lists of sample numbers. Each node counts (value, answer)
// pairs per feature in a dense table and clears only what it touched.
class Grower {
 public:
  Grower(const Samples& samples, const Strings& strings, const GrowOptions& options,
         std::ostream* progress)
      : samples_(samples), strings_(strings), options_(options), progress_(progress) {
    // Dense answer numbers, so that the count table is values x answers.
    std::vector<int> dense(strings.size(), -1);
    for (std::uint16_t a : samples.answers) {
      if (dense[a] < 0) {
        dense[a] = static_cast<int>(answer_string_.size());
        answer_string_.push_back(a);
      }
    }
    answers_.reserve(samples.size());
    for (std::uint16_t a : samples.answers)
      answers_.push_back(static_cast<std::uint16_t>(dense[a]));
    xlogx_.resize(samples.size() + 1);
    loo_term_.resize(samples.size() + 1);
    for (std::size_t x = 1; x <= samples.size(); ++x) {
      const double c = static_cast<double>(x);
      xlogx_[x] = c * std::log(c);
      loo_term_[x] = c * std::log(c - 1 + options.smoothing);
    }
  }

  std::unique_ptr<Node> run() {
    std::vector<std::uint32_t> all(samples_.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint32_t>(i);
    Scratch scratch(*this);
    return grow(std::move(all), scratch);
  }

 private:
  struct Scratch {
    explicit Scratch(const Grower& g)
        : pairs(g.strings_.size() * g.answer_string_.size(), 0),
          per_value(g.strings_.size(), 0),
          per_answer(g.answer_string_.size(), 0) {}
    std::vector<std::uint32_t> pairs, per_value, per_answer;
    std::vector<std::uint32_t> touched_pairs, touched_values;
  };

  // The majority answer (as a string id); ties go to the smaller string.
  // Also n times the entropy of the answers, their number of kinds, and their
  // leave-one-out log-likelihood (see Criterion::leave_one_out).
  int majority(const std::vector<std::uint32_t>& idx, Scratch& s, double& entropy_n,
               std::size_t& best_count, double& kinds, double& loo) const {
    std::vector<std::uint32_t> seen;
    for (std::uint32_t i : idx)
      if (s.per_answer[answers_[i]]++ == 0) seen.push_back(answers_[i]);
    int best = -1;
    best_count = 0;
    entropy_n = xlogx_[idx.size()];
    kinds = static_cast<double>(seen.size());
    const double n = static_cast<double>(idx.size());
    loo = -n * std::log(n - 1 + kinds * options_.smoothing);
    for (std::uint32_t a : seen) {
      std::size_t c = s.per_answer[a];
      entropy_n -= xlogx_[c];
      loo += loo_term_[c];
      int id = answer_string_[a];
      if (c > best_count || (c == best_count && strings_[id] < strings_[best])) {
        best = id;
        best_count = c;
      }
      s.per_answer[a] = 0;
    }
    return best;
  }

  // n times the entropy of the answers given feature f; also n times the
  // entropy of f itself, and the leave-one-out log-likelihood of the answers
  // in the branches of f, smoothed over `kinds` answers.
  double conditional_entropy_n(const std::vector<std::uint32_t>& idx, int f, Scratch& s,
                               double kinds, double& split_n, double& loo) const {
    const std::size_t A = answer_string_.size();
    const std::size_t W = static_cast<std::size_t>(samples_.width);
    for (std::uint32_t i : idx) {
      std::size_t v = samples_.values[i * W + static_cast<std::size_t>(f)];
      std::size_t pair = v * A + answers_[i];
      if (s.pairs[pair]++ == 0) s.touched_pairs.push_back(static_cast<std::uint32_t>(pair));
      if (s.per_value[v]++ == 0) s.touched_values.push_back(static_cast<std::uint32_t>(v));
    }
    double h = 0;
    split_n = xlogx_[idx.size()];
    loo = 0;
    const double smoothing = kinds * options_.smoothing;
    for (std::uint32_t v : s.touched_values) {
      const std::uint32_t n = s.per_value[v];
      h += xlogx_[n];
      split_n -= xlogx_[n];
      loo -= n * std::log(n - 1 + smoothing);
      s.per_value[v] = 0;
    }
    for (std::uint32_t p : s.touched_pairs) {
      h -= xlogx_[s.pairs[p]];
      loo += loo_term_[s.pairs[p]];
      s.pairs[p] = 0;
    }
    s.touched_pairs.clear();
    s.touched_values.clear();
    return h;
  }

  // The default of a switch over `groups`, the samples of each value (see
  // GrowOptions::default_power); ties go to the smaller string.
  int default_answer(const std::vector<std::vector<std::uint32_t>>& groups) const {
    std::vector<double> votes(answer_string_.size(), 0.0);
    for (const std::vector<std::uint32_t>& g : groups) {
      const double n = static_cast<double>(g.size());
      const double weight = std::pow(n, options_.default_power) / n;
      for (std::uint32_t i : g) votes[answers_[i]] += weight;
    }
    std::size_t best = 0;
    for (std::size_t a = 1; a < votes.size(); ++a) {
      const double margin = 1e-9 * (votes[a] + votes[best]);
      if (votes[a] > votes[best] + margin ||
          (votes[a] >= votes[best] - margin &&
           strings_[answer_string_[a]] < strings_[answer_string_[best]]))
        best = a;
    }
    return answer_string_[best];
  }

  void done(std::size_t n) {
    std::size_t before = finished_.fetch_add(n);
    std::size_t after = before + n;
    std::size_t step = samples_.size() / 10 + 1;
    if (progress_ != nullptr && before / step != after / step) {
      std::lock_guard<std::mutex> lock(progress_mutex_);
      *progress_ << "voxfront-train: tree " << (100 * after / samples_.size()) << "% of "
                 << samples_.size() << " letters placed" << std::endl;
    }
  }

  std::unique_ptr<Node> grow(std::vector<std::uint32_t> idx, Scratch& s) {
    auto node = std::make_unique<Node>();
    double entropy_n = 0, kinds = 0, node_loo = 0;
    std::size_t majority_count = 0;
    node->answer = majority(idx, s, entropy_n, majority_count, kinds, node_loo);
    if (majority_count == idx.size() || idx.size() < static_cast<std::size_t>(options_.min_split)) {
      done(idx.size());
      return node;
    }
    int best_feature = -1;
    // The plain gain favours the feedback features, whose many values cut a
    // node into slivers that generalise badly. The gain ratio divides by the
    // information of the partition itself; the leave-one-out likelihood
    // counts a letter right only where the other letters of its branch say
    // so, and leaves the node whole where no split helps.
    const double least = 1e-9 * static_cast<double>(idx.size());
    double best = 0;
    for (int f = 0; f < samples_.width; ++f) {
      double split_n = 0, loo = 0;
      const double gain = entropy_n - conditional_entropy_n(idx, f, s, kinds, split_n, loo);
      if (gain <= least) continue;
      double value = gain;
      if (options_.criterion == Criterion::leave_one_out)
        value = loo - node_loo;
      else if (options_.criterion == Criterion::ratio)
        value = gain / std::pow(split_n, options_.ratio_power);
      if (value > best + 1e-12) {
        best = value;
        best_feature = f;
      }
    }
    if (best_feature < 0) {
      done(idx.size());
      return node;
    }
    node->feature = best_feature + 1;

    // Partition by the value of the chosen feature; the biggest groups come
    // first, since the system tries the branches in file order.
    const std::size_t W = static_cast<std::size_t>(samples_.width);
    std::vector<std::uint32_t> order;
    for (std::uint32_t i : idx) {
      std::uint16_t v = samples_.values[i * W + static_cast<std::size_t>(best_feature)];
      if (s.per_value[v]++ == 0) order.push_back(v);
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      if (s.per_value[a] != s.per_value[b]) return s.per_value[a] > s.per_value[b];
      return strings_[static_cast<int>(a)] < strings_[static_cast<int>(b)];
    });
    std::vector<std::vector<std::uint32_t>> groups(order.size());
    std::vector<std::uint32_t> slot(strings_.size());
    for (std::size_t g = 0; g < order.size(); ++g) {
      groups[g].reserve(s.per_value[order[g]]);
      slot[order[g]] = static_cast<std::uint32_t>(g);
      s.per_value[order[g]] = 0;
    }
    for (std::uint32_t i : idx)
      groups[slot[samples_.values[i * W + static_cast<std::size_t>(best_feature)]]].push_back(i);
    idx.clear();
    idx.shrink_to_fit();

    node->answer = default_answer(groups);

    // Large groups grow on threads of their own while the budget lasts; the
    // tree is the same whichever way it was grown.
    std::vector<std::unique_ptr<Node>> children(groups.size());
    std::vector<std::future<std::unique_ptr<Node>>> pending(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (groups[g].size() > 20000 && try_take_thread()) {
        pending[g] = std::async(std::launch::async, [this, group = std::move(groups[g])]() mutable {
          Scratch own(*this);
          auto child = grow(std::move(group), own);
          active_threads_.fetch_sub(1);
          return child;
        });
      } else {
        children[g] = grow(std::move(groups[g]), s);
      }
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (pending[g].valid()) children[g] = pending[g].get();
      // A branch that only repeats the default is left out.
      if (children[g]->feature == 0 && children[g]->answer == node->answer) continue;
      node->cases.emplace_back(static_cast<int>(order[g]), std::move(children[g]));
    }
    if (node->cases.empty()) node->feature = 0;
    return node;
  }

  bool try_take_thread() {
    int active = active_threads_.load();
    while (active + 1 < options_.threads)
      if (active_threads_.compare_exchange_weak(active, active + 1)) return true;
    return false;
  }

  const Samples& samples_;
  const Strings& strings_;
  const GrowOptions& options_;
  std::ostream* progress_;
  std::vector<std::uint16_t> answers_;  // dense answer numbers
  std::vector<int> answer_string_;      // dense number -> string id
  std::vector<double> xlogx_;
  std::vector<double> loo_term_;  // c log(c - 1 + smoothing)
  std::atomic<std::size_t> finished_{0};
  std::atomic<int> active_threads_{0};
  std::mutex progress_mutex_;
};

void write_node(std::ostream& out, const Node& node, const Strings& strings) {
  out << "[ " << node.feature << ' ' << strings[node.answer];
  for (const auto& [key, child] : node.cases) {
    out << ' ' << strings[key];
    if (child->feature == 0) {
      out << ' ' << strings[child->answer];
    } else {
      out << '\n';
      write_node(out, *child, strings);
    }
  }
  out << " ]";
}

}  // namespace

std::unique_ptr<Node> grow_tree(const Samples& samples, const Strings& strings,
                                const GrowOptions& options, std::ostream* progress) {
  if (samples.size() == 0) throw std::runtime_error("no training letters");
  Grower grower(samples, strings, options, progress);
  return grower.run();
}

void Rules::write(std::ostream& out, const std::vector<std::string>& comments) const {
  for (const std::string& c : comments) out << "## " << c << '\n';
  out << layout.header() << '\n';
  if (root->feature == 0) {
    // The file holds a switch at the top; one that tests the current letter
    // and has no branch always answers its default.
    out << "[ " << layout.left + 1 << ' ' << strings[root->answer] << " ]\n";
    return;
  }
  write_node(out, *root, strings);
  out << '\n';
}

}  // namespace voxtrain
