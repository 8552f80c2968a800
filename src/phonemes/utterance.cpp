// The phoneme-file text of one input line.
#include "phonemes/utterance.h"

void append_utterance_text(std::string& out, std::string_view line, const LPhonemePlus& phonemes) {
  out += "; Target ";
  out += line;
  out += "\n_ 100\n";
  append_phonemes(out, phonemes);
  out += "\n_ 100\n#\n";
}

void write_utterance_text(std::ostream& os, std::string_view line, const LPhonemePlus& phonemes) {
  std::string text;
  append_utterance_text(text, line, phonemes);
  os.write(text.data(), static_cast<std::streamsize>(text.size()));
}
