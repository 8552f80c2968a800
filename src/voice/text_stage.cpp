// Joining the spoken pieces of a line for the tokenizer.
#include "voice/text_stage.h"

std::string join_words(const SpokenText& pieces, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    if (pieces[i].words.empty()) continue;
    if (!text.empty()) text += ' ';
    text += pieces[i].words;
  }
  return text;
}
