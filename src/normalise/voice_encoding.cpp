// Words in the voice's encoding: lower case, Latin-1 or ASCII, transliterated.
#include "normalise/voice_encoding.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

#include "normalise/kept_code_points.h"

namespace {

// Letters that decompose into no base letter of their own, spelled out.
const char* spelled_letter(char32_t c) {
  switch (c) {
    case 0x00C6:
    case 0x00E6:
      return "ae";
    case 0x0152:
    case 0x0153:
      return "oe";
    case 0x00DF:
    case 0x1E9E:
      return "ss";
    case 0x0141:
    case 0x0142:
      return "l";
    case 0x0110:
    case 0x0111:
    case 0x00D0:
    case 0x00F0:
      return "d";
    case 0x00D8:
    case 0x00F8:
      return "o";
    case 0x00DE:
    case 0x00FE:
      return "th";
    case 0x0131:
      return "i";
    case 0x0132:
    case 0x0133:
      return "ij";
    case 0x0126:
    case 0x0127:
      return "h";
    case 0x0166:
    case 0x0167:
      return "t";
    case 0x014A:
    case 0x014B:
      return "ng";
    case 0x2019:
    case 0x2018:
    case 0x02BC:
    case 0x2032:
      return "'";
    default:
      return nullptr;
  }
}

// Other scripts into Latin letters: made on the first word that needs it, one
// per thread, since a transliterator is not to be shared between threads.
icu::Transliterator* latin_transliterator() {
  thread_local std::unique_ptr<icu::Transliterator> any_latin;
  thread_local bool tried = false;
  if (!tried) {
    tried = true;
    UErrorCode status = U_ZERO_ERROR;
    any_latin.reset(
        icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) any_latin.reset();
  }
  return any_latin.get();
}

char32_t lower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  if (const KeptCodePoint* kept = kept_code_point(c)) return kept->lower;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

bool fits(char32_t c, VoiceEncoding encoding) {
  return c < 0x80 || (encoding == VoiceEncoding::latin1 && c >= 0xA0 && c <= 0xFF);
}

// A letter that is not in the encoding: its base letter without the marks
// when it has one that fits, or its spelling.
bool append_foreign(char32_t c, VoiceEncoding encoding, std::string& out) {
  if (const char* spelling = spelled_letter(c)) {
    out += spelling;
    return true;
  }
  if (const KeptCodePoint* kept = kept_code_point(c)) {
    // ICU's decomposition, as the table keeps it.
    char32_t base = kept->base;
    if (base != 0 && fits(base, encoding) && base != c) {
      out += static_cast<char>(lower(base));
      return true;
    }
  } else {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString decomposed;
    if (U_SUCCESS(status) && nfd->getDecomposition(static_cast<UChar32>(c), decomposed) &&
        decomposed.length() > 0) {
      char32_t base = static_cast<char32_t>(decomposed.char32At(0));
      if (fits(base, encoding) && base != c) {
        out += static_cast<char>(lower(base));
        return true;
      }
    }
  }
  icu::Transliterator* latin = latin_transliterator();
  if (latin == nullptr) return false;
  icu::UnicodeString text(static_cast<UChar32>(c));
  latin->transliterate(text);
  bool any = false;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    char32_t t = lower(static_cast<char32_t>(text.char32At(i)));
    if ((t >= 'a' && t <= 'z') || t == '\'') {
      out += static_cast<char>(t);
      any = true;
    }
  }
  return any;
}

}  // namespace

bool append_encoded(std::u32string_view word, VoiceEncoding encoding, std::string& out) {
  bool complete = true;
  for (char32_t c : word) {
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
      continue;
    }
    char32_t l = lower(c);
    if (fits(l, encoding)) {
      out += static_cast<char>(l);
    } else if (!append_foreign(l, encoding, out)) {
      complete = false;
    }
  }
  return complete;
}
