// The words of an utterance: which token each phoneme was produced for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "phonemes/phoneme.h"
#include "text/token.h"

// Where a word's phonemes came from.
enum class WordSource : std::uint8_t {
  dictionary,
  rules,
  pause,   // the silence at clause punctuation: no token says it
  passes,  // phonemes that the phonological pass put before any word
};

struct SpokenWord {
  static constexpr std::size_t kNoPiece = std::numeric_limits<std::size_t>::max();

  std::string text;  // the token's word, in the voice's bytes; empty for a pause
  std::string tag;   // the token's tag
  WordSource source = WordSource::dictionary;
  std::size_t piece = kNoPiece;  // the text stage's piece it was said for
  // The written token that the text stage expanded into this word (a number,
  // an abbreviation), when it did; set by whoever holds the written line.
  std::string written;
  std::size_t first = 0;  // its phonemes in the finished utterance: [first, first + count)
  std::size_t count = 0;
};

// Follows the words of one utterance through the pipeline. The first stage
// tells it each token as the token's phonemes are appended; once the passes
// have run, finish() finds the phonemes of every word in the finished list,
// whatever the passes removed. The records are told apart by the address of
// their list node, which stays put while the passes work around it; a record
// the passes add (none does now) goes with the word before it.
class WordTrail {
 public:
  // The text stage's piece that the next words are read from.
  void set_piece(std::size_t piece) { piece_ = piece; }
  // The word of `token`, whose phonemes run from `first` to the end of `phonemes`.
  void add(const Token& token, WordSource source, const LPhonemePlus& phonemes,
           LPhonemePlus::const_iterator first);
  // The pause that is now the last record of `phonemes`.
  void add_pause(const LPhonemePlus& phonemes);

  // Sets `first` and `count` of every word in `phonemes`, the list as the
  // passes left it; a pause that is no longer there is dropped.
  void finish(const LPhonemePlus& phonemes);

  std::vector<SpokenWord>& words() { return words_; }
  const std::vector<SpokenWord>& words() const { return words_; }
  void clear();

 private:
  std::vector<SpokenWord> words_;
  // Every record as it was appended, in list order, with its word.
  std::vector<std::pair<const PhonemePlus*, std::uint32_t>> records_;
  std::size_t piece_ = SpokenWord::kNoPiece;
};
