// voxfront-batch writes what voxfront sends, for a whole text in one process.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::program_path;
using test_support::run_process;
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
}

}  // namespace
