// The phonological and prosody passes shared by the French and American voices.
#include "languages/vowel_passes.h"

#include <algorithm>

namespace {

constexpr double kStressBoost = 0.2;       // "1": z-offset of a stressed phoneme
constexpr double kLengtheningBoost = 0.2;  // ":": z-offset of a lengthened vowel
constexpr double kCarryLimit = 1.0;

// Pitch targets: position in percent, frequency as base + share × range.
constexpr double kStartPosition = 0.0, kStartShare = -0.3;           // first phoneme
constexpr double kStressPosition = 20.0, kStressShare = 0.3;         // "1"
constexpr double kFirstVowelPosition = 0.0;                          // "=", at the base
constexpr double kLastVowelPosition = 80.0, kLastVowelShare = -0.8;  // "&"
constexpr double kEndPosition = 100.0, kEndShare = -1.0;             // ">"

}  // namespace

double tempo_factor(int vowel_count) {
  switch (vowel_count) {
    case 1:
      return 1.0;
    case 2:
      return 0.95;
    case 3:
      return 0.9;
    case 4:
      return 0.88;
    default:
      return 0.86;
  }
}

double clamp_carried(double carried) {
  return std::clamp(carried, -kCarryLimit, kCarryLimit);
}

double mark_vowels(const ZPhoneme& inventory, LPhonemePlus& phonemes,
                   const VowelPassConstants& constants) {
  int count = 0;
  auto first = phonemes.end(), last = phonemes.end(), previous = phonemes.end();
  for (auto it = phonemes.begin(); it != phonemes.end(); previous = it++) {
    // One look-up answers both questions (is_a's for "V" and "Z").
    const ZPhone& phone = inventory.entry(it->name);
    if (phone.has('V')) {
      if (count == 0) first = it;
      last = it;
      ++count;
    }
    // A lengthening consonant right after the last vowel lengthens it; a
    // vowel has just become the last vowel itself, so it never does.
    if (phone.has('Z') && previous != phonemes.end() && previous == last) last->proso += ':';
  }
  if (count > 0) {
    if (constants.marks_first_vowel) first->proso += '=';
    last->proso += '&';
    phonemes.back().proso += '>';
  }
  return tempo_factor(count);
}

void shape_contour(const ZPhoneme& inventory, LPhonemePlus& phonemes, double base, double range,
                   double factor, const VowelPassConstants& constants) {
  if (phonemes.empty()) return;
  phonemes.front().pitch.emplace_back(kStartPosition, base + kStartShare * range);
  double carried = 0.0;
  for (PhonemePlus& phoneme : phonemes) {
    const ZPhone& stats = inventory.zscore(phoneme);
    double z = carried;
    for (char mark : phoneme.proso) {
      switch (mark) {
        case '1':
          phoneme.pitch.emplace_back(kStressPosition, base + kStressShare * range);
          z += kStressBoost;
          break;
        case ':':
          z += kLengtheningBoost;
          break;
        case '=':
          if (constants.marks_first_vowel) phoneme.pitch.emplace_back(kFirstVowelPosition, base);
          break;
        case '&':
          phoneme.pitch.emplace_back(kLastVowelPosition, base + kLastVowelShare * range);
          z += constants.last_vowel_boost;
          carried += constants.last_vowel_carry;
          break;
        case '>':
          phoneme.pitch.emplace_back(kEndPosition, base + kEndShare * range);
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

double VowelVoice::thonification(LPhonemePlus& phonemes) const {
  return mark_vowels(*zphoneme, phonemes, constants_);
}

void VowelVoice::prosodification(LPhonemePlus& phonemes, double base, double range,
                                 double factor) const {
  shape_contour(*zphoneme, phonemes, base, range, factor, constants_);
}
