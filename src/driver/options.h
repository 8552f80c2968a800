// What the six programs share at their command line: a small table-driven
// option parser, and the version.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "driver/exit_status.h"

// The version of the programs, from the build.
const char* voxfront_version();

// A program's options as a table. Every option has a long name; a short one
// is optional. Values come as "--name VALUE" or "--name=VALUE" ("-o VALUE"
// for a short name); numbers are checked against their range and must be
// finite. "--" ends the options, and "-" alone is an operand (standard
// input). "-h"/"--help" and "--version" are always there.
class OptionParser {
 public:
  // `program` names the program in messages and in --version. `usage` is the
  // synopsis printed after a command-line error and at the top of --help;
  // `description` follows it in --help, before the list of options.
  OptionParser(std::string program, std::string usage, std::string description);

  // An option without a value.
  void flag(const char* name, char short_name, const char* help, bool& target);
  // An option with a text value (not empty).
  void text(const char* name, char short_name, const char* value_name, const char* help,
            std::string& target);
  // A whole number from `low` to `high`.
  void whole(const char* name, const char* value_name, const char* help, int& target, int low,
             int high);
  // A finite number from `low` to `high`.
  void decimal(const char* name, const char* value_name, const char* help, double& target,
               double low, double high);
  // One of `choices`, stored as given.
  void choice(const char* name, const char* help, std::string& target,
              std::vector<std::string> choices);
  // A short name ("-j") for the option added last.
  void short_name(char name);
  // What --help shows as the default of the option added last, in place of
  // the target's value at the time it was added.
  void default_text(const char* text);
  // Text printed by --help after the list of options.
  void epilogue(std::string text) { epilogue_ = std::move(text); }
  // The synopsis at the top of --help, when it differs from the usage.
  void help_synopsis(std::string text) { synopsis_ = std::move(text); }

  // Parses the arguments after argv[0]. Returns nothing when the program goes
  // on with `operands`; otherwise the status to end with, after --help or
  // --version have printed (status 0) or an error has been reported.
  std::optional<int> parse(int argc, char** argv, std::vector<std::string>& operands);

  // "PROGRAM: message" and the usage on standard error; returns the usage status.
  int usage_error(const std::string& message) const;
  // The usage, the description, the options and the epilogue.
  std::string help() const;
  const std::string& usage() const { return usage_; }
  const std::string& program() const { return program_; }

 private:
  enum class Kind { flag, text, whole, decimal, choice };
  struct Option {
    std::string name;
    char short_name = 0;
    std::string value_name;
    std::string help;
    Kind kind = Kind::flag;
    void* target = nullptr;
    double low = 0, high = 0;
    std::vector<std::string> choices;
    std::string shown_default;
    bool seen = false;
  };
  Option& add(const char* name, char short_name, const char* value_name, const char* help,
              Kind kind, void* target);
  Option* find_long(const std::string& name);
  Option* find_short(char name);
  // Stores `value` into the option's target, or reports why it cannot.
  std::optional<int> take(Option& option, const std::string& shown, const std::string& value);

  std::string program_, usage_, description_, epilogue_, synopsis_;
  std::vector<Option> options_;
};

// Writes `text` to `stream` and flushes it; false (with a message naming
// `program`) when the write fails, so that even --help reports a full disk.
bool write_out(const std::string& program, const std::string& text, std::FILE* stream = stdout);

// Puts /dev/null, opened the wrong way round, on standard input, output or
// error when the program was started with it closed: a file opened later
// cannot take its place, and every use of it still fails as it would have.
void keep_standard_descriptors();
