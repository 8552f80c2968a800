// Benchmarks of every stage of the pipeline, from loading the American voice
// to the utterance text of a whole line. The program works from the repository
// root, where the voice configurations name their files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "driver/config.h"
#include "driver/driver.h"
#include "inventory/zphoneme.h"
#include "languages/speak_arabic.h"
#include "normalise/arabic_script.h"
#include "normalise/language_table.h"
#include "normalise/normaliser.h"
#include "normalise/number_words.h"
#include "phonemes/utterance.h"
#include "text/dictionary.h"
#include "text/letter2phone.h"
#include "text/tokenizer.h"

// The English table's text, as the library keeps it.
extern const std::string_view kTable_english;

namespace {

using bench::american_voice;
using bench::english_lines;

// The American voice, or null with the benchmark skipped and the reason given.
Speak* voice_or_skip(benchmark::State& state) {
  std::string why;
  Speak* voice = american_voice(why);
  if (voice == nullptr) state.SkipWithError(why.c_str());
  return voice;
}

// The words of the sample text as the default tokenizer cuts them.
const std::vector<Token>& english_tokens() {
  static const std::vector<Token> tokens = [] {
    std::vector<Token> all;
    for (const std::string& line : english_lines()) {
      LToken line_tokens;
      default_tokenize(line_tokens, line.c_str());
      all.insert(all.end(), line_tokens.begin(), line_tokens.end());
    }
    return all;
  }();
  return tokens;
}

std::int64_t total_bytes(const std::vector<std::string>& lines) {
  std::int64_t bytes = 0;
  for (const std::string& line : lines) bytes += static_cast<std::int64_t>(line.size());
  return bytes;
}

// The rule file of the American voice and the dictionary of its full variant
// (the voice's own when there is none), read once into memory.
struct AmericanFiles {
  std::string dictionary, rules;
};

const AmericanFiles& american_files() {
  static const AmericanFiles files = [] {
    VoiceConfig config = read_config(bench::american_config().c_str());
    std::string dictionary;
    try {
      dictionary = bench::read_file(read_config(bench::american_full_config().c_str()).dictionary);
    } catch (...) {
      dictionary = bench::read_file(config.dictionary);
    }
    return AmericanFiles{dictionary, bench::read_file(config.rules)};
  }();
  return files;
}

// The head of a dictionary text up to its `entries`-th entry line (comment
// lines count as entries here; there are only a few).
std::string dictionary_prefix(const std::string& text, std::int64_t entries) {
  std::size_t end = 0;
  for (std::int64_t n = 0; n < entries && end < text.size(); ++n) {
    std::size_t newline = text.find('\n', end);
    end = newline == std::string::npos ? text.size() : newline + 1;
  }
  return text.substr(0, end);
}

// ---- Loading ---------------------------------------------------------------

void BM_LoadAmericanVoice(benchmark::State& state) {
  Speak* loaded = voice_or_skip(state);
  if (loaded == nullptr) return;
  const std::string config = bench::american_config();
  for (auto _ : state) {
    std::unique_ptr<Speak> voice(load_Speak(config.c_str()));
    benchmark::DoNotOptimize(voice.get());
  }
  state.counters["entries"] = static_cast<double>(loaded->lexicon().entries().size());
}
BENCHMARK(BM_LoadAmericanVoice)->Unit(benchmark::kMillisecond);

// The same voice with the whole dictionary instead of its exceptions.
void BM_LoadAmericanFullVoice(benchmark::State& state) {
  const std::string config = bench::american_full_config();
  try {
    std::unique_ptr<Speak>(load_Speak(config.c_str()));
  } catch (int) {
    state.SkipWithError(("cannot load the voice " + config).c_str());
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<Speak> voice(load_Speak(config.c_str()));
    benchmark::DoNotOptimize(voice.get());
  }
}
BENCHMARK(BM_LoadAmericanFullVoice)->Unit(benchmark::kMillisecond);

// Dictionary loading from memory against its size: the first 10k and 50k
// lines and all of the full American dictionary (about 125k entries).
void BM_LoadDictionary(benchmark::State& state) {
  if (voice_or_skip(state) == nullptr) return;
  const std::string text = dictionary_prefix(american_files().dictionary, state.range(0));
  std::size_t entries = 0;
  for (auto _ : state) {
    std::istringstream in(text);
    Dictionary dictionary(in);
    entries = dictionary.entries().size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetComplexityN(static_cast<std::int64_t>(entries));
}
BENCHMARK(BM_LoadDictionary)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(1 << 30)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LoadRules(benchmark::State& state) {
  if (voice_or_skip(state) == nullptr) return;
  const std::string& text = american_files().rules;
  for (auto _ : state) {
    std::istringstream in(text);
    std::unique_ptr<Letter2Phone> rules(load_Letter2Phone(in));
    benchmark::DoNotOptimize(rules.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadRules)->Unit(benchmark::kMillisecond);

// ---- Tokenizers ------------------------------------------------------------

template <void (*tokenize)(LToken&, const char*)>
void BM_Tokenize(benchmark::State& state) {
  const std::vector<std::string>& lines = english_lines();
  for (auto _ : state) {
    for (const std::string& line : lines) {
      LToken tokens;
      tokenize(tokens, line.c_str());
      benchmark::DoNotOptimize(tokens.size());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(state.iterations() * total_bytes(lines));
}
BENCHMARK_TEMPLATE(BM_Tokenize, default_tokenize)->Name("BM_TokenizeDefault");
BENCHMARK_TEMPLATE(BM_Tokenize, arabic_tokenize)->Name("BM_TokenizeArabic");

// ---- Dictionary search -----------------------------------------------------

// Every word of the text, as the pipeline asks: phonemes appended to a list.
void BM_DictionarySearch(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  const std::vector<Token>& tokens = english_tokens();
  std::int64_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Token& token : tokens) {
      LPhonemePlus out;
      hits += voice->lexicon().search(token.word, out);
      benchmark::DoNotOptimize(out.size());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
  state.counters["hit_rate"] =
      static_cast<double>(hits) / static_cast<double>(std::max<std::size_t>(tokens.size(), 1));
}
BENCHMARK(BM_DictionarySearch);

// The lookup alone: the phonological string copied out.
void BM_DictionaryLookup(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  const std::vector<Token>& tokens = english_tokens();
  std::string out;
  for (auto _ : state) {
    for (const Token& token : tokens)
      benchmark::DoNotOptimize(voice->lexicon().search(token.word, out));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
}
BENCHMARK(BM_DictionaryLookup);

// ---- Letter-to-phone rules ---------------------------------------------------

// Every word of the text through the rules, dictionary or not.
void BM_LetterToPhone(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  const std::vector<Token>& tokens = english_tokens();
  std::int64_t letters = 0;
  for (const Token& token : tokens) letters += static_cast<std::int64_t>(token.word.size());
  for (auto _ : state) {
    for (const Token& token : tokens) {
      LPhonemePlus out;
      std::string tag = token.tag;
      voice->rules().transcribe(out, token.word, &tag);
      benchmark::DoNotOptimize(out.size());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
  state.counters["letters_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations() * letters), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LetterToPhone);

// ---- Phonological and prosody passes ---------------------------------------

void run_passes(benchmark::State& state, const Speak& voice,
                const std::vector<LPhonemePlus>& lists) {
  std::int64_t phonemes = 0;
  for (const LPhonemePlus& list : lists) phonemes += static_cast<std::int64_t>(list.size());
  for (auto _ : state) {
    for (const LPhonemePlus& list : lists) {
      LPhonemePlus work = list;
      double factor = voice.thonification(work);
      voice.prosodification(work, kDriverBase, kDriverRange, kDriverFactor * factor);
      benchmark::DoNotOptimize(work.back().duration);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lists.size()));
  state.counters["phonemes_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations() * phonemes), benchmark::Counter::kIsRate);
}

void BM_PassesFrench(benchmark::State& state) {
  static const std::unique_ptr<Speak> voice =
      bench::passes_voice("French", "bench/data/french-inventory.txt");
  static const std::vector<LPhonemePlus> lists =
      bench::phonologic_lists("bench/data/french-lines.txt");
  run_passes(state, *voice, lists);
}
BENCHMARK(BM_PassesFrench);

void BM_PassesArabic(benchmark::State& state) {
  static const std::unique_ptr<Speak> voice =
      bench::passes_voice("Arabic", "bench/data/arabic-inventory.txt");
  static const std::vector<LPhonemePlus> lists =
      bench::phonologic_lists("bench/data/arabic-lines.txt");
  run_passes(state, *voice, lists);
}
BENCHMARK(BM_PassesArabic);

// The phoneme lists of the sample text's lines, from the dictionary and rules
// of the American voice, before the passes; lines the voice cannot transcribe
// are left out.
const std::vector<LPhonemePlus>& american_lists(Speak& voice) {
  static const std::vector<LPhonemePlus> lists = [&voice] {
    std::vector<LPhonemePlus> all;
    for (const std::string& line : english_lines()) {
      try {
        LPhonemePlus list;
        voice.dic_or_rules(list, line.c_str());
        // Only lists that the passes take to the end are timed.
        LPhonemePlus trial = list;
        voice.utter(trial, kDriverBase, kDriverRange, kDriverFactor);
        if (!list.empty()) all.push_back(std::move(list));
      } catch (int) {
      }
    }
    return all;
  }();
  return lists;
}

void BM_PassesAmerican(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  run_passes(state, *voice, american_lists(*voice));
}
BENCHMARK(BM_PassesAmerican);

// What the passes benchmarks spend on copying their lists, to subtract.
void BM_PassesListCopy(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  const std::vector<LPhonemePlus>& lists = american_lists(*voice);
  for (auto _ : state) {
    for (const LPhonemePlus& list : lists) {
      LPhonemePlus work = list;
      benchmark::DoNotOptimize(work.back().duration);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lists.size()));
}
BENCHMARK(BM_PassesListCopy);

// ---- Utterance text and whole lines ----------------------------------------

struct Transcribed {
  std::string line;
  LPhonemePlus phonemes;
};

// The sample text's lines with their finished utterances; lines the voice
// cannot transcribe are left out.
const std::vector<Transcribed>& american_utterances(Speak& voice) {
  static const std::vector<Transcribed> all = [&voice] {
    std::vector<Transcribed> done;
    for (const std::string& line : english_lines()) {
      try {
        Transcribed t{line, {}};
        voice.transcribe(t.phonemes, line.c_str(), kDriverBase, kDriverRange, kDriverFactor);
        done.push_back(std::move(t));
      } catch (int) {
      }
    }
    return done;
  }();
  return all;
}

void BM_WriteUtterance(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  const std::vector<Transcribed>& utterances = american_utterances(*voice);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const Transcribed& t : utterances) {
      std::ostringstream os;
      write_utterance_text(os, t.line, t.phonemes);
      std::string text = std::move(os).str();
      bytes += static_cast<std::int64_t>(text.size());
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(utterances.size()));
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_WriteUtterance);

// The text stage alone: every line of the sample text read into its spoken
// pieces by the American voice's stage (items are the words of the text).
void BM_TextStage(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  if (voice->text_stage() == nullptr) {
    state.SkipWithError("the voice has no text stage");
    return;
  }
  const std::vector<std::string>& lines = english_lines();
  SpokenText pieces;
  std::int64_t count = 0;
  for (auto _ : state) {
    count = 0;
    for (const std::string& line : lines) {
      pieces.clear();
      voice->text_stage()->read(line, pieces);
      count += static_cast<std::int64_t>(pieces.size());
      benchmark::DoNotOptimize(pieces.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(english_tokens().size()));
  state.SetBytesProcessed(state.iterations() * total_bytes(lines));
  state.counters["pieces"] = static_cast<double>(count);
}
BENCHMARK(BM_TextStage);

// The French stage on the French test text (tests/data/french/faq.txt, in
// UTF-8: every accented letter through the kept code points).
void BM_TextStageFrench(benchmark::State& state) {
  static const std::vector<std::string> lines =
      bench::read_lines(std::string(VOXFRONT_SOURCE_DIR) + "/tests/data/french/faq.txt");
  static const Normaliser french(TextLanguage::french, VoiceEncoding::latin1, nullptr);
  SpokenText pieces;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      pieces.clear();
      french.read(line, pieces);
      benchmark::DoNotOptimize(pieces.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(state.iterations() * total_bytes(lines));
}
BENCHMARK(BM_TextStageFrench);

// Reading the English table of the text stage, as a voice's first load does.
void BM_ReadLanguageTable(benchmark::State& state) {
  for (auto _ : state) {
    LanguageTable table(kTable_english);
    benchmark::DoNotOptimize(&table);
  }
}
BENCHMARK(BM_ReadLanguageTable)->Unit(benchmark::kMicrosecond);

// Number words from the library: every seventh number below 2,000,000, most
// of them made of kept parts (items are numbers).
void BM_NumberWords(benchmark::State& state) {
  const NumberWords english("en");
  std::int64_t numbers = 0;
  for (auto _ : state) {
    numbers = 0;
    for (std::int64_t n = 0; n < 2'000'000; n += 7, ++numbers) {
      std::u32string words = english.cardinal(n);
      benchmark::DoNotOptimize(words.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * numbers);
}
BENCHMARK(BM_NumberWords)->Unit(benchmark::kMillisecond);

// Transcription and utterance text of every line, as voxfront-batch does it.
void BM_WholeLine(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  const std::vector<std::string>& lines = english_lines();
  std::string text;
  std::int64_t failed = 0;
  for (auto _ : state) {
    failed = 0;
    for (const std::string& line : lines) {
      if (!transcribe_line(*voice, line, text)) ++failed;
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
  state.counters["words_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(english_tokens().size()),
      benchmark::Counter::kIsRate);
  state.counters["failed_lines"] = static_cast<double>(failed);
}
BENCHMARK(BM_WholeLine)->Unit(benchmark::kMillisecond);

// Time per line against its length in words: the first 2048 words of the
// sample text, cut into lines of N words, so that every length transcribes
// the same words. Items are words; the line count is 2048 / N.
void BM_LineLength(benchmark::State& state) {
  Speak* voice = voice_or_skip(state);
  if (voice == nullptr) return;
  static const std::vector<std::string> words = [] {
    std::vector<std::string> all;
    for (const std::string& line : english_lines()) {
      std::istringstream in(line);
      for (std::string word; in >> word && all.size() < 2048;) all.push_back(word);
    }
    return all;
  }();
  const auto length = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> lines;
  std::int64_t kept_words = 0;
  for (std::size_t start = 0; start + length <= words.size(); start += length) {
    std::string line;
    for (std::size_t i = start; i < start + length; ++i) line += (i > start ? " " : "") + words[i];
    // An over-long line would be skipped by the programs; it is left out here.
    if (line.size() > kMaxInputLine) continue;
    lines.push_back(line);
    kept_words += static_cast<std::int64_t>(length);
  }
  std::string text;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      transcribe_line(*voice, line, text);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kept_words);
  state.counters["lines"] = static_cast<double>(lines.size());
  state.SetComplexityN(static_cast<std::int64_t>(length));
}
BENCHMARK(BM_LineLength)->RangeMultiplier(2)->Range(1, 32);

// ---- Arabic script ---------------------------------------------------------

// The vowelled Arabic test text, line by line, in Arabic script.
const std::vector<std::string>& arabic_lines() {
  static const std::vector<std::string> lines =
      bench::read_lines("tests/data/arabic/sentences.txt");
  return lines;
}

// Arabic script to the Arabic voice's transliteration, digits read as words.
void BM_ArabicScriptToVoice(benchmark::State& state) {
  const std::vector<std::string>& lines = arabic_lines();
  arabic_script_to_voice(lines.front());  // the converter is built on first use
  for (auto _ : state)
    for (const std::string& line : lines) benchmark::DoNotOptimize(arabic_script_to_voice(line));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
  state.SetBytesProcessed(state.iterations() * total_bytes(lines));
}
BENCHMARK(BM_ArabicScriptToVoice);

// The conversion and the utterance text of every line with the shipped
// Arabic voice.
void BM_ArabicWholeLine(benchmark::State& state) {
  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak("voices/arabic/arabic.ini"));
  } catch (int) {
    state.SkipWithError("voices/arabic/arabic.ini does not load");
    return;
  }
  const std::vector<std::string>& lines = arabic_lines();
  std::string text;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      transcribe_line(*voice, arabic_script_to_voice(line), text);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_ArabicWholeLine);

}  // namespace

int main(int argc, char** argv) {
  if (chdir(VOXFRONT_SOURCE_DIR) != 0) {
    std::perror(VOXFRONT_SOURCE_DIR);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
