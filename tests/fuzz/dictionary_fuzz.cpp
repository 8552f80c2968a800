// Fuzz target: the pronunciation dictionary reader, its lookups and the
// phonological strings that a lookup parses.
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "text/dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(fuzz::as_text(data, size));
  std::istringstream in(text);
  Dictionary dictionary(in);
  Dictionary::Scan scan = Dictionary::scan(text);
  if (scan.entries.size() < dictionary.entries().size())
    fuzz::invariant_failed("the dictionary holds more entries than the scan found");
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
