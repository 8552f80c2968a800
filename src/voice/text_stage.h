// The text stage's place in the voice: a line as people write it, read as the
// words they would say, before the tokenizer sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One stretch of a line as it is spoken: the words, in the bytes of the
// voice's data (its dictionary and rules), and the bytes of the written line
// they read. A written token may give several pieces (one per sentence it
// ends, say), and a piece never joins two written tokens that are apart.
struct SpokenPiece {
  enum class Break : std::uint8_t {
    none,      // the next piece follows in the same breath
    pause,     // clause punctuation: a comma, a colon, a dash, a bracket
    sentence,  // the end of a sentence
  };
  std::string words;      // words separated by spaces; may be empty
  std::size_t begin = 0;  // first byte of the written text it reads
  std::size_t end = 0;    // one past its last byte
  Break after = Break::none;
};

using SpokenText = std::vector<SpokenPiece>;

class TextStage {
 public:
  virtual ~TextStage() = default;
  // Appends the spoken pieces of `line` (the bytes of one input line) to
  // `out`, in the order of the line. Never raises; any bytes give pieces.
  virtual void read(std::string_view line, SpokenText& out) const = 0;
};

// The words of pieces [first, last) joined by single spaces, for the tokenizer.
std::string join_words(const SpokenText& pieces, std::size_t first, std::size_t last);
inline std::string join_words(const SpokenText& pieces) {
  return join_words(pieces, 0, pieces.size());
}
