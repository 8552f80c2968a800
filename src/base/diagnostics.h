// Diagnostics: every error of the system is printed here and raised as an int.
#pragma once

#include <string>
#include <string_view>

// Code of the most recent diagnostic of the calling thread; 0 until one is
// given. Each thread has its own, so that two threads that each run their own
// voice never write the same one.
extern thread_local int lasterr_code;

// Prints the printf-formatted message to standard error, exactly as formatted
// (no prefix, no newline added), then throws `code` as an int.
[[noreturn]] void fatal_message(int code, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Same as fatal_message, but returns normally after printing.
void warning_message(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes `text` where the calling thread's diagnostics go, as it stands.
void write_diagnostic(std::string_view text);

// While one is alive, the diagnostics of the calling thread are appended to
// `into` instead of going to standard error: a thread that transcribes lines
// for another to report keeps them, so that they come out in input order.
class DiagnosticsInto {
 public:
  explicit DiagnosticsInto(std::string& into);
  ~DiagnosticsInto();
  DiagnosticsInto(const DiagnosticsInto&) = delete;
  DiagnosticsInto& operator=(const DiagnosticsInto&) = delete;

 private:
  std::string* previous_;
};
