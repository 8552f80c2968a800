// Phoneme-file reader: line forms, diagnostics, the line limit, and the
// writer's text read back.
#include "phonemes/phofile.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "phonemes/utterance.h"
#include "support/test_support.h"

namespace {

using test_support::capture_fatal;
using test_support::TempDir;

struct Target {
  double position;
  double frequency;
};

struct Record {
  std::string name;
  double duration;
  std::vector<Target> pitch;
  std::optional<CarrierMarker> marker = std::nullopt;
};

// The record of a marker line: no time, no targets, the three values.
Record marker(double base, double range, double factor) {
  return {";;INSERT", 0, {}, CarrierMarker{base, range, factor}};
}

// Pitch-pair and marker numbers are read in single precision.
double f(double value) {
  return static_cast<double>(static_cast<float>(value));
}

LPhonemePlus read_text(const std::string& text) {
  TempDir dir;
  LPhonemePlus list;
  list.ReadPhofile(dir.write("carrier.pho", text).c_str());
  return list;
}

void expect_records(const LPhonemePlus& list, const std::vector<Record>& expected,
                    const std::string& context) {
  ASSERT_EQ(list.size(), expected.size()) << context;
  auto it = list.begin();
  for (const Record& want : expected) {
    EXPECT_EQ(it->name, want.name) << context;
    EXPECT_EQ(it->duration, want.duration) << context;
    EXPECT_EQ(it->proso, "") << context;
    ASSERT_EQ(it->pitch.size(), want.pitch.size()) << context;
    auto point = it->pitch.begin();
    for (const Target& t : want.pitch) {
      EXPECT_EQ(point->position, t.position) << context;
      EXPECT_EQ(point->frequency, t.frequency) << context;
      ++point;
    }
    ASSERT_EQ(it->marker.has_value(), want.marker.has_value()) << context;
    if (want.marker) {
      EXPECT_EQ(it->marker->base, want.marker->base) << context;
      EXPECT_EQ(it->marker->range, want.marker->range) << context;
      EXPECT_EQ(it->marker->factor, want.marker->factor) << context;
    }
    ++it;
  }
}

struct LineCase {
  const char* line;
  Record record;
};

TEST(PhofileReaderTest, RecordLineForms) {
  const LineCase cases[] = {
      {";;INSERT 130 40 1", marker(130, 40, 1)},
      {"  ;; INSERT 130 40 1", marker(130, 40, 1)},
      {"\t;;\t INSERT\t150  30 1.25 anything after", marker(150, 30, 1.25)},
      {";;INSERT 131.1 40.5 0.9", marker(f(131.1), f(40.5), f(0.9))},
      {"a 50", {"a", 50, {}}},
      {"a 50   \t\v\f", {"a", 50, {}}},
      {"a 50\r", {"a", 50, {}}},
      {"a 50 (0,120) 50 130 (100, 110)", {"a", 50, {{0, 120}, {50, 130}, {100, 110}}}},
      {"a 50 ( 0 , 118 )", {"a", 50, {{0, 118}}}},
      {"a 50(0,118)(50,120)", {"a", 50, {{0, 118}, {50, 120}}}},
      {"a 62.5 (0, 118) (50, 130)  ", {"a", 62.5, {{0, 118}, {50, 130}}}},
      {"\t x 62.5 0 118 50 130", {"x", 62.5, {{0, 118}, {50, 130}}}},
      {"x 62.5 0 118 (50,130) 100 90\r", {"x", 62.5, {{0, 118}, {50, 130}, {100, 90}}}},
      {"e1 80 (100, 110)", {"e1", 80, {{100, 110}}}},
      {"_ 100", {"_", 100, {}}},
      {"a +5 -1.5e1 .5 5. 2E+2", {"a", 5, {{-15, 0.5}, {5, 200}}}},
      {"a 0.1 (0.1, 130.1)", {"a", 0.1, {{f(0.1), f(130.1)}}}},
      {"a 1e-3 0 1e-40", {"a", 0.001, {{0, f(1e-40)}}}},
  };
  for (const LineCase& c : cases) {
    LPhonemePlus list = read_text(std::string(c.line) + "\n");
    expect_records(list, {c.record}, c.line);
    // The same line as the last one of a file without a final newline.
    expect_records(read_text(c.line), {c.record}, std::string("no newline: ") + c.line);
  }
}

TEST(PhofileReaderTest, CommentsAndBlankLinesAreSkipped) {
  const char* const lines[] = {
      "; Target hello",
      "; Proso 1&",
      ";",
      ";a 50",
      "   ; indented",
      ";;insert 130 40 1",
      "; ;INSERT 1 2 3",
      ";;INSER 1 2 3",
      "",
      "   \t\v\f\r",
      ";;",
      "\r",
  };
  for (const char* line : lines) {
    EXPECT_TRUE(read_text(std::string(line) + "\n").empty()) << line;
    expect_records(read_text(std::string(line) + "\na 50\n"), {{"a", 50, {}}}, line);
  }
  EXPECT_TRUE(read_text("; one\n\n; two\n   \n").empty());
  EXPECT_TRUE(read_text("").empty());
}

TEST(PhofileReaderTest, MixedFileInOrder) {
  const char* text =
      "; carrier: say WORD again\n"
      "_ 100\n"
      "\n"
      "s 80 (0, 120)\n"
      "; Proso 1\n"
      "  ;; INSERT 140 30 1.5\n"
      "@ 60 0 110 100 100\n"
      "_ 100";
  expect_records(read_text(text),
                 {{"_", 100, {}},
                  {"s", 80, {{0, 120}}},
                  marker(140, 30, 1.5),
                  {"@", 60, {{0, 110}, {100, 100}}},
                  {"_", 100, {}}},
                 "mixed");
}

struct ErrorCase {
  const char* line;
  const char* message;
};

TEST(PhofileReaderTest, MalformedLinesRaiseMinusTen) {
  const ErrorCase cases[] = {
      {"a", "Error in a\n"},
      {"a b", "Error in a b\n"},
      {"  #", "Error in #\n"},
      {"a50", "Error in a50\n"},
      {"a inf", "Error in a inf\n"},
      {"a nan", "Error in a nan\n"},
      {"a .", "Error in a .\n"},
      {"a 1e400", "Error in a 1e400\n"},
      {";;INSERT", "Error in ;;INSERT\n"},
      {" ;; INSERT 130 40", "Error in ;; INSERT 130 40\n"},
      {";;INSERT 130,40,1", "Error in ;;INSERT 130,40,1\n"},
      {";;INSERTED 130 40 1", "Error in ;;INSERTED 130 40 1\n"},
      {";;INSERT 130 40 1e39", "Error in ;;INSERT 130 40 1e39\n"},
      {"a 50 x", "Fatal error in line:a 50 x\nAt the pitch pair: x????\n"},
      {"  a 50 (0,118) x", "Fatal error in line:a 50 (0,118) x\nAt the pitch pair:x????\n"},
      {"a 50 (0,118", "Fatal error in line:a 50 (0,118\nAt the pitch pair: (0,118????\n"},
      {"a 50 (0,118)  (1,2",
       "Fatal error in line:a 50 (0,118)  (1,2\nAt the pitch pair:(1,2????\n"},
      {"a 50 0 118 7", "Fatal error in line:a 50 0 118 7\nAt the pitch pair: 7????\n"},
      {"a 50 0 118 7 ", "Fatal error in line:a 50 0 118 7 \nAt the pitch pair: 7 ????\n"},
      {"a 50 (0;118)", "Fatal error in line:a 50 (0;118)\nAt the pitch pair: (0;118)????\n"},
      {"a 50 1e39 1", "Fatal error in line:a 50 1e39 1\nAt the pitch pair: 1e39 1????\n"},
      {"a 50 inf 1", "Fatal error in line:a 50 inf 1\nAt the pitch pair: inf 1????\n"},
      {"a 0x10", "Fatal error in line:a 0x10\nAt the pitch pair:x10????\n"},
      {"a 50 0 118 #", "Fatal error in line:a 50 0 118 #\nAt the pitch pair: #????\n"},
  };
  for (const ErrorCase& c : cases) {
    TempDir dir;
    std::string path = dir.write("bad.pho", std::string("_ 100\n") + c.line + "\nb 60\n");
    LPhonemePlus list;
    EXPECT_FATAL(list.ReadPhofile(path.c_str()), -10, c.message);
    // The records before the bad line stay; nothing after it is read.
    expect_records(list, {{"_", 100, {}}}, c.line);
  }
}

TEST(PhofileReaderTest, InPhofileLeavesTheRecordAloneOnError) {
  PhonemePlus record;
  record.name = "keep";
  record.duration = 7;
  record.pitch.emplace_back(1, 2);
  record.marker = CarrierMarker{1, 2, 3};
  const ErrorCase cases[] = {
      {"a 50 (0,118) x\n", "Fatal error in line:a 50 (0,118) x\nAt the pitch pair:x????\n"},
      {";;INSERT 1 2\n", "Error in ;;INSERT 1 2\n"},
      {"a\n", "Error in a\n"},
  };
  for (const ErrorCase& c : cases) {
    std::istringstream in(c.line);
    EXPECT_FATAL(in_phofile(in, record), -10, c.message);
    EXPECT_EQ(record.name, "keep");
    EXPECT_EQ(record.duration, 7);
    ASSERT_EQ(record.pitch.size(), 1u);
    ASSERT_TRUE(record.marker);
    EXPECT_EQ(record.marker->factor, 3);
  }
}

TEST(PhofileReaderTest, InPhofileAppendsTargetsAndKeepsMarks) {
  TempDir dir;
  std::ifstream in(dir.write("two.pho", "; note\n\na 50 (0,118)\n\n;;INSERT 130 40 1\n"));
  PhonemePlus record;
  record.proso = "&";
  record.pitch.emplace_back(9, 9);
  std::ifstream& same = in_phofile(in, record);
  EXPECT_EQ(&same, &in);
  ASSERT_TRUE(in);
  EXPECT_EQ(record.name, "a");
  EXPECT_EQ(record.duration, 50);
  EXPECT_EQ(record.proso, "&");
  ASSERT_EQ(record.pitch.size(), 2u);
  EXPECT_EQ(record.pitch.back().frequency, 118);

  EXPECT_FALSE(record.marker);

  // A marker line appends no target to what the record holds.
  ASSERT_TRUE(in_phofile(in, record));
  EXPECT_EQ(record.name, ";;INSERT");
  EXPECT_EQ(record.duration, 0);
  EXPECT_EQ(record.pitch.size(), 2u);
  ASSERT_TRUE(record.marker);
  EXPECT_EQ(record.marker->base, 130);

  // End of file: the stream fails and the record keeps what it had.
  EXPECT_FALSE(in_phofile(in, record));
  EXPECT_EQ(record.name, ";;INSERT");
  EXPECT_EQ(record.pitch.size(), 2u);
  ASSERT_TRUE(record.marker);
  EXPECT_EQ(record.marker->factor, 1);

  // A phoneme line after a marker leaves no marker values behind.
  std::istringstream next("b 60\n");
  ASSERT_TRUE(in_phofile(next, record));
  EXPECT_EQ(record.name, "b");
  EXPECT_FALSE(record.marker);
}

TEST(PhofileReaderTest, LineLimitEndsReadingWithoutError) {
  auto padded = [](std::string line, std::size_t length) {
    line.resize(length, ' ');
    return line;
  };
  // 199 characters is still a line; both a record and a comment.
  expect_records(read_text(padded("a 50 (0,118)", 199) + "\n" + padded(";", 199) + "\nb 60\n"),
                 {{"a", 50, {{0, 118}}}, {"b", 60, {}}}, "199");
  expect_records(read_text(padded("a 50", 199)), {{"a", 50, {}}}, "199 without newline");

  // 200 characters ends the input there, comment or record alike.
  for (const char* over : {"x 70", ";"}) {
    std::string text = "a 50\n" + padded(over, 200) + "\nb 60\n";
    auto fatal = capture_fatal([&] { expect_records(read_text(text), {{"a", 50, {}}}, over); });
    EXPECT_FALSE(fatal.raised) << fatal.message;
  }
  expect_records(read_text("a 50\n" + padded("b 60", 200)), {{"a", 50, {}}}, "200 at end");
}

TEST(PhofileReaderTest, LongRunsOfCommentsNeedNoStack) {
  std::string text;
  for (int i = 0; i < 1'000'000; ++i) text += i % 2 ? ";c\n" : "\n";
  text += "a 50\n";
  expect_records(read_text(text), {{"a", 50, {}}}, "many comments");
}

TEST(PhofileReaderTest, UnreadableFileReadsAsEmptyAndListsAppend) {
  LPhonemePlus list;
  list.emplace_back(std::string("z"));
  auto fatal = capture_fatal([&] { list.ReadPhofile("/nonexistent/dir/carrier.pho"); });
  EXPECT_FALSE(fatal.raised) << fatal.message;
  ASSERT_EQ(list.size(), 1u);

  TempDir dir;
  list.ReadPhofile(dir.write("c.pho", "a 50\nb 60 0 100\n").c_str());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.front().name, "z");
  EXPECT_EQ(list.back().name, "b");
  // The scratch record's targets are emptied between records.
  EXPECT_EQ(std::next(list.begin())->pitch.size(), 0u);
  EXPECT_EQ(list.back().pitch.size(), 1u);
}

TEST(PhofileReaderTest, WrittenUtteranceReadsBackUpToTheEndMark) {
  LPhonemePlus spoken;
  auto add = [&](const char* symbol, double duration, std::vector<Target> pitch,
                 const char* marks) {
    PhonemePlus p{std::string(symbol)};
    p.duration = duration;
    for (const Target& t : pitch) p.pitch.emplace_back(t.position, t.frequency);
    p.proso += marks;
    spoken.push_back(p);
  };
  add("h", 62.5, {}, "");
  add("e1", 80, {{0, 118}, {50, 131.1}}, ":");
  add("l", 45.25, {{100, 110}}, "");
  add("o", 120, {{100, 90}, {0, 140}}, "&>");

  std::ostringstream text;
  write_utterance_text(text, "hello", spoken);
  TempDir dir;
  std::string path = dir.write("utterance.pho", text.str());
  LPhonemePlus list;
  EXPECT_FATAL(list.ReadPhofile(path.c_str()), -10, "Error in #\n");
  // Marks are comments and do not come back; the trailing '1' was already
  // taken off the name when it was written.
  expect_records(list,
                 {{"_", 100, {}},
                  {"h", 62.5, {}},
                  {"e", 80, {{0, 118}, {50, f(131.1)}}},
                  {"l", 45.25, {{100, 110}}},
                  {"o", 120, {{100, 90}, {0, 140}}},
                  {"_", 100, {}}},
                 "read back");
}

}  // namespace
