// Language configuration file and the voice factory.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "voice/speak.h"

// A voice option: a line after the fifth, "name value".
struct VoiceOption {
  std::string name, value;
  unsigned line = 0;  // its line in the file, from 1
};

// The five values of a configuration file, read raw, and the voice options
// of the lines after them.
struct VoiceConfig {
  std::string language, inventory, dictionary, rules, dba;
  std::vector<VoiceOption> options;
  std::string path;  // of the configuration file, for messages
};

// What the options ask of the voice. A five-line configuration asks nothing:
// the voice then reads its text exactly as the tokenizer does.
struct VoiceSettings {
  std::string text;              // "english", "french"...: the text stage's language; empty: none
  std::string encoding = "latin1";  // the bytes of the voice's data: latin1 or ascii
  bool sentences = false;        // lines are cut into sentences, with pauses
};

// Reads the first five lines of the configuration file at `path`, each at
// most 254 characters; missing lines read as empty. The lines after them
// are voice options (at most kMaxOptionLines of them, blank lines and lines
// starting with "#" aside). Raises -1 ("Speak initialization fails: %s\n")
// when the file cannot be opened.
VoiceConfig read_config(const char* path);

constexpr unsigned kMaxOptionLines = 64;

// The settings the options ask for. An option with a value it cannot take
// raises -1 with a message naming the file and line; a line that is no
// option is reported on standard error and left aside.
VoiceSettings settings_of(const VoiceConfig& config);

// Gives `voice` what the settings ask for: its text stage.
void apply_settings(Speak& voice, const VoiceSettings& settings);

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
