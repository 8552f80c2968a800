// The language configuration file and the voice factory.
#include "driver/config.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "base/diagnostics.h"
#include "inventory/zphoneme.h"
#include "languages/speak_american.h"
#include "languages/speak_arabic.h"
#include "languages/speak_french.h"

namespace {

constexpr int kConfigLines = 5;
constexpr std::streamsize kLineBuffer = 255;  // 254 characters and the NUL

// Opens a data file for reading. A directory opens on some systems and then
// reads as nothing; it is refused like a missing file instead. A read error
// in the file throws std::ios_base::failure, so that it cannot pass for the
// end of the file.
void open_data_file(std::ifstream& stream, const char* path) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(path, ignored)) stream.open(path, std::ios::binary);
  if (!stream.is_open()) fatal_message(-1, "Speak initialization fails: %s\n", path);
  stream.exceptions(std::ios::badbit);
}

// The inventory file's text as far as the inventory loader reads it: up to
// its end, or up to the first line too long for the loader and that line's
// first bytes, which tell it that the line is too long.
std::string inventory_text(std::istream& in) {
  std::string text, line;
  while (ZPhoneme::read_line(in, line)) {
    text += line;
    if (line.size() > ZPhoneme::max_line) break;
    text += '\n';
  }
  return text;
}

}  // namespace

VoiceConfig read_config(const char* path) {
  char lines[kConfigLines][kLineBuffer] = {};
  std::ifstream config;
  open_data_file(config, path);
  try {
    for (auto& line : lines) {
      // A failed read leaves an empty value; an over-long line keeps its first
      // 254 characters and leaves the stream failed, so later values read as
      // empty.
      if (!config.getline(line, kLineBuffer) && config.gcount() == 0) line[0] = '\0';
    }
  } catch (const std::ios_base::failure&) {
    fatal_message(-1, "Speak initialization fails: %s\n", path);
  }
  return VoiceConfig{lines[0], lines[1], lines[2], lines[3], lines[4]};
}

Speak* load_voice(const VoiceConfig& config, std::string* inventory_copy) {
  std::ifstream inventory, dictionary, rules;
  try {
    open_data_file(inventory, config.inventory.c_str());
    open_data_file(dictionary, config.dictionary.c_str());
    open_data_file(rules, config.rules.c_str());
    if (inventory_copy == nullptr)
      return new_Speak(config.language.c_str(), inventory, dictionary, rules, config.dba.c_str());
    *inventory_copy = inventory_text(inventory);
    std::istringstream copy(*inventory_copy);
    return new_Speak(config.language.c_str(), copy, dictionary, rules, config.dba.c_str());
  } catch (const std::ios_base::failure&) {
    // The files are read in this order, each to its end before the next.
    const std::string& path = inventory.bad()    ? config.inventory
                              : dictionary.bad() ? config.dictionary
                                                 : config.rules;
    fatal_message(-1, "Speak initialization fails: %s\n", path.c_str());
  } catch (const std::bad_alloc&) {
    fatal_message(-1, "Out of memory\n");
  }
}

Speak* load_Speak(const char* path) {
  try {
    return load_voice(read_config(path));
  } catch (const std::bad_alloc&) {
    fatal_message(-1, "Out of memory\n");
  }
}

Speak* new_Speak(const char* language, std::istream& inventory, std::istream& dictionary,
                 std::istream& rules, const char* dba) {
  if (std::strcmp(language, "American") == 0)
    return new SpeakAmerican(inventory, dictionary, rules, dba);
  if (std::strcmp(language, "Arabic") == 0)
    return new SpeakArabic(inventory, dictionary, rules, dba);
  if (std::strcmp(language, "Dutch") == 0)
    return new SpeakAmerican(inventory, dictionary, rules, dba);
  if (std::strcmp(language, "French") == 0)
    return new SpeakFrench(inventory, dictionary, rules, dba);
  if (std::strcmp(language, "Spanish") == 0)
    return new SpeakAmerican(inventory, dictionary, rules, dba);
  fatal_message(-1, "Unknown language %s\n", language);
}
