// Phoneme inventory: attribute letters and duration statistics per phoneme symbol.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <string_view>

#include "base/packed_table.h"
#include "phonemes/phoneme.h"

// One phoneme's entry: mean duration and standard deviation in ms, and its
// attribute letters (each character is one attribute).
struct ZPhone {
  double mean = 0;
  double stddev = 0;
  std::string attributes;

  // Whether `attribute` is among the letters. They are a few bytes, most often
  // one or none, so a loop beats a call to memchr.
  bool has(char attribute) const {
    for (char letter : attributes)
      if (letter == attribute) return true;
    return false;
  }
};

class ZPhoneme {
 public:
  // Reads the inventory file; malformed lines are skipped, later duplicates
  // ignored, and a line over 254 characters ends the reading.
  explicit ZPhoneme(std::istream& inventory);
  ZPhoneme(const ZPhoneme& other) : phones_(other.phones_) { build_table(); }
  ZPhoneme(ZPhoneme&&) = default;
  ZPhoneme& operator=(const ZPhoneme& other) {
    if (this != &other) {
      phones_ = other.phones_;
      build_table();
    }
    return *this;
  }
  ZPhoneme& operator=(ZPhoneme&&) = default;

  // 1 when the phoneme's entry has `attribute`; raises "Unknown Phoneme\n".
  int is_a(const std::string& phoneme, char attribute) const;
  // 1 when the entry has any of `letters`; raises "Unknown Phoneme\n".
  int is_a(const std::string& phoneme, const std::string& letters) const;
  // The entry of the phoneme's name; raises "Unknown Phoneme!?!\n".
  const ZPhone& zscore(const PhonemePlus& phoneme) const {
    const ZPhone* phone = find(phoneme.name);
    if (phone == nullptr) unknown_in_zscore();
    return *phone;
  }
  // The entry that is_a asks, for a pass that asks it several questions with
  // one look-up; raises "Unknown Phoneme\n" as is_a does.
  const ZPhone& entry(std::string_view phoneme) const {
    const ZPhone* phone = find(phoneme);
    if (phone == nullptr) unknown_in_is_a();
    return *phone;
  }
  // The entry of `symbol`, or null. The passes ask this for every phoneme, so
  // it is inline and reads no string but the symbol's own bytes.
  const ZPhone* find(std::string_view symbol) const {
    std::uint64_t key = packed_key::pack_short(symbol);
    if (key == 0) return find_long(symbol);
    return table_.find(key);
  }

  const std::map<std::string, ZPhone, std::less<>>& entries() const { return phones_; }

  // Longest line the reader takes, newline not counted.
  static constexpr std::size_t max_line = 254;
  enum class LineKind { comment, entry, malformed };
  // Classifies one line (without its newline); for an entry, fills `symbol`
  // (a view into `line`) and `phone`.
  static LineKind parse_line(std::string_view line, std::string_view& symbol, ZPhone& phone);
  // Reads one line without its newline, as std::getline does, but stops
  // taking bytes once the line is longer than max_line: such a line ends the
  // reading, and an endless one (such as /dev/zero) costs no memory. A read
  // error marks the stream bad (throwing if the stream asks for that) and
  // ends the reading as the end of the file does.
  static bool read_line(std::istream& in, std::string& line);

 private:
  // The map's answer for a symbol that does not pack (empty or over seven bytes).
  const ZPhone* find_long(std::string_view symbol) const;
  [[noreturn]] static void unknown_in_is_a();
  [[noreturn]] static void unknown_in_zscore();
  void build_table();

  std::map<std::string, ZPhone, std::less<>> phones_;

  // Every question of the passes looks a symbol up. Symbols of up to seven
  // bytes (all that real inventories hold) are packed with their length into
  // one integer and found in a small open-addressing table that points into
  // phones_, with no string comparison; longer ones are looked up in phones_.
  // A copy builds its own table; a move keeps the map's nodes and so the table.
  packed_key::Table<const ZPhone> table_;
};
