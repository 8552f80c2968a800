// Letter-to-phone rule sets: loading the rule file and transcribing words.
#include "text/letter2phone.h"

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/bytes.h"
#include "base/diagnostics.h"

namespace {

// Longest rule-file line before the tree, in bytes.
constexpr std::size_t kLineLimit = 99;

// The one-byte feature of every byte value, made once, so that a letter costs
// no look-up in the feature set.
const std::array<Feature, 256>& letter_features() {
  static const std::array<Feature, 256> letters = [] {
    std::array<Feature, 256> made;
    for (std::size_t byte = 0; byte < made.size(); ++byte)
      made[byte] = Feature(std::string(1, static_cast<char>(byte)));
    return made;
  }();
  return letters;
}

const Feature& pad_feature() {
  static const Feature pad("-");
  return pad;
}

const Feature& silent_feature() {
  static const Feature silent("_");
  return silent;
}

// Reads one line without its line end into `line`. A line longer than
// kLineLimit bytes fails the stream, like the end of the input does.
bool read_line(std::istream& in, std::string& line) {
  line.clear();
  constexpr int kEnd = std::char_traits<char>::eof();
  int c = in.get();
  if (c == kEnd) return false;
  while (c != kEnd && c != '\n') {
    if (line.size() == kLineLimit) {
      in.setstate(std::ios::failbit);
      return false;
    }
    line.push_back(static_cast<char>(c));
    c = in.get();
  }
  return true;
}

bool is_comment(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size() && bytes::is_line_space(line[at])) ++at;
  return line.compare(at, 2, "##") == 0;
}

// Fails with -1 when a switch of the tree tests a feature outside 1..count;
// the first such switch in file order is named.
void check_feature_numbers(const Decision& tree, int count) {
  std::vector<const Decision*> pending{&tree};
  while (!pending.empty()) {
    const auto* node = as_switch(pending.back());
    pending.pop_back();
    if (node == nullptr) continue;
    int index = node->get_feature_index();
    if (index < 1 || index > count)
      fatal_message(-1, "Decision tree: feature %d is outside the feature vector (1 to %d)\n",
                    index, count);
    const auto& cases = node->get_cases();
    for (auto it = cases.rbegin(); it != cases.rend(); ++it) pending.push_back(it->second);
  }
}

// Appends the pieces of `answer` cut at every "+" (empty pieces included)
// before `where`; returns the position of the first piece.
LPhonemePlus::iterator insert_pieces(LPhonemePlus& out, LPhonemePlus::iterator where,
                                     const std::string& answer) {
  // Most answers are one phoneme: no piece to cut out.
  if (answer.find('+') == std::string::npos) return out.emplace(where, answer);
  LPhonemePlus::iterator first = where;
  std::size_t start = 0;
  for (;;) {
    std::size_t plus = answer.find('+', start);
    std::size_t end = plus == std::string::npos ? answer.size() : plus;
    auto inserted = out.emplace(where, answer.substr(start, end - start));
    if (first == where) first = inserted;
    if (plus == std::string::npos) return first;
    start = plus + 1;
  }
}

}  // namespace

Letter2Phone::Letter2Phone(std::istream& in, int tag_count_, int left_width_, int right_width_,
                           int feedback_width_)
    : tag_count(tag_count_),
      left_width(left_width_),
      right_width(right_width_),
      feedback_width(feedback_width_),
      feature_count(tag_count_ + left_width_ + right_width_ + 1 + feedback_width_),
      tree(load_Decision(in)) {
  // A number outside the vector would make run() read past the features
  // array; the tree is freed by the member's destructor when this raises.
  check_feature_numbers(*tree, feature_count);
}

Letter2Phone::~Letter2Phone() = default;

bool Letter2Phone::right_to_left() const {
  return dynamic_cast<const Letter2PhoneRL*>(this) != nullptr;
}

void Letter2Phone::transcribe_word(LPhonemePlus& out, const std::string& word,
                                   const std::string* tags, int supplied,
                                   bool from_the_right) const {
  const std::array<Feature, 256>& letters = letter_features();
  const Feature& pad = pad_feature();
  const Feature& silent = silent_feature();
  // The vector is the call's own, so that threads may share the rule set; a
  // vector as long as any trained one lives on the stack, its features made
  // as far as it is used.
  constexpr int kShortVector = 64;
  static_assert(std::is_trivially_destructible_v<Feature>);
  alignas(Feature) std::byte short_vector[kShortVector * sizeof(Feature)];
  std::unique_ptr<Feature[]> long_vector;
  Feature* vector = reinterpret_cast<Feature*>(short_vector);
  if (feature_count > kShortVector) {
    long_vector = std::make_unique<Feature[]>(static_cast<std::size_t>(feature_count));
    vector = long_vector.get();
  } else {
    std::uninitialized_value_construct_n(vector, feature_count);
  }

  // Looked up, not interned: a tag no tree holds cannot match any key, and
  // interning every tag of the input would grow the feature set for good.
  static const std::string no_tag;
  for (int k = 0; k < tag_count; ++k)
    vector[k] = Feature::lookup(tags != nullptr && k < supplied ? tags[k] : no_tag);

  // The letter window is read straight from the word and the answer history is
  // kept in the vector itself, latest first, so a word of any length needs no
  // buffer of its own.
  Feature* window = vector + tag_count;
  const int window_width = left_width + 1 + right_width;
  Feature* feedback = window + window_width;
  for (int k = 0; k < feedback_width; ++k) feedback[k] = pad;

  const auto n = static_cast<std::ptrdiff_t>(word.size());
  // Right to left, the answers of later letters go in front of those already
  // given, so that the word still reads in letter order.
  LPhonemePlus::iterator word_start = out.end();
  for (std::ptrdiff_t step = 0; step < n; ++step) {
    std::ptrdiff_t i = from_the_right ? n - 1 - step : step;
    for (int k = 0; k < window_width; ++k) {
      std::ptrdiff_t at = i - left_width + k;
      window[k] = at < 0 || at >= n ? pad : letters[static_cast<unsigned char>(word[at])];
    }
    const Feature& answer = tree->run(vector);
    if (answer == silent) continue;
    for (int k = feedback_width - 1; k > 0; --k) feedback[k] = feedback[k - 1];
    if (feedback_width > 0) feedback[0] = answer;
    if (from_the_right)
      word_start = insert_pieces(out, word_start, answer.str());
    else
      insert_pieces(out, out.end(), answer.str());
  }
}

void Letter2PhoneLR::transcribe(LPhonemePlus& out, const std::string& word,
                                const std::string* tags) const {
  transcribe_word(out, word, tags, 1, false);
}

void Letter2PhoneLR::transcribe(LPhonemePlus& out, const std::string& word, const std::string* tags,
                                int supplied) const {
  transcribe_word(out, word, tags, supplied, false);
}

void Letter2PhoneRL::transcribe(LPhonemePlus& out, const std::string& word,
                                const std::string* tags) const {
  transcribe_word(out, word, tags, 1, true);
}

void Letter2PhoneRL::transcribe(LPhonemePlus& out, const std::string& word, const std::string* tags,
                                int supplied) const {
  transcribe_word(out, word, tags, supplied, true);
}

Letter2Phone* load_Letter2Phone(std::istream& in) {
  std::string line;
  bool read = read_line(in, line);
  while (read && is_comment(line)) read = read_line(in, line);
  // A failed read (the end of the file, or a line over the limit) leaves no
  // header; the stream is failed and the tree reader reports it.
  if (!read) line.clear();

  int tags = 0, left = 0, right = 0, from_left = 0, from_right = 0;
  for (char byte : line) {
    switch (byte) {
      case 'S':
        ++tags;
        break;
      case 'L':
        ++left;
        break;
      case 'R':
        ++right;
        break;
      case 'P':
        ++from_right;
        break;
      case 'Q':
        ++from_left;
        break;
      case 'T':  // the current letter, always in the vector once
      case ' ':
      case '\n':
      case '\f':
      case '\r':
        break;
      default:
        fatal_message(-1, "Unknown Attribute %c\n", byte);
    }
  }
  if (from_left > 0 && from_right > 0)
    fatal_message(-1, "Can't apply LEFT and RIGHT feedback at the same time\n");
  if (from_right > 0) return new Letter2PhoneRL(in, tags, left, right, from_right);
  return new Letter2PhoneLR(in, tags, left, right, from_left);
}
