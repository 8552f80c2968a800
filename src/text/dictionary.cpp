// Pronunciation dictionary: loaded into one block of text with a sorted index.
#include "text/dictionary.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>

#include "base/bytes.h"
#include "base/packed_table.h"

namespace {

constexpr std::size_t kMaxField = 254;

// Reads up to `delimiter` the way a 255-byte line buffer would: at most 254
// bytes, the delimiter consumed. Returns false when nothing could be read at
// the end of the text, or when the field is longer than the buffer.
enum class Field { ok, at_end, too_long };

Field read_field(std::string_view text, std::size_t& pos, char delimiter, std::string_view& out) {
  if (pos >= text.size()) return Field::at_end;
  std::size_t limit = std::min(text.size(), pos + kMaxField + 1);
  std::size_t end = text.find(delimiter, pos);
  if (end == std::string_view::npos || end >= limit) {
    if (text.size() - pos > kMaxField) return Field::too_long;
    out = text.substr(pos);
    pos = text.size();
    return Field::ok;
  }
  out = text.substr(pos, end - pos);
  pos = end + 1;
  return Field::ok;
}

// Watches a text of unknown length as it is read, for the first field that is
// certainly too long, so that an endless stream (such as /dev/zero) is not
// read for ever. It follows the scan's two phases: in the head, white space
// is skipped and a comment line is one field; after it, a field ends only at
// a space or a line end, so a run of more than kMaxField bytes with neither
// belongs to a field that is too long, and the scan stops inside it.
class LongFieldWatch {
 public:
  // How many of `chunk`, which follows the bytes seen before, to keep: up to
  // the byte that makes a field too long, or npos when there is none.
  std::size_t stop_in(std::string_view chunk) {
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      char c = chunk[i];
      if (state_ == State::head) {
        if (bytes::is_space(c)) continue;
        state_ = c == '#' ? State::comment : State::body;
        run_ = 0;
      }
      if (state_ == State::comment && c == '\n') {
        state_ = State::head;
        continue;
      }
      if (state_ == State::body && (c == ' ' || c == '\n')) {
        run_ = 0;
        continue;
      }
      if (++run_ > kMaxField) return i + 1;
    }
    return std::string_view::npos;
  }

 private:
  enum class State { head, comment, body } state_ = State::head;
  std::size_t run_ = 0;  // bytes of the current field without a delimiter so far
};

// Calls on the stream buffer. A read error (a file stream's buffer throws
// one) ends the text the way the stream's own functions end it: the stream is
// marked bad, which throws when the stream asks for that, and what was read
// before the error is all there is.
class Source {
 public:
  explicit Source(std::istream& in) : in_(in), buffer_(in.rdbuf()) {}
  bool at_end() {
    try {
      return buffer_->sgetc() == std::char_traits<char>::eof();
    } catch (...) {
      in_.setstate(std::ios::badbit);
      return true;
    }
  }
  std::streamsize take(char* into, std::streamsize count) {
    try {
      return buffer_->sgetn(into, count);
    } catch (...) {
      in_.setstate(std::ios::badbit);
      return 0;
    }
  }
  std::streambuf* buffer() const { return buffer_; }

 private:
  std::istream& in_;
  std::streambuf* buffer_;
};

// Appends everything left in the stream to `text`, in large blocks straight
// from the stream buffer: no per-byte stream calls, and for a file (which
// says how much is left) one read into a string of the right size. A stream
// of unknown length is read only as far as the scan can go.
void read_all(std::istream& in, std::string& text) {
  Source source(in);
  std::streambuf* buffer = source.buffer();
  std::streamoff left = 0;
  auto here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
  if (here != std::streampos(-1)) {
    auto end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    buffer->pubseekpos(here, std::ios::in);
    if (end != std::streampos(-1) && end > here) left = end - here;
  }
  std::streamsize block = left > 0 ? left : std::streamsize{1} << 16;
  LongFieldWatch watch;
  while (!source.at_end()) {
    std::size_t size = text.size();
    text.resize(size + static_cast<std::size_t>(block));
    std::streamsize got = source.take(text.data() + size, block);
    text.resize(size + static_cast<std::size_t>(got > 0 ? got : 0));
    if (got <= 0) break;
    if (left == 0) {  // a stream that does not say its length may never end
      std::size_t keep = watch.stop_in(std::string_view(text).substr(size));
      if (keep != std::string_view::npos) {
        text.resize(size + keep);
        break;
      }
    }
    block = std::streamsize{1} << 16;
  }
}

// The top bits of the hash above a slot's `index_bits` bits of entry number.
std::uint32_t tag_of(std::uint64_t hash, int index_bits) {
  return index_bits == 32 ? 0 : static_cast<std::uint32_t>(hash >> 32) << index_bits;
}

}  // namespace

Dictionary::Scan Dictionary::scan(std::string_view text) {
  Scan result;
  // At most one entry per line: counting them first spares the index the
  // copies (and the twice-the-size peak) of growing.
  result.entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t pos = 0;

  // Head: white space and "#" comment lines, before the first entry only.
  for (;;) {
    while (pos < text.size() && bytes::is_space(text[pos])) ++pos;
    if (pos >= text.size() || text[pos] != '#') break;
    std::string_view comment;
    std::size_t start = pos;
    if (read_field(text, pos, '\n', comment) != Field::ok) {
      result.stop = Stop::long_comment;
      result.stop_offset = start;
      return result;
    }
  }

  // Entries: key up to the first space, value up to the line end.
  for (;;) {
    Entry entry;
    std::size_t start = pos;
    Field key = read_field(text, pos, ' ', entry.key);
    if (key == Field::at_end) break;
    if (key == Field::too_long) {
      result.stop = Stop::long_key;
      result.stop_offset = start;
      break;
    }
    start = pos;
    // A value too long for the line buffer ends the reading; its entry is
    // left out rather than kept with a cut pronunciation.
    if (read_field(text, pos, '\n', entry.value) == Field::too_long) {
      result.stop = Stop::long_value;
      result.stop_offset = start;
      break;
    }
    result.entries.push_back(entry);
  }
  return result;
}

Dictionary::Dictionary(std::istream& in) {
  if (!in) return;
  read_all(in, text_);
  entries_ = scan(text_).entries;

  // The first entry of a key wins; stable sorting keeps file order among equals.
  auto by_key = [](const Entry& a, const Entry& b) { return a.key < b.key; };
  if (!std::is_sorted(entries_.begin(), entries_.end(), by_key))
    std::stable_sort(entries_.begin(), entries_.end(), by_key);
  auto same_key = [](const Entry& a, const Entry& b) { return a.key == b.key; };
  entries_.erase(std::unique(entries_.begin(), entries_.end(), same_key), entries_.end());
  // The index was sized by lines; only a large surplus (many duplicates) is
  // worth a second copy of it.
  if (entries_.capacity() - entries_.size() > entries_.size() / 8) entries_.shrink_to_fit();
  build_slots();
}

void Dictionary::build_slots() {
  const std::size_t count = entries_.size();
  if (count == 0 || count >= std::numeric_limits<std::uint32_t>::max()) return;
  index_bits_ = static_cast<int>(std::bit_width(count));
  // At least one slot stays free, or a probe for a missing word would never end.
  slots_.assign(std::bit_ceil(count + count / 2 + 1), 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t hash = packed_key::hash_bytes(entries_[i].key);
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = tag_of(hash, index_bits_) | static_cast<std::uint32_t>(i + 1);
  }
}

const Dictionary::Entry* Dictionary::find(std::string_view word) const {
  if (slots_.empty()) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                               [](const Entry& e, std::string_view w) { return e.key < w; });
    if (it == entries_.end() || it->key != word) return nullptr;
    return &*it;
  }
  const std::uint64_t hash = packed_key::hash_bytes(word);
  const std::uint32_t tag = tag_of(hash, index_bits_);
  const std::uint32_t index_mask = index_bits_ == 32 ? ~0u : (1u << index_bits_) - 1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
    const std::uint32_t slot = slots_[at];
    if (slot == 0) return nullptr;
    if ((slot & ~index_mask) != tag) continue;
    const Entry& entry = entries_[(slot & index_mask) - 1];
    if (entry.key == word) return &entry;
  }
}

int Dictionary::search(const std::string& word, LPhonemePlus& out) const {
  const Entry* entry = find(word);
  if (entry == nullptr) return 0;
  out.ReadPhonologic(entry->value);
  return 1;
}

int Dictionary::search(const std::string& word, std::string& out) const {
  const Entry* entry = find(word);
  if (entry == nullptr) return 0;
  out.assign(entry->value);
  return 1;
}
