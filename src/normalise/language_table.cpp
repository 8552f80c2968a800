// Reading a language table: one entry per line, fields apart by tabs.
#include "normalise/language_table.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "normalise/kept_code_points.h"

namespace {

// The fields of a line into `fields`, whose room is kept from line to line.
void fields_of(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
}

bool has_flag(std::string_view flags, std::string_view flag) {
  std::size_t start = 0;
  while (start <= flags.size()) {
    std::size_t comma = flags.find(',', start);
    std::string_view item =
        flags.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (item == flag) return true;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return false;
}

}  // namespace

namespace {

// from_utf8 into `out`, whose room is kept from call to call.
std::u32string_view from_utf8_into(std::string_view text, std::u32string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

}  // namespace

std::u32string from_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  from_utf8_into(text, out);
  return out;
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u32string_view fold_into(std::u32string_view word, std::u32string& out) {
  out.assign(word);
  for (char32_t& c : out) {
    if (c < 0x80) {
      if (c >= 'A' && c <= 'Z') c += 0x20;
    } else if (const KeptCodePoint* kept = kept_code_point(c)) {
      c = kept->lower;
    } else {
      c = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
    }
  }
  return out;
}

std::u32string fold(std::u32string_view word) {
  std::u32string out;
  fold_into(word, out);
  return out;
}

namespace {

// The folded form of a word for a look-up, in a buffer of the thread's own.
// A word as the table's keys are written: folded, its typographic
// apostrophes plain (l’année is found as l'année).
std::u32string_view folded(std::u32string_view word) {
  thread_local std::u32string buffer;
  fold_into(word, buffer);
  for (char32_t& c : buffer)
    if (c == 0x2019) c = U'\'';
  return buffer;
}

// The letters a written form starts with: what the reader sees as its first word.
std::u32string first_word(std::u32string_view written) {
  std::size_t n = 0;
  while (n < written.size() && written[n] != U'.' && written[n] != U' ' && written[n] != U'-' &&
         written[n] != U'/' && written[n] != U'\'' && written[n] != 0x2019)
    ++n;
  return fold(written.substr(0, n));
}

}  // namespace

LanguageTable::LanguageTable(std::string_view text) {
  triggers_.insert(U"x");  // 10 x 12 feet
  months_.resize(12);
  weekdays_.resize(7);
  unsigned number = 0;
  std::size_t start = 0;
  std::vector<std::string_view> f;
  std::u32string decoded, folded_word;
  while (start < text.size() && error_line_ == 0) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    fields_of(line, f);
    std::string_view kind = f[0];
    auto u = [&](std::size_t i) { return i < f.size() ? from_utf8(f[i]) : std::u32string(); };
    if (kind == "word" && f.size() == 3) {
      words_[u(1)] = u(2);
    } else if (kind == "abbr" && (f.size() == 3 || f.size() == 4)) {
      std::string_view flags = f.size() == 4 ? f[3] : std::string_view();
      Abbreviation entry{u(1), u(2), 0};
      if (has_flag(flags, "before-name")) entry.flags |= kBeforeName;
      if (has_flag(flags, "after-name")) entry.flags |= kAfterName;
      if (has_flag(flags, "before-number")) entry.flags |= kBeforeNumber;
      if (has_flag(flags, "ends-sentence")) entry.flags |= kEndsSentence;
      if (has_flag(flags, "exact-case")) entry.flags |= kExactCase;
      if (has_flag(flags, "after-street")) entry.flags |= kAfterStreet;
      if (has_flag(flags, "before-street")) entry.flags |= kBeforeStreet;
      if (has_flag(flags, "before-amount")) entry.flags |= kBeforeAmount;
      if (has_flag(flags, "ends-clause")) entry.flags |= kEndsClause;
      std::u32string key = fold(entry.written);
      std::u32string first = first_word(entry.written);
      std::u32string_view rest = std::u32string_view(key).substr(first.size());
      if (!rest.empty() && rest[0] == U'.') {
        stop_triggers_.insert(first);
      } else if (entry.flags & kExactCase) {
        if (rest.empty() || rest[0] == U' ') {
          std::u32string form = entry.written.substr(0, first.size());
          exact_triggers_.insert(form);
          // thx, Thx: a form in small letters may open a sentence
          if (!form.empty() && form[0] >= U'a' && form[0] <= U'z') {
            form[0] -= 0x20;
            exact_triggers_.insert(form);
          }
        }
      } else if (rest.empty() || rest[0] == U' ') {
        triggers_.insert(first);
      }
      // The other forms go on with a hyphen, slash or apostrophe joined to
      // the word (w/o, c/o): they start at no word standing alone.
      abbreviations_[key].push_back(std::move(entry));
      abbreviation_keys_.insert(fold_into(key, folded_word));
    } else if (kind == "unit" && (f.size() == 4 || f.size() == 5)) {
      std::u32string symbol = u(1);
      bool temperature = symbol == U"\u2103" || symbol == U"\u2109" ||
                         (symbol.size() >= 2 && symbol[0] == U'\u00B0');
      bool degrees = temperature || symbol.find(U'\u00B0') != std::u32string::npos;
      std::string_view flags = f.size() == 5 ? f[4] : std::string_view();
      units_[symbol] = Unit{u(2),
                            u(3),
                            has_flag(flags, "feminine"),
                            degrees,
                            temperature,
                            has_flag(flags, "split"),
                            has_flag(flags, "alone")};
      unit_symbols_.insert(symbol);
    } else if (kind == "currency" && (f.size() == 6 || f.size() == 7)) {
      currencies_[u(1)] = Currency{u(2), u(3), u(4), u(5), f.size() == 7 && f[6] == "feminine"};
      triggers_.insert(first_word(u(1)));
    } else if (kind == "symbol" && f.size() == 3 && from_utf8(f[1]).size() == 1) {
      symbols_[from_utf8(f[1])[0]] = u(2);
    } else if ((kind == "month" || kind == "weekday") && f.size() >= 2) {
      auto& names = kind == "month" ? months_by_name_ : weekdays_by_name_;
      int index = 1;
      for (const auto& [name, value] : names) index = std::max(index, value + 1);
      if (kind == "month" && index <= 12) months_[index - 1] = u(1);
      if (kind == "weekday" && index <= 7) weekdays_[index - 1] = u(1);
      for (std::size_t i = 1; i < f.size(); ++i) {
        names[fold(u(i))] = index;
        triggers_.insert(fold(u(i)));
      }
    } else if (kind == "list" && f.size() >= 3) {
      auto& list = lists_[std::string(f[1])];
      for (std::size_t i = 2; i < f.size(); ++i) {
        list.insert(fold_into(from_utf8_into(f[i], decoded), folded_word));
      }
    } else {
      error_line_ = number;
    }
  }
  abbreviation_keys_.seal();
  unit_symbols_.seal();
  triggers_.seal();
  stop_triggers_.seal();
  exact_triggers_.seal();
  for (auto& [name, list] : lists_) list.seal();
  trigger_bits_.assign((kTriggerMask + 1) / 64, 0);
  auto add_bits = [this](std::u32string_view trigger) {
    std::uint64_t h;
    if (!trigger_hash(trigger, h)) return;
    trigger_bits_[(h & kTriggerMask) >> 6] |= std::uint64_t{1} << (h & 63);
    trigger_bits_[((h >> 32) & kTriggerMask) >> 6] |= std::uint64_t{1} << ((h >> 32) & 63);
  };
  triggers_.for_each(add_bits);
  stop_triggers_.for_each(add_bits);
  exact_triggers_.for_each(add_bits);
  const std::u32string* spell = find_word(U"spell-vowelless");
  spells_vowelless_ = spell != nullptr && *spell == U"yes";
}

void WordSet::insert(std::u32string_view word) {
  words_.push_back(
      Span{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(word.size())});
  text_ += word;
}

void WordSet::seal() {
  std::sort(words_.begin(), words_.end(), [this](Span a, Span b) { return at(a) < at(b); });
  words_.erase(
      std::unique(words_.begin(), words_.end(), [this](Span a, Span b) { return at(a) == at(b); }),
      words_.end());
  words_.shrink_to_fit();
  text_.shrink_to_fit();
}

bool WordSet::contains(std::u32string_view word) const {
  auto it = std::lower_bound(words_.begin(), words_.end(), word,
                             [this](Span s, std::u32string_view w) { return at(s) < w; });
  return it != words_.end() && at(*it) == word;
}

bool WordSet::has_longer(std::u32string_view prefix) const {
  if (prefix.empty()) return false;
  // The words that start with `prefix` follow one another from the first
  // that is not before it, `prefix` itself first if it is one.
  auto it = std::lower_bound(words_.begin(), words_.end(), prefix,
                             [this](Span s, std::u32string_view w) { return at(s) < w; });
  if (it != words_.end() && at(*it) == prefix) ++it;
  return it != words_.end() && at(*it).substr(0, prefix.size()) == prefix;
}

std::u32string LanguageTable::word(std::u32string_view key) const {
  const std::u32string* found = find_word(key);
  return found ? *found : std::u32string(key);
}

const std::u32string* LanguageTable::find_word(std::u32string_view key) const {
  auto it = words_.find(key);
  return it == words_.end() ? nullptr : &it->second;
}

const std::vector<Abbreviation>* LanguageTable::abbreviation(std::u32string_view written) const {
  auto it = abbreviations_.find(folded(written));
  return it == abbreviations_.end() ? nullptr : &it->second;
}

bool LanguageTable::abbreviation_prefix(std::u32string_view prefix) const {
  return abbreviation_keys_.has_longer(folded(prefix));
}

const Unit* LanguageTable::unit(std::u32string_view symbol) const {
  auto it = units_.find(symbol);
  return it == units_.end() ? nullptr : &it->second;
}

bool LanguageTable::unit_prefix(std::u32string_view prefix) const {
  return unit_symbols_.has_longer(prefix);
}

const Currency* LanguageTable::currency(std::u32string_view symbol) const {
  auto it = currencies_.find(symbol);
  return it == currencies_.end() ? nullptr : &it->second;
}

const std::u32string* LanguageTable::symbol(char32_t c) const {
  auto it = symbols_.find(c);
  return it == symbols_.end() ? nullptr : &it->second;
}

int LanguageTable::month(std::u32string_view name) const {
  auto it = months_by_name_.find(folded(name));
  return it == months_by_name_.end() ? 0 : it->second;
}

int LanguageTable::weekday(std::u32string_view name) const {
  auto it = weekdays_by_name_.find(folded(name));
  return it == weekdays_by_name_.end() ? 0 : it->second;
}

bool LanguageTable::in_list(std::string_view list, std::u32string_view word) const {
  auto it = lists_.find(list);
  return it != lists_.end() && it->second.contains(folded(word));
}
