// transcribe_line_words: the utterances of transcribe_line, with their words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver/config.h"
#include "driver/driver.h"
#include "phonemes/utterance.h"
#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::source_path;
using test_support::TempDir;

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The words of an utterance as "text/source" (pauses "_"), joined by spaces;
// the written token of an expansion follows in angle brackets. Without
// `sources`, the text alone: which words a shipped voice keeps in its
// dictionary changes as its rules are trained again.
std::string words_of(const UtteranceRecord& u, bool sources) {
  std::string out;
  for (const SpokenWord& w : u.words) {
    if (!out.empty()) out += ' ';
    switch (w.source) {
      case WordSource::dictionary:
        out += w.text + (sources ? "/d" : "");
        break;
      case WordSource::rules:
        out += w.text + (sources ? "/r" : "");
        break;
      case WordSource::pause:
        out += "_";
        break;
      case WordSource::passes:
        out += "(passes)";
        break;
    }
    if (!w.written.empty()) out += "<" + w.written + ">";
  }
  return out;
}

class LineWordsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The shipped configurations name their files from the repository root.
    ASSERT_EQ(chdir(source_path("").c_str()), 0);
  }
  std::unique_ptr<Speak> load(const std::string& config) {
    return std::unique_ptr<Speak>(load_Speak(config.c_str()));
  }
  // A configuration of the fixture voice of the program tests.
  std::string fixture(const std::string& language, const std::string& options) {
    return dir.write(language + ".ini", language + "\n" + data_path("driver/inventory.txt") + "\n" +
                                            data_path("driver/dictionary.txt") + "\n" +
                                            data_path("driver/rules.txt") + "\nVOXTEST\n" +
                                            options);
  }
  TempDir dir;
};

// For every line: the same outcome and the same diagnostics as
// transcribe_line, the same text when the utterances are written, and words
// whose phonemes are all of the utterance's, in order.
TEST_F(LineWordsTest, SameUtterancesAsTheText) {
  struct Case {
    std::string config;
    std::string text;
  };
  const std::string american_text_only =
      dir.write("american-text.ini",
                "American\nvoices/american/inventory.txt\nvoices/american/dictionary.txt\n"
                "voices/american/rules.txt\nVOXFRONT_AMERICAN\ntext english\nencoding ascii\n");
  const std::string american_plain =
      dir.write("american-plain.ini",
                "American\nvoices/american/inventory.txt\nvoices/american/dictionary.txt\n"
                "voices/american/rules.txt\nVOXFRONT_AMERICAN\n");
  const std::string arabic =
      dir.write("arabic.ini", "Arabic\n" + data_path("voices/arabic.inv") + "\n" +
                                  data_path("voices/arabic.dic") + "\n" +
                                  data_path("voices/arabic.rules") + "\nar1\n");
  const std::string arabic_text =
      dir.write("arabic.txt", "bat~ilm\n~bab bat~ilm t~qa\nBab ~ bab~\n~\n\nbab\\x~ t~\n");
  const std::string odd = dir.write(
      "odd.txt", std::string("Hello, world. 42 cats; Dr. No.\n\n  \nma\\x tina\n") +
                     std::string("cut\0here", 8) + "\nThe 3/4/2021 meeting -- at 10:30am?\n");
  const Case cases[] = {
      {"voices/american/american.ini", "bench/data/english-sample.txt"},
      {"voices/american/american.ini", odd},
      {"voices/french/french.ini", "tests/data/french/faq.txt"},
      {american_text_only, "bench/data/english-sample.txt"},
      {american_text_only, odd},
      {american_plain, odd},
      {"tests/data/check/faulty.ini", "bench/data/english-sample.txt"},
      {fixture("French", "text french\nsentences on\n"), odd},
      {arabic, arabic_text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config + " on " + c.text);
    std::unique_ptr<Speak> voice = load(c.config);
    std::string text, written;
    std::vector<UtteranceRecord> utterances;
    std::size_t checked = 0;
    for (const std::string& line : lines_of(c.text)) {
      if (line.size() > kMaxInputLine && !voice->sentences()) continue;
      testing::internal::CaptureStderr();
      bool as_text = transcribe_line(*voice, line, text);
      std::string text_diagnostics = testing::internal::GetCapturedStderr();
      testing::internal::CaptureStderr();
      bool as_words = transcribe_line_words(*voice, line, utterances);
      std::string words_diagnostics = testing::internal::GetCapturedStderr();
      ASSERT_EQ(as_words, as_text) << line;
      EXPECT_EQ(words_diagnostics, text_diagnostics) << line;
      if (!as_text) {
        EXPECT_TRUE(utterances.empty());
        continue;
      }
      written.clear();
      for (const UtteranceRecord& u : utterances) {
        append_utterance_text(written, u.target, u.phonemes);
        std::size_t next = 0;
        for (const SpokenWord& w : u.words) {
          EXPECT_EQ(w.first, next) << line;
          next = w.first + w.count;
          if (w.source == WordSource::dictionary || w.source == WordSource::rules)
            EXPECT_FALSE(w.text.empty()) << line;
          else
            EXPECT_GT(w.count, 0u) << line;
        }
        EXPECT_EQ(next, u.phonemes.size()) << line;
      }
      ASSERT_EQ(written, text) << line;
      ++checked;
    }
    EXPECT_GT(checked, 0u);
  }
}

TEST_F(LineWordsTest, WordsAndWhereTheyCameFrom) {
  struct Case {
    std::string config;
    std::string line;
    std::vector<std::string> utterances;  // words_of each
    bool sources = true;                  // false for the shipped voices' data
  };
  const std::string text_only =
      dir.write("american-text.ini",
                "American\nvoices/american/inventory.txt\nvoices/american/dictionary.txt\n"
                "voices/american/rules.txt\nVOXFRONT_AMERICAN\ntext english\nencoding ascii\n");
  const std::string plain = fixture("French", "");
  const std::string reading = fixture("American", "text english\nsentences on\n");
  const std::string arabic =
      dir.write("arabic.ini", "Arabic\n" + data_path("voices/arabic.inv") + "\n" +
                                  data_path("voices/arabic.dic") + "\n" +
                                  data_path("voices/arabic.rules") + "\nar1\n");
  const Case cases[] = {
      // The dictionary first, the rules for the rest; a word again, from the
      // memo, keeps where it came from.
      {plain, "ma tina mat ma mat", {"ma/d tina/d mat/r ma/d mat/r"}},
      // Tags go with their words; "silent" is in the dictionary with no phonemes.
      {plain, "\\x ma silent", {"ma/d silent/d"}},
      {reading, "Tina, ma. Dr. Tim 2 ma.", {"tina/d _ ma/d", "doctor/r<Dr.> tim/r two/r<2> ma/d"}},
      // Without sentences the whole line is one utterance, its pieces found
      // again among the tokens.
      {text_only, "Hello, 42 cats.", {"hello forty<42> two<42> cats"}, false},
      {"voices/american/american.ini",
       "He paid $42.50 on 3/4/2021.",
       {"he paid forty<$42.50> two<$42.50> dollars<$42.50> and<$42.50> fifty<$42.50> "
        "cents<$42.50> on march<3/4/2021> fourth<3/4/2021> _ twenty<3/4/2021> "
        "twenty<3/4/2021> one<3/4/2021>"},
       false},
      {"voices/american/american.ini",
       "NASA and the CIA.",
       {"nasa and the c<CIA> i<CIA> ay<CIA>"},
       false},
      // French words are in Latin-1, the line in UTF-8: only the number is rewritten.
      {"voices/french/french.ini",
       "Le gar\xc3\xa7on a 3 cr\xc3\xaapes.",
       {"le gar\xe7on a trois<3> cr\xeapes"},
       false},
      // The stress sign goes: the word it began has one phoneme less.
      {arabic, "bab ~bab", {"bab/d ~bab/r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config + ": " + c.line);
    std::unique_ptr<Speak> voice = load(c.config);
    std::vector<UtteranceRecord> utterances;
    ASSERT_TRUE(transcribe_line_words(*voice, c.line, utterances));
    std::vector<std::string> got;
    for (const UtteranceRecord& u : utterances) got.push_back(words_of(u, c.sources));
    EXPECT_EQ(got, c.utterances);
  }
}

// A tag stands apart in the text stage's pieces; it still goes with the word
// after it whether the line is cut into sentences or not.
TEST_F(LineWordsTest, ATagGoesWithTheWordAfterIt) {
  const std::string whole = dir.write("whole.ini",
                                      "American\nvoices/american/inventory.txt\nvoices/american/dictionary.txt\n"
                                      "voices/american/rules.txt\nVOXFRONT_AMERICAN\ntext english\nencoding ascii\n");
  for (const std::string& config : {std::string("voices/american/american.ini"), whole}) {
    SCOPED_TRACE(config);
    std::unique_ptr<Speak> voice = load(config);
    std::vector<UtteranceRecord> utterances;
    ASSERT_TRUE(transcribe_line_words(*voice, "I \\N read 2 books. Then \\V read.", utterances));
    std::vector<std::string> tagged;
    for (const UtteranceRecord& u : utterances)
      for (const SpokenWord& w : u.words)
        if (!w.tag.empty()) tagged.push_back(w.tag + ":" + w.text);
    EXPECT_EQ(tagged, (std::vector<std::string>{"N:read", "V:read"}));
  }
}

TEST_F(LineWordsTest, TheStressSignLeavesItsWord) {
  std::unique_ptr<Speak> voice =
      load(dir.write("arabic.ini", "Arabic\n" + data_path("voices/arabic.inv") + "\n" +
                                       data_path("voices/arabic.dic") + "\n" +
                                       data_path("voices/arabic.rules") + "\nar1\n"));
  std::vector<UtteranceRecord> utterances;
  ASSERT_TRUE(transcribe_line_words(*voice, "bab ~bab", utterances));
  ASSERT_EQ(utterances.size(), 1u);
  const UtteranceRecord& u = utterances[0];
  ASSERT_EQ(u.words.size(), 2u);
  EXPECT_EQ(u.words[0].first, 0u);
  EXPECT_EQ(u.words[0].count, 3u);
  EXPECT_EQ(u.words[1].first, 3u);
  EXPECT_EQ(u.words[1].count, 3u);  // ~ b a b less the sign
  // The sign stressed the last phoneme of the word before.
  EXPECT_EQ(std::next(u.phonemes.begin(), 2)->proso.find('1') != std::string::npos, true);
}

}  // namespace
