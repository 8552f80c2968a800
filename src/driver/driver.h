// The program's read-transcribe-pipe loop and what the other programs share of it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "voice/speak.h"

// Longest input line, in bytes before the newline.
constexpr std::size_t kMaxInputLine = 254;

// Reads standard-input lines of at most kMaxInputLine bytes. A longer line is
// consumed whole without being kept, so that it can be reported and skipped.
class LineReader {
 public:
  explicit LineReader(std::FILE* in) : in_(in) {}

  enum class Result { line, too_long, end };
  // The next line, without its newline; a last line without one counts.
  Result next(std::string& line);
  // Number of the line last returned, from 1.
  unsigned long line_number() const { return number_; }

 private:
  std::FILE* in_;
  unsigned long number_ = 0;
};

// Transcribes one line into its utterance text. Returns false when a fatal
// diagnostic (already printed) ended the transcription, or when memory ran
// out ("Out of memory\n" printed).
bool transcribe_line(Speak& voice, const std::string& line, std::string& text);

// Prints the skipped-line diagnostic for an over-long line.
void report_long_line(unsigned long line_number);

// Starts the synthesizer command through the shell with a pipe on its
// standard input, writes `text` into it and closes the pipe without waiting.
// Finished commands are collected on the way. Raises "Command failed: %s"
// when the command cannot be started.
void send_to_synthesizer(const char* command, const std::string& text);

// Waits for every synthesizer command still running.
void wait_for_synthesizers();

// Keeps `voice` until the process ends, freeing the one kept before. A large
// tree freed node by node at exit costs a good part of what loading it did,
// and the system takes the memory back at once; the voice stays reachable
// through a static pointer, so leak checkers do not report it.
void keep_until_exit(std::unique_ptr<Speak> voice);

// The whole voxfront program.
int voxfront_main(int argc, char** argv);
