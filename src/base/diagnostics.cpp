// Diagnostics: print, record the code, and (for fatal ones) raise it.
#include "base/diagnostics.h"

#include <cstdarg>
#include <cstdio>

thread_local int lasterr_code = 0;

namespace {

// Where the calling thread's diagnostics go instead of standard error, if anywhere.
thread_local std::string* collected = nullptr;

void print(const char* format, va_list args) {
  if (collected == nullptr) {
    std::vfprintf(stderr, format, args);
    return;
  }
  va_list again;
  va_copy(again, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format, again);
  va_end(again);
  if (n < 0) return;
  const auto size = static_cast<std::size_t>(n);
  if (size < sizeof small) {
    collected->append(small, size);
    return;
  }
  const std::size_t old_size = collected->size();
  collected->resize(old_size + size + 1);
  std::vsnprintf(collected->data() + old_size, size + 1, format, args);
  collected->resize(old_size + size);
}

}  // namespace

void fatal_message(int code, const char* format, ...) {
  lasterr_code = code;
  va_list args;
  va_start(args, format);
  print(format, args);
  va_end(args);
  throw code;
}

void warning_message(int code, const char* format, ...) {
  lasterr_code = code;
  va_list args;
  va_start(args, format);
  print(format, args);
  va_end(args);
}

void write_diagnostic(std::string_view text) {
  if (collected != nullptr)
    collected->append(text);
  else
    std::fwrite(text.data(), 1, text.size(), stderr);
}

DiagnosticsInto::DiagnosticsInto(std::string& into) : previous_(collected) {
  collected = &into;
}

DiagnosticsInto::~DiagnosticsInto() {
  collected = previous_;
}
