// The Arabic voice: "~" as a stress mark, the ":" rule for consonant runs,
// and pitch targets at fixed offsets from the base.
#include "languages/speak_arabic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "languages/voice_fixture.h"
#include "phonemes/utterance.h"
#include "support/test_support.h"

namespace {

using test_support::capture_fatal;
using test_support::data_path;
using voice_fixture::uttered;
using voice_fixture::written;

// The fixture inventory: b 70/15, a 90/30 V, t 80/10, i 100/20 V, l 50/5 Z,
// m 60/10, u 110/25 V and Z, s 40/8. It has no entry for "~": any question
// about "~" would raise "Unknown Phoneme\n".
std::unique_ptr<SpeakArabic> arabic() {
  return voice_fixture::load<SpeakArabic>("voices/arabic.inv", "voices/arabic.dic",
                                          "voices/arabic.rules", "ar1");
}

TEST(SpeakArabicTest, WorkedExample) {
  // b a t ~ i l m: a and i are vowels, l lengthens the vowel before it.
  auto voice = arabic();
  LPhonemePlus phonemes;
  voice->transcribe(phonemes, "bat~ilm", kDriverBase, kDriverRange, kDriverFactor);
  std::ostringstream os;
  write_utterance_text(os, "bat~ilm", phonemes);
  EXPECT_EQ(os.str(),
            "; Target bat~ilm\n"
            "_ 100\n"
            "b 66.5 (0, 120)  \n"
            "a 85.5  \n"
            "; Proso 1\n"
            "t 77.9 (20, 140)  \n"
            "; Proso :&\n"
            "i 91.2 (80, 100)  \n"
            "; Proso :\n"
            "l 46.55  \n"
            "; Proso >\n"
            "m 53.2 (100, 70)  \n"
            "\n"
            "_ 100\n"
            "#\n");
}

TEST(SpeakArabicTest, WordsKeepTheirCaseAndTildesOnTheirWay) {
  auto voice = arabic();
  LPhonemePlus phonemes;
  voice->dic_or_rules(phonemes, "Bab bab");
  EXPECT_EQ(written(phonemes), "b 0  \n; Proso 1\na 0  \nb 0  \nb 0  \na 0  \nb 0  \n");

  // "sa~" is not listed: the rules give s a ~, and the "~" stresses the a.
  phonemes.clear();
  voice->transcribe(phonemes, "sa~", kDriverBase, kDriverRange, kDriverFactor);
  EXPECT_EQ(written(phonemes),
            "s 40 (0, 120)  \n; Proso 1&>\na 84 (20, 140) (80, 100) (100, 70)  \n");
}

struct PassCase {
  const char* symbols;
  double factor;
  const char* text;  // the list as written after both passes
};

TEST(SpeakArabicTest, MarksTargetsAndDurations) {
  auto voice = arabic();
  const PassCase cases[] = {
      {"", 0.86, ""},
      // No vowel: no ":" for consonant runs, no "&" or ">".
      {"b t1 m", 0.86, "b 60.2 (0, 120)  \n; Proso 1\nt 70.52 (20, 140)  \nm 51.6  \n"},
      // A vowel alone: "&" then ">", z-offset -0.4.
      {"a", 1.0, "; Proso &>\na 78 (0, 120) (80, 100) (100, 70)  \n"},
      {"a1", 1.0, "; Proso 1&>\na 84 (0, 120) (20, 140) (80, 100) (100, 70)  \n"},
      // A lengthening consonant after a vowel; a vowel carrying Z lengthens nothing.
      {"a l", 1.0, "; Proso :&\na 84 (0, 120) (80, 100)  \n; Proso >\nl 48 (100, 70)  \n"},
      {"a u", 0.95, "a 85.5 (0, 120)  \n; Proso &>\nu 95 (80, 100) (100, 70)  \n"},
      {"l a", 1.0, "l 50 (0, 120)  \n; Proso &>\na 78 (80, 100) (100, 70)  \n"},
      // Consonant runs: none marked before the first vowel; after it, the
      // first two of three get ":".
      {"b t s a b t s", 1.0,
       "b 70 (0, 120)  \nt 80  \ns 40  \n; Proso &\na 78 (80, 100)  \n; Proso :\nb 67  \n"
       "; Proso :\nt 78  \n; Proso >\ns 36.8 (100, 70)  \n"},
      // The marks of one phoneme: the "1" marks, ":", "&", ">".
      {"a1 ~ l", 1.0,
       "; Proso 11:&\na 96 (0, 120) (20, 140) (20, 140) (80, 100)  \n; Proso >\nl 48 (100, 70)  "
       "\n"},
      {"a b ~ t", 1.0,
       "; Proso &\na 78 (0, 120) (80, 100)  \n; Proso 1:\nb 70 (20, 140)  \n; Proso >\nt 76 (100, "
       "70)  \n"},
  };
  for (const PassCase& c : cases) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic(c.symbols);
    EXPECT_DOUBLE_EQ(voice->thonification(phonemes), c.factor) << c.symbols;
    EXPECT_EQ(uttered(*voice, c.symbols), c.text) << c.symbols;
  }
}

// Each "~" stresses the phoneme before it and leaves the list; the inventory
// is never asked about it (it has no entry for "~").
TEST(SpeakArabicTest, TildeBecomesAStressMarkOnThePhonemeBefore) {
  auto voice = arabic();
  const PassCase cases[] = {
      // Two tildes: "11", the stress target twice, 0.4 sd longer.
      {"t ~ ~", 0.86, "; Proso 11\nt 72.24 (0, 120) (20, 140) (20, 140)  \n"},
      // A tilde at the end: the phoneme before it is then the last one.
      {"a t ~", 1.0,
       "; Proso &\na 78 (0, 120) (80, 100)  \n; Proso 1>\nt 78 (20, 140) (100, 70)  \n"},
      // Tildes do not count as vowels.
      {"a ~ ~ ~ ~", 1.0,
       "; Proso 1111&>\na 102 (0, 120) (20, 140) (20, 140) (20, 140) (20, 140) "
       "(80, 100) (100, 70)  \n"},
      // A tilde at the head has no phoneme to stress: it is dropped without a mark.
      {"~ a", 1.0, "; Proso &>\na 78 (0, 120) (80, 100) (100, 70)  \n"},
      {"~ ~ a ~", 1.0, "; Proso 1&>\na 84 (0, 120) (20, 140) (80, 100) (100, 70)  \n"},
      {"~", 0.86, ""},
      {"~ ~", 0.86, ""},
      {"~ b", 0.86, "b 60.2 (0, 120)  \n"},
  };
  for (const PassCase& c : cases) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic(c.symbols);
    test_support::Fatal fatal = capture_fatal([&] {
      EXPECT_DOUBLE_EQ(voice->thonification(phonemes), c.factor) << c.symbols;
      voice->prosodification(phonemes, kDriverBase, kDriverRange, c.factor);
    });
    EXPECT_FALSE(fatal.raised) << c.symbols;
    EXPECT_EQ(fatal.message, "") << c.symbols;
    EXPECT_EQ(written(phonemes), c.text) << c.symbols;
  }
}

TEST(SpeakArabicTest, HeadTildeThroughThePipeline) {
  auto voice = arabic();
  LPhonemePlus phonemes;
  test_support::Fatal fatal = capture_fatal(
      [&] { voice->transcribe(phonemes, "~~ ~sa~ ~", kDriverBase, kDriverRange, kDriverFactor); });
  EXPECT_FALSE(fatal.raised);
  EXPECT_EQ(written(phonemes),
            "s 40 (0, 120)  \n; Proso 11&>\na 90 (20, 140) (20, 140) (80, 100) (100, 70)  \n");
}

TEST(SpeakArabicTest, DurationFactorByVowelCount) {
  auto voice = arabic();
  const std::pair<int, double> cases[] = {{0, 0.86}, {1, 1.0},  {2, 0.95}, {3, 0.9},
                                          {4, 0.88}, {5, 0.86}, {9, 0.86}};
  for (const auto& [vowels, factor] : cases) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic("~ b ~");
    for (int i = 0; i < vowels; ++i) phonemes.ReadPhonologic(i % 2 ? "u1 ~ t" : "a ~ ~ l m");
    EXPECT_DOUBLE_EQ(voice->thonification(phonemes), factor) << vowels;
  }
}

TEST(SpeakArabicTest, RangeIsIgnoredAndBaseShiftsEveryTarget) {
  auto voice = arabic();
  const char* expected = "; Proso 1&>\na 84 (0, 120) (20, 140) (80, 100) (100, 70)  \n";
  EXPECT_EQ(uttered(*voice, "a1", kDriverBase, kDriverRange), expected);
  EXPECT_EQ(uttered(*voice, "a1", 130.0, 0.0), expected);
  EXPECT_EQ(uttered(*voice, "a1", 100.0, 40.0, 0.5),
            "; Proso 1&>\na 42 (0, 90) (20, 110) (80, 70) (100, 40)  \n");
}

TEST(SpeakArabicTest, CarriedOffsetIsClampedButTheOwnOffsetIsNot) {
  auto voice = arabic();
  struct ClampCase {
    const char* marks;  // of the vowel a, which is followed by b and then t
    const char* text;
  };
  const ClampCase cases[] = {
      // Three "&": own offset -1.2, carried -1.2 held at -1.0.
      {"&&&", "; Proso &&&\na 54 (0, 120) (80, 100) (80, 100) (80, 100)  \nb 55  \nt 70  \n"},
      {"&&", "; Proso &&\na 66 (0, 120) (80, 100) (80, 100)  \nb 58  \nt 72  \n"},
      // "=" and unknown marks are ignored.
      {"=x", "; Proso =x\na 90 (0, 120)  \nb 70  \nt 80  \n"},
      {"&&&>",
       "; Proso &&&>\na 54 (0, 120) (80, 100) (80, 100) (80, 100) (100, 70)  \nb 70  \nt 80  \n"},
  };
  for (const ClampCase& c : cases) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic("a b t");
    phonemes.front().proso = c.marks;
    voice->prosodification(phonemes, kDriverBase, kDriverRange, kDriverFactor);
    EXPECT_EQ(written(phonemes), c.text) << c.marks;
  }
}

TEST(SpeakArabicTest, UnknownPhonemeStopsBeforeAnyDuration) {
  auto voice = arabic();
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic("a l");
  EXPECT_FATAL(voice->transcribe(phonemes, "t~qa", kDriverBase, kDriverRange, kDriverFactor), -1,
               "Unknown Phoneme\n");
  // The marks set before the error stay, the "~" before it is gone,
  // and no duration or target is set.
  EXPECT_EQ(written(phonemes),
            "; Proso :\na 0  \n; Proso :\nl 0  \n; Proso 1\nt 0  \nq 0  \na 0  \n");
}

}  // namespace
