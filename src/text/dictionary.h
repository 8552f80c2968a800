// Pronunciation dictionary: word to phonological string.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "phonemes/phoneme.h"

// An ordered map from key to value, both byte strings. The file's text is kept
// in one block; the map is a sorted index of views into it, which keeps a
// large dictionary compact and quick to load. A word is looked up through a
// hash table of the entries' numbers beside it: a binary search over the
// index would touch a dozen places of a large block for every word, and most
// words asked for are not there at all.
class Dictionary {
 public:
  explicit Dictionary(std::istream& in);

  // 1 and the word's phonemes appended to `out` when `word` is a key, else 0.
  int search(const std::string& word, LPhonemePlus& out) const;
  // 1 and `out` set to the word's phonological string when `word` is a key, else 0.
  int search(const std::string& word, std::string& out) const;

  struct Entry {
    std::string_view key;
    std::string_view value;
  };
  // Every entry in key order.
  const std::vector<Entry>& entries() const { return entries_; }
  // The text the entries were read from, as far as it was read.
  std::string_view text() const { return text_; }

  // Why reading a dictionary text stopped.
  enum class Stop { end, long_comment, long_key, long_value };
  struct Scan {
    std::vector<Entry> entries;  // in file order, duplicates included
    Stop stop = Stop::end;
    std::size_t stop_offset = 0;  // where the over-long field starts
  };
  // Reads the entries of a dictionary text, views into `text`.
  static Scan scan(std::string_view text);

 private:
  const Entry* find(std::string_view word) const;
  void build_slots();

  std::string text_;
  std::vector<Entry> entries_;
  // Open addressing with linear probing, at most two thirds full: each slot 0
  // (free) or the entry's number + 1 in its low index_bits_ bits (as few as
  // number the entries), under as many of the top bits of the key's hash as
  // are left, so that a probe of another key seldom reads an entry. Empty for
  // an empty dictionary, and for one of more entries than 32 bits can number,
  // which is searched in the sorted index instead.
  std::vector<std::uint32_t> slots_;
  int index_bits_ = 0;
};
