// Interned features: one element per distinct string, compared by identity.
#include "text/feature.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(FeatureTest, EqualStringsShareOneElement) {
  Feature a("feature-test-shared");
  std::size_t interned = Feature::aux_set.size();
  Feature b(std::string("feature-test-") + "shared");
  Feature copy = a;
  EXPECT_EQ(Feature::aux_set.size(), interned);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == copy);
  EXPECT_EQ(&a.str(), &b.str());
  EXPECT_EQ(&a.str(), &*Feature::aux_set.find("feature-test-shared"));
  EXPECT_EQ(a.str(), "feature-test-shared");
}

TEST(FeatureTest, StringsThatDifferInAnyByteDiffer) {
  const std::string strings[] = {
      "",     "a", "A", "a ",  std::string("a\0b", 3), std::string("a\0c", 3), "\xff",
      "\xfe", "-", "_", "k+s",
  };
  for (const std::string& left : strings) {
    for (const std::string& right : strings) {
      EXPECT_EQ(Feature(left) == Feature(right), left == right)
          << '"' << left << "\" vs \"" << right << '"';
    }
    EXPECT_EQ(Feature(left).str(), left);
  }
}

TEST(FeatureTest, NewStringGrowsTheSetByOne) {
  std::size_t before = Feature::aux_set.size();
  Feature first("feature-test-new-string");
  EXPECT_EQ(Feature::aux_set.size(), before + 1);
  Feature second("feature-test-new-string");
  EXPECT_EQ(Feature::aux_set.size(), before + 1);
}

TEST(FeatureTest, FeatureWithoutStringEqualsNoInternedOne) {
  Feature nothing;
  EXPECT_TRUE(nothing.refers_to_nothing());
  EXPECT_TRUE(nothing == Feature());
  EXPECT_FALSE(nothing == Feature(""));
  EXPECT_EQ(nothing.str(), "");
  EXPECT_FALSE(Feature("").refers_to_nothing());
}

TEST(FeatureTest, LookupFindsInternedStringsAndNeverGrowsTheSet) {
  Feature known("feature-test-known");
  std::size_t before = Feature::aux_set.size();
  EXPECT_TRUE(Feature::lookup("feature-test-known") == known);
  Feature unknown = Feature::lookup("feature-test-never-interned");
  EXPECT_TRUE(unknown.refers_to_nothing());
  EXPECT_FALSE(unknown == known);
  EXPECT_EQ(Feature::aux_set.size(), before);
}

// Threads that intern and look up the same strings at once agree on every
// element: one per string, whoever made it first.
TEST(FeatureTest, ThreadsInternAndLookUpAtOnce) {
  constexpr int kThreads = 4, kStrings = 2048;
  auto text = [](int n) { return "feature-test-thread-" + std::to_string(n); };
  // made[t][n]: the element thread t got for string n.
  std::vector<std::vector<const std::string*>> made(kThreads,
                                                    std::vector<const std::string*>(kStrings));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made, &text] {
      for (int i = 0; i < kStrings; ++i) {
        int n = (i * (2 * t + 1)) % kStrings;  // an order of its own
        made[t][n] = &Feature(text(n)).str();
        Feature::lookup(text((n + 1) % kStrings));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int n = 0; n < kStrings; ++n)
    for (int t = 0; t < kThreads; ++t) ASSERT_EQ(made[t][n], &Feature(text(n)).str()) << n;
}

}  // namespace
