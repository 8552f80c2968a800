// Reading numbers: cardinals, decimals, ordinals, years and decades, money,
// percentages and units, ranges, times, dates, fractions, phone numbers.
#include <unicode/uchar.h>

#include <algorithm>

#include "normalise/reader.h"

namespace reading {

namespace {

bool is_group_space(char32_t c) {
  return c == U' ' || c == 0x00A0 || c == 0x202F || c == 0x2009 || c == 0x2007;
}

std::u32string ascii_digits(std::u32string_view digits) {
  std::u32string out;
  for (char32_t c : digits) out += static_cast<char32_t>(U'0' + digit_value(c));
  return out;
}

std::int64_t value_of(std::u32string_view digits) {
  if (digits.empty() || digits.size() > 15) return -1;
  std::int64_t v = 0;
  for (char32_t c : digits) v = v * 10 + digit_value(c);
  return v;
}

void append(std::u32string& words, std::u32string_view more) {
  if (more.empty()) return;
  if (!words.empty()) words += U' ';
  words += more;
}

// The plural of an English number word: ninety, nineties; ten, tens.
std::u32string plural_of_last(std::u32string words) {
  if (!words.empty() && words.back() == U'y') {
    words.back() = U'i';
    words += U"es";
  } else if (!words.empty() && words.back() != U's') {
    words += U's';
  }
  return words;
}

// Whether French says "de" between these number words and a noun: they end
// in "million(s)" or "milliard(s)".
bool takes_de(std::u32string_view words) {
  for (std::u32string_view end : {U"million", U"millions", U"milliard", U"milliards"}) {
    if (words.size() >= end.size() && words.substr(words.size() - end.size()) == end &&
        (words.size() == end.size() || words[words.size() - end.size() - 1] == U' '))
      return true;
  }
  return false;
}

}  // namespace

std::u32string Reader::cardinal(std::int64_t n, Gender gender) const {
  std::u32string words = voice_.numbers().cardinal(n, gender);
  if (words.empty()) {
    std::u32string digits;
    for (char c : std::to_string(n < 0 ? -n : n)) digits += static_cast<char32_t>(c);
    words = digits_one_by_one(digits);
  }
  // Dutch writes a space after duizend: duizend tweehonderdvijftig
  if (voice_.language() == TextLanguage::dutch) {
    static constexpr std::u32string_view kThousand = U"duizend";
    for (std::size_t at = words.find(kThousand); at != std::u32string::npos;
         at = words.find(kThousand, at + 1)) {
      std::size_t end = at + kThousand.size();
      if (end < words.size() && words[end] != U' ') words.insert(end, 1, U' ');
    }
  }
  return words;
}

std::u32string Reader::ordinal(std::int64_t n, Gender gender) const {
  std::u32string words = voice_.numbers().ordinal(n, gender);
  return words.empty() ? cardinal(n, gender) : words;
}

std::u32string Reader::year(std::int64_t n) const {
  // 1984: negentienhonderdvierentachtig; Dutch says a year in hundreds
  if (voice_.language() == TextLanguage::dutch && n >= 1100 && n <= 1999) {
    std::u32string words = cardinal(n / 100) + table_.word(U"hundred");
    if (n % 100 != 0) words += cardinal(n % 100);
    return words;
  }
  if (voice_.language() != TextLanguage::english) return cardinal(n);
  std::u32string words = voice_.numbers().year(n);
  return words.empty() ? cardinal(n) : words;
}

std::u32string Reader::joined_half(std::int64_t whole, std::u32string_view noun) const {
  const std::u32string* joined = table_.find_word(U"joined-half");
  // anderhalf uur, tweeënhalf miljoen; drie komma vijf procent, achtendertig
  // komma vijf graden (no noun: 2½ written so)
  if (joined == nullptr || whole < 1 || (!noun.empty() && !table_.in_list("half-nouns", noun)))
    return {};
  if (whole == 1) {
    // anderhalve theelepel, anderhalf uur: it agrees with a noun that is not neuter
    const std::u32string* one = table_.find_word(U"one-and-a-half");
    const std::u32string* agreeing = table_.find_word(U"one-and-a-half-agreeing");
    if (one == nullptr) return {};
    return agreeing != nullptr && !noun.empty() && !table_.in_list("neuter-nouns", noun) ? *agreeing
                                                                                         : *one;
  }
  std::u32string words = cardinal(whole);
  // tweeënhalf, vierenhalf
  if (!words.empty() && words.back() == U'e' && !joined->empty())
    words += U'\u00EB' + joined->substr(1);
  else
    words += *joined;
  return words;
}

std::u32string Reader::in_pairs(std::u32string_view digits) const {
  // 857: eight fifty-seven; 805: eight oh five; 800: eight hundred
  if (digits.size() != 3) return cardinal(value_of(digits));
  std::u32string words = cardinal(digit_value(digits[0]));
  std::int64_t rest = value_of(digits.substr(1));
  if (rest == 0) {
    append(words, table_.word(U"hundred"));
  } else {
    if (rest < 10) append(words, table_.word(U"oh"));
    append(words, cardinal(rest));
  }
  return words;
}

std::u32string Reader::digits_one_by_one(std::u32string_view digits) const {
  std::u32string words;
  for (char32_t c : digits) {
    int d = digit_value(c);
    if (d < 0) continue;
    append(words, d == 0 ? table_.word(U"digit-zero") == U"digit-zero"
                               ? voice_.numbers().cardinal(0)
                               : table_.word(U"digit-zero")
                         : alone(voice_.numbers().cardinal(d)));
  }
  return words;
}

std::u32string Reader::alone(std::u32string words) const {
  std::size_t space = words.rfind(U' ');
  std::size_t last = space == std::u32string::npos ? 0 : space + 1;
  std::u32string key = U"alone-" + words.substr(last);
  std::u32string form = table_.word(key);
  if (form != key) words.replace(last, std::u32string::npos, form);
  return words;
}

bool Reader::stands_alone(std::size_t next) const {
  if (next >= atoms_.size() || !is(next, AtomKind::letters) || !atoms_[next].space_before)
    return true;
  std::u32string_view word = text(next);
  return table_.in_list("not-nouns", word) || table_.in_list("not-nouns", fold(word));
}

// Whether atom i starts a written token: after white space, or after an
// opening bracket or quote.
bool Reader::starts_token(std::size_t i) const {
  return i == 0 || atoms_[i].space_before ||
         (is(i - 1, AtomKind::mark) &&
          std::u32string_view(U"([{\"'\u201C\u2018\u00AB").find(line_.text[atoms_[i - 1].begin]) !=
              std::u32string_view::npos);
}

bool Reader::parse_number(std::size_t i, Number& number) const {
  number = Number{};
  const std::size_t n = atoms_.size();
  std::size_t p = i;
  const TextLanguage language = voice_.language();
  // .5 mm, (.187): the decimal mark opens a written word
  if (language == TextLanguage::english && is_mark(p, U'.') && adjacent(p + 1) &&
      is(p + 1, AtomKind::digits) && starts_token(p)) {
    number.begin = i;
    number.whole = U"0";
    number.bare = true;
    number.fraction = ascii_digits(text(p + 1));
    number.decimal = true;
    number.end = p + 2;
    return true;
  }
  if (is(p, AtomKind::mark) && adjacent(p + 1) && is(p + 1, AtomKind::digits)) {
    char32_t c = line_.text[atoms_[p].begin];
    // to –18 °C: an en dash set apart before digits is a minus
    bool dash_minus = c == 0x2013 && (p == 0 || atoms_[p].space_before) &&
                      !(p > 0 && is(p - 1, AtomKind::digits));
    if (c != U'-' && c != 0x2212 && c != U'+' && !dash_minus) return false;
    number.negative = c != U'+';
    number.plus = c == U'+';
    ++p;
  }
  if (!is(p, AtomKind::digits)) return false;
  number.begin = i;
  number.whole = ascii_digits(text(p));
  ++p;
  const char32_t group = language == TextLanguage::english ? U',' : U'.';
  const char32_t decimal = language == TextLanguage::english ? U'.' : U',';
  if (number.whole.size() <= 3) {
    // Thousands grouped by a mark (2,500; 2.500) or, but in English, by a space (2 500).
    while (p < n) {
      bool marked = p + 1 < n && is_mark(p, group) && adjacent(p) && adjacent(p + 1) &&
                    is(p + 1, AtomKind::digits) && text(p + 1).size() == 3;
      if (marked) {
        // 2.500 but not 2.500.3 (a version) nor 1.234,5 read wrongly
        number.whole += ascii_digits(text(p + 1));
        number.grouped = true;
        p += 2;
        continue;
      }
      bool spaced = is(p, AtomKind::digits) && atoms_[p].space_before &&
                    is_group_space(atoms_[p].space_char) && text(p).size() == 3 &&
                    (p + 1 >= n || !adjacent(p + 1) || !is_mark_of(p + 1, U":h"));
      // English groups by a space only with a no-break or thin space, or
      // before a currency's sign: 25 000 €, 1 000 000
      if (spaced && language == TextLanguage::english && atoms_[p].space_char == U' ') {
        const Currency* currency;
        std::size_t sign_end =
            p + 1 < n && is(p + 1, AtomKind::mark) ? match_currency(p + 1, currency) : p + 1;
        spaced = sign_end > p + 1 && !(sign_end < n && is(sign_end, AtomKind::digits));
      }
      // (0 800: a number's first group never starts with a zero)
      if (spaced && number.whole[0] == U'0') spaced = false;
      if (spaced && !(number.grouped && !is_group_space(atoms_[p].space_char))) {
        number.whole += ascii_digits(text(p));
        number.grouped = true;
        p += 1;
        continue;
      }
      break;
    }
  }
  if (p + 1 < n && is_mark(p, decimal) && adjacent(p) && adjacent(p + 1) &&
      is(p + 1, AtomKind::digits) &&
      !(p + 2 < n && adjacent(p + 2) && is_mark(p + 2, decimal) && is(p + 3, AtomKind::digits))) {
    number.fraction = ascii_digits(text(p + 1));
    number.decimal = true;
    p += 2;
    // iOS 17.2, Python 3.12, v2.1: the number of a version
    number.version =
        i > 0 && is(i - 1, AtomKind::letters) &&
        (table_.in_list("version-words", text(i - 1)) || (is_word(i - 1, U"v") && adjacent(i)));
  }
  number.end = p;
  return true;
}

// Fig. 2b, Exit 14B, Table 3M: a number after a word that labels things, whose
// letter is part of the label and no magnitude.
bool Reader::labelled_before(std::size_t i) const {
  if (i == 0) return false;
  std::size_t k = i - 1;
  std::u32string word;
  if (is_mark(k, U'.') && k > 0 && adjacent(k) && is(k - 1, AtomKind::letters))
    word = std::u32string(text(k - 1)) + U".";
  else if (is(k, AtomKind::letters))
    word = text(k);
  return !word.empty() &&
         (table_.in_list("roman-cardinal", word) || table_.in_list("road-words", word) ||
          table_.in_list("pair-contexts", word));
}

// Wind chills near -20, lows of -5: a word of the weather a few words before
// the number makes its sign "minus".
bool Reader::temperature_before(std::size_t i) const {
  for (std::size_t k = i, words = 0; k > 0 && words < 3 && i - k < 8; --k) {
    if (!is(k - 1, AtomKind::letters)) continue;
    if (table_.in_list("temperature-words", fold(text(k - 1)))) return true;
    ++words;
  }
  return false;
}

std::u32string Reader::number_words(const Number& number, Gender gender, bool minus) const {
  std::u32string words;
  if (number.negative) words = table_.word(minus ? U"minus" : U"negative");
  if (const std::u32string* plus = table_.symbol(U'+'); number.plus && plus) words = *plus;
  std::int64_t v = number.value();
  bool leading_zero = number.whole.size() > 1 && number.whole[0] == U'0' && !number.grouped;
  if (number.bare)
    ;  // .5: point five
  else if (v < 0 || leading_zero)
    append(words, digits_one_by_one(number.whole));
  else if (voice_.language() == TextLanguage::dutch && v >= 1100 && v <= 1999)
    append(words, year(v));  // 1250 leden, € 1.150: twaalfhonderdvijftig, elfhonderdvijftig
  else if (number.decimal)
    append(words, alone(cardinal(v, gender)));  // 1,5: uno coma cinco
  else
    append(words, cardinal(v, gender));
  if (number.decimal) {
    append(words, table_.word(U"point"));
    std::u32string_view f = number.fraction;
    if (number.version && f.size() <= 3 && (f.size() == 1 || f[0] != U'0')) {
      append(words, cardinal(value_of(f)));
    } else if (voice_.language() == TextLanguage::english || f.size() > 3) {
      append(words, digits_one_by_one(f));
    } else {
      // 3,14: trois virgule quatorze; 0,05: zéro virgule zéro cinq
      std::size_t zeros = 0;
      while (zeros + 1 < f.size() && f[zeros] == U'0') ++zeros;
      append(words, digits_one_by_one(f.substr(0, zeros)));
      append(words, cardinal(value_of(f.substr(zeros))));
    }
  }
  return words;
}

bool Reader::feminine_noun(std::u32string_view word) const {
  if (table_.in_list("feminine-nouns", word)) return true;
  if (table_.in_list("masculine-nouns", word)) return false;
  // without the table, the endings most feminine nouns have (naissance,
  // élection, université)
  std::u32string folded = fold(word);
  if (!folded.empty() && (folded.back() == U's' || folded.back() == U'x')) folded.pop_back();
  for (std::size_t length = 1; length <= 5 && length < folded.size(); ++length)
    if (table_.in_list("feminine-endings",
                       std::u32string_view(folded).substr(folded.size() - length)))
      return true;
  return false;
}

std::size_t Reader::read_feet(std::size_t i) {
  const std::size_t n = atoms_.size();
  if (voice_.language() != TextLanguage::english) return i;
  // The digits, a foot mark joined to them, and no word or digit joined after
  // it; an apostrophe just before the digits makes it a quote ('5').
  auto feet_at = [&](std::size_t k) {
    return k + 1 < n && is(k, AtomKind::digits) && text(k).size() <= 4 && adjacent(k + 1) &&
           is_mark_of(k + 1, U"'\u2032") &&
           !(k > 0 && adjacent(k) && is_mark_of(k - 1, U"'\u2018\u2032")) &&
           !(k + 2 < n && adjacent(k + 2) && !is_mark_of(k + 2, U".,;:!?)"));
  };
  // a 6' fence: a six-foot fence
  const bool measure =
      i > 0 && is(i - 1, AtomKind::letters) && table_.in_list("articles", fold(text(i - 1)));
  auto feet_words = [&](std::size_t k) {
    std::int64_t v = value_of(text(k));
    std::u32string words = cardinal(v);
    append(words, v == 1 || measure ? table_.word(U"foot") : table_.word(U"feet"));
    return words;
  };
  if (!feet_at(i)) return i;
  std::u32string words = feet_words(i);
  std::size_t end = i + 2;
  if (end + 1 < n && atoms_[end].space_before && (is_mark(end, 0x00D7) || is_word(end, U"x")) &&
      atoms_[end + 1].space_before && feet_at(end + 1)) {
    append(words, table_.word(U"by"));
    append(words, feet_words(end + 1));
    end += 3;
  }
  say(words, i, end);
  return end;
}

std::size_t Reader::read_chat_digit(std::size_t i) {
  std::u32string_view digit = text(i);
  if (digit.size() != 1 || i == 0 || i + 1 >= atoms_.size() || !atoms_[i].space_before ||
      !atoms_[i + 1].space_before || !is(i - 1, AtomKind::letters) || !is(i + 1, AtomKind::letters))
    return i;
  if (digit[0] < U'0' || digit[0] > U'9') return i;
  std::u32string key = U"chat-" + std::u32string(digit);
  std::u32string said = table_.word(key);
  if (said == key) return i;
  const std::string list = "chat-" + std::string(1, static_cast<char>(digit[0])) + "-before";
  std::u32string_view before = text(i - 1), after = text(i + 1);
  for (char32_t c : before)
    if (is_upper(c)) return i;
  for (char32_t c : after)
    if (is_upper(c)) return i;
  if (table_.in_list("counted-by", before) || !table_.in_list(list, after)) return i;
  say(said, i, i + 1);
  return i + 1;
}

bool Reader::reads_digits(const Number& number, std::size_t next) const {
  // 911, 411: said digit by digit, but for a model's number (Porsche 911)
  if (table_.in_list("digit-numbers", number.whole) &&
      !(number.begin > 0 && is(number.begin - 1, AtomKind::letters) &&
        table_.in_list("pair-contexts", text(number.begin - 1))))
    return true;
  if (number.begin > 0 && is_mark(number.begin - 1, U'#') && number.whole.size() >= 4) return true;
  // after ext., PIN, code: digit by digit
  std::size_t before = number.begin;
  while (before > 0 && before + 2 > number.begin && is(before - 1, AtomKind::mark) &&
         (is_mark(before - 1, U'.') || is_mark(before - 1, U'#')))
    --before;
  if (before > 0 && is(before - 1, AtomKind::letters) &&
      table_.in_list("digit-contexts", text(before - 1)))
    return true;
  // P.O. Box 1234 digit by digit, P.O. Box 57 as a number
  if (before > 0 && is(before - 1, AtomKind::letters) && number.whole.size() >= 3 &&
      table_.in_list("long-digit-contexts", text(before - 1)))
    return true;
  // my PIN is 4321, the code was 0042
  if (before > 1 && is(before - 1, AtomKind::letters) && is(before - 2, AtomKind::letters) &&
      table_.in_list("digit-links", text(before - 1)) &&
      table_.in_list("digit-contexts", text(before - 2)))
    return true;
  // An English number of five digits and more, not grouped and not round,
  // is a code (12345, a ZIP code), unless a count follows it.
  if (voice_.language() != TextLanguage::english || number.whole.size() < 5) return false;
  if (number.whole.size() >= 4 && number.whole.substr(number.whole.size() - 3) == U"000")
    return false;
  return !(next < atoms_.size() && is(next, AtomKind::letters) && !capitalised(next) &&
           atoms_[next].space_before && !table_.in_list("not-nouns", text(next)));
}

bool Reader::reads_in_pairs(const Number& number, std::size_t next) const {
  if (voice_.language() != TextLanguage::english) return false;
  const std::size_t n = atoms_.size();
  // a 401(k), a 403(b): the plan's number in pairs
  if (next + 2 < n && adjacent(next) && is_mark(next, U'(') && is(next + 1, AtomKind::letters) &&
      text(next + 1).size() == 1 && is_lower(text(next + 1)[0]) && is_mark(next + 2, U')'))
    return true;
  // Flight 857, Boeing 747, Flight UA 857
  std::size_t before = number.begin;
  // the A380, an F150: a model named by a capital and three digits
  if (before > 0 && adjacent(before) && is(before - 1, AtomKind::letters) &&
      text(before - 1).size() == 1 && is_upper(text(before - 1)[0]) && number.whole.size() == 3 &&
      (before == 1 || atoms_[before - 1].space_before))
    return true;
  // § 230, 17 U.S.C. § 107: a section of the law
  if (before > 0 && is_mark(before - 1, 0x00A7)) return true;
  // room No. 412, train No. 171
  if (before > 1 && is_mark(before - 1, U'.') && adjacent(before - 1) && is_word(before - 2, U"no"))
    return true;
  // I-405: an interstate's number; uranium-235: an isotope's
  if (before > 1 && is_mark(before - 1, U'-') && adjacent(before) && adjacent(before - 1) &&
      is(before - 2, AtomKind::letters) &&
      (text(before - 2) == U"I" || table_.in_list("isotope-elements", text(before - 2)) ||
       table_.in_list("road-words", text(before - 2))) &&
      number.whole.size() == 3)
    return true;
  if (before > 0 && is(before - 1, AtomKind::letters)) {
    if (table_.in_list("pair-contexts", text(before - 1))) return true;
    // Rm. 204
  } else if (before > 1 && is_mark(before - 1, U'.') && adjacent(before - 1) &&
             is(before - 2, AtomKind::letters) &&
             table_.in_list("pair-contexts", std::u32string(text(before - 2)) + U".")) {
    return true;
  }
  if (before > 0 && is(before - 1, AtomKind::letters)) {
    if (before > 1 && all_capitals(before - 1) && text(before - 1).size() == 2 &&
        is(before - 2, AtomKind::letters) && table_.in_list("pair-contexts", text(before - 2)))
      return true;
  }
  // 123 Main St., 221B Baker Street: a house number before its street
  std::size_t k = next;
  if (k < n && adjacent(k) && is(k, AtomKind::letters) && text(k).size() == 1) ++k;
  // 221 W. 57th St.: a direction before the street
  if (k + 2 < n && atoms_[k].space_before && is(k, AtomKind::letters) && text(k).size() == 1 &&
      is_upper(text(k)[0]) && adjacent(k + 1) && is_mark(k + 1, U'.'))
    k += 2;
  for (int words = 0; k < n && words < 4; ++words, ++k) {
    // 350 5th Ave.: a numbered street
    if (words == 0 && is(k, AtomKind::digits) && atoms_[k].space_before && k + 1 < n &&
        adjacent(k + 1) && is(k + 1, AtomKind::letters) &&
        table_.in_list("ordinal-suffixes", text(k + 1))) {
      ++k;
      continue;
    }
    if (!is(k, AtomKind::letters) || !atoms_[k].space_before) return false;
    if (table_.in_list("street-words", text(k))) return words > 0;
    if (!capitalised(k)) return false;
  }
  return false;
}

bool Reader::service_number(const Number& number) const {
  // appelez le 3949, composez le 3020: a French service number of four
  // digits, said in pairs
  const std::size_t b = number.begin;
  // (le 3919: the short numbers of 30 00 to 39 99 after "le" too)
  return voice_.language() == TextLanguage::french && number.whole.size() == 4 &&
         number.whole[0] != U'0' && number.whole[2] != U'0' && b >= 1 && is_word(b - 1, U"le") &&
         ((b >= 2 && is(b - 2, AtomKind::letters) && table_.in_list("call-verbs", text(b - 2))) ||
          number.whole[0] == U'3');
}

bool Reader::postcode(const Number& number, std::size_t next) const {
  // 75002 Paris, 28014 Madrid: a postcode before its town
  return (voice_.language() == TextLanguage::french ||
          voice_.language() == TextLanguage::spanish) &&
         number.whole.size() == 5 && next < atoms_.size() && capitalised(next) &&
         atoms_[next].space_before;
}

// people, dollars: a noun in the plural, what a count counts
bool Reader::counted_noun(std::size_t i) const {
  if (i >= atoms_.size() || !is(i, AtomKind::letters)) return false;
  std::u32string folded = fold(text(i));
  bool plural = folded.size() > 3 && folded.back() == U's' && !table_.in_list("not-plural", folded);
  return plural || table_.in_list("count-nouns", folded);
}

std::u32string Reader::year_or_cardinal(const Number& number, std::size_t next) const {
  std::int64_t v = number.value();
  // (2^10 = 1024: a result or a power is a count)
  bool operand = number.begin > 0 && is(number.begin - 1, AtomKind::mark) &&
                 is_mark_of(number.begin - 1, U"=^");
  bool year_like = voice_.language() == TextLanguage::english && !number.grouped &&
                   !number.decimal && !number.negative && number.whole.size() == 4 && v >= 1000 &&
                   v <= 2199 && !operand;
  // 753 BC, AD 79: years of three digits and fewer, said in pairs
  bool era = voice_.language() == TextLanguage::english && !number.grouped && !number.decimal &&
             !number.negative && number.whole.size() == 3 &&
             ((next < atoms_.size() && is(next, AtomKind::letters) &&
               table_.in_list("eras", text(next))) ||
              (number.begin > 0 && is(number.begin - 1, AtomKind::letters) &&
               table_.in_list("eras", text(number.begin - 1))));
  // Rome was sacked in 410.: three digits after "in" that end the clause
  bool clause_ends =
      next >= atoms_.size() || (is(next, AtomKind::mark) && is_mark_of(next, U".;!?") &&
                                (next + 1 >= atoms_.size() || atoms_[next + 1].space_before));
  if (voice_.language() == TextLanguage::english && !number.grouped && !number.decimal &&
      !number.negative && number.whole.size() == 3 && number.whole[0] != U'0' && clause_ends &&
      number.begin > 0 && is(number.begin - 1, AtomKind::letters) &&
      table_.in_list("year-before", text(number.begin - 1)))
    era = true;
  if (era) return in_pairs(number.whole);
  // 2560 BC: a year of four digits before its era
  if (voice_.language() == TextLanguage::english && !number.grouped && !number.decimal &&
      !number.negative && number.whole.size() == 4 && next < atoms_.size() &&
      is(next, AtomKind::letters) && table_.in_list("eras", text(next)))
    return year(v);
  // in 1984, sinds 1921: a Dutch year after a word that dates, or standing alone
  if (voice_.language() == TextLanguage::dutch && !number.grouped && !number.decimal &&
      !number.negative && number.whole.size() == 4 && v >= 1100 && v <= 1999 &&
      ((number.begin > 0 && is(number.begin - 1, AtomKind::letters) &&
        (table_.in_list("year-before", text(number.begin - 1)) ||
         table_.month(text(number.begin - 1)) != 0)) ||
       next >= atoms_.size() || !is(next, AtomKind::letters)))
    return year(v);
  if (year_like && next < atoms_.size() && is(next, AtomKind::letters) &&
      atoms_[next].space_before && !capitalised(next)) {
    // 1500 people, 2000 miles: a count, not a year.
    // 2023 earnings, Q3 2023 results: plurals that a year is said before
    std::u32string_view word = text(next);
    std::size_t b = number.begin;
    bool after_quarter = b >= 2 && is(b - 1, AtomKind::digits) && text(b - 1).size() == 1 &&
                         adjacent(b - 1) && is(b - 2, AtomKind::letters) &&
                         (is_word(b - 2, U"q") || is_word(b - 2, U"h"));
    bool after_fiscal = b >= 1 && is(b - 1, AtomKind::letters) && is_word(b - 1, U"fy");
    // the class of 2029 starts: a year after the word of what it dates
    bool dated_of = b >= 2 && is_word(b - 1, table_.word(U"of")) && is(b - 2, AtomKind::letters) &&
                    table_.in_list("year-of-words", fold(text(b - 2)));
    if (((counted_noun(next) && !table_.in_list("year-plurals", word) && !dated_of) ||
         table_.unit(word) != nullptr) &&
        !after_quarter && !after_fiscal)
      year_like = false;
  }
  // a score of 1450, page 1200, weighs 1800: after a word that counts
  if (year_like && number.begin > 0 && is(number.begin - 1, AtomKind::letters) &&
      table_.in_list("count-before", text(number.begin - 1)))
    year_like = false;
  return year_like ? year(v) : number_words(number);
}

std::size_t Reader::match_unit(std::size_t i, const Unit*& unit) const {
  unit = nullptr;
  const std::size_t n = atoms_.size();
  std::u32string symbol;
  std::size_t best = i;
  for (std::size_t j = i; j < n && j < i + 6; ++j) {
    if (j > i && atoms_[j].space_before) {
      // sq ft, fl oz: a unit of two words
      if (!table_.unit_prefix(symbol + U" ")) break;
      symbol += U' ';
    }
    if (atoms_[j].kind == AtomKind::tag) break;
    if (atoms_[j].kind == AtomKind::digits && !(j > i && text(j).size() == 1)) break;
    symbol += text(j);
    // A unit ends where a word would go on (5 m, not 5 miles).
    bool ends = j + 1 >= n || atoms_[j + 1].space_before || atoms_[j + 1].kind != AtomKind::letters;
    // 88 W. 3rd St.: one capital and a full stop is an initial or a
    // direction, not a unit
    bool initial = symbol.size() == 1 && is_upper(symbol[0]) && j + 2 < n && adjacent(j + 1) &&
                   is_mark(j + 1, U'.') && atoms_[j + 2].space_before &&
                   (is(j + 2, AtomKind::digits) || street_follows(j + 2));
    // 11 W 53rd St., I-90 W: a compass point before a street or after a road's
    // number, not watts
    bool direction =
        j == i && symbol.size() == 1 &&
        (symbol[0] == U'N' || symbol[0] == U'S' || symbol[0] == U'E' || symbol[0] == U'W') &&
        ((j + 3 < n && atoms_[j + 1].space_before && is(j + 1, AtomKind::digits) &&
          adjacent(j + 2) && is(j + 2, AtomKind::letters) &&
          table_.in_list("ordinal-suffixes", text(j + 2)) && is(j + 3, AtomKind::letters) &&
          (table_.in_list("street-words", text(j + 3)) ||
           table_.in_list("street-words", std::u32string(text(j + 3)) + U"."))) ||
         (j + 1 < n && atoms_[j + 1].space_before && street_follows(j + 1)) ||
         (i >= 3 && is(i - 1, AtomKind::digits) && is_mark(i - 2, U'-') && adjacent(i - 1) &&
          is(i - 3, AtomKind::letters) && table_.in_list("road-words", text(i - 3))));
    initial = initial || direction;
    const Unit* found = table_.unit(symbol);
    // OUVERT 7J/7: in a line in capitals, a unit in capitals too (one unit's
    // symbol, not a sign of several: a capital K stays kelvins)
    // (7J/7, 24H/24 outside such a line too)
    if (!found && j == i && symbol.size() == 1 && is_upper(symbol[0]) &&
        (shouting_ || (j + 2 < n && adjacent(j + 1) && is_mark(j + 1, U'/') && adjacent(j + 2) &&
                       is(j + 2, AtomKind::digits))))
      found = table_.unit(fold(symbol));
    if (found && ends && !initial) {
      unit = found;
      best = j + 1;
    }
    if (!table_.unit_prefix(symbol)) break;
  }
  return best;
}

bool Reader::closes_quotation(std::size_t i) {
  // an odd number of double quotes before `i`, those read as inches left
  // out: a double quote after it closes a quotation rather than marking
  // inches. The quotes are counted once along the line.
  if (quote_scan_ > i) quote_scan_ = 0, quotes_before_ = 0;
  for (; quote_scan_ < i; ++quote_scan_)
    quotes_before_ += is_mark_of(quote_scan_, U"\"\u201C\u201D") ? 1 : 0;
  return (quotes_before_ - inch_marks_) % 2 == 1;
}

bool Reader::tennis_set(std::size_t i) const {
  // 6-4 or 7–6 at i, after the start of the line, a space or a comma
  // before it and with a comma, a full stop or the end after it
  const std::size_t n = atoms_.size();
  if (!(i + 2 < n && is(i, AtomKind::digits) && text(i).size() == 1 && adjacent(i + 1) &&
        is_mark_of(i + 1, U"-\u2013") && adjacent(i + 2) && is(i + 2, AtomKind::digits) &&
        text(i + 2).size() == 1))
    return false;
  std::int64_t a = value_of(text(i)), b = value_of(text(i + 2));
  if (a > 7 || b > 7 || a == b || (a < 6 && b < 6)) return false;
  bool before = i == 0 || atoms_[i].space_before;
  bool after = i + 3 >= n || atoms_[i + 3].space_before || is_mark_of(i + 3, U",.;)");
  return before && after;
}

bool Reader::score_before(std::size_t i) const {
  // a word of a game's result among the three words before the score (and
  // among the eight atoms before it, so that a line of numbers is not read
  // back to its start at every one)
  for (std::size_t k = i, words = 0; k > 0 && words < 3 && i - k < 8; --k) {
    if (!is(k - 1, AtomKind::letters)) continue;
    ++words;
    if (table_.in_list("score-words", text(k - 1))) return true;
  }
  return false;
}

bool Reader::street_follows(std::size_t i) const {
  // W. Main St.: capitalised words, then a street word
  for (std::size_t k = i; k < atoms_.size() && k < i + 4; ++k) {
    if (!is(k, AtomKind::letters) || (k > i && !atoms_[k].space_before)) return false;
    if (k > i && table_.in_list("street-words", text(k))) return true;
    if (!capitalised(k)) return false;
  }
  return false;
}

// 10–15 mph, 20 kt: a speed of the wind after the number at i
bool Reader::wind_speed_follows(std::size_t i) const {
  const std::size_t n = atoms_.size();
  std::size_t k = i + 1;
  // a range: 10–15
  if (k + 1 < n && is_mark_of(k, U"-\u2013") && is(k + 1, AtomKind::digits)) k += 2;
  const Unit* unit = nullptr;
  return k < n && match_unit(k, unit) > k && unit != nullptr &&
         table_.in_list("wind-units", unit->singular);
}

bool Reader::currency_before_digits(std::size_t i) const {
  const Currency* currency;
  std::size_t end = match_currency(i, currency);
  return end > i && end < atoms_.size() && is(end, AtomKind::digits);
}

std::size_t Reader::match_currency(std::size_t i, const Currency*& currency) const {
  currency = nullptr;
  const std::size_t n = atoms_.size();
  if (i >= n) return i;
  std::u32string symbol(text(i));
  // US$, C$: the letters joined to the sign.
  if (is(i, AtomKind::letters) && i + 1 < n && adjacent(i + 1) && is(i + 1, AtomKind::mark)) {
    std::u32string joined = symbol + std::u32string(text(i + 1));
    if (const Currency* found = table_.currency(joined)) {
      currency = found;
      return i + 2;
    }
  }
  if (const Currency* found = table_.currency(symbol)) {
    // A code in letters must stand as a word of its own: USD 10, not USDA.
    currency = found;
    return i + 1;
  }
  return i;
}

int Reader::month_at(std::size_t i, std::size_t& next) const {
  if (!is(i, AtomKind::letters)) return 0;
  int month = table_.month(text(i));
  if (month == 0) return 0;
  next = i + 1;
  if (next < atoms_.size() && adjacent(next) && is_mark(next, U'.')) ++next;
  // 4.25% APR, YOU MAY WIN: in capitals, a month only before its day or year
  if (text(i).size() > 1 && all_capitals(i) &&
      !(next < atoms_.size() && is(next, AtomKind::digits) && atoms_[next].space_before))
    return 0;
  return month;
}

int Reader::day_at(std::size_t i, std::size_t& next) const {
  if (!is(i, AtomKind::digits) || text(i).size() > 2) return 0;
  std::int64_t day = value_of(text(i));
  if (day < 1 || day > 31) return 0;
  next = i + 1;
  const std::size_t n = atoms_.size();
  if (next < n && adjacent(next) && is(next, AtomKind::letters) &&
      table_.in_list("ordinal-suffixes", text(next)))
    ++next;
  // Not a time, a decimal, a date or a quantity of its own; May 3-5 is a
  // range of days.
  bool range = next + 1 < n && is_mark_of(next, U"-\u2013") && text(next + 1).size() <= 2 &&
               value_of(text(next + 1)) <= 31 &&
               !(next + 3 < n && adjacent(next + 2) && is(next + 2, AtomKind::mark) &&
                 adjacent(next + 3) && is(next + 3, AtomKind::digits));
  if (next < n && adjacent(next) && is(next, AtomKind::mark) && next + 1 < n &&
      adjacent(next + 1) && is(next + 1, AtomKind::digits) && !range)
    return 0;
  if (next < n && adjacent(next) && (is(next, AtomKind::letters) || is_mark(next, U'%'))) return 0;
  return static_cast<int>(day);
}

std::u32string Reader::date_words(int day, int month, const Number* year_number) const {
  std::u32string words;
  if (voice_.language() == TextLanguage::english) {
    words = table_.month_name(month) + U" " + ordinal(day);
  } else {
    // le premier mai, el uno de mayo, één mei
    const std::u32string* first = table_.find_word(U"day-one");
    words = day != 1 ? cardinal(day) : first ? *first : ordinal(1);
    append(words, of_date());
    append(words, table_.month_name(month));
  }
  if (year_number != nullptr) append(words, date_year(year_number->value()));
  return words;
}

// Spanish joins a date's parts with "de": el tres de mayo de 2021
std::u32string Reader::of_date() const {
  const std::u32string* of = table_.find_word(U"date-of");
  return of ? *of : std::u32string();
}

std::u32string Reader::date_year(std::int64_t y) const {
  std::u32string words = of_date();
  append(words, year(y));
  return words;
}

// 7ABC123, A2291, K9X4: a code of capitals and digits, a plate or an order
// number, said a character at a time. The end of the code, or i.
std::size_t Reader::code_at(std::size_t i, std::u32string& words) const {
  const std::size_t n = atoms_.size();
  std::size_t k = i, parts = 0, digits = 0, longest_digits = 0;
  for (; k < n && (k == i || adjacent(k)); ++k) {
    if (is(k, AtomKind::digits)) {
      digits += text(k).size();
      longest_digits = std::max(longest_digits, text(k).size());
    } else if (!(is(k, AtomKind::letters) && text(k).size() <= 4 &&
                 std::all_of(text(k).begin(), text(k).end(),
                             [](char32_t c) { return is_upper(c); }))) {
      break;  // (L'A380: an elided article is no part of a code)
    }
    ++parts;
  }
  if (k == i || (k < n && adjacent(k) && !is_mark_of(k, U".,;:!?)]\"'\u201D\u2019"))) return i;
  // (a full stop that ends it, not one inside a longer token)
  if (k < n && adjacent(k) && is_mark(k, U'.') && k + 1 < n && adjacent(k + 1)) return i;
  bool letters_first = is(i, AtomKind::letters);
  if (!(parts >= 3 || (parts == 2 && letters_first && longest_digits >= 4 && digits >= 3)))
    return i;
  words.clear();
  for (std::size_t p = i; p < k; ++p)
    append(words, is(p, AtomKind::digits) ? digits_one_by_one(text(p)) : spelled(text(p)));
  return k;
}

std::size_t Reader::read_code(std::size_t i) {
  std::u32string words;
  std::size_t end = code_at(i, words);
  if (end > i) say(words, i, end);
  return end;
}

std::size_t Reader::read_numeric(std::size_t i) {
  const std::size_t n = atoms_.size();
  if (is(i, AtomKind::mark)) {
    char32_t c = line_.text[atoms_[i].begin];
    const Currency* currency;
    std::size_t q = match_currency(i, currency);
    if (q > i && q < n &&
        (is(q, AtomKind::digits) || (is_mark_of(q, U"-\u2212") && is(q + 1, AtomKind::digits))))
      return read_quantity(i);
    if ((c == U'-' || c == 0x2212) && adjacent(i + 1) && match_currency(i + 1, currency) > i + 1 &&
        is(match_currency(i + 1, currency), AtomKind::digits))
      return read_quantity(i);
    bool starts = starts_token(i);
    if (c == U'+' && starts) {
      if (std::size_t j = read_international_phone(i); j > i) return j;
    }
    if ((c == U'-' || c == 0x2212 || c == U'+' ||
         (c == 0x2013 && atoms_[i].space_before && !(i > 0 && is(i - 1, AtomKind::digits)))) &&
        starts && adjacent(i + 1) && is(i + 1, AtomKind::digits))
      return read_quantity(i);
    // order #A2291: the number of a code
    if (c == U'#' && starts && i + 2 < n && adjacent(i + 1) && is(i + 1, AtomKind::letters) &&
        all_capitals(i + 1) && adjacent(i + 2) && is(i + 2, AtomKind::digits)) {
      std::u32string code;
      if (std::size_t j = code_at(i + 1, code); j > i + 1) {
        say(table_.word(U"number") + U" " + code, i, j);
        return j;
      }
    }
    // #travel, #100DaysOfCode: a hashtag, digits and all
    if (c == U'#' && adjacent(i + 1) && starts &&
        (is(i + 1, AtomKind::letters) ||
         (is(i + 1, AtomKind::digits) && adjacent(i + 2) && is(i + 2, AtomKind::letters) &&
          text(i + 2).size() >= 3))) {
      // the hashtag #Throwback: the sign is not said twice
      if (i > 0 && is_word(i - 1, table_.word(U"hashtag")))
        say_break(SpokenPiece::Break::none, i, i + 1);
      else
        say(table_.word(U"hashtag"), i, i + 1);
      return i + 1;
    }
    if (c == U'#' && adjacent(i + 1) && is(i + 1, AtomKind::digits)) {
      say(table_.word(U"number"), i, i + 1);
      return read_quantity(i + 1);
    }
    if (c == U'~' && i + 1 < n && is(i + 1, AtomKind::digits)) {
      say(table_.word(U"about"), i, i + 1);
      return read_quantity(i + 1);
    }
    if (c == U'.' && starts && adjacent(i + 1) && is(i + 1, AtomKind::digits) &&
        voice_.language() == TextLanguage::english) {
      // a .22 rifle, a .45 calibre: the calibre's number, not a decimal
      // hitting .310, a .295 average: a batting average, said in pairs
      // (his batting average is .312: a few words back)
      auto batting_before = [&] {
        for (std::size_t k = i; k > 0 && i - k < 3 && is(k - 1, AtomKind::letters); --k)
          if (table_.in_list("batting-words", fold(text(k - 1)))) return true;
        return false;
      };
      if (text(i + 1).size() == 3 && text(i + 1)[0] != U'0' &&
          (batting_before() ||
           (i + 2 < n && is(i + 2, AtomKind::letters) && atoms_[i + 2].space_before &&
            table_.in_list("batting-words", fold(text(i + 2)))))) {
        say(in_pairs(text(i + 1)), i, i + 2);
        return i + 2;
      }
      if (text(i + 1).size() <= 3 && i + 2 < n && is(i + 2, AtomKind::letters) &&
          table_.in_list("calibre-words", fold(text(i + 2)))) {
        say(cardinal(value_of(text(i + 1))), i, i + 2);
        return i + 2;
      }
      return read_quantity(i);
    }
    // $HOME, $x: the sign of a name, said once
    if (c == U'$' && adjacent(i + 1) && is(i + 1, AtomKind::letters)) {
      if (const std::u32string* dollar = table_.find_word(U"dollar-sign")) {
        say(*dollar, i, i + 1);
        return i + 1;
      }
    }
    // '90s: a decade without its century.
    if ((c == U'\'' || c == 0x2019) && adjacent(i + 1) && is(i + 1, AtomKind::digits) &&
        text(i + 1).size() == 2 && adjacent(i + 2) && is_word(i + 2, U"s") &&
        voice_.language() == TextLanguage::english) {
      std::int64_t v = value_of(text(i + 1));
      if (v % 10 == 0) {
        say(plural_of_last(cardinal(v)), i, i + 3);
        return i + 3;
      }
    }
    return i;
  }
  if (!is(i, AtomKind::digits)) return i;
  if (std::size_t j = read_code(i); j > i) return j;
  // happy 2 help, thx 4 the help: a lone 2 or 4 between words, as chat
  // writes "to" and "for"
  if (std::size_t j = read_chat_digit(i); j > i) return j;
  // 192.168.1.1: an IP address, its numbers digit by digit
  if (text(i).size() <= 3 && i + 6 < n) {
    bool address = true;
    for (std::size_t k = i; k <= i + 6 && address; ++k) {
      if ((k - i) % 2 == 0)
        address = is(k, AtomKind::digits) && text(k).size() <= 3 && value_of(text(k)) <= 255;
      else
        address = is_mark(k, U'.');
      address = address && (k == i || adjacent(k));
    }
    if (address && !(i + 7 < n && adjacent(i + 7) && is_mark(i + 7, U'.') && i + 8 < n &&
                     is(i + 8, AtomKind::digits) && adjacent(i + 8))) {
      std::u32string words;
      for (std::size_t k = i; k <= i + 6; k += 2) {
        if (k > i) append(words, table_.word(U"web-."));
        append(words, digits_one_by_one(text(k)));
      }
      say(words, i, i + 7);
      return i + 7;
    }
  }
  // at 0600 hours, 1830 hrs: a time of the 24-hour clock
  if (voice_.language() == TextLanguage::english && text(i).size() == 4 && i + 1 < n &&
      (is_word(i + 1, U"hours") || is_word(i + 1, U"hrs")) &&
      (text(i)[0] == U'0' ||
       (i > 0 && is(i - 1, AtomKind::letters) &&
        table_.in_list("time-prepositions", fold(text(i - 1)))) ||
       // In military time, 1900 hours means...: at the head of a clause, not
       // a count of hours (1500 hours of service)
       ((i == 0 || is(i - 1, AtomKind::mark)) && !(i + 2 < n && is_word(i + 2, U"of"))))) {
    std::int64_t hh = value_of(text(i).substr(0, 2)), mm = value_of(text(i).substr(2));
    if (hh <= 23 && mm <= 59) {
      std::u32string words = hh == 0   ? digits_one_by_one(U"00")
                             : hh < 10 ? table_.word(U"oh") + U" " + cardinal(hh)
                                       : cardinal(hh);
      if (mm == 0) {
        append(words, table_.word(U"hundred"));
      } else {
        if (mm < 10) append(words, table_.word(U"oh"));
        append(words, cardinal(mm));
      }
      say(words, i, i + 1);
      return i + 1;
    }
  }
  // 12345-6789: a ZIP code and its four more digits, said digit by digit
  if (voice_.language() == TextLanguage::english && text(i).size() == 5 && i + 2 < n &&
      adjacent(i + 1) && is_mark(i + 1, U'-') && adjacent(i + 2) && is(i + 2, AtomKind::digits) &&
      text(i + 2).size() == 4 &&
      (!adjacent(i + 3) || !is(i + 3, AtomKind::mark) || !is_mark_of(i + 3, U"-./"))) {
    say(digits_one_by_one(text(i)) + U" " + digits_one_by_one(text(i + 2)), i, i + 3);
    return i + 3;
  }
  // 2day, 2nite: shorthand that starts with a digit
  // 9/11: a date that names an event
  if (i + 1 < n && adjacent(i + 1) &&
      (is(i + 1, AtomKind::letters) ||
       (is_mark(i + 1, U'/') && !(i + 3 < n && adjacent(i + 3) && is_mark(i + 3, U'/')))) &&
      table_.abbreviation_prefix(text(i)))
    if (std::size_t j = read_abbreviation(i); j > i) return j;
  // "1. Preheat the oven": the number of a list item, at the head of the
  // line, is said without ending a sentence.
  if (i == 0 && text(i).size() <= 2 && atoms_.size() > 2 && adjacent(1) && is_mark(1, U'.') &&
      atoms_[2].space_before && capitalised(2)) {
    say(cardinal(value_of(text(0))), 0, 2);
    return 2;
  }
  // 5'10": a height in feet and inches; 12'6": a length, in feet and inches
  if (voice_.language() == TextLanguage::english && text(i).size() == 2 && text(i)[0] != U'0' &&
      i + 3 < n && adjacent(i + 1) && is_mark_of(i + 1, U"'\u2032\u2019") && adjacent(i + 2) &&
      is(i + 2, AtomKind::digits) && text(i + 2).size() <= 2 && value_of(text(i + 2)) < 12 &&
      adjacent(i + 3) && is_mark_of(i + 3, U"\"\u2033\u201D") && table_.unit(U"\u2033")) {
    std::int64_t inches = value_of(text(i + 2));
    std::u32string words = cardinal(value_of(text(i)));
    append(words, table_.word(U"feet"));
    append(words, cardinal(inches));
    const Unit* inch = table_.unit(U"\u2033");
    append(words, inches == 1 ? inch->singular : inch->plural);
    say(words, i, i + 4);
    return i + 4;
  }
  if (voice_.language() == TextLanguage::english && text(i).size() == 1 && i + 3 < n &&
      adjacent(i + 1) && is_mark_of(i + 1, U"'\u2032\u2019") && adjacent(i + 2) &&
      is(i + 2, AtomKind::digits) && text(i + 2).size() <= 2 && value_of(text(i + 2)) < 12 &&
      adjacent(i + 3) && is_mark_of(i + 3, U"\"\u2033\u201D")) {
    std::u32string words = cardinal(value_of(text(i)));
    append(words, table_.word(U"foot"));
    append(words, cardinal(value_of(text(i + 2))));
    say(words, i, i + 4);
    return i + 4;
  }
  // 60" wide, a 12" ruler: inches, where the mark closes no quotation
  if (voice_.language() == TextLanguage::english && i + 1 < n && adjacent(i + 1) &&
      is_mark_of(i + 1, U"\"\u2033\u201D") &&
      (i + 2 >= n || atoms_[i + 2].space_before || is(i + 2, AtomKind::mark))) {
    const Unit* inch = table_.unit(U"\u2033");
    if (inch != nullptr && !closes_quotation(i)) {
      ++inch_marks_;
      std::int64_t v = value_of(text(i));
      // a 17" flat panel: the size of what follows; 60" wide, 4" of snow
      // (the 55" TV: an acronym is a noun too)
      bool describes = i + 2 < n && atoms_[i + 2].space_before && is(i + 2, AtomKind::letters) &&
                       (!capitalised(i + 2) || (all_capitals(i + 2) && text(i + 2).size() >= 2 &&
                                                text(i + 2).size() <= 4)) &&
                       !table_.in_list("measure-not-before", text(i + 2));
      say(cardinal(v) + U" " + (v == 1 || describes ? inch->singular : inch->plural), i, i + 2);
      last_quantity_end_ = i + 2;
      return i + 2;
    }
  }
  // departs 0630, at 0400 local time, 1500 hours: the 24-hour clock in four
  // digits ("oh six thirty", "fifteen hundred hours")
  if (voice_.language() == TextLanguage::english && text(i).size() == 4 && atoms_[i].space_before &&
      !(i + 1 < n && adjacent(i + 1) && !is_mark_of(i + 1, U".,;:!?)"))) {
    std::int64_t hours = value_of(text(i).substr(0, 2)), minutes = value_of(text(i).substr(2));
    bool hours_follow =
        i + 1 < n && is(i + 1, AtomKind::letters) && table_.in_list("clock-after", text(i + 1));
    bool clock_before =
        i > 0 && is(i - 1, AtomKind::letters) && table_.in_list("clock-before", fold(text(i - 1)));
    if (hours >= 1 && hours <= 23 && minutes <= 59 &&
        ((text(i)[0] == U'0' && (clock_before || hours_follow)) || hours_follow)) {
      std::u32string words =
          text(i)[0] == U'0' ? table_.word(U"oh") + U" " + cardinal(hours) : cardinal(hours);
      if (minutes == 0)
        append(words, table_.word(U"hundred"));
      else if (minutes < 10)
        append(words, table_.word(U"oh") + U" " + cardinal(minutes));
      else
        append(words, cardinal(minutes));
      say(words, i, i + 1);
      return i + 1;
    }
  }
  // 511ny.org, 4chan.org: a host name that starts with its digits
  if (is(i, AtomKind::digits) && (i == 0 || atoms_[i].space_before) && i + 1 < n &&
      adjacent(i + 1) && is(i + 1, AtomKind::letters))
    if (std::size_t j = read_address(i); j > i) return j;
  // 8' × 10': lengths in feet, and two of them by each other
  if (std::size_t j = read_feet(i); j > i) return j;
  if (std::size_t j = read_phone(i); j > i) return j;
  if (std::size_t j = read_iso_date(i); j > i) return j;
  if (std::size_t j = read_slashed_date(i); j > i) return j;
  if (std::size_t j = read_month_year(i); j > i) return j;
  if (std::size_t j = read_time(i); j > i) return j;
  if (std::size_t j = read_dotted(i); j > i) return j;
  if (std::size_t j = read_fraction(i); j > i) return j;
  // John 3:16, Genesis 1:1-3: a chapter and its verses
  if (i > 0 && i + 2 < atoms_.size() && is(i - 1, AtomKind::letters) && atoms_[i].space_before &&
      table_.in_list("chapter-books", text(i - 1)) && adjacent(i + 1) && is_mark(i + 1, U':') &&
      adjacent(i + 2) && is(i + 2, AtomKind::digits) && text(i).size() <= 3 &&
      text(i + 2).size() <= 3) {
    std::u32string words = cardinal(value_of(text(i)));
    append(words, cardinal(value_of(text(i + 2))));
    std::size_t end = i + 3;
    if (end + 1 < atoms_.size() && adjacent(end) && is_mark_of(end, U"-\u2013") &&
        adjacent(end + 1) && is(end + 1, AtomKind::digits) && text(end + 1).size() <= 3) {
      append(words, table_.word(U"to"));
      append(words, cardinal(value_of(text(end + 1))));
      end += 2;
    }
    say(words, i, end);
    return end;
  }
  // 16:9, 3:1, a 1:50,000 map: a ratio (a time was tried first)
  Number second;
  if (i + 2 < atoms_.size() && adjacent(i + 1) && is_mark(i + 1, U':') && adjacent(i + 2) &&
      is(i + 2, AtomKind::digits) && text(i).size() <= 3 && parse_number(i + 2, second) &&
      (second.grouped || second.decimal || second.whole.size() <= 7) &&
      !(second.end < atoms_.size() && adjacent(second.end) &&
        (is(second.end, AtomKind::digits) || is_mark(second.end, U':')))) {
    // a 16:9 aspect ratio: the sides of a screen or a picture, by each other
    const std::u32string* by = table_.find_word(U"dimension-by");
    bool sides = by != nullptr && second.end < atoms_.size() && is(second.end, AtomKind::letters) &&
                 table_.in_list("aspect-words", text(second.end));
    say(cardinal(value_of(text(i))) + U" " + (sides ? *by : table_.word(U"ratio-to")) + U" " +
            number_words(second),
        i, second.end);
    return second.end;
  }
  return read_quantity(i);
}

std::size_t Reader::read_phone(std::size_t i) {
  const std::size_t n = atoms_.size();
  auto digits = [&](std::size_t k, std::size_t size) {
    return is(k, AtomKind::digits) && text(k).size() == size;
  };
  auto joined = [&](std::size_t k, char32_t mark) {
    return adjacent(k) && is_mark(k, mark) && adjacent(k + 1);
  };
  std::vector<std::size_t> groups;
  std::size_t end = i;
  if (voice_.language() == TextLanguage::french) {
    // 0 800 123 456: a service number in groups of three
    if (digits(i, 1) && text(i)[0] == U'0' && i + 3 < n && digits(i + 1, 3) && digits(i + 2, 3) &&
        digits(i + 3, 3) && atoms_[i + 1].space_before && atoms_[i + 2].space_before &&
        atoms_[i + 3].space_before) {
      std::vector<std::u32string> parts{cardinal(0)};
      for (std::size_t g = i + 1; g <= i + 3; ++g) parts.push_back(cardinal(value_of(text(g))));
      say_groups(parts, i, i + 4);
      return i + 4;
    }
    // 0 800 12 34 56: a service number, its three digits and three pairs
    if (digits(i, 1) && text(i)[0] == U'0' && i + 4 < n && digits(i + 1, 3) && digits(i + 2, 2) &&
        digits(i + 3, 2) && digits(i + 4, 2) && atoms_[i + 1].space_before &&
        atoms_[i + 2].space_before && atoms_[i + 3].space_before && atoms_[i + 4].space_before) {
      std::vector<std::u32string> parts{cardinal(0) + U" " + cardinal(value_of(text(i + 1)))};
      for (std::size_t g = i + 2; g <= i + 4; ++g) parts.push_back(cardinal(value_of(text(g))));
      say_groups(parts, i, i + 5);
      return i + 5;
    }
    // 01 23 45 67 89, 01.23.45.67.89: five pairs, said as numbers.
    if (!digits(i, 2) || text(i)[0] != U'0') return i;
    std::size_t k = i;
    groups.push_back(k);
    for (int g = 1; g < 5; ++g) {
      if (k + 1 < n && digits(k + 1, 2) && atoms_[k + 1].space_before) {
        k += 1;
      } else if (k + 2 < n && joined(k + 1, U'.') && digits(k + 2, 2)) {
        k += 2;
      } else {
        return i;
      }
      groups.push_back(k);
    }
    std::vector<std::u32string> parts;
    for (std::size_t g : groups) {
      std::u32string_view pair = text(g);
      parts.push_back(pair[0] == U'0' ? digits_one_by_one(pair) : cardinal(value_of(pair)));
    }
    say_groups(parts, i, k + 1);
    return k + 1;
  }
  if (voice_.language() == TextLanguage::spanish || voice_.language() == TextLanguage::dutch) {
    // 020-1234567, 06-12345678: an area code with its leading zero and the number
    if (is(i, AtomKind::digits) && text(i)[0] == U'0' && text(i).size() >= 2 &&
        text(i).size() <= 4 && i + 2 < n && joined(i + 1, U'-') && is(i + 2, AtomKind::digits) &&
        text(i).size() + text(i + 2).size() >= 9 && text(i).size() + text(i + 2).size() <= 11 &&
        !(i + 3 < n && adjacent(i + 3) && !is(i + 3, AtomKind::mark))) {
      say(digits_one_by_one(text(i)) + U" " + digits_one_by_one(text(i + 2)), i, i + 3);
      return i + 3;
    }
    // 912345678, 912 345 678, 91 234 56 78: a Spanish telephone number
    const char32_t lead = text(i)[0];
    if (voice_.language() == TextLanguage::spanish && lead >= U'6' && lead <= U'9') {
      std::size_t k = i, total = text(i).size();
      while (k + 1 < n && is(k + 1, AtomKind::digits) && atoms_[k + 1].space_before &&
             text(k + 1).size() <= 3 && total < 9) {
        ++k;
        total += text(k).size();
      }
      bool grouped = k > i && (text(i).size() == 2 || text(i).size() == 3);
      if (total == 9 && (k == i || grouped) &&
          !(k + 1 < n && adjacent(k + 1) && !is(k + 1, AtomKind::mark))) {
        std::u32string words;
        for (std::size_t g = i; g <= k; ++g) append(words, digits_one_by_one(text(g)));
        say(words, i, k + 1);
        return k + 1;
      }
    }
    // 1012 LG Amsterdam: a Dutch postcode, its digits in pairs and its letters spelled
    if (voice_.language() == TextLanguage::dutch && text(i).size() == 4 && lead != U'0' &&
        i + 1 < n && atoms_[i + 1].space_before && is(i + 1, AtomKind::letters) &&
        text(i + 1).size() == 2 && all_capitals(i + 1) &&
        !(i + 2 < n && adjacent(i + 2) && !is(i + 2, AtomKind::mark))) {
      std::u32string words = cardinal(value_of(text(i).substr(0, 2)));
      append(words, cardinal(value_of(text(i).substr(2))));
      say(words, i, i + 1);
      say_spelled(text(i + 1), i + 1, i + 2);
      return i + 2;
    }
    return i;
  }
  if (voice_.language() != TextLanguage::english) return i;
  // 020 7946 0958, 0161 496 0000: a number with its trunk zero, in groups
  // set apart by spaces, ten or eleven digits in all
  if (is(i, AtomKind::digits) && text(i)[0] == U'0' && text(i).size() >= 3 && text(i).size() <= 5) {
    std::size_t k = i, total = text(i).size();
    while (k + 1 < n && is(k + 1, AtomKind::digits) && atoms_[k + 1].space_before &&
           text(k + 1).size() >= 3 && text(k + 1).size() <= 4 && total < 11) {
      ++k;
      total += text(k).size();
    }
    if (k >= i + 2 && (total == 10 || total == 11) &&
        !(k + 1 < n && adjacent(k + 1) && !is(k + 1, AtomKind::mark))) {
      std::vector<std::u32string> parts;
      for (std::size_t g = i; g <= k; ++g) parts.push_back(digits_one_by_one(text(g)));
      say_groups(parts, i, k + 1);
      return k + 1;
    }
  }
  // 617 555 2290: three groups set apart by spaces
  if (digits(i, 3) && text(i)[0] >= U'2' && i + 2 < n && digits(i + 1, 3) &&
      atoms_[i + 1].space_before && digits(i + 2, 4) && atoms_[i + 2].space_before &&
      !(i + 3 < n && adjacent(i + 3) && !is(i + 3, AtomKind::mark)) &&
      !(i > 0 && adjacent(i) && !is(i - 1, AtomKind::mark))) {
    say_groups({digits_one_by_one(text(i)), digits_one_by_one(text(i + 1)),
                digits_one_by_one(text(i + 2))},
               i, i + 3);
    return i + 3;
  }
  // (555) 123-4567
  if (is_mark(i, U'(')) {
    if (!(adjacent(i + 1) && digits(i + 1, 3) && adjacent(i + 2) && is_mark(i + 2, U')') &&
          i + 4 < n && digits(i + 3, 3) && joined(i + 4, U'-') && digits(i + 5, 4)))
      return i;
    // (800): the toll-free prefix is said as a number
    say_groups({text(i + 1) == U"800" ? cardinal(800) : digits_one_by_one(text(i + 1)),
                digits_one_by_one(text(i + 3)), digits_one_by_one(text(i + 5))},
               i, i + 6);
    return i + 6;
  }
  // 1-800-FLOWERS: the number spelled in letters
  if (text(i) == U"1" && i + 4 < n && joined(i + 1, U'-') && digits(i + 2, 3) &&
      text(i + 2)[0] == U'8' && joined(i + 3, U'-') && is(i + 4, AtomKind::letters) &&
      all_capitals(i + 4)) {
    std::u32string_view prefix = text(i + 2);
    std::u32string words = cardinal(1);
    append(words, prefix == U"800" ? cardinal(800) : digits_one_by_one(prefix));
    append(words, text(i + 4));
    say(words, i, i + 5);
    return i + 5;
  }
  // a 1-800 number: the toll-free prefix alone
  if (voice_.language() == TextLanguage::english && text(i) == U"1" && i + 2 < n &&
      joined(i + 1, U'-') && text(i + 2) == U"800" &&
      (i + 3 >= n || !adjacent(i + 3) || is_mark_of(i + 3, U",.;:!?)"))) {
    std::u32string words = cardinal(1);
    append(words, cardinal(800));
    say(words, i, i + 3);
    return i + 3;
  }
  // 555-1234, 555-123-4567, 1-800-555-0199, 555.123.4567
  std::size_t k = i;
  std::vector<std::size_t> sizes{text(i).size()};
  groups.push_back(i);
  // A phone number has four groups at most: a longer chain is something else.
  while (k + 2 < n && groups.size() <= 4 && (joined(k + 1, U'-') || joined(k + 1, U'.')) &&
         is(k + 2, AtomKind::digits)) {
    k += 2;
    groups.push_back(k);
    sizes.push_back(text(k).size());
  }
  end = k + 1;
  bool phone = false;
  if (sizes == std::vector<std::size_t>{3, 3, 4} || sizes == std::vector<std::size_t>{1, 3, 3, 4} ||
      (sizes == std::vector<std::size_t>{3, 2, 4} && is_mark(i + 1, U'-'))) {
    phone = true;  // and 123-45-6789, a social security number
  } else if (sizes == std::vector<std::size_t>{3, 4} && is_mark(i + 1, U'-')) {
    // 555-1234, but not a range of round numbers (500-1000)
    std::int64_t first = value_of(text(i)), second = value_of(text(i + 2));
    phone = first >= 200 && !(first % 10 == 0 && second % 100 == 0);
  }
  if (!phone) return i;
  std::vector<std::u32string> parts;
  for (std::size_t g : groups) {
    // 1-800: the toll-free prefixes are said as numbers
    bool toll_free = sizes.size() == 4 && g == groups[1] && text(g) == U"800";
    parts.push_back(toll_free ? cardinal(value_of(text(g))) : digits_one_by_one(text(g)));
  }
  // 1-800-555-0199: the leading one goes with the prefix (one eight hundred)
  if (parts.size() == 4 && text(i).size() == 1) {
    parts[0] += U' ';
    parts[0] += parts[1];
    parts.erase(parts.begin() + 1);
  }
  say_groups(parts, i, end);
  return end;
}

std::size_t Reader::read_dotted(std::size_t i) {
  // 3.2.1, 192.168.0.1, and in French 2.0: numbers joined by full stops
  const std::size_t n = atoms_.size();
  std::size_t k = i;
  int dots = 0;
  bool groups_of_three = true;
  while (dots < 16 && k + 2 < n && adjacent(k + 1) && is_mark(k + 1, U'.') && adjacent(k + 2) &&
         is(k + 2, AtomKind::digits)) {
    groups_of_three = groups_of_three && text(k + 2).size() == 3;
    k += 2;
    ++dots;
  }
  bool english = voice_.language() == TextLanguage::english;
  if (dots == 0 || (english && dots < 2) || (!english && groups_of_three)) return i;
  // l'art. 49.3: the parts of an article's number without the word of the dot
  std::size_t label = i;
  if (label > 0 && is_mark(label - 1, U'.')) --label;
  bool article = !english && label > 0 && is(label - 1, AtomKind::letters) &&
                 table_.in_list("article-words", fold(text(label - 1)));
  std::u32string words;
  for (std::size_t g = i; g <= k; g += 2) {
    if (g > i && !article) append(words, table_.word(U"dot-number"));
    std::u32string_view part = text(g);
    append(words,
           part.size() > 1 && part[0] == U'0' ? digits_one_by_one(part) : cardinal(value_of(part)));
  }
  say(words, i, k + 1);
  return k + 1;
}

namespace {

// The value of a superscript digit, or -1.
int superscript_digit(char32_t c) {
  switch (c) {
    case 0x2070:
      return 0;
    case 0x00B9:
      return 1;
    case 0x00B2:
      return 2;
    case 0x00B3:
      return 3;
    default:
      return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2074) + 4 : -1;
  }
}

int subscript_digit(char32_t c) {
  return c >= 0x2080 && c <= 0x2089 ? static_cast<int>(c - 0x2080) : -1;
}

}  // namespace

std::size_t Reader::read_times(std::size_t i) {
  // 3 × 4 = 12 is a product; 10 × 12 feet, 1920x1080 are dimensions.
  const std::size_t n = atoms_.size();
  bool sign = is_mark(i, 0x00D7) || is_word(i, U"x");
  // (10"x8": inches before the sign)
  bool after_number = i > 0 && (is(i - 1, AtomKind::digits) || i == last_quantity_end_ ||
                                (i > 1 && adjacent(i - 1) && is_mark_of(i - 1, U"\"\u2033\u201D") &&
                                 is(i - 2, AtomKind::digits)));
  if (!sign || !after_number || !(i + 1 < n && is(i + 1, AtomKind::digits))) return i;
  std::size_t after = i + 2;
  // the rest of the second number: its decimals, a unit joined to it
  while (after < n && after < i + 8 && !atoms_[after].space_before) ++after;
  // 3 × 10⁸, 2 × 10^6: a number in scientific notation is a product
  bool power = i + 2 < n && adjacent(i + 2) &&
               (is_mark(i + 2, U'^') || superscript_digit(line_.text[atoms_[i + 2].begin]) >= 0 ||
                is_mark_of(i + 2, U"\u207B\u207A"));
  // 30 × 20 × 10 cm: the whole chain is one dimension or one product
  for (std::size_t links = 0;
       links < 8 && after + 1 < n && (is_mark(after, 0x00D7) || is_word(after, U"x")) &&
       is(after + 1, AtomKind::digits);
       ++links) {
    std::size_t start = after;
    after += 2;
    while (after < n && after < start + 8 && !atoms_[after].space_before) ++after;
  }
  bool product = power || (after < n && is_mark(after, U'='));
  bool joined = adjacent(i) && adjacent(i + 1);
  // ten 2x4s: boards named by their size, in the plural
  if (joined && !power && i + 2 < n && adjacent(i + 2) && is_word(i + 2, U"s") &&
      (i + 3 >= n || atoms_[i + 3].space_before || is(i + 3, AtomKind::mark)) &&
      voice_.language() == TextLanguage::english) {
    say(table_.word(U"dimension-by"), i, i + 1);
    say(plural_of_last(cardinal(value_of(text(i + 1)))), i + 1, i + 3);
    return i + 3;
  }
  const Unit* unit;
  bool measure = (after < n && match_unit(after, unit) > after) ||
                 (after < n && is(after, AtomKind::letters)) ||
                 (i + 2 < n && match_unit(i + 2, unit) > i + 2) || joined ||
                 // 12" x 18": inches after the second number
                 (i + 2 < n && adjacent(i + 2) && is_mark_of(i + 2, U"\"\u2033\u201D"));
  say(!product && measure ? table_.word(U"dimension-by") : table_.word(U"times"), i, i + 1);
  return i + 1;
}

std::size_t Reader::read_international_phone(std::size_t i) {
  // +1 415 555 0132, +33 1 40 20 50 50
  const std::size_t n = atoms_.size();
  if (!(is_mark(i, U'+') && adjacent(i + 1) && is(i + 1, AtomKind::digits) &&
        text(i + 1).size() <= 3))
    return i;
  std::size_t k = i + 2;
  while (k < n && is(k, AtomKind::digits) && atoms_[k].space_before && text(k).size() <= 4) ++k;
  if (k - (i + 2) < 2) return i;
  const bool english = voice_.language() == TextLanguage::english;
  std::vector<std::u32string> parts{table_.word(U"plus")};
  append(parts[0], english ? digits_one_by_one(text(i + 1)) : cardinal(value_of(text(i + 1))));
  for (std::size_t g = i + 2; g < k; ++g) {
    std::u32string_view group = text(g);
    if (english || group.size() > 2)
      parts.push_back(digits_one_by_one(group));
    else
      parts.push_back(group.size() == 2 && group[0] == U'0' ? digits_one_by_one(group)
                                                            : cardinal(value_of(group)));
  }
  say_groups(parts, i, k);
  return k;
}

std::size_t Reader::read_iso_date(std::size_t i) {
  // 2021-05-03
  const std::size_t n = atoms_.size();
  if (!(is(i, AtomKind::digits) && text(i).size() == 4 && i + 4 < n && adjacent(i + 1) &&
        is_mark(i + 1, U'-') && adjacent(i + 2) && is(i + 2, AtomKind::digits) &&
        text(i + 2).size() == 2 && adjacent(i + 3) && is_mark(i + 3, U'-') && adjacent(i + 4) &&
        is(i + 4, AtomKind::digits) && text(i + 4).size() == 2))
    return i;
  std::int64_t month = value_of(text(i + 2)), day = value_of(text(i + 4));
  if (month < 1 || month > 12 || day < 1 || day > 31) return i;
  say_date_and_year(static_cast<int>(day), static_cast<int>(month), value_of(text(i)), i, i + 5);
  return i + 5;
}

std::size_t Reader::read_month_year(std::size_t i) {
  // valid through 08/2026: a month and its year (a card's expiry)
  const std::size_t n = atoms_.size();
  if (!(is(i, AtomKind::digits) && text(i).size() == 2 && i + 2 < n && adjacent(i + 1) &&
        is_mark(i + 1, U'/') && adjacent(i + 2) && is(i + 2, AtomKind::digits) &&
        text(i + 2).size() == 4 && !(i + 3 < n && adjacent(i + 3) && !is_mark_of(i + 3, U".,;:)"))))
    return i;
  std::int64_t month = value_of(text(i)), y = value_of(text(i + 2));
  if (month < 1 || month > 12 || y < 1900 || y > 2099) return i;
  std::u32string words = table_.month_name(static_cast<int>(month));
  append(words, date_year(y));
  say(words, i, i + 3);
  return i + 3;
}

std::size_t Reader::read_slashed_date(std::size_t i) {
  // 05/03/2021: month first in English, day first elsewhere; also with
  // hyphens or full stops between the parts.
  const std::size_t n = atoms_.size();
  if (!(is(i, AtomKind::digits) && text(i).size() <= 2 && i + 4 < n)) return i;
  char32_t mark = is(i + 1, AtomKind::mark) ? line_.text[atoms_[i + 1].begin] : 0;
  if (mark != U'/' && mark != U'-' && mark != U'.') return i;
  if (!(adjacent(i + 1) && adjacent(i + 2) && is(i + 2, AtomKind::digits) &&
        text(i + 2).size() <= 2 && adjacent(i + 3) && is_mark(i + 3, mark) && adjacent(i + 4) &&
        is(i + 4, AtomKind::digits) &&
        (text(i + 4).size() == 4 || (text(i + 4).size() == 2 && mark != U'.'))))
    return i;
  // 15.03.2024 is a date; 1.2.3 and 2.10.12 are versions
  if (mark == U'.' && i + 5 < n && adjacent(i + 5) && is_mark(i + 5, U'.') && i + 6 < n &&
      adjacent(i + 6) && is(i + 6, AtomKind::digits))
    return i;
  std::int64_t a = value_of(text(i)), b = value_of(text(i + 2));
  std::int64_t month = a, day = b;
  if (voice_.language() != TextLanguage::english) std::swap(month, day);
  if (month > 12 && day <= 12) std::swap(month, day);
  if (month < 1 || month > 12 || day < 1 || day > 31) return i;
  // 5/1/23, 12/25/99: a year of two digits is of this century up to 39
  std::int64_t y = value_of(text(i + 4));
  if (text(i + 4).size() == 2) y += y <= 39 ? 2000 : 1900;
  say_date_and_year(static_cast<int>(day), static_cast<int>(month), y, i, i + 5);
  return i + 5;
}

void Reader::say_date_and_year(int day, int month, std::int64_t year, std::size_t first,
                               std::size_t last) {
  // The year goes on a piece of its own after the date, on the same span: the
  // date is one written token. December thirty-first, twenty twenty-four:
  // where the language pauses before the year.
  say_groups(
      {date_words(day, month, nullptr), date_year(year)}, first, last,
      table_.find_word(U"date-year-pause") ? SpokenPiece::Break::pause : SpokenPiece::Break::none);
}

std::size_t Reader::time_at(std::size_t i, std::u32string& words, bool allow_bare,
                            std::vector<std::u32string>* duration_parts) const {
  const std::size_t n = atoms_.size();
  if (!(is(i, AtomKind::digits) && text(i).size() <= 2)) return i;
  std::int64_t hours = value_of(text(i));
  if (hours > 24) return i;
  std::size_t p = i + 1;
  std::int64_t minutes = -1, seconds = -1;
  bool colon = false;
  if (p + 1 < n && adjacent(p) && is_mark(p, U':') && adjacent(p + 1) &&
      is(p + 1, AtomKind::digits) && text(p + 1).size() == 2) {
    minutes = value_of(text(p + 1));
    if (minutes > 59) return i;
    // 1:50,000, 1:2.5: the second number goes on; a ratio, not a time
    if (p + 3 < n && adjacent(p + 2) && is_mark_of(p + 2, U",.") && adjacent(p + 3) &&
        is(p + 3, AtomKind::digits))
      return i;
    colon = true;
    p += 2;
    // 18.30 uur, 9.00-17.00 uur: Dutch writes a full stop where the hour
    // word follows
  } else if (voice_.language() == TextLanguage::dutch && p + 1 < n && adjacent(p) &&
             is_mark(p, U'.') && adjacent(p + 1) && is(p + 1, AtomKind::digits) &&
             text(p + 1).size() == 2 && value_of(text(p + 1)) <= 59 &&
             ((p + 2 < n && is_word(p + 2, U"uur")) ||
              (p + 6 < n && (is_mark_of(p + 2, U"-\u2013") || is_word(p + 2, U"tot")) &&
               is(p + 3, AtomKind::digits) && is_mark(p + 4, U'.') && is(p + 5, AtomKind::digits) &&
               is_word(p + 6, U"uur")))) {
    minutes = value_of(text(p + 1));
    colon = true;
    p += 2;
  }
  if (colon && seconds < 0) {
    // seconds are said as a number after the minutes
    if (p + 1 < n && adjacent(p) && is_mark(p, U':') && adjacent(p + 1) &&
        is(p + 1, AtomKind::digits) && text(p + 1).size() == 2) {
      seconds = value_of(text(p + 1));
      p += 2;
    }
  }
  const bool english = voice_.language() == TextLanguage::english;
  words.clear();
  if (english) {
    // a.m., p.m., am, pm, AM, PM: joined or after a space
    std::size_t q = p;
    std::u32string meridiem;
    if (q < n && is(q, AtomKind::letters) && (adjacent(q) || atoms_[q].space_before)) {
      std::u32string w = fold(text(q));
      if (w == U"am" || w == U"pm") {
        meridiem = w;
        ++q;
      } else if ((w == U"a" || w == U"p") && q + 2 < n && adjacent(q + 1) && is_mark(q + 1, U'.') &&
                 adjacent(q + 2) && is_word(q + 2, U"m")) {
        meridiem = w + U"m";
        q += 3;
        if (q < n && adjacent(q) && is_mark(q, U'.')) ++q;
      }
    }
    if (meridiem.empty() && !colon && !allow_bare) return i;
    if (hours > 12 && !meridiem.empty()) return i;
    auto measure = [](const Unit* unit, std::int64_t count) {
      return count == 1 ? unit->singular : unit->plural;
    };
    const Unit* second = seconds >= 0 ? table_.unit(U"s") : nullptr;
    // 2:03:45 is a duration, unless it is a time of day: 03:14:07, at 9:15:30,
    // 19 Jan 2038 03:14:07
    bool duration = second && meridiem.empty() && !(text(i).size() == 2 && text(i)[0] == U'0') &&
                    !(i > 0 && is(i - 1, AtomKind::digits)) &&
                    !(i > 0 && is(i - 1, AtomKind::letters) &&
                      table_.in_list("time-prepositions", fold(text(i - 1))));
    const Unit* hour = duration ? table_.unit(U"h") : nullptr;
    const Unit* minute = duration ? table_.unit(U"min") : nullptr;
    if (hour && minute) {
      std::vector<std::u32string> parts;
      if (hours > 0) parts.push_back(cardinal(hours) + U" " + measure(hour, hours));
      if (minutes > 0) parts.push_back(cardinal(minutes) + U" " + measure(minute, minutes));
      if (seconds > 0 || parts.empty())
        parts.push_back(cardinal(seconds) + U" " + measure(second, seconds));
      for (std::size_t k = 0; k < parts.size(); ++k) {
        // English lists the parts (three hours, forty-two minutes, fifteen
        // seconds); the others join the last with "and"
        if (k > 0 && k + 1 == parts.size() && voice_.language() != TextLanguage::english)
          append(words, table_.word(U"and"));
        append(words, parts[k]);
      }
      if (duration_parts != nullptr && voice_.language() == TextLanguage::english)
        *duration_parts = std::move(parts);
      return q;
    }
    words = cardinal(hours);
    if (minutes > 0) {
      if (minutes < 10) append(words, table_.word(U"oh"));
      append(words, cardinal(minutes));
    } else if (minutes == 0 && meridiem.empty() &&
               !(q < n && (is_word(q, U"noon") || is_word(q, U"midnight"))) &&
               // from 2:00 to 3:30 p.m.: the hour that opens a span of time
               !(hours <= 12 && q + 1 < n &&
                 (is_word(q, table_.word(U"to")) || is_word(q, table_.word(U"and")) ||
                  is_mark_of(q, U"-\u2013")) &&
                 is(q + 1, AtomKind::digits) && q + 2 < n && is_mark(q + 2, U':'))) {
      append(words, hours > 12 || hours == 0 ? table_.word(U"hundred") : table_.word(U"o'clock"));
    }
    if (seconds >= 0 && second) {
      append(words, table_.word(U"and"));
      append(words, cardinal(seconds) + U" " + measure(second, seconds));
    } else if (seconds >= 0) {
      append(words, cardinal(seconds));
    }
    if (!meridiem.empty()) append(words, table_.word(meridiem));
    // 6 a.m.–midnight, 9–noon: to the hour named by its word
    if (q + 1 < n && is_mark_of(q, U"-\u2013") && is(q + 1, AtomKind::letters) &&
        (is_word(q + 1, U"noon") || is_word(q + 1, U"midnight"))) {
      append(words, table_.word(U"to"));
      append(words, fold(text(q + 1)));
      return q + 2;
    }
    return q;
  }
  // 18 h 15, 14h30, 14 h, 14:30
  std::size_t q = p;
  if (!colon) {
    if (!(q < n && is_word(q, U"h"))) return i;
    ++q;
    if (q < n && is(q, AtomKind::digits) && text(q).size() == 2 &&
        (adjacent(q) || atoms_[q].space_before)) {
      minutes = value_of(text(q));
      if (minutes > 59) return i;
      ++q;
    }
  }
  Gender hour_gender =
      table_.word(U"hour-gender") == U"feminine" ? Gender::feminine : Gender::masculine;
  words = cardinal(hours, hour_gender);
  // Spanish 14:30, 1:05: "catorce y treinta", "una y cinco", no word for hours
  if (colon && table_.word(U"clock-numbers") == U"yes") {
    // Spanish 18:30, 7:05: "dieciocho treinta", "siete cero cinco"
    if (minutes > 0) {
      if (minutes < 10) append(words, table_.word(U"digit-zero"));
      append(words, alone(cardinal(minutes)));
    }
    if (q < n && is_word(q, U"h")) ++q;  // 14:00 h
    return q;
  }
  // van 9.00 tot 18.00 uur: negen tot achttien uur, the hour word once
  if (voice_.language() == TextLanguage::dutch && minutes <= 0 && q + 1 < n &&
      (is_word(q, U"tot") || is_mark_of(q, U"-\u2013")) && is(q + 1, AtomKind::digits))
    return q;
  append(words, hours <= 1 ? table_.word(U"hour") : table_.word(U"hours"));
  // 18:30 uur: the hour word written after the time is said once
  if (colon && q < n && atoms_[q].space_before && is(q, AtomKind::letters) &&
      fold(text(q)) == fold(table_.word(U"hours")))
    ++q;
  // 2 h 01 min 09 s: a duration, its minutes said with their unit
  const Unit* minute = nullptr;
  std::size_t after_minutes = q;
  if (minutes >= 0 && q < n && atoms_[q].space_before && match_unit(q, minute) > q &&
      minute != nullptr && minute == table_.unit(U"min")) {
    after_minutes = match_unit(q, minute);
    append(words, cardinal(minutes, minute->feminine ? Gender::feminine : Gender::masculine));
    append(words, minutes == 1 ? minute->singular : minute->plural);
    return after_minutes;
  }
  // 9 h 01: neuf heures une, the minutes of the gender of the minute
  if (minutes > 0) {
    const Unit* of_minutes = table_.unit(U"min");
    append(words,
           cardinal(minutes, of_minutes != nullptr && of_minutes->feminine ? Gender::feminine
                                                                           : Gender::masculine));
  }
  return q;
}

std::size_t Reader::read_time(std::size_t i) {
  const std::size_t n = atoms_.size();
  std::u32string words;
  std::vector<std::u32string> duration;
  std::size_t q = time_at(i, words, false, &duration);
  // 2:08:14 alone: a duration's parts with a pause between them
  if (q > i && duration.size() >= 2 &&
      !(q + 1 < n && (is_mark(q, U'-') || is_mark(q, 0x2013)) && is(q + 1, AtomKind::digits))) {
    say_groups(duration, i, q);
    return q;
  }
  if (q == i) {
    // 9-5pm, 9 to 5: a bare hour before a time
    std::u32string bare;
    std::size_t b = time_at(i, bare, true);
    bool dash = b > i && b + 1 < n && (is_mark(b, U'-') || is_mark(b, 0x2013)) &&
                is(b + 1, AtomKind::digits);
    // Sat 8–noon: a bare hour to noon or midnight
    if (b > i + 2 && voice_.language() == TextLanguage::english && is_mark_of(b - 2, U"-\u2013") &&
        (is_word(b - 1, U"noon") || is_word(b - 1, U"midnight"))) {
      say(bare, i, b);
      return b;
    }
    std::u32string second;
    if (!dash || time_at(b + 1, second, false) == b + 1 ||
        voice_.language() != TextLanguage::english)
      return i;
    words = bare;
    q = b;
  }
  // 9am-5pm, 08:15 – 09:40, 9h-12h: a range of times
  if (q + 1 < n && (is_mark(q, U'-') || is_mark(q, 0x2013)) && is(q + 1, AtomKind::digits) &&
      ((adjacent(q) && adjacent(q + 1)) ||
       (atoms_[q].space_before && atoms_[q + 1].space_before))) {
    std::u32string second;
    std::size_t r = time_at(q + 1, second, false);
    if (r > q + 1) {
      append(words, table_.word(U"to"));
      append(words, second);
      q = r;
    }
  }
  say(words, i, q);
  bool stop = q > 0 && is_mark(q - 1, U'.');
  if (stop && sentence_follows(q) && (q >= n || table_.in_list("sentence-starters", text(q))))
    out_->back().after = SpokenPiece::Break::sentence;
  return q;
}

std::u32string Reader::power(std::int64_t value, bool minus) const {
  // 10⁻¹⁹: ten to the minus nineteen, where the language says "to the"
  const std::u32string* to_the = table_.find_word(U"to-the-ordinal");
  if (minus)
    return (to_the ? *to_the : table_.word(U"to-the-power")) + U" " + table_.word(U"minus") + U" " +
           cardinal(value);
  if (value == 2) return table_.word(U"squared");
  if (value == 3) return table_.word(U"cubed");
  // 10⁸: ten to the eighth, where the language says a power by its ordinal
  if (to_the && value < 100) return *to_the + U" " + ordinal(value);
  return table_.word(U"to-the-power") + U" " + cardinal(value);
}

std::size_t Reader::read_other_number(std::size_t i) {
  const std::size_t n = atoms_.size();
  auto at = [&](std::size_t k) { return line_.text[atoms_[k].begin]; };
  char32_t c = at(i);
  // A run of superscripts: ⁻³, ²
  bool minus = c == 0x207B || c == 0x207A;
  std::size_t j = minus ? i + 1 : i;
  std::int64_t value = 0;
  std::size_t digits = 0;
  while (j < n && is(j, AtomKind::mark) && (j == i || adjacent(j)) &&
         superscript_digit(at(j)) >= 0 && digits < 15) {
    value = value * 10 + superscript_digit(at(j));
    ++digits;
    ++j;
  }
  if (digits > 0) {
    // Einstein¹: a footnote after a word says nothing; x², 10³, (a+b)² are powers
    bool base = i > 0 && adjacent(i) &&
                (is(i - 1, AtomKind::digits) ||
                 (is(i - 1, AtomKind::letters) && text(i - 1).size() == 1) || is_mark(i - 1, U')'));
    if (!base) {
      say_break(SpokenPiece::Break::none, i, j);
      return j;
    }
    std::u32string words = power(value, c == 0x207B);
    // 10⁸ m/s: the unit of the number after its power
    const Unit* unit = nullptr;
    if (is(i - 1, AtomKind::digits) && j < n && atoms_[j].space_before) {
      if (std::size_t end = match_unit(j, unit); end > j && unit != nullptr) {
        append(words, unit->plural);
        j = end;
      }
    }
    say(words, i, j);
    return j;
  }
  if (minus) return i;
  // H₂O, CO₂: subscript digits said as a number
  j = i;
  value = 0;
  digits = 0;
  while (j < n && is(j, AtomKind::mark) && (j == i || adjacent(j)) && subscript_digit(at(j)) >= 0 &&
         digits < 15) {
    value = value * 10 + subscript_digit(at(j));
    ++digits;
    ++j;
  }
  if (digits > 0) {
    say(cardinal(value), i, j);
    return j;
  }
  // ③, ⑫: another form of a whole number
  if (char_type(c) == U_OTHER_NUMBER) {
    double v = numeric_value(c);
    if (v >= 0 && v < 1e6 && v == static_cast<double>(static_cast<std::int64_t>(v))) {
      say(cardinal(static_cast<std::int64_t>(v)), i, i + 1);
      return i + 1;
    }
  }
  return i;
}

std::size_t Reader::read_fraction(std::size_t i) {
  const std::size_t n = atoms_.size();
  const bool english = voice_.language() == TextLanguage::english;
  // Spanish says a fraction before a feminine noun by the feminine ordinal
  const bool fraction_feminine = voice_.language() == TextLanguage::spanish && i + 3 < n &&
                                 is(i + 3, AtomKind::letters) && atoms_[i + 3].space_before &&
                                 feminine_noun(text(i + 3));
  auto fraction_words = [&](std::int64_t num, std::int64_t den, bool after_whole) {
    if (den == 2 && after_whole && num == 1) return table_.word(U"and-a-half");
    // ¾: driekwart, a fraction the language says as one word
    if (!after_whole) {
      std::u32string key = U"fraction-" +
                           std::u32string(1, static_cast<char32_t>(U'0' + num % 10)) + U"-" +
                           std::u32string(1, static_cast<char32_t>(U'0' + den % 10));
      if (num < 10 && den < 10)
        if (const std::u32string* one = table_.find_word(key)) return *one;
    }
    // two and a quarter
    std::u32string count = after_whole && num == 1 ? table_.word(U"a") : cardinal(num);
    // 1/3 van: een derde, not "één derde"
    if (const std::u32string* one = table_.find_word(U"fraction-one");
        one && num == 1 && !after_whole)
      count = *one;
    std::u32string part;
    if (den == 2) {
      part = num == 1 ? table_.word(U"half") : table_.word(U"halves");
    } else if (den == 4 && english) {
      part = num == 1 ? table_.word(U"quarter") : table_.word(U"quarters");
    } else if (fraction_feminine) {
      // las 3/4 partes: tres cuartas partes, the ordinal agreeing with its noun
      part = ordinal(den, Gender::feminine);
      if (num != 1) part = plural_of_last(part);
    } else {
      part = table_.word(U"fraction-" + cardinal(den));
      if (part == U"fraction-" + cardinal(den)) part = ordinal(den);
      if (num != 1) part = plural_of_last(part);
    }
    std::u32string words = count + U" " + part;
    if (after_whole) words = table_.word(U"and") + U" " + words;
    return words;
  };
  // 2½: two and a half; Dutch joins the half to the number (tweeënhalf,
  // anderhalf)
  auto mixed = [&](std::int64_t whole, std::int64_t num, std::int64_t den) {
    if (num == 1 && den == 2)
      if (std::u32string joined = joined_half(whole, {}); !joined.empty()) return joined;
    return cardinal(whole) + U" " + fraction_words(num, den, true);
  };
  // ½ and the others written as one character
  auto vulgar = [&](std::size_t k, std::int64_t& num, std::int64_t& den) {
    if (!is(k, AtomKind::mark)) return false;
    double v = numeric_value(line_.text[atoms_[k].begin]);
    if (v == U_NO_NUMERIC_VALUE || v <= 0 || v >= 1) return false;
    for (den = 2; den <= 10; ++den) {
      double x = v * static_cast<double>(den);
      num = static_cast<std::int64_t>(x + 0.5);
      if (x - static_cast<double>(num) < 1e-9 && static_cast<double>(num) - x < 1e-9) return true;
    }
    return false;
  };
  auto slashed = [&](std::size_t k, std::int64_t& num, std::int64_t& den) {
    if (!(is(k, AtomKind::digits) && k + 2 < n && adjacent(k + 1) && is_mark(k + 1, U'/') &&
          adjacent(k + 2) && is(k + 2, AtomKind::digits)))
      return false;
    if (k + 3 < n && adjacent(k + 3) && is_mark(k + 3, U'/')) return false;  // a date
    num = value_of(text(k));
    den = value_of(text(k + 2));
    // the denominators of measures; 9/11 and 24/7 are two numbers
    static constexpr std::int64_t kDenominators[] = {2, 3, 4, 5, 6, 8, 10, 16, 32, 64, 100};
    bool usual = false;
    for (std::int64_t d : kDenominators) usual = usual || den == d;
    return num > 0 && num < den && usual;
  };
  // 12/26, 21/06: a day and a month, in the language's order, when a part
  // has a leading zero or the day could not be a month.
  if (is(i, AtomKind::digits) && text(i).size() <= 2 && i + 2 < n && adjacent(i + 1) &&
      is_mark(i + 1, U'/') && adjacent(i + 2) && is(i + 2, AtomKind::digits) &&
      text(i + 2).size() <= 2 && !(i + 3 < n && adjacent(i + 3) && is_mark(i + 3, U'/'))) {
    std::int64_t a = value_of(text(i)), b = value_of(text(i + 2));
    std::int64_t month = english ? a : b, day = english ? b : a;
    bool zero = (text(i).size() == 2 && text(i)[0] == U'0') ||
                (text(i + 2).size() == 2 && text(i + 2)[0] == U'0');
    // on 3/12: a date after a word that dates; by 1/10 of a second stays a fraction
    bool fraction =
        a < b && (b == 2 || b == 3 || b == 4 || b == 5 || b == 6 || b == 8 || b == 10 || b == 16);
    // on 3/12, Tuesday, 5/6: after a word that dates or a weekday
    bool date_word =
        (i > 0 && is(i - 1, AtomKind::letters) && table_.in_list("date-before", text(i - 1)) &&
         (!fraction || table_.in_list("date-before-fractions", text(i - 1)))) ||
        // avail. 9/1: the word shortened
        (i > 1 && is_mark(i - 1, U'.') && adjacent(i - 1) && is(i - 2, AtomKind::letters) &&
         table_.in_list("date-before", text(i - 2)) && !fraction) ||
        // le 3/10 à 14h: after the article of a date, even a fraction's shape
        (i > 0 && is(i - 1, AtomKind::letters) && table_.in_list("date-articles", text(i - 1))) ||
        (i > 1 && is_mark(i - 1, U',') && is(i - 2, AtomKind::letters) &&
         table_.weekday(text(i - 2)) != 0) ||
        // Mon 10/7: a weekday's name or abbreviation before it
        (i > 0 && is(i - 1, AtomKind::letters) && capitalised(i - 1) &&
         table_.weekday(text(i - 1)) != 0) ||
        (i > 1 && is_mark(i - 1, U'.') && is(i - 2, AtomKind::letters) && capitalised(i - 2) &&
         table_.weekday(text(i - 2)) != 0) ||
        // Thu., 2/6
        (i > 2 && is_mark(i - 1, U',') && is_mark(i - 2, U'.') && is(i - 3, AtomKind::letters) &&
         capitalised(i - 3) && table_.weekday(text(i - 3)) != 0);
    // 3/1–3/31, 9/1 to 9/7: the two ends of a span of dates are dates together
    auto slashed_date_at = [&](std::size_t k, bool sure) {
      if (!(k + 2 < n && is(k, AtomKind::digits) && text(k).size() <= 2 && adjacent(k + 1) &&
            is_mark(k + 1, U'/') && adjacent(k + 2) && is(k + 2, AtomKind::digits) &&
            text(k + 2).size() <= 2 && !(k + 3 < n && adjacent(k + 3) && is_mark(k + 3, U'/'))))
        return false;
      std::int64_t x = value_of(text(k)), y = value_of(text(k + 2));
      std::int64_t m = english ? x : y, d = english ? y : x;
      return m >= 1 && m <= 12 && d >= 1 && d <= 31 && (sure || d > 12);
    };
    auto span_word = [&](std::size_t k) {
      return k < n && (is_mark_of(k, U"-\u2013") ||
                       (is(k, AtomKind::letters) && table_.in_list("span-words", text(k))));
    };
    if (!date_word && i > 0 && span_word(i - 1) && last_date_end_ == i - 1) date_word = true;
    if (!date_word && span_word(i + 3) && slashed_date_at(i + 4, false)) date_word = true;
    // between 3/10 and 3/14
    if (!date_word && i > 0 && is_word(i - 1, table_.word(U"between")) && i + 3 < n &&
        is_word(i + 3, table_.word(U"and")) && slashed_date_at(i + 4, false))
      date_word = true;
    // a 7/16 wrench, 3/16 inch: a fraction after an article or before a unit
    const Unit* unit = nullptr;
    // (10/20 mg: numbers of a unit are no date)
    bool measure = (!date_word && !zero && i + 3 < n && atoms_[i + 3].space_before &&
                    match_unit(i + 3, unit) > i + 3) ||
                   (fraction && !zero &&
                    ((i > 0 && is(i - 1, AtomKind::letters) &&
                      table_.in_list("articles", fold(text(i - 1)))) ||
                     (i + 3 < n && atoms_[i + 3].space_before &&
                      (match_unit(i + 3, unit) > i + 3 ||
                       (is(i + 3, AtomKind::letters) &&
                        (table_.in_list("measure-words", fold(text(i + 3))) ||
                         // 7/16 of an inch, 3/4 de la population: a part of something
                         table_.in_list("part-of", fold(text(i + 3)))))))));
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31 && (zero || day > 12 || date_word) &&
        !measure) {
      // Mon 10/7: Monday, October seventh, where the language pauses after the day's name
      bool weekday_just_before =
          (i > 0 && is(i - 1, AtomKind::letters) && table_.weekday(text(i - 1)) != 0) ||
          (i > 1 && is_mark(i - 1, U'.') && is(i - 2, AtomKind::letters) &&
           table_.weekday(text(i - 2)) != 0);
      if (weekday_just_before && !out_->empty() && out_->back().after == SpokenPiece::Break::none &&
          table_.find_word(U"weekday-date-pause"))
        out_->back().after = SpokenPiece::Break::pause;
      say(date_words(static_cast<int>(day), static_cast<int>(month), nullptr), i, i + 3);
      last_date_end_ = i + 3;
      return i + 3;
    }
  }
  std::int64_t num, den;
  // ½ tsp, 2 1/2 tbsp: the unit's symbol after the fraction, by its name
  auto with_unit = [&](std::u32string words, std::size_t end, bool plural) {
    const Unit* unit = nullptr;
    // a 3/8" socket: inches, where the mark closes no quotation
    if (const Unit* inch = table_.unit(U"\u2033");
        inch != nullptr && voice_.language() == TextLanguage::english && end < n && adjacent(end) &&
        is_mark_of(end, U"\"\u2033\u201D") &&
        (end + 1 >= n || atoms_[end + 1].space_before || is(end + 1, AtomKind::mark))) {
      if (!closes_quotation(i)) {
        ++inch_marks_;
        append(words, plural ? inch->plural : inch->singular);
        say(words, i, end + 1);
        return end + 1;
      }
    }
    // a ¾-inch bit: the unit joined by a hyphen
    bool hyphen = end + 1 < n && adjacent(end) && is_mark(end, U'-') && adjacent(end + 1) &&
                  is(end + 1, AtomKind::letters);
    std::size_t u = hyphen ? end + 1 : end;
    if (u < n && (hyphen || atoms_[u].space_before) && is(u, AtomKind::letters)) {
      std::size_t after = match_unit(u, unit);
      // a ¾-inch bit, 3/4 inch wide, a 3/4 mile loop: a measure that
      // describes says three-quarter
      const std::u32string& quarters = table_.word(U"quarters");
      bool describes = hyphen || (i > 0 && is(i - 1, AtomKind::letters) &&
                                  table_.in_list("articles", fold(text(i - 1))));
      bool inch = (unit != nullptr && unit->singular == table_.word(U"inch")) ||
                  is_word(u, table_.word(U"inch"));
      if (english && !plural && (describes || inch) && words.size() > quarters.size() &&
          words.ends_with(U" " + quarters))
        words.replace(words.size() - quarters.size(), quarters.size(), table_.word(U"quarter"));
      // a ¼-mile loop, a 1/2-inch bolt: a quarter-mile, a half-inch
      const std::u32string one = cardinal(1) + U" ";
      if (english && hyphen && words.starts_with(one) &&
          words.find(U' ', one.size()) == std::u32string::npos)
        words.erase(0, one.size());
      if (after > u && unit != nullptr) {
        append(words, plural ? unit->plural : unit->singular);
        end = after;
      }
    }
    say(words, i, end);
    return end;
  };
  if (vulgar(i, num, den)) {
    // ½ kg, ½ l: medio kilo, een halve liter, a half before the unit's name
    const Unit* unit = nullptr;
    std::size_t after = i + 2 < n && atoms_[i + 1].space_before && is(i + 1, AtomKind::letters)
                            ? match_unit(i + 1, unit)
                            : i + 1;
    if (num == 1 && den == 2 && unit != nullptr) {
      bool neuter = table_.in_list("neuter-nouns", unit->singular);
      const std::u32string* half = table_.find_word(unit->feminine ? U"half-before-feminine"
                                                    : neuter       ? U"half-before-neuter"
                                                                   : U"half-before");
      if (half != nullptr) {
        say(*half + U" " + unit->singular, i, after);
        return after;
      }
    }
    // 1 h ½, 2 tasses ½: the half after the noun of a number, agreeing with it
    if (num == 1 && den == 2 && i > 1 && atoms_[i].space_before && is(i - 1, AtomKind::letters) &&
        atoms_[i - 1].space_before && is(i - 2, AtomKind::digits)) {
      const Unit* noun_unit = table_.unit(text(i - 1));
      // (1 h ½: the hour, of the gender the language gives it)
      bool feminine = is_word(i - 1, U"h") ? table_.word(U"hour-gender") == U"feminine"
                      : noun_unit != nullptr
                          ? noun_unit->feminine || feminine_noun(noun_unit->singular)
                          : feminine_noun(text(i - 1));
      if (const std::u32string* half_after =
              table_.find_word(feminine ? U"unit-and-a-half-feminine" : U"unit-and-a-half")) {
        say(*half_after, i, i + 1);
        return i + 1;
      }
    }
    // ½ price, ½ off: half
    if (num == 1 && den == 2 && english && i + 1 < n && atoms_[i + 1].space_before &&
        is(i + 1, AtomKind::letters) && table_.in_list("half-words", fold(text(i + 1)))) {
      say(table_.word(U"half"), i, i + 1);
      return i + 1;
    }
    // ½ litro de agua, ½ liter melk: a half before its noun
    if (num == 1 && den == 2 && unit == nullptr && i + 1 < n && atoms_[i + 1].space_before &&
        is(i + 1, AtomKind::letters) && !capitalised(i + 1) &&
        !table_.in_list("not-nouns", text(i + 1))) {
      bool neuter = table_.in_list("neuter-nouns", fold(text(i + 1)));
      const std::u32string* half =
          table_.find_word(feminine_noun(text(i + 1)) ? U"half-before-feminine"
                           : neuter                   ? U"half-before-neuter"
                                                      : U"half-before");
      if (half != nullptr) {
        say(*half, i, i + 1);
        return i + 1;
      }
    }
    return with_unit(fraction_words(num, den, false), i + 1, false);
  }
  bool rated = i + 3 < n && is(i + 3, AtomKind::letters) && atoms_[i + 3].space_before &&
               table_.in_list("rating-words", text(i + 3));
  // les 1/8 de finale: the round of the last sixteen, "les huitièmes de finale"
  if (voice_.language() == TextLanguage::french && slashed(i, num, den) && num == 1 && i + 4 < n &&
      is_word(i + 3, U"de") && is_word(i + 4, U"finale")) {
    const std::u32string* part = den == 2   ? table_.find_word(U"round-of-2")
                                 : den == 4 ? table_.find_word(U"round-of-4")
                                            : nullptr;
    std::u32string words = part != nullptr ? *part : ordinal(den);
    if (i > 0 && is(i - 1, AtomKind::letters) && table_.in_list("plural-determiners", text(i - 1)))
      words += U's';
    say(words, i, i + 3);
    return i + 3;
  }
  // il a eu 3/10 à sa dictée, note : 4/5: a mark out of its scale where the
  // language says it so ("trois sur dix"), not a part of something
  if (const std::u32string* out_of = table_.find_word(U"out-of");
      out_of != nullptr && slashed(i, num, den) && (den == 5 || den == 10 || den == 20)) {
    const Unit* unit = nullptr;
    bool part = i + 3 < n && is(i + 3, AtomKind::letters) && atoms_[i + 3].space_before &&
                (table_.in_list("part-of", fold(text(i + 3))) || match_unit(i + 3, unit) > i + 3 ||
                 text(i + 3).find_first_of(U"'\u2019") != std::u32string_view::npos);
    if (!part) {
      say(cardinal(num) + U" " + *out_of + U" " + cardinal(den), i, i + 3);
      return i + 3;
    }
  }
  // Score: 87/100, scored 9/10: a mark out of its scale after a word of scores
  if (const std::u32string* out_of = table_.find_word(U"out-of-rating");
      out_of != nullptr && slashed(i, num, den) &&
      (den == 5 || den == 10 || den == 20 || den == 100)) {
    std::size_t k = i;
    if (k > 0 && is_mark(k - 1, U':')) --k;
    if (k > 0 && is(k - 1, AtomKind::letters) && table_.in_list("score-before", text(k - 1))) {
      say(cardinal(num) + U" " + *out_of + U" " + cardinal(den), i, i + 3);
      return i + 3;
    }
  }
  if (!rated && slashed(i, num, den))
    return with_unit(fraction_words(num, den, false), i + 3, false);
  // 2½, 2 1/2
  if (is(i, AtomKind::digits)) {
    std::int64_t whole = value_of(text(i));
    if (whole < 0) return i;
    // 1–1½ hours, 1½–2 cups: a range with a half at one end or the other
    auto dash_at = [&](std::size_t k) {
      return k + 1 < n && adjacent(k) && is_mark_of(k, U"-\u2013") && adjacent(k + 1) &&
             is(k + 1, AtomKind::digits);
    };
    std::int64_t num2, den2;
    if (english && i + 4 < n && adjacent(i + 1) && vulgar(i + 1, num2, den2) && dash_at(i + 2) &&
        adjacent(i + 4) && vulgar(i + 4, num, den) && value_of(text(i + 3)) >= 0) {
      std::u32string words = mixed(whole, num2, den2);
      append(words, table_.word(U"to"));
      append(words, mixed(value_of(text(i + 3)), num, den));
      return with_unit(words, i + 5, true);
    }
    if (english && dash_at(i + 1) && i + 3 < n && adjacent(i + 3) && vulgar(i + 3, num2, den2) &&
        value_of(text(i + 2)) >= 0) {
      std::u32string words = cardinal(whole);
      append(words, table_.word(U"to"));
      append(words, mixed(value_of(text(i + 2)), num2, den2));
      return with_unit(words, i + 4, true);
    }
    if (english && i + 1 < n && adjacent(i + 1) && vulgar(i + 1, num2, den2) && dash_at(i + 2) &&
        value_of(text(i + 3)) >= 0) {
      std::u32string words = mixed(whole, num2, den2);
      append(words, table_.word(U"to"));
      append(words, cardinal(value_of(text(i + 3))));
      return with_unit(words, i + 4, true);
    }
    if (i + 1 < n && vulgar(i + 1, num, den)) {
      std::u32string words = mixed(whole, num, den);
      if (num == 1 && den == 2 && i + 2 < n && atoms_[i + 2].space_before &&
          is(i + 2, AtomKind::letters)) {
        const Unit* unit = nullptr;
        std::size_t after = match_unit(i + 2, unit);
        std::u32string noun = unit != nullptr && after > i + 2 ? unit->singular : fold(text(i + 2));
        if (std::u32string joined = joined_half(whole, noun); !joined.empty()) words = joined;
      }
      return with_unit(words, i + 2, true);
    }
    if (i + 1 < n && atoms_[i + 1].space_before && slashed(i + 1, num, den) && den <= 16)
      return with_unit(mixed(whole, num, den), i + 4, true);
    // 24/7, 50/50: two numbers
    if (i + 2 < n && adjacent(i + 1) && is_mark(i + 1, U'/') && adjacent(i + 2) &&
        is(i + 2, AtomKind::digits) && !(i + 3 < n && adjacent(i + 3) && is_mark(i + 3, U'/'))) {
      std::int64_t a = value_of(text(i)), b = value_of(text(i + 2));
      // 5/5, 4/5 stars: a rating, out of its scale
      bool rating = a <= b && b >= 2 && b <= 100 &&
                    ((a == b && (b == 5 || b == 10)) ||
                     (i + 3 < n && is(i + 3, AtomKind::letters) && atoms_[i + 3].space_before &&
                      table_.in_list("rating-words", text(i + 3))));
      const std::u32string* out_of_scale = table_.find_word(U"out-of-rating");
      if (rating && out_of_scale) {
        say(cardinal(a) + U" " + *out_of_scale + U" " + cardinal(b), i, i + 3);
        return i + 3;
      }
      // 10/2 = 5: a division in a sum
      bool sum = (i + 3 < n && is_mark(i + 3, U'=')) || (i > 0 && is_mark(i - 1, U'='));
      const std::u32string* divided = table_.symbol(0x00F7);
      if (a >= 0 && b >= 0 && sum && divided) {
        say(cardinal(a) + U" " + *divided + U" " + cardinal(b), i, i + 3);
        return i + 3;
      }
      // 50/60 Hz, 110/220 V: one or the other, of the unit after them
      if (const Unit* unit = nullptr; a >= 10 && b >= 10 && a < b && i + 3 < n &&
                                      atoms_[i + 3].space_before &&
                                      match_unit(i + 3, unit) > i + 3) {
        say(cardinal(a) + U" " + table_.word(U"or"), i, i + 2);
        return read_quantity(i + 2);
      }
      // blood pressure 120/80: one twenty over eighty
      bool pressure = false;
      for (std::size_t k = i; k > 0 && k + 4 > i && !pressure; --k)
        pressure = is(k - 1, AtomKind::letters) && table_.in_list("pressure-words", text(k - 1));
      const std::u32string* over = table_.find_word(U"pressure-over");
      if (pressure && over && a > b && b >= 30 && a <= 300) {
        std::u32string high = english && text(i).size() == 3 ? in_pairs(text(i)) : cardinal(a);
        say(high + U" " + *over + U" " + cardinal(b), i, i + 3);
        return i + 3;
      }
      if (a >= 0 && b >= 0) {
        // French 12/20: a mark out of twenty, "douze sur vingt"
        std::u32string out_of = table_.word(U"out-of");
        if (a < b && out_of != U"out-of") {
          say(cardinal(a) + U" " + out_of + U" " + cardinal(b), i, i + 3);
          return i + 3;
        }
        say(cardinal(a) + U" " + cardinal(b), i, i + 3);
        return i + 3;
      }
    }
  }
  return i;
}

std::size_t Reader::read_quantity(std::size_t i) {
  const std::size_t n = atoms_.size();
  const bool english = voice_.language() == TextLanguage::english;

  // What a quantity is made of, read before anything is said, so that a
  // range can say the unit once after both numbers.
  struct Quantity {
    const Currency* currency = nullptr;
    Number number;
    std::u32string magnitude;  // million, billion; k, m, bn after money
    const Unit* unit = nullptr;
    bool unit_singular = false;  // a ten-minute walk
    std::u32string ordinal_suffix;
    bool decade = false;
    bool possessive = false;  // in 1988's winter
    bool team = false;        // the 49ers, the 76ers
    std::size_t end = 0;
  };
  // An article a word or two before a number (the 5K, the charity 10K).
  auto race_article = [&](std::size_t b) {
    for (std::size_t k = b, seen = 0; k > 0 && seen < 2 && is(k - 1, AtomKind::letters);
         --k, ++seen)
      if (table_.in_list("articles", fold(text(k - 1))) || is_word(k - 1, U"the")) return true;
    return false;
  };
  auto parse = [&](std::size_t at, Quantity& q) {
    std::size_t p = at;
    // -$42.17: the sign before the currency
    bool sign = (is_mark(p, U'-') || is_mark(p, 0x2212)) && adjacent(p + 1) &&
                is(p + 1, AtomKind::mark) && match_currency(p + 1, q.currency) > p + 1;
    if (sign) ++p;
    std::size_t after = match_currency(p, q.currency);
    if (after > p) p = after;
    if (!parse_number(p, q.number)) return false;
    if (sign) q.number.negative = true;
    q.number.begin = at;
    p = q.number.end;
    // a $10-million grant: the magnitude joined by a hyphen
    if (q.currency != nullptr && p + 1 < n && adjacent(p) && is_mark(p, U'-') && adjacent(p + 1) &&
        is(p + 1, AtomKind::letters) && table_.in_list("magnitudes", fold(text(p + 1))) &&
        (p + 2 >= n || !adjacent(p + 2) || !is(p + 2, AtomKind::letters))) {
      q.magnitude = fold(text(p + 1));
      p += 2;
    }
    // a magnitude word after the number
    if (q.magnitude.empty() && p < n && is(p, AtomKind::letters)) {
      std::u32string w = fold(text(p));
      bool joined = adjacent(p);
      std::u32string key = U"magnitude-" + w;
      std::u32string reading = table_.word(key);
      if (!joined && table_.in_list("magnitudes", w)) {
        q.magnitude = w;
        ++p;
      } else if (joined && reading != key && q.currency != nullptr) {
        q.magnitude = reading;
        ++p;
      } else if (joined && reading != key && p + 1 < n && atoms_[p + 1].space_before &&
                 is(p + 1, AtomKind::letters) && !labelled_before(q.number.begin) &&
                 // (the 5K starts, the charity 10K: a race after its article)
                 !(w == U"k" && q.number.whole.size() <= 2 && race_article(q.number.begin)) &&
                 ((w != U"k" && is_upper(text(p)[0]) && is_lower(text(p + 1)[0])) ||
                  ((is_lower(text(p)[0]) || w == U"k") && counted_noun(p + 1) &&
                   !table_.in_list("distance-nouns", text(p + 1))) ||
                  // 86K mi.: a unit after it
                  (w == U"k" && table_.unit(text(p + 1)) != nullptr) ||
                  // 200K Without Power: hundreds of thousands, no race's length
                  (w == U"k" && q.number.whole.size() >= 3 && !q.number.decimal &&
                   !table_.in_list("distance-nouns", text(p + 1))))) {
        // 10M phones, 3B users: a capital M or B after a count, before what it
        // counts (221B Baker Street and Apt. 4B are addresses); 15k followers,
        // 250K copies, 1.2m residents: k and m before a plural (2m tall, a 5k
        // run and 5K races keep their meaning)
        q.magnitude = reading;
        ++p;
      } else if (joined && reading != key && (q.number.plus || q.number.negative) &&
                 !(p + 1 < n && adjacent(p + 1) && !is(p + 1, AtomKind::mark))) {
        // payrolls +275K, -40K jobs: a change in a count, not a distance
        q.magnitude = reading;
        ++p;
      }
    }
    // 2.º, 1.ª: a suffix after a full stop
    if (q.magnitude.empty() && !q.number.decimal && p + 1 < n && adjacent(p) && is_mark(p, U'.') &&
        adjacent(p + 1) && is(p + 1, AtomKind::letters) &&
        table_.in_list("ordinal-suffixes", U"." + std::u32string(text(p + 1)))) {
      q.ordinal_suffix = U"." + fold(text(p + 1));
      p += 2;
    }
    // an ordinal suffix, a decade
    if (q.ordinal_suffix.empty() && q.magnitude.empty() && p < n && adjacent(p) &&
        is(p, AtomKind::letters) && !q.number.decimal) {
      std::u32string_view w = text(p);
      // (terminal 2E: a suffix in capitals only in a line in capitals, 22ND)
      bool capital_suffix = all_capitals(p) || (w.size() == 1 && is_upper(w[0]));
      if (table_.in_list("ordinal-suffixes", w) &&
          (!capital_suffix || shouting_ || atoms_[p].shouted)) {
        q.ordinal_suffix = fold(w);
        ++p;
      } else if (english && fold(w) == U"s" && q.number.whole.back() == U'0' &&
                 (q.number.whole.size() == 4 || q.number.whole.size() == 2)) {
        q.decade = true;
        ++p;
      } else if (english && (w == U"'s" || w == U"\u2019s") && q.number.whole.back() == U'0' &&
                 (q.number.whole.size() == 4 || q.number.whole.size() == 2)) {
        q.decade = true;  // the 1970's
        ++p;
      } else if (english && (w == U"'s" || w == U"\u2019s")) {
        q.possessive = true;  // April 88's issue
        ++p;
      } else if (english && w == U"ers" && q.number.whole.size() <= 3 &&
                 q.number.whole[0] != U'0' && !q.number.grouped &&
                 (p + 1 >= n || !adjacent(p + 1) || !is(p + 1, AtomKind::letters))) {
        q.team = true;
        ++p;
      }
    }
    if (english && q.magnitude.empty() && q.ordinal_suffix.empty() && !q.decade && p + 1 < n &&
        adjacent(p) && (is_mark(p, U'\'') || is_mark(p, 0x2019)) && adjacent(p + 1) &&
        is_word(p + 1, U"s") && q.number.whole.back() == U'0' && q.number.whole.size() == 4) {
      q.decade = true;
      p += 2;
    } else if (english && q.magnitude.empty() && q.ordinal_suffix.empty() && !q.decade &&
               !q.possessive && !q.number.decimal && p + 1 < n && adjacent(p) &&
               (is_mark(p, U'\'') || is_mark(p, 0x2019)) && adjacent(p + 1) &&
               is_word(p + 1, U"s") &&
               (p + 2 >= n || !adjacent(p + 2) || !is(p + 2, AtomKind::letters))) {
      q.possessive = true;
      p += 2;
    }
    // el33t, mp3: digits inside a written word take no unit after them
    bool inside_word = q.number.begin > 0 && adjacent(q.number.begin) &&
                       is(q.number.begin - 1, AtomKind::letters) &&
                       !is_word(q.number.begin - 1, U"x");  // 4x100 m
    if (q.ordinal_suffix.empty() && !q.decade && !q.possessive && !q.team && !inside_word) {
      // 1.5" of rain: a decimal number of inches, where the mark closes no quotation
      if (english && q.number.decimal && p < n && adjacent(p) && is_mark_of(p, U"\"\u2033\u201D") &&
          (p + 1 >= n || atoms_[p + 1].space_before || is(p + 1, AtomKind::mark))) {
        if (const Unit* inch = table_.unit(U"\u2033");
            inch != nullptr && !closes_quotation(q.number.begin)) {
          ++inch_marks_;
          q.unit = inch;
          q.end = p + 1;
          return true;
        }
      }
      // a unit or a currency after it, joined, after a space, or after a hyphen (a 10-km race)
      std::size_t u = p;
      bool hyphen = false;
      if (u + 1 < n && adjacent(u) && is_mark(u, U'-') && adjacent(u + 1) &&
          is(u + 1, AtomKind::letters)) {
        ++u;
        hyphen = true;
      }
      std::size_t end = match_unit(u, q.unit);
      // 1.5 in × 3.5 in, 6 ft 2 in: "in" before the sign of a dimension, or
      // after feet, is the inch
      std::size_t b = q.number.begin;
      bool after_feet =
          b > 0 &&
          ((is(b - 1, AtomKind::letters) && (is_word(b - 1, U"ft") || is_word(b - 1, U"feet"))) ||
           (b > 1 && is_mark(b - 1, U'.') && is_word(b - 2, U"ft")));
      if (end == u && english && is_word(u, U"in") &&
          ((u + 1 < n && (is_mark(u + 1, 0x00D7) || is_word(u + 1, U"x"))) || after_feet) &&
          table_.unit(U"in.") != nullptr) {
        q.unit = table_.unit(U"in.");
        end = u + 1;
      }
      // 2x + 3 = 11: x is a variable, not "times", before the signs of a sum
      if (end > u && is_word(u, U"x") && end < n && is(end, AtomKind::mark) &&
          std::u32string_view(U"+-=<>)^/*\u2212\u00D7").find(line_.text[atoms_[end].begin]) !=
              std::u32string_view::npos) {
        end = u;
        q.unit = nullptr;
      }
      // Rte. 9W, US 1A: a road's number with a letter joined to it
      if (end > u && !hyphen && adjacent(u) && text(u).size() == 1 && is_upper(text(u)[0])) {
        std::size_t b0 = q.number.begin;
        if (b0 > 1 && (is_mark(b0 - 1, U'-') || is_mark(b0 - 1, U'.')) && adjacent(b0 - 1)) --b0;
        if (b0 > 0 && is(b0 - 1, AtomKind::letters) && table_.in_list("road-words", text(b0 - 1))) {
          end = u;
          q.unit = nullptr;
        }
      }
      // 2h 15m, 1 hr 30 m: minutes after hours
      if (end > u && is_word(u, U"m") && q.number.begin > 1 &&
          atoms_[q.number.begin].space_before && is(q.number.begin - 1, AtomKind::letters) &&
          (is_word(q.number.begin - 1, U"h") || is_word(q.number.begin - 1, U"hr") ||
           is_word(q.number.begin - 1, U"hrs")) &&
          is(q.number.begin - 2, AtomKind::digits)) {
        if (const Unit* minute = table_.unit(U"min")) q.unit = minute;
      }
      bool times = end > u && (is_mark(u, 0x00D7) || is_word(u, U"x")) && end < n &&
                   is(end, AtomKind::digits);
      if (times) {
        q.unit = nullptr;
      } else if (end > u) {
        p = end;
        q.unit_singular = hyphen;
      } else if (q.currency == nullptr && !hyphen) {
        end = match_currency(p, q.currency);
        // 3 $4.50: a sign set apart from the number and joined to the digits
        // after it opens the next amount (3€50 is one amount)
        if (end > p && atoms_[p].space_before && end < n && adjacent(end) &&
            is(end, AtomKind::digits))
          q.currency = nullptr;
        else if (end > p)
          p = end;
      }
    }
    q.end = p;
    return true;
  };
  // A measure before a noun is said in the singular in English: a 40 W bulb,
  // a $20 bill, a 10 km race.
  auto before_noun = [&](std::size_t next) {
    if (!english || next >= n || !is(next, AtomKind::letters) || !atoms_[next].space_before)
      return false;
    std::u32string_view w = text(next);
    for (char32_t c : w)
      if (!is_lower(c) && c != U'\'') return false;
    // quickly, depending, added: adverbs and verb forms, not nouns
    bool adverb =
        (w.size() > 2 && w.substr(w.size() - 2) == U"ly") ||
        (w.size() > 4 && (w.substr(w.size() - 3) == U"ing" || w.substr(w.size() - 2) == U"ed"));
    return !adverb && !table_.in_list("not-nouns", w) && !table_.in_list("magnitudes", w);
  };
  // (the 4x100 m relay: before the numbers the measure is made of)
  std::size_t front = i;
  for (int links = 0; links < 8 && front >= 2 && is(front - 2, AtomKind::digits) &&
                      (is_mark(front - 1, 0x00D7) || is_word(front - 1, U"x"));
       ++links)
    front -= 2;
  // a 6.1″ OLED display, a 5 mm thick plate, a 12 × 14 ft balcony: a measure
  // after "a" describes
  bool after_article = english && front > 0 && is(front - 1, AtomKind::letters) &&
                       (is_word(front - 1, U"a") || is_word(front - 1, U"an"));
  // the 10 km run, his 5 lb weights: a determiner before a measure that describes a noun
  bool after_determiner = english && front > 0 && is(front - 1, AtomKind::letters) &&
                          table_.in_list("determiners", fold(text(front - 1)));
  auto plural_unit = [&](const Quantity& q) {
    // add 2 tbsp olive oil: a measure of what follows, not a description of
    // it; a 575MB disk, 9mm ammunition: the unit joined to its number describes
    bool joined_unit = q.number.end < n && adjacent(q.number.end);
    // (4 x 8 ft sheets: the measure of each of the things after it)
    bool dimensions = front < i;
    // (a 6.1" OLED: inches before an acronym, the screen they measure)
    bool inch_before_acronym = joined_unit && q.unit == table_.unit(U"\u2033") && q.end < n &&
                               is(q.end, AtomKind::letters) && atoms_[q.end].space_before &&
                               all_capitals(q.end) && text(q.end).size() >= 2 &&
                               text(q.end).size() <= 4;
    bool describes = (before_noun(q.end) && (after_determiner || joined_unit || dimensions)) ||
                     after_article || inch_before_acronym;
    if (q.unit_singular || (describes && !q.unit->temperature)) return false;
    // English and Spanish say every number but one with a plural (1,5 metros);
    // French keeps the singular below two (1,5 mètre)
    if (english || table_.word(U"plural-from") == U"one")
      return !(q.number.whole == U"1" && !q.number.decimal && q.magnitude.empty());
    std::int64_t v = q.number.value();
    return !(v >= 0 && v < 2 && q.magnitude.empty());
  };
  // The words of the number alone; `next` is what follows it.
  auto number_part = [&](const Quantity& q, std::size_t next) {
    std::u32string words;
    Gender gender = Gender::masculine;
    if ((q.unit && q.unit->feminine) || (q.currency && q.currency->feminine))
      gender = Gender::feminine;
    if (!q.ordinal_suffix.empty()) {
      std::int64_t v = q.number.value();
      bool feminine = table_.in_list("feminine-ordinal-suffixes", q.ordinal_suffix);
      words = ordinal(v < 0 ? 0 : v, feminine ? Gender::feminine : Gender::masculine);
      std::u32string second = table_.word(U"ordinal-" + q.ordinal_suffix);
      if (v == 2 && second != U"ordinal-" + q.ordinal_suffix) words = second;
      if (table_.in_list("plural-ordinal-suffixes", q.ordinal_suffix))
        words = plural_of_last(words);
      // 3er piso, 1.er: primer, tercer
      if (table_.in_list("apocope-ordinal-suffixes", q.ordinal_suffix) && !words.empty() &&
          words.back() == U'o')
        words.pop_back();
    } else if (q.team) {
      // forty-niners, seventy-sixers
      words = cardinal(q.number.value());
      words += words.back() == U'e' ? U"rs" : U"ers";
    } else if (q.decade) {
      std::int64_t v = q.number.value();
      words = plural_of_last(q.number.whole.size() == 4 ? year(v) : cardinal(v));
    } else if (q.unit == nullptr && q.currency == nullptr && q.magnitude.empty()) {
      // 31 crèches: the gender of the noun counted; not of a name after it
      // (13001 Marseille) nor after the number's own label (le TGV n° 6201
      // part, page 81)
      Gender noun_gender = Gender::masculine;
      std::size_t b = q.number.begin;
      bool labelled =
          b > 0 &&
          ((is(b - 1, AtomKind::letters) && table_.in_list("number-labels", text(b - 1))) ||
           (b > 1 && is_mark(b - 1, 0xB0) && is(b - 2, AtomKind::letters) &&
            (is_word(b - 2, U"n") || is_word(b - 2, U"no"))));
      if (next < n && is(next, AtomKind::letters) && !capitalised(next) && !labelled &&
          feminine_noun(text(next)))
        noun_gender = Gender::feminine;
      // a la 1 de la madrugada: an hour, after its article
      if (b > 0 && is(b - 1, AtomKind::letters) && atoms_[b].space_before &&
          table_.in_list("hour-articles", text(b - 1)))
        noun_gender = Gender::feminine;
      std::u32string joined;
      // 1,5 liter, 2,5 uur: a half joined to the number before its noun
      if (q.number.decimal && q.number.fraction == U"5" && !q.number.negative &&
          !q.number.grouped && next < n && is(next, AtomKind::letters) && !capitalised(next) &&
          atoms_[next].space_before && !table_.in_list("not-nouns", text(next)))
        joined = joined_half(q.number.value(), fold(text(next)));
      if (!joined.empty())
        words = std::move(joined);
      else if (noun_gender == Gender::feminine && !q.number.decimal && q.number.value() >= 0)
        words = number_words(q.number, Gender::feminine);
      else if (!q.number.decimal && !q.number.grouped && !q.number.negative &&
               reads_digits(q.number, next))
        words = digits_one_by_one(q.number.whole);
      else if (!q.number.decimal && !q.number.grouped && !q.number.negative &&
               q.number.whole.size() == 3 && q.number.whole[0] != U'0' &&
               reads_in_pairs(q.number, next))
        words = in_pairs(q.number.whole);
      else if (!q.number.decimal && !q.number.grouped && !q.number.negative &&
               q.number.whole.size() == 4 && q.number.whole[0] != U'0' &&
               reads_in_pairs(q.number, next))
        words = year(q.number.value());  // Suite 3300, Flight 1234: in pairs, as a year is
      else if (!q.number.decimal && !q.number.grouped && !q.number.negative &&
               service_number(q.number))
        // appelez le 3949: trente-neuf quarante-neuf
        words = cardinal(value_of(std::u32string_view(q.number.whole).substr(0, 2))) + U" " +
                cardinal(value_of(std::u32string_view(q.number.whole).substr(2)));
      else if (!q.number.decimal && !q.number.grouped && !q.number.negative &&
               postcode(q.number, next))
        // the French département first, then the office digit by digit; the
        // Spanish code digit by digit
        // (33000 Bordeaux: trente-trois mille)
        words = voice_.language() != TextLanguage::french ? digits_one_by_one(q.number.whole)
                : q.number.whole.substr(2) == U"000"
                    ? cardinal(q.number.value())
                    : cardinal(value_of(std::u32string_view(q.number.whole).substr(0, 2))) + U" " +
                          digits_one_by_one(std::u32string_view(q.number.whole).substr(2));
      else if (q.number.negative && ((next < n && is(next, AtomKind::letters) &&
                                      table_.in_list("minus-words", text(next))) ||
                                     temperature_before(q.number.begin)))
        words = number_words(q.number, Gender::masculine, true);
      else
        words = year_or_cardinal(q.number, next);
      if (stands_alone(next)) words = alone(std::move(words));
    } else {
      // 09 s, 05 min: a leading zero before a unit is not read
      Number number = q.number;
      if (q.unit != nullptr && !number.grouped)
        while (number.whole.size() > 1 && number.whole[0] == U'0') number.whole.erase(0, 1);
      words = number_words(number, gender, q.unit != nullptr && q.unit->degrees);
      if (q.unit != nullptr && q.unit->alone) words = alone(std::move(words));
      // the 1500m, a 3200 m race: a track distance in hundreds
      std::int64_t v = number.value();
      if (english && q.unit != nullptr && !number.decimal && !number.grouped &&
          number.whole.size() == 4 && v % 100 == 0 && v % 1000 != 0 &&
          table_.in_list("track-units", q.unit->singular))
        words = year(v);
      // 1,5 liter: anderhalve liter; 2,5 uur: tweeënhalf uur
      if (q.unit != nullptr && number.decimal && number.fraction == U"5" && !number.negative &&
          !number.grouped && q.magnitude.empty())
        if (std::u32string joined = joined_half(number.value(), q.unit->singular); !joined.empty())
          words = joined;
    }
    // 1,5 million d'euros: un million et demi, where the language says so
    if (const std::u32string* and_half = table_.find_word(U"magnitude-and-a-half");
        and_half != nullptr && q.number.whole == U"1" && q.number.decimal &&
        q.number.fraction == U"5" && !q.number.negative && !q.magnitude.empty()) {
      words = cardinal(1);
      append(words, q.magnitude);
      append(words, *and_half);
    } else if (!q.magnitude.empty()) {
      append(words, q.magnitude);
    }
    if (q.possessive) words += U"'s";
    return words;
  };
  auto unit_part = [&](const Quantity& q) {
    std::u32string words;
    if (q.unit) words = plural_unit(q) ? q.unit->plural : q.unit->singular;
    return words;
  };
  // The noun after a number; French puts "de" after millions and milliards:
  // un million de dollars, trois milliards d'euros.
  auto append_noun = [&](std::u32string& words, std::u32string_view noun) {
    if (noun.empty()) return;
    if (voice_.language() == TextLanguage::french && takes_de(words)) {
      char32_t c = fold(noun.substr(0, 1))[0];
      bool vowel =
          std::u32string_view(U"aeiouyh\u00e0\u00e2\u00e9\u00e8\u00ea\u00ee\u00f4\u00fb").find(c) !=
          std::u32string_view::npos;
      append(words, vowel ? U"d'" : U"de");
      if (vowel) {
        words += noun;
        return;
      }
    }
    append(words, noun);
  };
  // Money: dollars and cents.
  auto money = [&](const Quantity& q) {
    const Currency& c = *q.currency;
    std::u32string words;
    Gender gender = c.feminine ? Gender::feminine : Gender::masculine;
    std::u32string_view f = q.number.fraction;
    bool cents = q.number.decimal && f.size() <= 2 && q.magnitude.empty();
    if (!cents) {
      append(words, number_part(q, q.end));
      bool plural = !(q.number.whole == U"1" && !q.number.decimal && q.magnitude.empty()) &&
                    !before_noun(q.end);
      append_noun(words, plural ? c.major_plural : c.major_singular);
      return words;
    }
    std::int64_t whole = q.number.value();
    std::int64_t minor = value_of(f) * (f.size() == 1 ? 10 : 1);
    if (q.number.negative) append(words, table_.word(U"negative"));
    if (whole != 0 || minor == 0) {
      append(words, whole < 0 ? digits_one_by_one(q.number.whole) : cardinal(whole, gender));
      append_noun(words, whole == 1 || (minor == 0 && before_noun(q.end)) ? c.major_singular
                                                                          : c.major_plural);
    }
    if (minor != 0) {
      bool say_minor = whole == 0 || table_.word(U"money-say-minor") != U"no";
      if (whole != 0) append(words, table_.word(U"money-and"));
      append(words, cardinal(minor));
      if (say_minor) append(words, minor == 1 ? c.minor_singular : c.minor_plural);
    }
    return words;
  };
  auto full = [&](const Quantity& q) {
    if (q.currency) return money(q);
    // 1,80 m: un mètre quatre-vingts; 10,85 s, 52,3 s: dix secondes
    // quatre-vingt-cinq, cinquante-deux secondes trois (tenths of a second
    // too, not of a metre)
    if (q.unit && q.unit->split && q.number.decimal &&
        (q.number.fraction.size() == 2 || (q.number.fraction.size() == 1 && q.unit->feminine)) &&
        !q.number.negative) {
      std::int64_t whole = q.number.value();
      std::u32string words = cardinal(whole);
      append(words, whole < 2 ? q.unit->singular : q.unit->plural);
      append(words, cardinal(value_of(q.number.fraction)));
      return words;
    }
    // 2x daily, 1x a week: twice, once
    if (q.unit != nullptr && q.unit == table_.unit(U"x") && !q.number.decimal &&
        (q.number.whole == U"1" || q.number.whole == U"2") && q.end < n &&
        is(q.end, AtomKind::letters) && table_.in_list("frequency-words", text(q.end))) {
      if (const std::u32string* often =
              table_.find_word(q.number.whole == U"1" ? U"once" : U"twice"))
        return *often;
    }
    // 1,5 l: un litre et demi, where the language puts the half after the unit
    if (const std::u32string* half_after =
            table_.find_word(q.unit != nullptr && q.unit->feminine ? U"unit-and-a-half-feminine"
                                                                   : U"unit-and-a-half");
        half_after != nullptr && q.unit != nullptr && q.number.decimal && q.number.whole == U"1" &&
        q.number.fraction == U"5" && !q.number.negative && q.magnitude.empty()) {
      std::u32string words = cardinal(1, q.unit->feminine ? Gender::feminine : Gender::masculine);
      append(words, q.unit->singular);
      append(words, *half_after);
      return words;
    }
    std::u32string words = number_part(q, q.end);
    append_noun(words, unit_part(q));
    return words;
  };

  Quantity first;
  if (!parse(i, first)) return i;
  // English writes the day before the month as "3 May": the third of May.
  if (english && first.ordinal_suffix.empty() && !first.currency && !first.unit &&
      first.magnitude.empty()) {
    std::size_t next;
    std::int64_t v = first.number.value();
    if (!first.number.decimal && !first.number.grouped && v >= 1 && v <= 31 && first.end < n &&
        atoms_[first.end].space_before && month_at(first.end, next) != 0 &&
        capitalised(first.end)) {
      int month = month_at(first.end, next);
      say(table_.word(U"the") + U" " + ordinal(v) + U" " + table_.word(U"of") + U" " +
              table_.month_name(month),
          i, next);
      return next;
    }
  }
  // French and Spanish say the first day of a month as an ordinal; Dutch
  // says "één januari" as it says any other day.
  const bool first_day_ordinal =
      voice_.language() == TextLanguage::french ||
      (voice_.language() == TextLanguage::spanish && !table_.find_word(U"day-one"));
  if (first_day_ordinal && first.ordinal_suffix.empty() && !first.currency && !first.unit &&
      first.magnitude.empty() && first.number.whole == U"1" && !first.number.decimal &&
      first.end < n && atoms_[first.end].space_before) {
    std::size_t next;
    std::size_t month = first.end;  // el 1 de mayo: the month after "de"
    if (voice_.language() == TextLanguage::spanish && is_word(month, U"de") && month + 1 < n &&
        atoms_[month + 1].space_before)
      ++month;
    if (month_at(month, next) != 0 && !capitalised(month)) {
      say(ordinal(1), i, first.end);  // le 1 mai: le premier mai
      return first.end;
    }
  }
  // A range: 5-10, 1990–1995, 10 à 12 is read by the words themselves.
  std::size_t e = first.end;
  bool dash =
      e + 1 < n && (is_mark(e, U'-') || is_mark(e, 0x2013)) &&
      ((adjacent(e) && adjacent(e + 1)) || (is_mark(e, 0x2013) && atoms_[e + 1].space_before)) &&
      (is(e + 1, AtomKind::digits) ||
       (first.currency && is(e + 1, AtomKind::mark) && is(e + 2, AtomKind::digits)));
  Quantity second;
  // the 1990s–2000s: a range of decades
  if (dash && first.decade && parse(e + 1, second) && second.decade) {
    std::u32string words = number_part(first, e);
    append(words, table_.word(U"to"));
    append(words, number_part(second, second.end));
    say(words, i, second.end);
    return second.end;
  }
  if (dash && first.ordinal_suffix.empty() && !first.decade && parse(e + 1, second) &&
      second.ordinal_suffix.empty() && !second.number.negative &&
      !(second.end < n && adjacent(second.end) &&
        (is_mark(second.end, U'-') || is(second.end, AtomKind::letters)))) {
    std::u32string words;
    bool first_bare = first.unit == nullptr && first.currency == nullptr;
    // The two numbers with a word between them, or none.
    auto say_both = [&](std::u32string_view joint) {
      std::u32string both = number_part(first, e);
      append(both, joint);
      append(both, number_part(second, second.end));
      say(both, i, second.end);
      return second.end;
    };
    if (first_bare && second.unit == nullptr && second.currency == nullptr &&
        !first.number.decimal && !second.number.decimal && !first.number.negative &&
        first.magnitude.empty() && second.magnitude.empty()) {
      // 6-4, 6-3: the games of tennis sets, said without a word between;
      // la saison 2023-2024: a season, said as two numbers (an age bracket,
      // les 18-24 ans, is a range: most readers say "à")
      if ((tennis_set(i) && (tennis_set(second.end + 1) || (i >= 4 && tennis_set(i - 4)))) ||
          (i > 0 && is(i - 1, AtomKind::letters) &&
           table_.in_list("pair-range-before", text(i - 1))))
        return say_both({});
      // the Lakers are 32–18 this season: a record of wins and losses
      // (improved to 12-4 with the win, finished the season 10-2.; the Lakers
      // (23–19) host...: a few words between the verb and the record, a
      // clause's end after it, or the record in brackets after a name)
      const std::u32string* record_and = table_.find_word(U"record-and");
      // (but the vote was 51-49: a count of votes)
      auto record_verb_before = [&] {
        for (std::size_t k = i, seen = 0; k > 0 && seen < 4 && is(k - 1, AtomKind::letters);
             --k, ++seen)
          if (table_.in_list("not-record-before", fold(text(k - 1)))) return false;
        for (std::size_t k = i, seen = 0; k > 0 && seen < 3 && is(k - 1, AtomKind::letters);
             --k, ++seen) {
          if (table_.in_list("record-verbs", text(k - 1))) return true;
          if (!table_.in_list("record-between", fold(text(k - 1)))) return false;
        }
        return false;
      };
      bool record_after =
          second.end >= n ||
          (is(second.end, AtomKind::letters) && table_.in_list("record-after", text(second.end))) ||
          (is_mark_of(second.end, U".,;!?") &&
           (second.end + 1 >= n || atoms_[second.end + 1].space_before));
      bool in_brackets = i > 2 && is_mark(i - 1, U'(') && capitalised(i - 2) &&
                         is_word(i - 3, U"the") && second.end + 1 < n &&
                         is_mark(second.end, U')') && is(second.end + 1, AtomKind::letters) &&
                         !capitalised(second.end + 1);
      if (record_and != nullptr && ((record_verb_before() && record_after) || in_brackets))
        return say_both(*record_and);
      // won 3-1, match nul 0-0: a score, with the language's word for it
      const std::u32string* between = table_.find_word(U"score-to");
      // match nul 1-1: un partout
      const std::u32string* draw = table_.find_word(U"score-draw");
      if (draw != nullptr && score_before(i) && first.number.whole == second.number.whole &&
          first.number.value() > 0) {
        words = number_part(first, e);
        append(words, *draw);
        say(words, i, second.end);
        return second.end;
      }
      // a 0–0 draw: a result word after the score
      bool result_after = second.end < n && is(second.end, AtomKind::letters) &&
                          atoms_[second.end].space_before &&
                          table_.in_list("score-after", text(second.end));
      if (between != nullptr && (score_before(i) || result_after)) return say_both(*between);
    }
    // Mon–Sat 9–9, hrs: 8–8: opening hours are a range even from and to the same hour
    bool hours_before = false;
    for (std::size_t k = i, seen = 0; k > 0 && seen < 2; --k, ++seen) {
      if (!is(k - 1, AtomKind::letters)) continue;
      hours_before = table_.weekday(text(k - 1)) != 0 || table_.in_list("hours-words", text(k - 1));
      break;
    }
    // 50-50: the same number twice is said twice, without "to"
    if (first_bare && second.unit == nullptr && second.currency == nullptr &&
        !first.number.decimal && first.number.whole == second.number.whole &&
        !second.number.decimal && !hours_before)
      return say_both({});
    const Unit* percent = table_.unit(U"%");
    const Unit* inch = table_.unit(U"\u2033");
    if (english && inch != nullptr && first_bare && second.unit == nullptr &&
        second.currency == nullptr && second.end < n && adjacent(second.end) &&
        is_mark_of(second.end, U"\"\u2033\u201D") &&
        (second.end + 1 >= n || atoms_[second.end + 1].space_before ||
         is(second.end + 1, AtomKind::mark)) &&
        !closes_quotation(i)) {
      // 2–4" of snow: a range in inches
      ++inch_marks_;
      words = number_part(first, e);
      append(words, table_.word(U"to"));
      append(words, number_part(second, second.end));
      append(words, inch->plural);
      say(words, i, second.end + 1);
      return second.end + 1;
    }
    // between 20–25 °C: between twenty and twenty-five
    const std::u32string* between = table_.find_word(U"between");
    // (between mile markers 42–57: up to three words before)
    bool after_between = false;
    for (std::size_t k = i, words_back = 0;
         between != nullptr && k > 0 && words_back < 3 && is(k - 1, AtomKind::letters);
         --k, ++words_back) {
      if (is_word(k - 1, *between)) {
        after_between = true;
        break;
      }
    }
    const std::u32string& to = after_between ? table_.word(U"and") : table_.word(U"to");
    if (percent != nullptr && first.unit == percent && second.unit == percent) {
      // 52%–48%: two shares, each said with its sign
      words = full(first);
      append(words, to);
      append(words, full(second));
    } else if (first_bare || second.unit != nullptr || second.currency != nullptr) {
      // 5-10 km, 5 km-10 km, $5-$10: the unit of the second, once
      if (first.currency && !second.currency) second.currency = first.currency;
      words = number_part(first, e);
      append(words, to);
      append(words, full(second));
    } else {
      // $5-10, 5 km-10: the unit of the first, after the second
      words = number_part(first, e);
      append(words, to);
      second.currency = first.currency;
      second.unit = first.unit;
      append(words, full(second));
    }
    say(words, i, second.end);
    last_quantity_end_ = second.end;
    // $18–$22/hr: the range per unit
    return read_per_unit(second.end, second.unit || second.currency);
  }
  // trois millions d'habitants: a French count in millions takes its noun with "de"
  if (voice_.language() == TextLanguage::french && !first.currency && !first.unit &&
      first.end < n && is(first.end, AtomKind::letters) && atoms_[first.end].space_before &&
      is_lower(text(first.end)[0]) && !table_.in_list("not-nouns", text(first.end)) &&
      text(first.end).find_first_of(U"'\u2019") == std::u32string_view::npos &&
      !(first.end + 1 < n && adjacent(first.end + 1) && !is(first.end + 1, AtomKind::mark))) {
    std::u32string words = full(first);
    if (takes_de(words)) {
      append_noun(words, text(first.end));
      say(words, i, first.end + 1);
      last_quantity_end_ = first.end + 1;
      return first.end + 1;
    }
  }
  say(full(first), i, first.end);
  last_quantity_end_ = first.end;
  // 19,99 €/mois, $5/month: per month
  std::size_t end = first.end;
  // aged 65+: an age and those above it
  if (const std::u32string* older = table_.find_word(U"and-older");
      older != nullptr && !first.unit && !first.currency && end < n && adjacent(end) &&
      is_mark(end, U'+') &&
      (end + 1 >= n || atoms_[end + 1].space_before || is(end + 1, AtomKind::mark)) && i > 0 &&
      is(i - 1, AtomKind::letters) && table_.in_list("age-words", text(i - 1))) {
    say(*older, end, end + 1);
    return end + 1;
  }
  // 4.5/5 stars, Rating: 4.5/5: a rating out of its scale
  auto score_word_before = [&] {
    std::size_t k = first.number.begin;
    if (k > 0 && is_mark(k - 1, U':')) --k;
    return k > 0 && is(k - 1, AtomKind::letters) && table_.in_list("score-before", text(k - 1));
  };
  if (!first.unit && !first.currency && end + 1 < n && adjacent(end) && is_mark(end, U'/') &&
      adjacent(end + 1) && is(end + 1, AtomKind::digits) &&
      !(end + 2 < n && adjacent(end + 2) && !is_mark_of(end + 2, U".,;:!?)")) &&
      ((end + 2 < n && is(end + 2, AtomKind::letters) && atoms_[end + 2].space_before &&
        table_.in_list("rating-words", text(end + 2))) ||
       score_word_before())) {
    if (const std::u32string* out_of = table_.find_word(U"out-of-rating")) {
      say(*out_of + U" " + cardinal(value_of(text(end + 1))), end, end + 2);
      return end + 2;
    }
  }
  return read_per_unit(end, first.unit || first.currency);
}

std::size_t Reader::read_per_unit(std::size_t end, bool measured) {
  const std::size_t n = atoms_.size();
  // max. 3/day, 2/week: a count per unit of time
  if ((measured || (end + 1 < n && is(end + 1, AtomKind::letters) &&
                    table_.in_list("rate-words", fold(text(end + 1))))) &&
      end + 1 < n && adjacent(end) && is_mark(end, U'/') && adjacent(end + 1) &&
      is(end + 1, AtomKind::letters)) {
    say(table_.word(U"per"), end, end + 1);
    ++end;
    // $15/hr, 0,5 g/l: the unit's name
    // (30 kg/m²: the unit with its power)
    if (end + 1 < n && adjacent(end + 1) && is_mark_of(end + 1, U"\u00B2\u00B3")) {
      if (const Unit* unit = table_.unit(std::u32string(text(end)) += text(end + 1));
          unit != nullptr &&
          (end + 2 >= n || !adjacent(end + 2) || is_mark_of(end + 2, U".,;:)"))) {
        say(unit->singular, end, end + 2);
        return end + 2;
      }
    }
    if (const Unit* unit = table_.unit(text(end));
        unit != nullptr && (end + 1 >= n || !adjacent(end + 1) || is_mark_of(end + 1, U".,;:)"))) {
      say(unit->singular, end, end + 1);
      ++end;
    }
  }
  return end;
}

}  // namespace reading
