// The Arabic voice.
#include "languages/speak_arabic.h"

#include "languages/vowel_passes.h"
#include "text/tokenizer.h"

namespace {

constexpr const char* kStressSign = "~";

constexpr double kStressBoost = 0.2;       // "1"
constexpr double kLengtheningBoost = 0.2;  // ":"
constexpr double kLastVowelDrop = -0.4;    // "&", on the vowel and carried onwards

// Pitch targets: position in percent, frequency as base + offset in Hz.
constexpr double kStartPosition = 0.0, kStartOffset = -10.0;           // first phoneme
constexpr double kStressPosition = 20.0, kStressOffset = 10.0;         // "1"
constexpr double kLastVowelPosition = 80.0, kLastVowelOffset = -30.0;  // "&"
constexpr double kEndPosition = 100.0, kEndOffset = -60.0;             // ">"

}  // namespace

bool is_arabic_separator(unsigned char c) {
  return (c >= 0x20 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || c == 0x5B ||
         (c >= 0x5D && c <= 0x60) || (c >= 0x7B && c <= 0x7D) || (c >= 0x7F && c <= 0xBF);
}

void arabic_tokenize(LToken& tokens, const char* text) {
  // Case kept, and digits and letters in one word: the dictionary and the
  // rules see every word exactly as it was written.
  static constexpr WordRules kArabicRules{is_arabic_separator, false, false};
  scan_tokens(tokens, text, kArabicRules);
}

SpeakArabic::SpeakArabic(std::istream& inventory, std::istream& lexicon, std::istream& rules,
                         const char* name)
    : Speak(inventory, lexicon, rules, name) {}

void SpeakArabic::tokenize(LToken& tokens, const char* text) const {
  arabic_tokenize(tokens, text);
}

double SpeakArabic::thonification(LPhonemePlus& phonemes) const {
  int count = 0;
  auto last = phonemes.end(), previous = phonemes.end();
  bool previous_is_vowel = false;
  for (auto it = phonemes.begin(); it != phonemes.end();) {
    if (it->name == kStressSign) {
      // The sign stresses the phoneme before it. At the head of the
      // utterance there is none: the sign is dropped without a mark.
      if (previous != phonemes.end()) previous->proso += '1';
      it = phonemes.erase(it);
      continue;
    }
    // One look-up answers both questions (is_a's for "V" and "Z").
    const ZPhone& phone = zphoneme->entry(it->name);
    bool vowel = phone.has('V');
    if (vowel) {
      last = it;
      ++count;
    }
    if (phone.has('Z') && previous != phonemes.end() && previous == last) last->proso += ':';
    // After the first vowel, the first of two neighbouring non-vowels is lengthened.
    if (count > 0 && !vowel && previous != phonemes.end() && !previous_is_vowel)
      previous->proso += ':';
    previous = it;
    previous_is_vowel = vowel;
    ++it;
  }
  if (count > 0) {
    last->proso += '&';
    phonemes.back().proso += '>';
  }
  return tempo_factor(count);
}

void SpeakArabic::prosodification(LPhonemePlus& phonemes, double base, double /*range*/,
                                  double factor) const {
  if (phonemes.empty()) return;
  phonemes.front().pitch.emplace_back(kStartPosition, base + kStartOffset);
  double carried = 0.0;
  for (PhonemePlus& phoneme : phonemes) {
    const ZPhone& stats = zphoneme->zscore(phoneme);
    double z = carried;
    for (char mark : phoneme.proso) {
      switch (mark) {
        case '1':
          phoneme.pitch.emplace_back(kStressPosition, base + kStressOffset);
          z += kStressBoost;
          break;
        case ':':
          z += kLengtheningBoost;
          break;
        case '&':
          phoneme.pitch.emplace_back(kLastVowelPosition, base + kLastVowelOffset);
          z += kLastVowelDrop;
          carried += kLastVowelDrop;
          break;
        case '>':
          phoneme.pitch.emplace_back(kEndPosition, base + kEndOffset);
          carried = 0.0;
          break;
        default:
          break;
      }
    }
    carried = clamp_carried(carried);
    phoneme.duration = (stats.mean + z * stats.stddev) * factor;
  }
}
