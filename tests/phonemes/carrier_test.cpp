// Carrier insertion: the marker's prosody values and the splice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonemes/carrier.h"
#include "phonemes/phofile.h"
#include "support/test_support.h"

namespace {

using test_support::TempDir;

LPhonemePlus carrier_from(const std::string& text) {
  TempDir dir;
  LPhonemePlus list;
  list.ReadPhofile(dir.write("carrier.pho", text).c_str());
  return list;
}

LPhonemePlus phonemes(std::initializer_list<const char*> names) {
  LPhonemePlus list;
  for (const char* name : names) {
    PhonemePlus p;
    p.name = name;
    p.duration = 10;
    p.pitch.emplace_back(50, 100);
    list.push_back(p);
  }
  return list;
}

std::vector<std::string> names(const LPhonemePlus& list) {
  std::vector<std::string> out;
  for (const PhonemePlus& p : list) out.push_back(p.name);
  return out;
}

using Names = std::vector<std::string>;

TEST(CarrierTest, MarkerValuesComeBackInFileOrder) {
  LPhonemePlus carrier = carrier_from("_ 100\n;;INSERT 150 30 1.25\n;;INSERT 90 10 2\n_ 100\n");
  double base = 0, range = 0, factor = 0;
  EXPECT_EQ(carrier.get_param_insert(base, range, factor), 1);
  EXPECT_EQ(base, 150);
  EXPECT_EQ(range, 30);
  EXPECT_EQ(factor, 1.25);
}

TEST(CarrierTest, NoMarkerLeavesTheArgumentsAlone) {
  // ";;INSERTX" is a name like any other, not a marker.
  LPhonemePlus carrier = phonemes({"_", ";;INSERTX", ";;", "_"});
  double base = 1, range = 2, factor = 3;
  EXPECT_EQ(carrier.get_param_insert(base, range, factor), 0);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(range, 2);
  EXPECT_EQ(factor, 3);
  EXPECT_EQ(LPhonemePlus().get_param_insert(base, range, factor), 0);
}

// The values are the marker's own fields, whatever its duration and targets.
TEST(CarrierTest, HandMadeMarkerGivesItsValuesOrNone) {
  LPhonemePlus carrier;
  PhonemePlus marker;
  marker.name = ";;INSERT";
  marker.duration = 0.5;
  marker.pitch.emplace_back(7, 8);
  carrier.push_back(marker);
  double base = 1, range = 2, factor = 3;
  EXPECT_EQ(carrier.get_param_insert(base, range, factor), 1);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(range, 2);
  EXPECT_EQ(factor, 3);

  carrier.front().marker = CarrierMarker{110, 25, 0.75};
  EXPECT_EQ(carrier.get_param_insert(base, range, factor), 1);
  EXPECT_EQ(base, 110);
  EXPECT_EQ(range, 25);
  EXPECT_EQ(factor, 0.75);
}

TEST(CarrierTest, MarkerValuesAreCopiedWithTheRecord) {
  LPhonemePlus carrier = carrier_from(";;INSERT 150 30 1.25\n");
  LPhonemePlus copy = carrier;
  carrier.front().marker->base = 99;
  double base = 0, range = 0, factor = 0;
  ASSERT_EQ(copy.get_param_insert(base, range, factor), 1);
  EXPECT_EQ(base, 150);
}

TEST(CarrierTest, TargetReplacesTheFirstMarker) {
  LPhonemePlus carrier = carrier_from("s 80\n;;INSERT 130 40 1\nt 90\n;;INSERT 100 20 1\n");
  LPhonemePlus word = phonemes({"w", "o", "d"});
  carrier.insert_target(word);
  EXPECT_EQ(names(carrier), (Names{"s", "w", "o", "d", "t", ";;INSERT"}));
  EXPECT_EQ(names(word), (Names{"w", "o", "d"}));
  // The copies are deep: changing the word later leaves the carrier alone.
  word.front().pitch.clear();
  EXPECT_EQ(std::next(carrier.begin())->pitch.size(), 1u);

  // The second call finds the second marker, with its own values.
  double base = 0, range = 0, factor = 0;
  ASSERT_EQ(carrier.get_param_insert(base, range, factor), 1);
  EXPECT_EQ(base, 100);
  LPhonemePlus second = phonemes({"x"});
  carrier.insert_target(second);
  EXPECT_EQ(names(carrier), (Names{"s", "w", "o", "d", "t", "x"}));
  // The carrier's own records are untouched.
  EXPECT_EQ(carrier.front().duration, 80);
}

TEST(CarrierTest, EmptyTargetOnlyRemovesTheMarker) {
  LPhonemePlus carrier = carrier_from("a 10\n;;INSERT 130 40 1\nb 10\n");
  LPhonemePlus empty;
  carrier.insert_target(empty);
  EXPECT_EQ(names(carrier), (Names{"a", "b"}));
}

TEST(CarrierTest, NoMarkerRaisesAndLeavesTheCarrier) {
  for (LPhonemePlus carrier : {phonemes({"a", "b"}), LPhonemePlus()}) {
    Names before = names(carrier);
    LPhonemePlus word = phonemes({"w"});
    EXPECT_FATAL(carrier.insert_target(word), -1, "Reach end of carrier without target\n");
    EXPECT_EQ(names(carrier), before);
  }
}

TEST(CarrierTest, InsertingAListIntoItselfEnds) {
  LPhonemePlus carrier = phonemes({"a", ";;INSERT", "b"});
  carrier.insert_target(carrier);
  EXPECT_EQ(names(carrier), (Names{"a", "a", ";;INSERT", "b", "b"}));
}

}  // namespace
