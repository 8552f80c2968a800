// The programs' option parser and version.
#include "driver/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#ifndef VOXFRONT_VERSION
#error "VOXFRONT_VERSION is set by the build from the project version"
#endif

namespace {

// Help texts start in this column at most; a longer option name puts its
// text on the next line.
constexpr std::size_t kHelpColumn = 26;

std::string shortest(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// "a", "a or b", "a, b or c".
std::string alternatives(const std::vector<std::string>& choices) {
  std::string out;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) out += i + 1 == choices.size() ? " or " : ", ";
    out += choices[i];
  }
  return out;
}

}  // namespace

const char* voxfront_version() {
  return VOXFRONT_VERSION;
}

void keep_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

bool write_out(const std::string& program, const std::string& text, std::FILE* stream) {
  if (std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0)
    return true;
  std::fprintf(stderr, "%s: cannot write %s: %s\n", program.c_str(),
               stream == stdout ? "standard output" : "the output", std::strerror(errno));
  return false;
}

OptionParser::OptionParser(std::string program, std::string usage, std::string description)
    : program_(std::move(program)),
      usage_(std::move(usage)),
      description_(std::move(description)) {}

OptionParser::Option& OptionParser::add(const char* name, char short_name, const char* value_name,
                                        const char* help, Kind kind, void* target) {
  Option option;
  option.name = name;
  option.short_name = short_name;
  option.value_name = value_name == nullptr ? "" : value_name;
  option.help = help;
  option.kind = kind;
  option.target = target;
  options_.push_back(std::move(option));
  return options_.back();
}

void OptionParser::flag(const char* name, char short_name, const char* help, bool& target) {
  add(name, short_name, nullptr, help, Kind::flag, &target);
}

void OptionParser::text(const char* name, char short_name, const char* value_name, const char* help,
                        std::string& target) {
  Option& o = add(name, short_name, value_name, help, Kind::text, &target);
  o.shown_default = target;
}

void OptionParser::whole(const char* name, const char* value_name, const char* help, int& target,
                         int low, int high) {
  Option& o = add(name, 0, value_name, help, Kind::whole, &target);
  o.low = low;
  o.high = high;
  o.shown_default = std::to_string(target);
}

void OptionParser::decimal(const char* name, const char* value_name, const char* help,
                           double& target, double low, double high) {
  Option& o = add(name, 0, value_name, help, Kind::decimal, &target);
  o.low = low;
  o.high = high;
  o.shown_default = shortest(target);
}

void OptionParser::choice(const char* name, const char* help, std::string& target,
                          std::vector<std::string> choices) {
  std::string value_name;
  for (const std::string& c : choices) value_name += (value_name.empty() ? "" : "|") + c;
  Option& o = add(name, 0, value_name.c_str(), help, Kind::choice, &target);
  o.choices = std::move(choices);
  o.shown_default = target;
}

void OptionParser::short_name(char name) {
  if (!options_.empty()) options_.back().short_name = name;
}

void OptionParser::default_text(const char* text) {
  if (!options_.empty()) options_.back().shown_default = text;
}

OptionParser::Option* OptionParser::find_long(const std::string& name) {
  for (Option& o : options_)
    if (o.name == name) return &o;
  return nullptr;
}

OptionParser::Option* OptionParser::find_short(char name) {
  for (Option& o : options_)
    if (o.short_name != 0 && o.short_name == name) return &o;
  return nullptr;
}

int OptionParser::usage_error(const std::string& message) const {
  std::fprintf(stderr, "%s: %s\n%s", program_.c_str(), message.c_str(), usage_.c_str());
  return exit_status::usage;
}

std::optional<int> OptionParser::take(Option& option, const std::string& shown,
                                      const std::string& value) {
  switch (option.kind) {
    case Kind::flag:
      *static_cast<bool*>(option.target) = true;
      return std::nullopt;
    case Kind::text:
      if (value.empty()) return usage_error(shown + " wants a value");
      *static_cast<std::string*>(option.target) = value;
      return std::nullopt;
    case Kind::whole: {
      int v = 0;
      const char* end = value.data() + value.size();
      auto [at, error] = std::from_chars(value.data(), end, v);
      if (value.empty() || error != std::errc() || at != end || v < option.low || v > option.high)
        return usage_error(
            shown + " wants a whole number from " + std::to_string(static_cast<int>(option.low)) +
            " to " + std::to_string(static_cast<int>(option.high)) + ", not " + quoted(value));
      *static_cast<int*>(option.target) = v;
      return std::nullopt;
    }
    case Kind::decimal: {
      double v = 0;
      const char* end = value.data() + value.size();
      auto [at, error] = std::from_chars(value.data(), end, v);
      if (value.empty() || error != std::errc() || at != end || !std::isfinite(v) ||
          !(v >= option.low && v <= option.high))
        return usage_error(shown + " wants a number from " + shortest(option.low) + " to " +
                           shortest(option.high) + ", not " + quoted(value));
      *static_cast<double*>(option.target) = v;
      return std::nullopt;
    }
    case Kind::choice:
      for (const std::string& c : option.choices)
        if (value == c) {
          *static_cast<std::string*>(option.target) = value;
          return std::nullopt;
        }
      return usage_error(shown + " wants " + alternatives(option.choices) + ", not " +
                         quoted(value));
  }
  return std::nullopt;
}

std::optional<int> OptionParser::parse(int argc, char** argv, std::vector<std::string>& operands) {
  bool only_operands = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (only_operands || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_operands = true;
      continue;
    }
    std::string shown = arg;
    std::optional<std::string> attached;
    Option* option = nullptr;
    if (arg[1] == '-') {
      std::size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        shown = arg.substr(0, eq);
        attached = arg.substr(eq + 1);
      }
      if (!attached && shown == "--help") {
        if (!write_out(program_, help())) return exit_status::failure;
        return exit_status::success;
      }
      if (!attached && shown == "--version") {
        if (!write_out(program_, program_ + " " + voxfront_version() + "\n"))
          return exit_status::failure;
        return exit_status::success;
      }
      option = find_long(shown);
    } else if (arg.size() == 2) {
      if (arg == "-h") {
        if (!write_out(program_, help())) return exit_status::failure;
        return exit_status::success;
      }
      option = find_short(arg[1]);
    }
    if (option == nullptr) return usage_error("unknown option " + shown);
    if (option->seen) return usage_error(shown + " given twice");
    option->seen = true;
    std::string value;
    if (option->kind == Kind::flag) {
      if (attached) return usage_error(shown + " takes no value");
    } else if (attached) {
      value = *attached;
    } else {
      if (i + 1 >= argc) return usage_error(shown + " wants a value");
      value = argv[++i];
    }
    if (std::optional<int> status = take(*option, shown, value)) return status;
  }
  return std::nullopt;
}

std::string OptionParser::help() const {
  struct Row {
    std::string left, right;
  };
  std::vector<Row> rows;
  for (const Option& o : options_) {
    std::string left = o.short_name != 0 ? std::string("  -") + o.short_name + ", " : "      ";
    left += o.name;
    if (!o.value_name.empty()) left += " " + o.value_name;
    std::string right = o.help;
    if (o.kind == Kind::whole)
      right += " (" + std::to_string(static_cast<int>(o.low)) + " to " +
               std::to_string(static_cast<int>(o.high)) + ")";
    if (o.kind == Kind::decimal) right += " (" + shortest(o.low) + " to " + shortest(o.high) + ")";
    if (o.kind != Kind::flag && !o.shown_default.empty()) right += " [" + o.shown_default + "]";
    rows.push_back({left, right});
  }
  rows.push_back({"  -h, --help", "print this help and exit"});
  rows.push_back({"      --version", "print the version and exit"});

  std::size_t column = 0;
  for (const Row& r : rows)
    if (r.left.size() + 2 <= kHelpColumn && r.left.size() + 2 > column) column = r.left.size() + 2;

  std::string out = (synopsis_.empty() ? usage_ : synopsis_) + description_ + "Options:\n";
  for (const Row& r : rows) {
    out += r.left;
    if (r.left.size() + 2 > column)
      out += "\n" + std::string(column, ' ');
    else
      out += std::string(column - r.left.size(), ' ');
    // Continuation lines of a help text line up with its first line.
    for (char c : r.right) {
      out += c;
      if (c == '\n') out += std::string(column, ' ');
    }
    out += "\n";
  }
  return out + epilogue_;
}
