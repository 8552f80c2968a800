// The kept code points: for every code point the table covers, the text
// stage's questions get ICU's answers, as they do beyond it; a line whose
// code points NFC leaves alone is decoded to its NFC form without ICU.
#include "normalise/kept_code_points.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "normalise/language_table.h"
#include "normalise/voice_encoding.h"
#include "normalise/written_line.h"

namespace {

const icu::Normalizer2& nfc() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
  EXPECT_TRUE(U_SUCCESS(status));
  return *n;
}

// ICU's base letter of `c`: the first code point of its decomposition, or 0.
UChar32 icu_base(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString decomposed;
  if (U_FAILURE(status) || !nfd->getDecomposition(c, decomposed) || decomposed.length() == 0)
    return 0;
  return decomposed.char32At(0);
}

bool icu_alone(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString alone(c);
  return nfc().hasBoundaryBefore(c) && nfc().normalize(alone, status) == alone;
}

// Every code point of both blocks, and some on each side of them.
std::vector<char32_t> code_points_to_try() {
  std::vector<char32_t> all;
  for (char32_t c = 0; c < 0x700; ++c) all.push_back(c);
  for (char32_t c = 0x1C00; c < 0x2300; ++c) all.push_back(c);
  for (char32_t c : {0x3042u, 0x4E2Du, 0xAC00u, 0xFB01u, 0xFF21u, 0x1F600u}) all.push_back(c);
  return all;
}

TEST(KeptCodePointsTest, EveryEntryIsIcusAnswer) {
  std::size_t kept = 0;
  for (char32_t c : code_points_to_try()) {
    const auto u = static_cast<UChar32>(c);
    const KeptCodePoint* entry = kept_code_point(c);
    bool inside = c < kKeptFirstEnd || (c >= kKeptSecond && c < kKeptSecondEnd);
    ASSERT_EQ(entry != nullptr, inside) << std::hex << u;
    if (entry == nullptr) continue;
    ++kept;
    EXPECT_EQ((entry->flags & kKeptLetter) != 0,
              u_isalpha(u) || (U_GET_GC_MASK(u) & U_GC_M_MASK) != 0)
        << std::hex << u;
    EXPECT_EQ((entry->flags & kKeptUpper) != 0, u_isupper(u) || u_istitle(u)) << std::hex << u;
    EXPECT_EQ((entry->flags & kKeptLower) != 0, static_cast<bool>(u_islower(u))) << std::hex << u;
    EXPECT_EQ((entry->flags & kKeptSpace) != 0, c == 0x85 || c == 0xA0 || u_isUWhiteSpace(u))
        << std::hex << u;
    EXPECT_EQ((entry->flags & kKeptDigit) != 0, u_charType(u) == U_DECIMAL_DIGIT_NUMBER)
        << std::hex << u;
    EXPECT_EQ((entry->flags & kKeptAlone) != 0, icu_alone(u)) << std::hex << u;
    EXPECT_EQ(entry->type, u_charType(u)) << std::hex << u;
    EXPECT_EQ(static_cast<UChar32>(entry->lower), u_tolower(u)) << std::hex << u;
    EXPECT_EQ(static_cast<UChar32>(entry->base), icu_base(u)) << std::hex << u;
    EXPECT_EQ(entry->numeric, u_getNumericValue(u)) << std::hex << u;
  }
  EXPECT_EQ(kept, kKeptCount);
}

// The questions themselves, inside the blocks and around them.
TEST(KeptCodePointsTest, QuestionsGetIcusAnswers) {
  for (char32_t c : code_points_to_try()) {
    const auto u = static_cast<UChar32>(c);
    EXPECT_EQ(char_type(c), u_charType(u)) << std::hex << u;
    EXPECT_EQ(numeric_value(c), u_getNumericValue(u)) << std::hex << u;
    EXPECT_EQ(composed_alone(c), kept_code_point(c) != nullptr && icu_alone(u)) << std::hex << u;
    std::u32string one(1, c);
    EXPECT_EQ(fold(one), std::u32string(1, static_cast<char32_t>(u_tolower(u)))) << std::hex << u;
    if (c < 0x80) continue;  // ASCII has answers of its own, inline
    EXPECT_EQ(is_letter(c), u_isalpha(u) || (U_GET_GC_MASK(u) & U_GC_M_MASK) != 0) << std::hex << u;
    EXPECT_EQ(is_upper(c), u_isupper(u) || u_istitle(u)) << std::hex << u;
    EXPECT_EQ(is_lower(c), static_cast<bool>(u_islower(u))) << std::hex << u;
    EXPECT_EQ(is_space(c), c == 0x85 || c == 0xA0 || u_isUWhiteSpace(u)) << std::hex << u;
    int digit = u_charType(u) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(u) : -1;
    EXPECT_EQ(digit_value(c), digit) << std::hex << u;
  }
}

std::u32string nfc_of(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString composed = nfc().normalize(icu::UnicodeString::fromUTF8(utf8), status);
  std::string out;
  composed.toUTF8String(out);
  return from_utf8(out);
}

TEST(KeptCodePointsTest, DecodedTextIsTheNfcForm) {
  const char* kLines[] = {
      "Le garçon a mangé à l’école",         // Latin-1 letters, the typographic apostrophe
      "« Déjà » — 12 € … ‰ ½",               // quotes, dashes, the euro, the ellipsis, a fraction
      "Łódź, Dvořák, Şişli",                 // Latin Extended-A
      "Αθήνα, Москва",                       // Greek, Cyrillic
      "e\xCC\x81t\xC3\xA9 et Cafe\xCC\x81",  // e and a combining acute: composed by ICU
      "A\xCC\x8A and \xC3\x85",              // A and a combining ring, and Å
      "\xC3\xA9\xCC\x81",                    // é then a combining acute
      "\xCE\x99\xCC\x88",                    // Ι and a combining diaeresis: Ϊ
      "\xE1\x84\x80\xE1\x85\xA1 jamo",       // Hangul jamo that compose into a syllable
      "\xE2\x80\x80\xE2\x80\x81 quads",      // en and em quads: NFC makes them spaces
      "na\xC3\xAFve \xE2\x80\x9Cquoted\xE2\x80\x9D",
  };
  for (const char* line : kLines) {
    WrittenLine written;
    decode_line(line, written);
    EXPECT_EQ(written.text, nfc_of(line)) << line;
    ASSERT_EQ(written.offset.size(), written.text.size() + 1) << line;
  }
}

// Letters outside the voice's encoding become their base letters, in lower case.
TEST(KeptCodePointsTest, LettersBeyondTheEncoding) {
  struct Case {
    const char32_t* word;
    VoiceEncoding encoding;
    const char* encoded;
  };
  const Case kCases[] = {
      {U"\u00DCber", VoiceEncoding::ascii, "uber"},
      {U"\u00C9cole", VoiceEncoding::ascii, "ecole"},
      {U"\u00C9cole", VoiceEncoding::latin1,
       "\xE9"
       "cole"},
      {U"\u0141\u00F3d\u017A", VoiceEncoding::latin1,
       "l\xF3"
       "dz"},
      {U"Dvo\u0159\u00E1k", VoiceEncoding::ascii, "dvorak"},
      {U"\u0218tefan", VoiceEncoding::latin1, "stefan"},
  };
  for (const Case& c : kCases) {
    std::string out;
    EXPECT_TRUE(append_encoded(c.word, c.encoding, out));
    EXPECT_EQ(out, c.encoded);
  }
}

}  // namespace
