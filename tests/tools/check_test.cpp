// voxfront-check run as a process on sound and faulty voices.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

using test_support::program_path;
using test_support::run_process;
using test_support::source_path;
using test_support::TempDir;

test_support::ProcessResult check(const std::string& config) {
  return run_process({program_path("voxfront-check"), config}, "", {}, {}, source_path(""));
}

bool has_line(const std::string& out, const std::string& line) {
  return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

TEST(VoiceCheckTest, SoundVoicePasses) {
  auto result = check("tests/data/check/good.ini");
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_TRUE(has_line(result.out,
                       "rules: left to right; 0 tag, 0 left, 0 right, 0 feedback "
                       "features (vector of 1)"));
  EXPECT_TRUE(has_line(result.out, "rules: tree size 9, depth 2; features tested: 1=letter0"));
  EXPECT_TRUE(has_line(result.out, "summary: 0 problems that fail at run time, 0 warnings"));
}

TEST(VoiceCheckTest, EveryKindOfFinding) {
  auto result = check("tests/data/check/faulty.ini");
  EXPECT_EQ(result.status, 6);
  const char* expected[] = {
      "inventory: 3 warnings",
      "  line 4: skipped, not \"symbol mean deviation [letters]\": \"p 70\"",
      "  line 5: skipped, not \"symbol mean deviation [letters]\": \"q seventy 10\"",
      "  line 7: duplicate of \"b\" (line 3): ignored",
      "  line 3: key \"Abc\" can never be looked up: holds a capital letter, and words are "
      "lower-cased",
      "  line 4: key \"x-y\" can never be looked up: holds the separator \"-\"",
      "  line 5: key \"mp3\" can never be looked up: mixes digits and other bytes, which split "
      "words",
      "  line 6: key \"\" can never be looked up: empty key",
      "  line 7: key \"nospace\\nab\" can never be looked up: holds a line end",
      "  line 10: duplicate key \"ba\" (line 2): ignored",
      "dictionary phonemes: 1 problem that fails at run time",
      "  phoneme \"q\" missing from the inventory, 2 words: \"ba\"; \"qq\"",
      "rule phonemes: 2 problems that fail at run time",
      "  phoneme \"y\" missing from the inventory, 1 answer: answer \"y1\" at tree: letter0=\"x\" "
      "letter0=(default)",
      "  phoneme \"z\" missing from the inventory, 1 answer: answer \"k+z\" at tree: letter0=\"c\"",
      "summary: 3 problems that fail at run time, 9 warnings",
  };
  for (const char* line : expected)
    EXPECT_TRUE(has_line(result.out, line)) << line << "\n" << result.out;
}

TEST(VoiceCheckTest, EarlyEndsOfReadingAreReported) {
  TempDir dir;
  std::string inventory =
      dir.write("inventory.txt", "a 100 20 V\n" + std::string(300, '#') + "\nb 60 10\n");
  std::string dictionary =
      dir.write("dictionary.txt", "a a\nb " + std::string(300, 'b') + "\nc a\n");
  std::string config =
      dir.write("voice.ini", "French\n" + inventory + "\n" + dictionary + "\n" +
                                 source_path("tests/data/check/good-rules.txt") + "\nCHECK\n");
  auto result = check(config);
  EXPECT_EQ(result.status, 6);  // the rules' "b", "k" and "s" are gone with the cut inventory
  EXPECT_TRUE(has_line(result.out,
                       "  line 2: longer than 254 characters: reading stopped here, this line and "
                       "the ones after it are not read"))
      << result.out;
  EXPECT_TRUE(has_line(result.out,
                       "  line 2: a pronunciation longer than 254 bytes: reading stopped here, the "
                       "rest of the file is not read"))
      << result.out;
}

TEST(VoiceCheckTest, ArabicStressSignNeedsNoInventoryEntry) {
  TempDir dir;
  std::string config =
      dir.write("voice.ini", "Arabic\n" + source_path("tests/data/check/good-inventory.txt") +
                                 "\n" + dir.write("dictionary.txt", "ka~b a ~ b\nAb a b\n") + "\n" +
                                 dir.write("rules.txt", "\n[1 _ a a ~ ~ ]\n") + "\nCHECK\n");
  auto result = check(config);
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.out.find("can never be looked up"), std::string::npos) << result.out;
}

TEST(VoiceCheckTest, EachInputIsReadOnce) {
  // The configuration from a pipe and the inventory from a named pipe: a
  // second reading of either would find nothing, and the report would lose
  // the voice's name or the inventory's findings.
  TempDir dir;
  const std::string fifo = dir.file("inventory.fifo");
  const std::string config = "American\n" + fifo + "\n" +
                             source_path("tests/data/check/good-dictionary.txt") + "\n" +
                             source_path("tests/data/check/good-rules.txt") + "\nPIPED\n";
  const std::string inventory = dir.write(
      "inventory.txt",
      test_support::read_file(source_path("tests/data/check/good-inventory.txt")) + "b 70 10\n");
  // The writer gives up after a while, so that nothing is left waiting on
  // the pipe if the check never opens it.
  auto result = run_process(
      {"/bin/sh", "-c",
       "mkfifo " + fifo + " && { timeout 20 cat " + inventory + " > " + fifo +
           " 2>/dev/null & } && exec " + program_path("voxfront-check") + " /dev/stdin"},
      config);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(has_line(result.out, "voice: American, database name \"PIPED\"")) << result.out;
  EXPECT_TRUE(has_line(result.out, "  line 7: duplicate of \"b\" (line 4): ignored")) << result.out;
  EXPECT_TRUE(has_line(result.out, "inventory: 5 phonemes, 1 of them vowels (V)")) << result.out;
}

TEST(VoiceCheckTest, PlacesDeepInTheTreeShowTheirEnds) {
  // A chain of 20 switches on the letter a; the innermost default answers a
  // phoneme that the inventory lacks.
  TempDir dir;
  std::string tree = "\n[1 _";
  for (int level = 1; level < 20; ++level) tree += " a [ 1 _";
  tree += " a [ 1 q ]";
  for (int level = 0; level < 20; ++level) tree += " ]";
  std::string config =
      dir.write("voice.ini", "American\n" + source_path("tests/data/check/good-inventory.txt") +
                                 "\n" + source_path("tests/data/check/good-dictionary.txt") + "\n" +
                                 dir.write("rules.txt", tree + "\n") + "\nCHECK\n");
  auto result = check(config);
  EXPECT_EQ(result.status, 6);
  std::string four;
  for (int i = 0; i < 4; ++i) four += " letter0=\"a\"";
  EXPECT_TRUE(has_line(result.out,
                       "  phoneme \"q\" missing from the inventory, 1 answer: answer "
                       "\"q\" at tree:" +
                           four + " ... 12 more tests ..." + four + " letter0=(default)"))
      << result.out;
  EXPECT_TRUE(has_line(result.out, "rules: tree size 41, depth 21; features tested: 1=letter0"))
      << result.out;
}

TEST(VoiceCheckTest, InventoryFiguresOutOfRangeAreReported) {
  TempDir dir;
  std::string inventory = dir.write(
      "inventory.txt", "_ 100 0\na -100 20 V\nb 60 -5 Z\nk 1e9 15\ns 90 20000\nt 70 10000\n");
  std::string config =
      dir.write("voice.ini", "American\n" + inventory + "\n" +
                                 source_path("tests/data/check/good-dictionary.txt") + "\n" +
                                 source_path("tests/data/check/good-rules.txt") + "\nCHECK\n");
  auto result = check(config);
  const char* expected[] = {
      "inventory: 4 warnings",
      "  line 2: \"a\" has mean -100 ms, deviation 20 ms: each must be 0 to 10000 ms, or "
      "durations come out negative or absurd",
      "  line 3: \"b\" has mean 60 ms, deviation -5 ms: each must be 0 to 10000 ms, or durations "
      "come out negative or absurd",
      "  line 4: \"k\" has mean 1e+09 ms, deviation 15 ms: each must be 0 to 10000 ms, or "
      "durations come out negative or absurd",
      "  line 5: \"s\" has mean 90 ms, deviation 20000 ms: each must be 0 to 10000 ms, or "
      "durations come out negative or absurd",
  };
  for (const char* line : expected) EXPECT_TRUE(has_line(result.out, line)) << line << result.out;
}

TEST(VoiceCheckTest, ALostReportIsAFailure) {
  auto result = run_process(
      {"/bin/sh", "-c",
       "exec " + program_path("voxfront-check") + " tests/data/check/good.ini > /dev/full"},
      "", {}, {}, source_path(""));
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.err, "voxfront-check: cannot write standard output: No space left on device\n");
}

TEST(VoiceCheckTest, VoiceThatDoesNotLoad) {
  TempDir dir;
  std::string missing = dir.file("none.ini");
  auto result = check(missing);
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "Speak initialization fails: " + missing + "\n");
  EXPECT_EQ(result.out, "");

  std::string bad_rules =
      dir.write("voice.ini", "American\n" + source_path("tests/data/check/good-inventory.txt") +
                                 "\n" + source_path("tests/data/check/good-dictionary.txt") + "\n" +
                                 dir.write("rules.txt", "\nx\n") + "\nCHECK\n");
  result = check(bad_rules);
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "Decision tree: Ooops opening bracket\n");

  result = run_process({program_path("voxfront-check")}, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "voxfront-check: no CONFIG\nUsage: voxfront-check [options] CONFIG\n");
}

}  // namespace
