// voxfront-insert: transcribes words into the ";;INSERT" markers of a carrier
// phoneme file and prints the result as phoneme-file text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "driver/config.h"
#include "driver/options.h"
#include "driver/voice_path.h"
#include "phonemes/phofile.h"
#include "phonemes/phoneme.h"

namespace {

constexpr const char* kProgram = "voxfront-insert";
constexpr int kFailure = exit_status::failure;

constexpr const char* kUsage = "Usage: voxfront-insert [options] CONFIG CARRIER WORD...\n";

constexpr const char* kDescription =
    "\n"
    "Transcribes each WORD with the voice of CONFIG (a configuration file or the name\n"
    "of a voice, as for voxfront) and puts it in the place of the next \";;INSERT base\n"
    "range factor\" marker of the phoneme file CARRIER (standard input for \"-\"), then\n"
    "prints the carrier as phoneme-file text ended by \"#\". Words that start with\n"
    "\"-\" follow \"--\".\n"
    "\n";

constexpr const char* kEpilogue =
    "\n"
    "Exit status: 0 on success, 1 for a wrong command line, 3 when the voice cannot\n"
    "be loaded, 4 when the carrier cannot be read or used, a word cannot be\n"
    "transcribed or the output cannot be written.\n";

// ReadPhofile reads a file it cannot open as empty and stops quietly at a line
// over its limit. For a command both would lose the user's carrier without a
// word, so they are looked for first.
bool check_carrier(const char* path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    std::fprintf(stderr, "%s: carrier %s is a directory\n", kProgram, path);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    std::fprintf(stderr, "%s: cannot open carrier %s: %s\n", kProgram, path, std::strerror(errno));
    return false;
  }
  std::string line;
  unsigned long number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.size() > phofile_line_limit) {
      std::fprintf(stderr, "%s: %s:%lu: line longer than %zu characters\n", kProgram, path, number,
                   phofile_line_limit);
      return false;
    }
  }
  if (in.bad()) {
    std::fprintf(stderr, "%s: cannot read carrier %s\n", kProgram, path);
    return false;
  }
  return true;
}

std::size_t count_markers(const LPhonemePlus& carrier) {
  std::size_t count = 0;
  for (const PhonemePlus& p : carrier)
    if (p.name == insert_marker_name) ++count;
  return count;
}

int run(int argc, char** argv) {
  OptionParser parser(kProgram, kUsage, kDescription);
  parser.epilogue(kEpilogue);
  std::vector<std::string> operands;
  if (std::optional<int> status = parser.parse(argc, argv, operands)) return *status;
  if (operands.size() < 3)
    return parser.usage_error(operands.empty()       ? "no CONFIG"
                              : operands.size() == 1 ? "no CARRIER"
                                                     : "no WORD");
  const std::string config_path = find_voice(operands[0]);
  const char* config = operands[0].c_str();
  // The carrier is read by name; standard input has one.
  const char* carrier_path = operands[1] == "-" ? "/dev/stdin" : operands[1].c_str();
  const int words = static_cast<int>(operands.size()) - 2;

  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak(config_path.c_str()));
  } catch (int) {
    // load_Speak has printed why.
    std::fprintf(stderr, "%s: cannot load the voice of %s\n", kProgram, config);
    return exit_status::voice;
  }

  if (!check_carrier(carrier_path)) return kFailure;
  LPhonemePlus carrier;
  try {
    carrier.ReadPhofile(carrier_path);
  } catch (int) {
    std::fprintf(stderr, "%s: cannot read carrier %s\n", kProgram, carrier_path);
    return kFailure;
  }

  // Every word needs a marker, and a marker left over would reach the
  // synthesizer as a comment and lose its place without a word.
  const std::size_t markers = count_markers(carrier);
  if (markers != static_cast<std::size_t>(words)) {
    std::fprintf(stderr, "%s: carrier %s holds %zu \";;INSERT\" marker%s for %d word%s\n", kProgram,
                 carrier_path, markers, markers == 1 ? "" : "s", words, words == 1 ? "" : "s");
    return kFailure;
  }

  for (std::size_t i = 2; i < operands.size(); ++i) {
    try {
      voice->transcribe_insert(carrier, operands[i].c_str());
    } catch (int) {
      std::fprintf(stderr, "%s: cannot transcribe the word \"%s\"\n", kProgram,
                   operands[i].c_str());
      return kFailure;
    }
  }

  std::ostringstream text;
  text << carrier << "#\n";
  const std::string out = text.str();
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", kProgram, std::strerror(errno));
    return kFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  keep_standard_descriptors();
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", kProgram);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
  } catch (int) {
    std::fprintf(stderr, "%s: failed\n", kProgram);
  }
  return kFailure;
}
