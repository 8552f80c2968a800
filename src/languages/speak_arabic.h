// The Arabic voice: its own tokenizer, "~" as a stress mark on the phoneme
// before it, and pitch targets at fixed offsets from the base.
#pragma once

#include "voice/speak.h"

class SpeakArabic : public Speak {
 public:
  SpeakArabic(std::istream& inventory, std::istream& dictionary, std::istream& rules,
              const char* dba);

  // Case kept, "~" kept inside words, the apostrophe a separator, digits and
  // letters in one word.
  void tokenize(LToken& tokens, const char* text) const override;
  double thonification(LPhonemePlus& phonemes) const override;
  void prosodification(LPhonemePlus& phonemes, double base, double range,
                       double factor) const override;
};

// The Arabic tokenizer on its own.
void arabic_tokenize(LToken& tokens, const char* text);

// True for the bytes that end a word in the Arabic tokenizer.
bool is_arabic_separator(unsigned char c);
