// What the language tests share: loading a fixture voice and writing its output.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "phonemes/phoneme.h"
#include "support/test_support.h"
#include "voice/speak.h"

namespace voice_fixture {

// A voice of class `Voice` from three fixture files under tests/data.
template <typename Voice>
std::unique_ptr<Voice> load(const char* inventory_file, const char* dictionary_file,
                            const char* rules_file, const char* dba) {
  std::ifstream inventory(test_support::data_path(inventory_file));
  std::ifstream dictionary(test_support::data_path(dictionary_file));
  std::ifstream rules(test_support::data_path(rules_file));
  EXPECT_TRUE(inventory && dictionary && rules);
  return std::make_unique<Voice>(inventory, dictionary, rules, dba);
}

inline std::string written(const LPhonemePlus& phonemes) {
  std::ostringstream os;
  os << phonemes;
  return os.str();
}

// The list that `symbols` make, through both passes of the voice, as written.
inline std::string uttered(Speak& voice, const char* symbols, double base = kDriverBase,
                           double range = kDriverRange, double factor = kDriverFactor) {
  LPhonemePlus phonemes;
  phonemes.ReadPhonologic(symbols);
  voice.utter(phonemes, base, range, factor);
  return written(phonemes);
}

}  // namespace voice_fixture
