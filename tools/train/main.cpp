// voxfront-train: letter-to-phone rules from a pronunciation dictionary.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "text/letter2phone.h"
#include "tool_io.h"
#include "trainer.h"

namespace {

const char* const kUsage =
    "usage: voxfront-train [options] DICTIONARY -o RULES [--exceptions FILE]\n"
    "       voxfront-train --test HELDOUT RULES\n"
    "       voxfront-train --split N DICTIONARY TRAIN HELDOUT\n"
    "Trains letter-to-phone rules on a dictionary, scores rules on held-out\n"
    "words, or splits a dictionary (every N-th word held out).\n"
    "Options (defaults in brackets):\n"
    "  -o, --output FILE    the rule file to write\n"
    "  --exceptions FILE    also write the entries the rules get wrong\n"
    "  --left N             letters of context before the current one [5]\n"
    "  --right N            letters of context after it [4]\n"
    "  --feedback N         earlier answers fed back as features [5]\n"
    "  --direction lr|rl    transcribe left to right or right to left [rl]\n"
    "  --min-split N        nodes of fewer letters are not split [2]\n"
    "  --criterion loo|ratio|gain  choose splits by the leave-one-out likelihood\n"
    "                       of the answers (and split only where it rises), by the\n"
    "                       gain ratio, or by the information gain [loo]\n"
    "  --smoothing A        added to every answer's count for loo, 0.01 to 100 [0.5]\n"
    "  --ratio-power P      the gain ratio divides by the split information to the\n"
    "                       power P, from 0 (plain gain) to 4 [0.8]\n"
    "  --default-power P    a switch's default is the answer that its values vote\n"
    "                       for, each with the weight of its letter count to the\n"
    "                       power P, from 0 (one vote each) to 4 (1: the majority) [0.3]\n"
    "  --max-chunk N        most phonemes one letter may stand for [2]\n"
    "  --iterations N       alignment passes [8]\n"
    "  --threads N          threads for growing the tree [cores, at most 16]\n"
    "  --quiet              no progress on standard error\n"
    "  -h, --help           this text\n";

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "voxfront-train: " << message << "\n" << kUsage;
  std::exit(2);
}

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "voxfront-train: " << message << "\n";
  std::exit(1);
}

int number(const std::string& option, const char* text, int low, int high) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || errno != 0 || v < low || v > high)
    usage_error(option + " wants a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not \"" + text + "\"");
  return static_cast<int>(v);
}

std::string shortest(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

double decimal(const std::string& option, const char* text, double low, double high) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text, &end);
  if (*text == '\0' || *end != '\0' || errno != 0 || !(v >= low && v <= high))
    usage_error(option + " wants a number from " + shortest(low) + " to " + shortest(high) +
                ", not \"" + text + "\"");
  return v;
}

// Why a file could not be read: the stream's exception tells it, or, when a
// loader has passed the error on as the stream's own failure, the errno of
// the read that failed (reading starts with errno 0).
std::string reason(const std::ios_base::failure& e) {
  const std::error_code& code = e.code();
  if (code.category() == std::generic_category() || code.category() == std::system_category())
    return code.message();
  return errno != 0 ? std::strerror(errno) : "read error";
}

// A dictionary as the voice would read it. A read error, or a field too long
// for the voice's reader (which would lose the rest of the file without a
// word), ends the program with a message; so does a file without entries.
std::vector<voxtrain::Entry> read_dictionary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot open " + path);
  in.exceptions(std::ios::badbit);
  voxtrain::LexiconCut cut;
  std::vector<voxtrain::Entry> entries;
  errno = 0;
  try {
    entries = voxtrain::read_lexicon(in, &cut);
  } catch (const std::ios_base::failure& e) {
    fail("cannot read " + path + ": " + reason(e));
  }
  if (cut.line != 0)
    fail(path + ":" + std::to_string(cut.line) + ": " + cut.what +
         " longer than 254 bytes: the voice's dictionary reader stops there, and the rest of "
         "the file is lost");
  if (entries.empty()) fail("no entries in " + path);
  return entries;
}

// The rules of a rule file, read by the system's own loader straight from the
// file, so that an endless file costs no more than the loader takes.
std::unique_ptr<Letter2Phone> read_rules(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot open " + path);
  in.exceptions(std::ios::badbit);
  errno = 0;
  try {
    return std::unique_ptr<Letter2Phone>(load_Letter2Phone(in));
  } catch (const std::ios_base::failure& e) {
    fail("cannot read " + path + ": " + reason(e));
  } catch (int) {
    // The loader has printed what is wrong.
    fail("cannot read the rules in " + path);
  }
}

void write_text(const std::string& path, const std::string& text) {
  if (!tool_io::write_file("voxfront-train", path, text)) std::exit(1);
}

std::string lexicon_text(const std::vector<voxtrain::Entry>& entries) {
  std::ostringstream out;
  voxtrain::write_lexicon(out, entries);
  return out.str();
}

std::unique_ptr<Letter2Phone> load(const std::string& text, const std::string& path) {
  try {
    return voxtrain::load_rules(text);
  } catch (int) {
    // The loader has printed what is wrong.
    fail("cannot read the rules in " + path);
  }
}

// A file written must not be one that is read, or the other one written.
struct Role {
  const char* name;
  const std::string& path;
};

void refuse_overlap(std::initializer_list<Role> outputs, std::initializer_list<Role> inputs) {
  for (auto out = outputs.begin(); out != outputs.end(); ++out) {
    if (out->path.empty()) continue;
    for (const Role& in : inputs)
      if (!in.path.empty() && tool_io::same_file(out->path, in.path))
        usage_error(std::string(out->name) + " " + out->path + " is also " + in.name);
    for (auto other = std::next(out); other != outputs.end(); ++other)
      if (!other->path.empty() && tool_io::same_file(out->path, other->path))
        usage_error(std::string(out->name) + " " + out->path + " is also " + other->name);
  }
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int run(int argc, char** argv) {
  voxtrain::TrainOptions options;
  unsigned cores = std::thread::hardware_concurrency();
  options.grow.threads = cores == 0 ? 1 : static_cast<int>(cores > 16 ? 16 : cores);
  std::string output, exceptions_path, test_path;
  int split_every = 0;
  bool quiet = false;
  std::vector<std::string> operands;

  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) usage_error(arg + " wants a value");
      return argv[++i];
    };
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "-o" || arg == "--output") {
      output = value();
    } else if (arg == "--exceptions") {
      exceptions_path = value();
    } else if (arg == "--test") {
      test_path = value();
    } else if (arg == "--split") {
      split_every = number(arg, value(), 2, 1000000);
    } else if (arg == "--left") {
      options.layout.left = number(arg, value(), 0, 20);
    } else if (arg == "--right") {
      options.layout.right = number(arg, value(), 0, 20);
    } else if (arg == "--feedback") {
      options.layout.feedback = number(arg, value(), 0, 20);
    } else if (arg == "--direction") {
      std::string d = value();
      if (d != "lr" && d != "rl") usage_error("--direction wants lr or rl, not \"" + d + "\"");
      options.layout.right_to_left = d == "rl";
    } else if (arg == "--min-split") {
      options.grow.min_split = number(arg, value(), 1, 1000000);
    } else if (arg == "--max-chunk") {
      options.align.max_chunk = number(arg, value(), 1, 4);
    } else if (arg == "--iterations") {
      options.align.iterations = number(arg, value(), 0, 100);
    } else if (arg == "--threads") {
      options.grow.threads = number(arg, value(), 1, 256);
    } else if (arg == "--chunk-penalty") {
      options.align.chunk_penalty = std::atof(value());
    } else if (arg == "--ratio-power") {
      options.grow.ratio_power = decimal(arg, value(), 0, 4);
    } else if (arg == "--default-power") {
      options.grow.default_power = decimal(arg, value(), 0, 4);
    } else if (arg == "--criterion") {
      std::string c = value();
      if (c != "loo" && c != "gain" && c != "ratio")
        usage_error("--criterion wants loo, ratio or gain, not \"" + c + "\"");
      options.grow.criterion = c == "loo"     ? voxtrain::Criterion::leave_one_out
                               : c == "ratio" ? voxtrain::Criterion::ratio
                                              : voxtrain::Criterion::gain;
    } else if (arg == "--smoothing") {
      options.grow.smoothing = decimal(arg, value(), 0.01, 100);
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      usage_error("unknown option " + arg);
    } else {
      operands.push_back(arg);
    }
  }
  std::ostream* progress = quiet ? nullptr : &std::cerr;

  if (split_every > 0) {
    if (operands.size() != 3 || !output.empty() || !test_path.empty())
      usage_error("--split wants DICTIONARY TRAIN HELDOUT");
    refuse_overlap({{"the training file", operands[1]}, {"the held-out file", operands[2]}},
                   {{"the dictionary", operands[0]}});
    std::vector<voxtrain::Entry> kept, held_out;
    voxtrain::split(read_dictionary(operands[0]), split_every, kept, held_out);
    write_text(operands[1], lexicon_text(kept));
    write_text(operands[2], lexicon_text(held_out));
    if (progress != nullptr)
      *progress << "voxfront-train: " << kept.size() << " words kept, " << held_out.size()
                << " held out" << std::endl;
    return 0;
  }

  if (!test_path.empty() && output.empty()) {
    if (operands.size() != 1) usage_error("--test wants HELDOUT RULES");
    std::vector<voxtrain::Entry> held_out = read_dictionary(test_path);
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Letter2Phone> rules = read_rules(operands[0]);
    if (progress != nullptr)
      *progress << "voxfront-train: rules loaded in " << seconds_since(start) << " s" << std::endl;
    voxtrain::score(*rules, held_out).print(std::cout);
    return 0;
  }

  if (operands.size() != 1) usage_error("one DICTIONARY to train on");
  if (output.empty()) usage_error("no rule file named (-o RULES)");
  refuse_overlap({{"the rule file", output}, {"the exception file", exceptions_path}},
                 {{"the dictionary", operands[0]}, {"the held-out file", test_path}});
  auto start = std::chrono::steady_clock::now();
  std::vector<voxtrain::Entry> entries = read_dictionary(operands[0]);
  // Read before anything is written, so that a faulty file costs no training.
  std::vector<voxtrain::Entry> held_out;
  if (!test_path.empty()) held_out = read_dictionary(test_path);
  voxtrain::Rules rules;
  try {
    rules = voxtrain::train(entries, options, progress);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    fail(e.what());
  }
  std::string text = voxtrain::rule_file(rules, options, entries.size());
  write_text(output, text);
  if (progress != nullptr)
    *progress << "voxfront-train: wrote " << output << " (" << text.size() << " bytes) after "
              << seconds_since(start) << " s" << std::endl;

  // Everything below reads the rules back through the system's own loader, so
  // that what is checked is what the voice will do.
  if (!exceptions_path.empty() || !test_path.empty()) {
    std::unique_ptr<Letter2Phone> loaded = load(text, output);
    if (!exceptions_path.empty()) {
      std::vector<voxtrain::Entry> wrong = voxtrain::exceptions(*loaded, entries);
      write_text(exceptions_path, lexicon_text(wrong));
      if (progress != nullptr)
        *progress << "voxfront-train: " << wrong.size() << " of " << entries.size()
                  << " words need the exception dictionary" << std::endl;
    }
    if (!test_path.empty()) voxtrain::score(*loaded, held_out).print(std::cout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    int status = run(argc, argv);
    // The scores and the help text are lost when standard output fails.
    if (status == 0 && !tool_io::finish_standard_output("voxfront-train")) return 1;
    return status;
  } catch (const std::bad_alloc&) {
    std::cerr << "voxfront-train: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "voxfront-train: " << e.what() << "\n";
  }
  return 1;
}
