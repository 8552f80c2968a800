// The default tokenizer, and the token loop it shares with the other tokenizers.
#include "text/tokenizer.h"

#include "base/bytes.h"

bool is_default_separator(unsigned char c) {
  return (c >= 0x20 && c <= 0x2F && c != 0x27) || (c >= 0x3A && c <= 0x40) || c == 0x5B ||
         (c >= 0x5D && c <= 0x60) || (c >= 0x7B && c <= 0xBF);
}

namespace {

constexpr WordRules kDefaultRules{is_default_separator, true, true};

}  // namespace

void scan_tokens(LToken& tokens, const char* text, const WordRules& rules) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  auto word_byte = [&](unsigned char c) { return c != 0 && !rules.is_separator(c); };
  std::string word, tag;
  for (;;) {
    while (*p != 0 && rules.is_separator(*p)) ++p;
    if (*p == '\\') {
      ++p;
      while (word_byte(*p)) tag.push_back(static_cast<char>(*p++));
    }
    while (*p != 0 && rules.is_separator(*p)) ++p;
    bool digits = bytes::is_digit(static_cast<char>(*p));
    while (word_byte(*p) &&
           (!rules.split_digits || bytes::is_digit(static_cast<char>(*p)) == digits))
      word.push_back(rules.lower_case ? bytes::to_lower_ascii(static_cast<char>(*p++))
                                      : static_cast<char>(*p++));
    if (word.empty()) return;
    tokens.push_back(Token{std::move(word), std::move(tag)});
    word.clear();
    tag.clear();
  }
}

void default_tokenize(LToken& tokens, const char* text) {
  scan_tokens(tokens, text, kDefaultRules);
}
