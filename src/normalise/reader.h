// Reading one line: the line cut into atoms (runs of letters, runs of digits,
// single marks), then read from left to right, each reading taking the atoms
// it stands for and saying their words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "normalise/normaliser.h"
#include "normalise/written_line.h"

namespace reading {

enum class AtomKind : std::uint8_t { letters, digits, mark, tag };

struct Atom {
  AtomKind kind;
  bool space_before;         // white space stands between this atom and the one before
  char32_t space_char;       // the first white-space character before it, or 0
  std::uint32_t begin, end;  // code points of the written line
  bool shouted = false;      // a word of a run of words in capitals (A WORD IN CAPITALS)
};

// A number as written: its digits without grouping, and where it ends.
struct Number {
  std::u32string whole;     // digits of the whole part ("2500" for 2,500)
  std::u32string fraction;  // digits after the decimal mark; empty without one
  bool decimal = false;     // a decimal mark stands in it
  bool grouped = false;     // its thousands are grouped
  bool bare = false;        // a decimal written without its whole part (.5)
  bool plus = false;        // written with its plus sign (+15 %)
  bool version = false;     // a version's number: Python 3.12 says "three point twelve"
  bool negative = false;
  std::size_t begin = 0, end = 0;  // atoms, the sign included
  std::int64_t value() const;      // the whole part; -1 when it is too long
};

class Reader {
 public:
  Reader(const Normaliser& voice, const WrittenLine& line, std::string_view bytes);
  void read(SpokenText& out);

 private:
  // -- the atoms
  bool leading_apostrophe(std::size_t i, bool quoted) const;
  bool elided_before(std::size_t apostrophe) const;
  void mark_shouted_runs();
  std::size_t read_marks_as_one(std::size_t i);
  std::size_t emoticon_end(std::size_t i) const;
  bool chemical_formula(std::u32string_view word) const;
  std::size_t code_at(std::size_t i, std::u32string& words) const;
  std::size_t read_code(std::size_t i);
  std::u32string run_together_words(std::u32string_view word) const;
  bool temperature_before(std::size_t i) const;
  bool labelled_before(std::size_t i) const;
  bool currency_before_digits(std::size_t i) const;  // $5, € 12 at i
  bool wind_speed_follows(std::size_t i) const;
  std::u32string camel_case_parts(std::u32string_view word) const;
  bool counted_noun(std::size_t i) const;
  bool starts_token(std::size_t i) const;
  std::u32string of_date() const;                              // the word between a date's parts
  std::u32string date_year(std::int64_t y) const;              // a date's year, with that word
  std::u32string power(std::int64_t value, bool minus) const;  // squared, to the power of
  std::u32string_view text(std::size_t i) const {
    return std::u32string_view(line_.text.data() + atoms_[i].begin,
                               atoms_[i].end - atoms_[i].begin);
  }
  bool is(std::size_t i, AtomKind kind) const {
    return i < atoms_.size() && atoms_[i].kind == kind;
  }
  bool is_mark(std::size_t i, char32_t c) const;
  bool is_mark_of(std::size_t i, std::u32string_view marks) const;
  bool adjacent(std::size_t i) const { return i < atoms_.size() && !atoms_[i].space_before; }
  bool capitalised(std::size_t i) const;
  bool all_capitals(std::size_t i) const;
  bool is_word(std::size_t i, std::u32string_view word) const;  // letters, folded
  // An ordinary word: no reading starts with it, so it is said as written.
  // "a m" at `i`: the letters of a.m. written apart (seven a m).
  bool meridiem_letters(std::size_t i) const;
  bool plain_word(std::size_t i) const;
  // sooo, pleeease: the word with its drawn-out letters said once or twice
  // that the voice knows, or nothing
  std::u32string drawn_out_word(std::u32string_view written) const;
  std::size_t chunk_end(std::size_t i) const;  // the first atom after i with space before it

  // -- what is said
  void say(std::u32string_view words, std::size_t first, std::size_t last);
  // 555 123 4567: groups said with a pause (or `between`) between them, for
  // one written token
  void say_groups(const std::vector<std::u32string>& groups, std::size_t first, std::size_t last,
                  SpokenPiece::Break between = SpokenPiece::Break::pause);
  bool glue(std::u32string_view words, std::size_t first, std::size_t last);
  void say_word(std::size_t i);  // a letters atom as written
  void say_break(SpokenPiece::Break kind, std::size_t first, std::size_t last);
  void say_spelled(std::u32string_view letters, std::size_t first, std::size_t last);
  // The verb said before a comparison's sign between two operands at
  // atoms [first, last) ("is " before "greater than"), or nothing.
  std::u32string comparison_verb(char32_t sign, std::size_t first, std::size_t last) const;
  std::u32string spelled(std::u32string_view letters) const;

  // -- the readings: each takes atoms from `i` and returns the first atom it
  // did not take, or `i` when it does not apply.
  std::size_t read_at(std::size_t i);
  std::size_t read_mark(std::size_t i);
  std::size_t read_word(std::size_t i);
  // (`limit`: the longer forms looked for end before it)
  std::size_t read_abbreviation(std::size_t i, std::size_t limit = SIZE_MAX);
  std::size_t read_initials(std::size_t i);
  std::size_t read_roman(std::size_t i);
  std::size_t read_acronym(std::size_t i);
  std::size_t read_address(std::size_t i);
  std::size_t read_date_from_month(std::size_t i);
  std::size_t read_weekday_range(std::size_t i);
  std::size_t read_letters_and_digits(std::size_t i);
  std::size_t read_times(std::size_t i);
  // The value of a Roman numeral in its usual form (capitals), or 0.
  static int roman_numeral(std::u32string_view letters);

  std::size_t read_numeric(std::size_t i);
  std::size_t read_phone(std::size_t i);
  std::size_t read_dotted(std::size_t i);
  std::size_t read_international_phone(std::size_t i);
  std::size_t read_iso_date(std::size_t i);
  std::size_t read_slashed_date(std::size_t i);
  std::size_t read_time(std::size_t i);
  // The words of the time written from atom i, and the atom after it; i
  // when none is. `allow_bare` takes an hour alone (the 9 of 9-5pm).
  // (`duration_parts`, when given, receives an English duration's parts: 2:08:14)
  std::size_t time_at(std::size_t i, std::u32string& words, bool allow_bare,
                      std::vector<std::u32string>* duration_parts = nullptr) const;
  std::size_t read_quantity(std::size_t i);
  // $15/hr, 3/day, 0,5 g/l after a quantity that ends at `end` (`measured`:
  // it has a unit or a currency): the unit it is counted per; `end` when none.
  std::size_t read_per_unit(std::size_t end, bool measured);
  std::size_t read_fraction(std::size_t i);
  // x², 10⁻³, H₂O, ③: numbers written as superscripts, subscripts or in
  // other forms; a superscript after a word is a footnote's and not read.
  std::size_t read_other_number(std::size_t i);

  bool parse_number(std::size_t i, Number& number) const;
  // The words of a number: cardinal, with its decimals.
  // `minus` says a sign as "minus" (temperatures) rather than "negative".
  std::u32string number_words(const Number& number, Gender gender = Gender::masculine,
                              bool minus = false) const;
  std::u32string cardinal(std::int64_t n, Gender gender = Gender::masculine) const;
  std::u32string ordinal(std::int64_t n, Gender gender = Gender::masculine) const;
  std::u32string year(std::int64_t n) const;
  std::u32string digits_one_by_one(std::u32string_view digits) const;
  // A number said on its own rather than before a noun: Spanish "uno",
  // "veintiuno" where "un", "veintiún" go before one. The table's
  // "alone-" words give the forms.
  std::u32string alone(std::u32string words) const;
  bool stands_alone(std::size_t next) const;
  // 2½ said as one word where the table joins the half to the number
  // (tweeënhalf, anderhalve before `noun`, none when empty); empty where
  // it does not.
  std::u32string joined_half(std::int64_t whole, std::u32string_view noun) const;
  std::u32string in_pairs(std::u32string_view digits) const;
  std::u32string year_or_cardinal(const Number& number, std::size_t next) const;
  // Numbers read digit by digit: codes, extensions, service numbers.
  bool reads_digits(const Number& number, std::size_t next) const;
  // A French service number after a verb of calling (appelez le 3949).
  bool service_number(const Number& number) const;
  std::size_t read_month_year(std::size_t i);
  bool postcode(const Number& number, std::size_t next) const;
  bool reads_in_pairs(const Number& number, std::size_t next) const;
  bool feminine_noun(std::u32string_view word) const;
  std::size_t read_chat_digit(std::size_t i);
  std::size_t read_feet(std::size_t i);

  // The unit or currency written from atom `i` on (its symbol may take
  // several atoms: km/h, °C, m²); returns the atom after it, or `i`.
  std::size_t match_unit(std::size_t i, const Unit*& unit) const;
  // A double quote after the number at `i` closes a quotation (nearby).
  bool closes_quotation(std::size_t i);
  // The games of a tennis set at `i` (6-4, 7–6), standing as a word.
  bool tennis_set(std::size_t i) const;
  // A word of a game's result (won, nul, empate) just before `i`.
  bool score_before(std::size_t i) const;
  // Capitalised words from `i` on, then a street word (Main St., Ocean Blvd).
  bool street_follows(std::size_t i) const;
  std::size_t match_currency(std::size_t i, const Currency*& currency) const;
  // The month named by atom i (a name, or an abbreviation with its full
  // stop): 1 to 12, and the atom after it in `next`; 0 for none.
  int month_at(std::size_t i, std::size_t& next) const;
  // The day of the month written at atom i (digits, an ordinal suffix): 1 to
  // 31, and the atom after it; 0 for none.
  int day_at(std::size_t i, std::size_t& next) const;
  std::u32string date_words(int day, int month, const Number* year) const;
  // The date, then its year on a piece after it (5/3/2021, 2021-05-03).
  void say_date_and_year(int day, int month, std::int64_t year, std::size_t first,
                         std::size_t last);

  bool sentence_follows(std::size_t i) const;  // what comes at atom i starts a sentence

  const Normaliser& voice_;
  const LanguageTable& table_;
  const WrittenLine& line_;
  std::string_view bytes_;
  std::vector<Atom> atoms_;
  std::size_t angle_close_ = SIZE_MAX;       // the > that closes <an@address>
  std::size_t emphasis_close_ = SIZE_MAX;    // the star that closes *emphasis*
  std::size_t section_part_end_ = SIZE_MAX;  // after 5(1): where a further part may stand
  bool shouting_ = false;                    // most words of the line are in capitals
  std::size_t inch_marks_ = 0;               // double quotes read as inches so far
  std::size_t quote_scan_ = 0;               // the atoms before this one are counted:
  std::size_t quotes_before_ = 0;            // the double quotes among them
  bool spells_vowelless_;                    // pdf, mdr are spelled rather than left to the rules
  std::size_t last_quantity_end_ = 0;        // the atom after the last quantity read
  bool weekday_abbreviations_ = false;       // Mon–Sat was read: Sun after it is a day
  std::size_t last_date_end_ = SIZE_MAX;     // the atom after the last slashed date
  SpokenText* out_ = nullptr;
};

// Whether letters (folded) would be read as a word (NASA, NATO) rather than
// spelled (FBI, HTML).
bool pronounceable(std::u32string_view folded);

}  // namespace reading
