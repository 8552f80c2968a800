// The voice's pipeline: dictionary or rules, then the two language passes.
#include "voice/speak.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "support/test_support.h"

namespace {

using test_support::data_path;

std::string names(const LPhonemePlus& phonemes) {
  std::string out;
  for (const PhonemePlus& p : phonemes) {
    if (!out.empty()) out += ' ';
    out += p.name;
    if (!p.proso.empty()) out += "/" + p.proso;
  }
  return out;
}

// A voice whose passes only record what they see. The phonological pass
// appends a phoneme "!" so that the prosody pass can show it ran after it,
// and raises when told to.
class RecordingVoice : public Speak {
 public:
  using Speak::Speak;

  double thonification(LPhonemePlus& phonemes) const override {
    calls.push_back("thonification");
    seen_by_thonification = names(phonemes);
    if (fail) fatal_message(-1, "Failing pass\n");
    if (append_mark) phonemes.emplace_back(std::string("!"));
    return thonification_result;
  }
  void prosodification(LPhonemePlus& phonemes, double base, double range,
                       double factor) const override {
    calls.push_back("prosodification");
    seen_by_prosodification = names(phonemes);
    base_seen = base;
    range_seen = range;
    factor_seen = factor;
  }

  double thonification_result = 1.0;
  bool append_mark = true;
  bool fail = false;
  mutable std::vector<std::string> calls;
  mutable std::string seen_by_thonification, seen_by_prosodification;
  mutable double base_seen = 0, range_seen = 0, factor_seen = 0;
};

std::unique_ptr<RecordingVoice> make_voice(const std::string& rules = "voices/tagged.rules",
                                           const char* dba = "pipeline") {
  std::ifstream inventory(data_path("voices/pipeline.inv"));
  std::ifstream dictionary(data_path("voices/pipeline.dic"));
  std::ifstream rule_file(data_path(rules));
  EXPECT_TRUE(inventory && dictionary && rule_file);
  return std::make_unique<RecordingVoice>(inventory, dictionary, rule_file, dba);
}

std::string first_stage(RecordingVoice& voice, const char* text) {
  LPhonemePlus phonemes;
  voice.dic_or_rules(phonemes, text);
  return names(phonemes);
}

struct StageCase {
  const char* text;
  const char* phonemes;
};

// The dictionary holds "ab" (d1 e) and "zz" (empty value); the rules give
// c -> k, b -> b, a -> a (X with the tag "x") and u for any other letter.
TEST(DicOrRulesTest, DictionaryFirstAndRulesOnlyOnAMiss) {
  auto voice = make_voice();
  const StageCase cases[] = {
      {"ab", "d/1 e"},   // listed: the rules would give a b
      {"cab", "k a b"},  // missing: the rules
      {"zz", ""},        // listed with no phonemes: silent, never the rules (u u)
      {"zzz", "u u u"},  // missing
      {"AB, cab zz ab", "d/1 e k a b d/1 e"},
      {"", ""},
      {" ;-- ", ""},
  };
  for (const StageCase& c : cases) EXPECT_EQ(first_stage(*voice, c.text), c.phonemes) << c.text;
}

TEST(DicOrRulesTest, TheTokensTagReachesTheRules) {
  auto voice = make_voice();
  const StageCase cases[] = {
      {"\\x cab", "k X b"},
      {"\\y cab", "k a b"},
      {"\\X cab", "k a b"},            // the tag keeps its case
      {"\\x cab cab", "k X b k a b"},  // the tag belongs to one word only
      {"\\x ab", "d/1 e"},             // a listed word ignores its tag
      {"\\x aa \\x", "X X"},           // a trailing tag is dropped
  };
  for (const StageCase& c : cases) EXPECT_EQ(first_stage(*voice, c.text), c.phonemes) << c.text;
}

TEST(DicOrRulesTest, AppendsAfterThePhonemesAlreadyInTheList) {
  auto voice = make_voice();
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic("p q1");
  voice->dic_or_rules(phonemes, "ab cab");
  EXPECT_EQ(names(phonemes), "p q/1 d/1 e k a b");
}

// The pipeline hands the rules one tag; a rule set that wants two sees the
// token's tag first and an empty second one.
TEST(DicOrRulesTest, ARuleSetWithTwoTagFeaturesGetsTheTagAndAnEmptyOne) {
  std::istringstream inventory(""), dictionary("");
  std::istringstream rules("SS\n[3 u a [ 1 a x [ 2 X y Y ] ] ]\n");
  RecordingVoice voice(inventory, dictionary, rules, "two tags");
  EXPECT_EQ(first_stage(voice, "\\x a \\y a a"), "X a a");
}

// Words far longer than any rule window, and lines of many words, are
// transcribed whole.
TEST(DicOrRulesTest, LongWordsAndManyWords) {
  auto voice = make_voice();
  std::string word, expected;
  for (int i = 0; i < 400; ++i) {
    word += "cab";
    expected += i ? " k X b" : "k X b";
  }
  EXPECT_EQ(first_stage(*voice, ("\\x " + word).c_str()), expected);

  std::string line, many;
  for (int i = 0; i < 2000; ++i) {
    line += " ab";
    many += i ? " d/1 e" : "d/1 e";
  }
  EXPECT_EQ(first_stage(*voice, line.c_str()), many);
}

// The voice keeps the transcriptions of recent words: a word that comes back,
// with the same tag or another, gets what a voice that never saw it gives.
TEST(DicOrRulesTest, RepeatedWordsAndTagsGiveWhatFreshOnesGive) {
  std::string long_word(60, 'c');
  const std::string texts[] = {
      "cab",     "\\x cab", "cab",    "\\y cab", "\\x cab", "ab",         "\\x ab",
      "ab",      "zz",      "zz",     "zzz",     "zzz",     "cab ab cab", "\\x aa aa",
      long_word, long_word, "CAB ab", "cab",     "\\x cab",
  };
  auto voice = make_voice();
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : texts) {
      auto fresh = make_voice();
      EXPECT_EQ(first_stage(*voice, text.c_str()), first_stage(*fresh, text.c_str())) << text;
    }
  }
}

// More words than the memo holds, each twice and with two tags: every one gets
// what the dictionary or the rules give it.
TEST(DicOrRulesTest, AFullMemoStillGivesTheAnswersOfTheDictionaryAndTheRules) {
  auto voice = make_voice();
  const std::string letters = "abcdeuz";
  std::vector<std::string> words;
  for (char a : letters)
    for (char b : letters)
      for (char c : letters)
        for (char d : letters)
          for (char e : letters) words.push_back({a, b, c, d, e});
  words.push_back("ab");
  words.push_back("zz");
  ASSERT_GT(words.size(), 2 * TranscriptionMemo::kDefaultCapacity);
  for (int round = 0; round < 2; ++round) {
    for (const std::string& word : words) {
      for (const std::string tag : {"", "x"}) {
        LPhonemePlus expected;
        if (voice->lexicon().search(word, expected) != 1)
          voice->rules().transcribe(expected, word, &tag);
        std::string text = tag.empty() ? word : "\\" + tag + " " + word;
        ASSERT_EQ(first_stage(*voice, text.c_str()), names(expected)) << text;
      }
    }
  }
}

TEST(UtterTest, MultipliesTheFactorOfThePhonologicalPassIn) {
  auto voice = make_voice();
  voice->thonification_result = 0.5;
  LPhonemePlus phonemes;
  voice->utter(phonemes, 150.0, 30.0, 2.0);
  EXPECT_EQ(voice->factor_seen, 1.0);
  EXPECT_EQ(voice->base_seen, 150.0);
  EXPECT_EQ(voice->range_seen, 30.0);

  voice->thonification_result = 0.86;
  voice->utter(phonemes, kDriverBase, kDriverRange, kDriverFactor);
  EXPECT_EQ(voice->factor_seen, 0.86);
}

TEST(UtterTest, RunsThePhonologicalPassFirstAndTheProsodyPassOnItsResult) {
  auto voice = make_voice();
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic("a b");
  voice->utter(phonemes, kDriverBase, kDriverRange, kDriverFactor);
  EXPECT_EQ(voice->calls, (std::vector<std::string>{"thonification", "prosodification"}));
  EXPECT_EQ(voice->seen_by_thonification, "a b");
  EXPECT_EQ(voice->seen_by_prosodification, "a b !");
}

TEST(TranscribeTest, AppendsToANonEmptyListAndThePassesSeeTheWholeList) {
  auto voice = make_voice();
  voice->thonification_result = 0.9;
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic("x");
  voice->transcribe(phonemes, "Ab", kDriverBase, kDriverRange, kDriverFactor);
  EXPECT_EQ(voice->seen_by_thonification, "x d/1 e");
  EXPECT_EQ(voice->seen_by_prosodification, "x d/1 e !");
  EXPECT_EQ(voice->factor_seen, 0.9);
  EXPECT_EQ(names(phonemes), "x d/1 e !");
}

TEST(TranscribeTest, EmptyTextStillRunsBothPasses) {
  for (const char* text : {"", "  ", "?!,.", "\\tag"}) {
    auto voice = make_voice();
    LPhonemePlus phonemes;
    voice->transcribe(phonemes, text, kDriverBase, kDriverRange, kDriverFactor);
    EXPECT_EQ(voice->calls, (std::vector<std::string>{"thonification", "prosodification"})) << text;
    EXPECT_EQ(voice->seen_by_thonification, "") << text;
  }
}

TEST(GetDbaTest, ReturnsTheNameAsConfigured) {
  EXPECT_STREQ(make_voice("voices/tagged.rules", "my voice  db ")->get_dba(), "my voice  db ");
  EXPECT_STREQ(make_voice("voices/tagged.rules", "")->get_dba(), "");
  std::string longest(255, 'n');
  EXPECT_EQ(make_voice("voices/tagged.rules", longest.c_str())->get_dba(), longest);
  // A name beyond the field is cut to its 255 characters rather than overrun it.
  std::string too_long = longest + "overflow";
  EXPECT_EQ(make_voice("voices/tagged.rules", too_long.c_str())->get_dba(), longest);
}

// A carrier "_ <marker> _ <marker> _" with the markers' values.
LPhonemePlus carrier_with_two_markers() {
  LPhonemePlus carrier;
  auto add_marker = [&carrier](double base, double range, double factor) {
    PhonemePlus marker(std::string(";;INSERT"));
    marker.marker = CarrierMarker{base, range, factor};
    carrier.push_back(marker);
  };
  carrier.ReadPhonologic("_");
  add_marker(150.0, 30.0, 1.25);
  carrier.ReadPhonologic("_");
  add_marker(110.0, 20.0, 0.8);
  carrier.ReadPhonologic("_");
  for (PhonemePlus& p : carrier)
    if (p.name == "_") p.duration = 100;
  return carrier;
}

std::string carrier_text(const LPhonemePlus& carrier) {
  std::ostringstream os;
  os << carrier;
  return os.str();
}

TEST(TranscribeInsertTest, EachCallFillsTheFirstMarkerWithItsOwnProsody) {
  auto voice = make_voice();
  voice->thonification_result = 0.5;
  LPhonemePlus carrier = carrier_with_two_markers();

  voice->transcribe_insert(carrier, "ab");
  EXPECT_EQ(voice->seen_by_thonification, "d/1 e");  // the word alone, never the carrier
  EXPECT_EQ(voice->base_seen, 150.0);
  EXPECT_EQ(voice->range_seen, 30.0);
  EXPECT_EQ(voice->factor_seen, 0.625);
  EXPECT_EQ(names(carrier), "_ d/1 e ! _ ;;INSERT _");

  voice->transcribe_insert(carrier, "zzz");
  EXPECT_EQ(voice->seen_by_thonification, "u u u");
  EXPECT_EQ(voice->base_seen, 110.0);
  EXPECT_EQ(voice->range_seen, 20.0);
  EXPECT_EQ(voice->factor_seen, 0.4);
  EXPECT_EQ(names(carrier), "_ d/1 e ! _ u u u ! _");
  // The carrier's own phonemes keep their durations.
  EXPECT_EQ(carrier.front().duration, 100);
  EXPECT_EQ(carrier.back().duration, 100);
}

TEST(TranscribeInsertTest, AnEmptyWordOnlyRemovesTheMarker) {
  auto voice = make_voice();
  voice->append_mark = false;
  LPhonemePlus carrier = carrier_with_two_markers();
  voice->transcribe_insert(carrier, "");
  EXPECT_EQ(names(carrier), "_ _ ;;INSERT _");
  voice->transcribe_insert(carrier, "zz");  // listed, silent
  EXPECT_EQ(names(carrier), "_ _ _");
}

TEST(TranscribeInsertTest, NoMarkerLeavesTheCarrierUnchanged) {
  auto voice = make_voice();
  LPhonemePlus carrier;
  carrier.ReadPhonologic("_ a _");
  std::string before = carrier_text(carrier);
  EXPECT_FATAL(voice->transcribe_insert(carrier, "ab"), -1,
               "Reach end of carrier without target\n");
  EXPECT_EQ(carrier_text(carrier), before);
  // Without a marker the word is transcribed with the driver's values.
  EXPECT_EQ(voice->base_seen, 130.0);
  EXPECT_EQ(voice->range_seen, 40.0);
  EXPECT_EQ(voice->factor_seen, 1.0);
}

TEST(TranscribeInsertTest, AFailingPassLeavesTheCarrierUnchanged) {
  auto voice = make_voice();
  voice->fail = true;
  LPhonemePlus carrier = carrier_with_two_markers();
  std::string before = carrier_text(carrier);
  EXPECT_FATAL(voice->transcribe_insert(carrier, "ab"), -1, "Failing pass\n");
  EXPECT_EQ(carrier_text(carrier), before);
}

TEST(SpeakTest, AFaultyRuleFileStopsTheConstruction) {
  std::istringstream inventory("a 50 10 V\n"), dictionary("ab a b\n"), rules("SLx\n[1 a ]\n");
  EXPECT_FATAL(RecordingVoice(inventory, dictionary, rules, "v"), -1, "Unknown Attribute x\n");
}

}  // namespace
