// Letter-to-phone rule sets: a decision tree run once per letter of a word.
#pragma once

#include <istream>
#include <string>

#include "phonemes/phoneme.h"

class Letter2Phone {
 public:
  virtual ~Letter2Phone();
  // Appends the phonemes of `word` to `out`; `tags` points to the word's tag
  // strings.
  virtual void transcribe(LPhonemePlus& out, const std::string& word,
                          const std::string* tags) const = 0;
};

// Reads a rule file (comment lines, header line, decision tree) and returns a
// new left-to-right or right-to-left rule set. Raises -1 on a faulty file.
Letter2Phone* load_Letter2Phone(std::istream& in);
