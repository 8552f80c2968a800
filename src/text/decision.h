// Decision trees over feature vectors, read from their bracket text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <ostream>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "text/feature.h"

// The tree text as the reader takes it in: see decision.cpp.
class DecisionText;

// Where the case arrays of switches live: small arrays are cut from large
// blocks, with no bookkeeping of their own, and freed ones are kept for
// arrays of their size; large ones come from the heap. Under
// AddressSanitizer every array is allocated on its own.
struct CaseArrays {
  static void* allocate(std::size_t bytes);
  static void release(void* array, std::size_t bytes) noexcept;
};

// A switch's branches: a growable array, as std::vector is, in two thirds of
// a vector's room (a pointer and two 32-bit counts), since a tree holds tens of
// thousands of them. Its memory comes from CaseArrays; its elements need no
// destructor.
template <class T>
class CaseArray {
  static_assert(std::is_trivially_destructible_v<T> && std::is_nothrow_copy_constructible_v<T>);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<T*>;
  using const_reverse_iterator = std::reverse_iterator<const T*>;

  CaseArray() = default;
  CaseArray(const CaseArray&) = delete;
  CaseArray& operator=(const CaseArray&) = delete;
  ~CaseArray() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  // The elements of [first, last), in room of exactly their number.
  template <class It>
  void assign(It first, It last) {
    const auto n = static_cast<std::size_t>(std::distance(first, last));
    T* room = n == 0 ? nullptr : allocate(n);
    std::uninitialized_copy(first, last, room);
    release();
    data_ = room;
    size_ = capacity_ = static_cast<std::uint32_t>(n);
  }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) grow();
    T* made = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
    ++size_;
    return *made;
  }
  void push_back(const T& value) { emplace_back(value); }
  // Empties the array and gives its room back.
  void clear() noexcept {
    release();
    data_ = nullptr;
    size_ = capacity_ = 0;
  }

 private:
  static T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) throw std::bad_array_new_length();
    return static_cast<T*>(CaseArrays::allocate(n * sizeof(T)));
  }
  void release() noexcept {
    if (data_ != nullptr) CaseArrays::release(data_, std::size_t{capacity_} * sizeof(T));
  }
  void grow() {
    std::size_t wanted = capacity_ == 0 ? 1 : 2 * std::size_t{capacity_};
    T* room = allocate(wanted);
    std::uninitialized_copy(begin(), end(), room);
    release();
    data_ = room;
    capacity_ = static_cast<std::uint32_t>(wanted);
  }

  T* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};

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
  using Cases = CaseArray<Case>;

  // Reads one switch node with all of its subtrees, from just after its
  // opening bracket up to and including its closing bracket. Raises -1 on a
  // faulty text; the part already read is freed.
  explicit SwitchDecision(std::istream& in);
  // The same from the reader's view of the text.
  explicit SwitchDecision(DecisionText&& in);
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
  const Cases& get_cases() const { return cases; }
  const Feature& get_default_value() const { return default_value; }

 private:
  // A switch whose head was read before; the caller fills `cases`.
  SwitchDecision(int feature_index_, const Feature& default_value_)
      : Decision(SwitchNode{}), feature_index(feature_index_), default_value(default_value_) {}
  // Reads the feature number and the default.
  static void read_head(DecisionText& in, int& feature_index, Feature& default_value);
  void read_body(DecisionText& in);
  // Deletes every subtree below `cases` without recursion and empties it.
  template <class CaseList>
  static void delete_cases(CaseList& cases);

  int feature_index = 0;  // counted from 1
  Cases cases;            // in file order; the first matching key wins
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
