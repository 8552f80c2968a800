// The word trail: which word each phoneme of the finished utterance belongs
// to, whatever the passes removed or added around the words.
#include "voice/word_trail.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Appends the phonemes of `symbols` (separated by spaces) as the word `text`.
void say(WordTrail& trail, LPhonemePlus& list, const std::string& text, const std::string& symbols,
         WordSource source = WordSource::dictionary) {
  auto last = list.empty() ? list.end() : std::prev(list.end());
  std::istringstream in(symbols);
  for (std::string s; in >> s;) list.emplace_back(s);
  Token token{text, ""};
  trail.add(token, source, list, last == list.end() ? list.begin() : std::next(last));
}

void pause(WordTrail& trail, LPhonemePlus& list) {
  list.emplace_back("_");
  trail.add_pause(list);
}

// Each word as "text:symbols", the pauses as "(pause)", the passes' own as
// "(passes):symbols".
std::string shown(const WordTrail& trail, const LPhonemePlus& list) {
  std::vector<const PhonemePlus*> records;
  for (const PhonemePlus& p : list) records.push_back(&p);
  std::string out;
  std::size_t next = 0;
  for (const SpokenWord& w : trail.words()) {
    EXPECT_EQ(w.first, next) << w.text;
    next = w.first + w.count;
    if (!out.empty()) out += ' ';
    out += w.source == WordSource::pause    ? "(pause)"
           : w.source == WordSource::passes ? "(passes)"
                                            : w.text;
    out += ':';
    for (std::size_t i = w.first; i < w.first + w.count && i < records.size(); ++i)
      out += records[i]->name;
  }
  EXPECT_EQ(next, records.size()) << "the words do not cover the list";
  return out;
}

TEST(WordTrailTest, EveryPhonemeInItsWord) {
  struct Case {
    const char* what;
    void (*passes)(LPhonemePlus& list);
    const char* expected;
  };
  const Case cases[] = {
      {"nothing changed", [](LPhonemePlus&) {}, "ma:ma (pause):_ tina:tina silent: bad:bad"},
      {"first phoneme of a word removed", [](LPhonemePlus& l) { l.erase(std::next(l.begin(), 3)); },
       "ma:ma (pause):_ tina:ina silent: bad:bad"},
      {"a whole word removed",
       [](LPhonemePlus& l) {
         auto it = std::next(l.begin(), 7);
         for (int i = 0; i < 3; ++i) it = l.erase(it);
       },
       "ma:ma (pause):_ tina:tina silent: bad:"},
      {"a pause removed: it is no word", [](LPhonemePlus& l) { l.erase(std::next(l.begin(), 2)); },
       "ma:ma tina:tina silent: bad:bad"},
      {"a record added inside a word goes with it",
       [](LPhonemePlus& l) { l.emplace(std::next(l.begin(), 4), "h"); },
       "ma:ma (pause):_ tina:thina silent: bad:bad"},
      {"a record added between words goes with the one before",
       [](LPhonemePlus& l) { l.emplace(std::next(l.begin(), 7), "q"); },
       "ma:ma (pause):_ tina:tinaq silent: bad:bad"},
      {"records added before every word have a word of their own",
       [](LPhonemePlus& l) {
         l.emplace_front("y");
         l.emplace_front("x");
       },
       "(passes):xy ma:ma (pause):_ tina:tina silent: bad:bad"},
      {"a record added where a removed one was",
       [](LPhonemePlus& l) {
         // A freed node may come back at the same address, behind records
         // already seen: it is a new record, not the old one.
         l.erase(l.begin());
         l.emplace_back("z");
       },
       "ma:a (pause):_ tina:tina silent: bad:badz"},
      {"everything removed", [](LPhonemePlus& l) { l.clear(); }, "ma: tina: silent: bad:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WordTrail trail;
    LPhonemePlus list;
    say(trail, list, "ma", "m a");
    pause(trail, list);
    say(trail, list, "tina", "t i n a", WordSource::rules);
    say(trail, list, "silent", "");
    say(trail, list, "bad", "b a d");
    c.passes(list);
    trail.finish(list);
    EXPECT_EQ(shown(trail, list), c.expected);
  }
}

TEST(WordTrailTest, WordsKeepTheirTokenSourceAndPiece) {
  WordTrail trail;
  LPhonemePlus list;
  trail.set_piece(3);
  Token token{"cab", "x"};
  list.emplace_back("k");
  trail.add(token, WordSource::rules, list, list.begin());
  trail.set_piece(4);
  pause(trail, list);
  trail.finish(list);
  ASSERT_EQ(trail.words().size(), 2u);
  const SpokenWord& w = trail.words()[0];
  EXPECT_EQ(w.text, "cab");
  EXPECT_EQ(w.tag, "x");
  EXPECT_EQ(w.source, WordSource::rules);
  EXPECT_EQ(w.piece, 3u);
  EXPECT_EQ(trail.words()[1].source, WordSource::pause);
  EXPECT_EQ(trail.words()[1].piece, 4u);

  trail.clear();
  EXPECT_TRUE(trail.words().empty());
  LPhonemePlus again;
  say(trail, again, "ma", "m a");
  trail.finish(again);
  EXPECT_EQ(trail.words()[0].piece, SpokenWord::kNoPiece);
  EXPECT_EQ(shown(trail, again), "ma:ma");
}

}  // namespace
