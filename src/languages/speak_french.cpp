// The French voice: the first vowel starts at the base frequency, and the
// phrase-final vowel is strongly lengthened.
#include "languages/speak_french.h"

#include "languages/vowel_passes.h"

namespace {

constexpr VowelPassConstants kFrench{
    .marks_first_vowel = true,
    .last_vowel_boost = 1.5,
    .last_vowel_carry = 1.0,
};

}  // namespace

SpeakFrench::SpeakFrench(std::istream& inventory, std::istream& lexicon, std::istream& rules,
                         const char* name)
    : Speak(inventory, lexicon, rules, name) {}

double SpeakFrench::thonification(LPhonemePlus& phonemes) const {
  return mark_vowels(*zphoneme, phonemes, kFrench);
}

void SpeakFrench::prosodification(LPhonemePlus& phonemes, double base, double range,
                                  double factor) const {
  shape_contour(*zphoneme, phonemes, base, range, factor, kFrench);
}
