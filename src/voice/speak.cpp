// The voice: owns a language's data and runs the two-stage pipeline.
#include "voice/speak.h"

#include <cstring>
#include <iterator>

#include "text/tokenizer.h"

Speak::Speak(std::istream& inventory, std::istream& dictionary_stream, std::istream& rules,
             const char* name)
    : zphoneme(std::make_unique<ZPhoneme>(inventory)),
      dictionary(std::make_unique<Dictionary>(dictionary_stream)),
      letter2phone(load_Letter2Phone(rules)) {
  std::strncpy(dba, name, sizeof dba - 1);
  dba[sizeof dba - 1] = '\0';
}

Speak::~Speak() {
  zphoneme.reset();
  dictionary.reset();
  letter2phone.reset();
}

void Speak::tokenize(LToken& tokens, const char* text) const {
  default_tokenize(tokens, text);
}

void Speak::transcribe(LPhonemePlus& phonemes, const char* text, double base, double range,
                       double factor) {
  dic_or_rules(phonemes, text);
  utter(phonemes, base, range, factor);
}

void Speak::dic_or_rules(LPhonemePlus& phonemes, const char* text) {
  if (text_stage_ == nullptr) return words_to_phonemes(phonemes, text);
  SpokenText spoken;
  text_stage_->read(text, spoken);
  words_to_phonemes(phonemes, join_words(spoken).c_str());
}

void Speak::words_to_phonemes(LPhonemePlus& phonemes, const char* words, WordTrail* trail) {
  LToken tokens;
  tokenize(tokens, words);
  TranscriptionMemo& memo = memos.local();
  // The memo's set of the next word is fetched while this one is copied.
  std::uint64_t next_hash = 0;
  if (!tokens.empty())
    memo.prefetch(next_hash = memo.hash_of(tokens.front().word, tokens.front().tag));
  for (auto it = tokens.begin(); it != tokens.end(); ++it) {
    const Token& token = *it;
    const std::uint64_t hash = next_hash;
    if (auto next = std::next(it); next != tokens.end())
      memo.prefetch(next_hash = memo.hash_of(next->word, next->tag));
    // The word's phonemes start after the last one there is now.
    auto last = phonemes.empty() ? phonemes.end() : std::prev(phonemes.end());
    auto first = [&] { return last == phonemes.end() ? phonemes.begin() : std::next(last); };
    bool from_rules = false;
    if (!memo.append(phonemes, token.word, token.tag, hash, &from_rules)) {
      from_rules = dictionary->search(token.word, phonemes) != 1;
      if (from_rules) letter2phone->transcribe(phonemes, token.word, &token.tag);
      memo.keep(token.word, token.tag, hash, phonemes, first(), from_rules);
    }
    if (trail != nullptr)
      trail->add(token, from_rules ? WordSource::rules : WordSource::dictionary, phonemes, first());
  }
}

namespace {

// A pause stands in the list while the passes run, so that they see where
// the phrases end, and takes its own duration once they are done: it is
// marked by a byte that no pass sets.
constexpr char kPauseMark = '\x01';

// Whether the marks hold the pause's; marks are a few bytes, most often none.
bool pause_marked(const PhonemePlus& p) {
  for (char c : p.proso)
    if (c == kPauseMark) return true;
  return false;
}

}  // namespace

void Speak::transcribe_pieces(LPhonemePlus& phonemes, const SpokenText& pieces, std::size_t first,
                              std::size_t last, double base, double range, double factor,
                              WordTrail* trail) {
  const bool pauses = zphoneme->entries().count("_") != 0;
  // A tag is a piece of its own and belongs to the word after it, as it
  // would in the joined line: it waits for the next piece's words.
  std::string tag;
  for (std::size_t i = first; i < last; ++i) {
    const SpokenPiece& piece = pieces[i];
    if (trail != nullptr) trail->set_piece(i);
    if (!piece.words.empty() && piece.words[0] == '\\' &&
        piece.words.find_first_of(" \t") == std::string::npos) {
      tag = piece.words;
    } else if (!piece.words.empty() && !tag.empty()) {
      words_to_phonemes(phonemes, (tag + ' ' + piece.words).c_str(), trail);
      tag.clear();
    } else if (!piece.words.empty()) {
      words_to_phonemes(phonemes, piece.words.c_str(), trail);
    }
    bool inside = i + 1 < last;
    if (pauses && inside && piece.after == SpokenPiece::Break::pause && !phonemes.empty() &&
        !pause_marked(phonemes.back())) {
      PhonemePlus pause("_");
      pause.proso.assign(1, kPauseMark);
      phonemes.push_back(std::move(pause));
      if (trail != nullptr) trail->add_pause(phonemes);
    }
  }
  // A pause after which nothing is said is no pause.
  while (!phonemes.empty() && pause_marked(phonemes.back())) phonemes.pop_back();
  utter(phonemes, base, range, factor);
  for (PhonemePlus& p : phonemes) {
    if (!pause_marked(p)) continue;
    p.proso.clear();
    p.pitch.clear();
    p.duration = kClausePause;
  }
  if (trail != nullptr) trail->finish(phonemes);
}

void Speak::utter(LPhonemePlus& phonemes, double base, double range, double factor) {
  double r = thonification(phonemes);
  prosodification(phonemes, base, range, factor * r);
}

void Speak::transcribe_insert(LPhonemePlus& carrier, const char* word) {
  // Without a marker the word is still transcribed, with the programs' own
  // values, before the splice reports the missing marker.
  double base = kDriverBase, range = kDriverRange, factor = kDriverFactor;
  carrier.get_param_insert(base, range, factor);
  LPhonemePlus target;
  dic_or_rules(target, word);
  utter(target, base, range, factor);
  carrier.insert_target(target);
}
