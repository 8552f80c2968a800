// The shipped Spanish and Dutch voices (voices/spanish/, voices/dutch/): their
// files read through the library, known words through the pipeline, and
// their test texts spoken through voxfront with their configurations.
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

struct ShippedVoice {
  const char* language;  // the configuration's first line
  const char* folder;    // voices/<folder>/<folder>.ini
  const char* dba;
  const char* test_text;  // under tests/data
  std::set<std::string> vowels;
  std::set<std::string> consonants;
  bool stress;                   // whether the voice marks stressed vowels
  const char* one_letter_words;  // letters that are words and keep their pronunciation
};

void PrintTo(const ShippedVoice& v, std::ostream* os) {
  *os << v.language;
}

const ShippedVoice kSpanish = {
    "Spanish",
    "spanish",
    "VOXFRONT_SPANISH",
    "spanish/reference.txt",
    {"i", "e", "a", "o", "u"},
    {"p", "b", "t", "d", "k", "g", "tS", "jj", "f", "B", "T",  "D", "s",
     "z", "x", "G", "m", "n", "J", "N",  "l",  "L", "r", "rr", "j", "w"},
    true,
    "aeouy",
};

const ShippedVoice kDutch = {
    "Dutch",
    "dutch",
    "VOXFRONT_DUTCH",
    "dutch/faq.txt",
    {"I", "E", "A", "O", "Y", "@", "i", "y", "u", "a:", "e:", "2:", "o:", "Ei", "9y", "Au",
     "E:", "9:", "O:"},
    {"p", "b", "t", "d", "k", "g", "f", "v", "s", "z", "x",
     "G", "h", "Z", "S", "m", "n", "N", "l", "r", "w", "j"},
    false,
    "u",
};

std::string config_path(const ShippedVoice& v) {
  return std::string("voices/") + v.folder + "/" + v.folder + ".ini";
}

std::unique_ptr<Speak> load_voice(const ShippedVoice& v) {
  std::string dir = source_path(std::string("voices/") + v.folder + "/");
  std::ifstream inventory(dir + "inventory.txt", std::ios::binary);
  std::ifstream dictionary(dir + "dictionary.txt", std::ios::binary);
  std::ifstream rules(dir + "rules.txt", std::ios::binary);
  EXPECT_TRUE(inventory && dictionary && rules) << v.folder;
  return std::unique_ptr<Speak>(new_Speak(v.language, inventory, dictionary, rules, v.dba));
}

// The phoneme names of a Latin-1 text, a trailing 1 on stressed ones.
std::string phonemes_of(Speak& voice, const std::string& text) {
  LPhonemePlus list;
  voice.dic_or_rules(list, text.c_str());
  std::string names;
  for (const auto& p : list)
    names +=
        (names.empty() ? "" : " ") + p.name + (p.proso.find('1') != std::string::npos ? "1" : "");
  return names;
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

class ShippedVoiceTest : public testing::TestWithParam<ShippedVoice> {
 protected:
  void SetUp() override { voice = load_voice(GetParam()); }

  // Checks that a phoneme the dictionary or the rules give is in the
  // inventory, and that only vowels carry stress, and only in a voice with
  // stress marks.
  void expect_speakable(const PhonemePlus& p, const std::string& where) const {
    EXPECT_TRUE(voice->inventory().entries().count(p.name)) << where << ": " << p.name;
    if (p.proso.find('1') != std::string::npos) {
      EXPECT_TRUE(GetParam().stress) << where << ": stress mark in a voice without them";
      EXPECT_TRUE(GetParam().vowels.count(p.name)) << where << ": stressed " << p.name;
    }
  }

  std::unique_ptr<Speak> voice;
};

TEST_P(ShippedVoiceTest, InventoryIsTheSampaSetWithItsVowels) {
  const ShippedVoice& v = GetParam();
  std::set<std::string> expected = v.vowels;
  expected.insert(v.consonants.begin(), v.consonants.end());
  expected.insert("_");  // the silence of pauses inside a sentence
  std::set<std::string> symbols;
  for (const auto& [symbol, phone] : voice->inventory().entries()) {
    symbols.insert(symbol);
    SCOPED_TRACE(symbol);
    EXPECT_EQ(voice->inventory().is_a(symbol, 'V'), v.vowels.count(symbol) ? 1 : 0);
    // Only a consonant can lengthen the vowel before it.
    if (v.vowels.count(symbol)) {
      EXPECT_EQ(voice->inventory().is_a(symbol, 'Z'), 0);
    }
    EXPECT_GT(phone.mean, 20.0);
    EXPECT_LT(phone.mean, 250.0);
    EXPECT_GE(phone.stddev, 0.0);
    EXPECT_LE(phone.stddev, phone.mean);
  }
  EXPECT_EQ(symbols, expected);
}

TEST_P(ShippedVoiceTest, EveryDictionaryEntryIsSpeakableAndItsKeyOneToken) {
  ASSERT_GT(voice->lexicon().entries().size(), 100u);
  for (const auto& entry : voice->lexicon().entries()) {
    std::string key(entry.key);
    LPhonemePlus list;
    list.ReadPhonologic(entry.value);
    EXPECT_FALSE(list.empty()) << key;
    for (const auto& p : list) expect_speakable(p, key);
    LToken tokens;
    voice->tokenize(tokens, key.c_str());
    ASSERT_EQ(tokens.size(), 1u) << key;
    EXPECT_EQ(tokens.front().word, key);
  }
}

TEST_P(ShippedVoiceTest, EveryRuleAnswerIsSpeakable) {
  std::set<std::string> answers = tree_answers(voice->rules().get_tree());
  ASSERT_GT(answers.size(), 30u);
  for (const std::string& answer : answers) {
    if (answer == "_") continue;
    std::stringstream pieces(answer);
    std::string piece;
    while (std::getline(pieces, piece, '+')) expect_speakable(PhonemePlus(piece), answer);
  }
}

TEST_P(ShippedVoiceTest, EveryLatin1LetterAloneHasItsName) {
  // Letters spelt one by one come as one-letter words: a-z and the lower-case
  // Latin-1 letters 0xDF to 0xFF but the division sign. Those that are words
  // of the language may be left to the rules; the others need their letter
  // name in the dictionary, since the rules would read a lone consonant as
  // just that consonant.
  std::string letters = "abcdefghijklmnopqrstuvwxyz";
  for (int c = 0xDF; c <= 0xFF; ++c)
    if (c != 0xF7) letters += static_cast<char>(c);
  for (char letter : letters) {
    SCOPED_TRACE(testing::Message() << "letter 0x" << std::hex << (letter & 0xFF));
    LPhonemePlus list;
    voice->dic_or_rules(list, std::string(1, letter).c_str());
    EXPECT_FALSE(list.empty());
    if (std::string(GetParam().one_letter_words).find(letter) == std::string::npos) {
      LPhonemePlus named;
      EXPECT_EQ(voice->lexicon().search(std::string(1, letter), named), 1);
    }
  }
}

TEST_P(ShippedVoiceTest, ConfigurationNamesTheVoiceAndItsTextOptions) {
  const ShippedVoice& v = GetParam();
  std::string dir = std::string("voices/") + v.folder + "/";
  EXPECT_EQ(read_file(source_path(config_path(v))),
            std::string(v.language) + "\n" + dir + "inventory.txt\n" + dir + "dictionary.txt\n" +
                dir + "rules.txt\n" + v.dba + "\ntext " + v.folder +
                "\nencoding latin1\nsentences on\n");
}

TEST_P(ShippedVoiceTest, SpeaksItsTestTextOneUtterancePerLine) {
  const ShippedVoice& v = GetParam();
  std::string text = read_file(data_path(v.test_text));
  int lines = 0;
  for (char c : text) lines += c == '\n';
  ASSERT_EQ(lines, 300);

  auto result = run_process({program_path("voxfront"), config_path(v)}, text,
                            {std::string(v.dba) + "=cat > /dev/null"}, {}, source_path(""));
  EXPECT_EQ(result.status, 0) << result.err.substr(0, 2000);
  EXPECT_EQ(result.out, "Wait while loading data\nReady:\n");
  EXPECT_EQ(result.err.find("Unknown Phoneme"), std::string::npos);

  // One utterance per line, each with phonemes between its two silences.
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
  EXPECT_EQ(utterances, lines);
}

TEST_P(ShippedVoiceTest, VoiceCheckFindsNothingThatFails) {
  auto result = run_process({program_path("voxfront-check"), config_path(GetParam())}, "", {}, {},
                            source_path(""));
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_NE(result.out.find("0 problems that fail at run time"), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Voices, ShippedVoiceTest, testing::Values(kSpanish, kDutch),
                         [](const testing::TestParamInfo<ShippedVoice>& param_info) {
                           return std::string(param_info.param.language);
                         });

struct KnownText {
  const char* text;  // Latin-1
  const char* phonemes;
};

void expect_phonemes(const ShippedVoice& v, const std::vector<KnownText>& cases) {
  std::unique_ptr<Speak> voice = load_voice(v);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(phonemes_of(*voice, c.text), c.phonemes);
  }
}

TEST(SpanishVoice, KnownWordsNumbersAndLetters) {
  // Latin-1: \xE1 a acute, \xE9 e acute, \xED i acute, \xF3 o acute, \xF1 n tilde,
  // \xFC u diaeresis, \xC1 capital A acute.
  expect_phonemes(
      kSpanish,
      {
          {"casa perro pero", "k a1 s a p e1 rr o p e r o"},
          {"ciudad llamar ni\xF1o yo", "T j u D a1 d L a m a1 r n i1 J o jj o1"},
          // espeak-ng reads the u with diaeresis as a vowel of its own.
          {"ping\xFCino cig\xFC"
           "e\xF1"
           "a biling\xFC"
           "e",
           "p i N g w i1 n o T i G w e1 J a b i l i1 N g w e"},
          // After the prefix sub- the r is the trill.
          {"subrayar", "s u B rr a jj a1 r"},
          {"ser", "s e1 r"},
          // Articles, prepositions, clitics and conjunctions are unstressed.
          {"el la de que con por para su se", "e l l a d e k e k o n p o r p a r a s u s e"},
          // The one-letter words keep their word pronunciations.
          {"y a o e u", "i a o e u"},
          {"veintiuno veinti\xFAn doscientos doscientas mil",
           "b e j n t j u1 n o b e j n t j u1 n d o s T j e1 n t o s "
           "d o s T j e1 n t a s m i1 l"},
          {"mill\xF3n millones primero tercer vig\xE9simo",
           "m i L o1 n m i L o1 n e s p r i m e1 r o t e r T e1 r "
           "b i x e1 s i m o"},
          {"b c h \xF1 w x z",
           "b e1 T e1 a1 tS e e1 J e u1 B e D o1 B l e "
           "e1 k i s T e1 t a"},
          // An accented capital is not lower-cased by the tokenizer.
          {"\xC1rea \xE1rea", "a1 r e a a1 r e a"},
          {"r\xE1pidamente", "rr a1 p i D a m e1 n t e"},
      });
}

TEST(DutchVoice, KnownWordsNumbersAndLetters) {
  // Latin-1: \xE9 e acute, \xC9 capital E acute.
  expect_phonemes(
      kDutch, {
                  // The reduced function words.
                  {"een de het te", "@ n d @ @ t t @"},
                  {"'t 's m'n", "@ t s m @ n"},
                  {"\xE9\xE9n \xC9\xE9n", "e: n e: n"},
                  {"huis ijs schip goed meisje", "h 9y s Ei s s x I p G u t m Ei s j @"},
                  {"leuk koud zee eerste voor", "l 2: k k Au t z e: e: r s t @ v o: r"},
                  {"regering auto's", "r @ G e: r I N Au t o: s"},
                  // Dutch says a consonant written twice once.
                  {"programma", "p r o: G r A m a:"},
                  {"voetbalwedstrijd", "v u t b A l w E t s t r Ei t"},
                  // Compound numerals are said as their parts.
                  {"zevenentachtig achthonderd", "z e: v @ n @ n t A x t @ x A x t h O n d @ r t"},
                  {"eenentwintig honderd duizend miljoen",
                   "e: n @ n t w I n t @ x h O n d @ r t d 9y z @ n t m I l j u n"},
                  {"tiende honderdste", "t i n d @ h O n d @ r t s t @"},
                  // The word u keeps its pronunciation.
                  {"u a b g w y", "y a: b e: G e: w e: Ei"},
              });
}

// The phonemes of each utterance of voxfront-batch's output, a trailing 1 on
// stressed ones, without the two silences that frame it.
std::vector<std::string> utterances_of(const std::string& batch_output) {
  std::vector<std::vector<std::string>> utterances;
  std::istringstream in(batch_output);
  std::string line;
  bool stressed = false;
  while (std::getline(in, line)) {
    if (line.rfind("; Target ", 0) == 0) {
      utterances.emplace_back();
    } else if (line.rfind("; Proso ", 0) == 0) {
      stressed = line.find('1', 8) != std::string::npos;
    } else if (!line.empty() && line[0] != ';' && line != "#" && !utterances.empty()) {
      utterances.back().push_back(line.substr(0, line.find(' ')) + (stressed ? "1" : ""));
      stressed = false;
    }
  }
  std::vector<std::string> out;
  for (const auto& names : utterances) {
    std::string text;
    for (std::size_t k = 1; k + 1 < names.size(); ++k) text += (text.empty() ? "" : " ") + names[k];
    out.push_back(text);
  }
  return out;
}

TEST(SpanishDutchTextStage, NumbersAndLettersInTheVoicesWords) {
  // UTF-8 lines through the voices' configurations: the text stage spells
  // the numbers out and the letters of an acronym one by one, and the voice
  // says the words, with the silence _ at a comma.
  const struct {
    const ShippedVoice* voice;
    const char* text;
    std::vector<std::string> phonemes;
  } cases[] = {
      {&kSpanish,
       "Tengo 21 a\xC3\xB1os y 1.500 euros.\nEl DNI, hoy.\n",
       {"t e1 N g o b e j n t j u1 n a1 J o s i m i1 l k i n j e1 n t o s e1 w r o s",
        "e l d e1 e1 n e i1 _ o1 j"}},
      {&kDutch,
       "Ik heb 21 boeken.\nDe NOS, nu.\n",
       {"I k h E p e: n @ n t w I n t @ x b u k @ n", "d @ E n o: E s _ n y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voice->language);
    auto result = run_process({program_path("voxfront-batch"), config_path(*c.voice)}, c.text, {},
                              {}, source_path(""));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(utterances_of(result.out), c.phonemes);
  }
}

}  // namespace
