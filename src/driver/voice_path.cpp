// Voices by name: $VOXFRONT_VOICES, then the voices installed beside the programs.
#include "driver/voice_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#ifndef VOXFRONT_VOICES_FROM_BIN
#error "VOXFRONT_VOICES_FROM_BIN is set by the build: the installed voices seen from the programs"
#endif
#ifndef VOXFRONT_INSTALLED_VOICES
#error "VOXFRONT_INSTALLED_VOICES is set by the build: the installed voices' absolute path"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kSuffix = ".ini";

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A file in the sense of the command line: anything that exists and is not a
// folder (a device or a pipe serves as well as a plain file).
bool is_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The installed voices, found from the program's own place so that an
// installation moved as a whole (or staged with --prefix) still finds them.
std::string installed_folder() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return VOXFRONT_INSTALLED_VOICES;
  self[n] = '\0';
  return (fs::path(self).parent_path() / VOXFRONT_VOICES_FROM_BIN).lexically_normal().string();
}

// Folders directly inside `folder`, by name.
std::vector<fs::path> subfolders(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->is_directory(ignored) && it->path().filename().string()[0] != '.')
      out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The voices of one folder, NAME.ini directly in it before those one level
// down; within each, by name.
std::vector<VoiceEntry> voices_in(const fs::path& folder) {
  std::vector<VoiceEntry> out;
  auto scan = [&out](const fs::path& dir) {
    std::map<std::string, std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
      const std::string file = it->path().filename().string();
      if (file[0] == '.' || !ends_with(file, kSuffix) || file.size() == std::string(kSuffix).size())
        continue;
      if (!is_file(it->path().string())) continue;
      found.emplace(file.substr(0, file.size() - std::string(kSuffix).size()), it->path().string());
    }
    for (auto& [name, path] : found) out.push_back({name, path});
  };
  scan(folder);
  for (const fs::path& sub : subfolders(folder)) scan(sub);
  return out;
}

}  // namespace

std::vector<std::string> voice_folders() {
  std::vector<std::string> folders;
  if (const char* list = std::getenv(kVoicesVariable)) {
    std::string all = list;
    std::size_t start = 0;
    while (start <= all.size()) {
      std::size_t colon = all.find(':', start);
      if (colon == std::string::npos) colon = all.size();
      if (colon > start) folders.push_back(all.substr(start, colon - start));
      start = colon + 1;
    }
  }
  folders.push_back(installed_folder());
  return folders;
}

std::string find_voice(const std::string& argument) {
  if (argument.empty() || argument.find('/') != std::string::npos || is_file(argument))
    return argument;
  const std::string file = ends_with(argument, kSuffix) ? argument : argument + kSuffix;
  for (const std::string& folder : voice_folders()) {
    fs::path direct = fs::path(folder) / file;
    if (is_file(direct.string())) return direct.string();
    for (const fs::path& sub : subfolders(folder)) {
      fs::path inside = sub / file;
      if (is_file(inside.string())) return inside.string();
    }
  }
  return argument;
}

std::vector<VoiceEntry> list_voices() {
  std::vector<VoiceEntry> out;
  std::vector<std::string> seen;
  for (const std::string& folder : voice_folders()) {
    std::vector<VoiceEntry> here;
    for (VoiceEntry& v : voices_in(folder)) {
      if (std::find(seen.begin(), seen.end(), v.name) != seen.end()) continue;
      seen.push_back(v.name);
      here.push_back(std::move(v));
    }
    std::sort(here.begin(), here.end(),
              [](const VoiceEntry& a, const VoiceEntry& b) { return a.name < b.name; });
    out.insert(out.end(), here.begin(), here.end());
  }
  return out;
}
