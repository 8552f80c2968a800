// The language configuration file and the voice factory.
#include "driver/config.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/diagnostics.h"
#include "languages/speak_american.h"
#include "languages/speak_arabic.h"
#include "languages/speak_french.h"

namespace {

constexpr int kConfigLines = 5;
constexpr std::streamsize kLineBuffer = 255;  // 254 characters and the NUL

// Opens a data file for reading. A directory opens on some systems and then
// reads as nothing; it is refused like a missing file instead.
void open_data_file(std::ifstream& stream, const char* path) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(path, ignored)) stream.open(path, std::ios::binary);
  if (!stream.is_open()) fatal_message(-1, "Speak initialization fails: %s\n", path);
}

}  // namespace

VoiceConfig read_config(const char* path) {
  char lines[kConfigLines][kLineBuffer] = {};
  std::ifstream config;
  open_data_file(config, path);
  for (auto& line : lines) {
    // A failed read leaves an empty value; an over-long line keeps its first
    // 254 characters and leaves the stream failed, so later values read as
    // empty.
    if (!config.getline(line, kLineBuffer) && config.gcount() == 0) line[0] = '\0';
  }
  return VoiceConfig{lines[0], lines[1], lines[2], lines[3], lines[4]};
}

Speak* load_Speak(const char* path) {
  VoiceConfig config = read_config(path);
  std::ifstream inventory, dictionary, rules;
  open_data_file(inventory, config.inventory.c_str());
  open_data_file(dictionary, config.dictionary.c_str());
  open_data_file(rules, config.rules.c_str());
  return new_Speak(config.language.c_str(), inventory, dictionary, rules, config.dba.c_str());
}

namespace {

template <class Voice>
Speak* make_voice(std::istream& inventory, std::istream& dictionary, std::istream& rules,
                  const char* dba) {
  return new Voice(inventory, dictionary, rules, dba);
}

struct VoiceClass {
  const char* language;  // the configuration's first line, whole and exact
  Speak* (*make)(std::istream&, std::istream&, std::istream&, const char*);
};

// Dutch and Spanish voices are American voices with their own data files.
// Names are compared in this order.
constexpr VoiceClass kVoiceClasses[] = {
    {"American", make_voice<SpeakAmerican>}, {"Arabic", make_voice<SpeakArabic>},
    {"Dutch", make_voice<SpeakAmerican>},    {"French", make_voice<SpeakFrench>},
    {"Spanish", make_voice<SpeakAmerican>},
};

}  // namespace

Speak* new_Speak(const char* language, std::istream& inventory, std::istream& dictionary,
                 std::istream& rules, const char* dba) {
  for (const VoiceClass& voice : kVoiceClasses)
    if (std::strcmp(language, voice.language) == 0)
      return voice.make(inventory, dictionary, rules, dba);
  fatal_message(-1, "Unknown language %s\n", language);
}
