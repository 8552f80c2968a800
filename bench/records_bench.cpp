// Benchmarks of the data formats of voxfront-batch: the transcription that
// keeps the words, and the JSON Lines and tab-separated writers, beside a
// writer of the same JSON built with nlohmann-json, the library the formats
// would otherwise use.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_support.h"
#include "driver/driver.h"
#include "driver/records.h"

namespace {

using bench::american_voice;
using bench::english_lines;

struct Line {
  unsigned long number;
  std::vector<UtteranceRecord> utterances;
};

// Every line of the sample text with its utterances and words, made once.
const std::vector<Line>* transcribed_or_skip(benchmark::State& state) {
  std::string why;
  Speak* voice = american_voice(why);
  if (voice == nullptr) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  static const std::vector<Line> lines = [voice] {
    std::vector<Line> all;
    unsigned long number = 0;
    for (const std::string& text : english_lines()) {
      Line line{++number, {}};
      if (transcribe_line_words(*voice, text, line.utterances)) all.push_back(std::move(line));
    }
    return all;
  }();
  return &lines;
}

std::int64_t utterance_count(const std::vector<Line>& lines) {
  std::int64_t n = 0;
  for (const Line& line : lines) n += static_cast<std::int64_t>(line.utterances.size());
  return n;
}

// The transcription as the data formats need it, against BM_WholeLine's.
void BM_WordsOfLine(benchmark::State& state) {
  std::string why;
  Speak* voice = american_voice(why);
  if (voice == nullptr) return state.SkipWithError(why.c_str());
  const std::vector<std::string>& lines = english_lines();
  std::vector<UtteranceRecord> utterances;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      transcribe_line_words(*voice, line, utterances);
      benchmark::DoNotOptimize(utterances.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_WordsOfLine)->Unit(benchmark::kMillisecond);

void BM_JsonRecords(benchmark::State& state) {
  const std::vector<Line>* lines = transcribed_or_skip(state);
  if (lines == nullptr) return;
  std::string out;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    for (const Line& line : *lines) {
      for (const UtteranceRecord& u : line.utterances) {
        const RecordPlace place{line.number, u.place};
        append_json_record(out, place, u);
      }
    }
    bytes = static_cast<std::int64_t>(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * utterance_count(*lines));
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_JsonRecords)->Unit(benchmark::kMillisecond);

// A number as the phoneme-file text writes it, as a double: nlohmann-json then
// prints the same digits (but "100.0" for 100).
double as_written(double value) {
  char buffer[kNumberBuffer];
  *format_number(buffer, value) = '\0';
  return std::strtod(buffer, nullptr);
}

// The same object as append_json_record's, built as a document and dumped.
// With `rounded`, the numbers are first made those of the phoneme-file text;
// without, the document holds every digit (and costs less to make).
template <bool rounded>
void append_nlohmann_record(std::string& out, RecordPlace place, const UtteranceRecord& u) {
  auto as_written = [](double value) { return rounded ? ::as_written(value) : value; };
  using nlohmann::ordered_json;
  ordered_json record;
  record["line"] = place.line;
  record["utterance"] = place.utterance;
  std::string text;
  append_as_utf8(text, u.target);
  record["text"] = text;
  double total = 200;
  for (const PhonemePlus& p : u.phonemes) total += p.duration;
  record["duration"] = as_written(total);
  ordered_json words = ordered_json::array();
  auto phoneme = u.phonemes.begin();
  double start = 100;
  for (const SpokenWord& w : u.words) {
    ordered_json word;
    word["word"] = w.text;
    if (!w.tag.empty()) word["tag"] = w.tag;
    word["source"] = w.source == WordSource::dictionary ? "dictionary"
                     : w.source == WordSource::rules    ? "rules"
                                                        : "pause";
    if (!w.written.empty()) word["written"] = w.written;
    ordered_json phonemes = ordered_json::array();
    for (std::size_t i = 0; i < w.count; ++i, ++phoneme) {
      ordered_json p;
      p["symbol"] = phoneme->name;
      p["stress"] = phoneme->proso.find('1') != std::string::npos;
      p["marks"] = phoneme->proso;
      p["start"] = as_written(start);
      p["duration"] = as_written(phoneme->duration);
      ordered_json pitch = ordered_json::array();
      for (const PitchPoint& point : phoneme->pitch)
        pitch.push_back({as_written(point.position), as_written(point.frequency)});
      p["pitch"] = std::move(pitch);
      phonemes.push_back(std::move(p));
      start += phoneme->duration;
    }
    word["phonemes"] = std::move(phonemes);
    words.push_back(std::move(word));
  }
  record["words"] = std::move(words);
  out += record.dump();
  out += '\n';
}

template <bool rounded>
void BM_JsonRecordsNlohmann(benchmark::State& state) {
  const std::vector<Line>* lines = transcribed_or_skip(state);
  if (lines == nullptr) return;
  std::string out;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    for (const Line& line : *lines) {
      for (const UtteranceRecord& u : line.utterances) {
        const RecordPlace place{line.number, u.place};
        append_nlohmann_record<rounded>(out, place, u);
      }
    }
    bytes = static_cast<std::int64_t>(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * utterance_count(*lines));
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_JsonRecordsNlohmann<true>)
    ->Name("BM_JsonRecordsNlohmann")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonRecordsNlohmann<false>)
    ->Name("BM_JsonRecordsNlohmannAllDigits")
    ->Unit(benchmark::kMillisecond);

void BM_TsvRows(benchmark::State& state) {
  const std::vector<Line>* lines = transcribed_or_skip(state);
  if (lines == nullptr) return;
  std::string out;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    for (const Line& line : *lines) {
      for (const UtteranceRecord& u : line.utterances) {
        const RecordPlace place{line.number, u.place};
        append_tsv_rows(out, place, u);
      }
    }
    bytes = static_cast<std::int64_t>(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * utterance_count(*lines));
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_TsvRows)->Unit(benchmark::kMillisecond);

}  // namespace
