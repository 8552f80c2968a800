// The shipped French voice (voices/french/): its files read through the
// library, and French text spoken through voxfront with its configuration.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/config.h"
#include "support/test_support.h"
#include "text/decision.h"
#include "voice/speak.h"

namespace {

using test_support::data_path;
using test_support::program_path;
using test_support::read_file;
using test_support::run_process;
using test_support::source_path;

const std::set<std::string> kVowels = {"i", "e", "E", "a", "A",  "O",  "o",  "u",
                                       "y", "2", "9", "@", "e~", "a~", "o~", "9~"};
const std::set<std::string> kConsonants = {"j", "w", "H", "p", "b", "t", "d", "k", "g", "f", "v",
                                           "s", "z", "S", "Z", "m", "n", "J", "N", "l", "R"};
const std::set<std::string> kLengthening = {"R", "v", "z", "Z"};

std::unique_ptr<Speak> load_french_voice() {
  std::ifstream inventory(source_path("voices/french/inventory.txt"), std::ios::binary);
  std::ifstream dictionary(source_path("voices/french/dictionary.txt"), std::ios::binary);
  std::ifstream rules(source_path("voices/french/rules.txt"), std::ios::binary);
  EXPECT_TRUE(inventory && dictionary && rules);
  return std::unique_ptr<Speak>(
      new_Speak("French", inventory, dictionary, rules, "VOXFRONT_FRENCH"));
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

class FrenchVoiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { voice = load_french_voice().release(); }
  static void TearDownTestSuite() {
    delete voice;
    voice = nullptr;
  }

  // The phoneme names (stress marks shown as a trailing 1) of a Latin-1 text.
  static std::string phonemes_of(const std::string& text) {
    LPhonemePlus list;
    voice->dic_or_rules(list, text.c_str());
    std::string names;
    for (const auto& p : list)
      names +=
          (names.empty() ? "" : " ") + p.name + (p.proso.find('1') != std::string::npos ? "1" : "");
    return names;
  }

  static Speak* voice;
};

Speak* FrenchVoiceTest::voice = nullptr;

TEST_F(FrenchVoiceTest, InventoryIsFrenchSampaWithVowelAndLengtheningClasses) {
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
}

TEST_F(FrenchVoiceTest, EveryDictionarySymbolIsInTheInventoryAndUnstressed) {
  const auto& inventory = voice->inventory().entries();
  ASSERT_GT(voice->lexicon().entries().size(), 100u);
  for (const auto& entry : voice->lexicon().entries()) {
    LPhonemePlus list;
    list.ReadPhonologic(entry.value);
    EXPECT_FALSE(list.empty()) << entry.key;
    for (const auto& p : list) {
      EXPECT_TRUE(inventory.count(p.name)) << entry.key << ": " << p.name;
      EXPECT_EQ(p.proso, "") << entry.key;
    }
  }
}

TEST_F(FrenchVoiceTest, EveryDictionaryKeyIsOneToken) {
  for (const auto& entry : voice->lexicon().entries()) {
    std::string key(entry.key);
    LToken tokens;
    voice->tokenize(tokens, key.c_str());
    ASSERT_EQ(tokens.size(), 1u) << key;
    EXPECT_EQ(tokens.front().word, key);
    EXPECT_EQ(tokens.front().tag, "");
  }
}

TEST_F(FrenchVoiceTest, EveryRuleAnswerIsInTheInventoryAndUnstressed) {
  const auto& inventory = voice->inventory().entries();
  std::set<std::string> answers = tree_answers(voice->rules().get_tree());
  ASSERT_GT(answers.size(), 30u);
  for (const std::string& answer : answers) {
    if (answer == "_") continue;
    std::stringstream pieces(answer);
    std::string piece;
    int count = 0;
    while (std::getline(pieces, piece, '+')) {
      PhonemePlus p(piece);
      EXPECT_TRUE(inventory.count(p.name)) << answer;
      EXPECT_EQ(p.proso, "") << answer;
      ++count;
    }
    EXPECT_GE(count, 1) << answer;
  }
}

TEST_F(FrenchVoiceTest, KnownWordsInLatin1) {
  // Latin-1 bytes: \xE0 a grave, \xE7 c cedilla, \xE9 e acute, \xEA e circumflex,
  // \xE2 a circumflex.
  const struct {
    const char* text;
    const char* phonemes;
  } cases[] = {
      {"gar\xE7on", "g a R s o~"},
      {"\xE9"
       "cole",
       "e k O l"},
      {"huit nuits", "H i t n H i"},
      {"p\xE2te", "p A t"},
      {"l'homme", "l O m"},
      {"un parfum", "9~ p a R f 9~"},
      {"agneau", "a n j o"},
      {"cr\xEApe", "k R E p"},
      {"\xE0 la maison", "a l a m E z o~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(phonemes_of(c.text), c.phonemes);
  }
}

TEST(FrenchVoiceProgram, ConfigurationNamesTheVoiceFilesFromTheRepositoryRoot) {
  EXPECT_EQ(read_file(source_path("voices/french/french.ini")),
            "French\nvoices/french/inventory.txt\nvoices/french/dictionary.txt\n"
            "voices/french/rules.txt\nVOXFRONT_FRENCH\ntext french\nencoding latin1\nsentences on\n");
}

TEST(FrenchVoiceProgram, SpeaksTheFaqLinesWithoutUnknownPhonemes) {
  std::string text = read_file(data_path("french/faq.txt"));
  int lines = 0;
  for (char c : text) lines += c == '\n';
  ASSERT_GE(lines, 200);

  auto result = run_process({program_path("voxfront"), "voices/french/french.ini"}, text,
                            {"VOXFRONT_FRENCH=cat > /dev/null"}, {}, source_path(""));
  EXPECT_EQ(result.status, 0) << result.err.substr(0, 2000);
  EXPECT_EQ(result.out, "Wait while loading data\nReady:\n");
  EXPECT_EQ(result.err.find("Unknown Phoneme"), std::string::npos);

  // One utterance per sentence, each with phonemes between its two silences.
  std::istringstream err(result.err);
  std::string line;
  int utterances = 0;
  int records = 0;
  while (std::getline(err, line)) {
    if (line.rfind("; Target ", 0) == 0) {
      if (utterances > 0) {
        EXPECT_GT(records, 2) << "utterance " << utterances;
      }
      ++utterances;
      records = 0;
    } else if (!line.empty() && line[0] != ';' && line != "#") {
      ++records;
    }
  }
  EXPECT_GT(records, 2);
  EXPECT_GE(utterances, lines);
}

}  // namespace
