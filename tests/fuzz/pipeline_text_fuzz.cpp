// Fuzz target: the whole pipeline of the driver (line reader, transcription,
// utterance text, the same utterances with their words and as records) over a
// fixed small voice, with fuzzed text. The first byte picks the language.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"
#include "driver/records.h"
#include "fixed_voice.h"
#include "fuzz_support.h"
#include "phonemes/utterance.h"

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
  std::string line, text, again, records;
  std::vector<UtteranceRecord> utterances;
  for (;;) {
    LineReader::Result result = reader.next(line);
    if (result == LineReader::Result::end) break;
    if (result == LineReader::Result::too_long) continue;
    if (line.size() > kMaxInputLine) fuzz::invariant_failed("line over the limit");
    const bool spoken = transcribe_line(speaker, line, text);
    if (spoken) {
      std::string head = "; Target " + line.substr(0, line.find('\0')) + "\n_ 100\n";
      if (text.compare(0, head.size(), head) != 0)
        fuzz::invariant_failed("utterance text does not start with its line");
      if (text.size() < 9 || text.compare(text.size() - 9, 9, "\n_ 100\n#\n") != 0)
        fuzz::invariant_failed("utterance text does not end with the closing silence");
    }
    // The same utterances with their words: the same text once written, and
    // words whose phonemes are all of each utterance's, in order.
    if (transcribe_line_words(speaker, line, utterances) != spoken)
      fuzz::invariant_failed("the words of a line fail where its text does not, or the other way");
    if (!spoken) continue;
    again.clear();
    for (const UtteranceRecord& u : utterances) {
      append_utterance_text(again, u.target, u.phonemes);
      std::size_t next = 0;
      for (const SpokenWord& w : u.words) {
        if (w.first != next)
          fuzz::invariant_failed("a word does not start where the one before ended");
        next = w.first + w.count;
      }
      if (next != u.phonemes.size()) fuzz::invariant_failed("the words do not hold every phoneme");
      records.clear();
      append_json_record(records, {1, 1}, u);
      append_tsv_rows(records, {1, 1}, u);
    }
    if (again != text)
      fuzz::invariant_failed("the utterances with words are not those of the text");
  }
  std::fclose(in);
  return 0;
}
