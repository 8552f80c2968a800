// Fuzz target: the phoneme-file reader (it takes a path, so the input goes
// through a scratch file), then carrier insertion into what it read.
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "phonemes/phofile.h"
#include "phonemes/phoneme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz::write_scratch("input.pho", "");
  fuzz::write_scratch("input.pho", fuzz::as_text(data, size));
  LPhonemePlus carrier;
  try {
    carrier.ReadPhofile(path.c_str());
  } catch (int) {
  }
  std::ostringstream written;
  written << carrier;

  double base = 0, range = 0, factor = 0;
  if (carrier.get_param_insert(base, range, factor) == 1) {
    LPhonemePlus target;
    target.emplace_back("a");
    target.emplace_back("b1");
    std::size_t before = carrier.size();
    carrier.insert_target(target);
    if (carrier.size() != before + 1) fuzz::invariant_failed("insertion lost or added records");
  }

  std::istringstream in(std::string(fuzz::as_text(data, size)));
  PhonemePlus record;
  try {
    while (in_phofile(in, record)) record.erase();
  } catch (int) {
  }
  return 0;
}
