// Fuzz target: the whole pipeline of the driver (line reader, transcription,
// utterance text) over a fixed small voice, with fuzzed text. The first byte
// picks the language.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"
#include "fixed_voice.h"
#include "fuzz_support.h"

namespace {

Speak& voice(std::size_t language) {
  static std::unique_ptr<Speak> voices[std::size(fuzz::kLanguages)];
  if (!voices[language]) {
    std::istringstream inventory(fuzz::kVoiceInventory), dictionary(fuzz::kVoiceDictionary),
        rules(fuzz::kVoiceRules);
    voices[language].reset(
        new_Speak(fuzz::kLanguages[language], inventory, dictionary, rules, "FUZZVOICE"));
  }
  return *voices[language];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Speak& speaker = voice(data[0] % std::size(fuzz::kLanguages));
  std::string input(fuzz::as_text(data + 1, size - 1));
  if (input.empty()) return 0;
  std::FILE* in = fmemopen(input.data(), input.size(), "r");
  if (in == nullptr) fuzz::invariant_failed("fmemopen");
  LineReader reader(in);
  std::string line, text;
  for (;;) {
    LineReader::Result result = reader.next(line);
    if (result == LineReader::Result::end) break;
    if (result == LineReader::Result::too_long) continue;
    if (line.size() > kMaxInputLine) fuzz::invariant_failed("line over the limit");
    if (transcribe_line(speaker, line, text)) {
      std::string head = "; Target " + line.substr(0, line.find('\0')) + "\n_ 100\n";
      if (text.compare(0, head.size(), head) != 0)
        fuzz::invariant_failed("utterance text does not start with its line");
      if (text.size() < 9 || text.compare(text.size() - 9, 9, "\n_ 100\n#\n") != 0)
        fuzz::invariant_failed("utterance text does not end with the closing silence");
    }
  }
  std::fclose(in);
  return 0;
}
