// The phoneme-file text of one input line.
#include "phonemes/utterance.h"

void write_utterance_text(std::ostream& os, std::string_view line, const LPhonemePlus& phonemes) {
  os << "; Target " << line << '\n';
  os << "_ 100\n";
  os << phonemes;
  os << '\n';
  os << "_ 100\n#\n";
}
