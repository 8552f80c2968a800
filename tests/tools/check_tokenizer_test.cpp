// voxfront-check asks the voice's own tokenizer whether a dictionary key can
// ever be looked up.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using test_support::program_path;
using test_support::run_process;
using test_support::source_path;
using test_support::TempDir;

bool has_line(const std::string& out, const std::string& line) {
  return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

std::string check(const TempDir& dir, const std::string& language, const std::string& keys) {
  std::string config =
      dir.write("voice.ini", language + "\n" + source_path("tests/data/check/good-inventory.txt") +
                                 "\n" + dir.write("dictionary.txt", keys) + "\n" +
                                 source_path("tests/data/check/good-rules.txt") + "\nCHECK\n");
  return run_process({program_path("voxfront-check"), config}, "").out;
}

TEST(CheckTokenizerTest, KeysAsEachTokenizerSeesThem) {
  TempDir dir;
  using namespace std::string_literals;
  const std::string keys = "ab a\n\\ab a\na\\b a\nmp3 a\nMP3 a\nl'a a\nx\0y a\n"s;
  std::string american = check(dir, "American", keys);
  for (
      const char* line : {
          "  line 2: key \"\\\\ab\" can never be looked up: starts with a backslash, which marks a "
          "tag",
          "  line 4: key \"mp3\" can never be looked up: mixes digits and other bytes, which split "
          "words",
          "  line 5: key \"MP3\" can never be looked up: holds a capital letter, and words are "
          "lower-cased",
          "  line 7: key \"x\\x00y\" can never be looked up: holds a NUL byte, which ends the "
          "text",
      })
    EXPECT_TRUE(has_line(american, line)) << line << "\n" << american;
  EXPECT_EQ(american.find("key \"a\\\\b\""), std::string::npos) << american;
  EXPECT_EQ(american.find("key \"l'a\""), std::string::npos) << american;

  // The Arabic tokenizer keeps case and digits in words, and parts at "'".
  std::string arabic = check(dir, "Arabic", keys);
  EXPECT_TRUE(has_line(arabic,
                       "  line 6: key \"l'a\" can never be looked up: holds the "
                       "separator \"'\""))
      << arabic;
  EXPECT_EQ(arabic.find("key \"mp3\""), std::string::npos) << arabic;
  EXPECT_EQ(arabic.find("key \"MP3\""), std::string::npos) << arabic;
}

}  // namespace
