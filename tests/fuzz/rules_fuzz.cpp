// Fuzz target: the letter-to-phone rule file (comment lines, header, tree),
// then transcription of a few words with the rule set it gave.
#include <memory>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "text/letter2phone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(fuzz::as_text(data, size)));
  std::unique_ptr<Letter2Phone> rules;
  try {
    rules.reset(load_Letter2Phone(in));
  } catch (int) {
    return 0;
  }
  static const std::string words[] = {
      "", "a", "abc", "hello", std::string(150, 'a'), std::string("\x80\xff\0x", 4)};
  for (const std::string& word : words) {
    std::string tag = "T";  // the pipeline hands over the one tag of the token
    LPhonemePlus phonemes;
    rules->transcribe(phonemes, word, &tag);
  }
  return 0;
}
