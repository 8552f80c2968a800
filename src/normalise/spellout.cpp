// ICU's spell-out rules, made once per thread and language on first use.
#include "normalise/spellout.h"

#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A language's formatter and the rule sets it offers for each kind of
// number, found by name: languages with genders name their sets
// "-masculine" and "-feminine".
struct Speller {
  std::unique_ptr<icu::RuleBasedNumberFormat> format;
  icu::UnicodeString rule_set[3][2];  // [kind][gender]; empty: the default set
};

icu::UnicodeString find_rule_set(const icu::RuleBasedNumberFormat& format, const char* base,
                                 const char* gender) {
  icu::UnicodeString fallback;
  for (int32_t i = 0; i < format.getNumberOfRuleSetNames(); ++i) {
    icu::UnicodeString name = format.getRuleSetName(i);
    std::string utf8;
    name.toUTF8String(utf8);
    if (utf8 == std::string(base) + "-" + gender) return name;
    if (utf8 == base) fallback = name;
  }
  return fallback;
}

const Speller* speller(const char* locale) {
  thread_local std::map<std::string, std::unique_ptr<Speller>> spellers;
  auto& slot = spellers[locale];
  if (!slot) {
    slot = std::make_unique<Speller>();
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT,
                                                               icu::Locale(locale), status);
    if (U_SUCCESS(status)) {
      const char* bases[] = {"%spellout-cardinal", "%spellout-ordinal", "%spellout-numbering-year"};
      const char* genders[] = {"masculine", "feminine"};
      for (int kind = 0; kind < 3; ++kind)
        for (int gender = 0; gender < 2; ++gender)
          slot->rule_set[kind][gender] = find_rule_set(*format, bases[kind], genders[gender]);
      slot->format = std::move(format);
    }
  }
  return slot->format ? slot.get() : nullptr;
}

}  // namespace

std::u32string spell_out(const char* locale, std::int64_t n, NumberKind kind, Gender gender) {
  std::u32string words;
  const Speller* s = speller(locale);
  if (s == nullptr) return words;
  const icu::UnicodeString& rule_set =
      s->rule_set[static_cast<int>(kind)][gender == Gender::feminine ? 1 : 0];
  if (rule_set.isEmpty()) return words;
  icu::UnicodeString text;
  icu::FieldPosition position;
  UErrorCode status = U_ZERO_ERROR;
  s->format->format(static_cast<int64_t>(n), rule_set, text, position, status);
  if (U_FAILURE(status)) return words;
  text.toLower(icu::Locale::getRoot());
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    auto c = static_cast<char32_t>(text.char32At(i));
    if (c == 0x00AD) continue;  // soft hyphens between the parts of a compound
    if (c == U'-' || c == U' ' || c == 0x00A0 || c == U',') {
      if (!words.empty() && words.back() != U' ') words.push_back(U' ');
      continue;
    }
    // A digit in the output means ICU fell back to numerals.
    if (c >= U'0' && c <= U'9') return std::u32string();
    words.push_back(c);
  }
  while (!words.empty() && words.back() == U' ') words.pop_back();
  return words;
}
