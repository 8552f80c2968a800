// An allocator for list nodes: each node size has a pool of its own.
#pragma once

#include <cstddef>
#include <memory>

#include "base/pool.h"

// Every line makes and frees its lists of phonemes, pitch targets and tokens,
// one node per element; a pool of the node's size hands them out and takes
// them back in a few instructions (see base/pool.h).
namespace node_pool {

inline constexpr bool kPooled = pool::kPooled;

template <class T>
class Allocator {
 public:
  using value_type = T;

  Allocator() noexcept = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (kPooled && n == 1) return static_cast<T*>(Nodes::take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (kPooled && n == 1) return Nodes::give(p);
    std::allocator<T>().deallocate(p, n);
  }

  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }

 private:
  static constexpr std::size_t kBlockNodes = 256;
  using Nodes = pool::FixedSize<sizeof(T), alignof(T), kBlockNodes>;
};

}  // namespace node_pool
