// Language configuration file and the voice factory.
#pragma once

#include <istream>
#include <string>

#include "voice/speak.h"

// The five values of a configuration file, read raw.
struct VoiceConfig {
  std::string language, inventory, dictionary, rules, dba;
};

// Reads the first five lines of the configuration file at `path`, each at
// most 254 characters; missing lines read as empty. Raises -1 ("Speak
// initialization fails: %s\n") when the file cannot be opened.
VoiceConfig read_config(const char* path);

// Builds the voice that the five-line configuration file at `path` describes.
// Raises -1 ("Speak initialization fails: %s\n", "Unknown language %s\n").
// A file that opens but cannot be read gives "Speak initialization fails: %s\n"
// with its path too, and running out of memory "Out of memory\n".
Speak* load_Speak(const char* path);

// What load_Speak does once it has read the configuration: opens the three
// data files, in order, and builds the voice. When `inventory_copy` is given,
// it receives the inventory file's text as far as the inventory loader reads
// it, and the inventory is built from that copy.
Speak* load_voice(const VoiceConfig& config, std::string* inventory_copy = nullptr);

// Builds the voice class of `language` (American, Arabic, Dutch, French, Spanish).
Speak* new_Speak(const char* language, std::istream& inventory, std::istream& dictionary,
                 std::istream& rules, const char* dba);
