// voxfront: text on standard input to phoneme-file text for a diphone synthesizer.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "driver/config.h"
#include "driver/driver.h"
#include "driver/options.h"
#include "driver/voice_path.h"

namespace {

constexpr const char* kProgram = "voxfront";

// Where the help text sends a user who has no synthesizer yet.
constexpr const char* kSynthesizerDocs = "https://voxfront.example.org/docs/synthesizers";

std::string usage(const char* program) {
  return std::string("Usage: ") + program + " american.ini\nor " + program + " french.ini\n";
}

constexpr const char* kDescription =
    "\n"
    "Reads text on standard input, one utterance per line, and hands each line's\n"
    "phoneme-file text to the synthesizer command held in the environment variable\n"
    "that the voice names (the configuration's fifth line), echoing it on standard\n"
    "error. CONFIG is a configuration file, or the name of a voice (american,\n"
    "french, ...) looked up in the folders of $VOXFRONT_VOICES (separated by\n"
    "colons), then in the installed voices.\n"
    "\n";

constexpr const char* kEpilogue =
    "\n"
    "Without --serial at most 16 commands run at once.\n"
    "\n"
    "Exit status: 0 at the end of the input, 1 for a wrong command line, 2 when the\n"
    "synthesizer variable is not defined, 3 when the voice cannot be loaded, 4 when\n"
    "standard input cannot be read, 5 when a synthesizer command failed or could not\n"
    "be started, 128 + N after signal N (SIGINT, SIGTERM, SIGHUP), once the commands\n"
    "it was passed on to have ended.\n";

void print_missing_variable(const char* dba) {
  std::fprintf(stderr, "You must define an environment variable %s like:\n", dba);
  std::fprintf(stderr, " setenv %s \"oravel -f 1.1 ~/ORAVEL/RIZIDU/%s/%s - -.au | audioplay \" \n",
               dba, dba, dba);
  std::fprintf(stderr, " export %s=\"oravel -f 1.1 ~/ORAVEL/RIZIDU/%s/%s - - | rawplay \" \n", dba,
               dba, dba);
  std::fprintf(stderr, "\n");
  std::fprintf(stderr,
               " If you don't have oravel yet, you can display the phonetic output with:\n");
  std::fprintf(stderr, "setenv %s \"cat > /dev/null\"\n", dba);
  std::fprintf(stderr, "\n");
  std::fprintf(stderr, "If you want to download ORAVEL and a voice database:\n");
  std::fprintf(stderr, "   %s\n", kSynthesizerDocs);
}

int list(const OptionParser& parser) {
  std::string out;
  for (const VoiceEntry& v : list_voices()) out += v.name + "\t" + v.path + "\n";
  return write_out(parser.program(), out) ? exit_status::success : exit_status::failure;
}

int run(int argc, char** argv) {
  const char* self = argc > 0 ? argv[0] : kProgram;
  std::string description = kDescription;
  description += "Voice folders, in the order searched:\n";
  for (const std::string& folder : voice_folders()) description += "  " + folder + "\n";
  description += "\n";

  OptionParser parser(kProgram, usage(self), description);
  bool serial = false, list_only = false;
  parser.help_synopsis("Usage: voxfront [--serial] CONFIG\n       voxfront --list-voices\n");
  parser.flag("--serial", 0,
              "start each synthesizer command once the one before\n"
              "has ended, in input order: spoken lines never overlap",
              serial);
  parser.flag("--list-voices", 0, "list the voices found by name, with their files", list_only);
  int max_line = static_cast<int>(kLongLines);
  parser.whole("--max-line", "BYTES",
               "longest input line of a voice that reads sentences (its\n"
               "configuration says \"sentences on\"); longer lines are skipped",
               max_line, 254, 1 << 30);
  parser.epilogue(kEpilogue);
  std::vector<std::string> operands;
  if (std::optional<int> status = parser.parse(argc, argv, operands)) return *status;
  if (list_only) {
    if (!operands.empty()) return parser.usage_error("--list-voices takes no CONFIG");
    return list(parser);
  }
  if (operands.size() != 1) {
    std::fputs(parser.usage().c_str(), stderr);
    return exit_status::usage;
  }

  std::printf("Wait while loading data\n");
  std::fflush(stdout);
  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak(find_voice(operands[0]).c_str()));
  } catch (int) {
    return exit_status::voice;  // the diagnostic has been printed
  }
  const char* command = std::getenv(voice->get_dba());
  if (command == nullptr) {
    print_missing_variable(voice->get_dba());
    return exit_status::no_synthesizer;
  }
  std::printf("Ready:\n");
  std::fflush(stdout);

  SynthesizerLimits limits;
  limits.serial = serial;
  limits.long_lines = static_cast<std::size_t>(max_line);
  int status = speak_input(*voice, command, limits);
  keep_until_exit(std::move(voice));
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  keep_standard_descriptors();
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Loading and every line catch their own; this is the last resort.
    std::fprintf(stderr, "%s: out of memory\n", kProgram);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
  }
  return exit_status::failure;
}
