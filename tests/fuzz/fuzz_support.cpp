#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

std::vector<std::string> split_parts(std::string_view text, std::size_t count) {
  std::vector<std::string> parts(count);
  std::size_t part = 0, start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t line_end = end == std::string_view::npos ? text.size() : end;
    std::string_view line = text.substr(start, line_end - start);
    if (line == "%%%" && part + 1 < count) {
      ++part;
    } else {
      parts[part].append(line);
      if (end != std::string_view::npos) parts[part].push_back('\n');
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

namespace {

struct ScratchDir {
  std::string path;
  ScratchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/voxfront-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& scratch_dir() {
  static const ScratchDir dir;
  return dir.path;
}

std::string write_scratch(const std::string& name, std::string_view contents) {
  std::string path = scratch_dir() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  out.close();
  if (!out) invariant_failed("cannot write a scratch file");
  return path;
}

void invariant_failed(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
