// Fuzz target: Arabic script to the Arabic voice's transliteration.
//
// The input is converted as one line: bytes that are not UTF-8 come back
// unchanged, UTF-8 comes back as ASCII that converts to itself, and the output
// stays within a fixed multiple of the input. The same bytes are also read as
// a word of Arabic letters and marks, one character per byte: such a word must
// come out as one word of the Arabic tokenizer, with no separator inside.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "languages/speak_arabic.h"
#include "normalise/arabic_script.h"

namespace {

// The longest output per input byte: a digit becomes a number word, a run of
// fifteen digits some two hundred bytes, a ligature a phrase.
constexpr std::size_t kGrowth = 32;
constexpr std::size_t kSlack = 64;

// Letters, marks and what is stripped from words: hamza to yeh, fatha-tan to
// sukun, tatweel, dagger alif, alif wasla, Quranic sukun, Persian letters,
// zero-width non-joiner, and the presentation forms of letters and lam-alif.
std::u32string word_alphabet() {
  std::u32string letters;
  for (char32_t c = 0x0621; c <= 0x063A; ++c) letters += c;
  for (char32_t c = 0x0640; c <= 0x0652; ++c) letters += c;
  letters += U"\u0670\u0671\u06E1\u06A9\u06CC\u06C1\u06BE\u06A4\u200C";
  for (char32_t c = 0xFE80; c <= 0xFEFC; c += 3) letters += c;
  return letters;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-8 as RFC 3629 has it, decoded code point by code point.
bool is_utf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80         ? 0
                : lead >> 5 == 0x6  ? 1
                : lead >> 4 == 0xE  ? 2
                : lead >> 3 == 0x1E ? 3
                                    : -1;
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if (next >> 6 != 0x2) return false;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool is_ascii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

void check_line(const std::string& line) {
  std::string out = arabic_script_to_voice(line);
  if (out.size() > kGrowth * line.size() + kSlack) fuzz::invariant_failed("output too long");
  if (!is_utf8(line)) {
    if (out != line) fuzz::invariant_failed("bytes that are not UTF-8 were changed");
    return;
  }
  if (!is_ascii(out)) fuzz::invariant_failed("UTF-8 did not become ASCII");
  if (arabic_script_to_voice(out) != out) fuzz::invariant_failed("ASCII output changed again");
}

void check_word(const std::uint8_t* data, std::size_t size) {
  static const std::u32string alphabet = word_alphabet();
  std::string word;
  for (std::size_t i = 0; i < size; ++i) append_utf8(word, alphabet[data[i] % alphabet.size()]);
  std::string out = arabic_script_to_voice(word);
  for (char c : out)
    if (c == '\0' || is_arabic_separator(static_cast<unsigned char>(c)))
      fuzz::invariant_failed("separator inside a converted word");
  LToken tokens;
  arabic_tokenize(tokens, out.c_str());
  if (out.empty() ? !tokens.empty() : tokens.size() != 1 || tokens.front().word != out)
    fuzz::invariant_failed("a converted word is not one token");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_line(std::string(fuzz::as_text(data, size)));
  check_word(data, size);
  return 0;
}
