// A bounded memo of word transcriptions.
#include "voice/memo.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <new>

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
    : capacity_(std::bit_ceil(capacity < kWays ? kWays : capacity)) {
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

std::uint32_t TranscriptionMemo::hash_of(std::string_view word, std::string_view tag) {
  // FNV-1a over the word, a separator and the tag.
  std::uint32_t hash = 2166136261u;
  for (char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  hash = (hash ^ 0x100u) * 16777619u;
  for (char c : tag) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash == 0 ? 1 : hash;
}

TranscriptionMemo::Entry* TranscriptionMemo::find(std::uint32_t hash, std::string_view word,
                                                  std::string_view tag) {
  Entry* set = &entries_[(hash & (capacity_ / kWays - 1)) * kWays];
  for (std::size_t way = 0; way < kWays; ++way) {
    Entry& entry = set[way];
    if (entry.hash == hash && entry.word_size == word.size() && entry.tag_size == tag.size() &&
        same_bytes(entry.data, word) && same_bytes(entry.data + word.size(), tag)) {
      set[0].recent = static_cast<std::uint8_t>(way);
      return &entry;
    }
  }
  return nullptr;
}

bool TranscriptionMemo::append(LPhonemePlus& out, std::string_view word, std::string_view tag,
                               bool* from_rules) {
  if (word.size() + tag.size() > kDataBytes) return false;
  const Entry* entry = find(hash_of(word, tag), word, tag);
  if (entry == nullptr) return false;
  if (from_rules != nullptr) *from_rules = entry->from_rules != 0;
  const char* at = entry->data + word.size() + tag.size();
  const char* end = entry->data + entry->data_size;
  while (at != end) {
    // Strings made with their bytes rather than assigned: a short string's
    // constructor is inline, its assignment a call.
    auto name_size = static_cast<unsigned char>(*at++);
    std::string_view name(at, name_size);
    at += name_size;
    auto proso_size = static_cast<unsigned char>(*at++);
    out.emplace_back(name, std::string_view(at, proso_size));
    at += proso_size;
  }
  return true;
}

void TranscriptionMemo::keep(std::string_view word, std::string_view tag, const LPhonemePlus& out,
                             LPhonemePlus::const_iterator first, bool from_rules) {
  // Everything is checked before the entry is touched: a record that does not
  // fit leaves the set as it was.
  std::size_t size = word.size() + tag.size();
  if (size > kDataBytes) return;
  for (auto it = first; it != out.end(); ++it) {
    if (it->duration != 0 || !it->pitch.empty() || it->marker) return;
    size += 2 + it->name.size() + it->proso.size();
    if (size > kDataBytes) return;
  }

  std::uint32_t hash = hash_of(word, tag);
  Entry* set = &entries_[(hash & (capacity_ / kWays - 1)) * kWays];
  std::size_t way = set[0].hash == 0 ? 0 : set[1].hash == 0 ? 1 : 1u - set[0].recent;
  Entry& entry = set[way];
  if (entry.hash == 0) ++size_;
  entry.hash = hash;
  entry.word_size = static_cast<std::uint8_t>(word.size());
  entry.tag_size = static_cast<std::uint8_t>(tag.size());
  entry.data_size = static_cast<std::uint8_t>(size) & 0x7f;
  entry.from_rules = from_rules ? 1 : 0;
  set[0].recent = static_cast<std::uint8_t>(way);
  char* at = entry.data;
  at = put_bytes(put_bytes(at, word), tag);
  for (auto it = first; it != out.end(); ++it) {
    *at++ = static_cast<char>(it->name.size());
    at = put_bytes(at, it->name);
    *at++ = static_cast<char>(it->proso.size());
    at = put_bytes(at, it->proso);
  }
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
