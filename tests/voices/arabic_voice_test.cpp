// The shipped Arabic voice (voices/arabic/): its files read through the
// library, the table of words that covers its rules, unvowelled text, and the
// vowelled test text converted from Arabic script and spoken through voxfront.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/config.h"
#include "driver/driver.h"
#include "normalise/arabic_script.h"
#include "support/test_support.h"
#include "text/decision.h"
#include "voice/speak.h"

namespace {

using test_support::capture_fatal;
using test_support::data_path;
using test_support::program_path;
using test_support::read_file;
using test_support::run_process;
using test_support::source_path;

const std::set<std::string> kVowels = {"a", "i", "u", "a:", "i:", "u:"};
const std::set<std::string> kConsonants = {
    "?",     "b",     "t",     "T",   "dZ", "X\\", "x", "d", "D", "r", "z", "s", "S", "s_?\\",
    "d_?\\", "t_?\\", "D_?\\", "?\\", "G",  "f",   "q", "k", "l", "m", "n", "h", "w", "j"};
// The voiced obstruents.
const std::set<std::string> kLengthening = {"b", "d", "D", "z", "dZ", "d_?\\", "D_?\\", "G", "?\\"};
const std::string kStressSign = "~";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Every answer the tree can give: leaves and the defaults of switch nodes.
std::set<std::string> tree_answers(const Decision& tree) {
  std::set<std::string> answers;
  std::vector<const Decision*> stack = {&tree};
  while (!stack.empty()) {
    const Decision* node = stack.back();
    stack.pop_back();
    if (auto* leaf = dynamic_cast<const TerminalDecision*>(node)) {
      answers.insert(leaf->get_value().str());
    } else if (auto* inner = dynamic_cast<const SwitchDecision*>(node)) {
      answers.insert(inner->get_default_value().str());
      for (const auto& branch : inner->get_cases()) stack.push_back(branch.second);
    }
  }
  return answers;
}

// One row of tests/data/arabic/words.tsv.
struct WordRow {
  std::string rule, script, transliteration, phonemes;
};

std::vector<WordRow> read_word_table() {
  std::vector<WordRow> rows;
  for (const std::string& line : lines_of(read_file(data_path("arabic/words.tsv")))) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    EXPECT_EQ(fields.size(), 4u) << line;
    if (fields.size() == 4) rows.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  return rows;
}

class ArabicVoiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The configuration names its files from the repository root, as users run it.
    ASSERT_EQ(chdir(source_path("").c_str()), 0);
    voice.reset(load_Speak("voices/arabic/arabic.ini"));
  }
  static void TearDownTestSuite() { voice.reset(); }

  // The phoneme names of a text in the transliteration, before the
  // phonological pass: "~" still stands after its consonant.
  static std::string phonemes_of(const std::string& text) {
    LPhonemePlus list;
    voice->dic_or_rules(list, text.c_str());
    std::string names;
    for (const auto& p : list) names += (names.empty() ? "" : " ") + p.name;
    return names;
  }

  static std::unique_ptr<Speak> voice;
};

std::unique_ptr<Speak> ArabicVoiceTest::voice;

TEST_F(ArabicVoiceTest, InventoryIsTheArabicSetWithVowelAndLengtheningClasses) {
  std::set<std::string> expected = kVowels;
  expected.insert(kConsonants.begin(), kConsonants.end());
  expected.insert("_");  // the silence of pauses inside a sentence
  std::set<std::string> symbols;
  for (const auto& [symbol, phone] : voice->inventory().entries()) {
    symbols.insert(symbol);
    SCOPED_TRACE(symbol);
    EXPECT_EQ(voice->inventory().is_a(symbol, 'V'), kVowels.count(symbol) ? 1 : 0);
    EXPECT_EQ(voice->inventory().is_a(symbol, 'Z'), kLengthening.count(symbol) ? 1 : 0);
    EXPECT_GT(phone.mean, 20.0);
    EXPECT_LT(phone.mean, 250.0);
    EXPECT_GT(phone.stddev, 0.0);
    EXPECT_LT(phone.stddev, phone.mean);
  }
  EXPECT_EQ(symbols, expected);
  // Long vowels are told apart from short ones.
  for (const char* v : {"a", "i", "u"}) {
    const auto& entries = voice->inventory().entries();
    EXPECT_GT(entries.at(std::string(v) + ":").mean, 1.5 * entries.at(v).mean) << v;
  }
}

TEST_F(ArabicVoiceTest, EveryDictionaryEntryIsOneTokenWithKnownUnstressedPhonemes) {
  const auto& inventory = voice->inventory().entries();
  ASSERT_GT(voice->lexicon().entries().size(), 500u);
  for (const auto& entry : voice->lexicon().entries()) {
    std::string key(entry.key);
    LToken tokens;
    voice->tokenize(tokens, key.c_str());
    ASSERT_EQ(tokens.size(), 1u) << key;
    EXPECT_EQ(tokens.front().word, key);
    LPhonemePlus list;
    list.ReadPhonologic(entry.value);
    EXPECT_FALSE(list.empty()) << key;
    for (const auto& p : list) {
      EXPECT_TRUE(p.name == kStressSign || inventory.count(p.name)) << key << ": " << p.name;
      EXPECT_EQ(p.proso, "") << key;
    }
  }
}

TEST_F(ArabicVoiceTest, EveryRuleAnswerIsInTheInventoryOrTheStressSign) {
  const auto& inventory = voice->inventory().entries();
  std::set<std::string> answers = tree_answers(voice->rules().get_tree());
  ASSERT_GT(answers.size(), 30u);
  for (const std::string& answer : answers) {
    if (answer == "_") continue;
    std::stringstream pieces(answer);
    std::string piece;
    while (std::getline(pieces, piece, '+')) {
      PhonemePlus p(piece);
      EXPECT_TRUE(p.name == kStressSign || inventory.count(p.name)) << answer;
      EXPECT_EQ(p.proso, "") << answer;
    }
  }
}

TEST_F(ArabicVoiceTest, EveryRuleOfTheWordTable) {
  std::vector<WordRow> rows = read_word_table();
  ASSERT_GE(rows.size(), 80u);
  for (const WordRow& row : rows) {
    SCOPED_TRACE(row.rule + ": " + row.transliteration);
    EXPECT_EQ(arabic_script_to_voice(row.script), row.transliteration);
    EXPECT_EQ(phonemes_of(row.transliteration), row.phonemes);
  }
}

TEST_F(ArabicVoiceTest, ShaddaBecomesStressOnItsConsonant) {
  // muHam~adN: the m before "~" is stressed and the "~" is gone.
  std::string text;
  ASSERT_TRUE(transcribe_line(*voice, arabic_script_to_voice("مُحَمَّدٌ"), text));
  EXPECT_NE(text.find("\n; Proso 1\nm "), std::string::npos) << text;
  EXPECT_EQ(text.find("\n~ "), std::string::npos) << text;
}

// Unvowelled words: the dictionary's common words get their usual vowels;
// any other word is read as written: its consonants without vowels, alif,
// waw and yeh between consonants as the long vowels, ta marbuta as a.
TEST_F(ArabicVoiceTest, UnvowelledWordsAreReadAsWritten) {
  const struct {
    const char* script;
    const char* phonemes;
  } cases[] = {
      {"كتاب", "k t a: b"},
      {"مدرسة", "m d r s a"},
      {"سرير", "s r i: r"},
      {"يكتبون", "j k t b u: n"},
      {"والكتاب", "w a l k t a: b"},
      {"الشمس", "? a S ~ m s"},
      {"في", "f i:"},
      {"هذا", "h a: D a:"},
      {"الله", "? a l ~ a: h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(phonemes_of(arabic_script_to_voice(c.script)), c.phonemes);
  }
  // The test text without its marks: every word still says something, and
  // nothing is missing from the inventory.
  for (const std::string& line : lines_of(read_file(data_path("arabic/sentences.txt")))) {
    std::string bare;
    for (char c : arabic_script_to_voice(line))
      if (std::string("auioFNK~e").find(c) == std::string::npos) bare += c;
    LToken tokens;
    voice->tokenize(tokens, bare.c_str());
    for (const Token& token : tokens) EXPECT_NE(phonemes_of(token.word), "") << token.word;
    auto fatal = capture_fatal([&] {
      LPhonemePlus phonemes;
      voice->transcribe(phonemes, bare.c_str(), 130.0, 40.0, 1.0);
    });
    EXPECT_FALSE(fatal.raised) << bare << ": " << fatal.message;
  }
}

TEST_F(ArabicVoiceTest, ConverterAgreesWithTheWordTable) {
  // The table is checked against the one place where the rules are written.
  auto result = run_process({"/bin/sh", "-c",
                             "command -v python3 > /dev/null || exit 77; "
                             "exec python3 -B voices/arabic/tools/pronounce.py --check "
                             "tests/data/arabic/words.tsv voices/arabic/dictionary.txt"},
                            "", {}, {}, source_path(""));
  if (result.status == 77) GTEST_SKIP() << "no python3";
  EXPECT_EQ(result.status, 0) << result.out << result.err;
}

TEST(ArabicVoiceProgram, ConfigurationNamesTheVoiceFilesAndTheTextOptions) {
  EXPECT_EQ(read_file(source_path("voices/arabic/arabic.ini")),
            "Arabic\nvoices/arabic/inventory.txt\nvoices/arabic/dictionary.txt\n"
            "voices/arabic/rules.txt\nVOXFRONT_ARABIC\ntext arabic\nencoding ascii\n"
            "sentences on\n");
}

TEST(ArabicVoiceProgram, SpeaksTheTestTextInArabicScriptWithoutUnknownPhonemes) {
  std::vector<std::string> lines = lines_of(read_file(data_path("arabic/sentences.txt")));
  ASSERT_GE(lines.size(), 50u);
  std::string text, converted_text;
  for (const std::string& line : lines) {
    std::string converted = arabic_script_to_voice(line);
    EXPECT_LE(converted.size(), kMaxInputLine) << line;
    // Every character of the script became the transliteration.
    for (char c : converted) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << line;
    text += line + "\n";
    converted_text += converted + "\n";
  }

  // The voice's text stage reads the script itself.
  auto result = run_process({program_path("voxfront-batch"), "voices/arabic/arabic.ini"}, text, {},
                            {}, source_path(""));
  auto converted = run_process({program_path("voxfront-batch"), "voices/arabic/arabic.ini"},
                               converted_text, {}, {}, source_path(""));
  EXPECT_EQ(result.status, 0) << result.err.substr(0, 2000);
  EXPECT_EQ(result.err.find("Unknown Phoneme"), std::string::npos);
  // The same phonemes as the transliteration given as text: only the
  // "; Target" lines differ, which show the text as it was written.
  auto phonemes = [](const std::string& out) {
    std::string kept;
    for (const std::string& line : lines_of(out))
      if (line.rfind("; Target ", 0) != 0) kept += line + "\n";
    return kept;
  };
  EXPECT_EQ(phonemes(result.out), phonemes(converted.out));
  EXPECT_EQ(result.status, 0) << result.err.substr(0, 2000);
  EXPECT_EQ(result.err.find("Unknown Phoneme"), std::string::npos);

  // An utterance per sentence, each with phonemes between its two silences,
  // and the shaddas of the text as stress marks.
  int utterances = 0, records = 0, stressed = 0;
  for (const std::string& line : lines_of(result.out)) {
    if (line.rfind("; Target ", 0) == 0) {
      if (utterances > 0) {
        EXPECT_GT(records, 2) << "utterance " << utterances;
      }
      ++utterances;
      records = 0;
    } else if (line.rfind("; Proso 1", 0) == 0) {
      ++stressed;
    } else if (!line.empty() && line[0] != ';' && line != "#") {
      EXPECT_NE(line.rfind("~ ", 0), 0u) << "a stress sign left in the utterance";
      ++records;
    }
  }
  EXPECT_GT(records, 2);
  EXPECT_GE(utterances, static_cast<int>(lines.size()));  // a sentence each
  EXPECT_GT(stressed, 50);
}

}  // namespace
