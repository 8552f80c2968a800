// voxfront-plot: phoneme-file text (voxfront's output or a carrier) drawn as an
// SVG picture, one panel per utterance.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>

#include "driver/options.h"
#include "plot.h"
#include "tool_io.h"

namespace {

constexpr const char* kProgram = "voxfront-plot";
constexpr int kFailure = exit_status::failure;

constexpr const char* kUsage = "Usage: voxfront-plot [-o FILE.svg] [INPUT]\n";

constexpr const char* kDescription =
    "\n"
    "Draws the phoneme-file text of INPUT (standard input when INPUT is missing or\n"
    "\"-\") as an SVG picture: per utterance, the pitch contour in Hz over the\n"
    "phonemes on a time axis in ms. Writes to FILE.svg, or to standard output.\n"
    "\n";

constexpr const char* kEpilogue =
    "\n"
    "Exit status: 0 on success, 1 for a wrong command line, 4 when the input cannot\n"
    "be read or drawn or the picture cannot be written.\n";

// The first skipped line, shown on one line of limited length.
std::string excerpt(const std::string& line) {
  constexpr std::size_t kShown = 60;
  std::string out;
  for (std::size_t i = 0; i < line.size() && i < kShown; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (line.size() > kShown) out += "...";
  return out;
}

int run(int argc, char** argv) {
  std::string output, input;
  OptionParser parser(kProgram, kUsage, kDescription);
  parser.text("--output", 'o', "FILE.svg", "write the picture to FILE.svg", output);
  parser.epilogue(kEpilogue);
  std::vector<std::string> operands;
  if (std::optional<int> status = parser.parse(argc, argv, operands)) return *status;
  if (operands.size() > 1) return parser.usage_error("one INPUT only");
  const bool have_input = !operands.empty();
  if (have_input) input = operands[0];

  tool_io::LineInput in(kProgram, plot::kMaxLineBytes);
  if (!have_input || input == "-") {
    in.open_standard_input();
  } else {
    std::error_code ignored;
    if (std::filesystem::is_directory(input, ignored)) {
      std::fprintf(stderr, "%s: %s is a directory\n", kProgram, input.c_str());
      return kFailure;
    }
    if (!in.open(input)) return kFailure;
  }
  if (!output.empty() && tool_io::same_file(output, have_input ? input : "-")) {
    std::fprintf(stderr, "%s: %s is the input: the picture needs a file of its own\n", kProgram,
                 output.c_str());
    return exit_status::usage;
  }

  std::vector<plot::Utterance> utterances;
  plot::Skipped skipped;
  plot::ReadError error;
  const bool ok = plot::read_utterances(in, utterances, skipped, error);
  // One warning for all the lines of other text, such as the diagnostics in
  // voxfront's standard error.
  if (skipped.count == 1)
    std::fprintf(stderr, "%s: %s:%lu: skipped a line that is not phoneme-file text: %s\n", kProgram,
                 in.name().c_str(), skipped.first_line, excerpt(skipped.first_text).c_str());
  else if (skipped.count > 1)
    std::fprintf(stderr,
                 "%s: %s:%lu: skipped %lu lines that are not phoneme-file text, the first: %s\n",
                 kProgram, in.name().c_str(), skipped.first_line, skipped.count,
                 excerpt(skipped.first_text).c_str());
  if (!ok) {
    // A line too long or a read error has been reported by the reader.
    if (!error.message.empty())
      std::fprintf(stderr, "%s: %s:%lu: %s\n", kProgram, in.name().c_str(), error.line,
                   error.message.c_str());
    return kFailure;
  }
  if (utterances.empty()) {
    std::fprintf(stderr, "%s: %s holds no phonemes to draw\n", kProgram, in.name().c_str());
    return kFailure;
  }

  const std::string svg = plot::render_svg(utterances);
  if (!output.empty()) return tool_io::write_file(kProgram, output, svg) ? 0 : kFailure;
  if (std::fwrite(svg.data(), 1, svg.size(), stdout) != svg.size()) {
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", kProgram, std::strerror(errno));
    return kFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  keep_standard_descriptors();
  try {
    int status = run(argc, argv);
    // The picture and the help text alike are lost when standard output fails.
    if (status == 0 && !tool_io::finish_standard_output(kProgram)) return kFailure;
    return status;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", kProgram);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
  } catch (int) {
    std::fprintf(stderr, "%s: failed\n", kProgram);
  }
  return kFailure;
}
