// Fuzz target: a voice built from fuzzed data files, then a fixed text through
// it. The input holds the language name, the inventory, the dictionary and the
// rule file, parted by lines reading "%%%".
#include <memory>
#include <sstream>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts = fuzz::split_parts(fuzz::as_text(data, size), 4);
  std::string language = parts[0].substr(0, parts[0].find('\n'));
  std::istringstream inventory(parts[1]), dictionary(parts[2]), rules(parts[3]);
  std::unique_ptr<Speak> voice;
  try {
    voice.reset(new_Speak(language.c_str(), inventory, dictionary, rules, "FUZZVOICE"));
  } catch (int) {
    return 0;
  }
  std::string text;
  for (const char* line : {"", "ma tina", "kes \\Tag bad", "xyz hat", "a.b,c;d \\"})
    transcribe_line(*voice, line, text);
  return 0;
}
