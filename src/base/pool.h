// Pools: many small pieces of a few sizes, cut from large blocks.
#pragma once

#include <cstddef>
#include <mutex>
#include <new>

namespace pool {

// True when AddressSanitizer instruments the build. GCC says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Every pool of the system asks this one question. Under AddressSanitizer no
// pool is used and every piece is allocated on its own, so that a piece used
// after it was freed is caught.
inline constexpr bool kPooled = !kAddressSanitizer;

// Pieces of Step, 2 × Step, ... Classes × Step bytes ("size classes" 1 to
// Classes). Each thread hands out and takes back pieces on its own, with no
// lock: a free list per class, and the unused end of its latest block, from
// which pieces are cut in the order they are asked for, so that pieces made
// one after the other lie together and a block's pages are touched only as it
// fills. A piece may be freed by another thread than the one that took it; it
// then joins that thread's free list.
//
// Blocks are kept for the process (linked through their first bytes, so that
// leak checkers see them), so what stays allocated is about the most that was
// ever in use at once. Shared spare lists, under a lock, keep that so however
// threads share the work: every kSpillEvery pieces it takes back of a class, a
// thread puts its whole free list of the class there, and a thread that runs
// out takes the spare list of the class before it makes a new block. So a
// thread that only frees what others take keeps fewer than kSpillEvery pieces
// of a class. A thread that ends puts its free pieces there too, if it ever
// took any.
template <std::size_t Step, std::size_t Classes, std::size_t BlockBytes>
class SizeClasses {
  static_assert(Step % alignof(void*) == 0);
  static_assert(Classes * Step + Step <= BlockBytes);

 public:
  static constexpr std::size_t kSpillEvery = 4096;

  // A piece of `size_class` × Step bytes. Blocks have the default alignment of
  // new and pieces lie at multiples of Step from their start, so a piece is
  // aligned to every power of two that divides both.
  static void* take(std::size_t size_class) {
    Local& local = local_;
    if (Free* piece = local.free[size_class]) {
      local.free[size_class] = piece->next;
      return piece;
    }
    const std::size_t size = size_class * Step;
    if (static_cast<std::size_t>(local.end - local.next) >= size) {
      void* piece = local.next;
      local.next += size;
      return piece;
    }
    return refill(local, size_class);
  }

  // Takes back a piece that take(size_class) handed out.
  static void give(void* piece, std::size_t size_class) noexcept {
    Local& local = local_;
    auto* freed = static_cast<Free*>(piece);
    // The first piece of an empty list is its last one as well.
    if (local.free[size_class] == nullptr) local.last[size_class] = freed;
    freed->next = local.free[size_class];
    local.free[size_class] = freed;
    if (++local.given[size_class] == kSpillEvery) [[unlikely]]
      spill(local, size_class);
  }

 private:
  struct Free {
    Free* next;
  };
  // A thread's own state: plain data, so that reaching it costs no check.
  // A list's last piece is kept beside its first, so that a list of any
  // length joins another at once: a thread that took a long spare list (after
  // a line of a million phonemes, say) would otherwise walk all of it at each
  // spill.
  struct Local {
    Free* free[Classes + 1];
    Free* last[Classes + 1];         // the last piece of `free`; stale while it is empty
    std::size_t given[Classes + 1];  // pieces taken back since the last spill
    std::byte* next;
    std::byte* end;
    bool enlisted;  // its hand-back at the end of the thread is registered
  };
  // Gives the thread's pieces to the spare lists when the thread ends.
  struct HandBack {
    HandBack() noexcept { local_.enlisted = true; }
    ~HandBack() { hand_back(); }
  };
  static constexpr std::size_t kHeader = Step;  // the link to the block before

  [[gnu::noinline]] static void* refill(Local& local, std::size_t size_class) {
    if (!local.enlisted) {
      static thread_local HandBack hand_back_at_exit;
      (void)hand_back_at_exit;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (Free* spare = spare_[size_class]) {
      spare_[size_class] = nullptr;
      local.free[size_class] = spare->next;
      local.last[size_class] = spare_last_[size_class];
      return spare;
    }
    // What is left of the block is too small for this class; it is not used.
    auto* block = static_cast<std::byte*>(::operator new(BlockBytes));
    *reinterpret_cast<std::byte**>(block) = blocks_;
    blocks_ = block;
    local.next = block + kHeader + size_class * Step;
    local.end = block + BlockBytes;
    return block + kHeader;
  }

  // Puts the thread's free list of the class on the spare list; the caller
  // holds the lock.
  static void put_spare(Local& local, std::size_t size_class) noexcept {
    local.given[size_class] = 0;
    Free* first = local.free[size_class];
    if (first == nullptr) return;
    Free* last = local.last[size_class];
    if (spare_[size_class] == nullptr) spare_last_[size_class] = last;
    last->next = spare_[size_class];
    spare_[size_class] = first;
    local.free[size_class] = nullptr;
  }

  [[gnu::noinline]] static void spill(Local& local, std::size_t size_class) noexcept {
    std::lock_guard<std::mutex> lock(mutex_);
    put_spare(local, size_class);
  }

  static void hand_back() noexcept {
    Local& local = local_;
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t size_class = 1; size_class <= Classes; ++size_class)
      put_spare(local, size_class);
    // The rest of the block, in the largest pieces that fit.
    while (static_cast<std::size_t>(local.end - local.next) >= Step) {
      std::size_t left = static_cast<std::size_t>(local.end - local.next) / Step;
      std::size_t size_class = left < Classes ? left : Classes;
      auto* piece = reinterpret_cast<Free*>(local.next);
      if (spare_[size_class] == nullptr) spare_last_[size_class] = piece;
      piece->next = spare_[size_class];
      spare_[size_class] = piece;
      local.next += size_class * Step;
    }
    local.next = local.end = nullptr;
  }

  inline static thread_local Local local_{};
  inline static std::mutex mutex_;
  inline static Free* spare_[Classes + 1] = {};
  inline static Free* spare_last_[Classes + 1] = {};  // stale while its list is empty
  inline static std::byte* blocks_ = nullptr;
};

// Room a piece of `size` bytes and alignment `align` takes in a pool.
constexpr std::size_t stride(std::size_t size, std::size_t align) {
  std::size_t a = align < alignof(void*) ? alignof(void*) : align;
  std::size_t s = size < sizeof(void*) ? sizeof(void*) : size;
  return (s + a - 1) / a * a;
}

// Pieces of one size, from blocks of BlockPieces pieces.
template <std::size_t Size, std::size_t Align, std::size_t BlockPieces>
class FixedSize {
  static_assert(Align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  static constexpr std::size_t kStride = stride(Size, Align);
  using Pieces = SizeClasses<kStride, 1, kStride * BlockPieces>;

 public:
  static void* take() { return Pieces::take(1); }
  static void give(void* piece) noexcept { Pieces::give(piece, 1); }
};

}  // namespace pool
