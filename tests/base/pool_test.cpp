// The size-class pools: pieces of every class, reuse, and the spare lists
// that keep memory bounded when threads free what others took.
#include "base/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

// Defined by the AddressSanitizer runtime, whichever compiler linked it in.
extern "C" void __asan_init() __attribute__((weak));

namespace {

// A build with AddressSanitizer's runtime uses no pool, so that a piece used
// after it was freed is caught: with GCC and with clang alike.
TEST(PoolTest, NoPoolUnderAddressSanitizer) {
  const bool asan_runtime = &__asan_init != nullptr;
  EXPECT_EQ(pool::kAddressSanitizer, asan_runtime);
  EXPECT_EQ(pool::kPooled, !asan_runtime);
}

// Each test has a pool of its own: a class's lists are shared by every user
// of the same parameters.
template <int Id>
using Pool = pool::SizeClasses<16 * Id, 4, 16 * Id * 64>;

TEST(PoolTest, PiecesOfEveryClassAreDistinctAlignedAndKeepTheirBytes) {
  using P = Pool<1>;
  std::vector<std::pair<void*, std::size_t>> pieces;
  std::set<std::uintptr_t> starts;
  for (int i = 0; i < 3000; ++i) {
    std::size_t size_class = 1 + static_cast<std::size_t>(i % 4);
    auto* piece = static_cast<unsigned char*>(P::take(size_class));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece) % 16, 0u);
    std::memset(piece, i & 0xFF, size_class * 16);
    EXPECT_TRUE(starts.insert(reinterpret_cast<std::uintptr_t>(piece)).second);
    pieces.emplace_back(piece, size_class);
  }
  // No two pieces overlap.
  std::uintptr_t previous_end = 0;
  std::vector<std::pair<std::uintptr_t, std::size_t>> sorted;
  for (auto [piece, size_class] : pieces)
    sorted.emplace_back(reinterpret_cast<std::uintptr_t>(piece), size_class * 16);
  std::sort(sorted.begin(), sorted.end());
  for (auto [start, size] : sorted) {
    EXPECT_GE(start, previous_end);
    previous_end = start + size;
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    auto* piece = static_cast<unsigned char*>(pieces[i].first);
    for (std::size_t b = 0; b < pieces[i].second * 16; ++b)
      ASSERT_EQ(piece[b], static_cast<unsigned char>(i & 0xFF)) << i;
  }
  for (auto [piece, size_class] : pieces) P::give(piece, size_class);
}

TEST(PoolTest, FreedPiecesAreHandedOutAgainByClass) {
  using P = Pool<2>;
  std::set<void*> freed;
  for (int i = 0; i < 100; ++i) freed.insert(P::take(3));
  for (void* piece : freed) P::give(piece, 3);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(freed.count(P::take(3)), 1u);
  // Another class does not get them.
  EXPECT_EQ(freed.count(P::take(2)), 0u);
}

// One thread takes, another frees: what the second keeps is bounded, and
// the first gets the rest back instead of making new blocks.
TEST(PoolTest, PiecesFreedByAnotherThreadComeBack) {
  using P = Pool<3>;
  constexpr std::size_t kPieces = 3 * P::kSpillEvery;
  std::vector<void*> taken;
  for (std::size_t i = 0; i < kPieces; ++i) taken.push_back(P::take(1));
  std::thread([&] {
    for (void* piece : taken) P::give(piece, 1);
  }).join();
  std::set<void*> before(taken.begin(), taken.end());
  std::size_t reused = 0;
  for (std::size_t i = 0; i < kPieces; ++i) reused += before.count(P::take(1));
  EXPECT_GE(reused, kPieces - P::kSpillEvery);
}

// A thread that ends gives its free pieces to the threads after it.
TEST(PoolTest, AThreadThatEndsGivesItsPiecesBack) {
  using P = Pool<4>;
  std::set<void*> freed;
  std::thread([&] {
    std::vector<void*> pieces;
    for (int i = 0; i < 200; ++i) pieces.push_back(P::take(2));
    for (void* piece : pieces) P::give(piece, 2);
    freed.insert(pieces.begin(), pieces.end());
  }).join();
  std::size_t reused = 0;
  for (int i = 0; i < 200; ++i) reused += freed.count(P::take(2));
  EXPECT_EQ(reused, 200u);
}

// Threads at work on one pool at once, each with pieces of its own; the
// ThreadSanitizer build reports any access to shared state without its lock.
TEST(PoolTest, ThreadsTakeAndGiveAtOnce) {
  using P = Pool<5>;
  auto work = [](unsigned char seed) {
    std::vector<unsigned char*> pieces;
    for (int round = 0; round < 20; ++round) {
      for (int i = 0; i < 3000; ++i) {
        auto* piece = static_cast<unsigned char*>(P::take(1 + i % 4));
        piece[0] = seed;
        pieces.push_back(piece);
      }
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i][0], seed);
        P::give(pieces[i], 1 + i % 4);
      }
      pieces.clear();
    }
  };
  std::vector<std::thread> threads;
  for (unsigned char seed = 1; seed <= 4; ++seed) threads.emplace_back(work, seed);
  for (std::thread& thread : threads) thread.join();
}

// A thread takes a spare list many spills long at once (as after a line of a
// million phonemes) and spills again while it holds it: every piece stays in
// the pool, once, and comes back without a new block.
TEST(PoolTest, ALongSpareListTakenAndSpilledLosesNoPiece) {
  using P = Pool<6>;
  constexpr std::size_t kPieces = 10 * P::kSpillEvery + 123;
  std::vector<void*> taken;
  for (std::size_t i = 0; i < kPieces; ++i) taken.push_back(P::take(1));
  const std::set<void*> all(taken.begin(), taken.end());
  ASSERT_EQ(all.size(), kPieces);
  for (void* piece : taken) P::give(piece, 1);
  // Half of them back: the thread's own few, then the whole spare list.
  std::vector<void*> half;
  for (std::size_t i = 0; i < kPieces / 2; ++i) half.push_back(P::take(1));
  for (void* piece : half) P::give(piece, 1);
  // (what is left of the latest block is cut before the free lists are
  // asked: a block of this pool holds 63 pieces of the class)
  std::set<void*> again;
  std::size_t reused = 0;
  for (std::size_t i = 0; i < kPieces; ++i) {
    void* piece = P::take(1);
    reused += all.count(piece);
    EXPECT_TRUE(again.insert(piece).second);
  }
  EXPECT_GE(reused, kPieces - 63);
  for (void* piece : again) P::give(piece, 1);
}

TEST(PoolTest, FixedSizePiecesHoldTheirType) {
  struct alignas(16) Wide {
    long double value;
    char tag;
  };
  using Wides = pool::FixedSize<sizeof(Wide), alignof(Wide), 8>;
  std::vector<Wide*> wides;
  for (int i = 0; i < 100; ++i) {
    auto* wide = new (Wides::take()) Wide{static_cast<long double>(i), static_cast<char>(i)};
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % alignof(Wide), 0u);
    wides.push_back(wide);
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(wides[static_cast<std::size_t>(i)]->value, i);
  for (Wide* wide : wides) Wides::give(wide);
}

}  // namespace
