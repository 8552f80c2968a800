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

namespace {

// The separator class of every byte under one set of rules, asked once per
// set: a thread keeps the last two sets it used (there are two tokenizers).
const bool* separator_table(bool (*is_separator)(unsigned char c)) {
  struct Table {
    bool (*is_separator)(unsigned char c) = nullptr;
    bool separator[256] = {};
  };
  thread_local Table tables[2];
  thread_local unsigned next = 0;
  for (const Table& t : tables)
    if (t.is_separator == is_separator) return t.separator;
  Table& t = tables[next];
  next = (next + 1) % 2;
  t.is_separator = is_separator;
  for (int c = 0; c < 256; ++c) t.separator[c] = is_separator(static_cast<unsigned char>(c));
  return t.separator;
}

}  // namespace

void scan_tokens(LToken& tokens, const char* text, const WordRules& rules) {
  const bool* separator = separator_table(rules.is_separator);
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  auto word_byte = [&](unsigned char c) { return c != 0 && !separator[c]; };
  std::string tag;
  for (;;) {
    while (*p != 0 && separator[*p]) ++p;
    if (*p == '\\') {
      const unsigned char* from = ++p;
      while (word_byte(*p)) ++p;
      tag.assign(reinterpret_cast<const char*>(from), static_cast<std::size_t>(p - from));
    }
    while (*p != 0 && separator[*p]) ++p;
    const unsigned char* from = p;
    const bool digits = bytes::is_digit(static_cast<char>(*p));
    while (word_byte(*p) &&
           (!rules.split_digits || bytes::is_digit(static_cast<char>(*p)) == digits))
      ++p;
    if (p == from) return;
    Token& token = tokens.emplace_back();
    token.word.assign(reinterpret_cast<const char*>(from), static_cast<std::size_t>(p - from));
    if (rules.lower_case)
      for (char& c : token.word) c = bytes::to_lower_ascii(c);
    if (!tag.empty()) {
      token.tag = std::move(tag);
      tag.clear();
    }
  }
}

void default_tokenize(LToken& tokens, const char* text) {
  scan_tokens(tokens, text, kDefaultRules);
}
