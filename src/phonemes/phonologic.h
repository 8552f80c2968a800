// Phonological strings: white-space-separated phoneme symbols, "1" marking stress.
#pragma once

#include <istream>
#include <string_view>

// The phonological-string readers of LPhonemePlus (phonemes/phoneme.h), which
// inherits them. Each symbol becomes one PhonemePlus appended to the list, a
// final '1' taken off its name as the stress mark; symbols are taken whole,
// however long, since cutting one would invent phonemes that the dictionary
// never held.
class PhonologicReading {
 public:
  // Appends one phoneme per white-space-separated symbol of `text`.
  void ReadPhonologic(const char* text);
  // The same for a text that need not be NUL-terminated; a NUL byte ends it.
  void ReadPhonologic(std::string_view text);
  // Reads one line (at most 1023 characters) and parses it as above. Returns 1
  // on a successful read, 0 (appending nothing) when the read fails.
  int ReadPhonologic(std::istream* in);

 protected:
  ~PhonologicReading() = default;
};

// The records these operations make, for the users of this header.
#include "phonemes/phoneme.h"  // IWYU pragma: export
