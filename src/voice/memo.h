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
// one cache line: a word whose transcription does not fit is not kept, nor a
// transcription with durations, pitch targets or marker values, so a hit gives exactly the
// records that a fresh transcription would append. An entry also says whether the
// rules gave them, or the dictionary.
class TranscriptionMemo {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;

  // `capacity` is rounded up to a power of two, at least 2.
  explicit TranscriptionMemo(std::size_t capacity = kDefaultCapacity);

  // Appends the kept phonemes of `word` with `tag` to `out` and returns true,
  // or returns false and leaves `out` alone when the pair is not kept. On a
  // hit, `from_rules` (when given) is set as it was kept.
  bool append(LPhonemePlus& out, std::string_view word, std::string_view tag,
              bool* from_rules = nullptr);
  // Keeps the phonemes from `first` to the end of `out` for `word` with `tag`,
  // unless they do not fit an entry. The pair must not be kept already.
  void keep(std::string_view word, std::string_view tag, const LPhonemePlus& out,
            LPhonemePlus::const_iterator first, bool from_rules = false);

  std::size_t capacity() const { return capacity_; }
  // Entries in use.
  std::size_t size() const { return size_; }

 private:
  // Room of an entry after its header: the word, the tag, then for every
  // phoneme the length and bytes of its name and of its marks.
  static constexpr std::size_t kEntryBytes = 64;
  static constexpr std::size_t kDataBytes = kEntryBytes - 8;
  struct Entry {
    std::uint32_t hash;  // never 0 for an entry in use
    std::uint8_t word_size;
    std::uint8_t tag_size;
    std::uint8_t data_size : 7;  // bytes of `data` in use
    std::uint8_t from_rules : 1;
    std::uint8_t recent;  // in the first entry of a set: the way used last
    char data[kDataBytes];
  };
  static_assert(sizeof(Entry) == kEntryBytes && kDataBytes < 128);

  static std::uint32_t hash_of(std::string_view word, std::string_view tag);
  Entry* find(std::uint32_t hash, std::string_view word, std::string_view tag);

  struct Free {
    void operator()(Entry* entries) const { std::free(entries); }
  };
  std::size_t capacity_;
  std::size_t size_ = 0;
  std::unique_ptr<Entry[], Free> entries_;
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
