// Voices on threads of their own: each thread loads its voice and speaks its
// text while the others do the same. The interned features, the tree words
// that all trees share and the pools are the state the voices have in common;
// the ThreadSanitizer build (the tsan preset) reports any access to it that is
// not ordered, and every thread must say what a voice alone says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/diagnostics.h"
#include "driver/config.h"
#include "driver/driver.h"
#include "support/test_support.h"

namespace {

using test_support::source_path;
using test_support::TempDir;

struct Work {
  const char* config;  // from the repository root
  const char* text;    // from the repository root
  std::vector<std::string> lines = {};
  std::size_t most_lines = 400;
};

// Each line's utterance text, or "dropped" with the code of its diagnostic.
std::vector<std::string> spoken(Speak& voice, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::string text;
  for (const std::string& line : lines) {
    if (transcribe_line(voice, line, text))
      out.push_back(text);
    else
      out.push_back("dropped " + std::to_string(lasterr_code));
  }
  return out;
}

class ThreadsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The configurations name their files from the repository root.
    ASSERT_EQ(chdir(source_path("").c_str()), 0);
    for (Work& w : work) {
      std::ifstream in(w.text, std::ios::binary);
      ASSERT_TRUE(in) << w.text;
      for (std::string line; std::getline(in, line) && w.lines.size() < w.most_lines;)
        w.lines.push_back(line.substr(0, 254));
    }
    // Tagged words: the rules look each tag up among the interned features.
    std::string tagged =
        dir.write("tagged.ini", "American\n" +
                                    dir.write("inventory.txt",
                                              "_ 100 10\nu 50 5\na 90 20 V\n"
                                              "X 95 20 V\nb 60 10\nk 70 10\n") +
                                    "\n" + dir.write("dictionary.txt", "") + "\n" +
                                    source_path("tests/data/voices/tagged.rules") + "\nTAGGED\n");
    Work w{"", ""};
    config = tagged;
    for (int i = 0; i < 400; ++i)
      w.lines.push_back("\\x cab \\y" + std::to_string(i) + " abc \\x" + std::to_string(i % 7) +
                        " ba");
    w.config = config.c_str();
    w.text = "tagged words";
    work.push_back(w);
  }

  TempDir dir;
  std::string config;
  std::vector<Work> work = {
      {"voices/american/american.ini", "bench/data/english-sample.txt"},
      {"voices/french/french.ini", "tests/data/french/faq.txt"},
      {"voices/american/american.ini", "tests/data/french/faq.txt"},
      // Words with a "c" are dropped: the rules give it a phoneme that the
      // inventory lacks.
      {"tests/data/check/faulty.ini", "bench/data/english-sample.txt", {}, 20},
  };
};

TEST_F(ThreadsTest, VoicesOnThreadsOfTheirOwnSayWhatEachSaysAlone) {
  // Standard error is left alone while the threads run: a sanitizer's report
  // goes there. The dropped lines' diagnostics go there too.
  std::vector<std::vector<std::string>> together(work.size());
  std::barrier start(static_cast<std::ptrdiff_t>(work.size()));
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < work.size(); ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();  // all load at once
      std::unique_ptr<Speak> voice(load_Speak(work[i].config));
      together[i] = spoken(*voice, work[i].lines);
      together[i] = spoken(*voice, work[i].lines);  // again, from the memo
    });
  }
  for (std::thread& thread : threads) thread.join();

  // Then each voice alone. The threads came first, so that they were the ones
  // to intern the features and fill the tree words, not just to find them.
  testing::internal::CaptureStderr();
  std::vector<std::vector<std::string>> alone;
  for (const Work& w : work) {
    std::unique_ptr<Speak> voice(load_Speak(w.config));
    alone.push_back(spoken(*voice, w.lines));
  }
  std::string diagnostics = testing::internal::GetCapturedStderr();

  for (std::size_t i = 0; i < work.size(); ++i) {
    SCOPED_TRACE(std::string(work[i].config) + " on " + work[i].text);
    ASSERT_EQ(together[i].size(), alone[i].size());
    for (std::size_t line = 0; line < alone[i].size(); ++line)
      EXPECT_EQ(together[i][line], alone[i][line]) << work[i].lines[line];
  }
  std::size_t dropped = 0;
  for (const std::string& text : together[3]) dropped += text == "dropped -1" ? 1 : 0;
  EXPECT_GE(dropped, 5u);
  EXPECT_NE(diagnostics.find("Unknown Phoneme\n"), std::string::npos);
}

}  // namespace
