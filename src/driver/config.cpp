// The language configuration file and the voice factory.
#include "driver/config.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string_view>

#include "base/diagnostics.h"
#include "inventory/zphoneme.h"
#include "languages/speak_american.h"
#include "languages/speak_arabic.h"
#include "languages/speak_french.h"
#include "normalise/arabic_stage.h"
#include "normalise/normaliser.h"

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

// The options: read line by line within the same bounds as the five values,
// so that a device or a huge file named as a configuration costs no more
// than its options.
std::vector<VoiceOption> read_options(std::istream& config) {
  std::vector<VoiceOption> options;
  char buffer[kLineBuffer];
  unsigned number = kConfigLines;
  while (options.size() < kMaxOptionLines && config.getline(buffer, kLineBuffer)) {
    ++number;
    std::string_view line(buffer);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    line.remove_prefix(start);
    std::size_t space = line.find_first_of(" \t");
    VoiceOption option;
    option.name = std::string(line.substr(0, space));
    if (space != std::string_view::npos) {
      std::string_view value = line.substr(space);
      value.remove_prefix(value.find_first_not_of(" \t"));
      option.value = std::string(value);
    }
    option.line = number;
    options.push_back(std::move(option));
  }
  return options;
}


}  // namespace

VoiceConfig read_config(const char* path) {
  char lines[kConfigLines][kLineBuffer] = {};
  std::ifstream config;
  open_data_file(config, path);
  std::vector<VoiceOption> options;
  try {
    for (auto& line : lines) {
      // A failed read leaves an empty value; an over-long line keeps its first
      // 254 characters and leaves the stream failed, so later values read as
      // empty.
      if (!config.getline(line, kLineBuffer) && config.gcount() == 0) line[0] = '\0';
    }
    options = read_options(config);
  } catch (const std::ios_base::failure&) {
    fatal_message(-1, "Speak initialization fails: %s\n", path);
  }
  return VoiceConfig{lines[0], lines[1], lines[2], lines[3], lines[4], std::move(options), path};
}


VoiceSettings settings_of(const VoiceConfig& config) {
  const char* path = config.path.c_str();
  VoiceSettings settings;
  unsigned sentences_line = 0;
  for (const VoiceOption& option : config.options) {
    const char* name = option.name.c_str();
    const char* value = option.value.c_str();
    TextLanguage language;
    if (option.name == "text") {
      if (!text_language_named(option.value, language) && option.value != "arabic")
        fatal_message(-1, "%s:%u: unknown text language \"%s\"\n", path, option.line, value);
      settings.text = option.value;
    } else if (option.name == "encoding") {
      if (option.value != "latin1" && option.value != "ascii")
        fatal_message(-1, "%s:%u: unknown encoding \"%s\" (latin1 or ascii)\n", path, option.line,
                      value);
      settings.encoding = option.value;
    } else if (option.name == "sentences") {
      if (option.value != "on" && option.value != "off")
        fatal_message(-1, "%s:%u: sentences takes on or off, not \"%s\"\n", path, option.line,
                      value);
      settings.sentences = option.value == "on";
      sentences_line = option.line;
    } else {
      std::fprintf(stderr, "%s:%u: unknown voice option \"%s\" left aside\n", path, option.line,
                   name);
    }
  }
  // Sentences are found by the text stage, which knows the abbreviations.
  if (settings.sentences && settings.text.empty())
    fatal_message(-1, "%s:%u: sentences on needs the text stage (a \"text\" line)\n", path,
                  sentences_line);
  return settings;
}

void apply_settings(Speak& voice, const VoiceSettings& settings) {
  voice.set_sentences(settings.sentences);
  if (settings.text == "arabic") {
    voice.set_text_stage(std::make_unique<ArabicStage>());
    return;
  }
  TextLanguage language;
  if (settings.text.empty() || !text_language_named(settings.text, language)) return;
  VoiceEncoding encoding =
      settings.encoding == "ascii" ? VoiceEncoding::ascii : VoiceEncoding::latin1;
  const Dictionary& dictionary = voice.lexicon();
  auto knows = [&dictionary](std::string_view word) {
    std::string phonemes;
    return dictionary.search(std::string(word), phonemes) == 1;
  };
  voice.set_text_stage(std::make_unique<Normaliser>(language, encoding, knows));
}

Speak* load_voice(const VoiceConfig& config, std::string* inventory_copy) {
  std::ifstream inventory, dictionary, rules;
  try {
    open_data_file(inventory, config.inventory.c_str());
    open_data_file(dictionary, config.dictionary.c_str());
    open_data_file(rules, config.rules.c_str());
    VoiceSettings settings = settings_of(config);
    std::unique_ptr<Speak> voice;
    if (inventory_copy == nullptr) {
      voice.reset(new_Speak(config.language.c_str(), inventory, dictionary, rules, config.dba.c_str()));
    } else {
      *inventory_copy = inventory_text(inventory);
      std::istringstream copy(*inventory_copy);
      voice.reset(new_Speak(config.language.c_str(), copy, dictionary, rules, config.dba.c_str()));
    }
    apply_settings(*voice, settings);
    return voice.release();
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
