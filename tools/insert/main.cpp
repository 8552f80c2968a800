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

#include "driver/config.h"
#include "phonemes/phofile.h"
#include "phonemes/phoneme.h"

namespace {

constexpr const char* kProgram = "voxfront-insert";
constexpr int kFailure = 1;
constexpr int kUsage = 2;

void print_usage() {
  std::fprintf(stderr,
               "Usage: %s CONFIG CARRIER WORD...\n"
               "Transcribes each WORD with the voice of the configuration file CONFIG and puts\n"
               "it in the place of the next \";;INSERT base range factor\" marker of the phoneme\n"
               "file CARRIER, then prints the carrier as phoneme-file text ended by \"#\".\n",
               kProgram);
}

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
  if (argc < 4) {
    print_usage();
    return kUsage;
  }
  const char* config = argv[1];
  const char* carrier_path = argv[2];
  const int words = argc - 3;

  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak(config));
  } catch (int) {
    // load_Speak has printed why.
    std::fprintf(stderr, "%s: cannot load the voice of %s\n", kProgram, config);
    return kFailure;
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

  for (int i = 3; i < argc; ++i) {
    try {
      voice->transcribe_insert(carrier, argv[i]);
    } catch (int) {
      std::fprintf(stderr, "%s: cannot transcribe the word \"%s\"\n", kProgram, argv[i]);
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
