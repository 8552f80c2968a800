// Decision trees over feature vectors, read from their bracket text.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <typeinfo>
#include <utility>
#include <vector>

#include "text/feature.h"

// A node of a decision tree.
class Decision {
 public:
  Decision() = default;
  Decision(const Decision&) = delete;
  Decision& operator=(const Decision&) = delete;
  virtual ~Decision() = default;

  // The answer for the feature vector `features` (its first element), held in
  // the tree.
  virtual const Feature& run(Feature* const& features) const = 0;
  // Nodes plus branches of the subtree.
  virtual int size() const = 0;
  // Prints the subtree, each line preceded by a line end and `indent` spaces.
  virtual void display(std::ostream& os, int indent) const = 0;

  // True for a SwitchDecision. Walks tell switches from leaves by this flag
  // at every step, which costs no look-up of the dynamic type.
  bool is_switch() const { return switch_node; }

 private:
  friend class SwitchDecision;
  struct SwitchNode {};
  explicit Decision(SwitchNode) : switch_node(true) {}

  bool switch_node = false;
};

// An inner node: tests one feature against its branch keys.
//
// Reading, running, sizing, printing and destruction all walk the subtree with
// explicit stacks, so a tree nested a million levels deep costs heap, never
// call stack. The walks step into every SwitchDecision below this one
// themselves, hence `final`: a subclass would not get its own overrides called.
class SwitchDecision final : public Decision {
 public:
  using Case = std::pair<Feature, Decision*>;

  // Reads one switch node with all of its subtrees, from just after its
  // opening bracket up to and including its closing bracket. Raises -1 on a
  // faulty text; the part already read is freed.
  explicit SwitchDecision(std::istream& in);
  ~SwitchDecision() override;

  const Feature& run(Feature* const& features) const override;
  int size() const override;
  void display(std::ostream& os, int indent) const override;

  // Switch nodes come from large blocks, in the order they are made.
  static void* operator new(std::size_t size);
  static void operator delete(void* node, std::size_t size) noexcept;

  // Prints one branch: a line end, `indent` spaces, "case ", the key, ":" and
  // the subtree at the same indent.
  static void Case_display(std::ostream& os, const std::pair<Feature, Decision*>& branch,
                           int indent);

  // Read-only views for tools that inspect a tree.
  int get_feature_index() const { return feature_index; }
  const std::vector<Case>& get_cases() const { return cases; }
  const Feature& get_default_value() const { return default_value; }

 private:
  struct HeadOnly {};
  // Reads only the feature number and the default; the caller fills `cases`.
  SwitchDecision(std::istream& in, HeadOnly);
  void read_head(std::istream& in);
  void read_body(std::istream& in);
  // Deletes every subtree below `cases` without recursion and empties it.
  static void delete_cases(std::vector<Case>& cases);

  int feature_index = 0;    // counted from 1
  std::vector<Case> cases;  // in file order; the first matching key wins
  Feature default_value;
};

// A leaf: one answer.
class TerminalDecision final : public Decision {
 public:
  explicit TerminalDecision(const Feature& value_) : value(value_) {}

  const Feature& run(Feature* const& features) const override;
  int size() const override;
  void display(std::ostream& os, int indent) const override;

  const Feature& get_value() const { return value; }

  // True for a leaf of a tree that was read: the reader makes one leaf per
  // answer and shares it between all trees that give it, for as long as the
  // program runs, so no tree ever deletes it.
  bool is_shared() const { return shared; }

 private:
  friend class SwitchDecision;
  Feature value;
  bool shared = false;
};

// The node as a switch, or null for a leaf: what a dynamic_cast answers, by
// the flag that only SwitchDecision sets, where a dynamic_cast would search
// the class hierarchy on every step of a walk.
inline const SwitchDecision* as_switch(const Decision* node) {
  return node != nullptr && node->is_switch() ? static_cast<const SwitchDecision*>(node) : nullptr;
}
inline SwitchDecision* as_switch(Decision* node) {
  return const_cast<SwitchDecision*>(as_switch(static_cast<const Decision*>(node)));
}

// The node as a leaf, or null; TerminalDecision is final too.
inline const TerminalDecision* as_leaf(const Decision* node) {
  return node != nullptr && typeid(*node) == typeid(TerminalDecision)
             ? static_cast<const TerminalDecision*>(node)
             : nullptr;
}

// Reads one tree: white space, "[" and a switch body. Raises -1 on a faulty
// text. The stream is left right behind the closing bracket.
Decision* load_Decision(std::istream& in);

// Prints the tree with display(os, 0): the first line is empty and no line end
// follows the final "}".
std::ostream& operator<<(std::ostream& os, const Decision& tree);
