// The phoneme-file text of one input line, as the synthesizer receives it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "phonemes/phoneme.h"

// Writes "; Target <line>", the opening silence, the phonemes, an empty line,
// the closing silence and the "#" end mark, each line ended by a newline.
void write_utterance_text(std::ostream& os, std::string_view line, const LPhonemePlus& phonemes);
// The same text appended to `out`.
void append_utterance_text(std::string& out, std::string_view line, const LPhonemePlus& phonemes);
