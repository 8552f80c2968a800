// Data files and voices of the benchmarks.
#include "bench_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "driver/config.h"

namespace bench {

std::string american_config() {
  const char* configured = std::getenv("VOXFRONT_BENCH_VOICE");
  return configured != nullptr && *configured != '\0' ? configured : "voices/american/american.ini";
}

std::string american_full_config() {
  const char* configured = std::getenv("VOXFRONT_BENCH_FULL_VOICE");
  return configured != nullptr && *configured != '\0' ? configured
                                                      : "voices/american/american-full.ini";
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> read_lines(const std::string& path) {
  std::istringstream in(read_file(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

const std::vector<std::string>& english_lines() {
  static const std::vector<std::string> lines = read_lines("bench/data/english-sample.txt");
  return lines;
}

Speak* american_voice(std::string& why) {
  static std::unique_ptr<Speak> voice;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    try {
      voice.reset(load_Speak(american_config().c_str()));
    } catch (int code) {
      failure = "cannot load the voice " + american_config() + " (code " + std::to_string(code) +
                "); set VOXFRONT_BENCH_VOICE";
    }
  }
  why = failure;
  return voice.get();
}

std::unique_ptr<Speak> passes_voice(const char* language, const std::string& inventory_path) {
  std::istringstream inventory(read_file(inventory_path)), dictionary(""),
      rules("## every letter is silence\n\n[1 _ ]\n");
  return std::unique_ptr<Speak>(new_Speak(language, inventory, dictionary, rules, "BENCH"));
}

std::vector<LPhonemePlus> phonologic_lists(const std::string& path) {
  std::vector<LPhonemePlus> lists;
  for (const std::string& line : read_lines(path)) {
    lists.emplace_back();
    lists.back().ReadPhonologic(line);
  }
  return lists;
}

}  // namespace bench
