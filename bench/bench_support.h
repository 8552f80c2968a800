// What the benchmarks share: their data files and the voices built from them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "phonemes/phoneme.h"
#include "voice/speak.h"

namespace bench {

// Configuration of the American voice, relative to the repository root (the
// benchmarks run from there): VOXFRONT_BENCH_VOICE, else voices/american/american.ini.
std::string american_config();
// The American voice with the whole CMU dictionary (VOXFRONT_BENCH_FULL_VOICE,
// else voices/american/american-full.ini), for the loading benchmarks.
std::string american_full_config();

// The whole file; raises std::runtime_error when it cannot be read.
std::string read_file(const std::string& path);
// The lines of a file, without their newlines; empty lines are left out.
std::vector<std::string> read_lines(const std::string& path);

// The English sample text (bench/data/english-sample.txt), line by line.
const std::vector<std::string>& english_lines();

// The American voice, loaded once; null (with `why` set) when it cannot be.
Speak* american_voice(std::string& why);

// A voice of `language` with the inventory `inventory_path`, an empty
// dictionary and rules that read every letter as silence.
std::unique_ptr<Speak> passes_voice(const char* language, const std::string& inventory_path);

// The phoneme lists of phonological strings, one per line of `path`.
std::vector<LPhonemePlus> phonologic_lists(const std::string& path);

}  // namespace bench
