// The utterances of one input line: its sentences, as the text stage found them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "voice/text_stage.h"

struct Utterance {
  std::size_t first = 0, last = 0;  // the spoken pieces [first, last)
  std::size_t begin = 0, end = 0;   // the bytes of the line it reads
};

// One utterance per sentence of `pieces` (the text stage's reading of
// `line`), in order; a sentence whose text is longer than `max_bytes` is cut
// at clause punctuation, failing that between written tokens, never inside
// one. Every piece belongs to exactly one utterance. A line without words
// gives one utterance holding all of it.
std::vector<Utterance> utterances_of(const SpokenText& pieces, std::string_view line,
                                     std::size_t max_bytes);

// The text of an utterance for its "; Target " line: its bytes of the line
// without the white space around them.
std::string_view target_of(const Utterance& utterance, std::string_view line);

// The bytes of the written token that piece `i` reads: its own, or, for a
// piece that reads no bytes of its own (a later piece of the same token, such
// as the year of a date), those of the nearest piece before it that does and
// that ends where it stands.
std::string_view written_token(const SpokenText& pieces, std::size_t i, std::string_view line);
