// What the six programs share at their command line, run as processes: help,
// version, unknown options, checked numbers, "-" for standard input, and the
// exit statuses.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::ProcessResult;
using test_support::program_path;
using test_support::read_file;
using test_support::run_process;
using test_support::TempDir;

struct Program {
  std::string name;
  std::string usage;  // printed after a command-line error
};

std::vector<Program> programs() {
  const std::string voxfront = program_path("voxfront");
  return {
      {"voxfront", "Usage: " + voxfront + " american.ini\nor " + voxfront + " french.ini\n"},
      {"voxfront-batch", "Usage: voxfront-batch [options] CONFIG [TEXTFILE...]\n"},
      {"voxfront-check", "Usage: voxfront-check [options] CONFIG\n"},
      {"voxfront-insert", "Usage: voxfront-insert [options] CONFIG CARRIER WORD...\n"},
      {"voxfront-plot", "Usage: voxfront-plot [-o FILE.svg] [INPUT]\n"},
      {"voxfront-train",
       "Usage: voxfront-train [options] DICTIONARY -o RULES [--exceptions FILE]\n"
       "       voxfront-train --test HELDOUT RULES\n"
       "       voxfront-train --split N DICTIONARY TRAIN HELDOUT\n"},
  };
}

ProcessResult run(const std::string& program, const std::vector<std::string>& args,
                  const std::string& input = "", const std::string& cwd = "") {
  std::vector<std::string> argv{program_path(program)};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(argv, input, {}, {}, cwd);
}

// Runs `program ARGS` through the shell with `redirect` after it.
ProcessResult run_redirected(const std::string& program, const std::string& args,
                             const std::string& redirect) {
  return run_process(
      {"/bin/sh", "-c", "exec \"$0\" " + args + " " + redirect, program_path(program)}, "");
}

TEST(ProgramOptionsTest, HelpAndVersion) {
  std::string version;
  for (const Program& p : programs()) {
    for (const char* help : {"--help", "-h"}) {
      ProcessResult r = run(p.name, {help});
      EXPECT_EQ(r.status, 0) << p.name << " " << help;
      EXPECT_EQ(r.err, "") << p.name;
      EXPECT_EQ(r.out.rfind("Usage: " + p.name + " ", 0), 0u) << r.out;
      for (const char* line : {"\n  -h, --help ", "\n      --version ", "\nExit status: 0 "})
        EXPECT_NE(r.out.find(line), std::string::npos) << p.name << ": " << line;
    }
    ProcessResult v = run(p.name, {"--version"});
    EXPECT_EQ(v.status, 0) << p.name;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(v.out, m, std::regex(p.name + " ([0-9]+\\.[0-9]+\\.[0-9]+)\n")))
        << v.out;
    if (version.empty()) version = m[1];
    EXPECT_EQ(m[1], version) << p.name;
  }
}

TEST(ProgramOptionsTest, HelpThatCannotBeWrittenIsAFailure) {
  for (const Program& p : programs()) {
    ProcessResult r = run_redirected(p.name, "--help", "> /dev/full");
    EXPECT_EQ(r.status, 4) << p.name;
    EXPECT_EQ(r.err, p.name + ": cannot write standard output: No space left on device\n");
  }
}

TEST(ProgramOptionsTest, UnknownOptionsAndMissingValues) {
  for (const Program& p : programs()) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus", "x"}, "unknown option --bogus"},
        {{"-q", "x"}, "unknown option -q"},
        {{"-help"}, "unknown option -help"},
        {{"--help=yes"}, "unknown option --help"},
    };
    for (const auto& [args, message] : cases) {
      ProcessResult r = run(p.name, args);
      EXPECT_EQ(r.status, 1) << p.name << " " << args[0];
      EXPECT_EQ(r.out, "") << p.name;
      EXPECT_EQ(r.err, p.name + ": " + message + "\n" + p.usage) << p.name;
    }
  }
  ProcessResult r = run("voxfront-plot", {"--output"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "voxfront-plot: --output wants a value\n" + programs()[4].usage);
}

// Every numeric option of voxfront-train: refused outside its range, not
// finite or not a number, taken at both ends of its range and listed in
// --help with it.
TEST(ProgramOptionsTest, NumericOptionsAreChecked) {
  struct Numeric {
    std::string name;
    std::string low, high;
    std::vector<std::string> outside;
    bool whole;
  };
  const Numeric numbers[] = {
      {"--left", "0", "20", {"-1", "21"}, true},
      {"--right", "0", "20", {"-1", "21"}, true},
      {"--feedback", "0", "20", {"-1", "21"}, true},
      {"--min-split", "1", "1000000", {"0", "1000001"}, true},
      {"--max-chunk", "1", "4", {"0", "5"}, true},
      {"--iterations", "0", "100", {"-1", "101"}, true},
      {"--threads", "1", "256", {"0", "257"}, true},
      {"--smoothing", "0.01", "100", {"0.001", "100.5"}, false},
      {"--ratio-power", "0", "4", {"-0.1", "4.01"}, false},
      {"--default-power", "0", "4", {"-1e-9", "5"}, false},
      {"--chunk-penalty", "0.001", "1", {"0", "1.5"}, false},
  };
  TempDir dir;
  const std::string help = run("voxfront-train", {"--help"}).out;
  const std::string usage = programs()[5].usage;
  for (const Numeric& n : numbers) {
    const std::string range = n.low + " to " + n.high;
    EXPECT_NE(help.find(" " + n.name + " "), std::string::npos) << n.name;
    EXPECT_NE(help.find("(" + range + ")"), std::string::npos) << n.name;
    std::vector<std::string> refused = n.outside;
    for (const char* bad : {"abc", "", "inf", "-inf", "nan", "1e999", " 3", "3 ", "2x", "0x10"})
      refused.push_back(bad);
    if (n.whole) refused.push_back("1.5");
    for (const std::string& value : refused) {
      ProcessResult r = run("voxfront-train", {n.name, value, "d", "-o", "r"});
      EXPECT_EQ(r.status, 1) << n.name << " " << value;
      EXPECT_EQ(r.err, "voxfront-train: " + n.name + " wants " +
                           (n.whole ? "a whole number" : "a number") + " from " + range +
                           ", not \"" + value + "\"\n" + usage)
          << n.name << " " << value;
    }
    for (const std::string& value : {n.low, n.high}) {
      // --max-chunk at its low end cannot align every word; training still runs.
      ProcessResult r =
          run("voxfront-train", {"--quiet", n.name + "=" + value, data_path("train/small.dic"),
                                 "-o", dir.file("rules.txt")});
      EXPECT_EQ(r.status, 0) << n.name << " " << value << ": " << r.err;
    }
  }
  // --split trains nothing; it wants its own operands.
  for (const char* value : {"1", "1000001", "abc", "inf"}) {
    ProcessResult r = run("voxfront-train", {"--split", value, "d", "t", "h"});
    EXPECT_EQ(r.status, 1) << value;
    EXPECT_EQ(r.err, std::string("voxfront-train: --split wants a whole number from 2 to ") +
                         "1000000, not \"" + value + "\"\n" + usage);
  }
}

TEST(ProgramOptionsTest, OptionsGivenTwiceOrWithAValueTheyDoNotTake) {
  const std::string usage = programs()[5].usage;
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--left", "1", "--left", "2", "d", "-o", "r"}, "--left given twice"},
      {{"-o", "a", "--output", "b", "d"}, "--output given twice"},
      {{"--quiet=yes", "d", "-o", "r"}, "--quiet takes no value"},
      {{"d", "-o", ""}, "-o wants a value"},
  };
  for (const auto& [args, message] : cases) {
    ProcessResult r = run("voxfront-train", args);
    EXPECT_EQ(r.status, 1) << message;
    EXPECT_EQ(r.err, "voxfront-train: " + message + "\n" + usage);
  }
}

TEST(ProgramOptionsTest, DashIsStandardInput) {
  TempDir dir;
  const std::string dictionary = read_file(data_path("train/small.dic"));

  // voxfront-train: the dictionary, or the held-out words, from standard input.
  ProcessResult from_file =
      run("voxfront-train", {"--quiet", data_path("train/small.dic"), "-o", dir.file("file.txt")});
  ProcessResult from_stdin =
      run("voxfront-train", {"--quiet", "-", "-o", dir.file("stdin.txt")}, dictionary);
  ASSERT_EQ(from_file.status, 0) << from_file.err;
  ASSERT_EQ(from_stdin.status, 0) << from_stdin.err;
  EXPECT_EQ(read_file(dir.file("stdin.txt")), read_file(dir.file("file.txt")));
  ProcessResult scored = run("voxfront-train", {"--quiet", "--test", "-", dir.file("file.txt")},
                             read_file(data_path("train/held.dic")));
  EXPECT_EQ(scored.status, 0) << scored.err;
  EXPECT_EQ(scored.out, run("voxfront-train", {"--quiet", "--test", data_path("train/held.dic"),
                                               dir.file("file.txt")})
                            .out);
  ProcessResult twice = run("voxfront-train", {"--test", "-", "-"});
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err,
            "voxfront-train: standard input (\"-\") can be read only once\n" + programs()[5].usage);

  // voxfront-insert: the carrier from standard input.
  ProcessResult carrier =
      run("voxfront-insert", {"voice.ini", "carrier.pho", "ma"}, "", data_path("insert"));
  ASSERT_EQ(carrier.status, 0) << carrier.err;
  ProcessResult carrier_stdin =
      run_process({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" voice.ini - ma < carrier.pho",
                   data_path("insert"), program_path("voxfront-insert")},
                  "");
  EXPECT_EQ(carrier_stdin.status, 0) << carrier_stdin.err;
  EXPECT_EQ(carrier_stdin.out, carrier.out);
}

TEST(ProgramOptionsTest, BatchSpeaksSeveralTextsInTurn) {
  TempDir dir;
  std::string ini = dir.write("voice.ini", "American\n" + data_path("driver/inventory.txt") + "\n" +
                                               data_path("driver/dictionary.txt") + "\n" +
                                               data_path("driver/rules.txt") + "\nVOXTEST\n");
  std::string one = dir.write("one.txt", "ma\n" + std::string(300, 'm') + "\n");
  std::string two = dir.write("two.txt", "tina");
  auto alone = [&](const std::string& text) { return run("voxfront-batch", {ini}, text).out; };

  ProcessResult r =
      run("voxfront-batch", {ini, one, "-", two, dir.file("none.txt"), one}, "bad\nma\n");
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, alone("ma\n") + alone("ma\n") + alone("tina") + alone("ma\n"));
  EXPECT_EQ(r.err, one +
                       ": Line 2 is longer than 254 characters: skipped\n"
                       "Unknown Phoneme\n"
                       "voxfront-batch: cannot open " +
                       dir.file("none.txt") + ": No such file or directory\n" + one +
                       ": Line 2 is longer than 254 characters: skipped\n");

  // One text alone is reported as voxfront reports it.
  ProcessResult single = run("voxfront-batch", {ini, one});
  EXPECT_EQ(single.status, 0);
  EXPECT_EQ(single.err, "Line 2 is longer than 254 characters: skipped\n");

  ProcessResult folder = run("voxfront-batch", {ini, dir.path()});
  EXPECT_EQ(folder.status, 4);
  EXPECT_EQ(folder.err, "voxfront-batch: cannot read " + dir.path() + ": Is a directory\n");
}

// Every program has a manual page that renders without a warning and names
// every option its --help lists; the file formats have theirs.
TEST(ProgramOptionsTest, ManualPages) {
  auto page = [](const std::string& name) { return test_support::source_path("docs/man/" + name); };
  for (const Program& p : programs()) {
    const std::string source = read_file(page(p.name + ".1"));
    ASSERT_FALSE(source.empty()) << p.name;
    const std::string help = run(p.name, {"--help"}).out;
    const std::regex option("(^|[ ,])(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it) {
      std::string escaped;
      for (char c : (*it)[2].str()) escaped += c == '-' ? "\\-" : std::string(1, c);
      EXPECT_NE(source.find(escaped), std::string::npos) << p.name << ": " << (*it)[2];
    }
    EXPECT_NE(source.find(".SH EXIT STATUS"), std::string::npos) << p.name;
  }
  for (const char* name :
       {"voxfront.1", "voxfront-batch.1", "voxfront-check.1", "voxfront-insert.1",
        "voxfront-plot.1", "voxfront-train.1", "voxfront-config.5", "voxfront-inventory.5",
        "voxfront-dictionary.5", "voxfront-rules.5", "voxfront-phonemes.5"}) {
    ProcessResult r = run_process({"/usr/bin/groff", "-man", "-ww", "-z", page(name)}, "");
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_EQ(r.err, "") << name;
  }
}

// The statuses of the table, each met by the program that can meet it.
TEST(ProgramOptionsTest, ExitStatuses) {
  TempDir dir;
  std::string missing = dir.file("none.ini");
  struct Case {
    std::string program;
    std::vector<std::string> args;
    std::string input;
    int status;
  };
  const Case cases[] = {
      {"voxfront-batch", {missing}, "ma\n", 3},
      {"voxfront-check", {missing}, "", 3},
      {"voxfront-insert", {missing, "carrier.pho", "ma"}, "", 3},
      {"voxfront-check", {"voice.ini"}, "", 6},  // its rules give phonemes it lacks
      {"voxfront-plot", {dir.file("none.pho")}, "", 4},
      {"voxfront-train", {dir.file("none.dic"), "-o", dir.file("r")}, "", 4},
      {"voxfront-insert", {"voice.ini", dir.file("none.pho"), "ma"}, "", 4},
  };
  for (const Case& c : cases) {
    ProcessResult r = run(c.program, c.args, c.input, data_path("insert"));
    EXPECT_EQ(r.status, c.status) << c.program << " " << c.args[0] << ": " << r.err;
  }
}

}  // namespace
