// voxfront-train's steps: train a rule set, check it against words through the
// system's own rule-set loader, write the words it gets wrong.
#include "trainer.h"

#include <sstream>

#include "text/letter2phone.h"

namespace voxtrain {

namespace {

// Keeps every answer (at most max_chunk symbols and their "+") within the
// 99 bytes of a tree word.
constexpr std::size_t kMaxSymbol = 24;

bool is_blank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0;
}

}  // namespace

bool trainable(const Entry& entry) {
  // A word of any length fits: the system's rule sets read their letter
  // window straight from the word and keep only the latest answers.
  if (entry.word.empty()) return false;
  // A letter is a tree key: a word of its own, and never the closing bracket.
  for (unsigned char c : entry.word)
    if (is_blank(c) || c == ']') return false;
  // A symbol is part of an answer: "+" would split it, brackets would be read
  // as tree structure, and "_" alone is the silent answer.
  for (const std::string& p : entry.phones) {
    if (p.size() > kMaxSymbol || p == "_" || p.find_first_of("+[]") != std::string::npos)
      return false;
  }
  return true;
}

Rules train(const std::vector<Entry>& entries, const TrainOptions& options,
            std::ostream* progress) {
  std::vector<Entry> usable;
  for (const Entry& e : entries)
    if (trainable(e)) usable.push_back(e);
  if (progress != nullptr)
    *progress << "voxfront-train: " << usable.size() << " of " << entries.size()
              << " words usable for training" << std::endl;
  std::vector<Answers> answers = align_lexicon(usable, options.align, progress);
  Rules rules;
  rules.layout = options.layout;
  Samples samples = make_samples(usable, answers, options.layout, rules.strings);
  if (progress != nullptr)
    *progress << "voxfront-train: " << samples.size() << " letters, " << rules.strings.size()
              << " distinct letters and answers" << std::endl;
  rules.root = grow_tree(samples, rules.strings, options.grow, progress);
  if (progress != nullptr)
    *progress << "voxfront-train: tree of size " << rules.root->size() << std::endl;
  return rules;
}

std::string rule_file(const Rules& rules, const TrainOptions& options, std::size_t words) {
  std::ostringstream comment;
  comment << "trained by voxfront-train on " << words << " words: --left " << options.layout.left
          << " --right " << options.layout.right << " --feedback " << options.layout.feedback
          << " --direction " << (options.layout.right_to_left ? "rl" : "lr");
  // The system reads comment lines of at most 99 bytes, so the options
  // take three lines.
  std::ostringstream comment2;
  const Criterion criterion = options.grow.criterion;
  comment2 << "--criterion "
           << (criterion == Criterion::leave_one_out ? "loo"
               : criterion == Criterion::ratio       ? "ratio"
                                                     : "gain");
  if (criterion == Criterion::leave_one_out) comment2 << " --smoothing " << options.grow.smoothing;
  if (criterion == Criterion::ratio) comment2 << " --ratio-power " << options.grow.ratio_power;
  comment2 << " --default-power " << options.grow.default_power;
  std::ostringstream comment3;
  comment3 << "--min-split " << options.grow.min_split << " --max-chunk " << options.align.max_chunk
           << " --iterations " << options.align.iterations;
  std::ostringstream out;
  rules.write(out, {"Letter-to-phone rules", comment.str(), comment2.str(), comment3.str()});
  return out.str();
}

std::unique_ptr<Letter2Phone> load_rules(const std::string& text) {
  std::istringstream in(text);
  return std::unique_ptr<Letter2Phone>(load_Letter2Phone(in));
}

std::vector<std::string> transcribe(const Letter2Phone& rules, const std::string& word) {
  LPhonemePlus out;
  const std::string tag;
  rules.transcribe(out, word, &tag);
  std::vector<std::string> symbols;
  for (const PhonemePlus& p : out) symbols.push_back(p.name + p.proso);
  return symbols;
}

std::vector<Entry> exceptions(const Letter2Phone& rules, const std::vector<Entry>& entries) {
  std::vector<Entry> wrong;
  for (const Entry& e : entries)
    if (transcribe(rules, e.word) != e.phones) wrong.push_back(e);
  return wrong;
}

Score score(const Letter2Phone& rules, const std::vector<Entry>& entries) {
  Score s;
  for (const Entry& e : entries) s.add(e.phones, transcribe(rules, e.word));
  return s;
}

void split(const std::vector<Entry>& entries, int every, std::vector<Entry>& kept,
           std::vector<Entry>& held_out) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    (every > 0 && i % static_cast<std::size_t>(every) == 0 ? held_out : kept).push_back(entries[i]);
}

}  // namespace voxtrain
