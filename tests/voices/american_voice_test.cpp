// The shipped American voice through the pipeline: every CMU word exactly, and real text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "driver/config.h"
#include "support/test_support.h"
#include "text/dictionary.h"

namespace {

using test_support::capture_fatal;
using test_support::source_path;

std::string spelled(const LPhonemePlus& phonemes) {
  std::string out;
  for (const PhonemePlus& p : phonemes) out += p.name + p.proso + " ";
  return out;
}

class AmericanVoicePipeline : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The configuration names its files from the repository root, as users run it.
    ASSERT_EQ(chdir(source_path("").c_str()), 0);
    voice.reset(load_Speak("voices/american/american.ini"));
  }
  static void TearDownTestSuite() { voice.reset(); }
  static std::unique_ptr<Speak> voice;
};

std::unique_ptr<Speak> AmericanVoicePipeline::voice;

TEST_F(AmericanVoicePipeline, EveryDictionaryWordYieldsItsPronunciation) {
  std::ifstream in("voices/american/cmudict.txt", std::ios::binary);
  Dictionary cmudict(in);
  ASSERT_GT(cmudict.entries().size(), 120000u);
  std::size_t wrong = 0;
  for (const Dictionary::Entry& entry : cmudict.entries()) {
    LPhonemePlus expected, got;
    expected.ReadPhonologic(entry.value);
    voice->dic_or_rules(got, std::string(entry.key).c_str());
    if (spelled(got) != spelled(expected) && ++wrong <= 10)
      ADD_FAILURE() << entry.key << ": " << spelled(got) << "instead of " << spelled(expected);
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_F(AmericanVoicePipeline, RealTextHasNoUnknownPhoneme) {
  const char* lines[] = {
      "Hello, world.",
      "The birch canoe slid on the smooth planks.",
      "Zyxomma and qwertyuiop are not in any dictionary, nor is blorfication.",
      "In 1984, 3 of the 12 engineers wrote C++ at 5:30 pm!",
      "Don't stop believin' -- it's the nation's O'Neill.",
  };
  for (const char* line : lines) {
    auto fatal = capture_fatal([&] {
      LPhonemePlus phonemes;
      voice->transcribe(phonemes, line, kDriverBase, kDriverRange, kDriverFactor);
      EXPECT_FALSE(phonemes.empty()) << line;
    });
    EXPECT_FALSE(fatal.raised) << line << ": " << fatal.message;
  }
}

}  // namespace
