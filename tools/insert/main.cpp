// voxfront-insert: transcribes words into the ";;INSERT" markers of a carrier
// phoneme file and prints the result as phoneme-file text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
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
#include "tool_io.h"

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

// The carrier, read once (so that a pipe serves as well as a file) as the
// phoneme-file reader reads it. Where the reader would stop without a word,
// at a line over its limit or at a read error, this stops with a message that
// names the file and the line; so it does at a number that is out of range
// for what it stands for.
bool read_carrier(const char* path, LPhonemePlus& carrier) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    std::fprintf(stderr, "%s: carrier %s is a directory\n", kProgram, path);
    return false;
  }
  tool_io::LineInput in(kProgram, phofile_line_limit);
  if (!in.open(path, "carrier ")) return false;
  std::string line;
  for (;;) {
    tool_io::LineInput::Result result = in.next(line);
    if (result == tool_io::LineInput::Result::end) return true;
    if (result != tool_io::LineInput::Result::line) {
      in.report(result);
      return false;
    }
    const char* name = in.name().c_str();
    const unsigned long number = in.number();
    PhonemePlus record;
    try {
      if (parse_phofile_line(line, record) == PhofileLine::skipped) continue;
    } catch (int) {
      // The reader has printed what is wrong with the line.
      std::fprintf(stderr, "%s: %s:%lu: not a phoneme-file line\n", kProgram, name, number);
      return false;
    }
    const char* fault = nullptr;
    double value = 0;
    if (record.name == insert_marker_name && record.marker) {
      const CarrierMarker& values = *record.marker;
      if (!(values.base > 0))
        fault = "the marker's base frequency must be above 0 Hz", value = values.base;
      else if (!(values.range >= 0))
        fault = "the marker's pitch range must be 0 Hz or more", value = values.range;
      else if (!(values.factor > 0))
        fault = "the marker's duration factor must be above 0", value = values.factor;
      if (fault != nullptr) {
        std::fprintf(stderr, "%s: %s:%lu: %s, not %g\n", kProgram, name, number, fault, value);
        return false;
      }
    } else if (record.duration < 0) {
      fault = "negative duration";
    } else {
      for (const PitchPoint& p : record.pitch)
        if (p.frequency < 0) fault = "negative frequency";
    }
    if (fault != nullptr) {
      std::fprintf(stderr, "%s: %s:%lu: %s\n", kProgram, name, number, fault);
      return false;
    }
    carrier.push_back(std::move(record));
  }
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

  LPhonemePlus carrier;
  if (!read_carrier(carrier_path, carrier)) return kFailure;

  // Every word needs a marker, and a marker left over would reach the
  // synthesizer as a comment and lose its place without a word.
  const std::size_t markers = count_markers(carrier);
  if (markers != static_cast<std::size_t>(words)) {
    std::fprintf(stderr, "%s: carrier %s holds %zu \";;INSERT\" marker%s for %d word%s\n", kProgram,
                 carrier_path, markers, markers == 1 ? "" : "s", words, words == 1 ? "" : "s");
    return kFailure;
  }

  for (std::size_t i = 2; i < operands.size(); ++i) {
    // The word's records take the marker's place: from where the marker
    // stood, as many as the carrier grew by, and one for the marker.
    std::size_t at = 0;
    for (auto it = carrier.begin(); it->name != insert_marker_name; ++it) ++at;
    const std::size_t before = carrier.size();
    try {
      voice->transcribe_insert(carrier, operands[i].c_str());
    } catch (int) {
      std::fprintf(stderr, "%s: cannot transcribe the word \"%s\"\n", kProgram,
                   operands[i].c_str());
      return kFailure;
    }
    const std::size_t added = carrier.size() + 1 - before;
    if (added == 0) {
      std::fprintf(stderr, "%s: the word \"%s\" yields no phonemes\n", kProgram, operands[i].c_str());
      return kFailure;
    }
    // The marker's values and the voice's durations can still combine into
    // what no synthesizer takes, such as a range wider than the base.
    auto word = std::next(carrier.begin(), static_cast<std::ptrdiff_t>(at));
    for (std::size_t k = 0; k < added; ++k, ++word) {
      const char* fault = !(word->duration >= 0) ? "a negative duration" : nullptr;
      for (const PitchPoint& p : word->pitch)
        if (!(p.frequency >= 0)) fault = "a negative frequency";
      if (fault != nullptr) {
        std::fprintf(stderr, "%s: the word \"%s\" comes out with %s at \"%s\"\n", kProgram, operands[i].c_str(),
                     fault, word->name.c_str());
        return kFailure;
      }
    }
  }

  std::ostringstream text;
  text << carrier << "#\n";
  const std::string out = text.str();
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", kProgram, std::strerror(errno));
    return kFailure;
  }
  return tool_io::finish_standard_output(kProgram) ? 0 : kFailure;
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
