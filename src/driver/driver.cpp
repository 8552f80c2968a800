// The read-transcribe-pipe loop.
#include "driver/driver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>

#include "base/diagnostics.h"
#include "driver/config.h"
#include "phonemes/utterance.h"

extern char** environ;

namespace {

// Where the help text sends a user who has no synthesizer yet.
constexpr const char* kSynthesizerDocs = "https://voxfront.example.org/docs/synthesizers";

void print_usage(const char* program) {
  std::fprintf(stderr, "Usage: %s american.ini\n", program);
  std::fprintf(stderr, "or %s french.ini\n", program);
}

void print_missing_variable(const char* dba) {
  std::fprintf(stderr, "You must define an environment variable %s like:\n", dba);
  std::fprintf(stderr, " setenv %s \"oravel -f 1.1 ~/ORAVEL/RIZIDU/%s/%s - -.au | audioplay \" \n",
               dba, dba, dba);
  std::fprintf(stderr, " export %s=\"oravel -f 1.1 ~/ORAVEL/RIZIDU/%s/%s - - | rawplay \" \n", dba,
               dba, dba);
  std::fprintf(stderr, "\n");
  std::fprintf(stderr,
               " If you don't have oravel yet, you can display the phonetic output with:\n");
  std::fprintf(stderr, "setenv %s \"cat > /dev/null\"\n", dba);
  std::fprintf(stderr, "\n");
  std::fprintf(stderr, "If you want to download ORAVEL and a voice database:\n");
  std::fprintf(stderr, "   %s\n", kSynthesizerDocs);
}

void collect_finished() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // the command stopped reading: what it got is all it gets
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

LineReader::Result LineReader::next(std::string& line) {
  line.clear();
  bool too_long = false, any = false;
  int c;
  while ((c = getc_unlocked(in_)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kMaxInputLine)
      line.push_back(static_cast<char>(c));
    else
      too_long = true;
  }
  if (!any) return Result::end;
  ++number_;
  if (too_long) {
    line.clear();
    return Result::too_long;
  }
  return Result::line;
}

void report_long_line(unsigned long line_number) {
  std::fprintf(stderr, "Line %lu is longer than %zu characters: skipped\n", line_number,
               kMaxInputLine);
}

bool transcribe_line(Speak& voice, const std::string& line, std::string& text) {
  try {
    LPhonemePlus phonemes;
    voice.transcribe(phonemes, line.c_str(), kDriverBase, kDriverRange, kDriverFactor);
    // The line is a C string to the pipeline: a NUL byte ends it. The text is
    // built in place: `text` keeps its capacity from line to line.
    text.clear();
    append_utterance_text(text, line.c_str(), phonemes);
    return true;
  } catch (int) {
    return false;
  } catch (const std::bad_alloc&) {
    // Like any line that cannot be transcribed, it is dropped after its message.
    std::fputs("Out of memory\n", stderr);
    return false;
  }
}

void send_to_synthesizer(const char* command, const std::string& text) {
  collect_finished();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) fatal_message(-1, "Command failed: %s", command);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  // The driver ignores SIGPIPE for itself; the command gets the default back.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  char shell[] = "/bin/sh", dash_c[] = "-c";
  char* argv[] = {shell, dash_c, const_cast<char*>(command), nullptr};
  pid_t pid;
  int failed = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(fds[0]);
  if (failed != 0) {
    close(fds[1]);
    fatal_message(-1, "Command failed: %s", command);
  }
  write_all(fds[1], text.data(), text.size());
  close(fds[1]);
}

void keep_until_exit(std::unique_ptr<Speak> voice) {
  static Speak* kept = nullptr;
  delete kept;
  kept = voice.release();
}

void wait_for_synthesizers() {
  while (wait(nullptr) > 0 || errno == EINTR) {
  }
}

int voxfront_main(int argc, char** argv) {
  if (argc != 2) {
    print_usage(argv[0]);
    return 1;
  }
  std::printf("Wait while loading data\n");
  std::fflush(stdout);
  std::unique_ptr<Speak> voice;
  try {
    voice.reset(load_Speak(argv[1]));
  } catch (int) {
    return 3;  // the diagnostic has been printed
  }
  const char* command = std::getenv(voice->get_dba());
  if (command == nullptr) {
    print_missing_variable(voice->get_dba());
    return 2;
  }
  std::printf("Ready:\n");
  std::fflush(stdout);

  signal(SIGPIPE, SIG_IGN);
  LineReader reader(stdin);
  std::string line, text;
  for (;;) {
    LineReader::Result result = reader.next(line);
    if (result == LineReader::Result::end) break;
    if (result == LineReader::Result::too_long) {
      report_long_line(reader.line_number());
      continue;
    }
    if (!transcribe_line(*voice, line, text)) continue;
    try {
      send_to_synthesizer(command, text);
    } catch (int) {
      continue;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  wait_for_synthesizers();
  keep_until_exit(std::move(voice));
  return 0;
}
