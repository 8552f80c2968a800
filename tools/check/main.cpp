// voxfront-check CONFIG: loads a voice as voxfront does and reports what in
// its files would fail at run time or is silently skipped.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "driver/config.h"
#include "driver/options.h"
#include "driver/voice_path.h"
#include "tool_io.h"
#include "voice_check.h"

namespace {

constexpr const char* kProgram = "voxfront-check";

constexpr const char* kDescription =
    "\n"
    "Loads the voice of CONFIG (a configuration file or the name of a voice, as for\n"
    "voxfront) and reports, grouped and counted, every phoneme that its dictionary\n"
    "or rules yield and its inventory lacks, the lines its loaders skip, dictionary\n"
    "keys that can never be looked up, duplicates, where a loader stopped early, and\n"
    "the shape of its rule set.\n"
    "\n";

constexpr const char* kEpilogue =
    "\n"
    "Exit status: 0 when nothing would fail at run time, 1 for a wrong command line,\n"
    "3 when the voice does not load, 4 when the report cannot be written, 6 when\n"
    "something would fail at run time.\n";

int run(int argc, char** argv) {
  OptionParser parser(kProgram, "Usage: voxfront-check [options] CONFIG\n", kDescription);
  parser.epilogue(kEpilogue);
  std::vector<std::string> operands;
  if (std::optional<int> status = parser.parse(argc, argv, operands)) return *status;
  if (operands.size() != 1)
    return parser.usage_error(operands.empty() ? "no CONFIG" : "one CONFIG only");
  const std::string config = find_voice(operands[0]);

  try {
    // Each file is read once: the inventory's text is kept for the report.
    VoiceConfig voice_config = read_config(config.c_str());
    std::string inventory_text;
    std::unique_ptr<Speak> voice(load_voice(voice_config, &inventory_text));
    CheckReport report = check_voice(voice_config, inventory_text, *voice);
    print_report(std::cout, report);
    if (!tool_io::finish_standard_output(kProgram)) return exit_status::failure;
    return report.run_time_failures() > 0 ? exit_status::findings : exit_status::success;
  } catch (int) {
    return exit_status::voice;  // the loader's diagnostic has been printed
  }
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
  }
  return exit_status::failure;
}
