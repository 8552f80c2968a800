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
  std::u32string words = spell(n, NumberKind::ordinal, gender);
  // ICU's French ordinals put "et" where the number has none: 81e, 91e and
  // 201e as "quatre-vingt-et-unième", "deux cent-et-unième". The ordinal has
  // "et" before its last word only where the cardinal has it.
  if (std::string_view(locale_) == "fr") {
    for (std::u32string_view last : {U"unième", U"onzième"}) {
      std::u32string with_et = U" et " + std::u32string(last);
      if (words.size() <= with_et.size() || !std::u32string_view(words).ends_with(with_et))
        continue;
      std::u32string number = cardinal(n);
      std::u32string_view unit = last == U"unième" ? U" et un" : U" et onze";
      if (!std::u32string_view(number).ends_with(unit))
        words.erase(words.size() - with_et.size(), 3);  // " et"
    }
  }
  return words;
}

std::u32string NumberWords::year(std::int64_t n) const {
  return spell(n, NumberKind::year, Gender::masculine);
}
