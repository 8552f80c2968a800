// voxfront-check CONFIG: loads a voice as voxfront does and reports what in
// its files would fail at run time or is silently skipped.
#include <cstdio>
#include <iostream>
#include <memory>

#include "driver/config.h"
#include "voice_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s CONFIG\n", argv[0]);
    return 2;
  }
  try {
    std::unique_ptr<Speak> voice(load_Speak(argv[1]));
    CheckReport report = check_voice(argv[1], *voice);
    print_report(std::cout, report);
    return report.run_time_failures() > 0 ? 1 : 0;
  } catch (int) {
    return 2;  // the loader's diagnostic has been printed
  }
}
