// The American voice: no mark on the first vowel, a milder final lengthening.
#include "languages/speak_american.h"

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

// The fixture inventory: _ 100/10, t 70/15, a 90/30 V, k 80/10, o 100/20 V,
// l 60/10 Z, e 110/25 V and Z, s 50/5.
std::unique_ptr<SpeakAmerican> american() {
  return voice_fixture::load<SpeakAmerican>("voices/vowels.inv", "voices/vowels.dic",
                                            "voices/letters.rules", "us1");
}

TEST(SpeakAmericanTest, WorkedExample) {
  auto voice = american();
  LPhonemePlus phonemes;
  voice->transcribe(phonemes, "TaKoL", 130.0, 40.0, 1.0);
  std::ostringstream os;
  write_utterance_text(os, "TaKoL", phonemes);
  EXPECT_EQ(os.str(),
            "; Target TaKoL\n"
            "_ 100\n"
            "t 66.5 (0, 118)  \n"
            "a 85.5  \n"
            "k 76  \n"
            "; Proso 1:&\n"
            "o 110.2 (20, 142) (80, 98)  \n"
            "; Proso >\n"
            "l 60.8 (100, 90)  \n"
            "\n"
            "_ 100\n"
            "#\n");
}

struct PassCase {
  const char* symbols;
  double factor;
  const char* text;  // the list as written after both passes
};

TEST(SpeakAmericanTest, MarksTargetsAndDurations) {
  auto voice = american();
  const PassCase cases[] = {
      {"", 0.86, ""},
      {"t k1 s", 0.86, "t 60.2 (0, 118)  \n; Proso 1\nk 70.52 (20, 142)  \ns 43  \n"},
      // A vowel alone: "&" then ">", no first-vowel mark or target; z-offset 0.4.
      {"a", 1.0, "; Proso &>\na 102 (0, 118) (80, 98) (100, 90)  \n"},
      {"a1", 1.0, "; Proso 1&>\na 108 (0, 118) (20, 142) (80, 98) (100, 90)  \n"},
      {"a l", 1.0, "; Proso :&\na 108 (0, 118) (80, 98)  \n; Proso >\nl 64 (100, 90)  \n"},
      {"a _ l", 1.0,
       "; Proso &\na 102 (0, 118) (80, 98)  \n_ 104  \n; Proso >\nl 64 (100, 90)  \n"},
      {"a e", 0.95, "a 85.5 (0, 118)  \n; Proso &>\ne 114 (80, 98) (100, 90)  \n"},
      {"l a", 1.0, "l 60 (0, 118)  \n; Proso &>\na 102 (80, 98) (100, 90)  \n"},
      // The first of several vowels gets a target only when it is stressed.
      {"t a k o", 0.95,
       "t 66.5 (0, 118)  \na 85.5  \nk 76  \n; Proso &>\no 102.6 (80, 98) (100, 90)  \n"},
      {"t a1 k o", 0.95,
       "t 66.5 (0, 118)  \n; Proso 1\na 91.2 (20, 142)  \nk 76  \n; Proso &>\no 102.6 (80, 98) "
       "(100, 90)  \n"},
      // Everything after the last vowel is carried 0.4 sd longer.
      {"a t k1 s", 1.0,
       "; Proso &\na 102 (0, 118) (80, 98)  \nt 76  \n; Proso 1\nk 86 (20, 142)  \n"
       "; Proso >\ns 52 (100, 90)  \n"},
  };
  for (const PassCase& c : cases) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic(c.symbols);
    EXPECT_DOUBLE_EQ(voice->thonification(phonemes), c.factor) << c.symbols;
    EXPECT_EQ(uttered(*voice, c.symbols), c.text) << c.symbols;
  }
}

TEST(SpeakAmericanTest, DurationFactorByVowelCount) {
  auto voice = american();
  const std::pair<int, double> cases[] = {{0, 0.86}, {1, 1.0},  {2, 0.95}, {3, 0.9},
                                          {4, 0.88}, {5, 0.86}, {9, 0.86}};
  for (const auto& [vowels, factor] : cases) {
    LPhonemePlus phonemes;
    for (int i = 0; i < vowels; ++i) phonemes.ReadPhonologic(i % 2 ? "k e1" : "t a");
    phonemes.ReadPhonologic("s");
    EXPECT_DOUBLE_EQ(voice->thonification(phonemes), factor) << vowels;
  }
}

TEST(SpeakAmericanTest, CarriedOffsetIsClampedAndFirstVowelMarkIgnored) {
  auto voice = american();
  struct ClampCase {
    const char* marks;  // of the vowel a, which is followed by t and then k
    const char* text;
  };
  const ClampCase cases[] = {
      // Three "&": own offset 1.2, carried 1.2 held at 1.0.
      {"&&&", "; Proso &&&\na 126 (0, 118) (80, 98) (80, 98) (80, 98)  \nt 85  \nk 90  \n"},
      {"&&", "; Proso &&\na 114 (0, 118) (80, 98) (80, 98)  \nt 82  \nk 88  \n"},
      // "=" means nothing to this voice.
      {"=", "; Proso =\na 90 (0, 118)  \nt 70  \nk 80  \n"},
      {"=&>", "; Proso =&>\na 102 (0, 118) (80, 98) (100, 90)  \nt 70  \nk 80  \n"},
  };
  for (const ClampCase& c : cases) {
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic("a t k");
    phonemes.front().proso = c.marks;
    voice->prosodification(phonemes, 130.0, 40.0, 1.0);
    EXPECT_EQ(written(phonemes), c.text) << c.marks;
  }
}

TEST(SpeakAmericanTest, TargetsFollowBaseAndRange) {
  auto voice = american();
  EXPECT_EQ(uttered(*voice, "a1", 100.0, 20.0),
            "; Proso 1&>\na 108 (0, 94) (20, 106) (80, 84) (100, 80)  \n");
  EXPECT_EQ(uttered(*voice, "t a", 130.0, 40.0, 0.5),
            "t 35 (0, 118)  \n; Proso &>\na 51 (80, 98) (100, 90)  \n");
}

TEST(SpeakAmericanTest, UnknownPhonemeStopsBeforeAnyDuration) {
  auto voice = american();
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic("k");
  test_support::Fatal fatal =
      capture_fatal([&] { voice->transcribe(phonemes, "alqo", 130.0, 40.0, 1.0); });
  EXPECT_TRUE(fatal.raised);
  EXPECT_EQ(fatal.code, -1);
  EXPECT_EQ(fatal.message, "Unknown Phoneme\n");
  EXPECT_EQ(written(phonemes), "k 0  \n; Proso :\na 0  \nl 0  \nq 0  \no 0  \n");
}

}  // namespace
