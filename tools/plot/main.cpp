// voxfront-plot: phoneme-file text (voxfront's output or a carrier) drawn as an
// SVG picture, one panel per utterance.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>

#include "driver/options.h"
#include "plot.h"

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

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, path.c_str(), std::strerror(errno));
    return false;
  }
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", kProgram, path.c_str());
    return false;
  }
  return true;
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

  std::vector<plot::Utterance> utterances;
  plot::ReadError error;
  bool ok;
  std::string shown = "standard input";
  if (!have_input || input == "-") {
    ok = plot::read_utterances(std::cin, utterances, error);
  } else {
    shown = input;
    std::error_code ignored;
    if (std::filesystem::is_directory(input, ignored)) {
      std::fprintf(stderr, "%s: %s is a directory\n", kProgram, input.c_str());
      return kFailure;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in.is_open()) {
      std::fprintf(stderr, "%s: cannot open %s: %s\n", kProgram, input.c_str(),
                   std::strerror(errno));
      return kFailure;
    }
    ok = plot::read_utterances(in, utterances, error);
  }
  if (!ok) {
    std::fprintf(stderr, "%s: %s:%lu: %s\n", kProgram, shown.c_str(), error.line,
                 error.message.c_str());
    return kFailure;
  }
  if (utterances.empty()) {
    std::fprintf(stderr, "%s: %s holds no phonemes to draw\n", kProgram, shown.c_str());
    return kFailure;
  }

  const std::string svg = plot::render_svg(utterances);
  if (!output.empty()) return write_file(output, svg) ? 0 : kFailure;
  if (std::fwrite(svg.data(), 1, svg.size(), stdout) != svg.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", kProgram, std::strerror(errno));
    return kFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  keep_standard_descriptors();
  std::ios::sync_with_stdio(false);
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
