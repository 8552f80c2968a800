// Phoneme inventory: attribute letters and duration statistics per phoneme symbol.
#pragma once

#include <istream>
#include <map>
#include <string>

#include "phonemes/phoneme.h"

// One phoneme's entry: mean duration and standard deviation in ms, and its
// attribute letters (each character is one attribute).
struct ZPhone {
  double mean = 0;
  double stddev = 0;
  std::string attributes;
};

class ZPhoneme {
 public:
  // Reads the inventory file; malformed lines are skipped, later duplicates
  // ignored, and a line over 254 characters ends the reading.
  explicit ZPhoneme(std::istream& inventory);

  // 1 when the phoneme's entry has `attribute`; raises "Unknown Phoneme\n".
  int is_a(const std::string& phoneme, char attribute) const;
  // 1 when the entry has any of `letters`; raises "Unknown Phoneme\n".
  int is_a(const std::string& phoneme, const std::string& letters) const;
  // The entry of the phoneme's name; raises "Unknown Phoneme!?!\n".
  const ZPhone& zscore(const PhonemePlus& phoneme) const;

  const std::map<std::string, ZPhone, std::less<>>& entries() const { return phones_; }

 private:
  const ZPhone& entry(const std::string& phoneme) const;

  std::map<std::string, ZPhone, std::less<>> phones_;
};
