// Short keys packed into one integer, and an open-addressing table over them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace packed_key {

// Nearly every word of a tree and every symbol of an inventory is a few
// bytes long. A key of up to kMaxBytes bytes is kept in one integer, its
// bytes from the lowest up and its length in the top byte, so that two keys
// are compared in one instruction. Only the empty key packs to 0.
inline constexpr std::size_t kMaxBytes = 7;

// The key of `text`, which has at most kMaxBytes bytes.
constexpr std::uint64_t pack(std::string_view text) {
  std::uint64_t key = static_cast<std::uint64_t>(text.size()) << 56;
  for (std::size_t i = 0; i < text.size(); ++i)
    key |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return key;
}

// The key of `text`, or 0 when it is empty or too long to pack. At run time
// the bytes are read in at most two loads of four (or two) bytes each, which
// overlap when the text is shorter than eight (or four): the overlapping
// bytes are the same in both, so or-ing them together gives what the loop of
// `pack` gives, without a branch per byte and without reading past the text.
constexpr std::uint64_t pack_short(std::string_view text) {
  const std::size_t n = text.size();
  if (n == 0 || n > kMaxBytes) return 0;
  if (std::is_constant_evaluated() || std::endian::native != std::endian::little) return pack(text);
  const char* p = text.data();
  std::uint64_t bytes;
  if (n >= 4) {
    std::uint32_t low, high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    bytes = low | static_cast<std::uint64_t>(high) << (8 * (n - 4));
  } else if (n >= 2) {
    std::uint16_t low, high;
    std::memcpy(&low, p, 2);
    std::memcpy(&high, p + n - 2, 2);
    bytes = low | static_cast<std::uint64_t>(high) << (8 * (n - 2));
  } else {
    bytes = static_cast<unsigned char>(p[0]);
  }
  return bytes | static_cast<std::uint64_t>(n) << 56;
}

// The text of a key.
inline std::string unpack(std::uint64_t key) {
  std::string text(static_cast<std::size_t>(key >> 56), '\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char>((key >> (8 * i)) & 0xFF);
  return text;
}

inline constexpr std::uint64_t kFibonacci = 0x9E3779B97F4A7C15ull;

// A hash of any bytes, eight at a time, the last few packed with their number
// (so that "ab" and "ab\0" differ); words of a few bytes cost a few
// instructions. A product's high bits depend on all of its lower ones, its low
// bits on few: the high half is folded down and mixed again at the end, so
// that every bit depends on every byte.
inline std::uint64_t hash_bytes(std::string_view bytes, std::uint64_t seed = 0) {
  std::uint64_t hash = (seed ^ bytes.size()) * kFibonacci;
  while (bytes.size() > kMaxBytes) {
    std::uint64_t chunk;
    std::memcpy(&chunk, bytes.data(), sizeof chunk);
    hash = (hash ^ chunk) * kFibonacci;
    bytes.remove_prefix(sizeof chunk);
  }
  hash = (hash ^ pack_short(bytes)) * kFibonacci;
  return (hash ^ hash >> 32) * kFibonacci;
}

// Fibonacci hashing: the top `bits` bits of the key times 2^64 / phi, which
// spreads keys that differ only in their low bytes over the whole range.
constexpr std::size_t slot_of(std::uint64_t key, int bits) {
  return static_cast<std::size_t>((key * kFibonacci) >> (64 - bits));
}

// A map from non-zero keys to pointers, by linear probing in a power-of-two
// array that is never more than half full. Entries are only ever added.
template <class T>
class Table {
 public:
  // Room for half of `slots` (rounded up to a power of two, at least 16)
  // before the first growth.
  explicit Table(std::size_t slots = 16) {
    int bits = 4;
    while (std::size_t{1} << bits < slots) ++bits;
    slots_.assign(std::size_t{1} << bits, Slot{});
    shift_ = 64 - bits;
  }

  // The pointer kept for `key`, or null.
  T* find(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;  // only a table that was moved from
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = home(key);; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.key == key) return slot.value;
      if (slot.key == 0) return nullptr;
    }
  }

  // Keeps `value` for `key`, which is not 0 and not in the table yet.
  void insert(std::uint64_t key, T* value) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = home(key);
    while (slots_[at].key != 0) at = (at + 1) & mask;
    slots_[at] = Slot{key, value};
    ++used_;
  }

  std::size_t size() const { return used_; }

 private:
  struct Slot {
    std::uint64_t key = 0;  // 0: free
    T* value = nullptr;
  };

  // Where the probe for `key` starts: slot_of, with the shift kept.
  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * kFibonacci) >> shift_);
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    --shift_;
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.key != 0) insert(slot.key, slot.value);
  }

  std::vector<Slot> slots_;
  int shift_ = 60;  // 64 less the bits of a slot number
  std::size_t used_ = 0;
};

}  // namespace packed_key
