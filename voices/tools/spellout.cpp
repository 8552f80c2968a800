// Prints the number words of ICU's spell-out rules for one locale.
//
//   spellout LOCALE
//
// For every public rule set of the locale's spell-out rules (cardinals,
// ordinals, years, and their genders where the language has them) and every
// number of a fixed list (0 to 2100, the round thousands to 100,000, and a few
// larger numbers up to a trillion), writes "RULESET<TAB>NUMBER<TAB>TEXT" in
// UTF-8, one line each. These are the forms that the text stage reads aloud.
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: spellout LOCALE\n");
    return 2;
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(argv[1]), status);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "spellout: no spell-out rules for %s: %s\n", argv[1], u_errorName(status));
    return 1;
  }
  std::vector<int64_t> numbers;
  for (int64_t n = 0; n <= 2100; ++n) numbers.push_back(n);
  for (int64_t n = 3000; n <= 100000; n += 1000) numbers.push_back(n);
  for (int64_t n : {200000, 500000, 1000000, 2000000, 21000000, 100000000, 1000000000,
                    2000000000}) {
    numbers.push_back(n);
  }
  numbers.push_back(INT64_C(1000000000000));
  for (int32_t r = 0; r < format.getNumberOfRuleSetNames(); ++r) {
    icu::UnicodeString rule_set = format.getRuleSetName(r);
    std::string rule_set_name;
    rule_set.toUTF8String(rule_set_name);
    for (int64_t n : numbers) {
      icu::UnicodeString text;
      icu::FieldPosition position;
      UErrorCode error = U_ZERO_ERROR;
      format.format(n, rule_set, text, position, error);
      if (U_FAILURE(error)) continue;
      std::string utf8;
      text.toUTF8String(utf8);
      std::printf("%s\t%lld\t%s\n", rule_set_name.c_str(), static_cast<long long>(n),
                  utf8.c_str());
    }
  }
  return 0;
}
