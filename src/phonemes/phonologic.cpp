// Phonological strings: white-space-separated phoneme symbols, "1" marking stress.
#include "phonemes/phoneme.h"

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// Symbols are taken whole, however long: cutting one would invent phonemes
// that the dictionary never held.
void LPhonemePlus::ReadPhonologic(const char* text) {
  ReadPhonologic(std::string_view(text));
}

void LPhonemePlus::ReadPhonologic(std::string_view text) {
  std::size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);
  std::size_t p = 0;
  for (;;) {
    while (p < text.size() && is_space(text[p])) ++p;
    if (p == text.size()) return;
    std::size_t start = p;
    while (p < text.size() && !is_space(text[p])) ++p;
    emplace_back(std::string(text.substr(start, p - start)));
  }
}

int LPhonemePlus::ReadPhonologic(std::istream* in) {
  char buffer[1024];
  if (!in->getline(buffer, sizeof buffer)) return 0;
  ReadPhonologic(buffer);
  return 1;
}
