// The default tokenizer.
#include "text/tokenizer.h"

bool is_default_separator(unsigned char c) {
  return (c >= 0x20 && c <= 0x2F && c != 0x27) || (c >= 0x3A && c <= 0x40) || c == 0x5B ||
         (c >= 0x5D && c <= 0x60) || (c >= 0x7B && c <= 0xBF);
}

namespace {

bool is_digit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Only the ASCII capitals are lower-cased; no locale is consulted.
char lower(unsigned char c) {
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

}  // namespace

void default_tokenize(LToken& tokens, const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  std::string word, tag;
  for (;;) {
    while (*p != 0 && is_default_separator(*p)) ++p;
    if (*p == '\\') {
      ++p;
      while (*p != 0 && !is_default_separator(*p)) tag.push_back(static_cast<char>(*p++));
    }
    while (*p != 0 && is_default_separator(*p)) ++p;
    bool digits = is_digit(*p);
    while (*p != 0 && !is_default_separator(*p) && is_digit(*p) == digits)
      word.push_back(lower(*p++));
    if (word.empty()) return;
    tokens.push_back(Token{std::move(word), std::move(tag)});
    word.clear();
    tag.clear();
  }
}
