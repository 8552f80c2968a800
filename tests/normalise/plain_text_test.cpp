// Text with nothing to read otherwise comes out of a voice with the text stage
// exactly as it does without it: the repository's English and French texts,
// line by line.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"
#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::read_file;
using test_support::source_path;
using test_support::TempDir;

// Letters, spaces and the punctuation of running text; with `capitals`, a
// capital of A to Z at the head of a word too, but no word in capitals and no
// capitalised word with a full stop inside the line (Dr., Univ.: those are
// read otherwise, as they should).
bool plain(const std::string& line, bool capitals) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    bool head = i == 0 || !std::isalpha(static_cast<unsigned char>(line[i - 1]));
    bool letter = (c >= 'a' && c <= 'z') || (capitals && c >= 'A' && c <= 'Z' && head);
    if (!letter && std::string(" ,.;:!?()\"'-").find(static_cast<char>(c)) == std::string::npos)
      return false;
    if (capitals && c >= 'A' && c <= 'Z') {
      std::size_t end = i + 1;
      while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) ++end;
      if (end < line.size() && line[end] == '.' && end + 1 < line.size()) return false;
    }
  }
  return true;
}

// A voice's first five lines, with the option lines given after them.
std::string configuration(const std::string& shipped, const std::string& options) {
  std::ifstream in(source_path(shipped));
  std::string out, line;
  for (int i = 0; i < 5 && std::getline(in, line); ++i)
    out += (i >= 1 && i <= 3 ? source_path(line) : line) + "\n";
  return out + options;
}

struct Text {
  const char* config;
  const char* options;
  const char* text;
  std::size_t at_least;  // lines of the text without capitals
};

class PlainText : public testing::TestWithParam<Text> {};

TEST_P(PlainText, LinesWithNothingToReadComeOutAsWithoutTheStage) {
  TempDir dir;
  std::unique_ptr<Speak> before(
      load_Speak(dir.write("before.ini", configuration(GetParam().config, "")).c_str()));
  std::unique_ptr<Speak> after(load_Speak(
      dir.write("after.ini", configuration(GetParam().config, GetParam().options)).c_str()));
  ASSERT_NE(after->text_stage(), nullptr);
  std::ifstream in(source_path(GetParam().text), std::ios::binary);
  std::size_t lower_case = 0, capitalised = 0;
  for (std::string line; std::getline(in, line);) {
    bool no_capitals = plain(line, false);
    // Capitals at the head of words are ordinary text too, as long as no
    // abbreviation or acronym stands among them.
    if (!no_capitals && !plain(line, true)) continue;
    std::string without, with;
    ASSERT_TRUE(transcribe_line(*before, line, without)) << line;
    ASSERT_TRUE(transcribe_line(*after, line, with)) << line;
    EXPECT_EQ(with, without) << line;
    (no_capitals ? lower_case : capitalised) += 1;
  }
  EXPECT_GE(lower_case, GetParam().at_least);
  std::printf("%s: %zu lines without capitals and %zu with them, as before\n", GetParam().text,
              lower_case, capitalised);
}

INSTANTIATE_TEST_SUITE_P(
    RepositoryTexts, PlainText,
    testing::Values(Text{"voices/american/american.ini", "text english\nencoding ascii\n",
                         "bench/data/english-sample.txt", 100},
                    Text{"voices/french/french.ini", "text french\nencoding latin1\n",
                         "tests/data/french/faq.txt", 20}),
    [](const testing::TestParamInfo<Text>& param) {
      return param.index == 0 ? std::string("English") : std::string("French");
    });

}  // namespace
