// The default tokenizer: byte classes, digit runs, backslash tags, lower-casing.
#include "text/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::pair<std::string, std::string>>;  // word, tag

Tokens tokenize(const std::string& text) {
  LToken tokens;
  default_tokenize(tokens, text.c_str());
  Tokens out;
  for (const Token& token : tokens) out.emplace_back(token.word, token.tag);
  return out;
}

enum class ByteClass { kSeparator, kDigit, kWord };

// The class table of the default tokenizer, written out range by range.
ByteClass expected_class(int b) {
  if (b >= 0x30 && b <= 0x39) return ByteClass::kDigit;
  if ((b >= 0x20 && b <= 0x2F && b != 0x27) || (b >= 0x3A && b <= 0x40) || b == 0x5B ||
      (b >= 0x5D && b <= 0x60) || (b >= 0x7B && b <= 0xBF))
    return ByteClass::kSeparator;
  return ByteClass::kWord;
}

struct TextCase {
  const char* text;
  Tokens tokens;
};

TEST(DefaultTokenizerTest, TableOfTexts) {
  const TextCase cases[] = {
      {"Hello, World!", {{"hello", ""}, {"world", ""}}},
      {"abc123xyz", {{"abc", ""}, {"123", ""}, {"xyz", ""}}},
      {"mp3", {{"mp", ""}, {"3", ""}}},
      {"3.14", {{"3", ""}, {"14", ""}}},
      {"-5", {{"5", ""}}},
      {"l'homme", {{"l'homme", ""}}},
      {"a\\b", {{"a\\b", ""}}},
      {"\\Tk2 Word", {{"word", "Tk2"}}},
      {"\\tag,word", {{"word", "tag"}}},
      {"\\a \\b c", {{"\\b", "a"}, {"c", ""}}},
      {"12\\x abc", {{"12", ""}, {"abc", "x"}}},
      {"go \\x", {{"go", ""}}},
      {"", {}},
      {" ,.;:!?()[]{}-_", {}},
      {"a\tb", {{"a\tb", ""}}},
      {"\\x", {}},
      {"\\", {}},
      {"\\\\x y", {{"y", "\\x"}}},
      {"\\x\\y z", {{"z", "x\\y"}}},
      {"\\x 12ab", {{"12", "x"}, {"ab", ""}}},
      {"\\X-Y z", {{"y", "X"}, {"z", ""}}},
      {"ONE two  THREE", {{"one", ""}, {"two", ""}, {"three", ""}}},
      {"a1b2", {{"a", ""}, {"1", ""}, {"b", ""}, {"2", ""}}},
      {"don't", {{"don't", ""}}},
      {"'", {{"'", ""}}},
      {"~a~", {{"a", ""}}},
  };
  for (const TextCase& c : cases) EXPECT_EQ(tokenize(c.text), c.tokens) << '"' << c.text << '"';
}

TEST(DefaultTokenizerTest, SeparatorPredicateMatchesTheClassTable) {
  for (int b = 0; b < 256; ++b) {
    bool separator = b != 0 && expected_class(b) == ByteClass::kSeparator;
    EXPECT_EQ(is_default_separator(static_cast<unsigned char>(b)), separator) << "byte " << b;
  }
}

// Every byte placed between two letters: a separator splits them, a digit
// stands as a word of its own, any other byte joins them (lower-cased if it
// is an ASCII capital).
TEST(DefaultTokenizerTest, EveryByteBetweenTwoLetters) {
  for (int b = 1; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    Tokens expected;
    switch (expected_class(b)) {
      case ByteClass::kSeparator:
        expected = {{"a", ""}, {"a", ""}};
        break;
      case ByteClass::kDigit:
        expected = {{"a", ""}, {byte, ""}, {"a", ""}};
        break;
      case ByteClass::kWord: {
        char lowered = b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : static_cast<char>(b);
        expected = {{std::string("a") + lowered + "a", ""}};
        break;
      }
    }
    EXPECT_EQ(tokenize("a" + byte + "a"), expected) << "byte " << b;
  }
}

// The same bytes after a backslash: everything but a separator is kept in the
// tag, unchanged, capitals and digits included; a separator ends the tag, and
// what follows it is the tagged word.
TEST(DefaultTokenizerTest, EveryByteInATag) {
  for (int b = 1; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    Tokens expected = expected_class(b) == ByteClass::kSeparator ? Tokens{{"t", "T"}, {"w", ""}}
                                                                 : Tokens{{"w", "T" + byte + "T"}};
    EXPECT_EQ(tokenize("\\T" + byte + "T w"), expected) << "byte " << b;
  }
}

TEST(DefaultTokenizerTest, OnlyAsciiCapitalsAreLowerCased) {
  // Latin-1 capitals (0xC0 to 0xDE) stay as they are; in UTF-8 the second
  // byte of an accented letter (0x80 to 0xBF) is a separator.
  EXPECT_EQ(tokenize("\xC0\xC9T\xDE"), (Tokens{{"\xC0\xC9t\xDE", ""}}));
  EXPECT_EQ(tokenize("CAF\xC3\x89S"), (Tokens{{"caf\xC3", ""}, {"s", ""}}));
  EXPECT_EQ(tokenize("ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{"),
            (Tokens{{"abcdefghijklmnopqrstuvwxyz", ""}}));
}

TEST(DefaultTokenizerTest, AppendsAfterTokensAlreadyInTheList) {
  LToken tokens;
  tokens.push_back(Token{"old", "t"});
  default_tokenize(tokens, "New \\k words");
  ASSERT_EQ(tokens.size(), 3u);
  auto it = tokens.begin();
  EXPECT_EQ(it->word, "old");
  EXPECT_EQ(it->tag, "t");
  ++it;
  EXPECT_EQ(it->word, "new");
  EXPECT_EQ(it->tag, "");
  ++it;
  EXPECT_EQ(it->word, "words");
  EXPECT_EQ(it->tag, "k");

  default_tokenize(tokens, " ... ");
  EXPECT_EQ(tokens.size(), 3u);
}

TEST(DefaultTokenizerTest, TagsDoNotLeakIntoLaterTokens) {
  EXPECT_EQ(tokenize("\\p one two \\q three"), (Tokens{{"one", "p"}, {"two", ""}, {"three", "q"}}));
}

TEST(DefaultTokenizerTest, LongWordsAndTextsAreKeptWhole) {
  std::string word(100000, 'X');
  Tokens tokens = tokenize("\\" + std::string(5000, 'T') + " " + word + " " + word);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].first, std::string(100000, 'x'));
  EXPECT_EQ(tokens[0].second, std::string(5000, 'T'));
  EXPECT_EQ(tokens[1].second, "");
}

}  // namespace
