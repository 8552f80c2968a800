// Phonological strings: white-space-separated phoneme symbols, "1" marking stress.
#include <cstring>

#include "phonemes/phoneme.h"

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// Symbols are taken whole, however long: cutting one would invent phonemes
// that the dictionary never held.
void LPhonemePlus::ReadPhonologic(const char* text) {
  const char* p = text;
  for (;;) {
    while (is_space(*p)) ++p;
    if (*p == '\0') return;
    const char* start = p;
    while (*p != '\0' && !is_space(*p)) ++p;
    emplace_back(std::string(start, p));
  }
}

int LPhonemePlus::ReadPhonologic(std::istream* in) {
  char buffer[1024];
  if (!in->getline(buffer, sizeof buffer)) return 0;
  ReadPhonologic(buffer);
  return 1;
}
