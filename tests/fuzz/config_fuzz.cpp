// Fuzz target: the language configuration file and the data files it names.
// The input holds the configuration and the three data files, parted by
// lines reading "%%%"; the data files are written as inventory.txt,
// dictionary.txt and rules.txt into a scratch directory, and "$D/" in the
// configuration stands for that directory.
#include <memory>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts = fuzz::split_parts(fuzz::as_text(data, size), 4);
  std::string config = parts[0];
  const std::string dir = fuzz::scratch_dir() + "/";
  for (std::size_t at = 0; (at = config.find("$D/", at)) != std::string::npos; at += dir.size())
    config.replace(at, 3, dir);
  const std::string path = fuzz::write_scratch("voice.ini", config);
  fuzz::write_scratch("inventory.txt", parts[1]);
  fuzz::write_scratch("dictionary.txt", parts[2]);
  fuzz::write_scratch("rules.txt", parts[3]);

  try {
    VoiceConfig values = read_config(path.c_str());
    for (const std::string* value :
         {&values.language, &values.inventory, &values.dictionary, &values.rules, &values.dba})
      if (value->size() > 254) fuzz::invariant_failed("configuration value over 254 characters");
  } catch (int) {
  }
  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak(path.c_str()));
  } catch (int) {
    return 0;
  }
  std::string text;
  transcribe_line(*voice, "ma tina \\T kes", text);
  return 0;
}
