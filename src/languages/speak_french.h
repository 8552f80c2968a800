// The French voice.
#pragma once

#include "voice/speak.h"

class SpeakFrench : public Speak {
 public:
  SpeakFrench(std::istream& inventory, std::istream& dictionary, std::istream& rules,
              const char* dba);

  double thonification(LPhonemePlus& phonemes) const override;
  void prosodification(LPhonemePlus& phonemes, double base, double range,
                       double factor) const override;
};
