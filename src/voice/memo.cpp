// A bounded memo of word transcriptions.
#include "voice/memo.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>

#include "base/packed_table.h"

namespace {

constexpr std::size_t kWays = 2;
// The smallest page there is: a write every so many bytes reaches every page.
constexpr std::size_t kPageBytes = 4096;

// memcpy and memcmp may not be given a null pointer, even for no bytes.
bool same_bytes(const char* a, std::string_view b) {
  return b.empty() || std::memcmp(a, b.data(), b.size()) == 0;
}

char* put_bytes(char* at, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  return at + bytes.size();
}

}  // namespace

TranscriptionMemo::TranscriptionMemo(std::size_t capacity)
    : capacity_(std::bit_ceil(capacity < kWays ? kWays : capacity)),
      kinds_(std::make_unique<Kind[]>(kPhonemeKinds)) {
  entries_.reset(static_cast<Entry*>(std::calloc(capacity_, sizeof(Entry))));
  if (!entries_) throw std::bad_alloc();
  // Every page of the block written at once: a look-up reads an entry before
  // it is ever written, so a page left untouched would be faulted in twice,
  // the second time by a copy that, with threads sharing the process, the
  // kernel announces to every core they run on (voxfront-batch -j 8 spent a
  // third of its time there). The writes are volatile, since the compiler
  // knows calloc's block is zero already.
  auto* bytes = reinterpret_cast<volatile char*>(entries_.get());
  for (std::size_t at = 0; at < capacity_ * sizeof(Entry); at += kPageBytes) bytes[at] = 0;
}

std::uint64_t TranscriptionMemo::hash_of(std::string_view word, std::string_view tag) {
  std::uint64_t hash = packed_key::hash_bytes(word);
  return tag.empty() ? hash : packed_key::hash_bytes(tag, hash);
}

std::uint16_t TranscriptionMemo::check_of(std::uint64_t hash) {
  auto check = static_cast<std::uint16_t>(hash >> 48);
  return check == 0 ? 1 : check;
}

TranscriptionMemo::Entry* TranscriptionMemo::find(std::uint64_t hash, std::string_view word,
                                                  std::string_view tag) {
  Entry* set = &entries_[set_of(hash)];
  const std::uint16_t check = check_of(hash);
  for (std::size_t way = 0; way < kWays; ++way) {
    Entry& entry = set[way];
    if (entry.check == check && entry.word_size == word.size() && entry.tag_size == tag.size() &&
        same_bytes(entry.data, word) && same_bytes(entry.data + word.size(), tag)) {
      set[0].recent = static_cast<std::uint8_t>(way);
      return &entry;
    }
  }
  return nullptr;
}

bool TranscriptionMemo::append(LPhonemePlus& out, std::string_view word, std::string_view tag,
                               std::uint64_t hash, bool* from_rules) {
  if (word.size() + tag.size() > kDataBytes) return false;
  const Entry* entry = find(hash, word, tag);
  if (entry == nullptr) return false;
  if (from_rules != nullptr) *from_rules = entry->from_rules != 0;
  const auto* code = reinterpret_cast<const unsigned char*>(entry->data + word.size() + tag.size());
  for (const auto* end = code + entry->phonemes; code != end; ++code) {
    // Strings made with their bytes rather than assigned: a short string's
    // constructor is inline, its assignment a call.
    const Kind& kind = kinds_[*code];
    out.emplace_back(std::string_view(kind.text, kind.name_size),
                     std::string_view(kind.text + kind.name_size, kind.proso_size));
  }
  return true;
}

int TranscriptionMemo::code_of(const PhonemePlus& phoneme) {
  const std::string& name = phoneme.name;
  const std::string& proso = phoneme.proso;
  if (name.size() + proso.size() > kKindBytes) return -1;
  // Names and marks are nearly always short enough to pack, and then found by
  // their keys alone.
  const bool packed = name.size() <= packed_key::kMaxBytes && proso.size() <= packed_key::kMaxBytes;
  const std::uint64_t name_key = packed ? packed_key::pack_short(name) : 0;
  const std::uint64_t proso_key = packed ? packed_key::pack_short(proso) : 0;
  const std::uint64_t hash =
      packed ? (name_key * packed_key::kFibonacci ^ proso_key) * packed_key::kFibonacci
             : packed_key::hash_bytes(proso, packed_key::hash_bytes(name));
  constexpr std::size_t kMask = kKindSlots - 1;
  for (auto at = static_cast<std::size_t>(hash >> 55);; at = (at + 1) & kMask) {
    std::uint8_t slot = kind_slots_[at];
    if (slot == 0) {
      if (kind_count_ == kPhonemeKinds) return -1;
      Kind& kind = kinds_[kind_count_];
      kind.name_key = name_key;
      kind.proso_key = proso_key;
      kind.name_size = static_cast<std::uint8_t>(name.size());
      kind.proso_size = static_cast<std::uint8_t>(proso.size());
      put_bytes(put_bytes(kind.text, name), proso);
      kind_slots_[at] = static_cast<std::uint8_t>(++kind_count_);
      return static_cast<int>(kind_count_ - 1);
    }
    const Kind& kind = kinds_[slot - 1];
    if (kind.name_size != name.size() || kind.proso_size != proso.size()) continue;
    if (packed ? kind.name_key == name_key && kind.proso_key == proso_key
               : same_bytes(kind.text, name) && same_bytes(kind.text + name.size(), proso))
      return slot - 1;
  }
}

void TranscriptionMemo::keep(std::string_view word, std::string_view tag, std::uint64_t hash,
                             const LPhonemePlus& out, LPhonemePlus::const_iterator first,
                             bool from_rules) {
  // Everything is checked, and every code found, before the entry is
  // touched: a record that does not fit leaves the set as it was.
  std::size_t size = word.size() + tag.size();
  if (size > kDataBytes) return;
  unsigned char codes[kDataBytes];
  std::size_t count = 0;
  for (auto it = first; it != out.end(); ++it) {
    if (it->duration != 0 || !it->pitch.empty() || it->marker) return;
    if (++size > kDataBytes) return;
    int code = code_of(*it);
    if (code < 0) return;
    codes[count++] = static_cast<unsigned char>(code);
  }

  Entry* set = &entries_[set_of(hash)];
  std::size_t way = set[0].check == 0 ? 0 : set[1].check == 0 ? 1 : 1u - set[0].recent;
  Entry& entry = set[way];
  if (entry.check == 0) ++size_;
  entry.check = check_of(hash);
  entry.word_size = static_cast<std::uint8_t>(word.size());
  entry.tag_size = static_cast<std::uint8_t>(tag.size());
  entry.phonemes = static_cast<std::uint8_t>(count) & 0x7f;
  entry.from_rules = from_rules ? 1 : 0;
  set[0].recent = static_cast<std::uint8_t>(way);
  char* at = put_bytes(put_bytes(entry.data, word), tag);
  put_bytes(at, std::string_view(reinterpret_cast<const char*>(codes), count));
}

namespace {

struct MemoSlot {
  std::uint64_t voice = 0;  // 0 for a slot not yet used
  std::uint64_t used = 0;   // when the thread last turned to it
  std::unique_ptr<TranscriptionMemo> memo;
};

struct ThreadSlots {
  MemoSlot slots[ThreadMemos::kSlots];
  std::uint64_t clock = 0;
};

thread_local ThreadSlots thread_slots;

// The memo used last: a thread mostly keeps to one voice. Apart from the
// slots, since a thread_local without a destructor is reached directly.
struct LastMemo {
  std::uint64_t voice;
  TranscriptionMemo* memo;
};
thread_local LastMemo last_memo{0, nullptr};

std::atomic<std::uint64_t> next_voice{1};

}  // namespace

ThreadMemos::ThreadMemos() : id_(next_voice.fetch_add(1, std::memory_order_relaxed)) {}

TranscriptionMemo& ThreadMemos::local() const {
  if (last_memo.voice == id_) return *last_memo.memo;
  ThreadSlots& slots = thread_slots;
  MemoSlot* slot = nullptr;
  for (MemoSlot& s : slots.slots)
    if (s.voice == id_) slot = &s;
  if (slot == nullptr) {
    // The slot used least recently gives way; an unused one first.
    slot = &slots.slots[0];
    for (MemoSlot& s : slots.slots)
      if (s.used < slot->used) slot = &s;
    slot->memo = std::make_unique<TranscriptionMemo>();
    slot->voice = id_;
  }
  slot->used = ++slots.clock;
  last_memo = {id_, slot->memo.get()};
  return *slot->memo;
}
