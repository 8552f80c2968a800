// The voxfront program, run as a process with a small voice and recording commands.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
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

// Lines of a file, without their newlines.
std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// voxfront run in the background, so that a test can signal it while its
// commands run. Standard input is a pipe the test keeps open; standard output
// and error go to files.
class Background {
 public:
  Background(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& input, const TempDir& dir)
      : out_(dir.file("bg.out")), err_(dir.file("bg.err")) {
    int in[2];
    if (pipe(in) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      // The signals are the test's to send: none ignored or held, whatever
      // the test runner was started with.
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) signal(s, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      dup2(in[0], 0);
      close(in[0]);
      close(in[1]);
      if (!freopen(out_.c_str(), "w", stdout) || !freopen(err_.c_str(), "w", stderr)) _exit(126);
      for (const std::string& e : env) {
        auto eq = e.find('=');
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(in[0]);
    in_ = in[1];
    if (!input.empty() && write(in_, input.data(), input.size()) != ssize_t(input.size()))
      throw std::runtime_error("write");
  }
  ~Background() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  void close_input() {
    close(in_);
    in_ = -1;
  }
  // The exit status (128 + N for a death by signal N), or -1 when the
  // process has not ended within `seconds`.
  int wait(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (status_ < 0 && std::chrono::steady_clock::now() < until) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
  }
  std::string err() const { return read_file(err_); }

 private:
  std::string out_, err_;
  pid_t pid_ = -1;
  int in_ = -1;
  int status_ = -1;
};

// Waits until `path` holds `count` lines (or a few seconds have passed).
bool wait_for_lines(const std::string& path, std::size_t count) {
  for (int i = 0; i < 1000; ++i) {
    if (lines_of(path).size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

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

TEST_F(VoxfrontTest, SerialCommandsRunOneAfterTheOtherInInputOrder) {
  // Each command takes longer on a longer text: without --serial the short
  // texts after the long one would end up first in the collected file.
  std::string log = dir.file("log"), collected = dir.file("collected");
  std::string command =
      "t=$(cat); echo start >> " + log +
      "; sleep $(echo ${#t} | awk '{ print $1 / 4000 }'); printf '%s\\n' \"$t\" >> " + collected +
      "; echo end >> " + log;
  std::string long_line;
  for (int i = 0; i < 30; ++i) long_line += "ma tina ";
  std::string input = long_line + "\nma\nbad\ntina\n\nma ma\n";
  auto result = run_process({program_path("voxfront"), "--serial", config()}, input,
                            {std::string(kVariable) + "=" + command});
  EXPECT_EQ(result.status, 0) << result.err;
  std::string expected;
  for (const char* line : {long_line.c_str(), "ma", "tina", "", "ma ma"}) {
    auto alone = run_process({program_path("voxfront-batch"), config()}, std::string(line) + "\n");
    expected += alone.out;
  }
  EXPECT_EQ(read_file(collected), expected);
  std::string order;
  for (const std::string& event : lines_of(log)) order += event == "start" ? "(" : ")";
  EXPECT_EQ(order, "()()()()()");
  // The echo is the text sent, in the same order, with the dropped line's
  // diagnostic in between.
  std::string echo = result.err;
  echo.erase(echo.find("Unknown Phoneme\n"), 16);
  EXPECT_EQ(echo, expected);
}

TEST_F(VoxfrontTest, AtMostSixteenCommandsRunAtOnce) {
  std::string log = dir.file("log");
  std::string command = "cat > /dev/null; echo start >> " + log + "; sleep 0.4; echo end >> " + log;
  std::string input;
  for (int i = 0; i < 40; ++i) input += "ma\n";
  auto result = run_process({program_path("voxfront"), config()}, input,
                            {std::string(kVariable) + "=" + command});
  EXPECT_EQ(result.status, 0) << result.err;
  int running = 0, most = 0, started = 0;
  for (const std::string& event : lines_of(log)) {
    running += event == "start" ? 1 : -1;
    started += event == "start";
    most = std::max(most, running);
  }
  EXPECT_EQ(started, 40);
  EXPECT_EQ(most, 16);
}

TEST_F(VoxfrontTest, EndingSignalsArePassedOnAndWaitedFor) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    TempDir run_dir;
    std::string started = run_dir.file("started"), got = run_dir.file("got");
    // Each command reads its text, then waits; on the signal it takes a
    // moment before it records it and ends, so that voxfront must wait.
    std::string command = "trap 'sleep 0.2; echo $$ >> " + got + "; kill $! 2>/dev/null; exit 0' " +
                          std::to_string(sig) + "; cat > /dev/null; echo $$ >> " + started +
                          "; sleep 30 & wait $!";
    Background voxfront({program_path("voxfront"), config()},
                        {std::string(kVariable) + "=" + command}, "ma\ntina\nma\n", run_dir);
    ASSERT_TRUE(wait_for_lines(started, 3)) << sig;
    kill(voxfront.pid(), sig);
    EXPECT_EQ(voxfront.wait(20), 128 + sig) << sig;
    std::vector<std::string> sent_to = lines_of(started), received = lines_of(got);
    std::sort(sent_to.begin(), sent_to.end());
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, sent_to) << sig;
    EXPECT_EQ(voxfront.err(), kMaText +
                                  frame("tina",
                                        "t 66.5 (0, 118)  \n"
                                        "; Proso :\n"
                                        "i 77.9  \n"
                                        "n 47.5  \n"
                                        "; Proso &>\n"
                                        "a 102.6 (80, 98) (100, 90)  \n") +
                                  kMaText);
  }
}

TEST_F(VoxfrontTest, SignalWhileReadingEndsTheRunAtOnce) {
  // No command is running: the signal ends voxfront while it waits for input.
  Background voxfront({program_path("voxfront"), "--serial", config()},
                      {std::string(kVariable) + "=cat > /dev/null"}, "", dir);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(voxfront.pid(), SIGTERM);
  EXPECT_EQ(voxfront.wait(20), 128 + SIGTERM);
}

TEST_F(VoxfrontTest, FailingCommandsAreReportedWithTheirLine) {
  struct Case {
    std::string command;
    std::string report;  // for line 2
  };
  const Case cases[] = {
      {"cat > /dev/null; exit 3", "voxfront: line 2: synthesizer exited with status 3\n"},
      {"cat > /dev/null; kill -9 $$", "voxfront: line 2: synthesizer killed by signal 9\n"},
      {"no-such-synthesizer-here", "voxfront: line 2: synthesizer exited with status 127\n"},
  };
  for (const Case& c : cases) {
    // Only the command of line 2, the one for "tina", fails.
    std::string command = "if grep -q '^; Target tina$'; then " + c.command + "; fi";
    auto result = run_process({program_path("voxfront"), "--serial", config()}, "ma\ntina\nma\n",
                              {std::string(kVariable) + "=" + command});
    EXPECT_EQ(result.status, 5) << c.command;
    EXPECT_NE(result.err.find(c.report), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("line 1:"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("line 3:"), std::string::npos) << result.err;
  }
}

TEST_F(VoxfrontTest, CommandThatCannotStartIsReportedAndItsLineDropped) {
  // Under a small stack limit the kernel takes 128 KiB of arguments and
  // environment: voxfront starts with the command in its environment, but the
  // shell given the command once more as its argument cannot.
  std::string command = "cat > /dev/null #" + std::string(40000, 'c');
  auto result = run_process(
      {"/bin/sh", "-c", "ulimit -s 512; exec \"$0\" \"$@\"", program_path("voxfront"), config()},
      "ma\n",
      {std::string(kVariable) + "=" + command, "VOXFRONT_TEST_PADDING=" + std::string(60000, 'p')});
  EXPECT_EQ(result.status, 5);
  EXPECT_EQ(result.out, "Wait while loading data\nReady:\n");
  EXPECT_EQ(result.err, "Command failed: " + command + " (line 1: Argument list too long)\n");
}

TEST_F(VoxfrontTest, ReadErrorOnStandardInputIsReported) {
  const std::pair<std::string, std::string> cases[] = {
      {"< " + dir.path(), "Is a directory"},
      {"<&-", "Bad file descriptor"},
  };
  for (const auto& [redirect, reason] : cases) {
    auto result = run_process(
        {"/bin/sh", "-c", "exec \"$0\" \"$1\" " + redirect, program_path("voxfront"), config()}, "",
        {std::string(kVariable) + "=cat > /dev/null"});
    EXPECT_EQ(result.status, 4) << redirect;
    EXPECT_EQ(result.out, "Wait while loading data\nReady:\n");
    EXPECT_EQ(result.err, "voxfront: cannot read standard input: " + reason + "\n");
  }
}

TEST_F(VoxfrontTest, Options) {
  std::string program = program_path("voxfront");
  auto help = run_process({program, "--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: voxfront [--serial] CONFIG\n", 0), 0u) << help.out;
  for (const char* option : {"--serial", "--list-voices", "-h, --help", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(run_process({program, "-h"}, "").out, help.out);

  auto version = run_process({program, "--version"}, "");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("voxfront [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;

  std::string usage = "Usage: " + program + " american.ini\nor " + program + " french.ini\n";
  const std::pair<std::vector<std::string>, std::string> errors[] = {
      {{"--bogus", config()}, "voxfront: unknown option --bogus\n" + usage},
      {{"-x"}, "voxfront: unknown option -x\n" + usage},
      {{"--serial=yes", config()}, "voxfront: --serial takes no value\n" + usage},
      {{"--serial", "--serial", config()}, "voxfront: --serial given twice\n" + usage},
      {{"--list-voices", config()}, "voxfront: --list-voices takes no CONFIG\n" + usage},
      {{"--serial"}, usage},
  };
  for (const auto& [args, message] : errors) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    auto result = run_process(argv, "ma\n", {std::string(kVariable) + "=cat > /dev/null"});
    EXPECT_EQ(result.status, 1) << args[0];
    EXPECT_EQ(result.out, "") << args[0];
    EXPECT_EQ(result.err, message) << args[0];
  }

  // "--" ends the options: a configuration may start with a dash.
  std::filesystem::copy_file(config(), dir.file("-voice.ini"));
  auto dashed = run_process({program, "--", "-voice.ini"}, "ma\n",
                            {std::string(kVariable) + "=cat > /dev/null"}, {}, dir.path());
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_EQ(dashed.err, kMaText);
}

TEST_F(VoxfrontTest, VoicesByName) {
  // Two voice folders: "first" holds voice.ini one level down and other.ini
  // directly; "second" holds a voice.ini that the first one hides.
  std::filesystem::create_directories(dir.file("first/sub"));
  std::filesystem::create_directories(dir.file("second"));
  std::filesystem::copy_file(config(), dir.file("first/sub/voice.ini"));
  std::filesystem::copy_file(config(), dir.file("first/other.ini"));
  std::filesystem::copy_file(config("Klingon"), dir.file("second/voice.ini"));
  std::filesystem::copy_file(config(), dir.file("second/third.ini"));
  std::string folders = "VOXFRONT_VOICES=" + dir.file("first") + "::" + dir.file("second");
  std::string synthesizer = std::string(kVariable) + "=cat > /dev/null";
  std::string program = program_path("voxfront");
  std::string elsewhere = dir.file("first/sub");  // a folder named like no voice

  for (const char* name : {"voice", "voice.ini", "other", "third"}) {
    auto result = run_process({program, name}, "ma\n", {folders, synthesizer}, {}, dir.path());
    EXPECT_EQ(result.status, 0) << name << result.err;
    EXPECT_EQ(result.err, kMaText) << name;
  }

  // A name that is a file where voxfront runs is that file; a folder of the
  // name does not stop the look-up.
  std::filesystem::copy_file(config("Klingon"), dir.file("first/sub/other"));
  auto file = run_process({program, "other"}, "ma\n", {folders, synthesizer}, {}, elsewhere);
  EXPECT_EQ(file.status, 3);
  EXPECT_EQ(file.err, "Unknown language Klingon\n");
  std::filesystem::create_directory(dir.file("voice"));
  auto folder = run_process({program, "voice"}, "ma\n", {folders, synthesizer}, {}, dir.path());
  EXPECT_EQ(folder.status, 0) << folder.err;

  // Not found: reported as a missing configuration file is.
  for (const char* name : {"nosuch", "first/voice", "./voice"}) {
    auto result = run_process({program, name}, "ma\n", {folders, synthesizer}, {}, dir.path());
    EXPECT_EQ(result.status, 3) << name;
    EXPECT_EQ(result.out, "Wait while loading data\n");
    EXPECT_EQ(result.err, std::string("Speak initialization fails: ") + name + "\n");
  }

  auto list = run_process({program, "--list-voices"}, "", {folders});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out.substr(0, list.out.find("\n", list.out.find("third")) + 1),
            "other\t" + dir.file("first/other.ini") + "\n" + "voice\t" +
                dir.file("first/sub/voice.ini") + "\n" + "third\t" + dir.file("second/third.ini") +
                "\n");
}

}  // namespace
