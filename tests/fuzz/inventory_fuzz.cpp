// Fuzz target: the phoneme inventory reader and its questions.
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "inventory/zphoneme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(fuzz::as_text(data, size)));
  ZPhoneme inventory(in);
  for (const auto& [symbol, phone] : inventory.entries()) {
    if (symbol.empty()) fuzz::invariant_failed("inventory entry with an empty symbol");
    if (inventory.is_a(symbol, 'V') != (phone.attributes.find('V') != std::string::npos))
      fuzz::invariant_failed("is_a disagrees with the attribute string");
    PhonemePlus phoneme;
    phoneme.name = symbol;
    if (&inventory.zscore(phoneme) != &phone)
      fuzz::invariant_failed("zscore returns another entry");
    inventory.is_a(symbol, "VZ");
  }
  for (const char* symbol : {"", "a", "_", "#"}) {
    try {
      inventory.is_a(symbol, 'V');
      inventory.zscore(PhonemePlus(symbol));
    } catch (int) {
    }
  }
  return 0;
}
