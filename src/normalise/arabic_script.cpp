// Arabic script to the Arabic voice's ASCII transliteration.
#include "normalise/arabic_script.h"

#include <unicode/errorcode.h>
#include <unicode/normalizer2.h>
#include <unicode/parseerr.h>
#include <unicode/rbnf.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

// tables/arabic-script.txt and tables/arabic-numbers.txt, compiled in.
extern const std::string_view kTable_arabic_script;
extern const std::string_view kTable_arabic_numbers;

namespace {

// Longest digit run read as one number: ICU's words go up to the trillions.
constexpr int kMaxNumberDigits = 15;
// Longest line converted; UTF-16 indices are 32-bit.
constexpr std::size_t kMaxLine = std::size_t{1} << 28;

constexpr char16_t kConjunction = u'\u0648';       // waw, written in front of a number word
constexpr char16_t kThousandsSign = u'\u066C';     // Arabic thousands separator
constexpr char16_t kDecimalSign = u'\u066B';       // Arabic decimal separator
constexpr const char* kDecimalKey = ".";           // the table's entry for the decimal reading
constexpr const char* kConjunctionKey = "\u0648";  // and for the conjunction

icu::UnicodeString from_utf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string to_utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

void check(UErrorCode status, const char* what) {
  if (U_FAILURE(status))
    throw std::runtime_error(std::string("arabic_script_to_voice: ") + what + ": " +
                             u_errorName(status));
}

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above
// U+10FFFF.
bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (n - i < length) return false;
    if (byte(i + 1) < low || byte(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    i += length;
  }
  return true;
}

// Nothing for the converter to do: ASCII without digits.
bool is_plain_ascii(std::string_view text) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || (b >= '0' && b <= '9')) return false;
  }
  return true;
}

// The value of an ASCII, Arabic-Indic or Persian digit, or -1.
int digit_value(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'\u0660' && c <= u'\u0669') return c - u'\u0660';
  if (c >= u'\u06F0' && c <= u'\u06F9') return c - u'\u06F0';
  return -1;
}

// Only a space parts words here: the Arabic tokenizer keeps a tab inside one.
bool is_space(char16_t c) {
  return c == u' ';
}

// What every thread shares: the ICU prototypes, built once and only cloned
// afterwards, and the vowelled number words.
struct Shared {
  std::unique_ptr<icu::Transliterator> script;
  std::unique_ptr<icu::RuleBasedNumberFormat> numbers;
  const icu::Normalizer2* nfkc = nullptr;
  std::map<icu::UnicodeString, icu::UnicodeString> vowelled;  // ICU's word -> with vowels
  icu::UnicodeString conjunction, decimal_point;
  std::mutex clone_lock;
};

std::unique_ptr<icu::Transliterator> build_script() {
  icu::UnicodeString rules = from_utf8(kTable_arabic_script);
  UParseError where{};
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> script(icu::Transliterator::createFromRules(
      "Arabic-VoiceASCII", rules, UTRANS_FORWARD, where, status));
  if (U_FAILURE(status) || !script) {
    std::string context = to_utf8(icu::UnicodeString(where.preContext)) + "<here>" +
                          to_utf8(icu::UnicodeString(where.postContext));
    throw std::runtime_error("arabic_script_to_voice: the script rules do not build (" +
                             std::string(u_errorName(status)) + ", rule line " +
                             std::to_string(where.line) + ", offset " +
                             std::to_string(where.offset) + ": " + context + ")");
  }
  return script;
}

void read_number_table(Shared& shared) {
  std::string_view table = kTable_arabic_numbers;
  while (!table.empty()) {
    std::size_t end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size())
      throw std::runtime_error("arabic_script_to_voice: bad number-table line: " +
                               std::string(line));
    std::string_view key = line.substr(0, tab), value = line.substr(tab + 1);
    if (key == kDecimalKey)
      shared.decimal_point = from_utf8(value);
    else if (key == kConjunctionKey)
      shared.conjunction = from_utf8(value);
    else
      shared.vowelled.emplace(from_utf8(key), from_utf8(value));
  }
  if (shared.decimal_point.isEmpty() || shared.conjunction.isEmpty())
    throw std::runtime_error("arabic_script_to_voice: the number table lacks \".\" or waw");
}

Shared& shared() {
  static Shared* instance = [] {
    auto made = std::make_unique<Shared>();
    made->script = build_script();
    UErrorCode status = U_ZERO_ERROR;
    made->numbers = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT,
                                                                 icu::Locale("ar"), status);
    check(status, "Arabic number spell-out");
    made->nfkc = icu::Normalizer2::getNFKCInstance(status);
    check(status, "NFKC");
    read_number_table(*made);
    return made.release();  // lives as long as the process, like ICU's own data
  }();
  return *instance;
}

// Each thread transliterates and spells with its own clones: ICU's
// rule-based objects are not to be used by two threads at once.
struct PerThread {
  std::unique_ptr<icu::Transliterator> script;
  std::unique_ptr<icu::RuleBasedNumberFormat> numbers;
};

PerThread& per_thread() {
  thread_local PerThread mine = [] {
    Shared& s = shared();
    std::lock_guard<std::mutex> hold(s.clone_lock);
    PerThread made;
    made.script.reset(s.script->clone());
    made.numbers.reset(s.numbers->clone());
    if (!made.script || !made.numbers)
      throw std::runtime_error("arabic_script_to_voice: ICU could not copy the converter");
    return made;
  }();
  return mine;
}

// ICU's words for n, each with its vowels from the table.
void append_number(icu::UnicodeString& out, std::int64_t n) {
  const Shared& s = shared();
  icu::UnicodeString words;
  per_thread().numbers->format(n, words);
  int32_t start = 0;
  bool first = true;
  while (start < words.length()) {
    int32_t end = words.indexOf(u' ', start);
    if (end < 0) end = words.length();
    icu::UnicodeString word(words, start, end - start);
    start = end + 1;
    if (word.isEmpty()) continue;
    if (!first) out.append(u' ');
    first = false;
    auto found = s.vowelled.find(word);
    if (found != s.vowelled.end()) {
      out.append(found->second);
      continue;
    }
    if (word.length() > 1 && word.charAt(0) == kConjunction) {
      found = s.vowelled.find(icu::UnicodeString(word, 1));
      if (found != s.vowelled.end()) {
        out.append(s.conjunction).append(found->second);
        continue;
      }
    }
    out.append(word);  // a word the table lacks keeps ICU's spelling
  }
}

// Reads the digits as a number: one number when it fits and has no leading
// zero, else digit by digit, as a telephone number is read.
void append_digits(icu::UnicodeString& out, const std::string& digits) {
  bool whole = digits.size() <= static_cast<std::size_t>(kMaxNumberDigits) &&
               (digits.size() == 1 || digits[0] != '0');
  if (whole) {
    append_number(out, std::stoll(digits));
    return;
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0) out.append(u' ');
    append_number(out, digits[i] - '0');
  }
}

// The characters of a backslash tag that stay as they are: ASCII letters,
// digits, "~" and the backslash. Any other character ends the tag here, also
// one outside ASCII, which may yet become a separator, so that a converted
// line reads the same when converted again.
bool in_tag_word(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'~' || c == u'\\';
}

// Replaces every run of digits by its number words. A run may hold Arabic
// thousands separators between digits, and a decimal point ("." or the
// Arabic decimal separator) between two digits; the decimals are read one by
// one. The words stand apart from the letters around them. A backslash tag
// keeps its digits: it is not read aloud.
icu::UnicodeString read_numbers(const icu::UnicodeString& text) {
  icu::UnicodeString out;
  const int32_t n = text.length();
  auto digit_at = [&](int32_t k) { return k < n && digit_value(text.charAt(k)) >= 0; };
  bool tag = false;
  for (int32_t i = 0; i < n;) {
    char16_t c = text.charAt(i);
    tag = c == u'\\' || (tag && in_tag_word(c));
    if (tag || !digit_at(i)) {
      out.append(c);
      ++i;
      continue;
    }
    std::string whole, fraction;
    while (i < n) {
      if (digit_at(i)) {
        whole += static_cast<char>('0' + digit_value(text.charAt(i++)));
      } else if (text.charAt(i) == kThousandsSign && digit_at(i + 1)) {
        ++i;
      } else {
        break;
      }
    }
    if (i < n && (text.charAt(i) == u'.' || text.charAt(i) == kDecimalSign) && digit_at(i + 1)) {
      ++i;
      while (digit_at(i)) fraction += static_cast<char>('0' + digit_value(text.charAt(i++)));
    }
    if (!out.isEmpty() && !is_space(out.charAt(out.length() - 1))) out.append(u' ');
    append_digits(out, whole);
    if (!fraction.empty()) {
      out.append(u' ').append(shared().decimal_point);
      for (char d : fraction) {
        out.append(u' ');
        append_number(out, d - '0');
      }
    }
    if (i < n && !is_space(text.charAt(i))) out.append(u' ');
  }
  return out;
}

}  // namespace

std::string arabic_script_to_voice(std::string_view line) {
  if (is_plain_ascii(line) || !is_valid_utf8(line)) return std::string(line);
  if (line.size() > kMaxLine) throw std::length_error("arabic_script_to_voice: line too long");
  Shared& s = shared();
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text = s.nfkc->normalize(from_utf8(line), status);
  check(status, "NFKC");
  text = read_numbers(text);
  per_thread().script->transliterate(text);
  std::string out = to_utf8(text);
  // The rules leave nothing outside ASCII; should a character slip through,
  // it ends its word rather than reach the tokenizer as stray bytes.
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 0x80) c = ' ';
  return out;
}
