// The decimal reader of the data files: what is a number, where it ends, and
// rounding once to the type read.
#include "base/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Case {
  const char* text;
  bool read;
  double value;     // when read
  std::size_t end;  // where the reading stops, when read
};

TEST(NumberTest, WhatIsReadAndWhereItEnds) {
  const Case cases[] = {
      {"5", true, 5, 1},
      {"+5", true, 5, 2},
      {"-1.5e1", true, -15, 6},
      {".5", true, 0.5, 2},
      {"5.", true, 5, 2},
      {"2E+2", true, 200, 4},
      {"62.5 (0, 118)", true, 62.5, 4},
      // An exponent counts only with its digits.
      {"5e", true, 5, 1},
      {"5e+", true, 5, 1},
      {"5e+x", true, 5, 1},
      {"5ex", true, 5, 1},
      // Hexadecimal is a zero followed by text.
      {"0x10", true, 0, 1},
      {"1,5", true, 1, 1},
      {"", false, 0, 0},
      {".", false, 0, 0},
      {"+", false, 0, 0},
      {"-.", false, 0, 0},
      {"e5", false, 0, 0},
      {"--5", false, 0, 0},
      {"+-5", false, 0, 0},
      {" 5", false, 0, 0},  // nothing is skipped before the number
      {"inf", false, 0, 0},
      {"nan", false, 0, 0},
      {"1e400", false, 0, 0},
      {"-1e400", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::size_t pos = 0;
    double value = -7;
    EXPECT_EQ(number::read_decimal(text, pos, value), c.read) << c.text;
    EXPECT_EQ(pos, c.read ? c.end : 0) << c.text;
    EXPECT_EQ(value, c.read ? c.value : -7) << c.text;
  }
}

TEST(NumberTest, ReadsFromTheGivenPosition) {
  std::string text = "a 50 x";
  std::size_t pos = 2;
  double value = 0;
  ASSERT_TRUE(number::read_decimal(text, pos, value));
  EXPECT_EQ(value, 50);
  EXPECT_EQ(pos, 4u);
  EXPECT_FALSE(number::read_decimal(text, pos, value));  // at the space
  pos = text.size();
  EXPECT_FALSE(number::read_decimal(text, pos, value));  // at the end
  EXPECT_EQ(pos, text.size());
}

TEST(NumberTest, SignOfZeroAndRangeOfFloat) {
  std::size_t pos = 0;
  double zero = 1;
  ASSERT_TRUE(number::read_decimal(std::string("-0"), pos, zero));
  EXPECT_TRUE(std::signbit(zero));

  float f = 0;
  pos = 0;
  EXPECT_FALSE(number::read_decimal(std::string("1e39"), pos, f));
  double d = 0;
  EXPECT_TRUE(number::read_decimal(std::string("1e39"), pos, d));
  EXPECT_EQ(d, 1e39);
}

// Just above the half-way point between 1 and the next float: read as a float
// it rounds up; read as a double first, it would become the half-way point
// itself and then round to even, down to 1.
TEST(NumberTest, FloatsAreRoundedOnce) {
  const std::string text = "1.0000000596046447753906251";
  std::size_t pos = 0;
  float f = 0;
  ASSERT_TRUE(number::read_decimal(text, pos, f));
  EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(static_cast<float>(std::stod(text)), 1.0f);
}

}  // namespace
