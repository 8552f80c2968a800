// Reading words: abbreviations, initials, Roman numerals, acronyms, web and
// e-mail addresses, a month before its day, letters joined to digits.
#include <unicode/uchar.h>
#include <span>
#include <vector>

#include "normalise/reader.h"

namespace reading {

namespace {

bool is_vowel(char32_t c) {
  switch (c) {
    case U'a':
    case U'e':
    case U'i':
    case U'o':
    case U'u':
    case U'y':
    case 0xE0:
    case 0xE2:
    case 0xE4:
    case 0xE8:
    case 0xE9:
    case 0xEA:
    case 0xEB:
    case 0xEE:
    case 0xEF:
    case 0xF4:
    case 0xF6:
    case 0xF9:
    case 0xFB:
    case 0xFC:
      return true;
    default:
      return false;
  }
}

// Consonant pairs a word may begin with.
bool onset(char32_t a, char32_t b) {
  static constexpr std::u32string_view kOnsets[] = {
      U"bl", U"br", U"ch", U"cl", U"cr", U"dr", U"fl", U"fr", U"gl", U"gr", U"kl", U"kn",
      U"kr", U"ph", U"pl", U"pr", U"ps", U"sc", U"sh", U"sk", U"sl", U"sm", U"sn", U"sp",
      U"st", U"sw", U"th", U"tr", U"tw", U"wh", U"wr", U"qu", U"gn", U"vl", U"zw"};
  for (std::u32string_view o : kOnsets)
    if (o[0] == a && o[1] == b) return true;
  return false;
}

// Consonant endings a word may have.
bool coda(std::u32string_view c) {
  if (c.size() <= 1) return c != U"q" && c != U"j" && c != U"v";
  static constexpr std::u32string_view kCodas[] = {
      U"ck",  U"ct",  U"ft",  U"ld",  U"lf",  U"lk",  U"lm",  U"lp",  U"lt",  U"mb",  U"mp",
      U"nc",  U"nd",  U"ng",  U"nk",  U"ns",  U"nt",  U"ps",  U"pt",  U"rb",  U"rc",  U"rd",
      U"rf",  U"rg",  U"rk",  U"rl",  U"rm",  U"rn",  U"rp",  U"rs",  U"rt",  U"sh",  U"sk",
      U"sp",  U"ss",  U"st",  U"ch",  U"th",  U"ts",  U"ds",  U"ks",  U"ms",  U"ns",  U"ls",
      U"gs",  U"bs",  U"ll",  U"ff",  U"nz",  U"rst", U"nts", U"rds", U"nds", U"lds", U"tch",
      U"nch", U"rch", U"ght", U"nth", U"rth", U"lth", U"wn",  U"wl",  U"hn",  U"gh",  U"ph"};
  for (std::u32string_view k : kCodas)
    if (k == c) return true;
  return false;
}

}  // namespace

// Whether letters in capitals would be read as a word (NASA, NATO, UNESCO)
// rather than spelled (FBI, RATP, HTML): vowels and consonants that alternate
// as in the words of the language, a beginning and an end that words have.
bool pronounceable(std::u32string_view folded) {
  if (folded.size() < 3) return false;
  std::size_t vowels = 0, run = 0, longest = 0, vowel_run = 0, longest_vowels = 0;
  for (char32_t c : folded) {
    if (is_vowel(c)) {
      ++vowels;
      run = 0;
      longest_vowels = std::max(longest_vowels, ++vowel_run);
    } else {
      vowel_run = 0;
      longest = std::max(longest, ++run);
    }
  }
  if (vowels == 0 || longest > 3 || longest_vowels > 2) return false;
  // Three letters read as a word: a consonant, a vowel, a consonant (bob,
  // net) or a pair that begins words, then a vowel (flu, ski).
  if (folded.size() == 3) {
    if (!is_vowel(folded[0]) && is_vowel(folded[1]) && !is_vowel(folded[2]))
      return coda(folded.substr(2));
    if (!is_vowel(folded[0]) && is_vowel(folded[1]) && is_vowel(folded[2]))
      return true;  // doe, sue
    return !is_vowel(folded[0]) && !is_vowel(folded[1]) && is_vowel(folded[2]) &&
           onset(folded[0], folded[1]);
  }
  // The consonants before the first vowel.
  std::size_t first = 0;
  while (first < folded.size() && !is_vowel(folded[first])) ++first;
  if (first == 2 && !onset(folded[0], folded[1])) return false;
  if (first == 3 && !(folded[0] == U's' && onset(folded[1], folded[2])) &&
      !(onset(folded[0], folded[1]) && folded[2] == U'r'))
    return false;
  if (first == 0 && folded.size() >= 2 && folded[0] == folded[1]) return false;
  std::size_t last = folded.size();
  while (last > 0 && !is_vowel(folded[last - 1])) --last;
  std::u32string_view end = folded.substr(last);
  // a plural s after an ending that words have (docs, news)
  if (end.size() >= 2 && end.back() == U's' && coda(end.substr(0, end.size() - 1))) return true;
  return coda(end) || end == U"w" || end == U"ws" || end == U"x";
}

std::size_t Reader::read_abbreviation(std::size_t i, std::size_t limit) {
  const std::size_t n = atoms_.size();
  // EST. is a time zone, not "est.": capitals the table spells are no abbreviation
  if (text(i).size() >= 2 && all_capitals(i) && table_.in_list("acronym-spell", text(i)) &&
      i + 1 < n && adjacent(i + 1) && is_mark(i + 1, U'.'))
    return i;
  std::u32string written(text(i)), best_written;
  std::size_t best = i, shorter = i;  // the form found before the best, if any
  const std::vector<Abbreviation>* entries = nullptr;
  if (auto* found = table_.abbreviation(written))
    best = i + 1, entries = found, best_written = written;
  // Longer forms: full stops, hyphens and further letters, or a space after
  // a full stop (p. ex., et al., av. J.-C.).
  for (std::size_t j = i + 1; j < n && j < i + 12 && j < limit; ++j) {
    const Atom& a = atoms_[j];
    if (a.kind == AtomKind::tag) break;
    // b4, gr8, l8r: digits inside a form the table has
    if (a.kind == AtomKind::digits) {
      if (a.space_before) break;
      std::u32string longer = written + std::u32string(text(j));
      if (!table_.abbreviation_prefix(longer) && table_.abbreviation(longer) == nullptr) break;
    }
    bool after_stop = !written.empty() && written.back() == U'.';
    if (a.space_before) {
      // et al.: a form of two words whose first has no full stop
      if (!(after_stop || table_.abbreviation_prefix(written + U" ")) ||
          a.kind != AtomKind::letters)
        break;
      written += U' ';
    }
    if (a.kind == AtomKind::mark) {
      char32_t c = line_.text[a.begin];
      if (c != U'.' && c != U'-' && c != U'\'' && c != 0x2019 && c != 0xB0 && c != U'/') break;
    }
    written += text(j);
    if (auto* found = table_.abbreviation(written))
      shorter = best, best = j + 1, entries = found, best_written = written;
    if (!table_.abbreviation_prefix(written)) break;
  }
  if (entries == nullptr) return i;
  // U.S.C., U.S.A.: a run of initials longer than the table's form is read
  // as initials
  if (best + 1 < n && adjacent(best) && is(best, AtomKind::letters) && text(best).size() == 1 &&
      adjacent(best + 1) && is_mark(best + 1, U'.') && best - i >= 2 && text(i).size() == 1 &&
      is_mark(i + 1, U'.'))
    return i;
  written = best_written;
  // SW1A, CO2: letters or digits joined after it make another token
  // (n°1: the sign of the number joins it too)
  bool joining = written.back() == U'-' || written.back() == U'.' || written.back() == U'\'' ||
                 written.back() == 0xB0;
  if (!joining && best < n && adjacent(best) &&
      (is(best, AtomKind::letters) || is(best, AtomKind::digits)))
    return i;

  // The reading that fits where it stands.
  std::size_t next = best;
  // (Vol. XII, Table IV: a numeral in capitals after a word that numbers)
  bool number_follows =
      next < n && (is(next, AtomKind::digits) || is_mark(next, U'#') ||
                   (is_mark(next, U'(') && next + 1 < n && is(next + 1, AtomKind::digits)) ||
                   (is(next, AtomKind::letters) && all_capitals(next) &&
                    roman_numeral(text(next)) != 0 && table_.in_list("roman-cardinal", written)) ||
                   // Rm. B, Gate C: one capital after a word of numbered places
                   (is(next, AtomKind::letters) && text(next).size() == 1 && all_capitals(next) &&
                    table_.in_list("pair-contexts", written)));
  bool name_follows = next < n && capitalised(next) && atoms_[next].space_before;
  // a name, not an acronym: Elm St NW is a street
  // (in a line in capitals, a word in capitals may be the name: DR. SMITH)
  bool named_after = name_follows && ((shouting_ && text(next).size() >= 3) ||
                                      !(text(next).size() >= 2 && all_capitals(next)));
  // A name, or a number (5th Ave.), before it.
  bool name_before = i > 0 && atoms_[i].space_before &&
                     (capitalised(i - 1) || is(i - 1, AtomKind::digits) ||
                      (i > 1 && is(i - 2, AtomKind::digits) && adjacent(i - 1)) ||
                      (i > 1 && is_mark(i - 1, U'.') && capitalised(i - 2)));
  // Elm St. NW, Hwy 101 S, winds NW: a street word, a road's number or a
  // word that a direction follows before it.
  auto street_before = [&] {
    if (i == 0 || !atoms_[i].space_before) return false;
    std::size_t k = i - 1;
    if (is_mark(k, U'.') && k > 0 && adjacent(k)) {
      return is(k - 1, AtomKind::letters) &&
             table_.in_list("street-words", std::u32string(text(k - 1)) + U".");
    }
    // (vent du SO: the wind's word, then its article)
    if (is(k, AtomKind::letters) && k > 0 && table_.in_list("direction-articles", text(k)) &&
        is(k - 1, AtomKind::letters) && table_.in_list("direction-before", text(k - 1)))
      return true;
    if (is(k, AtomKind::letters))
      return table_.in_list("street-words", text(k)) || table_.in_list("direction-before", text(k));
    if (!is(k, AtomKind::digits)) return false;
    // the road's word before its number, or I- before it
    if (k > 0 && is_mark(k - 1, U'-') && adjacent(k)) --k;
    return k > 0 && is(k - 1, AtomKind::letters) && table_.in_list("road-words", text(k - 1));
  };
  // SE wind 5 to 10 mph: a direction before the wind
  // (Wind: NW 10–15 mph, winds from the SW at 15 mph)
  auto wind_follows = [&] {
    return (next < n && is(next, AtomKind::letters) && atoms_[next].space_before &&
            table_.in_list("direction-after", text(next))) ||
           (next + 1 < n && is(next, AtomKind::digits) && atoms_[next].space_before &&
            wind_speed_follows(next)) ||
           (i > 1 && is_word(i - 1, U"the") && is_word(i - 2, U"from") && written.size() <= 3) ||
           (i > 0 && is_word(i - 1, U"from") && written.size() <= 3 && all_capitals(i));
  };
  // (12 E 3rd St.: a bare letter only before the street itself)
  auto street_after = [&] {
    return next < n && atoms_[next].space_before &&
           (street_follows(next) ||
            // (an ordinal street: 12 E 3rd St.)
            (number_follows && next + 2 < n && adjacent(next + 1) &&
             is(next + 1, AtomKind::letters) &&
             table_.in_list("ordinal-suffixes", text(next + 1)) &&
             is(next + 2, AtomKind::letters) && atoms_[next + 2].space_before &&
             (table_.in_list("street-words", text(next + 2)) ||
              table_.in_list("street-words", std::u32string(text(next + 2)) + U"."))));
  };
  bool stop = written.back() == U'.';
  const Abbreviation* chosen = nullptr;
  for (const Abbreviation& entry : *entries) {
    bool fits = true;
    if ((entry.flags & kBeforeName) && !named_after) fits = false;
    if ((entry.flags & kAfterName) && !name_before) fits = false;
    if ((entry.flags & kAfterStreet) && !street_before() && !wind_follows()) fits = false;
    // (W. 3rd: a number may follow the stop; NE 68510 is a state's postcode)
    if ((entry.flags & kBeforeStreet) && !street_after() &&
        (!number_follows || written.size() == 1 || (entry.flags & kExactCase)))
      fits = false;
    // Austin, TX; Ft. Lauderdale, FL: a state's code after its town and
    // comma needs no postcode (not the codes that are words or names too)
    // ((R-TX): after a party's letter too)
    bool state_after_party = (entry.flags & kExactCase) && written.size() == 2 && all_capitals(i) &&
                             i > 2 && is_mark(i - 1, U'-') && is_mark(i - 3, U'(') &&
                             table_.find_word(U"party-" + std::u32string(text(i - 2))) != nullptr;
    bool state_after_town =
        state_after_party ||
        ((entry.flags & kExactCase) && written.size() == 2 && all_capitals(i) && i > 1 &&
         is_mark(i - 1, U',') && adjacent(i - 1) && capitalised(i - 2) && !all_capitals(i - 2) &&
         (!table_.in_list("state-words", written) ||
          // (Bend, OR.: a code that is a word too, where the clause ends)
          (!table_.in_list("state-words-never", written) &&
           (next >= n ||
            (is_mark_of(next, U".,;!?") && (next + 1 >= n || atoms_[next + 1].space_before))))));
    if ((entry.flags & kBeforeNumber) && !number_follows && !state_after_town) fits = false;
    if ((entry.flags & kBeforeAmount) &&
        !(next < n && is(next, AtomKind::mark) && currency_before_digits(next)))
      fits = false;
    // utilities incl.; tax incl.): nothing of the clause after it
    if ((entry.flags & kEndsClause) && !(next >= n || is_mark_of(next, U".,;:!?)]"))) fits = false;
    // Thx for the help: a form in small letters, capitalised at the head of
    // a sentence
    bool capitalised_form =
        written.size() >= 2 && entry.written.size() == written.size() && is_upper(written[0]) &&
        entry.written[0] == written[0] + 0x20 && entry.written.substr(1) == written.substr(1) &&
        (i == 0 || (i > 0 && is(i - 1, AtomKind::mark) &&
                    std::u32string_view(U".!?").find(line_.text[atoms_[i - 1].begin]) !=
                        std::u32string_view::npos));
    if ((entry.flags & kExactCase) && entry.written != written && !capitalised_form) fits = false;
    // 4.25% APR.: capitals outside a line in capitals are an acronym, not Apr.
    if (!shouting_ && written.size() >= 4 && all_capitals(i) && text(i).size() >= 3 &&
        entry.written != written)
      fits = false;
    // IN 24 HOURS: in a line in capitals, a state's code only after its
    // town and comma (AUSTIN, TX 78701)
    if ((entry.flags & kExactCase) && (entry.flags & kBeforeNumber) && shouting_ &&
        !(i > 0 && is_mark(i - 1, U',')))
      fits = false;
    if (fits) {
      chosen = &entry;
      break;
    }
  }
  // Mr. and Mrs. Smith: with its full stop, an abbreviation is one even where
  // no context fits; its first reading that needs no number is taken.
  if (chosen == nullptr && stop) {
    for (const Abbreviation& entry : *entries) {
      if ((entry.flags &
           (kBeforeNumber | kBeforeStreet | kBeforeAmount | kExactCase | kEndsClause)) == 0 &&
          entry.written == written) {
        chosen = &entry;
        break;
      }
    }
  }
  // Helena, MT.: no reading of the longer form (Mt.) fits; the shorter one may
  if (chosen == nullptr) return shorter > i ? read_abbreviation(i, shorter) : i;
  // Without its full stop, a short form that is also a word (no, us) needs
  // the context its entry names; so do one-letter forms.
  if (!stop && chosen->flags == 0 && written.size() <= 1) return i;
  // A form of exact case alone as a word (u, ty): only where it stands alone,
  // though punctuation may follow it (np, thanks).
  auto joined_after = [&] {
    if (best >= n || !adjacent(best)) return false;
    if (!is(best, AtomKind::mark)) return true;
    char32_t c = line_.text[atoms_[best].begin];
    if (c == U'.') return best + 1 < n && adjacent(best + 1);  // u.s., not NW. at the end
    return c == U'-' || c == U'\'' || c == 0x2019 || c == U'/' || c == U'@' || c == U'&';
  };
  if (!stop && (chosen->flags & kExactCase) && written.size() <= 2 &&
      ((i > 0 && adjacent(i) && !is(i - 1, AtomKind::mark)) || joined_after()))
    return i;
  say(chosen->reading, i, best);
  // a number after it, or a bracket (Apple Inc. (AAPL)), goes on with its sentence
  bool goes_on =
      best < n && (is(best, AtomKind::digits) || is_mark(best, U'$') || is_mark_of(best, U"(["));
  if (stop && (chosen->flags & kEndsSentence) && sentence_follows(best) && !goes_on &&
      (best >= n || !name_follows || table_.in_list("sentence-starters", text(best)))) {
    out_->back().after = SpokenPiece::Break::sentence;
  }
  return best;
}

std::size_t Reader::read_initials(std::size_t i) {
  // Single letters each with its full stop: J. K. Rowling, U.S.A.
  const std::size_t n = atoms_.size();
  auto initial = [&](std::size_t k) {
    return is(k, AtomKind::letters) && text(k).size() == 1 && k + 1 < n && adjacent(k + 1) &&
           is_mark(k + 1, U'.');
  };
  if (!initial(i) || !is_upper(line_.text[atoms_[i].begin])) {
    // lower-case runs only when joined (e.g. written without a table entry)
    if (!(initial(i) && initial(i + 2) && adjacent(i + 2))) return i;
  }
  std::u32string letters;
  std::size_t j = i;
  bool joined = false;
  while (initial(j)) {
    if (j > i && !atoms_[j].space_before) joined = true;
    letters += text(j);
    j += 2;
    if (j < n && atoms_[j].space_before && !initial(j)) break;
  }
  // A lone capital with a full stop is an initial only before a name or
  // another initial: otherwise it ends a sentence ("...plan B.").
  if (letters.size() == 1 &&
      !(j < n && capitalised(j) && !table_.in_list("sentence-starters", text(j))))
    return i;
  say_spelled(letters, i, j);
  if (joined && sentence_follows(j) && (j >= n || table_.in_list("sentence-starters", text(j))))
    out_->back().after = SpokenPiece::Break::sentence;
  return j;
}

namespace {

int roman_value(char32_t c) {
  switch (c) {
    case U'I':
      return 1;
    case U'V':
      return 5;
    case U'X':
      return 10;
    case U'L':
      return 50;
    case U'C':
      return 100;
    case U'D':
      return 500;
    case U'M':
      return 1000;
    default:
      return 0;
  }
}

// The value of a Roman numeral in its usual form, or 0.
int roman(std::u32string_view letters) {
  if (letters.empty() || letters.size() > 12) return 0;
  int total = 0;
  for (std::size_t k = 0; k < letters.size(); ++k) {
    int v = roman_value(letters[k]);
    if (v == 0) return 0;
    int next = k + 1 < letters.size() ? roman_value(letters[k + 1]) : 0;
    total += v < next ? -v : v;
  }
  // Only the usual form counts (IV, not IIII; XC, not LXL).
  static constexpr std::pair<int, std::u32string_view> kParts[] = {
      {1000, U"M"}, {900, U"CM"}, {500, U"D"}, {400, U"CD"}, {100, U"C"}, {90, U"XC"}, {50, U"L"},
      {40, U"XL"},  {10, U"X"},   {9, U"IX"},  {5, U"V"},    {4, U"IV"},  {1, U"I"}};
  std::u32string canonical;
  int rest = total;
  for (const auto& [value, part] : kParts)
    while (rest >= value) canonical += part, rest -= value;
  return canonical == letters && total > 0 && total < 4000 ? total : 0;
}

}  // namespace

int Reader::roman_numeral(std::u32string_view letters) {
  return roman(letters);
}

std::size_t Reader::read_roman(std::size_t i) {
  std::u32string_view word = text(i);
  bool french = voice_.language() == TextLanguage::french;
  // French and Dutch ordinals: XXe siècle, Ier, IIIe République, de XVIIe eeuw.
  const bool dutch = voice_.language() == TextLanguage::dutch;
  if (french || dutch) {
    static constexpr std::u32string_view kFrench[] = {U"ème", U"eme", U"ère", U"er", U"re", U"e"};
    static constexpr std::u32string_view kDutch[] = {U"ste", U"de", U"e"};
    for (std::u32string_view suffix : french ? std::span<const std::u32string_view>(kFrench)
                                             : std::span<const std::u32string_view>(kDutch)) {
      if (word.size() <= suffix.size() || word.substr(word.size() - suffix.size()) != suffix)
        continue;
      std::u32string_view numeral = word.substr(0, word.size() - suffix.size());
      // Le, Ce, De are words: of the one-letter numerals only I, V and X
      // take a suffix (Ier, Ve, Xe).
      if (numeral.size() == 1 && numeral != U"I" && numeral != U"V" && numeral != U"X") continue;
      int value = roman(numeral);
      if (value == 0) continue;
      Gender gender = (suffix == U"ère" || suffix == U"re") ? Gender::feminine : Gender::masculine;
      say(ordinal(value, gender), i, i + 1);
      return i + 1;
    }
  }
  // le XV de France: a team named by its number of players
  if (french && word.size() >= 2 && i > 0 && atoms_[i].space_before && i + 2 < atoms_.size() &&
      is_word(i + 1, U"de") && capitalised(i + 2) && atoms_[i + 2].space_before &&
      (is_word(i - 1, U"le") || is_word(i - 1, U"du") || is_word(i - 1, U"au"))) {
    if (int value = roman(word); value != 0) {
      say(cardinal(value), i, i + 1);
      return i + 1;
    }
  }
  // Henry VIII's wife: the numeral and its possessive
  std::u32string_view possessive;
  if (!french && word.size() > 3 && word[word.size() - 1] == U's' &&
      (word[word.size() - 2] == U'\'' || word[word.size() - 2] == 0x2019) &&
      roman(word.substr(0, word.size() - 2)) != 0) {
    possessive = U"'s";
    word.remove_suffix(2);
  }
  auto say_numeral = [&](std::u32string words) {
    words += possessive;
    say(words, i, i + 1);
  };
  int value = roman(word);
  // Scene ii, Act iv: lower case after a word that numbers what follows
  bool lower_case = false;
  if (value == 0 && word.size() <= 5 && i > 0 && is(i - 1, AtomKind::letters) &&
      table_.in_list("roman-cardinal", text(i - 1))) {
    std::u32string upper(word);
    for (char32_t& c : upper) c = c >= U'a' && c <= U'z' ? c - 0x20 : c;
    value = roman(upper);
    lower_case = value != 0;
  }
  // stage IIIB, Type IIa: a numeral and a letter after a word that numbers
  if (value == 0 && word.size() >= 2 && word.size() <= 6 && i > 0 && atoms_[i].space_before &&
      is(i - 1, AtomKind::letters) && table_.in_list("roman-cardinal", text(i - 1))) {
    char32_t last = word.back();
    int numeral = roman(word.substr(0, word.size() - 1));
    if (numeral != 0 && std::u32string_view(U"ABCDabcd").find(last) != std::u32string_view::npos) {
      say_numeral(alone(cardinal(numeral)) + U" " + spelled(std::u32string(1, last)));
      return i + 1;
    }
  }
  // MCMXCIX: a long numeral stands for itself, a year most often
  if (value == 0 && word.size() >= 5 && all_capitals(i)) {
    int v = roman(word);
    if (v != 0) {
      say_numeral(v >= 1000 && v <= 2199 ? year(v) : cardinal(v));
      return i + 1;
    }
  }
  // Pope John XXIII, Louis XVIII: after a ruler's name a long numeral is
  // still the ruler's number
  bool after_name = i > 0 && atoms_[i].space_before && is(i - 1, AtomKind::letters) &&
                    capitalised(i - 1) && !all_capitals(i - 1);
  if (value != 0 && word.size() >= 5 && all_capitals(i) && !(after_name && value < 100)) {
    say_numeral(value >= 1000 && value <= 2199 ? year(value) : cardinal(value));
    return i + 1;
  }
  if (value == 0 || i == 0 || !atoms_[i].space_before) return i;
  if (lower_case) {
    say_numeral(alone(cardinal(value)));
    return i + 1;
  }
  // What stands before: a ruler's or pope's name, or a word that numbers
  // what follows (Act, Part, Chapter, World War).
  std::size_t before = i - 1;
  // l'acte V: the word after its elided article
  std::u32string_view word_before =
      is(before, AtomKind::letters) ? text(before) : std::u32string_view();
  // Vol. XII, No. IV: the word's full stop before the numeral
  std::u32string stopped;
  if (is_mark(before, U'.') && before > 0 && adjacent(before) &&
      is(before - 1, AtomKind::letters)) {
    stopped = std::u32string(text(before - 1)) + U".";
    word_before = stopped;
  }
  if (std::size_t apostrophe = word_before.find_last_of(U"'\u2019");
      apostrophe != std::u32string_view::npos)
    word_before.remove_prefix(apostrophe + 1);
  bool regnal = !word_before.empty() && table_.in_list("regnal", word_before);
  bool counted = !word_before.empty() && table_.in_list("roman-cardinal", word_before);
  bool name = capitalised(before) && !all_capitals(before) && before > 0 && word.size() >= 2;
  if (!regnal && !counted && !name) return i;
  // One letter alone is read as a number only after a known word, and then
  // only I, V and X (Henry V, Act I): George M. Cohan has an initial.
  if (word.size() == 1 &&
      ((!regnal && !counted) || !(word == U"I" || word == U"V" || word == U"X")))
    return i;
  // an initial before a name: John D. Rockefeller
  if (word.size() == 1 && i + 2 < atoms_.size() && adjacent(i + 1) && is_mark(i + 1, U'.') &&
      capitalised(i + 2) && !table_.in_list("sentence-starters", text(i + 2)))
    return i;
  if (regnal) {
    if (french) {
      say_numeral(value == 1 ? ordinal(1) : cardinal(value));
    } else if (voice_.language() == TextLanguage::spanish) {
      // Felipe II, Alfonso XIII, Isabel II: "segundo", "trece", "segunda";
      // ordinals up to the tenth
      Gender gender =
          table_.in_list("feminine-regnal", word_before) ? Gender::feminine : Gender::masculine;
      say_numeral(value <= 10 ? ordinal(value, gender) : alone(cardinal(value)));
    } else {
      say_numeral(table_.word(U"the") + U" " + ordinal(value));
    }
  } else if (!counted && voice_.language() == TextLanguage::english) {
    // Martin Luther King III, Henry Ford II: a person's numeral is an ordinal
    say_numeral(table_.word(U"the") + U" " + ordinal(value));
  } else {
    say_numeral(alone(cardinal(value)));
  }
  return i + 1;
}

std::size_t Reader::read_acronym(std::size_t i) {
  std::u32string_view word = text(i);
  const std::size_t n = atoms_.size();
  // Single capitals set apart by spaces (F B I) are spelled as one.
  if (word.size() == 1 && is_upper(word[0]) && i + 1 < n && is(i + 1, AtomKind::letters) &&
      text(i + 1).size() == 1 && is_upper(line_.text[atoms_[i + 1].begin]) &&
      atoms_[i + 1].space_before) {
    std::u32string letters;
    std::size_t j = i;
    while (j < n && is(j, AtomKind::letters) && text(j).size() == 1 &&
           is_upper(line_.text[atoms_[j].begin]) && (j == i || atoms_[j].space_before)) {
      letters += text(j);
      ++j;
    }
    // C E Os, R B Is: a letter's plural after the others
    if (voice_.language() == TextLanguage::english && j < n && is(j, AtomKind::letters) &&
        atoms_[j].space_before && text(j).size() == 2 && is_upper(text(j)[0]) &&
        text(j)[1] == U's') {
      say(spelled(letters) + U" " + fold(text(j).substr(0, 1)) + U"'s", i, j + 1);
      return j + 1;
    }
    say_spelled(letters, i, j);
    return j;
  }
  // The capitals and what follows them: a plural s, a possessive 's.
  std::size_t caps = 0;
  while (caps < word.size() && is_upper(word[caps])) ++caps;
  if (caps < 2) return i;
  std::u32string_view rest = word.substr(caps);
  if (!(rest.empty() || rest == U"s" ||
        ((rest.size() == 2) && (rest[0] == U'\'' || rest[0] == 0x2019) && rest[1] == U's')))
    return i;
  std::u32string_view core = word.substr(0, caps);
  std::u32string folded = fold(core);
  bool as_word = table_.in_list("acronym-word", core);
  std::string encoded;
  append_encoded(folded, voice_.encoding(), encoded);
  // IT WAS, I LOVE IT SO MUCH, but the IT DEPARTMENT and THE US ARMY: in
  // capitals, two letters are a word unless a determiner before them or a
  // noun of theirs after them makes them the acronym
  bool acronym_context = core.size() == 2 && ((i + 1 < n && is(i + 1, AtomKind::letters) &&
                                               table_.in_list("acronym-nouns", text(i + 1))) ||
                                              (i > 0 && is(i - 1, AtomKind::letters) &&
                                               table_.in_list("acronym-determiners", text(i - 1)) &&
                                               i + 1 < n && is(i + 1, AtomKind::letters)));
  if (!as_word && !table_.in_list("acronym-spell", core)) {
    as_word = ((shouting_ || atoms_[i].shouted) && !acronym_context) ||
              (core.size() >= 4 && (voice_.knows(encoded) || pronounceable(folded)));
  } else if (!as_word && (shouting_ || atoms_[i].shouted) && rest.empty() &&
             ((core.size() >= 3 && voice_.knows(encoded)) ||
              (core.size() == 2 && table_.in_list("heading-words", folded) && !acronym_context))) {
    // WHO SAID THAT?: in a line in capitals, a word the voice knows
    as_word = true;
  }
  // FOR SALE, NOT FOR SALE: a short word in capitals beside another word in
  // capitals is a word of the heading, not an acronym
  // (but US GDP: beside an acronym, the letters are one too)
  auto capitals_at = [&](std::size_t k) {
    if (!(k < n && is(k, AtomKind::letters) && text(k).size() >= 2 && all_capitals(k)))
      return false;
    std::u32string other = fold(text(k));
    return table_.in_list("heading-words", other) || pronounceable(other) ||
           table_.in_list("acronym-word", text(k));
  };
  if (!as_word && rest.empty() && core.size() <= 3 && table_.in_list("heading-words", folded) &&
      !table_.in_list("acronym-spell", core) && !acronym_context &&
      ((i > 0 && atoms_[i].space_before && capitals_at(i - 1)) ||
       (i + 1 < n && atoms_[i + 1].space_before && capitals_at(i + 1))))
    as_word = true;
  if (as_word) {
    say(word, i, i + 1);
    return i + 1;
  }
  std::u32string words;
  const std::u32string* triple = table_.find_word(U"triple-letter");
  if (rest.empty() && core.size() == 3 && core[0] == core[1] && core[1] == core[2] && triple) {
    // AAA batteries, the AAA: three of one letter
    words = *triple + U" " + spelled(core.substr(0, 1));
  } else if (const std::u32string* twice = table_.find_word(U"double-letter");
             twice && rest.empty() && core.size() == 2 && core[0] == core[1] && i + 1 < n &&
             is(i + 1, AtomKind::letters) && table_.in_list("battery-words", text(i + 1))) {
    // AA batteries: two of one letter
    words = *twice + U" " + spelled(core.substr(0, 1));
  } else if (rest.empty()) {
    words = spelled(core);
  } else if (voice_.language() == TextLanguage::english) {
    // CEOs, the FBI's: the last letter as the dictionary has it with 's
    // (o's, f's); the letter's spelled name would read as a word (ay's)
    words = spelled(core.substr(0, core.size() - 1));
    if (!words.empty()) words += U' ';
    words += fold(core.substr(core.size() - 1)) + U"'s";
  } else {
    words = spelled(core);  // les CDs: the plural s is not said
  }
  say(words, i, i + 1);
  return i + 1;
}

std::size_t Reader::read_address(std::size_t i) {
  // An address is a written token of its own: it is looked for where a token
  // starts, once, and not again at every atom inside it.
  // (www.example.org), <jo@example.org>: after opening marks that start it
  std::size_t front = i;
  while (front > 0 && !atoms_[front].space_before && is(front - 1, AtomKind::mark) &&
         std::u32string_view(U"(<[\"'\u201C\u00AB").find(line_.text[atoms_[front - 1].begin]) !=
             std::u32string_view::npos)
    --front;
  bool starts = front == 0 || atoms_[front].space_before;
  if (!starts) return i;
  std::size_t end = chunk_end(i);
  // Trailing punctuation belongs to the sentence, not the address.
  while (end > i + 1 && is(end - 1, AtomKind::mark) &&
         std::u32string_view(U".,;:!?)]}\"'\u201D\u2019\u00BB")
                 .find(line_.text[atoms_[end - 1].begin]) != std::u32string_view::npos)
    --end;
  bool at = false, dot = false, scheme = false;
  for (std::size_t k = i; k < end; ++k) {
    if (is_mark(k, U'@') && k > i && k + 1 < end) at = true;
    if (is_mark(k, U'.') && k > i && k + 1 < end && !is(k + 1, AtomKind::mark)) dot = true;
  }
  std::u32string first = fold(text(i));
  if ((first == U"http" || first == U"https" || first == U"ftp") && i + 3 < end &&
      is_mark(i + 1, U':') && is_mark(i + 2, U'/') && is_mark(i + 3, U'/'))
    scheme = true;
  bool www = first == U"www" && i + 1 < end && is_mark(i + 1, U'.');
  bool domain = false;
  if (dot && !at && !scheme && !www) {
    // word.word.tld, the last part a known top-level domain
    std::size_t last = end - 1;
    // the host name ends at the first slash
    std::size_t host_end = i;
    while (host_end < end && !is_mark(host_end, U'/')) ++host_end;
    last = host_end - 1;
    // example.org, data.txt: a host name or a file's name
    domain = is(last, AtomKind::letters) && last >= i + 2 && is_mark(last - 1, U'.') &&
             (table_.in_list("tld", text(last)) ||
              (table_.in_list("file-extensions", text(last)) && last + 1 == end));
    for (std::size_t k = i; k < host_end && domain; ++k)
      if (is(k, AtomKind::mark) && !is_mark(k, U'.') && !is_mark(k, U'-')) domain = false;
  }
  if (!((at && dot) || scheme || www || domain)) return i;
  std::u32string words;
  auto add = [&](std::u32string_view w) {
    if (w.empty()) return;
    if (!words.empty()) words += U' ';
    words += w;
  };
  // https://www.who.int: the scheme is not read out, the address is
  const std::size_t from = scheme && i + 4 < end ? i + 4 : i;
  for (std::size_t k = from; k < end; ++k) {
    std::u32string_view t = text(k);
    switch (atoms_[k].kind) {
      case AtomKind::letters: {
        std::u32string folded = fold(t);
        std::u32string key = U"web-" + folded;
        std::u32string reading = table_.word(key);
        if (reading != key) {
          add(reading);
        } else if (std::u32string parts = camel_case_parts(t); !parts.empty()) {
          // facebook.com/CityLibrary: words run together, each with its capital
          add(fold(parts));
        } else {
          std::string encoded;
          append_encoded(folded, voice_.encoding(), encoded);
          // nytimes.com, cityhall.gov: common words run together in small letters
          if (folded == t && !voice_.knows(encoded)) {
            if (std::u32string run = run_together_words(folded); !run.empty()) {
              add(run);
              break;
            }
          }
          std::size_t vowels = 0;
          for (char32_t c : folded) vowels += is_vowel(c) ? 1 : 0;
          // (youtube.com/watch, /news, /jobs: a part of four letters or more
          // in small letters with a vowel is a word)
          bool long_word =
              !all_capitals(k) && ((folded.size() >= 5 && vowels >= 2) ||
                                   (folded.size() >= 4 && vowels >= 1 && is_lower(t[0])));
          // (apple.com/app-store: a common word of host names is a word)
          bool word = !table_.in_list("acronym-spell", folded) &&
                      (table_.in_list("acronym-word", folded) || voice_.knows(encoded) ||
                       pronounceable(folded) || long_word ||
                       (folded.size() >= 3 && table_.in_list("web-words", folded)));
          add(word ? folded : spelled(t));
        }
        break;
      }
      case AtomKind::digits:
        // bob_smith42, mike_88: two digits at the end of a name as a number;
        // longer runs (support2024, 192.168) digit by digit
        if (t.size() == 2 && digit_value(t[0]) > 0 && k > from &&
            (is(k - 1, AtomKind::letters) || (is_mark(k - 1, U'_') && k - 1 > from)) &&
            adjacent(k) && !(k + 1 < end && adjacent(k + 1) && is(k + 1, AtomKind::letters)))
          add(cardinal(digit_value(t[0]) * 10 + digit_value(t[1])));
        else
          add(digits_one_by_one(t));
        break;
      default: {
        std::u32string name = U"web-";
        name += t;
        std::u32string reading = table_.word(name);
        if (reading != name) add(reading);
        break;
      }
    }
  }
  say(words, i, end);
  return end;
}

// nytimes, whitehouse, usajobs: two or three of the table's common words, or
// letters it spells, run together; the fewest parts that make up the whole.
std::u32string Reader::run_together_words(std::u32string_view word) const {
  constexpr std::size_t kMaxParts = 3;
  const std::size_t size = word.size();
  if (size < 5 || size > 40 || table_.in_list("web-words", word)) return {};
  // parts[k]: the fewest parts that make up word[0, k), and where the last starts
  std::vector<std::size_t> parts(size + 1, kMaxParts + 1), from(size + 1, 0);
  parts[0] = 0;
  auto spelled_part = [&](std::u32string_view part) { return table_.in_list("web-spelled", part); };
  for (std::size_t end = 2; end <= size; ++end) {
    for (std::size_t start = 0; start + 2 <= end; ++start) {
      if (parts[start] >= kMaxParts) continue;
      std::u32string_view part = word.substr(start, end - start);
      // (cityparks: a word of the list with its plural's s; mairiedelyon: a
      // short word of the list between two)
      bool fits = (part.size() >= 3 && table_.in_list("web-words", part)) ||
                  (part.size() >= 4 && part.back() == U's' &&
                   table_.in_list("web-words", part.substr(0, part.size() - 1))) ||
                  (part.size() == 2 && start > 0 && end < size &&
                   table_.in_list("web-short-words", part)) ||
                  spelled_part(part);
      if (fits && parts[start] + 1 < parts[end]) {
        parts[end] = parts[start] + 1;
        from[end] = start;
      }
    }
  }
  if (parts[size] < 2 || parts[size] > kMaxParts) return {};
  std::vector<std::u32string> said;
  for (std::size_t end = size; end > 0; end = from[end]) {
    std::u32string_view part = word.substr(from[end], end - from[end]);
    said.push_back(spelled_part(part) ? spelled(part) : std::u32string(part));
  }
  std::u32string words;
  for (auto it = said.rbegin(); it != said.rend(); ++it) {
    if (!words.empty()) words += U' ';
    words += *it;
  }
  return words;
}

std::size_t Reader::read_weekday_range(std::size_t i) {
  // Mon-Fri, Mon.–Fri.: two weekdays and the days between them
  const std::size_t n = atoms_.size();
  // Jan.–Mar., May–June: two months and those between them
  std::size_t after_month;
  if (int from = capitalised(i) ? month_at(i, after_month) : 0;
      from != 0 && after_month + 1 < n && is_mark_of(after_month, U"-\u2013") &&
      capitalised(after_month + 1) &&
      (after_month == i + 1 || atoms_[i].end - atoms_[i].begin >= 3)) {
    std::size_t end;
    if (int to = month_at(after_month + 1, end); to != 0 && to != from) {
      say(table_.month_name(from) + U" " + table_.word(U"to") + U" " + table_.month_name(to), i,
          end);
      return end;
    }
  }
  // M–F, M-Th: the days of opening hours by their letters
  if (voice_.language() == TextLanguage::english && text(i) == U"M" && i + 2 < n &&
      adjacent(i + 1) && is_mark_of(i + 1, U"-\u2013") && adjacent(i + 2) &&
      is(i + 2, AtomKind::letters) &&
      !(i + 3 < n && adjacent(i + 3) && !is_mark_of(i + 3, U",.;:")) &&
      // (a word after it that the hours do not take: the M-F ratio)
      !(i + 3 < n && is(i + 3, AtomKind::letters) && !is_word(i + 3, U"only") &&
        !is_word(i + 3, U"from") && !is_word(i + 3, U"at"))) {
    constexpr std::u32string_view kLastDays[] = {U"Th", U"F", U"Sa", U"Su"};
    for (std::size_t d = 0; d < std::size(kLastDays); ++d) {
      if (text(i + 2) != kLastDays[d]) continue;
      weekday_abbreviations_ = true;
      say(table_.weekday_name(1) + U" " + table_.word(U"to") + U" " +
              table_.weekday_name(static_cast<int>(d) + 4),
          i, i + 3);
      return i + 3;
    }
  }
  int first = table_.weekday(text(i));
  if (first == 0) return i;
  std::size_t p = i + 1;
  if (p < n && adjacent(p) && is_mark(p, U'.')) ++p;
  // Sat & Sun, Sat/Sun: two days' abbreviations joined, both said
  auto abbreviated = [&](std::size_t k, int day) {
    return capitalised(k) && fold(text(k)) != fold(table_.weekday_name(day));
  };
  if (p + 1 < n && abbreviated(i, first) &&
      (is_mark(p, U'&') || is_mark(p, U'/') || is_word(p, table_.word(U"and"))) &&
      is(p + 1, AtomKind::letters)) {
    if (int second = table_.weekday(text(p + 1)); second != 0 && abbreviated(p + 1, second)) {
      std::size_t end = p + 2;
      if (end < n && adjacent(end) && is_mark(end, U'.')) ++end;
      weekday_abbreviations_ = true;
      say(table_.weekday_name(first) + U" " + table_.word(U"and") + U" " +
              table_.weekday_name(second),
          i, end);
      return end;
    }
  }
  if (!(p + 1 < n && (is_mark(p, U'-') || is_mark(p, 0x2013)) && is(p + 1, AtomKind::letters))) {
    // Mon–Sat 9–5, Sun closed: after other days' abbreviations, Sun and Sat are days
    // (but: I saw the sun and Sat down); Sat night: a part of the day after it
    bool day_follows =
        p >= n || !is(p, AtomKind::letters) || table_.in_list("weekday-after", text(p));
    bool day_part_follows = p < n && is(p, AtomKind::letters) && atoms_[p].space_before &&
                            table_.in_list("day-parts", text(p));
    if ((weekday_abbreviations_ || day_part_follows) && abbreviated(i, first) && day_follows &&
        !(i > 0 && is(i - 1, AtomKind::letters) &&
          (table_.in_list("determiners", fold(text(i - 1))) ||
           table_.in_list("articles", fold(text(i - 1)))))) {
      say(table_.weekday_name(first), i, p);
      return p;
    }
    return i;
  }
  int last = table_.weekday(text(p + 1));
  if (last == 0) return i;
  weekday_abbreviations_ = true;
  std::size_t end = p + 2;
  if (end < n && adjacent(end) && is_mark(end, U'.')) ++end;
  std::u32string words = table_.weekday_name(first);
  words += U' ';
  words += table_.word(U"to");
  words += U' ';
  words += table_.weekday_name(last);
  say(words, i, end);
  return end;
}

std::size_t Reader::read_date_from_month(std::size_t i) {
  if (voice_.language() != TextLanguage::english) {
    // du lun. au ven.: a weekday's abbreviation where days are named
    if (int day = table_.weekday(text(i)); day != 0 && i + 1 < atoms_.size() && adjacent(i + 1) &&
                                           is_mark(i + 1, U'.') &&
                                           fold(text(i)) != fold(table_.weekday_name(day))) {
      bool listed =
          i > 0 && is(i - 1, AtomKind::letters) && table_.in_list("weekday-before", text(i - 1));
      // les lun., mer. et ven.: days named one after another
      bool in_a_list = (weekday_abbreviations_ && i > 0 && is_mark(i - 1, U',')) ||
                       (i + 3 < atoms_.size() && is_mark(i + 2, U',') &&
                        is(i + 3, AtomKind::letters) && table_.weekday(text(i + 3)) != 0 &&
                        i + 4 < atoms_.size() && adjacent(i + 4) && is_mark(i + 4, U'.'));
      if (listed || in_a_list || (i + 2 < atoms_.size() && is(i + 2, AtomKind::digits))) {
        weekday_abbreviations_ = true;
        say(table_.weekday_name(day), i, i + 2);
        if (sentence_follows(i + 2) &&
            (i + 2 >= atoms_.size() || table_.in_list("sentence-starters", text(i + 2))))
          out_->back().after = SpokenPiece::Break::sentence;
        return i + 2;
      }
    }
    // za 12 oktober: a weekday's abbreviation without its full stop before a date
    if (int day = table_.weekday(text(i));
        day != 0 && fold(text(i)) != fold(table_.weekday_name(day)) && i + 2 < atoms_.size() &&
        is(i + 1, AtomKind::digits) && atoms_[i + 1].space_before && atoms_[i + 2].space_before) {
      std::size_t after_month;
      if (month_at(i + 2, after_month) != 0) {
        say(table_.weekday_name(day), i, i + 1);
        return i + 1;
      }
    }
    // 3 sept. 2021: a month's abbreviation after its day
    std::size_t next;
    int month = month_at(i, next);
    // 4 de sept.: Spanish puts "de" between the day and the month
    bool after_day =
        is(i - 1, AtomKind::digits) ||
        // (1er sept.: the day as an ordinal)
        (i >= 2 && adjacent(i - 1) && is(i - 1, AtomKind::letters) &&
         table_.in_list("ordinal-suffixes", text(i - 1)) && is(i - 2, AtomKind::digits)) ||
        (i >= 2 && !of_date().empty() && is_word(i - 1, of_date()) && is(i - 2, AtomKind::digits));
    // jusqu'en sept. 2024: a month's abbreviation before a year
    bool before_year =
        next < atoms_.size() && next > i + 1 && atoms_[next].space_before &&
        is(next, AtomKind::digits) && text(next).size() == 4 &&
        !(next + 1 < atoms_.size() && adjacent(next + 1) && !is_mark_of(next + 1, U".,;:!?)"));
    if (month != 0 && before_year && atoms_[i].space_before) {
      say(table_.month_name(month), i, next);
      return next;
    }
    if (month == 0 || next == i + 1 || !atoms_[i].space_before || !after_day) return i;
    say(table_.month_name(month), i, next);
    // 12 oktober. Op...: the full stop taken with the month may end the sentence
    if (is_mark(next - 1, U'.') && sentence_follows(next) &&
        (next >= atoms_.size() || table_.in_list("sentence-starters", text(next)) ||
         fold(text(i)) == fold(table_.month_name(month))))
      out_->back().after = SpokenPiece::Break::sentence;
    return next;
  }
  // English writes the month before the day: May 3, Jan. 5th.
  if (!capitalised(i)) return i;
  std::size_t next;
  int month = month_at(i, next);
  if (month == 0 || next >= atoms_.size() || !atoms_[next].space_before) return i;
  std::size_t after;
  int day = day_at(next, after);
  if (day == 0) return i;
  std::u32string words = table_.month_name(month) + U" " + ordinal(day);
  // Nov. 25–29: a range of days in the month
  std::size_t last_after;
  if (after + 1 < atoms_.size() && is_mark_of(after, U"-\u2013") && adjacent(after) &&
      adjacent(after + 1) && is(after + 1, AtomKind::digits)) {
    if (int last = day_at(after + 1, last_after); last > day) {
      words += U" " + table_.word(U"to") + U" " + ordinal(last);
      after = last_after;
    }
  }
  say(words, i, after);
  // Dec 31 – Jan 2, Mon., Feb. 12 – Fri., Feb. 16: a range of dates
  std::size_t month_next, day_next;
  std::size_t next_date = after + 1;
  if (next_date < atoms_.size() && is(next_date, AtomKind::letters) &&
      table_.weekday(text(next_date)) != 0) {
    ++next_date;
    if (next_date < atoms_.size() && adjacent(next_date) && is_mark(next_date, U'.')) ++next_date;
    if (next_date < atoms_.size() && is_mark(next_date, U',')) ++next_date;
  }
  if (after + 1 < atoms_.size() && is_mark_of(after, U"-\u2013\u2014") &&
      next_date < atoms_.size() && capitalised(next_date) && month_at(next_date, month_next) != 0 &&
      month_next < atoms_.size() && atoms_[month_next].space_before &&
      day_at(month_next, day_next) != 0) {
    say(table_.word(U"to"), after, after + 1);
    return after + 1;
  }
  return after;
}

std::size_t Reader::read_letters_and_digits(std::size_t i) {
  // mp3, B2B, G7, A4: letters joined to digits are spelled when short.
  if (!(i + 1 < atoms_.size() && adjacent(i + 1) && is(i + 1, AtomKind::digits))) return i;
  std::u32string_view word = text(i);
  // the U12 girls team, the U17 squad: an age group, "under" twelve
  if (const std::u32string* under = table_.find_word(U"age-group-under");
      under != nullptr && word == U"U" && (i == 0 || atoms_[i].space_before) &&
      text(i + 1).size() <= 2 && i + 2 < atoms_.size() && atoms_[i + 2].space_before &&
      is(i + 2, AtomKind::letters) && table_.in_list("age-group-words", fold(text(i + 2)))) {
    std::int64_t age = 0;
    for (char32_t d : text(i + 1)) age = age * 10 + digit_value(d);
    say(*under + U" " + cardinal(age), i, i + 2);
    return i + 2;
  }
  std::u32string folded = fold(word);
  if (word.size() <= 3 || !pronounceable(folded)) {
    std::string encoded;
    append_encoded(folded, voice_.encoding(), encoded);
    if (word.size() > 3 && voice_.knows(encoded)) return i;
    say_spelled(word, i, i + 1);
    return i + 1;
  }
  return i;
}

}  // namespace reading
