// The pronunciation dictionary: file reading and both look-ups.
#include "text/dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <vector>

namespace {

Dictionary load(const std::string& text) {
  std::istringstream in(text);
  return Dictionary(in);
}

std::string phones(const Dictionary& dictionary, const std::string& word) {
  LPhonemePlus list;
  if (dictionary.search(word, list) != 1) return "<miss>";
  std::string out;
  for (const PhonemePlus& p : list) out += p.name + (p.proso.empty() ? "" : "/" + p.proso) + " ";
  return out;
}

TEST(DictionaryTest, HeadCommentsAndEntries) {
  Dictionary dictionary = load(
      "\n  # a comment\n\t#another\n\n"
      "hello h @ l oU1\n"
      "world w 3`1 l d\r\n"
      "silent \n"
      "#hash x\n"
      "tab\tbed t\n"
      "spaced    a   b  \n"
      "hello h E l oU\n");
  const std::pair<const char*, const char*> cases[] = {
      {"hello", "h @ l oU/1 "},                       // the first entry of a key wins
      {"world", "w 3`/1 l d "},                       // a carriage return is white space
      {"silent", ""},                                 // found, no phonemes
      {"#hash", "x "},                                // comments exist only in the head
      {"tab\tbed", "t "},                             // only a space ends a key
      {"spaced", "a b "},       {"Hello", "<miss>"},  // keys match exactly
      {"", "<miss>"},           {"# a comment", "<miss>"},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(phones(dictionary, word), expected) << word;
  EXPECT_EQ(dictionary.entries().size(), 6u);
}

TEST(DictionaryTest, LinesWithoutASpaceRunIntoTheNextLine) {
  Dictionary dictionary = load("alpha a\nnospace\nbeta b\n\ngamma g\n");
  EXPECT_EQ(phones(dictionary, "nospace\nbeta"), "b ");
  EXPECT_EQ(phones(dictionary, "\ngamma"), "g ");
  EXPECT_EQ(phones(dictionary, "beta"), "<miss>");
  EXPECT_EQ(phones(dictionary, "alpha"), "a ");
}

TEST(DictionaryTest, NoWhiteSpaceIsSkippedAfterTheHead) {
  Dictionary dictionary = load("a x\n b y\n");
  EXPECT_EQ(phones(dictionary, ""), "b y ");
  EXPECT_EQ(phones(dictionary, "b"), "<miss>");
}

TEST(DictionaryTest, LastLine) {
  EXPECT_EQ(phones(load("a x\nlast y z"), "last"), "y z ");
  EXPECT_EQ(phones(load("a x\nlast"), "last"), "");  // a key with an empty value
  EXPECT_EQ(phones(load("a x\nlast "), "last"), "");
}

TEST(DictionaryTest, LimitsOfTheLineBuffer) {
  std::string key254(254, 'k'), value254(254, 'v');
  Dictionary fits = load(key254 + " " + value254 + "\nnext n\n");
  EXPECT_EQ(phones(fits, key254), value254 + " ");
  EXPECT_EQ(phones(fits, "next"), "n ");

  // A key of 255 bytes ends the loading; entries before it stay.
  Dictionary long_key = load("a x\n" + key254 + "k y\nnext n\n");
  EXPECT_EQ(phones(long_key, "a"), "x ");
  EXPECT_EQ(long_key.entries().size(), 1u);

  // A value of 255 bytes ends the loading; that entry is left out.
  Dictionary long_value = load("a x\nb " + value254 + "v\nnext n\n");
  EXPECT_EQ(long_value.entries().size(), 1u);
  EXPECT_EQ(phones(long_value, "b"), "<miss>");

  // A comment line of 255 bytes leaves the dictionary empty.
  EXPECT_TRUE(load("#" + std::string(254, 'c') + "\na x\n").entries().empty());
  EXPECT_EQ(load("#" + std::string(253, 'c') + "\na x\n").entries().size(), 1u);
}

TEST(DictionaryTest, EmptyOrFailedStreams) {
  EXPECT_TRUE(load("").entries().empty());
  EXPECT_TRUE(load("# only\n# comments\n").entries().empty());
  std::istringstream failed("a x\n");
  failed.setstate(std::ios::failbit);
  EXPECT_TRUE(Dictionary(failed).entries().empty());
}

TEST(DictionaryTest, SearchAppendsAndCopies) {
  Dictionary dictionary = load("ab a b1\n");
  LPhonemePlus list;
  list.emplace_back(std::string("z"));
  EXPECT_EQ(dictionary.search("ab", list), 1);
  EXPECT_EQ(dictionary.search("ab", list), 1);
  std::vector<std::string> names;
  for (const PhonemePlus& p : list) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "b", "a", "b"}));
  EXPECT_EQ(dictionary.search("nope", list), 0);
  EXPECT_EQ(list.size(), 5u);

  std::string value = "untouched";
  EXPECT_EQ(dictionary.search("nope", value), 0);
  EXPECT_EQ(value, "untouched");
  EXPECT_EQ(dictionary.search("ab", value), 1);
  EXPECT_EQ(value, "a b1");
}

TEST(DictionaryTest, UnsortedInputIsFoundAndFirstEntryStillWins) {
  Dictionary dictionary = load("zeta z\nalpha a\nmid m1\nalpha b\nbeta x\nzeta y\n");
  EXPECT_EQ(phones(dictionary, "alpha"), "a ");
  EXPECT_EQ(phones(dictionary, "zeta"), "z ");
  EXPECT_EQ(phones(dictionary, "mid"), "m/1 ");
  EXPECT_EQ(phones(dictionary, "beta"), "x ");
  ASSERT_EQ(dictionary.entries().size(), 4u);
  EXPECT_EQ(dictionary.entries().front().key, "alpha");
}

TEST(DictionaryTest, BytesAreComparedAsBytes) {
  Dictionary dictionary = load("caf\xe9 k a f e\nna\xefve n a i v\n");
  EXPECT_EQ(phones(dictionary, "caf\xe9"), "k a f e ");
  EXPECT_EQ(phones(dictionary, "caf\xc9"), "<miss>");
}

// Words are found through a hash table beside the sorted index: in
// dictionaries of one entry to thousands (a table with a single free slot
// among them), every key is found with its first value, and texts next to the
// keys (one byte more or less, a NUL byte added, another last byte, at every
// length around the eight bytes the hash reads at a time) are not.
TEST(DictionaryTest, ManyKeysAndTheTextsNextToThem) {
  const std::string letters("abcz\xe9\x01", 6);
  for (int lines : {1, 2, 3, 4, 5, 8, 6000}) {
    std::mt19937 random(static_cast<unsigned>(lines));
    std::map<std::string, std::string> first;
    std::string text;
    for (int i = 0; i < lines; ++i) {
      std::string key;
      for (std::size_t n = 1 + random() % 20; n > 0; --n) key += letters[random() % letters.size()];
      std::string value = "v" + std::to_string(i);
      first.emplace(key, value);
      text += key + " " + value + "\n";
    }
    Dictionary dictionary = load(text);
    ASSERT_EQ(dictionary.entries().size(), first.size()) << lines;
    std::string found;
    EXPECT_EQ(dictionary.search("", found), 0) << lines;
    for (const auto& [key, value] : first) {
      ASSERT_EQ(dictionary.search(key, found), 1) << key;
      EXPECT_EQ(found, value) << key;
      std::string last = key;
      last.back() = 'q';
      std::string with_nul = key;
      with_nul += '\0';
      for (const std::string& near : {key + "q", key.substr(0, key.size() - 1), with_nul, last}) {
        if (first.count(near) != 0) continue;
        EXPECT_EQ(dictionary.search(near, found), 0) << near;
      }
    }
  }
}

}  // namespace
