// Number words: the ones the library keeps, else ICU's formatter.
#include "normalise/number_words.h"

#include <string_view>

#include "normalise/language_table.h"
#include "normalise/number_cache.h"

std::u32string NumberWords::spell(std::int64_t n, NumberKind kind, Gender gender) const {
  if (n > kLargest || n < -kLargest) return {};
  std::string_view kept = cached_number_words(locale_, n, kind, gender);
  if (!kept.empty()) return from_utf8(kept);
  return spell_out(locale_, n, kind, gender);
}

std::u32string NumberWords::cardinal(std::int64_t n, Gender gender) const {
  // Dutch writes the numeral one with accents, "één", which keeps it apart
  // from the article "een" that is said with a schwa.
  if (n == 1 && std::string_view(locale_) == "nl") return U"\u00e9\u00e9n";
  return spell(n, NumberKind::cardinal, gender);
}

std::u32string NumberWords::ordinal(std::int64_t n, Gender gender) const {
  return spell(n, NumberKind::ordinal, gender);
}

std::u32string NumberWords::year(std::int64_t n) const {
  return spell(n, NumberKind::year, Gender::masculine);
}
