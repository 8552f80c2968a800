// Decision trees: reading the bracket text, running, sizing and printing.
#include "text/decision.h"

#include <charconv>
#include <climits>
#include <memory>
#include <string>

#include "driver/diagnostics.h"

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

[[noreturn]] void unbalanced() {
  fatal_message(-1, "Decision tree: Ooops, unbalanced brackets in the decision tree\n");
}

// The tree text is read straight from the stream buffer, byte by byte, with
// its own notion of white space: no locale is consulted.

// Skips white space and returns the next byte without taking it, or kEnd.
int skip_blanks(std::istream& in) {
  if (!in.good()) return kEnd;
  std::streambuf* buffer = in.rdbuf();
  int c = buffer->sgetc();
  while (c != kEnd && is_blank(c)) c = buffer->snextc();
  if (c == kEnd) in.setstate(std::ios::eofbit);
  return c;
}

// Reads one white-space-delimited word of any length; false at the end of the
// text. The byte after the word is left in the stream.
bool read_word(std::istream& in, std::string& word) {
  word.clear();
  int c = skip_blanks(in);
  if (c == kEnd) {
    in.setstate(std::ios::failbit);
    return false;
  }
  std::streambuf* buffer = in.rdbuf();
  do {
    word.push_back(static_cast<char>(c));
    c = buffer->snextc();
  } while (c != kEnd && !is_blank(c));
  if (c == kEnd) in.setstate(std::ios::eofbit);
  return true;
}

// Reads an optionally signed decimal integer, leaving the byte after its
// digits in the stream; false when there is none or it does not fit an int.
bool read_int(std::istream& in, int& value) {
  int c = skip_blanks(in);
  std::streambuf* buffer = in.rdbuf();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = buffer->snextc();
  }
  if (c < '0' || c > '9') {
    in.setstate(std::ios::failbit);
    return false;
  }
  long long magnitude = 0;
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  while (c >= '0' && c <= '9') {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (c - '0');
    c = buffer->snextc();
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

}  // namespace

SwitchDecision::SwitchDecision(std::istream& in) {
  read_head(in);
  try {
    read_body(in);
  } catch (...) {
    // No destructor runs for a half-built node: free what was read.
    delete_cases(cases);
    throw;
  }
}

SwitchDecision::SwitchDecision(std::istream& in, HeadOnly) {
  read_head(in);
}

SwitchDecision::~SwitchDecision() {
  delete_cases(cases);
}

void SwitchDecision::read_head(std::istream& in) {
  if (!read_int(in, feature_index) || feature_index == 0)
    fatal_message(-1, "SwitchDecision: Ooops, didn't read a feature\n");
  std::string word;
  if (!read_word(in, word)) unbalanced();
  // Taken without any test: even a bracket is a default.
  default_value = Feature(word);
}

void SwitchDecision::read_body(std::istream& in) {
  // The switches whose closing bracket is still ahead, innermost last.
  std::vector<SwitchDecision*> open{this};
  std::string word;
  while (!open.empty()) {
    if (!read_word(in, word)) unbalanced();
    if (word == "]") {
      open.pop_back();
      continue;
    }
    Feature key(word);
    if (!read_word(in, word)) unbalanced();
    SwitchDecision* node = open.back();
    if (word == "[") {
      std::unique_ptr<SwitchDecision> child(new SwitchDecision(in, HeadOnly{}));
      node->cases.emplace_back(key, child.get());
      open.push_back(child.release());
    } else {
      std::unique_ptr<Decision> leaf(new TerminalDecision(Feature(word)));
      node->cases.emplace_back(key, leaf.get());
      leaf.release();
    }
  }
}

void SwitchDecision::delete_cases(std::vector<Case>& cases) {
  if (cases.empty()) return;
  // Each switch hands its subtrees over before it is deleted, so no
  // destructor ever has more than its own node to free. First case first.
  std::vector<Decision*> pending;
  for (auto it = cases.rbegin(); it != cases.rend(); ++it) pending.push_back(it->second);
  cases.clear();
  while (!pending.empty()) {
    Decision* node = pending.back();
    pending.pop_back();
    if (auto* inner = dynamic_cast<SwitchDecision*>(node)) {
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
    const auto* inner = dynamic_cast<const SwitchDecision*>(next);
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
      if (const auto* inner = dynamic_cast<const SwitchDecision*>(branch.second))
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
      if (const auto* inner = dynamic_cast<const SwitchDecision*>(branch.second)) {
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

Decision* load_Decision(std::istream& in) {
  if (skip_blanks(in) != '[') fatal_message(-1, "Decision tree: Ooops opening bracket\n");
  in.rdbuf()->sbumpc();
  return new SwitchDecision(in);
}

std::ostream& operator<<(std::ostream& os, const Decision& tree) {
  tree.display(os, 0);
  return os;
}
