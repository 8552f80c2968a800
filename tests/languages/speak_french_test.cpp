// The French voice: its marks, z-offsets, pitch targets and duration factors.
#include "languages/speak_french.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "languages/voice_fixture.h"
#include "languages/vowel_passes.h"
#include "phonemes/utterance.h"
#include "support/test_support.h"

namespace {

using test_support::capture_fatal;
using test_support::data_path;
using voice_fixture::uttered;
using voice_fixture::written;

// The fixture inventory: _ 100/10, t 70/15, a 90/30 V, k 80/10, o 100/20 V,
// l 60/10 Z, e 110/25 V and Z, s 50/5.
std::unique_ptr<SpeakFrench> french() {
  return voice_fixture::load<SpeakFrench>("voices/vowels.inv", "voices/vowels.dic",
                                          "voices/letters.rules", "fr1");
}

std::string utterance_text(const char* line, const LPhonemePlus& phonemes) {
  std::ostringstream os;
  write_utterance_text(os, line, phonemes);
  return os.str();
}

// Both passes, as the driver runs them, on a list built from `symbols`.
TEST(SpeakFrenchTest, WorkedExample) {
  // t a k o1 l: a and o are vowels, o is stressed, l lengthens the vowel before it.
  auto voice = french();
  LPhonemePlus phonemes;
  voice->transcribe(phonemes, "Takol", 130.0, 40.0, 1.0);
  EXPECT_EQ(utterance_text("Takol", phonemes),
            "; Target Takol\n"
            "_ 100\n"
            "t 66.5 (0, 118)  \n"
            "; Proso =\n"
            "a 85.5 (0, 130)  \n"
            "k 76  \n"
            "; Proso 1:&\n"
            "o 131.1 (20, 142) (80, 98)  \n"
            "; Proso >\n"
            "l 66.5 (100, 90)  \n"
            "\n"
            "_ 100\n"
            "#\n");
}

TEST(SpeakFrenchTest, WordsMissingFromTheDictionaryGoThroughTheRules) {
  auto voice = french();
  LPhonemePlus phonemes;
  voice->transcribe(phonemes, "TALK", 130.0, 40.0, 1.0);
  EXPECT_EQ(written(phonemes),
            "t 70 (0, 118)  \n"
            "; Proso :=&\n"
            "a 141 (0, 130) (80, 98)  \n"
            "l 70  \n"
            "; Proso >\n"
            "k 90 (100, 90)  \n");
}

struct PassCase {
  const char* symbols;
  double factor;
  const char* text;  // the list as written after both passes
};

TEST(SpeakFrenchTest, MarksTargetsAndDurations) {
  auto voice = french();
  const PassCase cases[] = {
      {"", 0.86, ""},
      // No vowel: no mark, the first target, means times the factor, 0.2 sd for "1".
      {"t k1 s", 0.86, "t 60.2 (0, 118)  \n; Proso 1\nk 70.52 (20, 142)  \ns 43  \n"},
      // A vowel alone: "=", "&", ">" in this order; z-offset 1.5.
      {"a", 1.0, "; Proso =&>\na 135 (0, 118) (0, 130) (80, 98) (100, 90)  \n"},
      // Stressed: targets in the order of the marks, not sorted; z-offset 1.7.
      {"a1", 1.0, "; Proso 1=&>\na 141 (0, 118) (20, 142) (0, 130) (80, 98) (100, 90)  \n"},
      // A lengthening consonant after the vowel: ":" before "=" and "&".
      {"a l", 1.0,
       "; Proso :=&\na 141 (0, 118) (0, 130) (80, 98)  \n; Proso >\nl 70 (100, 90)  \n"},
      {"a1 l", 1.0,
       "; Proso 1:=&\na 147 (0, 118) (20, 142) (0, 130) (80, 98)  \n; Proso >\nl 70 (100, 90)  \n"},
      {"a l1", 1.0,
       "; Proso :=&\na 141 (0, 118) (0, 130) (80, 98)  \n; Proso 1>\nl 72 (20, 142) (100, 90)  \n"},
      // A silence between them: no lengthening.
      {"a _ l", 1.0,
       "; Proso =&\na 135 (0, 118) (0, 130) (80, 98)  \n_ 110  \n; Proso >\nl 70 (100, 90)  \n"},
      // A vowel that carries Z lengthens nothing, but is lengthened itself.
      {"a e", 0.95,
       "; Proso =\na 85.5 (0, 118) (0, 130)  \n; Proso &>\ne 140.125 (80, 98) (100, 90)  \n"},
      {"e l", 1.0,
       "; Proso :=&\ne 152.5 (0, 118) (0, 130) (80, 98)  \n; Proso >\nl 70 (100, 90)  \n"},
      // A lengthening consonant at the start marks nothing.
      {"l a", 1.0, "l 60 (0, 118)  \n; Proso =&>\na 135 (0, 130) (80, 98) (100, 90)  \n"},
      // Only the consonant right after the vowel lengthens it, once.
      {"t a l l", 1.0,
       "t 70 (0, 118)  \n; Proso :=&\na 141 (0, 130) (80, 98)  \nl 70  \n; Proso >\nl 70 (100, 90) "
       " \n"},
      // Everything after the last vowel is carried 1.0 sd longer.
      {"a t k1 s", 1.0,
       "; Proso =&\na 135 (0, 118) (0, 130) (80, 98)  \nt 85  \n; Proso 1\nk 92 (20, 142)  \n"
       "; Proso >\ns 55 (100, 90)  \n"},
      // First and last vowel apart; the consonant between them is not carried.
      {"t a k o", 0.95,
       "t 66.5 (0, 118)  \n; Proso =\na 85.5 (0, 130)  \nk 76  \n; Proso &>\no 123.5 (80, 98) "
       "(100, 90)  \n"},
  };
  for (const PassCase& c : cases) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic(c.symbols);
    EXPECT_DOUBLE_EQ(voice->thonification(phonemes), c.factor) << c.symbols;
    EXPECT_EQ(uttered(*voice, c.symbols), c.text) << c.symbols;
  }
}

struct FactorCase {
  int vowels;
  double factor;
};

const FactorCase kFactors[] = {{0, 0.86}, {1, 1.0},  {2, 0.95}, {3, 0.9},
                               {4, 0.88}, {5, 0.86}, {9, 0.86}};

TEST(SpeakFrenchTest, DurationFactorByVowelCount) {
  auto voice = french();
  for (const FactorCase& c : kFactors) {
    EXPECT_DOUBLE_EQ(tempo_factor(c.vowels), c.factor) << c.vowels;
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic("t");
    for (int i = 0; i < c.vowels; ++i) phonemes.ReadPhonologic(i % 2 ? "o1 k" : "a l");
    EXPECT_DOUBLE_EQ(voice->thonification(phonemes), c.factor) << c.vowels;
  }
}

TEST(SpeakFrenchTest, TheFactorScalesEveryDuration) {
  auto voice = french();
  EXPECT_EQ(uttered(*voice, "t a", 130.0, 40.0, 2.0),
            "t 140 (0, 118)  \n; Proso =&>\na 270 (0, 130) (80, 98) (100, 90)  \n");
}

TEST(SpeakFrenchTest, TargetsFollowBaseAndRange) {
  auto voice = french();
  EXPECT_EQ(uttered(*voice, "a1", 130.0, 0.0),
            "; Proso 1=&>\na 141 (0, 130) (20, 130) (0, 130) (80, 130) (100, 130)  \n");
  EXPECT_EQ(uttered(*voice, "a1", 100.0, 20.0),
            "; Proso 1=&>\na 141 (0, 94) (20, 106) (0, 100) (80, 84) (100, 80)  \n");
}

// Prosody on hand-marked lists: only the carried offset is held within
// [-1, 1], and only after all marks of a phoneme have been applied.
TEST(SpeakFrenchTest, CarriedOffsetIsClampedButTheOwnOffsetIsNot) {
  auto voice = french();
  struct ClampCase {
    const char* marks;  // of the vowel a, which is followed by t and then k
    const char* text;
  };
  const ClampCase cases[] = {
      // "&" twice without ">": own offset 3.0, carried 2.0 held at 1.0.
      {"&&", "; Proso &&\na 180 (0, 118) (80, 98) (80, 98)  \nt 85  \nk 90  \n"},
      {">&&", "; Proso >&&\na 180 (0, 118) (100, 90) (80, 98) (80, 98)  \nt 85  \nk 90  \n"},
      {"&&>", "; Proso &&>\na 180 (0, 118) (80, 98) (80, 98) (100, 90)  \nt 70  \nk 80  \n"},
      {"&", "; Proso &\na 135 (0, 118) (80, 98)  \nt 85  \nk 90  \n"},
      // Marks that this voice does not know are ignored.
      {"x~2", "; Proso x~2\na 90 (0, 118)  \nt 70  \nk 80  \n"},
  };
  for (const ClampCase& c : cases) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic("a t k");
    phonemes.front().proso = c.marks;
    voice->prosodification(phonemes, 130.0, 40.0, 1.0);
    EXPECT_EQ(written(phonemes), c.text) << c.marks;
  }
}

// A list that has been through both passes and is transcribed again with no
// new vowel: its vowel gets "=&" a second time, so "&&" without a ">" between.
TEST(SpeakFrenchTest, TranscribingAFinishedListAgain) {
  auto voice = french();
  LPhonemePlus phonemes;
  voice->transcribe(phonemes, "sat", 130.0, 40.0, 1.0);
  voice->transcribe(phonemes, "k", 130.0, 40.0, 1.0);
  EXPECT_EQ(written(phonemes),
            "s 50 (0, 118) (0, 118)  \n"
            "; Proso =&=&\n"
            "a 180 (0, 130) (80, 98) (0, 130) (80, 98) (0, 130) (80, 98)  \n"
            "; Proso >\n"
            "t 85 (100, 90) (100, 90)  \n"
            "; Proso >\n"
            "k 80 (100, 90)  \n");
}

TEST(SpeakFrenchTest, ProsodyOverwritesDurationsAndAppendsTargets) {
  auto voice = french();
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic("t");
  phonemes.front().duration = 999;
  phonemes.front().pitch.emplace_back(50, 1);
  voice->prosodification(phonemes, 130.0, 40.0, 1.0);
  EXPECT_EQ(written(phonemes), "t 70 (50, 1) (0, 118)  \n");

  LPhonemePlus empty;
  voice->prosodification(empty, 130.0, 40.0, 1.0);
  EXPECT_TRUE(empty.empty());
}

TEST(SpeakFrenchTest, UnknownPhonemeStopsBeforeAnyDuration) {
  auto voice = french();
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic("t");
  test_support::Fatal fatal =
      capture_fatal([&] { voice->transcribe(phonemes, "alqo sa", 130.0, 40.0, 1.0); });
  EXPECT_TRUE(fatal.raised);
  EXPECT_EQ(fatal.code, -1);
  EXPECT_EQ(fatal.message, "Unknown Phoneme\n");
  // Everything the first stage appended stays, with the ":" set before the
  // error; no duration and no target is set.
  EXPECT_EQ(written(phonemes), "t 0  \n; Proso :\na 0  \nl 0  \nq 0  \no 0  \ns 0  \na 0  \n");
}

TEST(SpeakFrenchTest, UnknownPhonemeInTheProsodyPassAlone) {
  auto voice = french();
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic("t q");
  test_support::Fatal fatal =
      capture_fatal([&] { voice->prosodification(phonemes, 130.0, 40.0, 1.0); });
  EXPECT_TRUE(fatal.raised);
  EXPECT_EQ(fatal.code, -1);
  EXPECT_EQ(fatal.message, "Unknown Phoneme!?!\n");
}

}  // namespace
