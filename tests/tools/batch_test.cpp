// voxfront-batch writes what voxfront sends, for a whole text in one process,
// or the same utterances as data; with any number of threads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/records.h"
#include "phonemes/phoneme.h"
#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::program_path;
using test_support::read_file;
using test_support::run_process;
using test_support::source_path;
using test_support::TempDir;

class BatchTest : public testing::Test {
 protected:
  BatchTest() {
    ini = dir.write("voice.ini", "French\n" + data_path("driver/inventory.txt") + "\n" +
                                     data_path("driver/dictionary.txt") + "\n" +
                                     data_path("driver/rules.txt") + "\nVOXFRONT_TEST_SYNTH\n");
  }
  TempDir dir;
  std::string ini;
};

TEST_F(BatchTest, OutputIsWhatVoxfrontSends) {
  std::string text = "ma tina\n\nbad\nTina, MA!\n" + std::string(300, 'm') + "\nsilent\nma";
  auto voxfront =
      run_process({program_path("voxfront"), ini}, text, {"VOXFRONT_TEST_SYNTH=cat > /dev/null"});
  ASSERT_EQ(voxfront.status, 0);
  // voxfront's standard error holds the echo of every text sent, with the
  // diagnostics of dropped lines between them, as the batch tool's two
  // streams do apart.
  auto from_stdin = run_process({program_path("voxfront-batch"), ini}, text);
  EXPECT_EQ(from_stdin.status, 0);
  EXPECT_EQ(from_stdin.err, "Unknown Phoneme\nLine 5 is longer than 254 characters: skipped\n");
  std::string echo = voxfront.err;
  for (const char* diagnostic :
       {"Unknown Phoneme\n", "Line 5 is longer than 254 characters: skipped\n"})
    echo.erase(echo.find(diagnostic), std::string(diagnostic).size());
  EXPECT_EQ(from_stdin.out, echo);
  EXPECT_NE(from_stdin.out.find("; Target Tina, MA!\n"), std::string::npos);

  auto from_file =
      run_process({program_path("voxfront-batch"), ini, dir.write("text.txt", text)}, "");
  EXPECT_EQ(from_file.status, 0);
  EXPECT_EQ(from_file.out, from_stdin.out);
}

TEST_F(BatchTest, Errors) {
  auto usage = run_process({program_path("voxfront-batch")}, "");
  EXPECT_EQ(usage.status, 1);
  EXPECT_EQ(usage.err,
            "voxfront-batch: no CONFIG\nUsage: voxfront-batch [options] CONFIG [TEXTFILE...]\n");

  auto no_text = run_process({program_path("voxfront-batch"), ini, dir.file("none.txt")}, "");
  EXPECT_EQ(no_text.status, 4);
  EXPECT_EQ(no_text.err, "voxfront-batch: cannot open " + dir.file("none.txt") +
                             ": No such file or directory\n");
  EXPECT_EQ(no_text.out, "");

  auto no_voice = run_process({program_path("voxfront-batch"), dir.file("none.ini")}, "ma\n");
  EXPECT_EQ(no_voice.status, 3);
  EXPECT_EQ(no_voice.err, "Speak initialization fails: " + dir.file("none.ini") + "\n");
  EXPECT_EQ(no_voice.out, "");

  // A TSV header only once the voice is loaded.
  auto no_voice_tsv = run_process(
      {program_path("voxfront-batch"), "--format", "tsv", dir.file("none.ini")}, "ma\n");
  EXPECT_EQ(no_voice_tsv.status, 3);
  EXPECT_EQ(no_voice_tsv.out, "");
}

TEST_F(BatchTest, OptionErrors) {
  const std::string usage = "Usage: voxfront-batch [options] CONFIG [TEXTFILE...]\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--format", "json"}, "--format wants text, jsonl or tsv, not \"json\""},
      {{"-j", "0"}, "-j wants a whole number from 1 to 1024, not \"0\""},
      {{"--jobs=abc"}, "--jobs wants a whole number from 1 to 1024, not \"abc\""},
      {{"-j", "1025"}, "-j wants a whole number from 1 to 1024, not \"1025\""},
      {{"-j"}, "-j wants a value"},
  };
  for (const auto& [args, message] : cases) {
    std::vector<std::string> argv = {program_path("voxfront-batch")};
    argv.insert(argv.end(), args.begin(), args.end());
    if (args.size() > 1 || args[0] != "-j") argv.push_back(ini);
    auto r = run_process(argv, "ma\n");
    EXPECT_EQ(r.status, 1) << message;
    EXPECT_EQ(r.err, "voxfront-batch: " + message + "\n" + usage);
    EXPECT_EQ(r.out, "");
  }
}

// The three formats of one text say the same: every utterance of the text
// format is a JSON object and a run of rows, with the same target, the same
// phonemes, marks, durations and pitch targets, in the same order.
struct Phoneme {
  std::string symbol, marks, duration;  // the duration as the text writes it
  std::vector<std::pair<double, double>> pitch;
};
struct Spoken {
  std::string target;
  std::vector<Phoneme> phonemes;
};

// The utterances of phoneme-file text as voxfront writes it.
std::vector<Spoken> read_text(const std::string& text) {
  std::vector<Spoken> out;
  std::istringstream in(text);
  std::string line, marks;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("; Target ", 0) == 0) {
      out.push_back({line.substr(9), {}});
      EXPECT_TRUE(std::getline(in, line) && line == "_ 100");
      inside = true;
    } else if (!inside) {
      EXPECT_TRUE(line == "_ 100" || line == "#") << line;
    } else if (line.empty()) {
      inside = false;
    } else if (line.rfind("; Proso ", 0) == 0) {
      marks = line.substr(8);
    } else {
      std::istringstream record(line);
      Phoneme p;
      record >> p.symbol >> p.duration;
      p.marks = marks;
      marks.clear();
      std::string rest;
      std::getline(record, rest);
      double position, frequency;
      for (const char* at = rest.c_str();
           std::sscanf(at, " (%lf, %lf)", &position, &frequency) == 2;
           at = std::strchr(at, ')') + 1)
        p.pitch.emplace_back(position, frequency);
      out.back().phonemes.push_back(p);
    }
  }
  return out;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::string utf8(const std::string& bytes) {
  std::string out;
  append_as_utf8(out, bytes);
  return out;
}

TEST(BatchFormatsTest, TheThreeFormatsAgree) {
  struct Case {
    const char* config;
    const char* text;
  };
  const Case cases[] = {
      {"voices/american/american.ini", "bench/data/english-sample.txt"},
      {"voices/french/french.ini", "tests/data/french/faq.txt"},
  };
  const std::string root = source_path("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    auto run = [&](const char* format) {
      auto r = run_process({program_path("voxfront-batch"), "--format", format, c.config, c.text},
                           "", {}, {}, root);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      return r.out;
    };
    const std::vector<Spoken> text = read_text(run("text"));
    ASSERT_GT(text.size(), 100u);

    // Every JSON line parses, and holds the utterance of the text format.
    std::vector<std::string> json_lines = split(run("jsonl"), '\n');
    ASSERT_EQ(json_lines.back(), "");
    json_lines.pop_back();
    ASSERT_EQ(json_lines.size(), text.size());
    // The rows: what each says in the columns of the header.
    std::vector<std::string> rows = split(run("tsv"), '\n');
    ASSERT_EQ(rows.front() + "\n", kTsvHeader);
    ASSERT_EQ(rows.back(), "");
    std::size_t row = 1;

    unsigned long last_line = 0;
    std::size_t last_utterance = 0;
    for (std::size_t u = 0; u < text.size(); ++u) {
      SCOPED_TRACE(text[u].target);
      nlohmann::json record;
      ASSERT_NO_THROW(record = nlohmann::json::parse(json_lines[u]));
      EXPECT_EQ(record["text"].get<std::string>(), utf8(text[u].target));
      // Lines in order, each one's utterances in order from 1 (here none is
      // dropped).
      auto line = record["line"].get<unsigned long>();
      auto utterance = record["utterance"].get<std::size_t>();
      EXPECT_TRUE(line > last_line ? utterance == 1
                                   : line == last_line && utterance == last_utterance + 1);
      last_line = line;
      last_utterance = utterance;

      std::size_t p = 0, word_index = 0;
      double start = 100;
      for (const nlohmann::json& word : record["words"]) {
        ++word_index;
        for (const nlohmann::json& phoneme : word["phonemes"]) {
          ASSERT_LT(p, text[u].phonemes.size());
          const Phoneme& expected = text[u].phonemes[p++];
          EXPECT_EQ(phoneme["symbol"].get<std::string>(), expected.symbol);
          EXPECT_EQ(phoneme["marks"].get<std::string>(), expected.marks);
          EXPECT_EQ(phoneme["stress"].get<bool>(), expected.marks.find('1') != std::string::npos);
          EXPECT_EQ(phoneme["duration"].get<double>(),
                    std::strtod(expected.duration.c_str(), nullptr));
          std::vector<std::pair<double, double>> pitch;
          for (const nlohmann::json& point : phoneme["pitch"])
            pitch.emplace_back(point[0].get<double>(), point[1].get<double>());
          EXPECT_EQ(pitch, expected.pitch);
          EXPECT_NEAR(phoneme["start"].get<double>(), start, 1e-5 * start);
          start += phoneme["duration"].get<double>();

          // Its row.
          ASSERT_LT(row, rows.size());
          std::vector<std::string> fields = split(rows[row++], '\t');
          ASSERT_EQ(fields.size(), 12u) << rows[row - 1];
          std::string pitch_field;
          for (const auto& [position, frequency] : expected.pitch) {
            char buffer[2 * kNumberBuffer + 2];
            char* at = format_number(buffer, position);
            *at++ = ':';
            at = format_number(at, frequency);
            pitch_field += (pitch_field.empty() ? "" : " ") + std::string(buffer, at);
          }
          const std::vector<std::string> expected_fields = {
              std::to_string(line),
              std::to_string(utterance),
              std::to_string(word_index),
              word["word"].get<std::string>(),
              word["source"].get<std::string>(),
              word.value("written", ""),
              expected.symbol,
              expected.marks.find('1') != std::string::npos ? "1" : "0",
              expected.marks,
              fields[9],
              expected.duration,
              pitch_field};
          EXPECT_EQ(fields, expected_fields);
          EXPECT_NEAR(std::strtod(fields[9].c_str(), nullptr), phoneme["start"].get<double>(),
                      1e-5 * start);
        }
      }
      EXPECT_EQ(p, text[u].phonemes.size());
      EXPECT_NEAR(record["duration"].get<double>(), start + 100, 1e-5 * start);
    }
    EXPECT_EQ(row + 1, rows.size());
  }
}

// Records of a small voice, byte for byte: a pause, an expansion, a dropped
// line, an empty line, two sentences on one line, a dropped sentence between
// two others (the third keeps its place).
TEST(BatchFormatsTest, RecordsOfTheFixtureVoice) {
  TempDir dir;
  const std::string ini = dir.write("voice.ini", "American\n" + data_path("driver/inventory.txt") +
                                                     "\n" + data_path("driver/dictionary.txt") +
                                                     "\n" + data_path("driver/rules.txt") +
                                                     "\nVOXTEST\ntext english\nsentences on\n");
  for (const char* format : {"jsonl", "tsv"}) {
    SCOPED_TRACE(format);
    auto r = run_process(
        {program_path("voxfront-batch"), "--format", format, ini, data_path("batch/lines.txt")},
        "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, read_file(data_path(std::string("batch/lines.") + format)));
    EXPECT_EQ(r.err, "Unknown Phoneme\nUnknown Phoneme\n");
  }
  // Several texts: one header, line numbers of each text.
  auto r = run_process({program_path("voxfront-batch"), "--format", "tsv", ini, "-", "-"}, "ma\n");
  EXPECT_EQ(r.out, std::string(kTsvHeader) +
                       "1\t1\t1\tma\tdictionary\t\tm\t0\t\t100\t60\t0:118\n"
                       "1\t1\t1\tma\tdictionary\t\ta\t1\t1&>\t160\t112\t20:142 80:98 100:90\n");
}

// A text of 100,000 words from the sample text, its lines in turn.
std::string hundred_thousand_words() {
  std::string sample = read_file(source_path("bench/data/english-sample.txt"));
  std::string text;
  std::size_t words = 0;
  while (words < 100000) {
    text += sample;
    std::istringstream in(sample);
    for (std::string w; in >> w;) ++words;
  }
  return text;
}

// Whatever the number of threads: the same bytes on both streams, and in
// the same order where they go to one place. Under the ThreadSanitizer build
// a race is a report on standard error and a status of 66.
TEST(BatchFormatsTest, ThreadsGiveTheSameBytes) {
  TempDir dir;
  const std::string text = dir.write("text.txt", hundred_thousand_words());
  const std::string root = source_path("");
  struct Case {
    const char* config;
    std::string text;
    const char* format;
  };
  const Case cases[] = {
      {"voices/american/american.ini", text, "text"},
      {"voices/american/american.ini", text, "jsonl"},
      {"voices/american/american.ini", text, "tsv"},
      {"voices/french/french.ini", "tests/data/french/faq.txt", "jsonl"},
      // Words with a "c" are dropped, each with a diagnostic.
      {"tests/data/check/faulty.ini", text, "text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.config) + " " + c.format);
    auto run = [&](const char* jobs) {
      return run_process(
          {program_path("voxfront-batch"), "-j", jobs, "--format", c.format, c.config, c.text}, "",
          {}, {}, root);
    };
    auto one = run("1");
    auto eight = run("8");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(eight.status, 0);
    EXPECT_GT(one.out.size(), 100000u);
    EXPECT_TRUE(one.out == eight.out);
    EXPECT_EQ(one.err, eight.err);
  }
  auto merged = [&](const char* jobs) {
    return run_process({"/bin/sh", "-c", "exec \"$0\" -j \"$1\" \"$2\" \"$3\" 2>&1",
                        program_path("voxfront-batch"), jobs, "tests/data/check/faulty.ini",
                        "bench/data/english-sample.txt"},
                       "", {}, {}, root);
  };
  auto one = merged("1");
  EXPECT_NE(one.out.find("#\nUnknown Phoneme\n; Target "), std::string::npos);
  EXPECT_TRUE(one.out == merged("8").out);
}

}  // namespace
