// One voice shared by threads: each thread transcribes lines with the same
// voice while the others do, and says what the voice says alone. The
// ThreadSanitizer build (the tsan preset) reports any access to the voice's
// state that is not ordered: its memo, its rule set, its text stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/config.h"
#include "driver/driver.h"
#include "phonemes/utterance.h"
#include "support/test_support.h"

namespace {

using test_support::source_path;

std::vector<std::string> lines_of(const char* path, std::size_t most) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::vector<std::string> lines;
  for (std::string line; lines.size() < most && std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each line's utterance text and, from its words, the text again with the
// words marked; "dropped" when the line cannot be transcribed.
std::vector<std::string> spoken(Speak& voice, const std::vector<std::string>& lines,
                                std::size_t from) {
  std::vector<std::string> out(lines.size());
  std::string text;
  std::vector<UtteranceRecord> utterances;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Each thread starts at a line of its own, so that they meet the same
    // words at different times.
    std::size_t i = (from + k) % lines.size();
    std::string& said = out[i];
    said = transcribe_line(voice, lines[i], text) ? text : "dropped";
    if (!transcribe_line_words(voice, lines[i], utterances)) said += "\ndropped";
    for (const UtteranceRecord& u : utterances)
      for (const SpokenWord& w : u.words)
        said += "\n" + w.text + "/" + std::to_string(static_cast<int>(w.source)) + "/" + w.written +
                "/" + std::to_string(w.count);
  }
  return out;
}

TEST(SharedVoiceTest, ThreadsSharingAVoiceSayWhatItSaysAlone) {
  ASSERT_EQ(chdir(source_path("").c_str()), 0);
  struct Case {
    const char* config;
    const char* text;
  };
  const Case cases[] = {
      {"voices/american/american.ini", "bench/data/english-sample.txt"},
      {"voices/french/french.ini", "tests/data/french/faq.txt"},
      // Words with a "c" are dropped: the rules give a phoneme the inventory lacks.
      {"tests/data/check/faulty.ini", "bench/data/english-sample.txt"},
  };
  constexpr std::size_t kThreads = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    const std::vector<std::string> lines = lines_of(c.text, 300);
    // The voice is fresh: the threads are the first to fill its memos.
    std::unique_ptr<Speak> voice(load_Speak(c.config));
    std::vector<std::vector<std::string>> together(kThreads);
    std::barrier start(static_cast<std::ptrdiff_t>(kThreads));
    std::vector<std::thread> threads;
    // Standard error is left alone while the threads run: a sanitizer's
    // report goes there, and so do the diagnostics of dropped lines.
    for (std::size_t t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        together[t] = spoken(*voice, lines, t * lines.size() / kThreads);
        together[t] = spoken(*voice, lines, t * 7);  // again, from the memos
      });
    for (std::thread& thread : threads) thread.join();

    testing::internal::CaptureStderr();
    std::unique_ptr<Speak> alone_voice(load_Speak(c.config));
    const std::vector<std::string> alone = spoken(*alone_voice, lines, 0);
    testing::internal::GetCapturedStderr();
    for (std::size_t t = 0; t < kThreads; ++t)
      for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(together[t][i], alone[i]) << "thread " << t << ": " << lines[i];
  }
}

}  // namespace
