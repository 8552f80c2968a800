// The phonological and prosody passes that the French and American voices share.
//
// Both voices mark lengthened vowels (":"), the last vowel ("&") and the last
// phoneme (">"); the French voice also marks the first vowel ("="). The
// prosody pass turns the marks into z-offsets and pitch targets. What differs
// between the voices is gathered in VowelPassConstants.
#pragma once

#include "inventory/zphoneme.h"
#include "phonemes/phoneme.h"

struct VowelPassConstants {
  bool marks_first_vowel;   // "=" on the first vowel, with a target at the base
  double last_vowel_boost;  // z-offset that "&" adds to the last vowel
  double last_vowel_carry;  // what "&" adds to the offset carried onwards
};

// Duration factor of an utterance by its number of vowels: faster speech
// for longer utterances.
double tempo_factor(int vowel_count);

// Keeps the carried z-offset within one standard deviation either way.
double clamp_carried(double carried);

// Marks the list and returns the duration factor.
double mark_vowels(const ZPhoneme& inventory, LPhonemePlus& phonemes,
                   const VowelPassConstants& constants);

// Sets durations and appends pitch targets from the marks.
void shape_contour(const ZPhoneme& inventory, LPhonemePlus& phonemes, double base, double range,
                   double factor, const VowelPassConstants& constants);
