// Reading one line: atoms, the main loop, marks and words.
#include "normalise/reader.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace reading {

namespace {

// Two to four ASCII letters without a vowel, in lower case or with one
// capital in front: pdf, Hmm.
bool vowelless(std::u32string_view word) {
  if (word.size() < 2 || word.size() > 4) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    char32_t c = word[k];
    if (k == 0 && c >= U'A' && c <= U'Z') c += 0x20;
    if (c < U'a' || c > U'z') return false;
    if (c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u' || c == U'y') return false;
  }
  return true;
}

bool is_apostrophe(char32_t c) {
  return c == U'\'' || c == 0x2019;
}

bool is_opening(char32_t c) {
  return c == U'(' || c == U'[' || c == U'{' || c == U'"' || c == U'\'' || c == 0x201C ||
         c == 0x2018 || c == 0x00AB || c == 0x2039 || c == 0x201E || c == 0x00BF || c == 0x00A1;
}

bool is_closing(char32_t c) {
  return c == U')' || c == U']' || c == U'}' || c == U'"' || c == U'\'' || c == 0x201D ||
         c == 0x2019 || c == 0x00BB || c == 0x203A;
}

bool is_superscript_digit(char32_t c) {
  return c == 0xB9 || c == 0xB2 || c == 0xB3 || c == 0x2070 || (c >= 0x2074 && c <= 0x2079);
}

bool is_quote(char32_t c) {
  return c == U'"' || c == U'\'' || c == 0x201C || c == 0x201D || c == 0x2018 || c == 0x2019 ||
         c == 0x00AB || c == 0x00BB || c == 0x2039 || c == 0x203A || c == 0x201E || c == 0x201A;
}

// True when every letter is one of i, v, x, l, c, d, m.
bool all_roman_lower(std::u32string_view word) {
  constexpr std::uint32_t kRoman = 1u << ('i' - 'a') | 1u << ('v' - 'a') | 1u << ('x' - 'a') |
                                   1u << ('l' - 'a') | 1u << ('c' - 'a') | 1u << ('d' - 'a') |
                                   1u << ('m' - 'a');
  for (char32_t c : word)
    if (c < U'a' || c > U'z' || (kRoman >> (c - U'a') & 1) == 0) return false;
  return true;
}

constexpr std::u32string_view kSentenceMarks = U".!?\u2026";
constexpr std::u32string_view kPauseMarks = U",;:()[]{}\u2014|";

}  // namespace

std::int64_t Number::value() const {
  if (whole.size() > 15) return -1;
  std::int64_t v = 0;
  for (char32_t c : whole) v = v * 10 + digit_value(c);
  return v;
}

Reader::Reader(const Normaliser& voice, const WrittenLine& line, std::string_view bytes)
    : voice_(voice),
      table_(voice.table()),
      line_(line),
      bytes_(bytes),
      spells_vowelless_(table_.spells_vowelless()) {
  const std::u32string& t = line.text;
  std::size_t n = t.size();
  // Apostrophes at the edges of words: a quote when the line has one that
  // opens and one that closes; otherwise a part of the word ('em, students').
  std::size_t first_opening = n, last_closing = n;
  // An ASCII line has only one apostrophe, found at once when it has none.
  const std::size_t apostrophes = line.ascii ? std::min(bytes.find('\''), n) : 0;
  for (std::size_t i = apostrophes; i < n; ++i) {
    // (‘maybe’: a left single quote before a word opens a quotation too)
    if (t[i] == 0x2018) {
      if (i + 1 < n && is_letter(t[i + 1]) && first_opening == n) first_opening = i;
      continue;
    }
    if (!is_apostrophe(t[i])) continue;
    bool after_letter = i > 0 && is_letter(t[i - 1]);
    bool after_text = i > 0 && !is_space(t[i - 1]);
    bool before_letter = i + 1 < n && is_letter(t[i + 1]);
    if (before_letter && !after_letter && first_opening == n) first_opening = i;
    if (after_text && !before_letter) last_closing = i;
  }
  bool quoted = first_opening < n && last_closing < n && last_closing > first_opening;
  atoms_.reserve(n / 4 + 4);
  bool space = false;
  char32_t space_char = 0;
  std::size_t words = 0, capital_words = 0, long_capital_words = 0;
  for (std::size_t i = 0; i < n;) {
    char32_t c = t[i];
    if (is_space(c)) {
      if (!space) space_char = c;
      space = true;
      ++i;
      continue;
    }
    Atom atom{AtomKind::mark, space || atoms_.empty(), space ? space_char : 0,
              static_cast<std::uint32_t>(i), 0};
    std::size_t j = i + 1;
    auto after_opening = [&] {
      return !atoms_.empty() && !space && atoms_.back().kind == AtomKind::mark &&
             is_opening(t[atoms_.back().begin]);
    };
    if (c == U'\\' && (space || atoms_.empty() || after_opening())) {
      atom.kind = AtomKind::tag;
      while (j < n && !is_space(t[j])) ++j;
    } else if (is_letter(c) ||
               (is_apostrophe(c) && j < n && is_letter(t[j]) && (i == 0 || !is_letter(t[i - 1])) &&
                leading_apostrophe(i, quoted))) {
      atom.kind = AtomKind::letters;
      // Letters, and apostrophes between letters.
      for (;;) {
        while (j < n && is_letter(t[j])) ++j;
        if (!(j + 1 < n && is_apostrophe(t[j]) && is_letter(t[j + 1]))) break;
        // l'OM, d'EDF, l'av.: the elided word stands apart from what it is
        // joined to, so that the acronym or abbreviation is read as one
        if (elided_before(j)) {
          ++j;
          break;
        }
        ++j;
      }
      // students', ol': a closing apostrophe that belongs to the word
      if (j < n && is_apostrophe(t[j]) && !(j + 1 < n && is_letter(t[j + 1])) && !quoted) ++j;
      // (a capital alone, ON A GAGNÉ, DE 8H À 20H, counts for neither)
      if (!(j - i == 1 && is_upper(c))) ++words;
      bool capitals = j - i >= 2;
      for (std::size_t k = i; k < j && capitals; ++k) capitals = !is_lower(t[k]);
      if (capitals) ++capital_words;
      if (capitals && j - i >= 4) ++long_capital_words;
    } else if (digit_value(c) >= 0) {
      atom.kind = AtomKind::digits;
      while (j < n && digit_value(t[j]) >= 0) ++j;
    }
    atom.end = static_cast<std::uint32_t>(j);
    atoms_.push_back(atom);
    space = false;
    i = j;
  }
  // A line in capitals is shouted, not made of acronyms.
  // (WET PAINT, THE END: a line of nothing but words in capitals too)
  // (but RAM: 16 GB DDR5, three acronyms, is no shout: a shout has a longer word)
  shouting_ = (capital_words >= 3 && capital_words * 3 >= words * 2 && long_capital_words > 0) ||
              (capital_words >= 2 && capital_words == words &&
               (capital_words == 2 || long_capital_words > 0));
  if (!shouting_ && capital_words >= 3) mark_shouted_runs();
}

// Three or more words in capitals in a row (SPUD ROGERS OF THE 25TH CENTURY:
// a story of...) are a heading or a shout, whatever the rest of the line is.
// Numbers, marks and single capitals stand in a run without ending it; a word
// with a small letter ends it.
void Reader::mark_shouted_runs() {
  const std::size_t n = atoms_.size();
  std::size_t start = 0, capitals = 0, long_capitals = 0;
  // (16 GB DDR5 RAM: acronyms in a row make no heading; one has a longer word)
  auto close = [&](std::size_t end) {
    if (capitals >= 3 && long_capitals > 0)
      for (std::size_t k = start; k < end; ++k) atoms_[k].shouted = is(k, AtomKind::letters);
    capitals = long_capitals = 0;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (!is(i, AtomKind::letters)) continue;
    std::u32string_view word = text(i);
    bool lower = false;
    for (char32_t c : word) lower = lower || is_lower(c);
    if (lower) {
      close(i);
      start = i + 1;
    } else if (word.size() >= 2) {
      if (capitals == 0) start = i;
      ++capitals;
      if (word.size() >= 4) ++long_capitals;
    }
  }
  close(n);
}

// Where a face written in marks ends (:-), ;), :P, :->, <3, ^_^), or i.
std::size_t Reader::emoticon_end(std::size_t i) const {
  const std::size_t n = atoms_.size();
  const std::u32string& t = line_.text;
  auto ends_here = [&](std::size_t k) {  // the face's last atom is k
    return k + 1 >= n || atoms_[k + 1].space_before ||
           (is(k + 1, AtomKind::mark) &&
            std::u32string_view(U".,;!?\"'").find(t[atoms_[k + 1].begin]) !=
                std::u32string_view::npos);
  };
  char32_t c = t[atoms_[i].begin];
  if (c == U'<' && i + 1 < n && adjacent(i + 1) && text(i + 1) == U"3" && ends_here(i + 1) &&
      (i == 0 || atoms_[i].space_before))
    return i + 2;
  if (c == U'^' && i + 2 < n && adjacent(i + 1) && adjacent(i + 2) && is_mark(i + 2, U'^') &&
      (is_mark(i + 1, U'_') || is_mark(i + 1, U'.')) && ends_here(i + 2))
    return i + 3;
  if (c != U':' && c != U';' && c != U'=') return i;
  std::size_t k = i + 1;
  if (k < n && adjacent(k) && (is_mark(k, U'-') || is_mark(k, U'\''))) ++k;
  if (k >= n || !adjacent(k)) return i;
  if (is(k, AtomKind::mark)) {
    // => is an arrow, not a face
    std::u32string_view mouths = c == U'=' ? U")(][" : U")(][/\\|><*$@";
    if (mouths.find(t[atoms_[k].begin]) == std::u32string_view::npos) return i;
    // ask:-> , so :) , but not a ratio or a list (a: (b))
    if (!ends_here(k)) return i;
    return k + 1;
  }
  // :P, :D, ;p set apart from the word before
  if (is(k, AtomKind::letters) && text(k).size() == 1 &&
      std::u32string_view(U"DPpOoXxS").find(text(k)[0]) != std::u32string_view::npos &&
      (i == 0 || atoms_[i].space_before) && ends_here(k))
    return k + 1;
  return i;
}

// Marks that are read together, or not read, because of the marks around
// them: <= and the like, <an@address> and *emphasis* (their marks say
// nothing), a footnote's star, the star of a product.
std::size_t Reader::read_marks_as_one(std::size_t i) {
  const std::size_t n = atoms_.size();
  const char32_t c = line_.text[atoms_[i].begin];
  auto mark_at = [&](std::size_t k) {
    return k < n && is(k, AtomKind::mark) ? line_.text[atoms_[k].begin] : char32_t{0};
  };
  // :-) ;) :P <3 ^_^: a face in the text, not read out; a pause, as it
  // mostly ends a clause
  if (std::size_t j = emoticon_end(i); j > i) {
    say_break(SpokenPiece::Break::pause, i, j);
    return j;
  }
  // x <= 3, a -> b: two marks that are one sign
  if (adjacent(i + 1)) {
    char32_t next = mark_at(i + 1);
    char32_t sign = 0;
    if (next == U'=') {
      if (c == U'<') sign = 0x2264;
      if (c == U'>') sign = 0x2265;
      if (c == U'!') sign = 0x2260;
      if (c == U'=' && !(adjacent(i + 2) && mark_at(i + 2) == U'=')) sign = U'=';
    } else if (next == U'>' && (c == U'-' || c == U'=')) {
      sign = 0x2192;
    }
    if (sign != 0 && !(adjacent(i + 2) && mark_at(i + 2) != 0 && !is_closing(mark_at(i + 2)) &&
                       kSentenceMarks.find(mark_at(i + 2)) == std::u32string_view::npos &&
                       kPauseMarks.find(mark_at(i + 2)) == std::u32string_view::npos)) {
      if (const std::u32string* reading = table_.symbol(sign)) {
        say(comparison_verb(sign, i, i + 2) + *reading, i, i + 2);
        return i + 2;
      }
    }
  }
  // Whether the atom stands at the start of a written word, or at its end.
  auto opens = [&](std::size_t k) {
    return k == 0 || atoms_[k].space_before || is_opening(mark_at(k - 1));
  };
  auto closes = [&](std::size_t k) {
    return k + 1 >= n || atoms_[k + 1].space_before || is_closing(mark_at(k + 1)) ||
           kSentenceMarks.find(mark_at(k + 1)) != std::u32string_view::npos ||
           kPauseMarks.find(mark_at(k + 1)) != std::u32string_view::npos;
  };
  // <name@example.org>, <nick>: brackets around a written word, not a comparison
  if (c == U'<' && opens(i) && i + 1 < n && adjacent(i + 1) && mark_at(i + 1) == 0) {
    for (std::size_t k = i + 2; k < n && adjacent(k) && k < i + 64; ++k) {
      if (mark_at(k) == U'<') break;
      if (mark_at(k) == U'>' && closes(k)) {
        angle_close_ = k;
        say_break(SpokenPiece::Break::none, i, i + 1);
        return i + 1;
      }
    }
  }
  if (c == U'>' && i == angle_close_) {
    say_break(SpokenPiece::Break::none, i, i + 1);
    return i + 1;
  }
  // > quoted mail, >> REPORTER: the marks of a quotation or a speaker at the
  // head of the line say nothing
  if (c == U'>' && i == 0) {
    std::size_t j = 1;
    while (j < n && mark_at(j) == U'>') ++j;
    if (j < n && atoms_[j].space_before) {
      say_break(SpokenPiece::Break::none, 0, j);
      return j;
    }
  }
  // 3^2, x^-1, (a+b)^3: a power written with a caret
  if (c == U'^' && i > 0 && adjacent(i) &&
      (is(i - 1, AtomKind::digits) || (is(i - 1, AtomKind::letters) && text(i - 1).size() == 1) ||
       mark_at(i - 1) == U')')) {
    std::size_t p = i + 1;
    bool minus = adjacent(p) && (mark_at(p) == U'-' || mark_at(p) == 0x2212);
    if (minus) ++p;
    if (p < n && adjacent(p) && is(p, AtomKind::digits) && text(p).size() <= 6) {
      std::int64_t value = 0;
      for (char32_t d : text(p)) value = value * 10 + digit_value(d);
      say(power(value, minus), i, p + 1);
      return p + 1;
    }
  }
  // C#, F#: a note or a language, said sharp
  if (c == U'#' && i > 0 && adjacent(i) && is(i - 1, AtomKind::letters) &&
      text(i - 1).size() == 1 && text(i - 1)[0] >= U'A' && text(i - 1)[0] <= U'G' && closes(i)) {
    if (const std::u32string* sharp = table_.find_word(U"sharp-sign")) {
      say(*sharp, i, i + 1);
      return i + 1;
    }
  }
  if (c != U'*') return i;
  std::size_t stars = i + 1;
  while (stars < n && adjacent(stars) && mark_at(stars) == U'*') ++stars;
  // *** OFFER ***, * * *: stars that set a line off say nothing
  if (opens(i) && (stars - i >= 3 || (stars - i == 2 && (i == 0 || stars >= n))) &&
      (stars >= n || atoms_[stars].space_before)) {
    say_break(SpokenPiece::Break::none, i, stars);
    return stars;
  }
  if (opens(i) && stars == i + 1 && (stars >= n || atoms_[stars].space_before) &&
      ((stars < n && mark_at(stars) == U'*' &&
        (stars + 1 >= n || atoms_[stars + 1].space_before)) ||
       (i >= 1 && mark_at(i - 1) == U'*' && (i == 1 || atoms_[i - 1].space_before)))) {
    say_break(SpokenPiece::Break::none, i, stars);
    return stars;
  }
  // *very* important, **bold**: the stars of emphasis around words
  if (opens(i) && stars < n && adjacent(stars) && mark_at(stars) == 0) {
    std::size_t words = 0;
    for (std::size_t k = stars; k < n && words < 12; ++k) {
      if (is(k, AtomKind::letters) || is(k, AtomKind::digits)) {
        if (atoms_[k].space_before) ++words;
        continue;
      }
      if (mark_at(k) != U'*') continue;
      if (atoms_[k].space_before) break;
      std::size_t end = k;
      while (end + 1 < n && adjacent(end + 1) && mark_at(end + 1) == U'*') ++end;
      if (end - k + 1 == stars - i && closes(end)) {
        emphasis_close_ = k;
        say_break(SpokenPiece::Break::none, i, stars);
        return stars;
      }
      break;
    }
  }
  if (i == emphasis_close_) {
    say_break(SpokenPiece::Break::none, i, stars);
    return stars;
  }
  // *Offer valid while supplies last: a footnote's star before its note
  if ((i == 0 || atoms_[i].space_before) && stars < n && adjacent(stars) && capitalised(stars)) {
    say_break(SpokenPiece::Break::none, i, stars);
    return stars;
  }
  // 2 * 3, 5*3: a star between numbers multiplies
  if (stars == i + 1 && i > 0 && is(i - 1, AtomKind::digits) && stars < n &&
      is(stars, AtomKind::digits) && atoms_[i].space_before == atoms_[stars].space_before) {
    if (const std::u32string* times = table_.symbol(0x00D7)) {
      say(*times, i, stars);
      return stars;
    }
  }
  // price*, the rule**: a footnote's star after a word
  if (i > 0 && adjacent(i) && is(i - 1, AtomKind::letters) && closes(stars - 1)) {
    say_break(SpokenPiece::Break::none, i, stars);
    return stars;
  }
  return i;
}

bool Reader::elided_before(std::size_t apostrophe) const {
  const std::u32string& t = line_.text;
  std::size_t k = apostrophe + 1;
  if (k >= t.size()) return false;
  if (is_upper(t[k])) return true;
  // An abbreviation is short: look no further than one could be.
  std::size_t end = k;
  while (end < t.size() && end < k + 16 && is_letter(t[end])) ++end;
  if (end >= t.size() || t[end] != U'.') return false;
  std::u32string abbreviation(std::u32string_view(t).substr(k, end - k + 1));
  return table_.abbreviation(abbreviation) != nullptr;
}

bool Reader::leading_apostrophe(std::size_t i, bool quoted) const {
  if (!quoted) return true;
  // 'em, 'cause: the elided words keep their apostrophe even inside quotes.
  std::size_t j = i + 1;
  while (j < line_.text.size() && j < i + 32 && is_letter(line_.text[j])) ++j;
  std::u32string_view word = std::u32string_view(line_.text).substr(i + 1, j - i - 1);
  return table_.in_list("elisions", word);
}

bool Reader::is_mark(std::size_t i, char32_t c) const {
  return is(i, AtomKind::mark) && line_.text[atoms_[i].begin] == c;
}

bool Reader::is_mark_of(std::size_t i, std::u32string_view marks) const {
  return is(i, AtomKind::mark) &&
         marks.find(line_.text[atoms_[i].begin]) != std::u32string_view::npos;
}

bool Reader::capitalised(std::size_t i) const {
  return is(i, AtomKind::letters) && is_upper(line_.text[atoms_[i].begin]);
}

bool Reader::all_capitals(std::size_t i) const {
  if (!is(i, AtomKind::letters)) return false;
  for (char32_t c : text(i))
    if (!is_upper(c) && !is_apostrophe(c)) return false;
  return true;
}

bool Reader::is_word(std::size_t i, std::u32string_view word) const {
  if (!is(i, AtomKind::letters) || text(i).size() != word.size()) return false;
  thread_local std::u32string buffer;
  return fold_into(text(i), buffer) == word;
}

bool Reader::meridiem_letters(std::size_t i) const {
  // "a" and then "m" standing alone, in English: nothing else is written so
  const std::size_t n = atoms_.size();
  return voice_.language() == TextLanguage::english && i + 1 < n && atoms_[i + 1].space_before &&
         is(i + 1, AtomKind::letters) && text(i + 1) == U"m" &&
         (i + 2 >= n || atoms_[i + 2].space_before || is(i + 2, AtomKind::mark));
}

bool Reader::plain_word(std::size_t i) const {
  const std::size_t n = atoms_.size();
  std::u32string_view word = text(i);
  // a, y, à: a word of one small letter; a capital alone is an initial, a
  // numeral or a letter
  if (word.size() == 1 && !(word[0] >= U'a' && word[0] <= U'z') && word[0] != 0xE0) return false;
  if (word == U"a" && meridiem_letters(i)) return false;
  // In lower case, or with one capital in front (not Ier, Ve, Xe, Ix: French
  // ordinals and numerals in Roman letters).
  // (sooo, yesss: a letter drawn out; www and zzz are no word drawn out)
  for (std::size_t k = 1, same = 1; k < word.size(); ++k) {
    if (is_upper(word[k])) return false;
    same = word[k] == word[k - 1] ? same + 1 : 1;
    if (same == 3 && word.find_first_not_of(word[k]) != std::u32string_view::npos) return false;
  }
  // rock 'n' roll
  if (is_apostrophe(word[0]) && word.size() >= 2 && word.size() <= 3 && word[1] == U'n')
    return false;
  if (word.size() <= 4 && (word[0] == U'I' || word[0] == U'V' || word[0] == U'X')) {
    std::u32string_view rest = word.substr(1);
    static constexpr std::u32string_view kOrdinalEnds[] = {U"ème", U"eme", U"ère",
                                                           U"er",  U"re",  U"e"};
    for (std::u32string_view end : kOrdinalEnds)
      if (rest == end) return false;
    if (rest.empty() || all_roman_lower(rest)) return false;
  }
  // ii, iv, xiv: a Roman numeral in lower case after Scene, Act...
  if (word.size() <= 5 && all_roman_lower(word) && i > 0 && is(i - 1, AtomKind::letters) &&
      table_.in_list("roman-cardinal", text(i - 1)))
    return false;
  if (vowelless(word)) return false;  // pdf, mdr: spelled; km: a unit
  // Joined to nothing a reading would take with it.
  if (i > 0 && adjacent(i) &&
      !(is(i - 1, AtomKind::mark) && is_opening(line_.text[atoms_[i - 1].begin])))
    return false;
  bool stop_follows = false;
  if (i + 1 < n && adjacent(i + 1)) {
    if (!is(i + 1, AtomKind::mark)) return false;
    char32_t c = line_.text[atoms_[i + 1].begin];
    stop_follows = c == U'.';
    if (c == U'.') {
      // a full stop ends a sentence or an abbreviation, and ends no other reading
      if (i + 2 < n && adjacent(i + 2)) return false;
    } else if (std::u32string_view(U",;!?\")]}\u00BB\u201D\u2026").find(c) ==
               std::u32string_view::npos) {
      return false;
    }
  }
  if (!table_.may_start_reading(word)) return true;
  thread_local std::u32string buffer;
  return !table_.starts_reading(word, fold_into(word, buffer), stop_follows);
}

std::size_t Reader::chunk_end(std::size_t i) const {
  std::size_t j = i + 1;
  while (j < atoms_.size() && !atoms_[j].space_before) ++j;
  return j;
}

bool Reader::glue(std::u32string_view words, std::size_t first, std::size_t last) {
  // l'OM, l'av., d'un: a word elided into the next is said joined to it
  if (out_->empty() || words.empty()) return false;
  SpokenPiece& previous = out_->back();
  std::size_t begin = line_.offset[atoms_[first].begin];
  bool joined = previous.end == begin && !previous.words.empty() && previous.words.back() == '\'';
  // de 1 kg: d'un kilogramme
  bool elides = voice_.language() == TextLanguage::french && previous.words == "de" &&
                (words.substr(0, 3) == U"un " || words == U"un" || words.substr(0, 3) == U"une");
  if (!joined && !elides) return false;
  if (elides) previous.words = "d'";
  append_encoded(words, voice_.encoding(), previous.words);
  previous.end = line_.offset[atoms_[last - 1].end];
  return true;
}

void Reader::say(std::u32string_view words, std::size_t first, std::size_t last) {
  // French "cent" and "vingt" take no s before "mille": cinq cent mille
  std::u32string fixed;
  if (voice_.language() == TextLanguage::french &&
      words.find(U"s mille") != std::u32string_view::npos) {
    fixed.reserve(words.size());
    for (std::size_t k = 0; k < words.size(); ++k) {
      std::u32string_view rest = words.substr(k);
      bool plural_before_mille =
          rest.starts_with(U"cents mille") || rest.starts_with(U"vingts mille");
      if (plural_before_mille) {
        std::size_t s = rest.find(U's');  // the s of cents, vingts
        fixed.append(rest.substr(0, s));
        k += s;  // the loop steps over the s
        continue;
      }
      fixed.push_back(words[k]);
    }
    words = fixed;
  }
  // a $100 bill, a 1,000-page book: "a hundred", "a thousand" after the article
  // (but a 120 Hz display: a one hundred twenty)
  auto round_power = [&] {
    std::u32string digits;
    for (std::size_t k = first; k < last; ++k) {
      if (is(k, AtomKind::digits))
        digits += text(k);
      else if (!digits.empty() && !is_mark(k, U','))
        break;
    }
    return digits.size() >= 3 && digits[0] == U'1' &&
           digits.find_first_not_of(U'0', 1) == std::u32string::npos;
  };
  // the 1/4 lb burger, a ½ mile: "the quarter pound", "a half mile" after a
  // determiner, the fraction a part of what follows
  auto starts_with_word = [](std::u32string_view text, std::u32string_view word) {
    return text.starts_with(word) &&
           (text.size() == word.size() || text[word.size()] == U' ' || text[word.size()] == U'-');
  };
  if (voice_.language() == TextLanguage::english && first > 0 && atoms_[first].space_before &&
      words.starts_with(U"one ")) {
    std::u32string_view rest = words.substr(4);
    bool article = is_word(first - 1, U"a");
    if (article && round_power()) {
      for (std::u32string_view power : {U"hundred", U"thousand", U"million", U"billion"})
        if (starts_with_word(rest, power)) {
          words = rest;
          break;
        }
    } else if ((article || is_word(first - 1, U"the")) &&
               (starts_with_word(rest, U"half") || starts_with_word(rest, U"quarter"))) {
      words = rest;
    }
  }
  if (glue(words, first, last)) return;
  SpokenPiece piece;
  piece.begin = line_.offset[atoms_[first].begin];
  piece.end = line_.offset[atoms_[last - 1].end];
  append_encoded(words, voice_.encoding(), piece.words);
  out_->push_back(std::move(piece));
}

void Reader::say_groups(const std::vector<std::u32string>& groups, std::size_t first,
                        std::size_t last, SpokenPiece::Break between) {
  // The groups after the first go on pieces of no text of their own after it:
  // the whole is one written token.
  if (groups.empty()) return;
  say(groups[0], first, last);
  for (std::size_t g = 1; g < groups.size(); ++g) {
    out_->back().after = between;
    SpokenPiece piece;
    piece.begin = out_->back().end;
    piece.end = out_->back().end;
    append_encoded(groups[g], voice_.encoding(), piece.words);
    out_->push_back(std::move(piece));
  }
}

void Reader::say_word(std::size_t i) {
  std::u32string_view word = text(i);
  if (glue(word, i, i + 1)) return;
  SpokenPiece& piece = out_->emplace_back();
  piece.begin = line_.offset[atoms_[i].begin];
  piece.end = line_.offset[atoms_[i].end];
  char lower[32];
  if (line_.ascii && word.size() <= sizeof lower) {
    // What append_encoded makes of ASCII, in one go.
    for (std::size_t k = 0; k < word.size(); ++k) {
      char32_t c = word[k];
      lower[k] = static_cast<char>(c >= U'A' && c <= U'Z' ? c + 0x20 : c);
    }
    piece.words.assign(lower, word.size());
    return;
  }
  piece.words.reserve(word.size());
  append_encoded(word, voice_.encoding(), piece.words);
}

void Reader::say_break(SpokenPiece::Break kind, std::size_t first, std::size_t last) {
  // Marks in a row give one break, the strongest of them.
  if (!out_->empty() && out_->back().words.empty() &&
      out_->back().after != SpokenPiece::Break::none &&
      out_->back().end == line_.offset[atoms_[first].begin]) {
    SpokenPiece& last_piece = out_->back();
    last_piece.end = line_.offset[atoms_[last - 1].end];
    if (kind > last_piece.after) last_piece.after = kind;
    return;
  }
  SpokenPiece piece;
  piece.begin = line_.offset[atoms_[first].begin];
  piece.end = line_.offset[atoms_[last - 1].end];
  piece.after = kind;
  out_->push_back(std::move(piece));
}

std::u32string Reader::comparison_verb(char32_t sign, std::size_t first, std::size_t last) const {
  // x > 5, a ≠ b: a comparison between a number or a letter and what follows
  // is said with its verb ("x is greater than five"); the load < 100 kg is not
  if (std::u32string_view(U"<>\u2264\u2265\u2260\u2248").find(sign) == std::u32string_view::npos)
    return {};
  const std::size_t n = atoms_.size();
  if (first == 0 || !atoms_[first].space_before || last >= n || !atoms_[last].space_before)
    return {};
  std::size_t k = first - 1;
  bool operand = is(k, AtomKind::digits) || (is(k, AtomKind::letters) && text(k).size() == 1) ||
                 is_mark(k, U')');
  const std::u32string* verb = table_.find_word(U"comparison-verb");
  return operand && verb != nullptr ? *verb + U" " : std::u32string();
}

std::u32string Reader::spelled(std::u32string_view letters) const {
  std::u32string words;
  for (char32_t c : letters) {
    if (is_apostrophe(c)) continue;
    if (!words.empty()) words += U' ';
    std::u32string letter(1, c);
    std::u32string key = U"letter-" + fold(letter);
    std::u32string name = table_.word(key);
    words += name == key ? fold(letter) : name;
  }
  return words;
}

void Reader::say_spelled(std::u32string_view letters, std::size_t first, std::size_t last) {
  say(spelled(letters), first, last);
}

bool Reader::sentence_follows(std::size_t i) const {
  while (i < atoms_.size() && is(i, AtomKind::mark) && is_opening(line_.text[atoms_[i].begin])) ++i;
  if (i >= atoms_.size()) return true;
  switch (atoms_[i].kind) {
    case AtomKind::letters:
      return capitalised(i);
    case AtomKind::digits:
      return true;
    case AtomKind::tag:
      return true;
    case AtomKind::mark: {
      char32_t c = line_.text[atoms_[i].begin];
      return c == U'-' || c == 0x2013 || c == 0x2014 || (char_type(c) == U_CURRENCY_SYMBOL);
    }
  }
  return false;
}

void Reader::read(SpokenText& out) {
  out_ = &out;
  out.reserve(out.size() + atoms_.size());
  std::size_t i = 0;
  while (i < atoms_.size()) {
    std::size_t j = read_at(i);
    i = j > i ? j : i + 1;
  }
  out_ = nullptr;
}

std::size_t Reader::read_at(std::size_t i) {
  switch (atoms_[i].kind) {
    case AtomKind::tag: {
      // A tag for the rules goes to the tokenizer as it was written.
      SpokenPiece piece;
      piece.begin = line_.offset[atoms_[i].begin];
      piece.end = line_.offset[atoms_[i].end];
      piece.words = std::string(bytes_.substr(piece.begin, piece.end - piece.begin));
      out_->push_back(std::move(piece));
      return i + 1;
    }
    case AtomKind::digits:
      return read_numeric(i);
    case AtomKind::letters:
      return read_word(i);
    case AtomKind::mark:
      return read_mark(i);
  }
  return i + 1;
}

std::size_t Reader::read_mark(std::size_t i) {
  char32_t c = line_.text[atoms_[i].begin];
  std::size_t n = atoms_.size();

  // Marks that open a number: a currency, a sign, a number sign, a decimal mark.
  if (std::size_t j = read_numeric(i); j > i) return j;
  // Sec. 3(b), 5(1): the part of a numbered section, said without a pause
  if (c == U'(' && i > 0 && adjacent(i) &&
      (is(i - 1, AtomKind::digits) || (is_mark(i - 1, U')') && i == section_part_end_)) &&
      i + 2 < n && adjacent(i + 1) && adjacent(i + 2) && is_mark(i + 2, U')') &&
      ((is(i + 1, AtomKind::letters) && text(i + 1).size() == 1) ||
       (is(i + 1, AtomKind::digits) && text(i + 1).size() <= 2))) {
    if (is(i + 1, AtomKind::letters)) {
      say_spelled(text(i + 1), i, i + 3);
    } else {
      std::int64_t part = 0;
      for (char32_t d : text(i + 1)) part = part * 10 + digit_value(d);
      say(cardinal(part), i, i + 3);
    }
    section_part_end_ = i + 3;  // 5(1)(b): the parts go on
    return i + 3;
  }
  // f(x), g(t): a function of its variable
  if (c == U'(' && i > 0 && adjacent(i) && is(i - 1, AtomKind::letters) &&
      text(i - 1).size() == 1 && i + 2 < n && adjacent(i + 1) && is(i + 1, AtomKind::letters) &&
      text(i + 1).size() == 1 && adjacent(i + 2) && is_mark(i + 2, U')') &&
      (i + 3 >= n || !adjacent(i + 3) || !is(i + 3, AtomKind::letters))) {
    if (const std::u32string* of = table_.find_word(U"function-of")) {
      say(*of + U" " + fold(text(i + 1)), i, i + 3);
      return i + 3;
    }
  }
  if (c == U'(') {
    if (std::size_t j = read_phone(i); j > i) return j;
  }

  if (std::size_t j = read_times(i); j > i) return j;
  if (std::size_t j = read_marks_as_one(i); j > i) return j;
  // 5! = 120: a factorial, before the sign of a sum or in one
  if (c == U'!' && i > 0 && adjacent(i) && is(i - 1, AtomKind::digits) && i + 1 < n &&
      atoms_[i + 1].space_before && is(i + 1, AtomKind::mark) && is_mark_of(i + 1, U"=+\u00D7/")) {
    if (const std::u32string* factorial = table_.find_word(U"factorial")) {
      say(*factorial, i, i + 1);
      return i + 1;
    }
  }
  if (kSentenceMarks.find(c) != std::u32string_view::npos) {
    std::size_t j = i + 1;
    while (j < n && adjacent(j) && is_mark_of(j, kSentenceMarks)) ++j;
    std::size_t k = j;
    // closing quotes and brackets, and a footnote's superscript or star
    // (so.² Then, tax.* Then)
    while (k < n && adjacent(k) && is(k, AtomKind::mark) &&
           (is_closing(line_.text[atoms_[k].begin]) ||
            is_superscript_digit(line_.text[atoms_[k].begin]) ||
            (line_.text[atoms_[k].begin] == U'*' && (k + 1 >= n || atoms_[k + 1].space_before))))
      ++k;
    // art. L. 121-1: one capital and its full stop before a number is a
    // letter of the number's name, not the end of a sentence
    bool letter_of_number = c == U'.' && j == i + 1 && i > 0 && adjacent(i) &&
                            is(i - 1, AtomKind::letters) && text(i - 1).size() == 1 &&
                            is_upper(text(i - 1)[0]) && k < n && is(k, AtomKind::digits) &&
                            atoms_[k].space_before;
    if (!letter_of_number && sentence_follows(k)) {
      say_break(SpokenPiece::Break::sentence, i, k);
      return k;
    }
    // Inside a sentence: a full stop after a word no table knows says
    // nothing; an ellipsis, a question or an exclamation pauses.
    bool stop_only = c == U'.' && j == i + 1;
    say_break(stop_only ? SpokenPiece::Break::none : SpokenPiece::Break::pause, i, j);
    return j;
  }

  // [12] right after a word: a footnote, not read
  if (c == U'[' && adjacent(i) && i > 0 && i + 2 < n && is(i + 1, AtomKind::digits) &&
      adjacent(i + 1) && is_mark(i + 2, U']') && adjacent(i + 2)) {
    say_break(SpokenPiece::Break::none, i, i + 3);
    return i + 3;
  }
  if (kPauseMarks.find(c) != std::u32string_view::npos) {
    say_break(SpokenPiece::Break::pause, i, i + 1);
    return i + 1;
  }
  // "£10 • Free delivery", "Rain 60% · High 68°F": a bullet, or a middle dot
  // set apart by spaces, parts the line as a comma would.
  if (c == 0x2022 || c == 0x2219 || c == 0x25E6 || c == 0x2023 ||
      (c == 0xB7 && atoms_[i].space_before && (i + 1 >= n || atoms_[i + 1].space_before))) {
    say_break(SpokenPiece::Break::pause, i, i + 1);
    return i + 1;
  }
  if (c == U'-' || c == 0x2013 || c == 0x2212) {
    // 3/1–3/31: from one date to the other
    if (c != 0x2212 && i == last_date_end_ && i + 2 < n && is(i + 1, AtomKind::digits) &&
        adjacent(i + 2) && is_mark(i + 2, U'/')) {
      say(table_.word(U"to"), i, i + 1);
      return i + 1;
    }
    // Gates A1–A20, rows B2-B9: from one code of a letter and a number to the other
    if (c != 0x2212 && i >= 2 && adjacent(i) && is(i - 1, AtomKind::digits) &&
        is(i - 2, AtomKind::letters) && adjacent(i - 1) && text(i - 2).size() == 1 &&
        is_upper(text(i - 2)[0]) && (i == 2 || atoms_[i - 2].space_before) && i + 2 < n &&
        adjacent(i + 1) && text(i + 1) == text(i - 2) && adjacent(i + 2) &&
        is(i + 2, AtomKind::digits) &&
        (i + 3 >= n || !adjacent(i + 3) || is(i + 3, AtomKind::mark))) {
      say(table_.word(U"to"), i, i + 1);
      return i + 1;
    }
    // rows A–F, grades K–5: from one letter to another after a word of what they name
    if (c != 0x2212 && i >= 2 && adjacent(i) && is(i - 1, AtomKind::letters) &&
        text(i - 1).size() == 1 && is_upper(text(i - 1)[0]) && atoms_[i - 1].space_before &&
        is(i - 2, AtomKind::letters) && table_.in_list("letter-range-before", fold(text(i - 2))) &&
        i + 1 < n && adjacent(i + 1) && is(i + 1, AtomKind::letters) && text(i + 1).size() == 1 &&
        is_upper(text(i + 1)[0]) && text(i + 1)[0] > text(i - 1)[0] &&
        (i + 2 >= n || !adjacent(i + 2) || is(i + 2, AtomKind::mark))) {
      say(table_.word(U"to"), i, i + 1);
      return i + 1;
    }
    bool spaced = atoms_[i].space_before && (i + 1 >= n || atoms_[i + 1].space_before);
    // Between two numbers set apart by spaces, or between variables (a − b,
    // x - y), or written as the minus sign: the minus of a sum.
    auto operand = [&](std::size_t k) {
      return k < n && (is(k, AtomKind::digits) ||
                       (is(k, AtomKind::letters) && text(k).size() == 1 && is_lower(text(k)[0])) ||
                       // x² − 1: a power before it
                       (k + 1 == i && is(k, AtomKind::mark) &&
                        (is_superscript_digit(line_.text[atoms_[k].begin]))));
    };
    if ((spaced && i > 0 && operand(i - 1) && operand(i + 1) &&
         (c == 0x2212 || is(i - 1, AtomKind::digits) == is(i + 1, AtomKind::digits))) ||
        (c == 0x2212 && i > 0 && (operand(i - 1) || is_mark(i - 1, U')')) && operand(i + 1))) {
      say(table_.word(U"minus"), i, i + 1);
      return i + 1;
    }
    // A dash set apart, or two hyphens, pauses; a hyphen inside a word says nothing.
    // (the dose–response curve: an en dash joining two words is a hyphen)
    bool joins_words = c == 0x2013 && i > 0 && adjacent(i) && is(i - 1, AtomKind::letters) &&
                       i + 1 < n && adjacent(i + 1) && is(i + 1, AtomKind::letters);
    if (spaced || (c == 0x2013 && !joins_words) ||
        (i + 1 < n && adjacent(i + 1) && is_mark(i + 1, U'-'))) {
      std::size_t j = i + 1;
      while (j < n && adjacent(j) && is_mark(j, U'-')) ++j;
      say_break(SpokenPiece::Break::pause, i, j);
      return j;
    }
    say_break(SpokenPiece::Break::none, i, i + 1);
    return i + 1;
  }
  if (is_quote(c)) {
    say_break(SpokenPiece::Break::none, i, i + 1);
    return i + 1;
  }
  if (c == U'/') {
    // f/1.8, f/11: the aperture is said without its slash
    if (i > 0 && adjacent(i) && is_word(i - 1, U"f") && (i == 1 || atoms_[i - 1].space_before) &&
        i + 1 < n && adjacent(i + 1) && is(i + 1, AtomKind::digits)) {
      say_break(SpokenPiece::Break::none, i, i + 1);
      return i + 1;
    }
    // HTTP/2, PS/2: a version after a name in capitals, without the slash
    if (i > 0 && adjacent(i) && is(i - 1, AtomKind::letters) && text(i - 1).size() >= 2 &&
        all_capitals(i - 1) && i + 1 < n && adjacent(i + 1) && is(i + 1, AtomKind::digits) &&
        text(i + 1).size() == 1 &&
        (i + 2 >= n || !adjacent(i + 2) ||
         (is_mark(i + 2, U'.') && i + 3 < n && adjacent(i + 3) && is(i + 3, AtomKind::digits) &&
          (i + 4 >= n || !adjacent(i + 4) || !is(i + 4, AtomKind::digits))) ||
         // (supports HTTP/2.: the full stop of the sentence)
         (is_mark(i + 2, U'.') && (i + 3 >= n || atoms_[i + 3].space_before)) ||
         (is(i + 2, AtomKind::mark) && !is_mark(i + 2, U'/') && !is_mark(i + 2, U'.')))) {
      say_break(SpokenPiece::Break::none, i, i + 1);
      return i + 1;
    }
    // $25/$35, 15 €/20 €: two prices, one or the other
    auto price_before = [&] {
      std::size_t k = i;
      while (k > 0 && adjacent(k) &&
             (is(k - 1, AtomKind::digits) ||
              (is_mark_of(k - 1, U".,") && k > 1 && is(k - 2, AtomKind::digits))))
        --k;
      const Currency* currency;
      if (k < i && k > 0 && match_currency(k - 1, currency) == k) return true;
      return k == i && i > 1 && match_currency(i - 1, currency) == i && is(i - 2, AtomKind::digits);
    };
    auto price_after = [&] {
      if (!(i + 1 < n && adjacent(i + 1))) return false;
      if (currency_before_digits(i + 1)) return true;
      Number number;
      const Currency* currency;
      return parse_number(i + 1, number) && number.end < n &&
             match_currency(number.end, currency) > number.end;
    };
    if (adjacent(i) && price_after() && price_before()) {
      say(table_.word(U"or"), i, i + 1);
      return i + 1;
    }
    // 150 kg / 330 lb, 3BR/2BA: one measure, then the same in other units
    // (the unit after the number before the slash ends at the slash)
    auto measure_before = [&] {
      const Unit* unit;
      for (std::size_t k = i - 1; k > 0 && i - k < 3; --k)
        if (is(k - 1, AtomKind::digits)) return match_unit(k, unit) == i;
      return false;
    };
    auto measure_after = [&] {
      Number number;
      const Unit* unit;
      return i + 1 < n && parse_number(i + 1, number) && number.end < n &&
             match_unit(number.end, unit) > number.end;
    };
    if (i > 0 && is(i - 1, AtomKind::letters) && measure_after() && measure_before()) {
      say_break(SpokenPiece::Break::pause, i, i + 1);
      return i + 1;
    }
    // and/or, his/her: said as "or" between words; otherwise a slash.
    bool words = i > 0 && is(i - 1, AtomKind::letters) && adjacent(i) && adjacent(i + 1) &&
                 is(i + 1, AtomKind::letters);
    if (words) {
      if (all_capitals(i - 1) && all_capitals(i + 1)) {
        say_break(SpokenPiece::Break::none, i, i + 1);
      } else if (is_word(i - 1, table_.word(U"or")) || is_word(i + 1, table_.word(U"or"))) {
        say_break(SpokenPiece::Break::none, i, i + 1);
      } else {
        say(table_.word(U"or"), i, i + 1);
      }
      return i + 1;
    }
  }
  // x², 10⁻³, H₂O; ², ¹ after a word or a full stop: a footnote mark
  if (std::size_t j = read_other_number(i); j > i) return j;
  // "see you @ 5": a sign set apart by spaces stands for the word
  if (c == U'@' && atoms_[i].space_before && i + 1 < n && atoms_[i + 1].space_before) {
    say(table_.word(U"at"), i, i + 1);
    return i + 1;
  }
  // §§ 101–105: sections
  if (c == 0xA7 && i + 1 < n && adjacent(i + 1) && is_mark(i + 1, 0xA7)) {
    if (const std::u32string* sections = table_.find_word(U"sections")) {
      say(*sections, i, i + 2);
      return i + 2;
    }
  }
  // Ctrl+Alt+Del, Cmd+C: keys pressed together, without a word between them
  if (c == U'+' && i > 0 && adjacent(i) && i + 1 < n && adjacent(i + 1) &&
      is(i - 1, AtomKind::letters) &&
      (is(i + 1, AtomKind::letters) || is(i + 1, AtomKind::digits)) &&
      (table_.in_list("key-names", text(i - 1)) || table_.in_list("key-names", text(i + 1)))) {
    say_break(SpokenPiece::Break::none, i, i + 1);
    return i + 1;
  }
  // Dial *67, *86#: a star code is keyed, its digits one by one
  if (c == U'*' && (i == 0 || atoms_[i].space_before) && i + 1 < n && adjacent(i + 1) &&
      is(i + 1, AtomKind::digits) && text(i + 1).size() <= 4 &&
      (i + 2 >= n || !adjacent(i + 2) || is_mark(i + 2, U'#') ||
       (is(i + 2, AtomKind::mark) && !is_mark(i + 2, U'*') && !is_mark(i + 2, U'.') &&
        !is_mark(i + 2, U',')))) {
    if (const std::u32string* star = table_.find_word(U"key-*")) {
      std::u32string words = *star + U" " + digits_one_by_one(text(i + 1));
      std::size_t j = i + 2;
      if (j < n && adjacent(j) && is_mark(j, U'#')) {
        words += U" " + table_.word(U"key-#");
        ++j;
      }
      say(words, i, j);
      return j;
    }
  }
  // Press # to go back: the keys of a telephone after a word that presses them
  if ((c == U'#' || c == U'*') && i > 0 && is(i - 1, AtomKind::letters) && atoms_[i].space_before &&
      table_.in_list("key-verbs", fold(text(i - 1))) &&
      (i + 1 >= n || atoms_[i + 1].space_before || is(i + 1, AtomKind::mark))) {
    std::u32string key = U"key-" + std::u32string(1, c);
    std::u32string word = table_.word(key);
    if (word != key) {
      say(word, i, i + 1);
      return i + 1;
    }
  }
  // Acme®, Windows™: the mark of a name joined to it is not read out
  if ((c == 0xAE || c == 0x2122 || c == 0x2120) && i > 0 && adjacent(i) &&
      !is(i - 1, AtomKind::mark)) {
    say_break(SpokenPiece::Break::none, i, i + 1);
    return i + 1;
  }
  // A fraction written as one character.
  double value = numeric_value(c);
  if (value != U_NO_NUMERIC_VALUE) {
    if (std::size_t j = read_fraction(i); j > i) return j;
  }
  if (const std::u32string* reading = table_.symbol(c)) {
    say(comparison_verb(c, i, i + 1) + *reading, i, i + 1);
    return i + 1;
  }
  // Other symbols are said by their names where the language reads them.
  int8_t type = char_type(c);
  bool symbol = type == U_MATH_SYMBOL || type == U_CURRENCY_SYMBOL || type == U_OTHER_SYMBOL ||
                type == U_MODIFIER_SYMBOL;
  // Emoji and their pictographs say nothing: a reader does not read them out.
  bool emoji =
      (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0xFE0F ||
      (c >= 0x1F1E6 && c <= 0x1F1FF) || c == 0x20E3 ||
      // ICU's emoji data is only loaded for what could be one (⌚ and after)
      (c >= 0x231A && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_PRESENTATION));
  if (symbol && !emoji && voice_.language() == TextLanguage::english && c > 0x7F) {
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    int32_t length =
        u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    if (U_SUCCESS(status) && length > 0 && length < static_cast<int32_t>(sizeof name)) {
      std::u32string words;
      for (int32_t k = 0; k < length; ++k) {
        char b = name[k];
        words += (b == '-' || b == '_') ? U' ' : static_cast<char32_t>(b);
      }
      say(words, i, i + 1);
      return i + 1;
    }
  }
  say_break(SpokenPiece::Break::none, i, i + 1);
  return i + 1;
}

std::u32string Reader::drawn_out_word(std::u32string_view written) const {
  // The runs of three or more of one letter, each said once or twice.
  struct Run {
    std::size_t begin, size;
  };
  std::vector<Run> runs;
  for (std::size_t k = 0; k < written.size();) {
    std::size_t j = k + 1;
    while (j < written.size() && written[j] == written[k]) ++j;
    if (j - k >= 3 && is_letter(written[k])) runs.push_back({k, j - k});
    if (runs.size() > 4) return {};
    k = j;
  }
  if (runs.empty() || (runs.size() == 1 && runs[0].size == written.size())) return {};
  for (std::size_t k = 1; k < written.size(); ++k)
    if (is_upper(written[k])) return {};  // NOOO, ZZZ: capitals are read as such
  std::u32string folded = fold(written);
  std::string encoded;
  append_encoded(folded, voice_.encoding(), encoded);
  // (oooh: a word of the list as it is written)
  if (table_.in_list("drawn-out-words", folded) || voice_.knows(encoded)) return {};
  // goood: good before god; sooo: so
  for (unsigned once = 0; once < (1u << runs.size()); ++once) {
    std::u32string word;
    std::size_t at = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      word.append(folded, at, runs[r].begin - at);
      word.append((once >> r) & 1 ? 1 : 2, folded[runs[r].begin]);
      at = runs[r].begin + runs[r].size;
    }
    word.append(folded, at);
    encoded.clear();
    append_encoded(word, voice_.encoding(), encoded);
    if (table_.in_list("drawn-out-words", word) || voice_.knows(encoded)) return word;
  }
  return {};
}

std::size_t Reader::read_word(std::size_t i) {
  // "a) Remove the cover", "ii. Tighten": the label of a list item at the head
  // of the line is said without a pause or a sentence's end.
  if (i == 0 && atoms_.size() > 2 && adjacent(1) && (is_mark(1, U')') || is_mark(1, U'.')) &&
      atoms_[2].space_before && capitalised(2) && text(0).size() <= 4) {
    std::u32string_view label = text(0);
    std::u32string upper;
    for (char32_t c : label) upper += c >= U'a' && c <= U'z' ? c - 0x20 : c;
    bool letter = label.size() == 1 && is_lower(label[0]) && is_mark(1, U')');
    // ii., iv.: a numeral in lower case (M. and C. are titles and initials)
    bool lower = true;
    for (char32_t c : label) lower = lower && is_lower(c);
    int value = lower && (label.size() >= 2 || label == U"i" || label == U"v" || label == U"x")
                    ? roman_numeral(upper)
                    : 0;
    if (letter || value > 0) {
      say(letter ? std::u32string(label) : cardinal(value), 0, 2);
      return 2;
    }
  }
  if (plain_word(i)) {
    say_word(i);
    return i + 1;
  }
  // Sizes S–XL, size M, Size: XXL: the letters of clothes' sizes by their words
  // (looked up only for capitals a size is written with: X, S, M, L)
  auto size_letters = [&](std::size_t k) {
    std::u32string_view w = text(k);
    return w.size() <= 3 && w.find_first_not_of(U"XSML") == std::u32string_view::npos;
  };
  if (const std::u32string* size =
          size_letters(i) ? table_.find_word(U"size-" + std::u32string(text(i))) : nullptr;
      size != nullptr &&
      (i + 1 >= atoms_.size() || !adjacent(i + 1) || is(i + 1, AtomKind::mark))) {
    std::size_t k = i;
    if (k > 0 && is_mark(k - 1, U':')) --k;
    bool after_size =
        k > 0 && is(k - 1, AtomKind::letters) && table_.in_list("size-words", fold(text(k - 1)));
    const std::u32string* last =
        i + 2 < atoms_.size() && adjacent(i + 1) && is_mark_of(i + 1, U"-\u2013") &&
                adjacent(i + 2) && is(i + 2, AtomKind::letters) &&
                (i + 3 >= atoms_.size() || !adjacent(i + 3) || is(i + 3, AtomKind::mark)) &&
                size_letters(i + 2)
            ? table_.find_word(U"size-" + std::u32string(text(i + 2)))
            : nullptr;
    if (last != nullptr && (after_size || text(i).size() >= 2 || text(i + 2).size() >= 2)) {
      say(*size + U" " + table_.word(U"to") + U" " + *last, i, i + 3);
      return i + 3;
    }
    if (after_size && last == nullptr &&
        !(i + 2 < atoms_.size() && adjacent(i + 1) && is_mark_of(i + 1, U"-\u2013"))) {
      say(*size, i, i + 1);
      return i + 1;
    }
  }
  // Sen. Ruiz (D-Calif.), (R-TX): the party before the state
  if (const std::u32string* party =
          text(i).size() == 1 && i > 0 && is_mark(i - 1, U'(') && i + 2 < atoms_.size() &&
                  adjacent(i + 1) && is_mark(i + 1, U'-') && adjacent(i + 2) &&
                  capitalised(i + 2) &&
                  // (a state's abbreviation or code after it; not D-Day)
                  ((i + 3 < atoms_.size() && adjacent(i + 3) && is_mark(i + 3, U'.')) ||
                   (text(i + 2).size() == 2 && all_capitals(i + 2)))
              ? table_.find_word(U"party-" + std::u32string(text(i)))
              : nullptr) {
    say(*party, i, i + 2);
    return i + 2;
  }
  // rock 'n' roll, rock 'n roll: "and" between two words
  if (std::u32string_view w = text(i); w.size() >= 2 && w.size() <= 3 && is_apostrophe(w[0]) &&
                                       w[1] == U'n' && (w.size() == 2 || is_apostrophe(w[2])) &&
                                       voice_.language() == TextLanguage::english && i > 0 &&
                                       atoms_[i].space_before && is(i - 1, AtomKind::letters) &&
                                       !table_.in_list("determiners", fold(text(i - 1))) &&
                                       !table_.in_list("articles", fold(text(i - 1)))) {
    std::size_t end = i + 1;
    if (end < atoms_.size() && adjacent(end) && is(end, AtomKind::mark) &&
        is_apostrophe(line_.text[atoms_[end].begin]))
      ++end;
    if (end < atoms_.size() && atoms_[end].space_before && is(end, AtomKind::letters)) {
      say(table_.word(U"and"), i, end);
      return end;
    }
  }
  // @cityparks, #throwbackthursday: the words a handle or a hashtag runs together
  if (i > 0 && adjacent(i) && is_mark_of(i - 1, U"@#") && (i == 1 || atoms_[i - 1].space_before) &&
      !shouting_) {
    std::u32string_view w = text(i);
    bool small = true;
    for (char32_t c : w) small = small && is_lower(c);
    std::string encoded;
    if (small && (append_encoded(w, voice_.encoding(), encoded), !voice_.knows(encoded))) {
      if (std::u32string run = run_together_words(w); !run.empty()) {
        say(run, i, i + 1);
        return i + 1;
      }
    }
  }
  // sooo good, yesss, pleeease: a word with a letter drawn out for emphasis is
  // said as the word the voice knows
  if (std::u32string word = drawn_out_word(text(i)); !word.empty()) {
    say(word, i, i + 1);
    return i + 1;
  }
  // seven a m: the letters of a.m. written apart
  if (text(i) == U"a" && meridiem_letters(i)) {
    say(spelled(U"a") + U" m", i, i + 2);
    return i + 2;
  }
  // E = mc², πr²: a short product of letters raised to a square or a cube
  if (std::size_t n = atoms_.size();
      i + 1 < n && adjacent(i + 1) && is(i + 1, AtomKind::mark) &&
      (i + 2 >= n || !adjacent(i + 2) || is(i + 2, AtomKind::mark))) {
    char32_t power = line_.text[atoms_[i + 1].begin];
    std::u32string_view letters = text(i);
    std::string encoded;
    if ((power == 0xB2 || power == 0xB3) && letters.size() <= 3 &&
        (letters.size() == 1 ||
         (append_encoded(fold(letters), voice_.encoding(), encoded), !voice_.knows(encoded)))) {
      std::u32string words;
      for (char32_t c : letters) {
        const std::u32string* name = c > 0x7F ? table_.symbol(c) : nullptr;
        if (!words.empty()) words += U' ';
        // a² + b²: a letter alone is said as the other single letters are
        words += name != nullptr       ? *name
                 : letters.size() == 1 ? fold(std::u32string_view(&c, 1))
                                       : spelled(std::u32string_view(&c, 1));
      }
      words += U' ';
      words += table_.word(power == 0xB2 ? U"squared" : U"cubed");
      say(words, i, i + 2);
      return i + 2;
    }
  }
  // K-12, grades K–5: from kindergarten through a grade
  if (text(i) == U"K" && i + 2 < atoms_.size() && adjacent(i + 1) &&
      is_mark_of(i + 1, U"-\u2013") && adjacent(i + 2) && is(i + 2, AtomKind::digits) &&
      text(i + 2).size() <= 2 &&
      (i + 3 >= atoms_.size() || !adjacent(i + 3) || is(i + 3, AtomKind::mark))) {
    if (const std::u32string* through = table_.find_word(U"grades-through")) {
      std::int64_t grade = 0;
      for (char32_t d : text(i + 2)) grade = grade * 10 + digit_value(d);
      // (but K-9, the police dog)
      if (grade >= 1 && grade <= 12 && grade != 9) {
        say(spelled(U"K") + U" " + *through + U" " + cardinal(grade), i, i + 3);
        return i + 3;
      }
    }
  }
  // v2, v1.2.3: a version
  // (a V6 engine, the V2 rocket: a capital V is a letter)
  if (text(i) == U"v" && i + 1 < atoms_.size() && adjacent(i + 1) && is(i + 1, AtomKind::digits) &&
      (i == 0 || atoms_[i].space_before)) {
    if (const std::u32string* version = table_.find_word(U"version-word")) {
      say(*version, i, i + 1);
      return i + 1;
    }
  }
  // π alone: a letter that the table reads as a symbol
  if (text(i).size() == 1 && !is_upper(text(i)[0]) && text(i)[0] > 0x7F) {
    if (const std::u32string* reading = table_.symbol(text(i)[0])) {
      say(*reading, i, i + 1);
      return i + 1;
    }
  }
  if (std::size_t j = read_address(i); j > i) return j;
  if (std::size_t j = read_times(i); j > i) return j;
  // A currency written as a code before its amount: USD 10, CHF 15.
  const Currency* currency;
  if (std::size_t j = match_currency(i, currency);
      j > i && j < atoms_.size() && is(j, AtomKind::digits))
    return read_quantity(i);
  if (std::size_t j = read_weekday_range(i); j > i) return j;
  if (std::size_t j = read_date_from_month(i); j > i) return j;
  if (std::size_t j = read_abbreviation(i); j > i) return j;
  if (std::size_t j = read_roman(i); j > i) return j;
  if (std::size_t j = read_initials(i); j > i) return j;
  if (std::size_t j = read_acronym(i); j > i) return j;
  if (std::size_t j = read_code(i); j > i) return j;
  if (std::size_t j = read_letters_and_digits(i); j > i) return j;
  // pH, dB: a short word with a capital after its first letter is spelled
  std::u32string_view word = text(i);
  // NaCl, KCl, NaOH: a chemical formula, its symbols spelled
  if (chemical_formula(word)) {
    say_spelled(word, i, i + 1);
    return i + 1;
  }
  if (word.size() <= 3 && word.size() >= 2) {
    bool inner_capital = false;
    for (std::size_t k = 1; k < word.size(); ++k)
      inner_capital = inner_capital || is_upper(word[k]);
    if (inner_capital && !is_upper(word[0])) {
      say_spelled(word, i, i + 1);
      return i + 1;
    }
  }
  // pdf, html, mdr: a short word without a vowel that the voice does not
  // know is spelled, save the interjections the table lists (hmm, shh).
  // Tables of languages whose rules learnt such words from their lexicon
  // (English) leave them to the rules.
  // au km 42, les km parcourus: a unit's symbol alone, said as its name
  if (vowelless(word) && table_.in_list("standalone-units", word)) {
    const Unit* unit = table_.unit(word);
    // (9.46 × 10^12 km, 10³ km: after a power, kilometers)
    bool plural =
        (i > 0 && is(i - 1, AtomKind::letters) &&
         table_.in_list("plural-determiners", fold(text(i - 1)))) ||
        (i > 1 && is(i - 1, AtomKind::digits) && adjacent(i - 1) && is_mark(i - 2, U'^')) ||
        (i > 0 && is(i - 1, AtomKind::mark) &&
         is_superscript_digit(line_.text[atoms_[i - 1].begin]));
    if (unit != nullptr &&
        !(i + 1 < atoms_.size() && adjacent(i + 1) && !is(i + 1, AtomKind::mark))) {
      say(plural ? unit->plural : unit->singular, i, i + 1);
      return i + 1;
    }
  }
  if (spells_vowelless_ && vowelless(word)) {
    std::u32string folded = fold(word);
    std::string encoded;
    append_encoded(folded, voice_.encoding(), encoded);
    if (!table_.in_list("said-as-words", folded) && !voice_.knows(encoded)) {
      say_spelled(word, i, i + 1);
      return i + 1;
    }
  }
  if (std::u32string parts = camel_case_parts(word); !parts.empty()) {
    say(parts, i, i + 1);
    return i + 1;
  }
  say_word(i);
  return i + 1;
}

// Symbols of elements run together, one of two letters at least and two
// symbols at least: NaCl, HCl, MgO, NaOH.
bool Reader::chemical_formula(std::u32string_view word) const {
  if (word.size() < 3 || word.size() > 10 || !is_upper(word[0])) return false;
  std::size_t symbols = 0;
  bool two_letters = false;
  for (std::size_t k = 0; k < word.size();) {
    if (!is_upper(word[k])) return false;
    std::size_t length = k + 1 < word.size() && is_lower(word[k + 1]) ? 2 : 1;
    if (!table_.in_list("element-symbols", word.substr(k, length))) return false;
    two_letters = two_letters || length == 2;
    ++symbols;
    k += length;
  }
  return symbols >= 2 && two_letters;
}

// YouTube, #ThrowbackThursday, iPhone: words run together, each starting
// with its capital, said one by one; names that keep a capital inside
// (McDonald, DeVito, LaGuardia, O'Neil) and words the voice knows stay whole.
std::u32string Reader::camel_case_parts(std::u32string_view word) const {
  if (word.size() < 4 || word.size() > 64) return {};
  // NWSBoston, XMLHttpRequest: capitals run into a word that starts with the
  // last of them; they are spelled (or said, as NASA is), the word read on
  std::size_t run = 0;
  while (run < word.size() && is_upper(word[run])) ++run;
  // (three capitals at least before the word's own: USEnauts, IBMese and
  // POPped are one word)
  if (run >= 4 && run <= 7 && run + 2 < word.size() && is_lower(word[run]) &&
      is_lower(word[run + 1]) && is_lower(word[run + 2])) {
    std::u32string_view capitals = word.substr(0, run - 1), rest = word.substr(run - 1);
    for (char32_t c : rest)
      if (!is_letter(c)) return {};
    std::u32string more = camel_case_parts(rest);
    // (the word after them one a reader can say: not GRAMmar's "Mmar")
    if (more.empty() &&
        (rest.size() < 5 || rest[1] == fold(rest.substr(0, 1))[0] || !pronounceable(fold(rest))))
      return {};
    // (as NASA is said, SPARC: four capitals and more that read as a word)
    bool said = table_.in_list("acronym-word", capitals) ||
                (capitals.size() >= 4 && pronounceable(fold(capitals)));
    std::u32string parts = said ? std::u32string(capitals) : spelled(capitals);
    parts += U' ';
    parts += more.empty() ? std::u32string(rest) : more;
    return parts;
  }
  // macOS: small letters, then two capitals that are spelled
  if (word.size() >= 5) {
    std::size_t k = 0;
    while (k < word.size() && is_lower(word[k])) ++k;
    if (k >= 3 && word.size() - k == 2 && is_upper(word[k]) && is_upper(word[k + 1])) {
      std::string whole;
      append_encoded(fold(word), voice_.encoding(), whole);
      if (voice_.knows(whole)) return {};
      return std::u32string(word.substr(0, k)) + U" " + spelled(word.substr(k));
    }
  }
  std::u32string parts;
  std::size_t start = 0, count = 0;
  for (std::size_t k = 1; k < word.size(); ++k) {
    if (!(is_lower(word[k - 1]) && is_upper(word[k]))) continue;
    // each part a word of three letters or more (BuGless, MaDsen, NyQuil are
    // one word), but for a small letter in front (iPhone, eBay)
    if (k - start < 3 && !(start == 0 && k == 1 && is_lower(word[0])) &&
        !table_.in_list("short-words", word.substr(start, k - start)))
      return {};
    // a name's prefix: Mc, Mac, De, Di, Du, La, Le, Van, Von
    if (start == 0 && is_upper(word[0]) &&
        table_.in_list("name-prefixes", std::u32string(word.substr(0, k))))
      return {};
    if (!parts.empty()) parts += U' ';
    parts += word.substr(start, k - start);
    start = k;
    ++count;
  }
  // SysV, seeS, FreeOS: the last part is a word of three letters or more
  if (count == 0 || word.size() - start < 3) return {};
  // FreeBSD: a last part in capitals is spelled
  std::u32string_view last = word.substr(start);
  bool capitals = true;
  for (char32_t c : last) capitals = capitals && is_upper(c);
  parts += U' ';
  parts += capitals ? spelled(last) : std::u32string(last);
  std::string encoded;
  append_encoded(fold(word), voice_.encoding(), encoded);
  if (voice_.knows(encoded)) return {};
  return parts;
}

}  // namespace reading
