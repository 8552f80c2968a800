// Fuzz target: the letter-to-phone rule file (comment lines, header, tree),
// then its tree's size and display and transcription of a few words with the rule set it gave.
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
  const Decision& tree = rules->get_tree();
  int size_of_tree = tree.size();
  if (size_of_tree < 1 || size_of_tree % 2 != 1) fuzz::invariant_failed("tree size is not odd");
  std::ostringstream shown;
  shown << tree;
  if (shown.str().rfind("\nswitch (", 0) != 0) fuzz::invariant_failed("tree display head");

  static const std::string words[] = {
      "", "a", "abc", "hello", std::string(150, 'a'), std::string("\x80\xff\0x", 4)};
  for (const std::string& word : words) {
    std::string tag = "T";  // the pipeline hands over the one tag of the token
    LPhonemePlus phonemes;
    rules->transcribe(phonemes, word, &tag);
  }
  return 0;
}
