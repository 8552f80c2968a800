// Lines that are composed already: the code points that decode_line takes as
// they are, without asking ICU, are ones that NFC leaves alone, and the
// decoded text of a line is its NFC form either way.
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <string>

#include "normalise/language_table.h"
#include "normalise/written_line.h"

namespace {

const icu::Normalizer2& nfc() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
  EXPECT_TRUE(U_SUCCESS(status));
  return *n;
}

TEST(ComposedAloneTest, EveryCodePointTakenAsItIsIsLeftAloneByNfc) {
  const icu::Normalizer2& n = nfc();
  int taken = 0;
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    if (!composed_alone(static_cast<char32_t>(c))) continue;
    ++taken;
    // It starts a composition of its own, and alone it stays as it is.
    EXPECT_TRUE(n.hasBoundaryBefore(c)) << std::hex << c;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString alone(c);
    EXPECT_TRUE(n.normalize(alone, status) == alone) << std::hex << c;
  }
  EXPECT_GT(taken, 0x300);
}

std::u32string nfc_of(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString composed = nfc().normalize(icu::UnicodeString::fromUTF8(utf8), status);
  std::string out;
  composed.toUTF8String(out);
  return from_utf8(out);
}

TEST(ComposedAloneTest, DecodedTextIsTheNfcForm) {
  const char* kLines[] = {
      "Le garçon a mangé à l’école",           // Latin-1 letters, the typographic apostrophe
      "« Déjà » — 12 € … ‰",                   // quotes, dashes, the euro, the ellipsis
      "Łódź, Dvořák, Şişli",                   // Latin Extended-A
      "e\xCC\x81t\xC3\xA9 et Cafe\xCC\x81",    // e and a combining acute: composed by ICU
      "A\xCC\x8A and \xC3\x85",                // A and a combining ring, and Å
      "\xC3\xA9\xCC\x81",                      // é then a combining acute
      "\xE1\x84\x80\xE1\x85\xA1 Hangul jamo",  // jamo that compose into a syllable
      "na\xC3\xAFve \xE2\x80\x9Cquoted\xE2\x80\x9D",
  };
  for (const char* line : kLines) {
    WrittenLine written;
    decode_line(line, written);
    EXPECT_EQ(written.text, nfc_of(line)) << line;
    ASSERT_EQ(written.offset.size(), written.text.size() + 1) << line;
  }
}

}  // namespace
