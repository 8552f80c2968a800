// The American English voice, also serving Dutch and Spanish: no mark on the
// first vowel, and a milder phrase-final lengthening than the French voice
// (kAmericanVowels).
#pragma once

#include "languages/vowel_passes.h"

class SpeakAmerican : public VowelVoice {
 public:
  SpeakAmerican(std::istream& inventory, std::istream& lexicon, std::istream& rules,
                const char* name)
      : VowelVoice(kAmericanVowels, inventory, lexicon, rules, name) {}
};
