// Fuzz target: the pronunciation dictionary reader, its lookups and the
// phonological strings that a lookup parses.
#include <map>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "text/dictionary.h"

namespace {

// The text as a stream that cannot seek, so that the dictionary does not learn
// its length in advance, as with a pipe or a device.
class UnsizedBuffer : public std::streambuf {
 public:
  explicit UnsizedBuffer(std::string& text) {
    setg(text.data(), text.data(), text.data() + text.size());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(fuzz::as_text(data, size));
  std::istringstream in(text);
  Dictionary dictionary(in);
  // The dictionary holds the first entry of every key that a scan of the
  // whole text finds, and nothing else.
  std::map<std::string_view, std::string_view> first;
  for (const Dictionary::Entry& entry : Dictionary::scan(text).entries)
    first.emplace(entry.key, entry.value);
  std::string copy = text;
  UnsizedBuffer unsized_bytes(copy);
  std::istream unsized_stream(&unsized_bytes);
  Dictionary unsized(unsized_stream);
  for (const Dictionary* loaded : {&dictionary, &unsized}) {
    if (first.size() != loaded->entries().size())
      fuzz::invariant_failed("the dictionary and the scan disagree on the number of words");
    for (const auto& [key, value] : first) {
      std::string found;
      if (loaded->search(std::string(key), found) != 1 || found != value)
        fuzz::invariant_failed("a scanned word is missing or has another value");
    }
  }
  for (const Dictionary::Entry& entry : dictionary.entries()) {
    std::string key(entry.key);
    std::string value;
    if (dictionary.search(key, value) != 1) fuzz::invariant_failed("a stored word is not found");
    LPhonemePlus phonemes;
    try {
      dictionary.search(key, phonemes);
    } catch (int) {
    }
  }
  LPhonemePlus phonemes;
  std::string value;
  for (const char* word : {"", "a", "zzzzzz"}) {
    try {
      dictionary.search(word, value);
      dictionary.search(word, phonemes);
    } catch (int) {
    }
  }
  return 0;
}
