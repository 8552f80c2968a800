// The default tokenizer: lower-cased words, digit runs apart, backslash tags.
#pragma once

#include "text/token.h"

// Appends the tokens of the NUL-terminated `text` to `tokens`.
void default_tokenize(LToken& tokens, const char* text);

// True for the bytes that end a word in the default tokenizer.
bool is_default_separator(unsigned char c);
