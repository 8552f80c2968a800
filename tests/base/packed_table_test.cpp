// Packed short keys and the open-addressing table over them.
#include "base/packed_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(PackedKeyTest, PackAndUnpackEveryLength) {
  const std::string bytes(
      "a\0\xFF"
      "bcde",
      7);
  std::vector<std::uint64_t> keys;
  for (std::size_t length = 0; length <= packed_key::kMaxBytes; ++length) {
    std::string text = bytes.substr(0, length);
    std::uint64_t key = packed_key::pack(text);
    EXPECT_EQ(packed_key::unpack(key), text) << length;
    EXPECT_EQ(key >> 56, length);
    EXPECT_EQ(packed_key::pack_short(text), key);
    keys.push_back(key);
  }
  EXPECT_EQ(keys[0], 0u);  // only the empty text packs to 0
  // A text and the same text with a NUL byte added differ by their length.
  EXPECT_NE(packed_key::pack(std::string("a", 1)), packed_key::pack(std::string("a\0", 2)));
  EXPECT_EQ(packed_key::pack_short("abcdefgh"), 0u);
}

// At run time pack_short reads a text in overlapping loads: every length, at
// every offset of a buffer (so at any alignment) and next to bytes that are
// not its own, gives the key of the byte-by-byte loop.
TEST(PackedKeyTest, ShortKeysOfTextsAnywhereInABuffer) {
  const std::string buffer("\xFF\x01zyxwvut\0srqponm\x80lkjih", 23);
  for (std::size_t offset = 0; offset + packed_key::kMaxBytes <= buffer.size(); ++offset) {
    for (std::size_t length = 1; length <= packed_key::kMaxBytes; ++length) {
      std::string_view text(buffer.data() + offset, length);
      EXPECT_EQ(packed_key::pack_short(text), packed_key::pack(text)) << offset << " " << length;
      EXPECT_EQ(packed_key::unpack(packed_key::pack_short(text)), text);
    }
  }
  static_assert(packed_key::pack_short("ab") == packed_key::pack("ab"));
}

TEST(PackedTableTest, FindsWhatWasInsertedThroughGrowth) {
  packed_key::Table<std::string> table;
  std::vector<std::string> words;
  for (int i = 0; i < 5000; ++i) words.push_back("w" + std::to_string(i));
  for (std::string& word : words) {
    ASSERT_EQ(table.find(packed_key::pack(word)), nullptr) << word;
    table.insert(packed_key::pack(word), &word);
  }
  EXPECT_EQ(table.size(), words.size());
  for (std::string& word : words) EXPECT_EQ(table.find(packed_key::pack(word)), &word) << word;
  // Keys that differ from present ones in one byte or in their length.
  for (const char* absent : {"w5000", "x1", "w", "w00", "w1 "})
    EXPECT_EQ(table.find(packed_key::pack(absent)), nullptr) << absent;
}

TEST(PackedTableTest, MovedFromTableFindsNothing) {
  packed_key::Table<const int> table(1024);
  const int value = 7;
  table.insert(packed_key::pack("k"), &value);
  packed_key::Table<const int> moved = std::move(table);
  EXPECT_EQ(moved.find(packed_key::pack("k")), &value);
  EXPECT_EQ(table.find(packed_key::pack("k")), nullptr);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
