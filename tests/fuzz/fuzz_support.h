// Helpers shared by the fuzz targets: input splitting and scratch files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Cuts `text` at every line that reads exactly "%%%", so that one input can
// carry several files. Missing parts are empty.
std::vector<std::string> split_parts(std::string_view text, std::size_t count);

// A directory of this process for the files that a reader takes by path; it
// is removed at exit.
const std::string& scratch_dir();

// Writes `contents` to scratch_dir()/name and returns the path.
std::string write_scratch(const std::string& name, std::string_view contents);

// Aborts with `what` on standard error: a broken invariant is a finding.
[[noreturn]] void invariant_failed(const char* what);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
