// The French voice: the first vowel starts at the base frequency, and the
// phrase-final vowel is strongly lengthened (kFrenchVowels).
#pragma once

#include "languages/vowel_passes.h"

class SpeakFrench : public VowelVoice {
 public:
  SpeakFrench(std::istream& inventory, std::istream& lexicon, std::istream& rules, const char* name)
      : VowelVoice(kFrenchVowels, inventory, lexicon, rules, name) {}
};
