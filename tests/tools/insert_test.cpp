// voxfront-insert as a process, with the small voice of tests/data/insert.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/config.h"
#include "phonemes/phoneme.h"
#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::ProcessResult;
using test_support::program_path;
using test_support::run_process;
using test_support::TempDir;

// Runs the command in the fixture folder, where voice.ini names its data files.
ProcessResult insert(const std::vector<std::string>& args, const std::string& input = "") {
  std::vector<std::string> argv{program_path("voxfront-insert")};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(argv, input, {}, {}, data_path("insert"));
}

// The word's records as the fixture voice transcribes it with these values.
std::string word_text(const char* word, double base, double range, double factor) {
  std::ifstream inventory(data_path("insert/inventory.txt"));
  std::ifstream dictionary(data_path("insert/dictionary.txt"));
  std::ifstream rules(data_path("insert/rules.txt"));
  std::unique_ptr<Speak> voice(new_Speak("American", inventory, dictionary, rules, "TESTVOICE"));
  LPhonemePlus list;
  voice->transcribe(list, word, base, range, factor);
  std::ostringstream text;
  text << list;
  return text.str();
}

TEST(InsertToolTest, WordTakesTheMarkersPlaceAndProsody) {
  // "bad" is in the dictionary, "blad" comes from the letter rules.
  for (const char* word : {"bad", "blad"}) {
    ProcessResult r = insert({"voice.ini", "carrier.pho", word});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string word_part = word_text(word, 140, 30, 1.5);
    ASSERT_NE(word_part, word_text(word, 130, 40, 1));  // the marker's values matter
    EXPECT_EQ(r.out, "_ 100  \ns 80 (0, 120)  \n" + word_part + "@ 60 (50, 110)  \n_ 100  \n#\n")
        << word;
  }
}

TEST(InsertToolTest, WordsFillTheMarkersInOrder) {
  ProcessResult r = insert({"voice.ini", "two-markers.pho", "hello", "bad"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "_ 100  \n" + word_text("hello", 130, 40, 1) + "n 50 (0, 125)  \n" +
                       word_text("bad", 110, 20, 2) + "_ 100  \n#\n");
}

TEST(InsertToolTest, CarrierFromAPipeIsReadOnce) {
  const std::string carrier = test_support::read_file(data_path("insert/carrier.pho"));
  ProcessResult from_file = insert({"voice.ini", "carrier.pho", "bad"});
  for (const char* path : {"/dev/stdin", "-"}) {
    ProcessResult r = insert({"voice.ini", path, "bad"}, carrier);
    EXPECT_EQ(r.status, 0) << path << r.err;
    EXPECT_EQ(r.out, from_file.out) << path;
  }
}

TEST(InsertToolTest, OutputReadsBackAsAPhonemeFile) {
  ProcessResult r = insert({"voice.ini", "carrier.pho", "hello"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without the "#" end mark, the output is a phoneme file again.
  TempDir dir;
  std::string path = dir.write("out.pho", r.out.substr(0, r.out.size() - 2));
  LPhonemePlus list;
  list.ReadPhofile(path.c_str());
  EXPECT_EQ(list.size(), 8u);  // _ s h @ l o @ _
}

struct ErrorCase {
  std::vector<std::string> args;
  int status;
  std::string message;
};

TEST(InsertToolTest, ErrorsGoToStandardErrorAndNothingToStandardOutput) {
  TempDir dir;
  std::string long_line =
      dir.write("long.pho", "_ 100\n;;INSERT 130 40 1\n; " + std::string(198, 'x') + "\n_ 100\n");
  std::string at_limit = dir.write("limit.pho", ";;INSERT 130 40 1\n;" + std::string(198, 'x'));
  auto usage = [](const std::string& message) {
    return "voxfront-insert: " + message +
           "\nUsage: voxfront-insert [options] CONFIG CARRIER WORD...\n";
  };
  const ErrorCase cases[] = {
      {{}, 1, usage("no CONFIG")},
      {{"voice.ini"}, 1, usage("no CARRIER")},
      {{"voice.ini", "carrier.pho"}, 1, usage("no WORD")},
      {{"missing.ini", "carrier.pho", "bad"},
       3,
       "Speak initialization fails: missing.ini\n"
       "voxfront-insert: cannot load the voice of missing.ini\n"},
      {{"voice.ini", "missing.pho", "bad"},
       4,
       "voxfront-insert: cannot open carrier missing.pho: No such file or directory\n"},
      {{"voice.ini", dir.path(), "bad"},
       4,
       "voxfront-insert: carrier " + dir.path() + " is a directory\n"},
      {{"voice.ini", long_line, "bad"},
       4,
       "voxfront-insert: " + long_line + ":3: line longer than 199 characters\n"},
      {{"voice.ini", "/dev/zero", "bad"},
       4,
       "voxfront-insert: /dev/zero:1: line longer than 199 characters\n"},
      {{"voice.ini", dir.write("hash.pho", "_ 100\n;;INSERT 130 40 1\n_ 100\n#\n"), "bad"},
       4,
       "Error in #\nvoxfront-insert: " + dir.file("hash.pho") + ":4: not a phoneme-file line\n"},
      {{"voice.ini", dir.write("pair.pho", ";;INSERT 130 40 1\na 50 (0, 1"), "bad"},
       4,
       "Fatal error in line:a 50 (0, 1\nAt the pitch pair: (0, 1????\n"
       "voxfront-insert: " +
           dir.file("pair.pho") + ":2: not a phoneme-file line\n"},
      {{"voice.ini", dir.write("short.pho", ";;INSERT 130 40\n"), "bad"},
       4,
       "Error in ;;INSERT 130 40\nvoxfront-insert: " + dir.file("short.pho") +
           ":1: not a phoneme-file line\n"},
      // Numbers out of range for what they stand for, in the carrier and in
      // the marker.
      {{"voice.ini", dir.write("minus.pho", "_ 100\n;;INSERT 130 40 1\n_ -100\n"), "bad"},
       4,
       "voxfront-insert: " + dir.file("minus.pho") + ":3: negative duration\n"},
      {{"voice.ini", dir.write("low.pho", "_ 100 (0, -1)\n;;INSERT 130 40 1\n"), "bad"},
       4,
       "voxfront-insert: " + dir.file("low.pho") + ":1: negative frequency\n"},
      {{"voice.ini", dir.write("base.pho", "_ 100\n;;INSERT -130 40 1\n"), "bad"},
       4,
       "voxfront-insert: " + dir.file("base.pho") +
           ":2: the marker's base frequency must be above 0 Hz, not -130\n"},
      {{"voice.ini", dir.write("range.pho", "_ 100\n;; INSERT 130 -40 1\n"), "bad"},
       4,
       "voxfront-insert: " + dir.file("range.pho") +
           ":2: the marker's pitch range must be 0 Hz or more, not -40\n"},
      {{"voice.ini", dir.write("factor.pho", ";;INSERT 130 40 0\n"), "bad"},
       4,
       "voxfront-insert: " + dir.file("factor.pho") +
           ":1: the marker's duration factor must be above 0, not 0\n"},
      // A range wider than the base takes the word's pitch below 0 Hz.
      {{"voice.ini", dir.write("wide.pho", ";;INSERT 100 150 1\n"), "bad"},
       4,
       "voxfront-insert: the word \"bad\" comes out with a negative frequency at \"a\"\n"},
      // A word that yields no phonemes would leave its place empty.
      {{"voice.ini", "carrier.pho", ""}, 4, "voxfront-insert: the word \"\" yields no phonemes\n"},
      {{"voice.ini", "carrier.pho", "xyz"},
       4,
       "voxfront-insert: the word \"xyz\" yields no phonemes\n"},
      {{"voice.ini", dir.write("none.pho", "_ 100\n"), "bad"},
       4,
       "voxfront-insert: carrier " + dir.file("none.pho") +
           " holds 0 \";;INSERT\" markers for 1 word\n"},
      {{"voice.ini", "carrier.pho", "bad", "hello"},
       4,
       "voxfront-insert: carrier carrier.pho holds 1 \";;INSERT\" marker for 2 words\n"},
      {{"voice.ini", "two-markers.pho", "bad"},
       4,
       "voxfront-insert: carrier two-markers.pho holds 2 \";;INSERT\" markers for 1 word\n"},
      {{"voice.ini", "two-markers.pho", "bad", "qa"},
       4,
       "Unknown Phoneme\nvoxfront-insert: cannot transcribe the word \"qa\"\n"},
  };
  for (const ErrorCase& c : cases) {
    ProcessResult r = insert(c.args);
    std::string shown = c.args.empty() ? "(no arguments)" : c.args.back();
    EXPECT_EQ(r.status, c.status) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err, c.message) << shown;
  }
  // A line of 199 characters is still part of the carrier.
  ProcessResult r = insert({"voice.ini", at_limit, "bad"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
