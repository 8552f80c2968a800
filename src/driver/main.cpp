// voxfront: text on standard input to phoneme-file text for a diphone synthesizer.
#include "driver/driver.h"

int main(int argc, char** argv) {
  return voxfront_main(argc, argv);
}
