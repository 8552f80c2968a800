// Decision trees: reading the bracket text, running, sizing and printing.
#include "text/decision.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/bytes.h"
#include "base/diagnostics.h"
#include "base/packed_table.h"
#include "base/pool.h"

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

// Guards the words that all trees share (TreeWords below): two threads may
// each read a tree of their own, one text at a time.
std::mutex& tree_words_mutex() {
  static std::mutex mutex;
  return mutex;
}

[[noreturn]] void unbalanced() {
  fatal_message(-1, "Decision tree: Ooops, unbalanced brackets in the decision tree\n");
}

}  // namespace

// The tree text, read from the stream buffer with its own notion of white
// space: no locale is consulted. A stream that can seek is read in large
// blocks and scanned in memory; what the tree did not take is given back by
// seeking when the reading ends, so the stream is left right behind the
// tree's last bracket either way. Any other stream is read byte by byte, a
// byte being taken only once the reader has gone past it. The words of the
// text are looked up in a table that every tree shares, which is locked for as
// long as the text is read.
class DecisionText {
 public:
  explicit DecisionText(std::istream& in)
      : words_lock_(tree_words_mutex()), in_(in), buffer_(in.rdbuf()) {
    if (buffer_ == nullptr) return;
    start_ = buffer_->pubseekoff(0, std::ios::cur, std::ios::in);
    blocks_ = start_ != std::streampos(std::streamoff(-1));
    if (blocks_) block_ = std::make_unique_for_overwrite<char[]>(kBlock);
  }
  ~DecisionText() {
    if (blocks_ && at_ != end_)
      buffer_->pubseekpos(start_ + std::streamoff(fetched_ - (end_ - at_)), std::ios::in);
  }
  DecisionText(const DecisionText&) = delete;
  DecisionText& operator=(const DecisionText&) = delete;

  bool good() const { return in_.good(); }
  void setstate(std::ios::iostate state) { in_.setstate(state); }

  // The next byte without taking it, or kEnd.
  int peek() { return at_ != end_ ? static_cast<unsigned char>(*at_) : refill(); }
  // Takes the byte peek() gave and returns the one after it.
  int next() {
    ++at_;
    return peek();
  }

  // The bytes in memory, for scans that take many at a time: `at()` up to
  // `end()`; a scan moves `at()` on, and calls refill() once it is at `end()`.
  const char*& at() { return at_; }
  const char* end() const { return end_; }
  // Makes the next bytes of the text the ones in memory; returns the first, or
  // kEnd at the end of the text.
  int refill() {
    if (buffer_ == nullptr) return kEnd;
    try {
      return fetch();
    } catch (...) {
      // A read error (a file stream's buffer throws one) ends the text as the
      // stream's own functions end it: the stream is marked bad, which
      // throws when the stream asks for that.
      at_ = end_ = blocks_ ? block_.get() : nullptr;
      in_.setstate(std::ios::badbit);
      return kEnd;
    }
  }

 private:
  static constexpr std::size_t kBlock = 1 << 14;

  int fetch() {
    if (blocks_) {
      std::streamsize got = buffer_->sgetn(block_.get(), static_cast<std::streamsize>(kBlock));
      if (got <= 0) {
        at_ = end_ = block_.get();
        return kEnd;
      }
      fetched_ += got;
      at_ = block_.get();
      end_ = at_ + got;
      return static_cast<unsigned char>(*at_);
    }
    // Byte by byte: the byte that was peeked is taken now that the reader
    // has gone past it.
    if (at_ != nullptr) buffer_->sbumpc();
    int c = buffer_->sgetc();
    if (c == kEnd) {
      at_ = end_ = nullptr;
      return kEnd;
    }
    one_ = static_cast<char>(c);
    at_ = &one_;
    end_ = &one_ + 1;
    return c;
  }

  std::lock_guard<std::mutex> words_lock_;
  std::istream& in_;
  std::streambuf* buffer_;
  bool blocks_ = false;
  std::streampos start_{};
  std::streamsize fetched_ = 0;
  std::unique_ptr<char[]> block_;
  const char* at_ = nullptr;
  const char* end_ = nullptr;
  char one_ = 0;
};

namespace {

// Skips white space and returns the next byte without taking it, or kEnd.
int skip_blanks(DecisionText& in) {
  if (!in.good()) return kEnd;
  for (;;) {
    const char* at = in.at();
    const char* end = in.end();
    while (at != end && bytes::is_space(*at)) ++at;
    in.at() = at;
    if (at != end) return static_cast<unsigned char>(*at);
    if (in.refill() == kEnd) {
      in.setstate(std::ios::eofbit);
      return kEnd;
    }
  }
}

// A word of the tree text. Nearly all are a few bytes long: those of up to
// seven bytes are kept packed in one integer, with the length in the top byte
// (`packed`, never 0 for them), and `text` is left alone; a longer word is in
// `text`, with `packed` 0.
struct Word {
  std::uint64_t packed = 0;
  std::string text;
};

constexpr std::size_t kPackedBytes = packed_key::kMaxBytes;
using packed_key::unpack;

constexpr std::uint64_t kOpenBracket = packed_key::pack("[");
constexpr std::uint64_t kCloseBracket = packed_key::pack("]");

// The general case of read_word: any length, any place in the text.
[[gnu::noinline]] bool read_long_word(DecisionText& in, Word& word) {
  int c = skip_blanks(in);
  if (c == kEnd) {
    in.setstate(std::ios::failbit);
    return false;
  }
  std::uint64_t packed = 0;
  std::size_t length = 0;
  for (;;) {
    const char* at = in.at();
    const char* end = in.end();
    for (; at != end && !bytes::is_space(*at); ++at, ++length) {
      if (length < kPackedBytes) {
        packed |= static_cast<std::uint64_t>(static_cast<unsigned char>(*at)) << (8 * length);
      } else {
        if (length == kPackedBytes) word.text = unpack(packed | (kPackedBytes << 56));
        word.text.push_back(*at);
      }
    }
    in.at() = at;
    if (at != end) break;  // the blank after the word
    if (in.refill() == kEnd) {
      in.setstate(std::ios::eofbit);
      break;
    }
  }
  word.packed = length <= kPackedBytes ? packed | (static_cast<std::uint64_t>(length) << 56) : 0;
  return true;
}

// Reads one white-space-delimited word of any length; false at the end of the
// text. The byte after the word is left in the stream.
bool read_word(DecisionText& in, Word& word) {
  // Nearly every word is short and lies wholly in memory with a blank after
  // it: that is told in one pass, and anything else is read from the start by
  // the general loop, kept apart so that this one saves no registers.
  if (in.good()) {
    const char* at = in.at();
    const char* end = in.end();
    while (at != end && bytes::is_space(*at)) ++at;
    const char* start = at;
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i <= kPackedBytes && at != end; ++i, ++at) {
      if (bytes::is_space(*at)) {
        if (i == 0) break;
        in.at() = at;
        word.packed = packed | (static_cast<std::uint64_t>(at - start) << 56);
        return true;
      }
      packed |= static_cast<std::uint64_t>(static_cast<unsigned char>(*at)) << (8 * i);
    }
  }
  return read_long_word(in, word);
}

// Reads an optionally signed decimal integer, leaving the byte after its
// digits in the stream; false when there is none or it does not fit an int.
bool read_int(DecisionText& in, int& value) {
  int c = skip_blanks(in);
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = in.next();
  }
  if (c < '0' || c > '9') {
    in.setstate(std::ios::failbit);
    return false;
  }
  long long magnitude = 0;
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  while (c >= '0' && c <= '9') {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (c - '0');
    c = in.next();
  }
  if (c == kEnd) in.setstate(std::ios::eofbit);
  long long signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT_MAX || signed_value < INT_MIN) {
    in.setstate(std::ios::failbit);
    return false;
  }
  value = static_cast<int>(signed_value);
  return true;
}

void write_text(std::ostream& os, const std::string& text) {
  os.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void write_int(std::ostream& os, int value) {
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  os.write(digits, result.ptr - digits);
}

// Indentation for a whole walk: one run of spaces, grown to the deepest level
// seen, so that every line costs one write however deep it stands.
class Indentation {
 public:
  void write(std::ostream& os, int count) {
    if (count <= 0) return;
    if (spaces.size() < static_cast<std::size_t>(count)) spaces.resize(count, ' ');
    os.write(spaces.data(), count);
  }

 private:
  std::string spaces;
};

// Line end, indentation and `text`.
void start_line(std::ostream& os, Indentation& indentation, int indent, const char* text) {
  os.put('\n');
  indentation.write(os, indent);
  os << text;
}

// A tree word: its feature and, once the word has been an answer, the leaf
// that all trees share for it.
struct TreeWord {
  Feature feature;
  TerminalDecision* leaf = nullptr;
};

// Every word that a tree has held. A tree holds a few hundred distinct words
// many thousand times over, so a packed word is found in an open-addressing
// table by one integer comparison, and only a new or a long word costs a
// string look-up. Interned features live as long as their set, which never
// shrinks, and the shared leaves as long as this table, so entries stay
// valid for good (and reachable, for leak checkers). One table serves every
// tree of the process: a text holds its lock while it is read (see
// DecisionText).
class TreeWords {
 public:
  TreeWord& find(const Word& word) {
    // Most words of a tree are one letter: those are found by their byte.
    if ((word.packed >> 56) == 1) {
      TreeWord*& single = singles_[word.packed & 0xFF];
      if (single == nullptr) single = &by_text(unpack(word.packed));
      return *single;
    }
    if (word.packed == 0) return by_text(word.text);
    if (TreeWord* entry = packed_.find(word.packed)) return *entry;
    TreeWord& entry = by_text(unpack(word.packed));
    packed_.insert(word.packed, &entry);
    return entry;
  }

 private:
  TreeWord& by_text(const std::string& text) {
    auto found = entries_.find(text);
    if (found != entries_.end()) return found->second;
    return entries_.emplace(text, TreeWord{Feature(text), nullptr}).first->second;
  }

  std::unordered_map<std::string, TreeWord> entries_;
  std::array<TreeWord*, 256> singles_{};
  packed_key::Table<TreeWord> packed_{1024};
};

// Never destroyed, like the leaves it holds.
TreeWords& tree_words() {
  static TreeWords* words = new TreeWords;
  return *words;
}

TreeWord& tree_word(const Word& word) {
  return tree_words().find(word);
}

// Case arrays of up to kSmallArray bytes, in steps of kArrayStep, from blocks
// of 64 KB, and the switch nodes with them. A switch is made when its closing
// bracket is read, so that its node and then its case array are cut one after
// the other from the same block: a walk down the tree finds a node's cases
// next to it, mostly on the same cache line, and neither costs an allocation
// of its own or its bookkeeping. Freed nodes and arrays are kept for the trees
// read later.
constexpr std::size_t kArrayStep = 8;
constexpr std::size_t kSmallArray = 1024;
using SmallArrays = pool::SizeClasses<kArrayStep, kSmallArray / kArrayStep, 64 * 1024>;

constexpr std::size_t kNodeSize = sizeof(SwitchDecision);
constexpr std::size_t kNodeClass = (kNodeSize + kArrayStep - 1) / kArrayStep;
static_assert(alignof(SwitchDecision) <= kArrayStep && kNodeSize <= kSmallArray);

bool pooled_array(std::size_t bytes) {
  return pool::kPooled && bytes != 0 && bytes <= kSmallArray;
}

}  // namespace

void* CaseArrays::allocate(std::size_t bytes) {
  if (!pooled_array(bytes)) return ::operator new(bytes);
  return SmallArrays::take((bytes + kArrayStep - 1) / kArrayStep);
}

void CaseArrays::release(void* array, std::size_t bytes) noexcept {
  if (array == nullptr) return;
  if (!pooled_array(bytes)) return ::operator delete(array);
  SmallArrays::give(array, (bytes + kArrayStep - 1) / kArrayStep);
}

void* SwitchDecision::operator new(std::size_t size) {
  if (!pool::kPooled || size != kNodeSize) return ::operator new(size);
  return SmallArrays::take(kNodeClass);
}

void SwitchDecision::operator delete(void* node, std::size_t size) noexcept {
  if (node == nullptr) return;
  if (!pool::kPooled || size != kNodeSize) return ::operator delete(node);
  SmallArrays::give(node, kNodeClass);
}

SwitchDecision::SwitchDecision(std::istream& in) : SwitchDecision(DecisionText(in)) {}

SwitchDecision::SwitchDecision(DecisionText&& in) : Decision(SwitchNode{}) {
  read_head(in, feature_index, default_value);
  try {
    read_body(in);
  } catch (...) {
    // No destructor runs for a half-built node: free what was read.
    delete_cases(cases);
    throw;
  }
}

SwitchDecision::~SwitchDecision() {
  delete_cases(cases);
}

void SwitchDecision::read_head(DecisionText& in, int& feature_index, Feature& default_value) {
  if (!read_int(in, feature_index) || feature_index == 0)
    fatal_message(-1, "SwitchDecision: Ooops, didn't read a feature\n");
  Word word;
  if (!read_word(in, word)) unbalanced();
  // Taken without any test: even a bracket is a default.
  default_value = tree_word(word).feature;
}

void SwitchDecision::read_body(DecisionText& in) {
  // The switches whose closing bracket is still ahead, innermost last, each
  // with its head and the place in `gathered` where its cases start: the cases
  // of a switch gather there and move into it, in one block of the right size,
  // when its bracket closes. Until then they are owned by `gathered`, and an
  // inner switch, which is only made then, holds its place in its parent's
  // cases with a null subtree.
  struct Open {
    SwitchDecision* node;  // this one; null for an inner switch not made yet
    std::size_t first_case;
    int feature_index;
    Feature default_value;
  };
  std::vector<Open> open{{this, 0, 0, Feature()}};
  // Not from the case arrays' blocks: its growing would leave holes among
  // the nodes and arrays that a walk goes through.
  std::vector<Case> gathered;
  Word word;
  try {
    while (!open.empty()) {
      if (!read_word(in, word)) unbalanced();
      if (word.packed == kCloseBracket) {
        const Open& closing = open.back();
        auto first = gathered.begin() + static_cast<std::ptrdiff_t>(closing.first_case);
        if (closing.node == this) {
          cases.assign(first, gathered.end());
        } else {
          // The node first, then its array right behind it.
          std::unique_ptr<SwitchDecision> node(
              new SwitchDecision(closing.feature_index, closing.default_value));
          node->cases.assign(first, gathered.end());
          gathered[closing.first_case - 1].second = node.release();
        }
        gathered.erase(first, gathered.end());
        open.pop_back();
        continue;
      }
      Feature key = tree_word(word).feature;
      if (!read_word(in, word)) unbalanced();
      if (word.packed == kOpenBracket) {
        Open inner{nullptr, 0, 0, Feature()};
        read_head(in, inner.feature_index, inner.default_value);
        gathered.emplace_back(key, nullptr);
        inner.first_case = gathered.size();
        open.push_back(inner);
      } else {
        TreeWord& answer = tree_word(word);
        if (answer.leaf == nullptr) {
          answer.leaf = new TerminalDecision(answer.feature);
          answer.leaf->shared = true;
        }
        gathered.emplace_back(key, answer.leaf);
      }
    }
  } catch (...) {
    delete_cases(gathered);
    throw;
  }
}

template <class CaseList>
void SwitchDecision::delete_cases(CaseList& cases) {
  if (cases.empty()) return;
  // Each switch hands its subtrees over before it is deleted, so no
  // destructor ever has more than its own node to free. First case first.
  std::vector<Decision*> pending;
  for (auto it = cases.rbegin(); it != cases.rend(); ++it) pending.push_back(it->second);
  cases.clear();
  while (!pending.empty()) {
    Decision* node = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    if (!node->is_switch()) {
      if (const TerminalDecision* leaf = as_leaf(node); leaf == nullptr || !leaf->is_shared())
        delete node;
      continue;
    }
    if (auto* inner = as_switch(node)) {
      for (auto it = inner->cases.rbegin(); it != inner->cases.rend(); ++it)
        pending.push_back(it->second);
      inner->cases.clear();
    }
    delete node;
  }
}

const Feature& SwitchDecision::run(Feature* const& features) const {
  const SwitchDecision* node = this;
  for (;;) {
    const Feature& value = features[node->feature_index - 1];
    const Decision* next = nullptr;
    for (const Case& branch : node->cases) {
      if (branch.first == value) {
        next = branch.second;
        break;
      }
    }
    if (next == nullptr) return node->default_value;
    const auto* inner = as_switch(next);
    if (inner == nullptr) return next->run(features);
    node = inner;
  }
}

int SwitchDecision::size() const {
  long long total = 0;
  std::vector<const SwitchDecision*> pending{this};
  while (!pending.empty()) {
    const SwitchDecision* node = pending.back();
    pending.pop_back();
    total += 1 + static_cast<long long>(node->cases.size());
    for (const Case& branch : node->cases) {
      if (const auto* inner = as_switch(branch.second))
        pending.push_back(inner);
      else
        total += branch.second->size();
    }
  }
  return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

void SwitchDecision::display(std::ostream& os, int indent) const {
  struct Frame {
    const SwitchDecision* node;
    std::size_t next_case;
    int indent;
  };
  Indentation indentation;
  auto open_switch = [&](const SwitchDecision* node, int at) {
    start_line(os, indentation, at, "switch (");
    write_int(os, node->feature_index);
    os << ") {";
  };
  std::vector<Frame> frames;
  open_switch(this, indent);
  frames.push_back({this, 0, indent});
  while (!frames.empty()) {
    Frame& top = frames.back();
    int inner_indent = top.indent + 1;
    if (top.next_case < top.node->cases.size()) {
      const Case& branch = top.node->cases[top.next_case++];
      start_line(os, indentation, inner_indent, "case ");
      write_text(os, branch.first.str());
      os.put(':');
      if (const auto* inner = as_switch(branch.second)) {
        open_switch(inner, inner_indent);
        frames.push_back({inner, 0, inner_indent});  // `top` is not used again
      } else if (const auto* leaf = dynamic_cast<const TerminalDecision*>(branch.second)) {
        start_line(os, indentation, inner_indent, "return ");
        write_text(os, leaf->get_value().str());
      } else {
        branch.second->display(os, inner_indent);
      }
    } else {
      start_line(os, indentation, inner_indent, "default: return ");
      write_text(os, top.node->default_value.str());
      start_line(os, indentation, top.indent, "}");
      frames.pop_back();
    }
  }
}

void SwitchDecision::Case_display(std::ostream& os, const std::pair<Feature, Decision*>& branch,
                                  int indent) {
  Indentation indentation;
  start_line(os, indentation, indent, "case ");
  write_text(os, branch.first.str());
  os.put(':');
  branch.second->display(os, indent);
}

const Feature& TerminalDecision::run(Feature* const& /*features*/) const {
  return value;
}

int TerminalDecision::size() const {
  return 1;
}

void TerminalDecision::display(std::ostream& os, int indent) const {
  Indentation indentation;
  start_line(os, indentation, indent, "return ");
  write_text(os, value.str());
}

Decision* load_Decision(std::istream& stream) {
  DecisionText in(stream);
  if (skip_blanks(in) != '[') fatal_message(-1, "Decision tree: Ooops opening bracket\n");
  in.next();
  return new SwitchDecision(std::move(in));
}

std::ostream& operator<<(std::ostream& os, const Decision& tree) {
  tree.display(os, 0);
  return os;
}
