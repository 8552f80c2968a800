// A small voice kept in the fuzz targets themselves, so that they need no
// files at run time.
#pragma once

namespace fuzz {

inline constexpr const char* kVoiceInventory =
    "## symbol mean deviation attributes\n"
    "_ 100 0\n"
    "a 100 20 V\n"
    "i 80 10 V\n"
    "e 90 15 V\n"
    "m 60 10\n"
    "n 50 10 Z\n"
    "t 70 15\n"
    "k 65 10\n"
    "s 75 10\n";

inline constexpr const char* kVoiceDictionary =
    "ma m a1\n"
    "tina t i n a\n"
    "kes k e1 s\n"
    "bad m x a\n"
    "silent \n";

inline constexpr const char* kVoiceRules =
    "## each letter as itself, x as k+s, h silent\n"
    "\n"
    "[1 _ a a e e i i m m n n t t k k s s x k+s h _ ]\n";

inline constexpr const char* kLanguages[] = {"American", "French", "Arabic"};

}  // namespace fuzz
