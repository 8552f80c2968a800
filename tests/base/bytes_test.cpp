// The byte classes against the C library's own in the "C" locale, byte by byte.
#include "base/bytes.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

TEST(BytesTest, EveryByteAgainstTheCLocale) {
  // No test changes the locale: the C library answers for "C".
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool space = std::isspace(b) != 0 && b < 0x80;
    EXPECT_EQ(bytes::is_space(c), space) << b;
    EXPECT_EQ(bytes::is_line_space(c), space && b != '\n') << b;
    EXPECT_EQ(bytes::is_digit(c), std::isdigit(b) != 0 && b < 0x80) << b;
    EXPECT_EQ(bytes::is_ascii_upper(c), b >= 'A' && b <= 'Z') << b;
    const int lowered = b >= 'A' && b <= 'Z' ? std::tolower(b) : b;
    EXPECT_EQ(static_cast<unsigned char>(bytes::to_lower_ascii(c)), lowered) << b;
  }
}

}  // namespace
