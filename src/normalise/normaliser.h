// The text stage of the voices: a line as people write it (numbers, money,
// dates, times, abbreviations, acronyms, symbols, addresses, any UTF-8) read
// as the words a careful reader would say, in the bytes of the voice's data.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "normalise/language_table.h"
#include "normalise/number_words.h"
#include "normalise/voice_encoding.h"
#include "voice/text_stage.h"

enum class TextLanguage { english, french, spanish, dutch };

// True when the voice's dictionary holds `word` (in the voice's encoding,
// lower case): acronyms it knows are read as words.
using KnowsWord = std::function<bool(std::string_view word)>;

class Normaliser : public TextStage {
 public:
  Normaliser(TextLanguage language, VoiceEncoding encoding, KnowsWord knows_word);

  void read(std::string_view line, SpokenText& out) const override;

  TextLanguage language() const { return language_; }
  VoiceEncoding encoding() const { return encoding_; }
  const LanguageTable& table() const { return *table_; }
  const NumberWords& numbers() const { return numbers_; }
  bool knows(std::string_view word) const { return knows_word_ && knows_word_(word); }

 private:
  TextLanguage language_;
  VoiceEncoding encoding_;
  KnowsWord knows_word_;
  const LanguageTable* table_;
  NumberWords numbers_;
};

// The language named in a voice's option line ("english", "french",
// "spanish", "dutch"); false for another name.
bool text_language_named(std::string_view name, TextLanguage& language);
