// The American and French voices, side by side: the passes they share, and
// what their constants make of the same input.
#include "languages/vowel_passes.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "languages/speak_american.h"
#include "languages/speak_french.h"
#include "languages/voice_fixture.h"
#include "phonemes/utterance.h"
#include "support/test_support.h"

namespace {

using voice_fixture::uttered;
using voice_fixture::written;

// Both voices on the same fixture. The inventory: _ 100/10, t 70/15,
// a 90/30 V, k 80/10, o 100/20 V, l 60/10 Z, e 110/25 V and Z, s 50/5; the
// dictionary holds "takol" as t a k o1 l and "alqo" with the unknown q; the
// rules spell every other word letter by letter.
class VowelVoicesTest : public testing::Test {
 protected:
  // What the voices make of one input, each in its column.
  struct Both {
    const char* american;
    const char* french;
  };

  // Runs `check` for each voice with its column of `expected`.
  template <typename Check>
  void for_each_voice(const Both& expected, Check check) {
    {
      SCOPED_TRACE("American");
      check(*american, expected.american);
    }
    {
      SCOPED_TRACE("French");
      check(*french, expected.french);
    }
  }

  std::unique_ptr<SpeakAmerican> american = voice_fixture::load<SpeakAmerican>(
      "voices/vowels.inv", "voices/vowels.dic", "voices/letters.rules", "us1");
  std::unique_ptr<SpeakFrench> french = voice_fixture::load<SpeakFrench>(
      "voices/vowels.inv", "voices/vowels.dic", "voices/letters.rules", "fr1");
};

std::string utterance_text(const char* line, const LPhonemePlus& phonemes) {
  std::ostringstream os;
  write_utterance_text(os, line, phonemes);
  return os.str();
}

TEST_F(VowelVoicesTest, ConstantsSetTheVoicesApart) {
  EXPECT_FALSE(american->constants().marks_first_vowel);
  EXPECT_EQ(american->constants().last_vowel_boost, 0.4);
  EXPECT_EQ(american->constants().last_vowel_carry, 0.4);
  EXPECT_TRUE(french->constants().marks_first_vowel);
  EXPECT_EQ(french->constants().last_vowel_boost, 1.5);
  EXPECT_EQ(french->constants().last_vowel_carry, 1.0);
}

// Both stages as the driver runs them: a dictionary word (t a k o1 l: o
// stressed, l lengthening the vowel before it) and a word spelt by the rules.
TEST_F(VowelVoicesTest, WholeUtterances) {
  struct Case {
    const char* line;
    Both text;
  };
  const Case cases[] = {
      {"TaKoL",
       {"; Target TaKoL\n_ 100\nt 66.5 (0, 118)  \na 85.5  \nk 76  \n; Proso 1:&\n"
        "o 110.2 (20, 142) (80, 98)  \n; Proso >\nl 60.8 (100, 90)  \n\n_ 100\n#\n",
        "; Target TaKoL\n_ 100\nt 66.5 (0, 118)  \n; Proso =\na 85.5 (0, 130)  \nk 76  \n"
        "; Proso 1:&\no 131.1 (20, 142) (80, 98)  \n; Proso >\nl 66.5 (100, 90)  \n\n_ 100\n#\n"}},
      {"TALK",
       {"; Target TALK\n_ 100\nt 70 (0, 118)  \n; Proso :&\na 108 (80, 98)  \n"
        "l 64  \n; Proso >\nk 84 (100, 90)  \n\n_ 100\n#\n",
        "; Target TALK\n_ 100\nt 70 (0, 118)  \n; Proso :=&\na 141 (0, 130) (80, 98)  \n"
        "l 70  \n; Proso >\nk 90 (100, 90)  \n\n_ 100\n#\n"}},
      {"", {"; Target \n_ 100\n\n_ 100\n#\n", "; Target \n_ 100\n\n_ 100\n#\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    for_each_voice(c.text, [&](Speak& voice, const char* expected) {
      LPhonemePlus phonemes;
      voice.transcribe(phonemes, c.line, kDriverBase, kDriverRange, kDriverFactor);
      EXPECT_EQ(utterance_text(c.line, phonemes), expected);
    });
  }
}

// The passes on phonemes from their symbols, with the driver's values; the
// duration factor is the same for both voices.
TEST_F(VowelVoicesTest, MarksTargetsAndDurations) {
  struct Case {
    const char* symbols;
    double factor;
    Both text;  // the list as written after both passes
  };
  const Case cases[] = {
      {"", 0.86, {"", ""}},
      // No vowel: no mark, the first target, means times the factor, 0.2 sd for "1".
      {"t k1 s",
       0.86,
       {"t 60.2 (0, 118)  \n; Proso 1\nk 70.52 (20, 142)  \ns 43  \n",
        "t 60.2 (0, 118)  \n; Proso 1\nk 70.52 (20, 142)  \ns 43  \n"}},
      // A vowel alone: "&" then ">" (French: "=" first); z-offset 0.4 against 1.5.
      {"a",
       1.0,
       {"; Proso &>\na 102 (0, 118) (80, 98) (100, 90)  \n",
        "; Proso =&>\na 135 (0, 118) (0, 130) (80, 98) (100, 90)  \n"}},
      // Stressed: targets in the order of the marks, not sorted.
      {"a1",
       1.0,
       {"; Proso 1&>\na 108 (0, 118) (20, 142) (80, 98) (100, 90)  \n",
        "; Proso 1=&>\na 141 (0, 118) (20, 142) (0, 130) (80, 98) (100, 90)  \n"}},
      // A lengthening consonant after the vowel: ":" before "=" and "&".
      {"a l",
       1.0,
       {"; Proso :&\na 108 (0, 118) (80, 98)  \n; Proso >\nl 64 (100, 90)  \n",
        "; Proso :=&\na 141 (0, 118) (0, 130) (80, 98)  \n; Proso >\nl 70 (100, 90)  \n"}},
      {"a1 l",
       1.0,
       {"; Proso 1:&\na 114 (0, 118) (20, 142) (80, 98)  \n; Proso >\nl 64 (100, 90)  \n",
        "; Proso 1:=&\na 147 (0, 118) (20, 142) (0, 130) (80, 98)  \n; Proso >\nl 70 (100, 90)  "
        "\n"}},
      {"a l1",
       1.0,
       {"; Proso :&\na 108 (0, 118) (80, 98)  \n; Proso 1>\nl 66 (20, 142) (100, 90)  \n",
        "; Proso :=&\na 141 (0, 118) (0, 130) (80, 98)  \n; Proso 1>\nl 72 (20, 142) (100, 90)  "
        "\n"}},
      // A silence between them: no lengthening.
      {"a _ l",
       1.0,
       {"; Proso &\na 102 (0, 118) (80, 98)  \n_ 104  \n; Proso >\nl 64 (100, 90)  \n",
        "; Proso =&\na 135 (0, 118) (0, 130) (80, 98)  \n_ 110  \n; Proso >\nl 70 (100, 90)  \n"}},
      // A vowel that carries Z lengthens nothing, but is lengthened itself.
      {"a e",
       0.95,
       {"a 85.5 (0, 118)  \n; Proso &>\ne 114 (80, 98) (100, 90)  \n",
        "; Proso =\na 85.5 (0, 118) (0, 130)  \n; Proso &>\ne 140.125 (80, 98) (100, 90)  \n"}},
      {"e l",
       1.0,
       {"; Proso :&\ne 125 (0, 118) (80, 98)  \n; Proso >\nl 64 (100, 90)  \n",
        "; Proso :=&\ne 152.5 (0, 118) (0, 130) (80, 98)  \n; Proso >\nl 70 (100, 90)  \n"}},
      // A lengthening consonant at the start marks nothing.
      {"l a",
       1.0,
       {"l 60 (0, 118)  \n; Proso &>\na 102 (80, 98) (100, 90)  \n",
        "l 60 (0, 118)  \n; Proso =&>\na 135 (0, 130) (80, 98) (100, 90)  \n"}},
      // Only the consonant right after the vowel lengthens it, once.
      {"t a l l",
       1.0,
       {"t 70 (0, 118)  \n; Proso :&\na 108 (80, 98)  \nl 64  \n; Proso >\nl 64 (100, 90)  \n",
        "t 70 (0, 118)  \n; Proso :=&\na 141 (0, 130) (80, 98)  \nl 70  \n; Proso >\nl 70 (100, "
        "90)  \n"}},
      // Everything after the last vowel is carried longer: 0.4 sd against 1.0.
      {"a t k1 s",
       1.0,
       {"; Proso &\na 102 (0, 118) (80, 98)  \nt 76  \n; Proso 1\nk 86 (20, 142)  \n"
        "; Proso >\ns 52 (100, 90)  \n",
        "; Proso =&\na 135 (0, 118) (0, 130) (80, 98)  \nt 85  \n; Proso 1\nk 92 (20, 142)  \n"
        "; Proso >\ns 55 (100, 90)  \n"}},
      // First and last vowel apart: the first gets a target only when the
      // voice marks it or it is stressed; the consonant between is not carried.
      {"t a k o",
       0.95,
       {"t 66.5 (0, 118)  \na 85.5  \nk 76  \n; Proso &>\no 102.6 (80, 98) (100, 90)  \n",
        "t 66.5 (0, 118)  \n; Proso =\na 85.5 (0, 130)  \nk 76  \n; Proso &>\no 123.5 (80, 98) "
        "(100, 90)  \n"}},
      {"t a1 k o",
       0.95,
       {"t 66.5 (0, 118)  \n; Proso 1\na 91.2 (20, 142)  \nk 76  \n; Proso &>\no 102.6 (80, 98) "
        "(100, 90)  \n",
        "t 66.5 (0, 118)  \n; Proso 1=\na 91.2 (20, 142) (0, 130)  \nk 76  \n; Proso &>\n"
        "o 123.5 (80, 98) (100, 90)  \n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbols);
    for_each_voice(c.text, [&](Speak& voice, const char* expected) {
      LPhonemePlus phonemes;
      phonemes.ReadPhonologic(c.symbols);
      EXPECT_DOUBLE_EQ(voice.thonification(phonemes), c.factor);
      EXPECT_EQ(uttered(voice, c.symbols), expected);
    });
  }
}

TEST_F(VowelVoicesTest, DurationFactorByVowelCount) {
  struct Case {
    int vowels;
    double factor;
  };
  const Case cases[] = {{0, 0.86}, {1, 1.0}, {2, 0.95}, {3, 0.9}, {4, 0.88}, {5, 0.86}, {9, 0.86}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vowels);
    EXPECT_DOUBLE_EQ(tempo_factor(c.vowels), c.factor);
    for_each_voice({}, [&](Speak& voice, const char*) {
      LPhonemePlus phonemes;
      phonemes.ReadPhonologic("t");
      for (int i = 0; i < c.vowels; ++i) phonemes.ReadPhonologic(i % 2 ? "o1 k" : "a l");
      EXPECT_DOUBLE_EQ(voice.thonification(phonemes), c.factor);
    });
  }
}

// Base, range and factor as transcribe_insert may give them.
TEST_F(VowelVoicesTest, TargetsFollowBaseAndRangeAndTheFactorScalesDurations) {
  struct Case {
    const char* symbols;
    double base, range, factor;
    Both text;
  };
  const Case cases[] = {
      {"a1",
       130.0,
       0.0,
       1.0,
       {"; Proso 1&>\na 108 (0, 130) (20, 130) (80, 130) (100, 130)  \n",
        "; Proso 1=&>\na 141 (0, 130) (20, 130) (0, 130) (80, 130) (100, 130)  \n"}},
      {"a1",
       100.0,
       20.0,
       1.0,
       {"; Proso 1&>\na 108 (0, 94) (20, 106) (80, 84) (100, 80)  \n",
        "; Proso 1=&>\na 141 (0, 94) (20, 106) (0, 100) (80, 84) (100, 80)  \n"}},
      {"t a",
       130.0,
       40.0,
       0.5,
       {"t 35 (0, 118)  \n; Proso &>\na 51 (80, 98) (100, 90)  \n",
        "t 35 (0, 118)  \n; Proso =&>\na 67.5 (0, 130) (80, 98) (100, 90)  \n"}},
      {"t a",
       130.0,
       40.0,
       2.0,
       {"t 140 (0, 118)  \n; Proso &>\na 204 (80, 98) (100, 90)  \n",
        "t 140 (0, 118)  \n; Proso =&>\na 270 (0, 130) (80, 98) (100, 90)  \n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.symbols << " " << c.base << " " << c.range << " " << c.factor);
    for_each_voice(c.text, [&](Speak& voice, const char* expected) {
      EXPECT_EQ(uttered(voice, c.symbols, c.base, c.range, c.factor), expected);
    });
  }
}

// Prosody on hand-marked lists: only the carried offset is held within
// [-1, 1], and only after all marks of a phoneme have been applied; marks a
// voice does not know are ignored ("=" by the American voice).
TEST_F(VowelVoicesTest, CarriedOffsetIsClampedButTheOwnOffsetIsNot) {
  struct Case {
    const char* marks;  // of the vowel a, which is followed by t and then k
    Both text;
  };
  const Case cases[] = {
      {"&",
       {"; Proso &\na 102 (0, 118) (80, 98)  \nt 76  \nk 84  \n",
        "; Proso &\na 135 (0, 118) (80, 98)  \nt 85  \nk 90  \n"}},
      // American: own offset 0.8, carried 0.8. French: own 3.0, carried 2.0 held at 1.0.
      {"&&",
       {"; Proso &&\na 114 (0, 118) (80, 98) (80, 98)  \nt 82  \nk 88  \n",
        "; Proso &&\na 180 (0, 118) (80, 98) (80, 98)  \nt 85  \nk 90  \n"}},
      // Three: American carried 1.2 held at 1.0.
      {"&&&",
       {"; Proso &&&\na 126 (0, 118) (80, 98) (80, 98) (80, 98)  \nt 85  \nk 90  \n",
        "; Proso &&&\na 225 (0, 118) (80, 98) (80, 98) (80, 98)  \nt 85  \nk 90  \n"}},
      {">&&",
       {"; Proso >&&\na 114 (0, 118) (100, 90) (80, 98) (80, 98)  \nt 82  \nk 88  \n",
        "; Proso >&&\na 180 (0, 118) (100, 90) (80, 98) (80, 98)  \nt 85  \nk 90  \n"}},
      {"&&>",
       {"; Proso &&>\na 114 (0, 118) (80, 98) (80, 98) (100, 90)  \nt 70  \nk 80  \n",
        "; Proso &&>\na 180 (0, 118) (80, 98) (80, 98) (100, 90)  \nt 70  \nk 80  \n"}},
      {"=",
       {"; Proso =\na 90 (0, 118)  \nt 70  \nk 80  \n",
        "; Proso =\na 90 (0, 118) (0, 130)  \nt 70  \nk 80  \n"}},
      {"=&>",
       {"; Proso =&>\na 102 (0, 118) (80, 98) (100, 90)  \nt 70  \nk 80  \n",
        "; Proso =&>\na 135 (0, 118) (0, 130) (80, 98) (100, 90)  \nt 70  \nk 80  \n"}},
      {"x~2",
       {"; Proso x~2\na 90 (0, 118)  \nt 70  \nk 80  \n",
        "; Proso x~2\na 90 (0, 118)  \nt 70  \nk 80  \n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks);
    for_each_voice(c.text, [&](Speak& voice, const char* expected) {
      LPhonemePlus phonemes;
      phonemes.ReadPhonologic("a t k");
      phonemes.front().proso = c.marks;
      voice.prosodification(phonemes, kDriverBase, kDriverRange, kDriverFactor);
      EXPECT_EQ(written(phonemes), expected);
    });
  }
}

// A list that has been through both passes and is transcribed again with no
// new vowel: its vowel is marked a second time, so "&&" without a ">" between.
TEST_F(VowelVoicesTest, TranscribingAFinishedListAgain) {
  const Both text = {
      "s 50 (0, 118) (0, 118)  \n; Proso &&\na 114 (80, 98) (80, 98) (80, 98)  \n; Proso >\n"
      "t 82 (100, 90) (100, 90)  \n; Proso >\nk 80 (100, 90)  \n",
      "s 50 (0, 118) (0, 118)  \n; Proso =&=&\na 180 (0, 130) (80, 98) (0, 130) (80, 98) (0, 130) "
      "(80, 98)  \n; Proso >\nt 85 (100, 90) (100, 90)  \n; Proso >\nk 80 (100, 90)  \n"};
  for_each_voice(text, [&](Speak& voice, const char* expected) {
    LPhonemePlus phonemes;
    voice.transcribe(phonemes, "sat", kDriverBase, kDriverRange, kDriverFactor);
    voice.transcribe(phonemes, "k", kDriverBase, kDriverRange, kDriverFactor);
    EXPECT_EQ(written(phonemes), expected);
  });
}

TEST_F(VowelVoicesTest, ProsodyOverwritesDurationsAndAppendsTargets) {
  for_each_voice({}, [&](Speak& voice, const char*) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic("t");
    phonemes.front().duration = 999;
    phonemes.front().pitch.emplace_back(50, 1);
    voice.prosodification(phonemes, kDriverBase, kDriverRange, kDriverFactor);
    EXPECT_EQ(written(phonemes), "t 70 (50, 1) (0, 118)  \n");

    LPhonemePlus empty;
    voice.prosodification(empty, kDriverBase, kDriverRange, kDriverFactor);
    EXPECT_TRUE(empty.empty());
  });
}

// The phonological pass asks the inventory first: the marks set before the
// unknown phoneme stay, and no duration or target is set. The prosody pass
// alone asks for the duration statistics.
TEST_F(VowelVoicesTest, UnknownPhonemes) {
  for_each_voice({}, [&](Speak& voice, const char*) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic("t");
    EXPECT_FATAL(voice.transcribe(phonemes, "alqo sa", kDriverBase, kDriverRange, kDriverFactor),
                 -1, "Unknown Phoneme\n");
    EXPECT_EQ(written(phonemes), "t 0  \n; Proso :\na 0  \nl 0  \nq 0  \no 0  \ns 0  \na 0  \n");

    LPhonemePlus unknown;
    unknown.ReadPhonologic("t q");
    EXPECT_FATAL(voice.prosodification(unknown, kDriverBase, kDriverRange, kDriverFactor), -1,
                 "Unknown Phoneme!?!\n");
  });
}

}  // namespace
