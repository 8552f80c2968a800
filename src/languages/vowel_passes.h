// The phonological and prosody passes that the French and American voices share.
//
// Both voices mark lengthened vowels (":"), the last vowel ("&") and the last
// phoneme (">"); the French voice also marks the first vowel ("="). The
// prosody pass turns the marks into z-offsets and pitch targets. What differs
// between the voices is data: one row of VowelPassConstants each, side by side
// below.
#pragma once

#include <istream>

#include "inventory/zphoneme.h"
#include "phonemes/phoneme.h"
#include "voice/speak.h"

struct VowelPassConstants {
  bool marks_first_vowel;   // "=" on the first vowel, with a target at the base
  double last_vowel_boost;  // z-offset that "&" adds to the last vowel
  double last_vowel_carry;  // what "&" adds to the offset carried onwards
};

// clang-format off
//                                                    "=" first vowel  "&" boost  "&" carry
inline constexpr VowelPassConstants kAmericanVowels{  false,           0.4,       0.4 };
inline constexpr VowelPassConstants kFrenchVowels{    true,            1.5,       1.0 };
// clang-format on

// Duration factor of an utterance by its number of vowels: faster speech
// for longer utterances.
double tempo_factor(int vowel_count);

// Keeps the carried z-offset within one standard deviation either way.
double clamp_carried(double carried);

// Marks the list and returns the duration factor.
double mark_vowels(const ZPhoneme& inventory, LPhonemePlus& phonemes,
                   const VowelPassConstants& constants);

// Sets durations and appends pitch targets from the marks.
void shape_contour(const ZPhoneme& inventory, LPhonemePlus& phonemes, double base, double range,
                   double factor, const VowelPassConstants& constants);

// A voice whose passes are these, with its row of constants.
class VowelVoice : public Speak {
 public:
  VowelVoice(const VowelPassConstants& constants, std::istream& inventory, std::istream& lexicon,
             std::istream& rules, const char* name)
      : Speak(inventory, lexicon, rules, name), constants_(constants) {}

  double thonification(LPhonemePlus& phonemes) const override;
  void prosodification(LPhonemePlus& phonemes, double base, double range,
                       double factor) const override;

  const VowelPassConstants& constants() const { return constants_; }

 private:
  const VowelPassConstants constants_;
};
