// voxfront-batch: the voxfront pipeline over whole texts, utterance texts on
// standard output in input order, with no synthesizer process.
#include <cerrno>
#include <cstdio>
#include <cstring>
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

constexpr const char* kProgram = "voxfront-batch";

constexpr const char* kUsage = "Usage: voxfront-batch [options] CONFIG [TEXTFILE...]\n";

constexpr const char* kDescription =
    "\n"
    "Runs the voxfront pipeline over each TEXTFILE in turn (standard input when there\n"
    "is none, or for \"-\") and writes every line's phoneme-file text on standard\n"
    "output, byte for byte what voxfront sends its synthesizer. Lines that cannot be\n"
    "transcribed get voxfront's diagnostics on standard error. CONFIG is a\n"
    "configuration file or the name of a voice, as for voxfront.\n"
    "\n";

constexpr const char* kEpilogue =
    "\n"
    "Exit status: 0 when every text was read, 1 for a wrong command line, 3 when the\n"
    "voice cannot be loaded, 4 when a text cannot be opened or read or the output\n"
    "cannot be written.\n";

// Speaks one text onto standard output. With several texts, a skipped line
// is reported with the text it belongs to. False on a read error.
bool speak(Speak& voice, std::FILE* in, const std::string& shown, bool name_lines,
           std::size_t long_lines) {
  const LineLimits limits = line_limits(voice, long_lines);
  LineReader reader(in, limits);
  std::string line, text;
  for (;;) {
    LineReader::Result result = reader.next(line);
    if (result == LineReader::Result::end) break;
    if (result == LineReader::Result::too_long) {
      std::fflush(stdout);
      if (name_lines) std::fprintf(stderr, "%s: ", shown.c_str());
      report_long_line(reader.line_number(), limits.max);
      continue;
    }
    if (transcribe_line(voice, line, text)) std::fwrite(text.data(), 1, text.size(), stdout);
  }
  if (std::ferror(in)) {
    int error = errno;
    std::fflush(stdout);
    std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, shown.c_str(), std::strerror(error));
    return false;
  }
  return true;
}

int run(int argc, char** argv) {
  OptionParser parser(kProgram, kUsage, kDescription);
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

  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  int status = exit_status::success;
  for (const std::string& path : texts) {
    const bool standard_input = path == "-";
    const std::string shown = standard_input ? "standard input" : path;
    std::FILE* in = standard_input ? stdin : std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
      int error = errno;
      std::fflush(stdout);
      std::fprintf(stderr, "%s: cannot open %s: %s\n", kProgram, path.c_str(),
                   std::strerror(error));
      status = exit_status::failure;
      continue;
    }
    if (!speak(*voice, in, shown, texts.size() > 1, static_cast<std::size_t>(max_line)))
      status = exit_status::failure;
    if (!standard_input) std::fclose(in);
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
