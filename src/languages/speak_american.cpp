// The American English voice (also serving Dutch and Spanish): no mark on the
// first vowel, and a milder phrase-final lengthening than the French voice.
#include "languages/speak_american.h"

#include "languages/vowel_passes.h"

namespace {

constexpr VowelPassConstants kAmerican{
    .marks_first_vowel = false,
    .last_vowel_boost = 0.4,
    .last_vowel_carry = 0.4,
};

}  // namespace

SpeakAmerican::SpeakAmerican(std::istream& inventory, std::istream& lexicon, std::istream& rules,
                             const char* name)
    : Speak(inventory, lexicon, rules, name) {}

double SpeakAmerican::thonification(LPhonemePlus& phonemes) const {
  return mark_vowels(*zphoneme, phonemes, kAmerican);
}

void SpeakAmerican::prosodification(LPhonemePlus& phonemes, double base, double range,
                                    double factor) const {
  shape_contour(*zphoneme, phonemes, base, range, factor, kAmerican);
}
