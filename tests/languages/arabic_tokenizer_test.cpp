// The Arabic tokenizer: case and tildes kept, the apostrophe a separator,
// digits and letters in one word.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "languages/speak_arabic.h"

namespace {

using Tokens = std::vector<std::pair<std::string, std::string>>;  // word, tag

Tokens tokenize(const std::string& text) {
  LToken tokens;
  arabic_tokenize(tokens, text.c_str());
  Tokens out;
  for (const Token& token : tokens) out.emplace_back(token.word, token.tag);
  return out;
}

// The class table of the Arabic tokenizer, written out range by range.
bool expected_separator(int b) {
  return (b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || b == 0x5B ||
         (b >= 0x5D && b <= 0x60) || (b >= 0x7B && b <= 0x7D) || (b >= 0x7F && b <= 0xBF);
}

struct TextCase {
  const char* text;
  Tokens tokens;
};

TEST(ArabicTokenizerTest, TableOfTexts) {
  const TextCase cases[] = {
      {"Hello, World!", {{"Hello", ""}, {"World", ""}}},
      {"kataba KaTaBa", {{"kataba", ""}, {"KaTaBa", ""}}},
      {"abc123xyz", {{"abc123xyz", ""}}},
      {"3.14", {{"3", ""}, {"14", ""}}},
      {"l'homme", {{"l", ""}, {"homme", ""}}},
      {"ka~taba", {{"ka~taba", ""}}},
      {"~abc~", {{"~abc~", ""}}},
      {"~", {{"~", ""}}},
      {"{abc}def", {{"abc", ""}, {"def", ""}}},
      {"a\\b", {{"a\\b", ""}}},
      {"\\Tk2 Word", {{"Word", "Tk2"}}},
      {"\\a \\b c", {{"\\b", "a"}, {"c", ""}}},
      {"go \\x", {{"go", ""}}},
      {"", {}},
      {" ,.;:!?()[]{}-_'|", {}},
      {"a\tb", {{"a\tb", ""}}},
      {"12\\x abc", {{"12\\x", ""}, {"abc", ""}}},
      {"\\~x~ ba~", {{"ba~", "~x~"}}},
      {"\\x'y z", {{"y", "x"}, {"z", ""}}},
      {"\\", {}},
      {"mp3 MP3", {{"mp3", ""}, {"MP3", ""}}},
  };
  for (const TextCase& c : cases) EXPECT_EQ(tokenize(c.text), c.tokens) << '"' << c.text << '"';
}

TEST(ArabicTokenizerTest, SeparatorPredicateMatchesTheClassTable) {
  for (int b = 0; b < 256; ++b) {
    bool separator = b != 0 && expected_separator(b);
    EXPECT_EQ(is_arabic_separator(static_cast<unsigned char>(b)), separator) << "byte " << b;
  }
}

// Every byte placed between two letters: a separator splits them, any other
// byte, digits and capitals included, joins them unchanged.
TEST(ArabicTokenizerTest, EveryByteBetweenTwoLetters) {
  for (int b = 1; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    Tokens expected =
        expected_separator(b) ? Tokens{{"a", ""}, {"a", ""}} : Tokens{{"a" + byte + "a", ""}};
    EXPECT_EQ(tokenize("a" + byte + "a"), expected) << "byte " << b;
  }
}

TEST(ArabicTokenizerTest, EveryByteInATag) {
  for (int b = 1; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    Tokens expected =
        expected_separator(b) ? Tokens{{"T", "T"}, {"w", ""}} : Tokens{{"w", "T" + byte + "T"}};
    EXPECT_EQ(tokenize("\\T" + byte + "T w"), expected) << "byte " << b;
  }
}

TEST(ArabicTokenizerTest, AppendsAfterTokensAlreadyInTheList) {
  LToken tokens;
  tokens.push_back(Token{"old", "t"});
  arabic_tokenize(tokens, "Ka~ \\K B");
  ASSERT_EQ(tokens.size(), 3u);
  auto it = tokens.begin();
  EXPECT_EQ(it->word, "old");
  EXPECT_EQ(it->tag, "t");
  ++it;
  EXPECT_EQ(it->word, "Ka~");
  EXPECT_EQ(it->tag, "");
  ++it;
  EXPECT_EQ(it->word, "B");
  EXPECT_EQ(it->tag, "K");
}

}  // namespace
