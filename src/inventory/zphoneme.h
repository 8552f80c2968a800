// Phoneme inventory: attribute letters and duration statistics per phoneme symbol.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <string_view>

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

  // Longest line the reader takes, newline not counted.
  static constexpr std::size_t max_line = 254;
  enum class LineKind { comment, entry, malformed };
  // Classifies one line (without its newline); for an entry, fills `symbol`
  // (a view into `line`) and `phone`.
  static LineKind parse_line(std::string_view line, std::string_view& symbol, ZPhone& phone);

 private:
  const ZPhone& entry(const std::string& phoneme) const;

  std::map<std::string, ZPhone, std::less<>> phones_;
};
