// Diagnostics: print, record the code, and (for fatal ones) raise it.
#include "base/diagnostics.h"

#include <cstdarg>
#include <cstdio>

thread_local int lasterr_code = 0;

void fatal_message(int code, const char* format, ...) {
  lasterr_code = code;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  throw code;
}

void warning_message(int code, const char* format, ...) {
  lasterr_code = code;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}
