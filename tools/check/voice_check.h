// voxfront-check: what in a voice's files would fail at run time, or is lost
// without a word by the loaders.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/config.h"
#include "voice/speak.h"

// One group of findings, printed under its heading with its count.
struct FindingGroup {
  std::string heading;
  std::vector<std::string> lines;
  bool fatal = false;  // these findings make the voice fail at run time
};

struct CheckReport {
  std::vector<std::string> facts;  // what the voice is: sizes, layout
  std::vector<FindingGroup> groups;
  int run_time_failures() const;
  int warnings() const;
};

// Checks `voice`, loaded from `config` with load_voice, which gave the text
// of its inventory file as `inventory_text`: every input is read once.
CheckReport check_voice(const VoiceConfig& config, std::string_view inventory_text,
                        const Speak& voice);

void print_report(std::ostream& os, const CheckReport& report);
