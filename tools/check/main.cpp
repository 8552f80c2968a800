// voxfront-check CONFIG: loads a voice as voxfront does and reports what in
// its files would fail at run time or is silently skipped.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "driver/config.h"
#include "tool_io.h"
#include "voice_check.h"

namespace {

constexpr int kFails = 1;   // something in the voice fails at run time
constexpr int kBroken = 2;  // the voice does not load, or the check cannot be done

int run(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s CONFIG\n", argv[0]);
    return kBroken;
  }
  try {
    VoiceConfig config = read_config(argv[1]);
    std::string inventory_text;
    std::unique_ptr<Speak> voice(load_voice(config, &inventory_text));
    CheckReport report = check_voice(config, inventory_text, *voice);
    print_report(std::cout, report);
    if (!tool_io::finish_standard_output("voxfront-check")) return kBroken;
    return report.run_time_failures() > 0 ? kFails : 0;
  } catch (int) {
    return kBroken;  // the loader's diagnostic has been printed
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("voxfront-check: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "voxfront-check: %s\n", e.what());
  }
  return kBroken;
}
