// Phonological strings: white-space-separated phoneme symbols, "1" marking stress.
#include "phonemes/phonologic.h"

#include "base/bytes.h"
#include "phonemes/phoneme.h"

void PhonologicReading::ReadPhonologic(const char* text) {
  ReadPhonologic(std::string_view(text));
}

void PhonologicReading::ReadPhonologic(std::string_view text) {
  auto& list = static_cast<LPhonemePlus&>(*this);
  std::size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);
  std::size_t p = 0;
  for (;;) {
    while (p < text.size() && bytes::is_space(text[p])) ++p;
    if (p == text.size()) return;
    std::size_t start = p;
    while (p < text.size() && !bytes::is_space(text[p])) ++p;
    list.emplace_back(std::string(text.substr(start, p - start)));
  }
}

int PhonologicReading::ReadPhonologic(std::istream* in) {
  char buffer[1024];
  if (!in->getline(buffer, sizeof buffer)) return 0;
  ReadPhonologic(buffer);
  return 1;
}
