// Failures end as failures in every program: a data file that cannot be read,
// memory that runs out, an output that cannot be written and an input that
// never ends each give a message and a failure status, never status 0 and
// never an abort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "robustness_support.h"
#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::ProcessResult;
using test_support::program_path;
using test_support::run_process;
using test_support::TempDir;

// Runs a shell command line, for redirections and limits.
ProcessResult shell(const std::string& command, const std::string& input = "") {
  return run_process({"/bin/sh", "-c", command}, input, {"ROBUSTVOICE=cat > /dev/null"});
}

// A voice in `dir` whose files are the good ones, except `slot` (0 to 3:
// configuration, inventory, dictionary, rules), which is a link to `target`.
// Returns the configuration's path; `named` receives the path of the link.
std::string voice_with(const TempDir& dir, int slot, const std::string& target,
                       std::string& named) {
  const char* names[] = {"voice.ini", "inventory.txt", "dictionary.txt", "rules.txt"};
  std::string paths[4];
  for (int i = 0; i < 4; ++i) paths[i] = dir.file(names[i]);
  dir.write(names[1], robustness::kInventory);
  dir.write(names[2], robustness::kDictionary);
  dir.write(names[3], robustness::kRules);
  dir.write(names[0],
            "American\n" + paths[1] + "\n" + paths[2] + "\n" + paths[3] + "\nROBUSTVOICE\n");
  std::filesystem::remove(paths[slot]);
  std::filesystem::create_symlink(target, paths[slot]);
  named = paths[slot];
  return paths[0];
}

struct Program {
  std::string name;
  std::vector<std::string> after_config;  // arguments after the configuration
  int status;
  std::string after_message;  // what the program adds to the loader's message
};

std::vector<Program> voice_programs(const std::string& config) {
  return {
      {"voxfront", {}, 3, ""},
      {"voxfront-batch", {}, 3, ""},
      {"voxfront-check", {}, 3, ""},
      {"voxfront-insert",
       {data_path("insert/carrier.pho"), "ma"},
       3,
       "voxfront-insert: cannot load the voice of " + config + "\n"},
  };
}

ProcessResult run_with_voice(const Program& p, const std::string& config,
                             const std::string& prefix = "") {
  std::string command = prefix + "exec " + program_path(p.name) + " " + config;
  for (const std::string& arg : p.after_config) command += " " + arg;
  return shell(command, "ma\n");
}

TEST(FailuresTest, AFileThatCannotBeReadIsNamed) {
  // Reading /proc/self/mem from its start fails with an I/O error.
  for (int slot = 0; slot < 4; ++slot) {
    TempDir dir;
    std::string named;
    const std::string config = voice_with(dir, slot, "/proc/self/mem", named);
    for (const Program& p : voice_programs(config)) {
      ProcessResult r = run_with_voice(p, config);
      EXPECT_EQ(r.status, p.status) << p.name << " " << named;
      EXPECT_EQ(r.err, "Speak initialization fails: " + named + "\n" + p.after_message) << p.name;
    }
  }
}

TEST(FailuresTest, RunningOutOfMemoryIsAMessage) {
  if (robustness::kAddressSanitizer) GTEST_SKIP() << "the sanitizer needs more address space";
  // The dictionary's index is sized by its lines: 8 million empty ones want
  // 256 MB, more than the limit leaves.
  TempDir dir;
  std::string ignored;
  const std::string config =
      voice_with(dir, 2, dir.write("lines.dic", std::string(8 << 20, '\n')), ignored);
  const std::string limit = "ulimit -v 150000; ";
  for (const Program& p : voice_programs(config)) {
    ProcessResult r = run_with_voice(p, config, limit);
    EXPECT_EQ(r.status, p.status) << p.name;
    EXPECT_EQ(r.err, "Out of memory\n" + p.after_message) << p.name;
  }
  ProcessResult train = shell(limit + "exec " + program_path("voxfront-train") + " --quiet " +
                              dir.file("lines.dic") + " -o " + dir.file("rules.out"));
  EXPECT_EQ(train.status, 4);
  EXPECT_EQ(train.err, "voxfront-train: out of memory\n");
}

TEST(FailuresTest, AnOutputThatCannotBeWrittenIsAFailure) {
  struct Case {
    std::string command;
    int status;
    std::string message;
  };
  const std::string check = "cd " + data_path("insert") + " && exec ";
  const Case cases[] = {
      {check + program_path("voxfront-batch") + " voice.ini " + data_path("plot/sentences.pho"), 4,
       "voxfront-batch: cannot write standard output: No space left on device\n"},
      {check + program_path("voxfront-check") + " voice.ini", 4,
       "voxfront-check: cannot write standard output: No space left on device\n"},
      {check + program_path("voxfront-insert") + " voice.ini carrier.pho bad", 4,
       "voxfront-insert: cannot write standard output: No space left on device\n"},
      {"exec " + program_path("voxfront-plot") + " " + data_path("plot/sentences.pho"), 4,
       "voxfront-plot: cannot write standard output: No space left on device\n"},
      {"exec " + program_path("voxfront-plot") + " --help", 4,
       "voxfront-plot: cannot write standard output: No space left on device\n"},
      {"exec " + program_path("voxfront-train") + " --quiet --test " + data_path("train/held.dic") +
           " " + data_path("train/rules.txt"),
       4, "voxfront-train: cannot write standard output: No space left on device\n"},
      {"exec " + program_path("voxfront-train") + " --help", 4,
       "voxfront-train: cannot write standard output: No space left on device\n"},
  };
  for (const Case& c : cases) {
    ProcessResult r = shell(c.command + " > /dev/full", "ma\n");
    EXPECT_EQ(r.status, c.status) << c.command;
    EXPECT_EQ(r.err, c.message) << c.command;
  }
}

TEST(FailuresTest, AnEndlessInputCostsBoundedMemoryAndEndsWithAMessage) {
  // Under a limit of 300 MB of address space: a reader that kept an endless
  // line would run out of memory instead.
  const std::string limit =
      robustness::kAddressSanitizer ? "ulimit -t 60; " : "ulimit -t 60; ulimit -v 300000; ";
  const std::string held = data_path("train/held.dic");
  const std::string rules = data_path("train/rules.txt");
  TempDir dir;
  struct Case {
    std::string command;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {program_path("voxfront-plot") + " /dev/zero", 4,
       "voxfront-plot: /dev/zero:1: line longer than 65536 characters\n"},
      {program_path("voxfront-plot") + " < /dev/zero", 4,
       "voxfront-plot: standard input:1: line longer than 65536 characters\n"},
      {"cd " + data_path("insert") + " && exec " + program_path("voxfront-insert") +
           " voice.ini /dev/zero bad",
       4, "voxfront-insert: /dev/zero:1: line longer than 199 characters\n"},
      {program_path("voxfront-train") + " --quiet --test " + held + " /dev/zero", 4,
       "Decision tree: Ooops opening bracket\nvoxfront-train: cannot read the rules in "
       "/dev/zero\n"},
      {program_path("voxfront-train") + " --quiet --test /dev/zero " + rules, 4,
       "voxfront-train: /dev/zero:1: a key longer than 254 bytes: the voice's dictionary reader "
       "stops there, and the rest of the file is lost\n"},
      {program_path("voxfront-train") + " --quiet /dev/zero -o " + dir.file("r"), 4,
       "voxfront-train: /dev/zero:1: a key longer than 254 bytes: the voice's dictionary reader "
       "stops there, and the rest of the file is lost\n"},
  };
  for (const Case& c : cases) {
    ProcessResult r = shell(limit + c.command);
    EXPECT_EQ(r.status, c.status) << c.command;
    EXPECT_EQ(r.err, c.message) << c.command;
  }
}

}  // namespace
