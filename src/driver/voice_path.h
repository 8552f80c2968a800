// Voices by name: the configuration file that a program's CONFIG argument
// stands for.
#pragma once

#include <string>
#include <vector>

// The environment variable holding the folders searched for voices by name,
// separated by colons, before the installed voices.
inline constexpr const char* kVoicesVariable = "VOXFRONT_VOICES";

// The configuration file that `argument` names. An argument that names an
// existing file, or holds a slash, is a path and comes back unchanged. Any
// other is a voice name: NAME (or NAME.ini) is looked for as NAME.ini in each
// voice folder and in the folders directly inside it. A name that is not
// found comes back unchanged, so that loading it reports a missing file.
std::string find_voice(const std::string& argument);

// The folders searched, in order: those of $VOXFRONT_VOICES, then the
// installed voices.
std::vector<std::string> voice_folders();

struct VoiceEntry {
  std::string name;  // what find_voice takes
  std::string path;  // the configuration file it gives
};

// Every voice that find_voice can give, the first of each name only, in the
// order of the folders and by name within each.
std::vector<VoiceEntry> list_voices();
