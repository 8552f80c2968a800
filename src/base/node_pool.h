// An allocator for list nodes: each node size has a free list of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Every line makes and frees its lists of phonemes, pitch targets and tokens,
// one node per element; a free list of the node's size hands them out and
// takes them back in a few instructions. Nodes come from blocks that are kept
// for the process, so what stays allocated is the most that was ever in use at
// once. The system is single-threaded. Under AddressSanitizer every node is
// allocated on its own, so that a node used after it was freed is caught.
namespace node_pool {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif

template <std::size_t Size, std::size_t Align>
class FreeList {
 public:
  static void* take() {
    if (head_ == nullptr) refill();
    Free* node = head_;
    head_ = node->next;
    return node;
  }
  static void give(void* node) noexcept {
    auto* freed = static_cast<Free*>(node);
    freed->next = head_;
    head_ = freed;
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kAlign = Align < alignof(Free) ? alignof(Free) : Align;
  static constexpr std::size_t kStride =
      ((Size < sizeof(Free) ? sizeof(Free) : Size) + kAlign - 1) / kAlign * kAlign;
  static constexpr std::size_t kBlockNodes = 256;
  static_assert(kAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  // The first node of a block links it to the block before, so every block
  // stays reachable.
  static void refill() {
    auto* block = static_cast<std::byte*>(::operator new(kStride* kBlockNodes));
    *reinterpret_cast<void**>(block) = blocks_;
    blocks_ = block;
    for (std::size_t i = kBlockNodes - 1; i > 0; --i) give(block + i * kStride);
  }

  inline static Free* head_ = nullptr;
  inline static void* blocks_ = nullptr;
};

template <class T>
class Allocator {
 public:
  using value_type = T;

  Allocator() noexcept = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (kPooled && n == 1) return static_cast<T*>(FreeList<sizeof(T), alignof(T)>::take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (kPooled && n == 1) return FreeList<sizeof(T), alignof(T)>::give(p);
    std::allocator<T>().deallocate(p, n);
  }

  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace node_pool
