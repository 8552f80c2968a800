// The default tokenizer: lower-cased words, digit runs apart, backslash tags.
#pragma once

#include "text/token.h"

// Appends the tokens of the NUL-terminated `text` to `tokens`.
void default_tokenize(LToken& tokens, const char* text);

// True for the bytes that end a word in the default tokenizer.
bool is_default_separator(unsigned char c);

// How a tokenizer treats the bytes of a word.
struct WordRules {
  bool (*is_separator)(unsigned char c);
  bool lower_case;    // ASCII capitals become small letters
  bool split_digits;  // a change between digits and other bytes ends a word
};

// The loop every tokenizer shares: separators skipped, an optional backslash
// tag, separators skipped again, then one word; a pending tag without a word
// is dropped.
void scan_tokens(LToken& tokens, const char* text, const WordRules& rules);
