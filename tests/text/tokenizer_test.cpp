// The token loop that the default and the Arabic tokenizer share, side by
// side: their byte classes, digit runs, backslash tags and letter case.
#include "text/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "languages/speak_arabic.h"

namespace {

using Tokens = std::vector<std::pair<std::string, std::string>>;  // word, tag

// The class tables of both tokenizers, written out range by range.
bool default_class_separator(int b) {
  return (b >= 0x20 && b <= 0x2F && b != 0x27) || (b >= 0x3A && b <= 0x40) || b == 0x5B ||
         (b >= 0x5D && b <= 0x60) || (b >= 0x7B && b <= 0xBF);
}
bool arabic_class_separator(int b) {
  return (b >= 0x20 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || b == 0x5B ||
         (b >= 0x5D && b <= 0x60) || (b >= 0x7B && b <= 0x7D) || (b >= 0x7F && b <= 0xBF);
}

struct Tokenizer {
  const char* name;
  void (*tokenize)(LToken& tokens, const char* text);
  bool (*is_separator)(unsigned char c);
  bool (*class_separator)(int b);
  bool lower_case;
  bool split_digits;
};

const Tokenizer kTokenizers[] = {
    {"default", default_tokenize, is_default_separator, default_class_separator, true, true},
    {"Arabic", arabic_tokenize, is_arabic_separator, arabic_class_separator, false, false},
};

Tokens tokenize(const Tokenizer& tokenizer, const std::string& text) {
  LToken tokens;
  tokenizer.tokenize(tokens, text.c_str());
  Tokens out;
  for (const Token& token : tokens) out.emplace_back(token.word, token.tag);
  return out;
}

std::string lowered(const Tokenizer& tokenizer, std::string text) {
  if (tokenizer.lower_case)
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return text;
}

// Each text with what the default and the Arabic tokenizer make of it.
struct TextCase {
  const char* text;
  Tokens by_default;
  Tokens by_arabic;
};

TEST(TokenLoopTest, TableOfTexts) {
  const TextCase cases[] = {
      {"Hello, World!", {{"hello", ""}, {"world", ""}}, {{"Hello", ""}, {"World", ""}}},
      {"ONE two  THREE",
       {{"one", ""}, {"two", ""}, {"three", ""}},
       {{"ONE", ""}, {"two", ""}, {"THREE", ""}}},
      {"kataba KaTaBa", {{"kataba", ""}, {"kataba", ""}}, {{"kataba", ""}, {"KaTaBa", ""}}},
      // Digits: a run of their own by default, part of the word in Arabic.
      {"abc123xyz", {{"abc", ""}, {"123", ""}, {"xyz", ""}}, {{"abc123xyz", ""}}},
      {"mp3 MP3", {{"mp", ""}, {"3", ""}, {"mp", ""}, {"3", ""}}, {{"mp3", ""}, {"MP3", ""}}},
      {"a1b2", {{"a", ""}, {"1", ""}, {"b", ""}, {"2", ""}}, {{"a1b2", ""}}},
      {"3.14", {{"3", ""}, {"14", ""}}, {{"3", ""}, {"14", ""}}},
      {"-5", {{"5", ""}}, {{"5", ""}}},
      // The apostrophe is inside words by default, a separator in Arabic; the
      // tilde the other way round.
      {"l'homme", {{"l'homme", ""}}, {{"l", ""}, {"homme", ""}}},
      {"don't", {{"don't", ""}}, {{"don", ""}, {"t", ""}}},
      {"'", {{"'", ""}}, {}},
      {"~a~", {{"a", ""}}, {{"~a~", ""}}},
      {"ka~taba", {{"ka", ""}, {"taba", ""}}, {{"ka~taba", ""}}},
      {"~", {}, {{"~", ""}}},
      {"{abc}def", {{"abc", ""}, {"def", ""}}, {{"abc", ""}, {"def", ""}}},
      {"", {}, {}},
      {" ,.;:!?()[]{}-_", {}, {}},
      {" ,.;:!?()[]{}-_'|", {{"'", ""}}, {}},
      {"a\tb", {{"a\tb", ""}}, {{"a\tb", ""}}},
      // Tags: the bytes after a backslash up to a separator, kept as written,
      // for the word that follows.
      {"\\Tk2 Word", {{"word", "Tk2"}}, {{"Word", "Tk2"}}},
      {"\\tag,word", {{"word", "tag"}}, {{"word", "tag"}}},
      {"\\a \\b c", {{"\\b", "a"}, {"c", ""}}, {{"\\b", "a"}, {"c", ""}}},
      {"a\\b", {{"a\\b", ""}}, {{"a\\b", ""}}},
      {"12\\x abc", {{"12", ""}, {"abc", "x"}}, {{"12\\x", ""}, {"abc", ""}}},
      {"\\x 12ab", {{"12", "x"}, {"ab", ""}}, {{"12ab", "x"}}},
      {"\\X-Y z", {{"y", "X"}, {"z", ""}}, {{"Y", "X"}, {"z", ""}}},
      {"\\\\x y", {{"y", "\\x"}}, {{"y", "\\x"}}},
      {"\\x\\y z", {{"z", "x\\y"}}, {{"z", "x\\y"}}},
      {"\\~x~ ba~", {{"x", ""}, {"ba", ""}}, {{"ba~", "~x~"}}},
      {"\\x'y z", {{"z", "x'y"}}, {{"y", "x"}, {"z", ""}}},
      // A tag without a word is dropped.
      {"go \\x", {{"go", ""}}, {{"go", ""}}},
      {"\\x", {}, {}},
      {"\\", {}, {}},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(tokenize(kTokenizers[0], c.text), c.by_default) << '"' << c.text << '"';
    EXPECT_EQ(tokenize(kTokenizers[1], c.text), c.by_arabic) << '"' << c.text << '"';
  }
}

TEST(TokenLoopTest, SeparatorPredicatesMatchTheClassTables) {
  for (const Tokenizer& tokenizer : kTokenizers) {
    for (int b = 0; b < 256; ++b) {
      bool separator = b != 0 && tokenizer.class_separator(b);
      EXPECT_EQ(tokenizer.is_separator(static_cast<unsigned char>(b)), separator)
          << tokenizer.name << " byte " << b;
    }
  }
}

// Every byte placed between two letters: a separator splits them; a digit
// stands as a word of its own where digits split words; any other byte joins
// them, lower-cased if it is an ASCII capital and the tokenizer lower-cases.
TEST(TokenLoopTest, EveryByteBetweenTwoLetters) {
  for (const Tokenizer& tokenizer : kTokenizers) {
    for (int b = 1; b < 256; ++b) {
      std::string byte(1, static_cast<char>(b));
      Tokens expected;
      if (tokenizer.class_separator(b))
        expected = {{"a", ""}, {"a", ""}};
      else if (tokenizer.split_digits && b >= '0' && b <= '9')
        expected = {{"a", ""}, {byte, ""}, {"a", ""}};
      else
        expected = {{"a" + lowered(tokenizer, byte) + "a", ""}};
      EXPECT_EQ(tokenize(tokenizer, "a" + byte + "a"), expected) << tokenizer.name << " byte " << b;
    }
  }
}

// The same bytes after a backslash: everything but a separator is kept in the
// tag, unchanged, capitals and digits included; a separator ends the tag, and
// what follows it is the tagged word.
TEST(TokenLoopTest, EveryByteInATag) {
  for (const Tokenizer& tokenizer : kTokenizers) {
    for (int b = 1; b < 256; ++b) {
      std::string byte(1, static_cast<char>(b));
      Tokens expected = tokenizer.class_separator(b)
                            ? Tokens{{lowered(tokenizer, "T"), "T"}, {"w", ""}}
                            : Tokens{{"w", "T" + byte + "T"}};
      EXPECT_EQ(tokenize(tokenizer, "\\T" + byte + "T w"), expected)
          << tokenizer.name << " byte " << b;
    }
  }
}

TEST(TokenLoopTest, AppendsAfterTokensAlreadyInTheList) {
  for (const Tokenizer& tokenizer : kTokenizers) {
    SCOPED_TRACE(tokenizer.name);
    LToken tokens;
    tokens.push_back(Token{"old", "t"});
    tokenizer.tokenize(tokens, "New \\K words");
    Tokens got;
    for (const Token& token : tokens) got.emplace_back(token.word, token.tag);
    EXPECT_EQ(got, (Tokens{{"old", "t"}, {lowered(tokenizer, "New"), ""}, {"words", "K"}}));
    tokenizer.tokenize(tokens, " ... ");
    EXPECT_EQ(tokens.size(), 3u);
  }
}

TEST(TokenLoopTest, TagsDoNotLeakIntoLaterTokens) {
  for (const Tokenizer& tokenizer : kTokenizers)
    EXPECT_EQ(tokenize(tokenizer, "\\p one two \\q three"),
              (Tokens{{"one", "p"}, {"two", ""}, {"three", "q"}}))
        << tokenizer.name;
}

TEST(TokenLoopTest, LongWordsAndTextsAreKeptWhole) {
  std::string word(100000, 'X');
  for (const Tokenizer& tokenizer : kTokenizers) {
    Tokens tokens = tokenize(tokenizer, "\\" + std::string(5000, 'T') + " " + word + " " + word);
    ASSERT_EQ(tokens.size(), 2u) << tokenizer.name;
    EXPECT_EQ(tokens[0].first, lowered(tokenizer, word)) << tokenizer.name;
    EXPECT_EQ(tokens[0].second, std::string(5000, 'T')) << tokenizer.name;
    EXPECT_EQ(tokens[1].second, "") << tokenizer.name;
  }
}

TEST(DefaultTokenizerTest, OnlyAsciiCapitalsAreLowerCased) {
  // Latin-1 capitals (0xC0 to 0xDE) stay as they are; in UTF-8 the second
  // byte of an accented letter (0x80 to 0xBF) is a separator.
  const Tokenizer& tokenizer = kTokenizers[0];
  EXPECT_EQ(tokenize(tokenizer, "\xC0\xC9T\xDE"), (Tokens{{"\xC0\xC9t\xDE", ""}}));
  EXPECT_EQ(tokenize(tokenizer, "CAF\xC3\x89S"), (Tokens{{"caf\xC3", ""}, {"s", ""}}));
  EXPECT_EQ(tokenize(tokenizer, "ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{"),
            (Tokens{{"abcdefghijklmnopqrstuvwxyz", ""}}));
}

}  // namespace
