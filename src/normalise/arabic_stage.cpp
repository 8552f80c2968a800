// Arabic script, token by token, with the breaks its punctuation makes.
#include "normalise/arabic_stage.h"

#include <stdexcept>

#include "normalise/arabic_script.h"

namespace {

bool is_blank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The break a token's last marks make: several may end it ("?!", "...").
SpokenPiece::Break break_after(std::string_view words) {
  SpokenPiece::Break kind = SpokenPiece::Break::none;
  for (std::size_t i = words.size(); i > 0; --i) {
    char c = words[i - 1];
    if (c == '.' || c == '?' || c == '!') {
      kind = SpokenPiece::Break::sentence;
    } else if (c == ',' || c == ';' || c == ':') {
      if (kind == SpokenPiece::Break::none) kind = SpokenPiece::Break::pause;
    } else if (c != '"' && c != '\'' && c != ')' && c != ']') {
      break;
    }
  }
  return kind;
}

}  // namespace

void ArabicStage::read(std::string_view line, SpokenText& out) const {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    if (i == start) break;
    SpokenPiece piece;
    piece.begin = start;
    piece.end = i;
    try {
      piece.words = arabic_script_to_voice(line.substr(start, i - start));
    } catch (const std::runtime_error&) {
      // Without a working ICU the token goes on as written, as it would
      // without the text stage.
      piece.words = std::string(line.substr(start, i - start));
    }
    piece.after = break_after(piece.words);
    out.push_back(std::move(piece));
  }
}
