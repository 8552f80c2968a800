// Decoding a line: UTF-8 or Windows-1252, composed, typographic variants made plain.
#include "normalise/written_line.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "normalise/kept_code_points.h"

namespace {

// Windows-1252's characters for 0x80 to 0x9F; 0 where it has none (those
// bytes are read as the C1 controls of Latin-1).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence at `p`; returns its length, or 0 when it is not
// a valid, shortest-form sequence of a scalar value.
std::size_t utf8_sequence(const unsigned char* p, const unsigned char* end, char32_t& c) {
  unsigned char b = p[0];
  if (b < 0x80) {
    c = b;
    return 1;
  }
  std::size_t length;
  char32_t min;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, c = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, c = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, c = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (static_cast<std::size_t>(end - p) < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

bool valid_utf8(std::string_view line) {
  auto* p = reinterpret_cast<const unsigned char*>(line.data());
  auto* end = p + line.size();
  char32_t c;
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    std::size_t n = utf8_sequence(p, end, c);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

// The plain form of a typographic variant, or the character itself. Quotes
// and dashes keep their own characters: the readings tell them apart.
char32_t plain(char32_t c) {
  switch (c) {
    case 0x2010:  // hyphen
    case 0x2011:  // no-break hyphen
      return U'-';
    case 0x2012:  // figure dash
      return 0x2013;
    case 0x2015:  // horizontal bar
      return 0x2014;
    case 0x2024:  // one-dot leader
      return U'.';
    case 0x2044:  // fraction slash
    case 0x2215:  // division slash
      return U'/';
    case 0x02BC:  // modifier letter apostrophe
    case 0x2019:  // right single quotation mark, the usual typographic apostrophe
      return 0x2019;
    default:
      break;
  }
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;  // full-width ASCII
  return c;
}

// Ligatures that stand for two or three letters.
const char32_t* ligature(char32_t c) {
  switch (c) {
    case 0xFB00:
      return U"ff";
    case 0xFB01:
      return U"fi";
    case 0xFB02:
      return U"fl";
    case 0xFB03:
      return U"ffi";
    case 0xFB04:
      return U"ffl";
    case 0xFB05:
    case 0xFB06:
      return U"st";
    default:
      return nullptr;
  }
}

void push(WrittenLine& out, char32_t c, std::uint32_t at) {
  if (const char32_t* letters = ligature(c)) {
    for (; *letters != 0; ++letters) {
      out.text.push_back(*letters);
      out.offset.push_back(at);
    }
    return;
  }
  // Soft hyphens, zero-width spaces and joiners, the word joiner and the
  // byte-order mark are invisible: they join what stands around them.
  if (c == 0x00AD || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF) return;
  out.text.push_back(plain(c));
  out.offset.push_back(at);
}

// Composes the runs that are not in NFC already: each run from a code point
// that starts a composition to the next one, so that every composed code
// point keeps the place of its run.
void compose(WrittenLine& line) {
  // Asked for once, under the guard of a static: ICU sets its instance up
  // soundly, but a ThreadSanitizer build does not see into ICU and takes two
  // threads' first uses for a race on it.
  static const icu::Normalizer2* const nfc = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(status);
    return U_FAILURE(status) ? nullptr : instance;
  }();
  if (nfc == nullptr) return;
  UErrorCode status = U_ZERO_ERROR;
  std::u32string text;
  std::vector<std::uint32_t> offset;
  text.reserve(line.text.size());
  offset.reserve(line.offset.size());
  std::size_t i = 0, n = line.text.size();
  while (i < n) {
    std::size_t j = i + 1;
    while (j < n && !nfc->hasBoundaryBefore(static_cast<UChar32>(line.text[j]))) ++j;
    if (j - i == 1 && nfc->isInert(static_cast<UChar32>(line.text[i]))) {
      text.push_back(line.text[i]);
      offset.push_back(line.offset[i]);
    } else {
      icu::UnicodeString run;
      for (std::size_t k = i; k < j; ++k) run.append(static_cast<UChar32>(line.text[k]));
      status = U_ZERO_ERROR;
      icu::UnicodeString composed = nfc->normalize(run, status);
      if (U_FAILURE(status)) composed = run;
      for (int32_t k = 0; k < composed.length(); k = composed.moveIndex32(k, 1)) {
        text.push_back(static_cast<char32_t>(composed.char32At(k)));
        offset.push_back(line.offset[i]);
      }
    }
    i = j;
  }
  offset.push_back(line.offset.back());
  line.text.swap(text);
  line.offset.swap(offset);
}

}  // namespace

void decode_line(std::string_view line, WrittenLine& out) {
  out.text.clear();
  out.offset.clear();
  out.text.reserve(line.size());
  out.offset.reserve(line.size() + 1);
  auto* begin = reinterpret_cast<const unsigned char*>(line.data());
  auto* end = begin + line.size();
  // Most lines are ASCII: each byte is its code point, at its own place.
  std::size_t ascii_prefix = 0;
  while (ascii_prefix < line.size() && begin[ascii_prefix] < 0x80) ++ascii_prefix;
  if (ascii_prefix == line.size()) {
    out.utf8 = true;
    out.ascii = true;
    out.text.resize(line.size());
    out.offset.resize(line.size() + 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
      out.text[i] = begin[i];
      out.offset[i] = static_cast<std::uint32_t>(i);
    }
    out.offset[line.size()] = static_cast<std::uint32_t>(line.size());
    return;
  }
  out.utf8 = valid_utf8(line);
  out.ascii = false;
  bool ascii = true;
  for (auto* p = begin; p < end;) {
    auto at = static_cast<std::uint32_t>(p - begin);
    char32_t c = *p;
    std::size_t n = 1;
    if (c >= 0x80) {
      ascii = false;
      if (out.utf8) {
        n = utf8_sequence(p, end, c);
      } else if (c < 0xA0 && kCp1252High[c - 0x80] != 0) {
        c = kCp1252High[c - 0x80];
      }
    }
    push(out, c, at);
    p += n;
  }
  out.offset.push_back(static_cast<std::uint32_t>(line.size()));
  if (!ascii && !std::all_of(out.text.begin(), out.text.end(), composed_alone)) compose(out);
}

bool composed_alone(char32_t c) {
  const KeptCodePoint* kept = kept_code_point(c);
  return kept != nullptr && (kept->flags & kKeptAlone) != 0;
}

// The code points text holds most are answered by the table of ICU's answers
// written when the library was built; the rest by ICU itself.

bool is_letter_beyond_ascii(char32_t c) {
  if (const KeptCodePoint* kept = kept_code_point(c)) return (kept->flags & kKeptLetter) != 0;
  return u_isalpha(static_cast<UChar32>(c)) ||
         (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

bool is_upper_beyond_ascii(char32_t c) {
  if (const KeptCodePoint* kept = kept_code_point(c)) return (kept->flags & kKeptUpper) != 0;
  return u_isupper(static_cast<UChar32>(c)) || u_istitle(static_cast<UChar32>(c));
}

bool is_lower_beyond_ascii(char32_t c) {
  if (const KeptCodePoint* kept = kept_code_point(c)) return (kept->flags & kKeptLower) != 0;
  return u_islower(static_cast<UChar32>(c));
}

bool is_space_beyond_ascii(char32_t c) {
  if (const KeptCodePoint* kept = kept_code_point(c)) return (kept->flags & kKeptSpace) != 0;
  return c == 0x85 || c == 0xA0 || u_isUWhiteSpace(static_cast<UChar32>(c));
}

int digit_value_beyond_ascii(char32_t c) {
  const KeptCodePoint* kept = kept_code_point(c);
  if (kept != nullptr && (kept->flags & kKeptDigit) == 0) return -1;
  if (u_charType(static_cast<UChar32>(c)) != U_DECIMAL_DIGIT_NUMBER) return -1;
  return u_charDigitValue(static_cast<UChar32>(c));
}

std::int8_t char_type(char32_t c) {
  if (const KeptCodePoint* kept = kept_code_point(c)) return kept->type;
  return u_charType(static_cast<UChar32>(c));
}

double numeric_value(char32_t c) {
  if (const KeptCodePoint* kept = kept_code_point(c)) return kept->numeric;
  return u_getNumericValue(static_cast<UChar32>(c));
}
