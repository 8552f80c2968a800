// Lines cut into sentences: where a sentence ends and where it does not, how
// an over-long sentence is cut, that nothing of a line is lost, and how the
// programs read long lines and CR LF line ends.
#include "driver/utterances.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/config.h"
#include "driver/driver.h"
#include "normalise/normaliser.h"
#include "support/test_support.h"

namespace {

using test_support::program_path;
using test_support::run_process;
using test_support::source_path;
using test_support::TempDir;

std::vector<std::string> sentences_of(const Normaliser& stage, const std::string& line,
                                      std::size_t max = kMaxInputLine) {
  SpokenText pieces;
  stage.read(line, pieces);
  std::vector<std::string> out;
  for (const Utterance& u : utterances_of(pieces, line, max)) out.emplace_back(target_of(u, line));
  return out;
}

TEST(Sentences, EndWhereSentencesEndAndNowhereElse) {
  const Normaliser english(TextLanguage::english, VoiceEncoding::ascii, nullptr);
  struct Case {
    std::string paragraph;
    std::vector<std::string> sentences;
  };
  const Case cases[] = {
      {"It rained. We stayed in! Did you? Yes.",
       {"It rained.", "We stayed in!", "Did you?", "Yes."}},
      {"Dr. Smith met Mr. Jones at St. Paul's.", {"Dr. Smith met Mr. Jones at St. Paul's."}},
      {"Pi is 3.14 and e is 2.72. That is all.", {"Pi is 3.14 and e is 2.72.", "That is all."}},
      {"We met at 7 p.m. It was late.", {"We met at 7 p.m.", "It was late."}},
      {"We met at 7 p.m. on Friday.", {"We met at 7 p.m. on Friday."}},
      {"J. K. Rowling wrote it. It sold.", {"J. K. Rowling wrote it.", "It sold."}},
      {"He said \"Stop.\" Then he left.", {"He said \"Stop.\"", "Then he left."}},
      {"(It was over.) We went home.", {"(It was over.)", "We went home."}},
      {"He paused... then left. Why?!", {"He paused... then left.", "Why?!"}},
      {"See www.example.com. It helps.", {"See www.example.com.", "It helps."}},
      {"They sell apples, pears, etc. and more.", {"They sell apples, pears, etc. and more."}},
      {"Bring pens, paper, etc. The rest is here.",
       {"Bring pens, paper, etc.", "The rest is here."}},
      {"It cost approx. 5 dollars. Fine.", {"It cost approx. 5 dollars.", "Fine."}},
      {"...", {"..."}},
      {"", {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sentences_of(english, c.paragraph), c.sentences) << c.paragraph;
}

TEST(Sentences, AnOverlongSentenceIsCutAtClausesThenBetweenWords) {
  const Normaliser english(TextLanguage::english, VoiceEncoding::ascii, nullptr);
  // 2,000 characters without punctuation: cut between words, each part within
  // the limit, and every word kept in order.
  std::string words;
  while (words.size() < 2000) words += "lorem ipsum dolor ";
  words += "end";
  std::vector<std::string> parts = sentences_of(english, words);
  ASSERT_GT(parts.size(), 7u);
  std::string joined;
  for (const std::string& part : parts) {
    EXPECT_LE(part.size(), kMaxInputLine);
    EXPECT_NE(part.back(), ' ');
    joined += (joined.empty() ? "" : " ") + part;
  }
  EXPECT_EQ(joined, words);
  // With commas, the cuts fall after them.
  std::string clauses;
  for (int i = 0; i < 12; ++i) clauses += "this clause is one of many in a long sentence, ";
  clauses += "and it ends here.";
  for (const std::string& part : sentences_of(english, clauses)) {
    EXPECT_LE(part.size(), kMaxInputLine);
    EXPECT_TRUE(part.back() == ',' || part.back() == '.') << part;
  }
  // A written token longer than the limit stays whole, in a part of its own.
  std::string token(300, 'a');
  EXPECT_EQ(sentences_of(english, "a " + token + " b"),
            (std::vector<std::string>{"a", token, "b"}));
}

// A voice's first five lines, with the option lines after them.
std::string configuration(const std::string& shipped, const std::string& options) {
  std::ifstream in(source_path(shipped));
  std::string out, line;
  for (int i = 0; i < 5 && std::getline(in, line); ++i)
    out += (i >= 1 && i <= 3 ? source_path(line) : line) + "\n";
  return out + options;
}

// The phoneme names of an utterance text, pauses and framing silences left out.
std::string phonemes_of(const std::string& text) {
  std::istringstream in(text);
  std::string out, record;
  while (std::getline(in, record)) {
    if (record.empty() || record[0] == ';' || record[0] == '#') continue;
    std::string name = record.substr(0, record.find(' '));
    if (name != "_") out += name + " ";
  }
  return out;
}

TEST(Sentences, NothingOfALineIsLost) {
  // Every line of the repository's texts says the same phonemes, in the same
  // order, whether it is cut into sentences or not.
  TempDir dir;
  struct Text {
    const char* voice;
    const char* options;
    const char* text;
  };
  const Text texts[] = {
      {"voices/american/american.ini", "text english\nencoding ascii\n",
       "bench/data/english-sample.txt"},
      {"voices/french/french.ini", "text french\nencoding latin1\n", "tests/data/french/faq.txt"},
  };
  for (const Text& t : texts) {
    std::unique_ptr<Speak> whole(
        load_Speak(dir.write("whole.ini", configuration(t.voice, t.options)).c_str()));
    std::unique_ptr<Speak> cut(load_Speak(
        dir.write("cut.ini", configuration(t.voice, std::string(t.options) + "sentences on\n"))
            .c_str()));
    std::ifstream in(source_path(t.text), std::ios::binary);
    int lines = 0, more = 0;
    for (std::string line; std::getline(in, line); ++lines) {
      std::string one, several;
      ASSERT_TRUE(transcribe_line(*whole, line, one)) << line;
      ASSERT_TRUE(transcribe_line(*cut, line, several)) << line;
      EXPECT_EQ(phonemes_of(several), phonemes_of(one)) << t.text << ": " << line;
      if (several.find("; Target ", 1) != std::string::npos) ++more;
    }
    EXPECT_GT(more, 0) << t.text << ": no line held two sentences";
  }
}

TEST(Sentences, ProgramsReadLongLinesAndCrLfLineEnds) {
  TempDir dir;
  const std::string voice =
      dir.write("voice.ini", configuration("voices/american/american.ini",
                                           "text english\nencoding ascii\nsentences on\n"));
  const std::string text = "It was a dark night. The wind blew, and the rain fell.\nShe waited.\n";
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  auto lf = run_process({program_path("voxfront-batch"), voice}, text);
  auto dos = run_process({program_path("voxfront-batch"), voice}, crlf);
  EXPECT_EQ(lf.status, 0) << lf.err;
  EXPECT_EQ(dos.out, lf.out);
  EXPECT_NE(lf.out.find("; Target The wind blew, and the rain fell.\n"), std::string::npos);
  EXPECT_NE(lf.out.find("\n_ 250  \n"), std::string::npos);  // the pause at the comma

  // A paragraph of 300 kB is read whole; one over --max-line is skipped with its number.
  std::string paragraph;
  while (paragraph.size() < 300000) paragraph += "The cat sat on the mat. ";
  auto long_line = run_process({program_path("voxfront-batch"), voice}, paragraph + "\nEnd.\n");
  EXPECT_EQ(long_line.status, 0);
  EXPECT_EQ(long_line.err, "");
  EXPECT_GT(long_line.out.size(), 1000000u);
  auto limited = run_process({program_path("voxfront-batch"), "--max-line", "1000", voice},
                             paragraph + "\nEnd.\n");
  EXPECT_EQ(limited.err, "Line 1 is longer than 1000 characters: skipped\n");
  EXPECT_EQ(limited.out.substr(0, 15), "; Target End.\n_");

  // A five-line voice keeps its limit of 254 characters and its line ends.
  const std::string plain =
      dir.write("plain.ini", configuration("voices/american/american.ini", ""));
  auto five =
      run_process({program_path("voxfront-batch"), plain}, std::string(255, 'a') + "\nb\r\n");
  EXPECT_EQ(five.err, "Line 1 is longer than 254 characters: skipped\n");
  EXPECT_EQ(five.out.substr(0, 13), "; Target b\r\n_");
}

}  // namespace
