// Language configuration file and the voice factory.
#pragma once

#include <istream>

#include "voice/speak.h"

// Builds the voice that the five-line configuration file at `path` describes.
// Raises -1 ("Speak initialization fails: %s\n", "Unknown language %s\n").
Speak* load_Speak(const char* path);

// Builds the voice class of `language` (American, Arabic, Dutch, French, Spanish).
Speak* new_Speak(const char* language, std::istream& inventory, std::istream& dictionary,
                 std::istream& rules, const char* dba);
