// A bounded memo of word transcriptions: the phonemes that the dictionary or the
// rules gave for a word and its tag, kept to be copied when the pair comes back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "phonemes/phoneme.h"

// Running text repeats its words (a few hundred make up half of it), and the
// rules cost far more than a copy. The memo holds at most `capacity` entries
// in sets of two, a fixed block of memory touched only as it fills; the entry
// of a set that was used less recently gives way to a new one. An entry is
// half a cache line, and a set one line: it holds the word, the tag and one
// byte per phoneme, the number of the phoneme's name and marks among those the
// memo has seen (at most kPhonemeKinds of them). A word whose transcription
// does not fit is not kept, nor a transcription with durations, pitch targets
// or marker values, so a hit gives exactly the records that a fresh
// transcription would append. An entry also says whether the rules gave them,
// or the dictionary.
class TranscriptionMemo {
 public:
  static constexpr std::size_t kDefaultCapacity = 8192;
  // Room of an entry for the word, the tag and the phonemes together.
  static constexpr std::size_t kDataBytes = 26;
  // Distinct names with marks that the memo can tell apart, and the longest
  // name and marks (together) that it keeps.
  static constexpr std::size_t kPhonemeKinds = 255;
  static constexpr std::size_t kKindBytes = 22;

  // `capacity` is rounded up to a power of two, at least 2.
  explicit TranscriptionMemo(std::size_t capacity = kDefaultCapacity);

  // Appends the kept phonemes of `word` with `tag` to `out` and returns true,
  // or returns false and leaves `out` alone when the pair is not kept. On a
  // hit, `from_rules` (when given) is set as it was kept.
  bool append(LPhonemePlus& out, std::string_view word, std::string_view tag,
              bool* from_rules = nullptr) {
    return append(out, word, tag, hash_of(word, tag), from_rules);
  }
  // Keeps the phonemes from `first` to the end of `out` for `word` with `tag`,
  // unless they do not fit an entry. The pair must not be kept already.
  void keep(std::string_view word, std::string_view tag, const LPhonemePlus& out,
            LPhonemePlus::const_iterator first, bool from_rules = false) {
    keep(word, tag, hash_of(word, tag), out, first, from_rules);
  }

  // The same with the pair's hash (hash_of) found before: a caller that knows
  // its next pair asks the processor to fetch the pair's set while it works on
  // the one before, since the memo is larger than the first caches, and a line
  // of it that is not there costs as much as the rest of the look-up.
  static std::uint64_t hash_of(std::string_view word, std::string_view tag);
  void prefetch(std::uint64_t hash) const { __builtin_prefetch(&entries_[set_of(hash)]); }
  bool append(LPhonemePlus& out, std::string_view word, std::string_view tag, std::uint64_t hash,
              bool* from_rules = nullptr);
  void keep(std::string_view word, std::string_view tag, std::uint64_t hash,
            const LPhonemePlus& out, LPhonemePlus::const_iterator first, bool from_rules = false);

  std::size_t capacity() const { return capacity_; }
  // Entries in use.
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kEntryBytes = 32;
  struct Entry {
    std::uint16_t check;  // bits of the hash that the set's number leaves; never 0 in use
    std::uint8_t word_size;
    std::uint8_t tag_size;
    std::uint8_t phonemes : 7;  // codes after the word and the tag
    std::uint8_t from_rules : 1;
    std::uint8_t recent;  // in the first entry of a set: the way used last
    char data[kDataBytes];
  };
  static_assert(sizeof(Entry) == kEntryBytes && kDataBytes < 128);

  // A phoneme as the memo keeps it: its name and marks, one after the other.
  struct Kind {
    // Name and marks packed (packed_key::pack) when both are that short, else 0.
    std::uint64_t name_key = 0;
    std::uint64_t proso_key = 0;
    std::uint8_t name_size = 0;
    std::uint8_t proso_size = 0;
    char text[kKindBytes] = {};
  };

  std::size_t set_of(std::uint64_t hash) const {
    return static_cast<std::size_t>((hash >> 24) & (capacity_ / 2 - 1)) * 2;
  }
  static std::uint16_t check_of(std::uint64_t hash);
  Entry* find(std::uint64_t hash, std::string_view word, std::string_view tag);
  // The code of the phoneme's kind, made when it is new; -1 when it cannot be
  // kept (too long, or no code is left).
  int code_of(const PhonemePlus& phoneme);

  struct Free {
    void operator()(Entry* entries) const { std::free(entries); }
  };
  std::size_t capacity_;
  std::size_t size_ = 0;
  std::unique_ptr<Entry[], Free> entries_;
  // The kinds by code, and an open-addressing table from a kind's hash to its
  // code + 1 (0: free), twice as large as the codes so that it stays half full.
  std::unique_ptr<Kind[]> kinds_;
  std::size_t kind_count_ = 0;
  static constexpr std::size_t kKindSlots = 512;
  std::uint8_t kind_slots_[kKindSlots] = {};
};

// The memos of one voice, one for each thread that transcribes with it: a memo
// is written on every word it lacks, so threads that share a voice cannot
// share one. A thread keeps the memos of the last kSlots voices it used; the
// memo of a voice that is gone is never taken for another's, since no two
// voices of a process get the same number.
class ThreadMemos {
 public:
  static constexpr std::size_t kSlots = 4;

  ThreadMemos();
  ThreadMemos(const ThreadMemos&) = delete;
  ThreadMemos& operator=(const ThreadMemos&) = delete;

  // The calling thread's memo of this voice, made empty on its first use.
  TranscriptionMemo& local() const;

 private:
  std::uint64_t id_;
};
