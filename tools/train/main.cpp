// voxfront-train: letter-to-phone rules from a pronunciation dictionary.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "driver/options.h"
#include "text/letter2phone.h"
#include "tool_io.h"
#include "trainer.h"

namespace {

constexpr const char* kProgram = "voxfront-train";

constexpr const char* kUsage =
    "Usage: voxfront-train [options] DICTIONARY -o RULES [--exceptions FILE]\n"
    "       voxfront-train --test HELDOUT RULES\n"
    "       voxfront-train --split N DICTIONARY TRAIN HELDOUT\n";

constexpr const char* kDescription =
    "\n"
    "Trains letter-to-phone rules on a dictionary, scores rules on held-out\n"
    "words, or splits a dictionary (every N-th word held out). \"-\" stands for\n"
    "standard input in place of one file that is read.\n"
    "\n";

constexpr const char* kEpilogue =
    "\n"
    "Exit status: 0 on success, 1 for a wrong command line, 4 when a file cannot be\n"
    "read, used or written, or training fails.\n";

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "voxfront-train: " << message << "\n";
  std::exit(exit_status::failure);
}

// What the command line asks for.
struct Command {
  voxtrain::TrainOptions options;
  std::string output, exceptions_path, test_path;
  int split_every = 0;
  bool quiet = false;
  std::vector<std::string> operands;
};

// The options as one table; returns the status to end with when the program
// does not go on.
std::optional<int> parse_command(int argc, char** argv, Command& c) {
  unsigned cores = std::thread::hardware_concurrency();
  c.options.grow.threads = cores == 0 ? 1 : static_cast<int>(cores > 16 ? 16 : cores);
  std::string direction = c.options.layout.right_to_left ? "rl" : "lr";
  std::string criterion = "loo";
  voxtrain::TrainOptions& o = c.options;

  OptionParser p(kProgram, kUsage, kDescription);
  p.text("--output", 'o', "FILE", "the rule file to write", c.output);
  p.text("--exceptions", 0, "FILE", "also write the entries the rules get wrong",
         c.exceptions_path);
  p.text("--test", 0, "HELDOUT", "score rules on the held-out words of HELDOUT", c.test_path);
  p.whole("--split", "N", "hold out every N-th word of DICTIONARY", c.split_every, 2, 1000000);
  p.default_text("");
  p.whole("--left", "N", "letters of context before the current one", o.layout.left, 0, 20);
  p.whole("--right", "N", "letters of context after it", o.layout.right, 0, 20);
  p.whole("--feedback", "N", "earlier answers fed back as features", o.layout.feedback, 0, 20);
  p.choice("--direction", "transcribe left to right or right to left", direction, {"lr", "rl"});
  p.whole("--min-split", "N", "nodes of fewer letters are not split", o.grow.min_split, 1, 1000000);
  p.choice("--criterion",
           "choose splits by the leave-one-out likelihood of the\n"
           "answers (and split only where it rises), by the gain\n"
           "ratio, or by the information gain",
           criterion, {"loo", "ratio", "gain"});
  p.decimal("--smoothing", "A", "added to each answer's count (loo)", o.grow.smoothing, 0.01, 100);
  p.decimal("--ratio-power", "P",
            "the gain ratio divides by the split information to\n"
            "the power P, 0 giving the plain gain",
            o.grow.ratio_power, 0, 4);
  p.decimal("--default-power", "P",
            "a switch's default is the answer that its values vote\n"
            "for, each weighted by its letter count to the power P:\n"
            "0 gives one vote each, 1 the majority",
            o.grow.default_power, 0, 4);
  p.whole("--max-chunk", "N", "most phonemes one letter may stand for", o.align.max_chunk, 1, 4);
  p.decimal("--chunk-penalty", "W",
            "weight of a letter standing for several phonemes\n"
            "in the alignment, against one letter per\n"
            "phoneme",
            o.align.chunk_penalty, 0.001, 1);
  p.whole("--iterations", "N", "alignment passes", o.align.iterations, 0, 100);
  p.whole("--threads", "N", "threads growing the tree", o.grow.threads, 1, 256);
  p.default_text("cores, at most 16");
  p.flag("--quiet", 0, "no progress on standard error", c.quiet);
  p.epilogue(kEpilogue);

  if (std::optional<int> status = p.parse(argc, argv, c.operands)) return status;
  o.layout.right_to_left = direction == "rl";
  o.grow.criterion = criterion == "loo"     ? voxtrain::Criterion::leave_one_out
                     : criterion == "ratio" ? voxtrain::Criterion::ratio
                                            : voxtrain::Criterion::gain;

  // Standard input can be read once.
  if (c.test_path == "-" && !c.operands.empty() && c.operands[0] == "-")
    return p.usage_error("standard input (\"-\") can be read only once");

  if (c.split_every > 0) {
    if (c.operands.size() != 3 || !c.output.empty() || !c.test_path.empty())
      return p.usage_error("--split wants DICTIONARY TRAIN HELDOUT");
  } else if (!c.test_path.empty() && c.output.empty()) {
    if (c.operands.size() != 1) return p.usage_error("--test wants HELDOUT RULES");
  } else {
    if (c.operands.size() != 1) return p.usage_error("one DICTIONARY to train on");
    if (c.output.empty()) return p.usage_error("no rule file named (-o RULES)");
  }
  return std::nullopt;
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
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) fail("cannot open " + path);
    in = &file;
  }
  in->exceptions(std::ios::badbit);
  voxtrain::LexiconCut cut;
  std::vector<voxtrain::Entry> entries;
  errno = 0;
  try {
    entries = voxtrain::read_lexicon(*in, &cut);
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
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) fail("cannot open " + path);
    in = &file;
  }
  in->exceptions(std::ios::badbit);
  errno = 0;
  try {
    return std::unique_ptr<Letter2Phone>(load_Letter2Phone(*in));
  } catch (const std::ios_base::failure& e) {
    fail("cannot read " + path + ": " + reason(e));
  } catch (int) {
    // The loader has printed what is wrong.
    fail("cannot read the rules in " + path);
  }
}

void write_text(const std::string& path, const std::string& text) {
  if (!tool_io::write_file("voxfront-train", path, text)) std::exit(exit_status::failure);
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

[[noreturn]] void refuse(const std::string& message) {
  std::cerr << "voxfront-train: " << message << "\n";
  std::exit(exit_status::usage);
}

void refuse_overlap(std::initializer_list<Role> outputs, std::initializer_list<Role> inputs) {
  for (auto out = outputs.begin(); out != outputs.end(); ++out) {
    if (out->path.empty()) continue;
    for (const Role& in : inputs)
      if (!in.path.empty() && tool_io::same_file(out->path, in.path))
        refuse(std::string(out->name) + " " + out->path + " is also " + in.name);
    for (auto other = std::next(out); other != outputs.end(); ++other)
      if (!other->path.empty() && tool_io::same_file(out->path, other->path))
        refuse(std::string(out->name) + " " + out->path + " is also " + other->name);
  }
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int run(int argc, char** argv) {
  Command command;
  if (std::optional<int> status = parse_command(argc, argv, command)) return *status;
  voxtrain::TrainOptions& options = command.options;
  const std::string& output = command.output;
  const std::string& exceptions_path = command.exceptions_path;
  const std::string& test_path = command.test_path;
  const std::vector<std::string>& operands = command.operands;
  std::ostream* progress = command.quiet ? nullptr : &std::cerr;

  if (command.split_every > 0) {
    refuse_overlap({{"the training file", operands[1]}, {"the held-out file", operands[2]}},
                   {{"the dictionary", operands[0]}});
    std::vector<voxtrain::Entry> kept, held_out;
    voxtrain::split(read_dictionary(operands[0]), command.split_every, kept, held_out);
    write_text(operands[1], lexicon_text(kept));
    write_text(operands[2], lexicon_text(held_out));
    if (progress != nullptr)
      *progress << "voxfront-train: " << kept.size() << " words kept, " << held_out.size()
                << " held out" << std::endl;
    return 0;
  }

  if (!test_path.empty() && output.empty()) {
    std::vector<voxtrain::Entry> held_out = read_dictionary(test_path);
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Letter2Phone> rules = read_rules(operands[0]);
    if (progress != nullptr)
      *progress << "voxfront-train: rules loaded in " << seconds_since(start) << " s" << std::endl;
    voxtrain::score(*rules, held_out).print(std::cout);
    return 0;
  }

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
  keep_standard_descriptors();
  try {
    int status = run(argc, argv);
    // The scores and the help text are lost when standard output fails.
    if (status == 0 && !tool_io::finish_standard_output("voxfront-train")) return exit_status::failure;
    return status;
  } catch (const std::bad_alloc&) {
    std::cerr << "voxfront-train: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "voxfront-train: " << e.what() << "\n";
  }
  return exit_status::failure;
}
