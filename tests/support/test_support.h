// Shared helpers for the tests: fatal diagnostics, temporary files, processes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace test_support {

// What a call raised and printed on standard error.
struct Fatal {
  bool raised = false;
  int code = 0;
  std::string message;
};

// Runs `body`, capturing standard error and any int it throws.
Fatal capture_fatal(const std::function<void()>& body);

// Success when `got` is the fatal diagnostic `code` with `message` on
// standard error; otherwise a failure that says what came instead.
testing::AssertionResult is_fatal(const char* statement, const Fatal& got, int code,
                                  const std::string& message);

// Path of a fixture under tests/data.
std::string data_path(const std::string& name);
// Path of a built program (voxfront, voxfront-insert, ...).
std::string program_path(const std::string& name);
// Path of a file in the source tree.
std::string source_path(const std::string& name);

// A fresh temporary directory, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes `contents` to a file in the directory and returns its path.
  std::string write(const std::string& name, const std::string& contents) const;
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string read_file(const std::string& path);

// Result of running a program to completion.
struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// Runs `argv` with `input` on standard input. `env` entries ("NAME=value")
// are added to the environment; `unset` names are removed from it.
ProcessResult run_process(const std::vector<std::string>& argv, const std::string& input,
                          const std::vector<std::string>& env = {},
                          const std::vector<std::string>& unset = {}, const std::string& cwd = "");

}  // namespace test_support

// Expects `statement` to raise the fatal diagnostic `code`, having printed
// exactly `message` on standard error.
#define EXPECT_FATAL(statement, code, message) \
  EXPECT_TRUE(::test_support::is_fatal(        \
      #statement, ::test_support::capture_fatal([&] { (void)(statement); }), (code), (message)))
