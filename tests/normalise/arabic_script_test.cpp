// Arabic script to the Arabic voice's transliteration: the letters and marks,
// the order of shadda, tatweel, digits, punctuation and the text left alone.
#include "normalise/arabic_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "languages/speak_arabic.h"
#include "support/test_support.h"

namespace {

struct Case {
  const char* what;
  std::string input;
  std::string expected;
};

// Marks written as escapes where their order is what the case is about:
// U+064E fatha, U+064F damma, U+0650 kasra, U+0651 shadda, U+0652 sukun,
// U+064B/C/D tanwin fath, damm, kasr.
const Case kCases[] = {
    // Letters, one ASCII letter each.
    {"letters", "ابتثجحخدذرزسشصضطظعغفقكلمنهوي", "AbtvjHxdVrzscSDTZEgfqklmnhwy"},
    {"hamza and alif forms, ta marbuta, dagger alif", "ءآأؤإئٱىةٰ", "CMOWIQLYpe"},
    {"Persian kaf, yeh and heh", "\u06A9\u06CC\u06C1", "kyh"},
    {"vowel marks", "كَتَبَ", "kataba"},
    {"damma and kasra", "كُتِبَ", "kutiba"},
    {"sukun", "بَيْتٌ", "bayotN"},
    {"tanwin fath before its alif", "كِتَاب\u064Bا", "kitaAbFA"},
    {"tanwin damm", "وَلَد\u064C", "waladN"},
    {"tanwin kasr", "وَلَد\u064D", "waladK"},
    {"Quranic sukun", "ل\u06E1", "lo"},
    // Shadda comes first, whatever order the text has.
    {"shadda after its vowel (canonical order)", "د\u064E\u0651", "d~a"},
    {"shadda before its vowel", "د\u0651\u064E", "d~a"},
    {"shadda after kasra", "\u0631\u0650\u0651", "r~i"},
    {"shadda after damma", "\u0631\u064F\u0651", "r~u"},
    {"shadda after tanwin", "\u064A\u064C\u0651", "y~N"},
    {"shadda alone", "\u0644\u0651", "l~"},
    {"shadda in a word", "مُحَمَّدٌ", "muHam~adN"},
    {"sun letter of the article", "الشَّمْسُ", "Alc~amosu"},
    // Tatweel says nothing, even between a letter and its marks.
    {"tatweel", "كـــتـاب", "ktAb"},
    {"tatweel before a mark", "كـَتَبَ", "kataba"},
    {"tatweel before shadda and vowel", "\u0645\u0640\u064E\u0651", "m~a"},
    {"tatweel between a vowel and its shadda", "\u0645\u064E\u0640\u0651", "m~a"},
    {"zero-width non-joiner and direction marks", "ك\u200Cت\u200Fاب", "ktAb"},
    // Presentation forms and ligatures read as their letters.
    {"lam-alif ligature", "\uFEFB", "lA"},
    {"ligature of the name of God", "\uFDF2", "Allh"},
    // Digits: ASCII, Arabic-Indic and Persian, read as vowelled number words.
    {"ASCII digit", "3", "valaAvap"},
    {"Arabic-Indic digit", "\u0663", "valaAvap"},
    {"Persian digit", "\u06F3", "valaAvap"},
    {"zero", "0", "Sifor"},
    {"ten", "10", "Eacarap"},
    {"eleven", "11", "IiHodaY Eacar"},
    {"twenty-one, with the conjunction", "21", "waAHid waEicoruwn"},
    {"hundred", "100", "miQap"},
    {"two hundred", "200", "miQataAn"},
    {"a year", "1999", "Oalof watisoEap miQap watisoEap watisoEuwn"},
    {"thousands", "3000", "valaAvap MlaAf"},
    {"a million", "\u0661\u0660\u0660\u0660\u0660\u0660\u0660", "miloyuwn"},
    {"Arabic thousands separator", "\u0661\u066C\u0660\u0660\u0660", "Oalof"},
    {"Arabic decimal separator", "\u0662\u066B\u0665", "IivonaAn faASil xamosap"},
    {"decimal point", "3.14", "valaAvap faASil waAHid OarobaEap"},
    {"full stop after a number", "3.", "valaAvap ."},
    {"leading zero: digit by digit", "007", "Sifor Sifor saboEap"},
    {"sixteen digits: digit by digit", "1234567890123456",
     "waAHid IivonaAn valaAvap OarobaEap xamosap sit~ap saboEap vamaAniyap tisoEap Sifor "
     "waAHid IivonaAn valaAvap OarobaEap xamosap sit~ap"},
    {"digits against letters", "3كتب", "valaAvap ktb"},
    {"letters against digits", "كتب3", "ktb valaAvap"},
    {"a tab does not part words", "3\t3", "valaAvap \t valaAvap"},
    {"digits in ASCII text", "kataba 2 kutub", "kataba IivonaAn kutub"},
    {"digits of a backslash tag are kept", "\\Tk2 ktb 2", "\\Tk2 ktb IivonaAn"},
    {"a tag ends where the tokenizer ends it", "\\t,2", "\\t, IivonaAn"},
    {"a tag ends at what becomes a space", "\\9\u4E2D8", "\\9  vamaAniyap"},
    // Punctuation.
    {"Arabic comma, semicolon and question mark", "أَيْنَ، مَتَى؛ لِمَاذَا؟", "Oayona, mataY; limaAVaA?"},
    {"guillemets", "«نَعَمْ»", "\"naEamo\""},
    {"Arabic percent sign", "\u0665\u066A", "xamosap %"},
    // What cannot be read ends its word.
    {"Latin letter with an accent", "café", "caf "},
    {"an emoji", "ب\U0001F600ت", "b t"},
    {"CJK", "中", " "},
    {"a combining mark on a Latin letter", "e\u0301", " "},
    // ASCII is the voice's own text.
    {"ASCII in the scheme", "kataba Alwaladu Ald~arosa", "kataba Alwaladu Ald~arosa"},
    {"ASCII punctuation and separators", "a, b; c? 'd' ~e~ \\tag f\t",
     "a, b; c? 'd' ~e~ \\tag f\t"},
    {"ASCII around script", "kataba \u0643\u064E !", "kataba ka !"},
    {"empty line", "", ""},
    // Bytes that are not UTF-8 come back as they are, the whole line.
    {"a lone continuation byte", "abc\x80", "abc\x80"},
    {"Latin-1", "caf\xE9", "caf\xE9"},
    {"a truncated sequence", "\xD9", "\xD9"},
    {"script with a stray byte", "كَتَبَ \xFF 3", "كَتَبَ \xFF 3"},
    {"an overlong slash", "\xC0\xAF", "\xC0\xAF"},
    {"a surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
    {"a NUL inside", std::string("a\0b", 3), std::string("a\0b", 3)},
};

TEST(ArabicScriptTest, ConvertsEveryRule) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(arabic_script_to_voice(c.input), c.expected);
  }
}

TEST(ArabicScriptTest, OutputIsAFixedPoint) {
  // Valid input becomes ASCII in the scheme, which passes through unchanged.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string once = arabic_script_to_voice(c.input);
    EXPECT_EQ(arabic_script_to_voice(once), once);
  }
}

// Nothing reaches across a space: a caller may convert a line of UTF-8 word
// by word and keep track of which bytes each word came from. (A line that is
// not UTF-8 comes back whole.)
TEST(ArabicScriptTest, ConversionIsLocalToEachSpaceSeparatedWord) {
  std::vector<std::string> lines;
  for (const Case& c : kCases) lines.push_back(c.input);
  std::istringstream text(test_support::read_file(test_support::data_path("arabic/sentences.txt")));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  for (const std::string& line : lines) {
    std::string whole = arabic_script_to_voice(line);
    // Bytes outside ASCII in the result: the line was not UTF-8.
    if (std::any_of(whole.begin(), whole.end(), [](char c) { return (c & 0x80) != 0; })) continue;
    std::string by_words;
    std::size_t start = 0;
    while (true) {
      std::size_t end = line.find(' ', start);
      by_words += arabic_script_to_voice(line.substr(start, end - start));
      if (end == std::string::npos) break;
      by_words += ' ';
      start = end + 1;
    }
    EXPECT_EQ(by_words, whole) << line;
  }
}

TEST(ArabicScriptTest, ConvertedWordsAreWholeTokens) {
  // Every word of script is one word of the Arabic tokenizer.
  const char* line = "وَقَالَ الْمُعَلِّمُ لِلطُّلَّابِ: اُكْتُبُوا الدَّرْسَ فِي دَفَاتِرِكُمْ.";
  LToken tokens;
  std::string converted = arabic_script_to_voice(line);
  arabic_tokenize(tokens, converted.c_str());
  std::vector<std::string> words;
  for (const Token& t : tokens) words.push_back(t.word);
  EXPECT_EQ(words, (std::vector<std::string>{"waqaAla", "AlomuEal~imu", "lilT~ul~aAbi",
                                             "AukotubuwA", "Ald~arosa", "fiy", "dafaAtirikumo"}));
}

// Every number word carries vowel marks, so none of ICU's words is missing
// from the table of vowelled words.
TEST(ArabicScriptTest, EveryNumberWordHasItsVowels) {
  std::vector<std::int64_t> numbers;
  for (std::int64_t n = 0; n <= 20000; ++n) numbers.push_back(n);
  std::mt19937_64 random(19);
  for (int k = 0; k < 20000; ++k)
    numbers.push_back(static_cast<std::int64_t>(random() % 1000000000000000ULL));
  for (std::int64_t p = 1; p < 1000000000000000LL; p *= 10)
    for (int d = 1; d <= 11; ++d) numbers.push_back(p * d);
  for (std::int64_t n : numbers) {
    std::string words = arabic_script_to_voice(std::to_string(n));
    std::size_t start = 0;
    while (start < words.size()) {
      std::size_t end = words.find(' ', start);
      if (end == std::string::npos) end = words.size();
      std::string word = words.substr(start, end - start);
      start = end + 1;
      ASSERT_NE(word.find_first_of("auio"), std::string::npos) << n << ": " << words;
    }
  }
}

TEST(ArabicScriptTest, ThreadsConvertAtOnce) {
  std::vector<std::string> expected;
  for (const Case& c : kCases) expected.push_back(c.expected);
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round)
        for (std::size_t i = 0; i < std::size(kCases); ++i)
          if (arabic_script_to_voice(kCases[i].input) != expected[i]) ++wrong[t];
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
