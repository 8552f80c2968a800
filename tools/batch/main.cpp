// voxfront-batch: the voxfront pipeline over a whole text, utterance texts on
// standard output in input order, with no synthesizer process.
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"

namespace {

int run(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Usage: %s CONFIG [TEXTFILE]\n", argv[0]);
    return 1;
  }
  std::FILE* in = stdin;
  if (argc == 3) {
    in = std::fopen(argv[2], "rb");
    if (in == nullptr) {
      std::fprintf(stderr, "Cannot read %s\n", argv[2]);
      return 1;
    }
  }
  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak(argv[1]));
  } catch (int) {
    return 3;  // the diagnostic has been printed
  }

  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  LineReader reader(in);
  std::string line, text;
  for (;;) {
    LineReader::Result result = reader.next(line);
    if (result == LineReader::Result::end) break;
    if (result == LineReader::Result::too_long) {
      std::fflush(stdout);
      report_long_line(reader.line_number());
      continue;
    }
    if (transcribe_line(*voice, line, text)) std::fwrite(text.data(), 1, text.size(), stdout);
  }
  keep_until_exit(std::move(voice));
  if (std::ferror(in)) {
    std::fprintf(stderr, "Error reading the text\n");
    return 1;
  }
  // A write that failed on the way leaves the error mark even when the last
  // flush has nothing left to write.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "Error writing the phoneme text\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Loading and every line catch their own; this is the last resort.
    std::fputs("Out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return 3;
}
