// A language's table of the text stage: the words its readings are made of,
// its abbreviations, units, currencies, symbols, months and weekdays, read
// from a data file compiled into the library (src/normalise/tables/).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Where an abbreviation may stand, and what may follow it.
enum AbbreviationFlag : std::uint16_t {
  kBeforeName = 1,      // read so only before a capitalised word (Dr. Jones, St. Louis)
  kAfterName = 2,       // read so only after a capitalised word (Elm St., Mulholland Dr.)
  kBeforeNumber = 4,    // read so only before a number (No. 5, p. 12)
  kEndsSentence = 8,    // its full stop may also end the sentence (etc., p.m., Inc.)
  kExactCase = 16,      // matches only as written (Sun. the day, not sun.)
  kAfterStreet = 32,    // read so only after a street word, a road's number or a word
                        // that a direction follows (Elm St NW, Hwy 101 S, winds NW)
  kBeforeStreet = 64,   // read so only before a number or a street's name (W. 3rd St., W. Main St.)
  kBeforeAmount = 128,  // read so only before an amount of money (est. $800)
  kEndsClause = 256,    // read so only where its clause ends (tax incl.: included)
};

struct Abbreviation {
  std::u32string written;  // as the table writes it
  std::u32string reading;
  std::uint16_t flags = 0;
};

struct Unit {
  std::u32string singular, plural;
  bool feminine = false;
  bool degrees = false;      // written with a degree sign: a sign before it is said "minus"
  bool temperature = false;  // degrees Celsius or Fahrenheit: plural even before a noun
  bool split = false;        // 1,80 m: un mètre quatre-vingts, the decimals after the unit
  bool alone = false;        // 1 %: "uno por ciento", the number as said on its own
};

struct Currency {
  std::u32string major_singular, major_plural, minor_singular, minor_plural;
  bool feminine = false;
};

// Maps found by a view of the key, so that looking a word up allocates nothing.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::u32string_view s) const {
    return std::hash<std::u32string_view>{}(s);
  }
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class Value>
using TextMap = std::unordered_map<std::u32string, Value, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::u32string, TextHash, std::equal_to<>>;

// A set of words kept one after another in one block and found by binary
// search: a few times less memory than a hash set of strings, for the
// thousands of words and prefixes a table holds. Filled, then sealed.
class WordSet {
 public:
  void insert(std::u32string_view word);
  void seal();  // sorts the words and drops repeats; before any look-up
  bool contains(std::u32string_view word) const;
  // True when a word of the set is longer than `prefix` and starts with it.
  bool has_longer(std::u32string_view prefix) const;
  template <class F>
  void for_each(F f) const {
    for (const Span& s : words_) f(at(s));
  }

 private:
  struct Span {
    std::uint32_t begin, size;
  };
  std::u32string_view at(Span s) const { return {text_.data() + s.begin, s.size}; }
  std::u32string text_;
  std::vector<Span> words_;
};

class LanguageTable {
 public:
  // Reads the table text; a line it cannot read is an error in the data
  // compiled into the library and stops the reading with its line number.
  explicit LanguageTable(std::string_view text);

  // The language's word for a reading's part ("point", "minus", "and"...);
  // the key itself when the table has none.
  std::u32string word(std::u32string_view key) const;
  // The word for a reading the table may leave out, or nullptr without it.
  const std::u32string* find_word(std::u32string_view key) const;
  // Words without a vowel are spelled ("spell-vowelless yes"), not left to the rules.
  bool spells_vowelless() const { return spells_vowelless_; }

  // The readings of an abbreviation as written (with its full stops), found
  // whatever the case; an entry of exact case is for its own case only.
  const std::vector<Abbreviation>* abbreviation(std::u32string_view written) const;
  // True when some abbreviation starts with `prefix` (as written, folded).
  bool abbreviation_prefix(std::u32string_view prefix) const;

  const Unit* unit(std::u32string_view symbol) const;
  bool unit_prefix(std::u32string_view prefix) const;
  const Currency* currency(std::u32string_view symbol) const;
  // The reading of a symbol standing alone or between words.
  const std::u32string* symbol(char32_t c) const;

  // 1 to 12 for a month's name or abbreviation (without its full stop), 0
  // for none; weekdays alike, 1 to 7.
  int month(std::u32string_view name) const;
  int weekday(std::u32string_view name) const;
  const std::u32string& month_name(int month) const { return months_[month - 1]; }
  const std::u32string& weekday_name(int day) const { return weekdays_[day - 1]; }

  // Words of the other lists, looked up folded to lower case.
  bool in_list(std::string_view list, std::u32string_view word) const;

  // False when no reading starts with this word standing alone, or followed
  // by a full stop when `stop_follows`: an ordinary word, said as written
  // without asking any reading. `word` is as written, `folded` its lower
  // case. True for the months and weekdays, currency codes, the words the
  // readings look at, and an abbreviation's first word where the
  // abbreviation could end with it: in any case for the word itself (cf),
  // with a full stop after it (no., p. ex.), in its case for one that must be written
  // so (IN, OR); not for a word that only starts a form joined by a
  // hyphen or slash (w/o).
  bool starts_reading(std::u32string_view word, std::u32string_view folded,
                      bool stop_follows) const {
    return triggers_.contains(folded) || (stop_follows && stop_triggers_.contains(folded)) ||
           exact_triggers_.contains(word);
  }
  // False when `word` (as written, in any case) is surely not one of those
  // words: a filter of their bits, asked before folding and looking up.
  // True for a word beyond ASCII.
  bool may_start_reading(std::u32string_view word) const {
    std::uint64_t h;
    if (!trigger_hash(word, h)) return true;
    return (trigger_bits_[(h & kTriggerMask) >> 6] >> (h & 63) & 1) != 0 &&
           (trigger_bits_[((h >> 32) & kTriggerMask) >> 6] >> ((h >> 32) & 63) & 1) != 0;
  }

  // The line of the table that could not be read, 0 when all could.
  unsigned error_line() const { return error_line_; }

 private:
  TextMap<std::u32string> words_;
  TextMap<std::vector<Abbreviation>> abbreviations_;
  WordSet abbreviation_keys_;  // folded: their proper prefixes are the prefixes
  TextMap<Unit> units_;
  WordSet unit_symbols_;
  TextMap<Currency> currencies_;
  std::unordered_map<char32_t, std::u32string> symbols_;
  TextMap<int> months_by_name_, weekdays_by_name_;
  WordSet triggers_;        // folded: the word alone
  WordSet stop_triggers_;   // folded: the word and a full stop
  WordSet exact_triggers_;  // as written
  // Two bits for each trigger in ASCII, at two parts of the hash of its letters.
  static constexpr std::uint64_t kTriggerMask = (1 << 16) - 1;
  static bool trigger_hash(std::u32string_view word, std::uint64_t& h) {
    h = 0xcbf29ce484222325u;
    for (char32_t c : word) {
      if (c >= 0x80) return false;
      h = (h ^ (c >= 'A' && c <= 'Z' ? c + 0x20 : c)) * 0x100000001b3u;
    }
    h ^= h >> 29;
    return true;
  }
  std::vector<std::uint64_t> trigger_bits_;
  std::vector<std::u32string> months_, weekdays_;
  std::unordered_map<std::string, WordSet, TextHash, std::equal_to<>> lists_;
  unsigned error_line_ = 0;
  bool spells_vowelless_ = false;
};

// Lower case of a word, as the tables' keys are folded.
std::u32string fold(std::u32string_view word);
// The same into `out`, whose room is kept from call to call.
std::u32string_view fold_into(std::u32string_view word, std::u32string& out);
std::u32string from_utf8(std::string_view text);
std::string to_utf8(std::u32string_view text);
