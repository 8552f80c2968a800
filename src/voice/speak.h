// The voice: a language's data and the pipeline from a text line to an utterance.
#pragma once

#include <istream>
#include <memory>

#include "inventory/zphoneme.h"
#include "phonemes/phoneme.h"
#include "text/dictionary.h"
#include "text/letter2phone.h"
#include "text/token.h"
#include "voice/memo.h"
#include "voice/text_stage.h"
#include "voice/word_trail.h"

// The prosody values the programs give every utterance they transcribe; a
// carrier without a marker gets them too.
constexpr double kDriverBase = 130.0;  // Hz
constexpr double kDriverRange = 40.0;  // Hz
constexpr double kDriverFactor = 1.0;

// The silence at a comma, a semicolon, a colon, a dash or a bracket inside a
// sentence, in ms. In read speech the pauses at the boundaries of short
// intonation phrases mostly stay below 300 ms (Zvonik and Cummins, "The
// effect of surrounding phrase lengths on pause duration", Eurospeech 2003),
// while pauses between sentences run from 200 ms up (Kazlauskienė and
// Kalašinskaitė, "The duration of pauses between phrases in reading
// language", Respectus Philologicus 37, 2020); the two 100 ms silences that
// frame every utterance give the pause between two sentences.
constexpr double kClausePause = 250.0;

class Speak {
 public:
  // Loads the inventory, the dictionary and the rule set from the three
  // streams, in that order, and keeps the voice-database name.
  Speak(std::istream& inventory, std::istream& dictionary, std::istream& rules, const char* dba);
  virtual ~Speak();
  Speak(const Speak&) = delete;
  Speak& operator=(const Speak&) = delete;

  // The default tokenizer: lower-cased words, digit runs apart, backslash tags.
  virtual void tokenize(LToken& tokens, const char* text) const;
  // The language's phonological pass; returns the duration factor.
  virtual double thonification(LPhonemePlus& phonemes) const = 0;
  // The language's prosody pass: durations and pitch targets.
  virtual void prosodification(LPhonemePlus& phonemes, double base, double range,
                               double factor) const = 0;

  void transcribe(LPhonemePlus& phonemes, const char* text, double base, double range,
                  double factor);
  // The first stage: the text stage, when the voice has one, then the
  // tokenizer and for each word the dictionary or the rules.
  void dic_or_rules(LPhonemePlus& phonemes, const char* text);
  // The same without the text stage: `words` is already what is said. With a
  // trail, each token is told to it with its phonemes.
  void words_to_phonemes(LPhonemePlus& phonemes, const char* words, WordTrail* trail = nullptr);
  void utter(LPhonemePlus& phonemes, double base, double range, double factor);
  void transcribe_insert(LPhonemePlus& carrier, const char* word);
  const char* get_dba() const { return dba; }

  // The text stage that reads each line before the tokenizer; none by default.
  void set_text_stage(std::unique_ptr<TextStage> stage) { text_stage_ = std::move(stage); }
  const TextStage* text_stage() const { return text_stage_.get(); }

  // Whether the programs cut each line into sentences (an utterance each) and
  // pause at clause punctuation; off by default.
  void set_sentences(bool on) { sentences_ = on; }
  bool sentences() const { return sentences_; }

  // Transcribes the spoken pieces [first, last) of a line as one utterance:
  // their words through the tokenizer, the dictionary and the rules, then the
  // passes of `utter` over the whole; a piece that ends with a pause is
  // followed by a silence of kClausePause ms (when the inventory has the
  // silence "_"). With a trail, the words and pauses are told to it and
  // finished once the passes are done.
  void transcribe_pieces(LPhonemePlus& phonemes, const SpokenText& pieces, std::size_t first,
                         std::size_t last, double base, double range, double factor,
                         WordTrail* trail = nullptr);

  const ZPhoneme& inventory() const { return *zphoneme; }
  const Dictionary& lexicon() const { return *dictionary; }
  const Letter2Phone& rules() const { return *letter2phone; }

 protected:
  std::unique_ptr<ZPhoneme> zphoneme;
  std::unique_ptr<Dictionary> dictionary;
  std::unique_ptr<Letter2Phone> letter2phone;
  char dba[256] = {};

 private:
  // The transcriptions of recent words: dic_or_rules copies them instead of
  // asking the dictionary and the rules again. One per thread, so that threads
  // may share the voice.
  ThreadMemos memos;
  std::unique_ptr<TextStage> text_stage_;
  bool sentences_ = false;
};
