// What the tools share for their files: lines read with a bound, outputs
// written whole or not at all, and standard output checked at the end.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tool_io {

// The lines of one input, a file or standard input, each at most `limit`
// bytes. A longer line is not kept: it ends the reading, so that an endless
// line (such as /dev/zero) costs no memory.
class LineInput {
 public:
  LineInput(const char* program, std::size_t limit) : program_(program), limit_(limit) {}
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  // Opens `path`, or standard input for "-". Prints
  // "PROGRAM: cannot open WHATPATH: reason" and returns false when it cannot;
  // `what` ("carrier ", say) names the file in the messages.
  bool open(const std::string& path, const char* what = "");
  // Reads standard input, shown as "standard input".
  void open_standard_input();

  enum class Result { line, end, too_long, error };
  // The next line without its newline; a last line without one counts.
  Result next(std::string& line);
  // Number of the line last read, from 1 (for too_long, the long line's).
  unsigned long number() const { return number_; }
  // "standard input" or the path.
  const std::string& name() const { return name_; }
  std::size_t limit() const { return limit_; }
  // Prints why reading stopped, for too_long and error:
  // "PROGRAM: NAME:N: line longer than L characters" or
  // "PROGRAM: cannot read WHATNAME: reason".
  void report(Result result) const;

 private:
  const char* program_;
  const char* what_ = "";
  std::size_t limit_;
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string name_;
  unsigned long number_ = 0;
  int error_ = 0;
};

// Writes `text` to `path` whole or not at all: into a new file beside it,
// which replaces it by a rename once everything is written and on the disk,
// so that a failed write leaves the old file as it was. A path that names
// something other than a regular file (a device such as /dev/null, a pipe)
// is written in place; a symbolic link is followed. Prints
// "PROGRAM: cannot write PATH: reason" and returns false on failure.
bool write_file(const char* program, const std::string& path, std::string_view text);

// Flushes standard output. Prints "PROGRAM: cannot write standard output: reason"
// and returns false when anything written to it was lost.
bool finish_standard_output(const char* program);

// Whether two paths name the same file: two files that exist by their
// identity, else by their absolute paths with ".", ".." and links resolved.
// "-" stands for standard input.
bool same_file(const std::string& a, const std::string& b);

}  // namespace tool_io
