// format_number against printf's "%g" itself, on the values the writer meets
// and on the values where a shortcut to six digits could round differently.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "phonemes/phoneme.h"

namespace {

std::string percent_g(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string formatted(double value) {
  char buffer[kNumberBuffer];
  return std::string(buffer, format_number(buffer, value));
}

TEST(FormatNumberTest, BoundariesOfTheFixedNotation) {
  const double cases[] = {
      0.0,      -0.0,      1.0,       -1.0,      0.99999949, 0.9999995, 0.99999951,
      9.999995, 9.9999949, 9.9999951, 99.999995, 99.99995,   999.9995,  9999.995,
      99999.95, 999999.4,  999999.5,  999999.6,  1e6,        123456.5,  123455.5,
      100000.5, 1.0000005, 1.0000015, 2.5,       62.5,       131.1,     110.2,
      142.0,    98.0,      -10.0,     -4.5,      -999999.5,  1e-5,      1e-4,
      1e300,    -1e300,    5e-324,    INFINITY,  -INFINITY,  0.1 + 0.2, 1.0 / 3,
      2.0 / 3,  112.0 / 3, 1e5 + 0.5, 1e5 - 0.5, 4.0000005,  7.4999995, 1234.5675,
  };
  for (double value : cases) EXPECT_EQ(formatted(value), percent_g(value)) << value;
  EXPECT_EQ(formatted(NAN), percent_g(NAN));
}

// Whole values take their own path: every one near zero and near the ends of
// the fixed notation, and those beyond it.
TEST(FormatNumberTest, WholeValues) {
  std::vector<double> values;
  for (int i = -2000; i <= 2000; ++i) values.push_back(i);
  for (int i = -50; i <= 50; ++i) {
    values.push_back(1e6 + i);
    values.push_back(-1e6 + i);
    values.push_back(1e5 + i);
  }
  for (double big : {2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 1e15, 9e18, 1e19})
    values.push_back(big);
  for (double value : values) EXPECT_EQ(formatted(value), percent_g(value)) << value;
  EXPECT_EQ(formatted(-0.0), "-0");
  EXPECT_EQ(formatted(0.0), "0");
}

// Durations, positions and frequencies as the prosody passes make them, and
// random values over every decade the fixed notation covers, with and without
// a sign; ties at the sixth digit are made on purpose.
TEST(FormatNumberTest, AgreesWithPercentGOnManyValues) {
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int checked = 0, differing = 0;
  auto check = [&](double value) {
    ++checked;
    if (formatted(value) != percent_g(value) && ++differing <= 10)
      ADD_FAILURE() << "value " << value << ": " << formatted(value) << " against "
                    << percent_g(value);
  };
  for (int decade = -1; decade <= 6; ++decade) {
    double low = std::pow(10.0, decade), high = low * 10;
    for (int i = 0; i < 100000; ++i) {
      double value = low + (high - low) * unit(random);
      check(value);
      check(-value);
    }
  }
  for (int i = 0; i < 200000; ++i) {
    // A tie in decimal before the binary rounding: n + 0.5 units of the sixth digit.
    int digits = 1 + static_cast<int>(unit(random) * 6);
    double unit_size = std::pow(10.0, digits - 6);
    double n = std::floor((std::pow(10.0, 5) + unit(random) * 9e5)) / std::pow(10.0, 6 - digits);
    check(n + unit_size / 2);
    check(std::nextafter(n + unit_size / 2, 0.0));
    check(std::nextafter(n + unit_size / 2, 1e9));
  }
  for (double mean : {53.9, 62.3, 100.2, 165.9, 200.0}) {
    for (double stddev : {18.0, 33.2, 75.7, 100.0}) {
      for (double z = -2.0; z <= 2.0; z += 0.1) {
        for (double factor : {1.0, 0.95, 0.9, 0.88, 0.86}) check((mean + z * stddev) * factor);
      }
    }
  }
  for (double base : {90.0, 110.0, 130.0}) {
    for (double range : {20.0, 40.0}) {
      for (double share : {-1.0, -0.8, -0.3, 0.3}) check(base + share * range);
    }
  }
  EXPECT_EQ(differing, 0) << "of " << checked;
}

// The record writer keeps the texts of recent durations: durations that come
// back, that share a slot of its table or that no table holds give the same
// records as the stream writer.
TEST(FormatNumberTest, RecordTextsOfRepeatedDurationsAgreeWithTheStreamWriter) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> pool = {0.0,       -0.0, 1e300, -1e300,  1e-5,     5e-324, INFINITY,
                              -INFINITY, NAN,  100.0, 52.0644, 999999.5, 1e6};
  for (int i = 0; i < 3000; ++i) pool.push_back(std::ldexp(unit(random), i % 40 - 10));
  for (int i = 0; i < 40000; ++i) {
    PhonemePlus phoneme(std::string(i % 3 ? "a" : "b1"));
    phoneme.duration = pool[static_cast<std::size_t>(random() % pool.size())];
    if (i % 4 == 0) phoneme.pitch.emplace_back(0.0, phoneme.duration);
    std::string appended = "x";
    append_phoneme(appended, phoneme);
    std::ostringstream streamed;
    streamed << "x" << phoneme;
    ASSERT_EQ(appended, streamed.str()) << phoneme.duration;
  }
}

}  // namespace

// The list writer keeps a few pitch targets' texts and writes the records into
// a block of its own before appending them: lists of any size (across the
// block's end, and a record larger than the block), names and marks of every
// length, and pitch targets that come back, share a slot or fit no slot, give
// the bytes of the stream writer.
TEST(FormatNumberTest, ListTextsAgreeWithTheStreamWriter) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::string bytes = "abcdefghijklmnopqrstu";
  const double positions[] = {0.0, 20.0, 80.0, 100.0, -0.0, 33.3333333, 1e-300, -1.5e300};
  const double frequencies[] = {118.0, 142.0, 98.0, 90.0, 130.0, 1e300, -2.5e-300, 131.25};
  const std::size_t sizes[] = {0, 1, 2, 50, 200, 1000, 4000};
  for (std::size_t size : sizes) {
    LPhonemePlus list;
    for (std::size_t i = 0; i < size; ++i) {
      PhonemePlus& p = list.emplace_back();
      p.name = bytes.substr(0, random() % 12);
      p.proso = bytes.substr(0, random() % 10 < 6 ? 0 : random() % 9);
      p.duration = random() % 2 ? 50.0 + static_cast<double>(random() % 100)
                                : std::ldexp(unit(random), static_cast<int>(random() % 60) - 20);
      for (std::size_t n = random() % 4; n > 0; --n)
        p.pitch.emplace_back(positions[random() % std::size(positions)],
                             random() % 8 ? frequencies[random() % std::size(frequencies)]
                                          : 60.0 + unit(random) * 100.0);
    }
    if (size == 1000) {  // one record of some 50 KB among the others
      auto& targets = std::next(list.begin(), 500)->pitch;
      for (int i = 0; i < 3000; ++i) targets.emplace_back(i, 100.0 + i % 7);
    }
    std::string appended = "head";
    append_phonemes(appended, list);
    std::ostringstream streamed;
    streamed << "head" << list;
    ASSERT_EQ(appended, streamed.str()) << size;
  }
}
