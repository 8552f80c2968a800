// voxfront: text on standard input to phoneme-file text for a diphone synthesizer.
#include <cstdio>
#include <exception>
#include <new>

#include "driver/driver.h"

int main(int argc, char** argv) {
  try {
    return voxfront_main(argc, argv);
  } catch (const std::bad_alloc&) {
    // Loading and every line catch their own; this is the last resort.
    std::fputs("Out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return 3;
}
