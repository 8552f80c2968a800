// The text stage of the Arabic voice: Arabic script in the voice's transliteration.
#pragma once

#include "voice/text_stage.h"

// Each written token of a line (a run without white space) is converted on
// its own with arabic_script_to_voice (no rule of the conversion reaches
// across a space, so a token's piece keeps exactly the bytes it reads); a
// token that ends with a full stop, a question or an exclamation mark ends a
// sentence, one that ends with a comma, a semicolon or a colon pauses.
class ArabicStage : public TextStage {
 public:
  void read(std::string_view line, SpokenText& out) const override;
};
