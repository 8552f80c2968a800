// The voxfront program, run as a process with a small voice and recording commands.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::program_path;
using test_support::read_file;
using test_support::run_process;
using test_support::TempDir;

const char kVariable[] = "VOXFRONT_TEST_SYNTH";

// The utterance text of "ma" with the American voice of tests/data/driver.
const char kMaText[] =
    "; Target ma\n"
    "_ 100\n"
    "m 60 (0, 118)  \n"
    "; Proso 1&>\n"
    "a 112 (20, 142) (80, 98) (100, 90)  \n"
    "\n"
    "_ 100\n"
    "#\n";

std::string frame(const std::string& line, const std::string& records) {
  return "; Target " + line + "\n_ 100\n" + records + "\n_ 100\n#\n";
}

class VoxfrontTest : public testing::Test {
 protected:
  std::string config(const std::string& language = "American", const std::string& dba = kVariable) {
    return dir.write("voice.ini", language + "\n" + data_path("driver/inventory.txt") + "\n" +
                                      data_path("driver/dictionary.txt") + "\n" +
                                      data_path("driver/rules.txt") + "\n" + dba + "\n");
  }

  // Runs voxfront with a command that records every text it receives in a
  // file of its own.
  test_support::ProcessResult run(const std::string& input,
                                  const std::string& language = "American") {
    return run_process({program_path("voxfront"), config(language)}, input,
                       {std::string(kVariable) + "=cat > " + dir.path() + "/sent.$$"});
  }

  // What the commands received, sorted (the commands run concurrently).
  std::vector<std::string> sent() const {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().rfind("sent.", 0) == 0)
        texts.push_back(read_file(entry.path().string()));
    std::sort(texts.begin(), texts.end());
    return texts;
  }

  TempDir dir;
};

TEST_F(VoxfrontTest, UsageWithWrongArgumentCount) {
  std::string program = program_path("voxfront");
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{program}, std::vector<std::string>{program, "a.ini", "b.ini"}}) {
    auto result = run_process(argv, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Usage: " + program + " american.ini\nor " + program + " french.ini\n");
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(VoxfrontTest, StartUpFailureEndsWithStatusThree) {
  std::string missing = dir.file("missing.ini");
  auto result =
      run_process({program_path("voxfront"), missing}, "ma\n", {std::string(kVariable) + "=cat"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.out, "Wait while loading data\n");
  EXPECT_EQ(result.err, "Speak initialization fails: " + missing + "\n");

  result = run_process({program_path("voxfront"), config("Klingon")}, "ma\n");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "Unknown language Klingon\n");
}

TEST_F(VoxfrontTest, HelpTextWhenTheVariableIsMissing) {
  auto result = run_process({program_path("voxfront"), config("American", "MYVOICE")}, "ma\n", {},
                            {"MYVOICE"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "Wait while loading data\n");
  EXPECT_EQ(
      result.err,
      "You must define an environment variable MYVOICE like:\n"
      " setenv MYVOICE \"oravel -f 1.1 ~/ORAVEL/RIZIDU/MYVOICE/MYVOICE - -.au | audioplay \" \n"
      " export MYVOICE=\"oravel -f 1.1 ~/ORAVEL/RIZIDU/MYVOICE/MYVOICE - - | rawplay \" \n"
      "\n"
      " If you don't have oravel yet, you can display the phonetic output with:\n"
      "setenv MYVOICE \"cat > /dev/null\"\n"
      "\n"
      "If you want to download ORAVEL and a voice database:\n"
      "   https://voxfront.example.org/docs/synthesizers\n");

  // An empty value is defined.
  result = run_process({program_path("voxfront"), config("American", "MYVOICE")}, "", {"MYVOICE="});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "Wait while loading data\nReady:\n");
}

TEST_F(VoxfrontTest, SendsEveryLineAndEchoesIt) {
  auto result = run("ma\ntina\n\nsilent");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "Wait while loading data\nReady:\n");
  // Two vowels: factor 0.95; "n" lengthens the "i" before it; the first
  // vowel gets no mark of its own in the American voice.
  std::string tina = frame("tina",
                           "t 66.5 (0, 118)  \n"
                           "; Proso :\n"
                           "i 77.9  \n"
                           "n 47.5  \n"
                           "; Proso &>\n"
                           "a 102.6 (80, 98) (100, 90)  \n");
  std::string empty = frame("", "");
  std::string silent = frame("silent", "");
  std::vector<std::string> expected = {kMaText, tina, empty, silent};
  std::string echo;
  for (const std::string& text : expected) echo += text;
  EXPECT_EQ(result.err, echo);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sent(), expected);
}

TEST_F(VoxfrontTest, DutchAndSpanishSpeakAsAmerican) {
  for (const char* language : {"Dutch", "Spanish"}) {
    auto result = run("ma\n", language);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, kMaText) << language;
  }
}

TEST_F(VoxfrontTest, FailedLineIsDroppedAndTheRunGoesOn) {
  auto result = run("bad\nma\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, std::string("Unknown Phoneme\n") + kMaText);
  EXPECT_EQ(sent(), std::vector<std::string>{kMaText});
}

TEST_F(VoxfrontTest, OverLongLineIsReportedAndSkipped) {
  std::string longest = "ma" + std::string(252, ' ');  // 254 characters: processed
  std::string too_long = "ma" + std::string(253, ' ');
  auto result = run(longest + "\n" + too_long + "\n" + std::string(100000, 'x') + "\nma\n");
  EXPECT_EQ(result.status, 0);
  std::string first = kMaText;
  first.replace(0, 11, "; Target " + longest);
  EXPECT_EQ(result.err, first +
                            "Line 2 is longer than 254 characters: skipped\n"
                            "Line 3 is longer than 254 characters: skipped\n" +
                            kMaText);
  EXPECT_EQ(sent().size(), 2u);
}

TEST_F(VoxfrontTest, CommandThatReadsNothingDoesNotStopTheRun) {
  std::string input;
  for (int i = 0; i < 300; ++i) input += "ma tina ma tina\n";
  auto result =
      run_process({program_path("voxfront"), config()}, input, {std::string(kVariable) + "=true"});
  EXPECT_EQ(result.status, 0);
  std::size_t echoed = 0;
  for (std::size_t at = 0; (at = result.err.find("; Target ", at)) != std::string::npos; ++at)
    ++echoed;
  EXPECT_EQ(echoed, 300u);
}

TEST_F(VoxfrontTest, FinishedCommandsAreCollected) {
  // Each command counts the zombie children of voxfront at its start; without
  // collection they would pile up to one per earlier line.
  std::string input;
  for (int i = 0; i < 200; ++i) input += "ma\n";
  std::string count = dir.file("zombies");
  std::string command =
      "cat > /dev/null; n=0; for s in /proc/[0-9]*/stat; do "
      "read -r pid comm state ppid rest < \"$s\" 2>/dev/null || continue; "
      "[ \"$ppid\" = \"$PPID\" ] && [ \"$state\" = Z ] && n=$((n+1)); done; echo $n >> " +
      count;
  auto result = run_process({program_path("voxfront"), config()}, input,
                            {std::string(kVariable) + "=" + command});
  EXPECT_EQ(result.status, 0);
  std::istringstream counts(read_file(count));
  int n, most = 0, lines = 0;
  while (counts >> n) most = std::max(most, n), ++lines;
  EXPECT_EQ(lines, 200);
  EXPECT_LT(most, 50);
}

TEST_F(VoxfrontTest, DoesNotWaitForACommandBeforeTheNextLine) {
  // Every command holds on until the test releases them all; voxfront must
  // have started the three of them by then.
  std::string release = dir.file("release");
  std::string command =
      "cat > " + dir.path() + "/sent.$$; while [ ! -e " + release + " ]; do sleep 0.05; done";
  std::string ini = config();
  std::thread releaser([&] {
    for (int i = 0; i < 400 && sent().size() < 3; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ofstream(release).put('\n');
  });
  auto result = run_process({program_path("voxfront"), ini}, "ma\nma\nma\n",
                            {std::string(kVariable) + "=" + command});
  releaser.join();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(sent().size(), 3u);
}

}  // namespace
