// voxfront-batch: the voxfront pipeline over whole texts, utterance texts on
// standard output in input order, with no synthesizer process.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "batch.h"
#include "driver/config.h"
#include "driver/driver.h"
#include "driver/options.h"
#include "driver/records.h"
#include "driver/voice_path.h"

namespace {

constexpr const char* kProgram = "voxfront-batch";

constexpr const char* kUsage = "Usage: voxfront-batch [options] CONFIG [TEXTFILE...]\n";

constexpr const char* kDescription =
    "\n"
    "Runs the voxfront pipeline over each TEXTFILE in turn (standard input when there\n"
    "is none, or for \"-\") and writes every line's phoneme-file text on standard\n"
    "output, byte for byte what voxfront sends its synthesizer, or its utterances as\n"
    "data: one JSON object per utterance (jsonl), or one tab-separated row per phoneme\n"
    "under a header row (tsv), with the words the phonemes were said for. Lines that\n"
    "cannot be transcribed get voxfront's diagnostics on standard error. The output is\n"
    "in input order and the same whatever the number of threads. CONFIG is a\n"
    "configuration file or the name of a voice, as for voxfront.\n"
    "\n";

constexpr const char* kEpilogue =
    "\n"
    "Exit status: 0 when every text was read, 1 for a wrong command line, 3 when the\n"
    "voice cannot be loaded, 4 when a text cannot be opened or read or the output\n"
    "cannot be written.\n";

int run(int argc, char** argv) {
  OptionParser parser(kProgram, kUsage, kDescription);
  std::string format_name = "text";
  parser.choice("--format", "what each line is written as", format_name, {"text", "jsonl", "tsv"});
  constexpr int kMostJobs = 1024;
  int jobs = std::min(available_cores(), kMostJobs);
  parser.whole("--jobs", "N", "threads that transcribe lines", jobs, 1, kMostJobs);
  parser.short_name('j');
  parser.default_text("the number of cores");
  int max_line = static_cast<int>(kLongLines);
  parser.whole("--max-line", "BYTES",
               "longest input line of a voice that reads sentences (its\n"
               "configuration says \"sentences on\"); longer lines are skipped",
               max_line, 254, 1 << 30);
  parser.epilogue(kEpilogue);
  std::vector<std::string> operands;
  if (std::optional<int> status = parser.parse(argc, argv, operands)) return *status;
  if (operands.empty()) return parser.usage_error("no CONFIG");
  std::vector<std::string> texts(operands.begin() + 1, operands.end());
  if (texts.empty()) texts.push_back("-");

  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak(find_voice(operands[0]).c_str()));
  } catch (int) {
    return exit_status::voice;  // the diagnostic has been printed
  }

  BatchOptions options;
  record_format_named(format_name, options.format);
  options.jobs = jobs;
  options.long_lines = static_cast<std::size_t>(max_line);

  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  int status = exit_status::success;
  {
    BatchRun batch(*voice, options);
    for (const std::string& path : texts) {
      const bool standard_input = path == "-";
      const std::string shown = standard_input ? "standard input" : path;
      std::FILE* in = standard_input ? stdin : std::fopen(path.c_str(), "rb");
      if (in == nullptr) {
        int error = errno;
        batch.note(std::string(kProgram) + ": cannot open " + path + ": " + std::strerror(error) +
                   "\n");
        status = exit_status::failure;
        continue;
      }
      if (!batch.speak(in, shown, texts.size() > 1)) status = exit_status::failure;
      if (!standard_input) std::fclose(in);
    }
    batch.finish();
  }
  keep_until_exit(std::move(voice));
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", kProgram, std::strerror(errno));
    return exit_status::failure;
  }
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
