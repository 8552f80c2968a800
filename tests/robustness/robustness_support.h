// A small voice for the robustness tests, built from strings.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "driver/config.h"
#include "phonemes/phoneme.h"
#include "voice/speak.h"

namespace robustness {

// Whether the programs are built with AddressSanitizer, which reserves more
// address space than a memory limit for the programs leaves.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

inline constexpr const char* kInventory =
    "_ 100 0\n"
    "a 100 20 V\n"
    "d 60 10\n"
    "m 60 10\n"
    "x 80 10 V\n"
    "y 70 10 Z\n";

inline constexpr const char* kDictionary = "ma m a1\n";

// Each letter a, d, m, x, y stands for itself; others are silent.
inline constexpr const char* kRules = "\n[1 _ a a d d m m x x y y ]\n";

inline std::unique_ptr<Speak> make_voice(const std::string& inventory = kInventory,
                                         const std::string& dictionary = kDictionary,
                                         const std::string& rules = kRules,
                                         const char* language = "American") {
  std::istringstream inv(inventory), dic(dictionary), rul(rules);
  return std::unique_ptr<Speak>(new_Speak(language, inv, dic, rul, "ROBUSTVOICE"));
}

// The names of a list joined by "|".
inline std::string names(const LPhonemePlus& phonemes) {
  std::string joined;
  for (const PhonemePlus& p : phonemes) {
    if (!joined.empty()) joined += '|';
    joined += p.name;
  }
  return joined;
}

}  // namespace robustness
