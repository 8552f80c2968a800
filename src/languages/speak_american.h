// The American voice.
#pragma once

#include "voice/speak.h"

class SpeakAmerican : public Speak {
 public:
  SpeakAmerican(std::istream& inventory, std::istream& dictionary, std::istream& rules,
                const char* dba);

  double thonification(LPhonemePlus& phonemes) const override;
  void prosodification(LPhonemePlus& phonemes, double base, double range,
                       double factor) const override;
};
