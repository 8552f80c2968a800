// The program's read-transcribe-pipe loop and what the other programs share of it.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "voice/speak.h"

// Longest input line, in bytes before the newline.
constexpr std::size_t kMaxInputLine = 254;
// Longest line of a voice that reads sentences, unless a program is told
// otherwise (--max-line): a paragraph per line is how most texts are kept.
constexpr std::size_t kLongLines = std::size_t{1} << 20;

// What a line may be: at most `max` bytes before its newline; with
// `strip_cr`, a carriage return before the newline is not part of it.
struct LineLimits {
  std::size_t max = kMaxInputLine;
  bool strip_cr = false;
};

// The limits of the lines `voice` reads: kMaxInputLine, as specified, unless
// the voice reads sentences; then `long_lines`, and CR LF line ends.
LineLimits line_limits(const Speak& voice, std::size_t long_lines = kLongLines);

// Reads standard-input lines of at most `limits.max` bytes. A longer line is
// consumed whole without being kept, so that it can be reported and skipped.
class LineReader {
 public:
  explicit LineReader(std::FILE* in, LineLimits limits = {}) : in_(in), limits_(limits) {}

  enum class Result { line, too_long, end };
  // The next line, without its newline; a last line without one counts.
  Result next(std::string& line);
  // Number of the line last returned, from 1.
  unsigned long line_number() const { return number_; }

 private:
  std::FILE* in_;
  LineLimits limits_;
  unsigned long number_ = 0;
};

// The same lines from a descriptor that a loop polls among others: bytes are
// read when poll says the descriptor is ready, and lines are taken out as they
// complete. Memory stays bounded whatever the input: an over-long line is
// dropped as it comes. A read error ends the input; the line it cut is lost.
class InputLines {
 public:
  explicit InputLines(int fd, LineLimits limits = {}) : fd_(fd), limits_(limits) {}
  int fd() const { return fd_; }

  // Reads once, unless bytes are still waiting to be taken. False once the
  // input has ended (at its end or on a read error).
  bool fill();
  // The next complete line (line or too_long), or nothing when no line is
  // complete yet. At the end of the input a last line without a newline is
  // complete; after it, `end`.
  std::optional<LineReader::Result> take(std::string& line);
  bool ended() const { return ended_; }
  // errno of the read error that ended the input, or 0.
  int error() const { return error_; }
  // Number of the line last taken, from 1.
  unsigned long line_number() const { return number_; }

 private:
  LineReader::Result finish(std::string& line);

  int fd_;
  LineLimits limits_;
  std::string buffer_;  // bytes read and not yet taken, from start_
  std::size_t start_ = 0;
  std::string partial_;    // the line being read, at most kMaxInputLine bytes
  bool open_ = false;      // some byte of a line without its newline yet
  bool too_long_ = false;  // the line being read is over the limit
  bool ended_ = false;
  int error_ = 0;
  unsigned long number_ = 0;
};

// Transcribes one line into its utterance text. Returns false when a fatal
// diagnostic (already printed) ended the transcription, or when memory ran
// out ("Out of memory\n" printed).
bool transcribe_line(Speak& voice, const std::string& line, std::string& text);
// The same text appended to `out`, which is left as it was when the line
// cannot be transcribed.
bool append_line_text(Speak& voice, const std::string& line, std::string& out);

// One utterance of a line as data: the text of its "; Target " line, its
// phonemes exactly as transcribe_line writes them, and the words they were
// said for, in order; the words' phonemes, one word after the other, are all
// of `phonemes`.
struct UtteranceRecord {
  std::string target;
  LPhonemePlus phonemes;
  std::vector<SpokenWord> words;
  // Its place among the utterances of its line, from 1, those that could not
  // be transcribed counted too.
  std::size_t place = 1;
};

// Transcribes one line as transcribe_line does (the same utterances with the
// same phonemes, the same diagnostics, false in the same cases) and keeps
// each utterance's words. A word that the text stage read from a written
// token it rewrote (a number, an abbreviation) gets that token as `written`.
bool transcribe_line_words(Speak& voice, const std::string& line,
                           std::vector<UtteranceRecord>& out);

// Prints the skipped-line diagnostic for an over-long line.
void report_long_line(unsigned long line_number, std::size_t max = kMaxInputLine);

// How far the synthesizer commands of a run may overlap.
struct SynthesizerLimits {
  bool serial = false;       // each command starts once the one before has ended
  std::size_t running = 16;  // otherwise, the most commands running at once
  // Texts waiting for their command take at most this much memory (one text
  // always fits); beyond it input waits.
  std::size_t queued_bytes = std::size_t{4} << 20;
  // The longest line of a voice that reads sentences (line_limits).
  std::size_t long_lines = kLongLines;
};

// The synthesizer commands of a run. Every text gets a command of its own,
// run as "/bin/sh -c COMMAND" with the text on its standard input; commands
// start in the order their texts came, as the limits allow, and a text is
// echoed on standard error once its command has started. A command that
// cannot be started, exits with a status other than 0 or is killed is
// reported with the input line it was started for.
class Synthesizers {
 public:
  Synthesizers(std::string command, SynthesizerLimits limits);
  ~Synthesizers();
  Synthesizers(const Synthesizers&) = delete;
  Synthesizers& operator=(const Synthesizers&) = delete;

  // Hands on the text of input line `line_number`: its command starts now,
  // or when the limits allow.
  void send(unsigned long line_number, std::string text);
  // Whether another text may be handed on without going over queued_bytes.
  bool has_room() const;
  // Nothing running and nothing waiting.
  bool idle() const { return running_.empty() && queue_.empty(); }

  // Adds the pipes that still have text to write, for POLLOUT.
  void watch(std::vector<pollfd>& fds) const;
  // Writes into the pipes that poll found ready.
  void write_ready(const std::vector<pollfd>& fds);
  // Collects the commands that have ended, reports those that failed, and
  // starts waiting ones as the limits allow. Never blocks.
  void collect();
  // Passes `signal` on to every command still running, closes their pipes
  // and drops the texts still waiting: the run is ending.
  void forward(int signal);

  // Whether some command failed or could not be started.
  bool failed() const { return failed_; }
  // The original signal mask, given back to every command.
  void set_child_mask(const sigset_t& mask);

 private:
  struct Waiting {
    unsigned long line;
    std::string text;
  };
  struct Running {
    pid_t pid;
    unsigned long line;
    int fd;  // write end of its input, -1 once all is written
    std::string text;
    std::size_t written;
  };
  void start_waiting();
  void start(Waiting item);
  void write_some(Running& r);

  std::string command_;
  SynthesizerLimits limits_;
  std::deque<Waiting> queue_;
  std::size_t queued_bytes_ = 0;
  std::vector<Running> running_;
  bool failed_ = false;
  bool ending_ = false;
  bool have_mask_ = false;
  sigset_t child_mask_;
};

// The read-transcribe-pipe loop: every line of standard input transcribed
// and sent to `command`. Returns the exit status: 0; exit_status::failure
// when standard input could not be read; exit_status::synthesizer when a
// command failed or could not be started; 128 + N when signal N (SIGINT,
// SIGTERM, SIGHUP) ended the run, after it was passed on to the commands
// still running and they have ended.
int speak_input(Speak& voice, const char* command, const SynthesizerLimits& limits);

// Keeps `voice` until the process ends, freeing the one kept before. A large
// tree freed node by node at exit costs a good part of what loading it did,
// and the system takes the memory back at once; the voice stays reachable
// through a static pointer, so leak checkers do not report it.
void keep_until_exit(std::unique_ptr<Speak> voice);
