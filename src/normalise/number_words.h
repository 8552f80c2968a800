// Number words from ICU's rule-based spell-out of each language.
#pragma once

#include <cstdint>
#include <string>

#include "normalise/spellout.h"

// Appends the words of `n` in UTF-8 that the library gives without ICU, the
// same as spell_out's: kept (number_cache.h), or made of kept parts as ICU
// makes them. False, with `out` as it was, when only ICU can say it.
bool append_kept_number_words(const char* locale, std::int64_t n, NumberKind kind, Gender gender,
                              std::string& out);

class NumberWords {
 public:
  // `locale` as ICU names it: "en", "fr", "es", "nl", "ar".
  explicit NumberWords(const char* locale) : locale_(locale) {}

  // The words of `n`, in lower case, with spaces between them (the hyphens
  // and the invisible soft hyphens of ICU's output become spaces). Empty
  // when ICU has no rule for it.
  std::u32string cardinal(std::int64_t n, Gender gender = Gender::masculine) const;
  std::u32string ordinal(std::int64_t n, Gender gender = Gender::masculine) const;
  // A year as said: "nineteen eighty-four", "two thousand eight".
  std::u32string year(std::int64_t n) const;

  // The largest magnitude read as a whole number; longer digit strings are
  // read digit by digit.
  static constexpr std::int64_t kLargest = 999'999'999'999'999;

 private:
  std::u32string spell(std::int64_t n, NumberKind kind, Gender gender) const;
  const char* locale_;
};
