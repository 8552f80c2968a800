// Fuzz target: lines read by a voice with its text stage and sentences on
// (English, French or Arabic, picked by the first byte), through the driver's
// line reader with long lines and its cutting into sentence utterances. Every
// utterance text must keep its frame: "; Target " and one line of text, the
// opening silence, and the closing silence with the end mark.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"
#include "fixed_voice.h"
#include "fuzz_support.h"
#include "normalise/arabic_stage.h"
#include "normalise/normaliser.h"

namespace {

Speak& voice(std::size_t pick) {
  static std::unique_ptr<Speak> voices[3];
  if (!voices[pick]) {
    std::istringstream inventory(fuzz::kVoiceInventory), dictionary(fuzz::kVoiceDictionary),
        rules(fuzz::kVoiceRules);
    voices[pick].reset(new_Speak(fuzz::kLanguages[pick], inventory, dictionary, rules, "FUZZVOICE"));
    if (pick == 2)
      voices[pick]->set_text_stage(std::make_unique<ArabicStage>());
    else
      voices[pick]->set_text_stage(std::make_unique<Normaliser>(
          pick == 0 ? TextLanguage::english : TextLanguage::french,
          pick == 0 ? VoiceEncoding::ascii : VoiceEncoding::latin1, nullptr));
    voices[pick]->set_sentences(true);
  }
  return *voices[pick];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Speak& speaker = voice(data[0] % 3);
  std::string input(fuzz::as_text(data + 1, size - 1));
  if (input.empty()) return 0;
  std::FILE* in = fmemopen(input.data(), input.size(), "r");
  if (in == nullptr) fuzz::invariant_failed("fmemopen");
  LineReader reader(in, line_limits(speaker, 4096));
  std::string line, text;
  for (;;) {
    LineReader::Result result = reader.next(line);
    if (result == LineReader::Result::end) break;
    if (result == LineReader::Result::too_long) continue;
    if (line.size() > 4096) fuzz::invariant_failed("line over the limit");
    if (!transcribe_line(speaker, line, text)) continue;
    // Utterance by utterance: "; Target TEXT\n_ 100\n" ... "\n_ 100\n#\n".
    std::size_t at = 0;
    while (at < text.size()) {
      if (text.compare(at, 9, "; Target ") != 0) fuzz::invariant_failed("an utterance without its target");
      std::size_t newline = text.find('\n', at);
      if (newline == std::string::npos || text.compare(newline + 1, 6, "_ 100\n") != 0)
        fuzz::invariant_failed("a target without its opening silence");
      std::size_t end = text.find("\n_ 100\n#\n", newline);
      if (end == std::string::npos) fuzz::invariant_failed("an utterance without its end");
      at = end + 9;
    }
  }
  std::fclose(in);
  return 0;
}
