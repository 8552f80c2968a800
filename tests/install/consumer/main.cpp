// Outside the project: loads a voice from its configuration file with the
// installed library and prints the utterance text of one line.
//   consumer CONFIG LINE
#include <cstdio>
#include <memory>
#include <string>

#include "driver/config.h"
#include "driver/driver.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: consumer CONFIG LINE\n");
    return 1;
  }
  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak(argv[1]));
  } catch (int) {
    return 3;
  }
  std::string text;
  if (!transcribe_line(*voice, argv[2], text)) return 4;
  std::fwrite(text.data(), 1, text.size(), stdout);
  keep_until_exit(std::move(voice));
  return 0;
}
