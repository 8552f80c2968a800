// The list-node allocator: distinct, aligned nodes, reused once freed.
#include "base/node_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <set>
#include <string>

#include "phonemes/phoneme.h"

namespace {

struct alignas(16) Wide {
  long double value = 0;
  char tag = 0;
};

TEST(NodePoolTest, NodesAreDistinctAlignedAndHoldTheirValues) {
  // More than one block's worth, of two node sizes at once.
  std::list<std::string, node_pool::Allocator<std::string>> strings;
  std::list<Wide, node_pool::Allocator<Wide>> wides;
  std::set<const void*> seen;
  for (int i = 0; i < 2000; ++i) {
    strings.push_back(
        std::string(static_cast<std::size_t>(i % 40), static_cast<char>('a' + i % 26)));
    wides.push_back({static_cast<long double>(i), static_cast<char>(i)});
    EXPECT_TRUE(seen.insert(&strings.back()).second);
    EXPECT_TRUE(seen.insert(&wides.back()).second);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&wides.back()) % alignof(Wide), 0u);
  }
  int i = 0;
  auto wide = wides.begin();
  for (const std::string& s : strings) {
    EXPECT_EQ(s, std::string(static_cast<std::size_t>(i % 40), static_cast<char>('a' + i % 26)));
    EXPECT_EQ(wide->value, static_cast<long double>(i));
    ++wide;
    ++i;
  }
}

TEST(NodePoolTest, FreedNodesAreHandedOutAgain) {
  if (!node_pool::kPooled) GTEST_SKIP() << "nodes are allocated one by one under the sanitizers";
  std::set<const void*> first;
  {
    LPhonemePlus phonemes;
    for (int i = 0; i < 600; ++i) phonemes.emplace_back(std::string("a"));
    for (const PhonemePlus& p : phonemes) first.insert(&p);
  }
  LPhonemePlus again;
  for (int i = 0; i < 600; ++i) again.emplace_back(std::string("b"));
  int reused = 0;
  for (const PhonemePlus& p : again) reused += first.count(&p) != 0 ? 1 : 0;
  EXPECT_EQ(reused, 600);
}

// Lists of the same element type share the pool: elements move between them
// by splicing, and copies are independent.
TEST(NodePoolTest, SplicedAndCopiedListsKeepTheirElements) {
  LPhonemePlus a, b;
  a.ReadPhonologic("p q1 r");
  b.ReadPhonologic("s");
  b.splice(b.begin(), a, std::next(a.begin()));
  LPhonemePlus copy = b;
  b.front().name = "changed";
  a.clear();
  std::string names;
  for (const PhonemePlus& p : copy) names += p.name + p.proso + " ";
  EXPECT_EQ(names, "q1 s ");
  EXPECT_EQ(b.front().name, "changed");
}

}  // namespace
