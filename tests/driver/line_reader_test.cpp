// The driver's input lines: the 254-byte limit, over-long lines skipped whole,
// line numbers, and bytes taken as they are.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"

namespace {

struct Read {
  LineReader::Result result;
  std::string line;
  unsigned long number;

  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* os) {
  const char* names[] = {"line", "too_long", "end"};
  *os << names[static_cast<int>(read.result)] << " #" << read.number << " \"" << read.line << '"';
}

constexpr auto kLine = LineReader::Result::line;
constexpr auto kTooLong = LineReader::Result::too_long;
constexpr auto kEnd = LineReader::Result::end;

// Everything the reader returns for `input`, up to and including the end.
std::vector<Read> read_all(const std::string& input) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
  EXPECT_NE(file, nullptr);
  if (!input.empty()) std::fwrite(input.data(), 1, input.size(), file.get());
  std::rewind(file.get());
  LineReader reader(file.get());
  std::vector<Read> reads;
  std::string line = "left over";
  for (;;) {
    LineReader::Result result = reader.next(line);
    reads.push_back({result, line, reader.line_number()});
    if (result == kEnd || reads.size() > 10) return reads;
  }
}

struct Case {
  const char* what;
  std::string input;
  std::vector<Read> reads;
};

TEST(LineReaderTest, LinesNumbersAndTheEnd) {
  const std::string limit(254, 'x');
  const Case cases[] = {
      {"empty input", "", {{kEnd, "", 0}}},
      {"two lines", "a\nbc\n", {{kLine, "a", 1}, {kLine, "bc", 2}, {kEnd, "", 2}}},
      {"a last line without its newline",
       "a\nbc",
       {{kLine, "a", 1}, {kLine, "bc", 2}, {kEnd, "", 2}}},
      {"empty lines", "\n\n", {{kLine, "", 1}, {kLine, "", 2}, {kEnd, "", 2}}},
      {"carriage return kept", "a\r\n", {{kLine, "a\r", 1}, {kEnd, "", 1}}},
      {"NUL and 0xFF bytes kept",
       std::string("a\0b\xFF\n", 5),
       {{kLine, std::string("a\0b\xFF", 4), 1}, {kEnd, "", 1}}},
      {"254 bytes", limit + "\n", {{kLine, limit, 1}, {kEnd, "", 1}}},
      {"255 bytes", limit + "y\nnext\n", {{kTooLong, "", 1}, {kLine, "next", 2}, {kEnd, "", 2}}},
      {"over-long last line without its newline",
       "a\n" + limit + "yz",
       {{kLine, "a", 1}, {kTooLong, "", 2}, {kEnd, "", 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_all(c.input), c.reads) << c.what;
}

// A line of a megabyte is consumed whole and kept nowhere.
TEST(LineReaderTest, HugeLineIsSkippedWithoutBeingKept) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
  ASSERT_NE(file, nullptr);
  std::string huge(1 << 20, 'h');
  std::fwrite(huge.data(), 1, huge.size(), file.get());
  std::fputs("\nafter\n", file.get());
  std::rewind(file.get());
  LineReader reader(file.get());
  std::string line;
  EXPECT_EQ(reader.next(line), kTooLong);
  EXPECT_EQ(line, "");
  EXPECT_LE(line.capacity(), 1024u);
  EXPECT_EQ(reader.next(line), kLine);
  EXPECT_EQ(line, "after");
  EXPECT_EQ(reader.line_number(), 2u);
}

}  // namespace
