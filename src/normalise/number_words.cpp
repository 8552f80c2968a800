// Number words: the ones the library keeps or makes of kept parts, else ICU's
// formatter.
#include "normalise/number_words.h"

#include <string_view>

#include "normalise/language_table.h"
#include "normalise/number_cache.h"

bool append_kept_number_words(const char* locale, std::int64_t n, NumberKind kind, Gender gender,
                              std::string& out) {
  std::string_view kept = cached_number_words(locale, n, kind, gender);
  if (!kept.empty()) {
    out += kept;
    return true;
  }
  NumberParts parts;
  if (!number_parts(n, parts)) return false;
  const char* joint = number_joint(locale, kind, gender, parts.exponent);
  if (joint == nullptr) return false;
  std::string_view high =
      cached_number_words(locale, parts.high, NumberKind::cardinal, Gender::masculine);
  if (high.empty()) return false;
  const std::size_t size = out.size();
  out += high;
  out += joint;
  if (append_kept_number_words(locale, parts.low, kind, gender, out)) return true;
  out.resize(size);
  return false;
}

std::u32string NumberWords::spell(std::int64_t n, NumberKind kind, Gender gender) const {
  if (n > kLargest || n < -kLargest) return {};
  std::string kept;
  if (append_kept_number_words(locale_, n, kind, gender, kept)) return from_utf8(kept);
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
