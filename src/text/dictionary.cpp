// Pronunciation dictionary: loaded into one block of text with a sorted index.
#include "text/dictionary.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::size_t kMaxField = 254;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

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

// Reads the stream for scan(), up to its end or up to the first field that is
// certainly too long, so that an endless stream (such as /dev/zero) is not
// read for ever. It follows the scan's two phases: in the head, white space
// (which the scan skips) is dropped and a comment line is one field; after
// it, a field ends only at a space or a line end, so a run of more than
// kMaxField bytes with neither belongs to a field that is too long.
std::string read_text(std::istream& in) {
  enum class State { head, comment, body } state = State::head;
  std::string text;
  char block[1 << 16];
  std::size_t run = 0;  // bytes of the current field without a delimiter so far
  for (;;) {
    in.read(block, sizeof block);
    std::size_t got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    std::size_t from = 0;  // start of the bytes of this block still to keep
    for (std::size_t i = 0; i < got; ++i) {
      char c = block[i];
      if (state == State::head) {
        if (is_space(c)) {
          text.append(block + from, i - from);
          from = i + 1;
          continue;
        }
        state = c == '#' ? State::comment : State::body;
        run = 0;
      }
      if (state == State::comment && c == '\n') {
        state = State::head;
        continue;
      }
      if (state == State::body) {
        // A line that fits the limit as a whole is passed over at once; only
        // a long line, or the last one of the block, is counted byte by byte.
        const void* found = std::memchr(block + i, '\n', got - i);
        std::size_t end = found ? static_cast<const char*>(found) - block : got;
        if (found != nullptr && run + (end - i) <= kMaxField) {
          run = 0;
          i = end;
          continue;
        }
        for (; i < end; ++i) {
          run = block[i] == ' ' ? 0 : run + 1;
          if (run > kMaxField) {
            text.append(block + from, i + 1 - from);
            return text;
          }
        }
        if (found != nullptr) run = 0;  // the line end, which the loop steps over
        continue;
      }
      if (++run > kMaxField) {
        text.append(block + from, i + 1 - from);
        return text;
      }
    }
    text.append(block + from, got - from);
  }
  return text;
}

}  // namespace

Dictionary::Scan Dictionary::scan(std::string_view text) {
  Scan result;
  std::size_t pos = 0;

  // Head: white space and "#" comment lines, before the first entry only.
  for (;;) {
    while (pos < text.size() && is_space(text[pos])) ++pos;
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
  text_ = read_text(in);
  entries_ = scan(text_).entries;

  // The first entry of a key wins; stable sorting keeps file order among equals.
  auto by_key = [](const Entry& a, const Entry& b) { return a.key < b.key; };
  if (!std::is_sorted(entries_.begin(), entries_.end(), by_key))
    std::stable_sort(entries_.begin(), entries_.end(), by_key);
  auto same_key = [](const Entry& a, const Entry& b) { return a.key == b.key; };
  entries_.erase(std::unique(entries_.begin(), entries_.end(), same_key), entries_.end());
  entries_.shrink_to_fit();
}

const Dictionary::Entry* Dictionary::find(std::string_view word) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                             [](const Entry& e, std::string_view w) { return e.key < w; });
  if (it == entries_.end() || it->key != word) return nullptr;
  return &*it;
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
