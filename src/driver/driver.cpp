// The read-transcribe-pipe loop.
#include "driver/driver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "base/bytes.h"
#include "base/diagnostics.h"
#include "driver/exit_status.h"
#include "driver/utterances.h"
#include "normalise/normaliser.h"
#include "normalise/written_line.h"
#include "phonemes/utterance.h"

extern char** environ;

namespace {

// Bytes taken from standard input by one read.
constexpr std::size_t kReadSize = 1 << 16;

// The signals that end a run, passed on to the commands still running.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool is_ending_signal(int signal) {
  return std::find(std::begin(kEndingSignals), std::end(kEndingSignals), signal) !=
         std::end(kEndingSignals);
}

}  // namespace

LineReader::Result LineReader::next(std::string& line) {
  line.clear();
  bool too_long = false, any = false;
  int c = 0;
  // A carriage return is kept one byte beyond the limit, so that a line of
  // the longest length still fits once it is dropped.
  const std::size_t room = limits_.max + (limits_.strip_cr ? 1 : 0);
  // Bytes gather in a block and go to the line a block at a time.
  char block[256];
  std::size_t held = 0;
  auto keep = [&] {
    std::size_t fits = line.size() < room ? std::min(held, room - line.size()) : 0;
    line.append(block, fits);
    if (fits < held) too_long = true;
    held = 0;
  };
  while ((c = getc_unlocked(in_)) != EOF) {
    any = true;
    if (c == '\n') break;
    block[held++] = static_cast<char>(c);
    if (held == sizeof block) keep();
  }
  keep();
  if (!any) return Result::end;
  ++number_;
  if (limits_.strip_cr && !too_long && !line.empty() && line.back() == '\r') line.pop_back();
  if (too_long || line.size() > limits_.max) {
    line.clear();
    return Result::too_long;
  }
  return Result::line;
}

bool InputLines::fill() {
  if (ended_) return false;
  if (start_ < buffer_.size()) return true;
  buffer_.resize(kReadSize);
  start_ = 0;
  ssize_t n = read(fd_, buffer_.data(), buffer_.size());
  if (n > 0) {
    buffer_.resize(static_cast<std::size_t>(n));
    return true;
  }
  buffer_.clear();
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n < 0) {
    error_ = errno;
    open_ = too_long_ = false;
    partial_.clear();
  }
  ended_ = true;
  return false;
}

LineReader::Result InputLines::finish(std::string& line) {
  ++number_;
  open_ = false;
  if (too_long_) {
    too_long_ = false;
    partial_.clear();
    line.clear();
    return LineReader::Result::too_long;
  }
  line.assign(partial_);
  partial_.clear();
  if (limits_.strip_cr && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > limits_.max) {
    line.clear();
    return LineReader::Result::too_long;
  }
  return LineReader::Result::line;
}

std::optional<LineReader::Result> InputLines::take(std::string& line) {
  while (start_ < buffer_.size()) {
    const char* from = buffer_.data() + start_;
    const std::size_t left = buffer_.size() - start_;
    const char* newline = static_cast<const char*>(std::memchr(from, '\n', left));
    const std::size_t n = newline != nullptr ? static_cast<std::size_t>(newline - from) : left;
    open_ = true;
    const std::size_t room = limits_.max + (limits_.strip_cr ? 1 : 0);
    if (!too_long_) {
      if (n > room - partial_.size()) {
        too_long_ = true;
        partial_.clear();
      } else {
        partial_.append(from, n);
      }
    }
    start_ += n + (newline != nullptr ? 1 : 0);
    if (newline != nullptr) return finish(line);
  }
  if (ended_) {
    if (open_) return finish(line);
    line.clear();
    return LineReader::Result::end;
  }
  return std::nullopt;
}

void report_long_line(unsigned long line_number, std::size_t max) {
  char message[96];
  int n = std::snprintf(message, sizeof message,
                        "Line %lu is longer than %zu characters: skipped\n", line_number, max);
  if (n > 0) write_diagnostic(std::string_view(message, static_cast<std::size_t>(n)));
}

namespace {

// One utterance per sentence: each is transcribed on its own, so that each
// has its own phrase-final contour, and a sentence that cannot be
// transcribed is dropped after its message while the others are kept.
bool transcribe_sentences(Speak& voice, std::string_view line, std::string& text) {
  // The pieces keep their room from line to line, up to a bound.
  constexpr std::size_t kKeptPieces = 1 << 12;
  thread_local SpokenText pieces;
  if (pieces.capacity() > kKeptPieces) SpokenText().swap(pieces);
  pieces.clear();
  voice.text_stage()->read(line, pieces);
  bool any = false;
  for (const Utterance& utterance : utterances_of(pieces, line, kMaxInputLine)) {
    try {
      LPhonemePlus phonemes;
      voice.transcribe_pieces(phonemes, pieces, utterance.first, utterance.last, kDriverBase,
                              kDriverRange, kDriverFactor);
      append_utterance_text(text, target_of(utterance, line), phonemes);
      any = true;
    } catch (int) {
    }
  }
  return any;
}

}  // namespace

bool append_line_text(Speak& voice, const std::string& line, std::string& out) {
  const std::size_t size = out.size();
  try {
    // The line is a C string to the pipeline: a NUL byte ends it. The text is
    // built in place: `out` keeps its capacity from line to line.
    if (voice.sentences() && voice.text_stage() != nullptr) {
      if (transcribe_sentences(voice, std::string_view(line.c_str()), out)) return true;
      out.resize(size);
      return false;
    }
    LPhonemePlus phonemes;
    voice.transcribe(phonemes, line.c_str(), kDriverBase, kDriverRange, kDriverFactor);
    append_utterance_text(out, line.c_str(), phonemes);
    return true;
  } catch (int) {
    out.resize(size);
    return false;
  } catch (const std::bad_alloc&) {
    // Like any line that cannot be transcribed, it is dropped after its message.
    out.resize(size);
    write_diagnostic("Out of memory\n");
    return false;
  }
}

bool transcribe_line(Speak& voice, const std::string& line, std::string& text) {
  text.clear();
  return append_line_text(voice, line, text);
}

namespace {

// Whether `words` are what `written` says as it stands, only lower-cased and
// in the voice's bytes; otherwise the text stage rewrote it.
bool says_as_written(const TextStage* stage, std::string_view words, std::string_view written) {
  bool ascii = true;
  for (char c : written) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  const auto* normaliser = dynamic_cast<const Normaliser*>(stage);
  if (!ascii && normaliser != nullptr) {
    WrittenLine decoded;
    decode_line(written, decoded);
    std::string encoded;
    append_encoded(decoded.text, normaliser->encoding(), encoded);
    return encoded == words;
  }
  if (words.size() != written.size()) return false;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (bytes::to_lower_ascii(written[i]) != words[i]) return false;
  return true;
}

// Names the written token of every word that the text stage expanded.
void name_written_tokens(const Speak& voice, const SpokenText& pieces, std::string_view line,
                         std::vector<SpokenWord>& words) {
  std::size_t piece = SpokenWord::kNoPiece;
  std::string_view written;
  bool expanded = false;
  for (SpokenWord& word : words) {
    if (word.piece >= pieces.size() || word.source == WordSource::pause) continue;
    if (word.piece != piece) {
      piece = word.piece;
      written = written_token(pieces, piece, line);
      expanded = !says_as_written(voice.text_stage(), pieces[piece].words, written);
    }
    if (expanded) word.written.assign(written);
  }
}

// The utterances of a line that the text stage cuts into sentences, as
// transcribe_sentences makes them.
bool sentences_with_words(Speak& voice, std::string_view line, std::vector<UtteranceRecord>& out) {
  SpokenText pieces;
  voice.text_stage()->read(line, pieces);
  bool any = false;
  WordTrail trail;
  std::size_t place = 0;
  for (const Utterance& utterance : utterances_of(pieces, line, kMaxInputLine)) {
    ++place;
    try {
      UtteranceRecord record;
      record.place = place;
      trail.clear();
      voice.transcribe_pieces(record.phonemes, pieces, utterance.first, utterance.last, kDriverBase,
                              kDriverRange, kDriverFactor, &trail);
      record.target.assign(target_of(utterance, line));
      record.words = std::move(trail.words());
      name_written_tokens(voice, pieces, line, record.words);
      out.push_back(std::move(record));
      any = true;
    } catch (int) {
    }
  }
  return any;
}

// The pieces of the words that the tokenizer found in the pieces' joined
// words: the same words, piece by piece, unless a piece's tokens run into the
// next one's (then none is given a piece).
void place_in_pieces(const Speak& voice, const SpokenText& pieces, std::vector<SpokenWord>& words) {
  std::vector<std::size_t> piece_of;
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].words.empty()) continue;
    LToken tokens;
    voice.tokenize(tokens, pieces[i].words.c_str());
    for (const Token& token : tokens) {
      if (at >= words.size() || words[at].text != token.word) return;
      piece_of.push_back(i);
      ++at;
    }
  }
  if (at != words.size()) return;
  for (std::size_t w = 0; w < words.size(); ++w) words[w].piece = piece_of[w];
}

}  // namespace

bool transcribe_line_words(Speak& voice, const std::string& line,
                           std::vector<UtteranceRecord>& out) {
  out.clear();
  try {
    const std::string_view text(line.c_str());
    const TextStage* stage = voice.text_stage();
    if (voice.sentences() && stage != nullptr) return sentences_with_words(voice, text, out);
    // As Speak::transcribe goes: the first stage, then the passes.
    UtteranceRecord record;
    WordTrail trail;
    SpokenText pieces;
    if (stage == nullptr) {
      voice.words_to_phonemes(record.phonemes, line.c_str(), &trail);
    } else {
      stage->read(text, pieces);
      voice.words_to_phonemes(record.phonemes, join_words(pieces).c_str(), &trail);
      place_in_pieces(voice, pieces, trail.words());
    }
    voice.utter(record.phonemes, kDriverBase, kDriverRange, kDriverFactor);
    trail.finish(record.phonemes);
    record.target.assign(text);
    record.words = std::move(trail.words());
    if (stage != nullptr) name_written_tokens(voice, pieces, text, record.words);
    out.push_back(std::move(record));
    return true;
  } catch (int) {
    out.clear();
    return false;
  } catch (const std::bad_alloc&) {
    out.clear();
    write_diagnostic("Out of memory\n");
    return false;
  }
}

LineLimits line_limits(const Speak& voice, std::size_t long_lines) {
  if (!voice.sentences()) return LineLimits{};
  return LineLimits{long_lines, true};
}

Synthesizers::Synthesizers(std::string command, SynthesizerLimits limits)
    : command_(std::move(command)), limits_(limits) {
  sigemptyset(&child_mask_);
}

Synthesizers::~Synthesizers() {
  for (Running& r : running_)
    if (r.fd >= 0) close(r.fd);
}

void Synthesizers::set_child_mask(const sigset_t& mask) {
  child_mask_ = mask;
  have_mask_ = true;
}

bool Synthesizers::has_room() const {
  return queue_.empty() || queued_bytes_ < limits_.queued_bytes;
}

void Synthesizers::send(unsigned long line_number, std::string text) {
  if (ending_) return;
  collect();
  queued_bytes_ += text.size();
  queue_.push_back({line_number, std::move(text)});
  start_waiting();
}

void Synthesizers::start_waiting() {
  const std::size_t most = limits_.serial ? 1 : std::max<std::size_t>(limits_.running, 1);
  while (!ending_ && !queue_.empty() && running_.size() < most) {
    Waiting item = std::move(queue_.front());
    queue_.pop_front();
    queued_bytes_ -= item.text.size();
    start(std::move(item));
  }
}

void Synthesizers::start(Waiting item) {
  // The command's end of the pipe is a blocking standard input; only this
  // end waits on poll.
  int fds[2];
  int error = 0;
  pid_t pid = -1;
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = errno;
  } else {
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // The driver ignores SIGPIPE and holds its ending signals for itself; the
    // command gets the default and the mask the driver was started with.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (have_mask_) {
      posix_spawnattr_setsigmask(&attributes, &child_mask_);
      flags |= POSIX_SPAWN_SETSIGMASK;
    }
    posix_spawnattr_setflags(&attributes, flags);

    char shell[] = "/bin/sh", dash_c[] = "-c";
    char* argv[] = {shell, dash_c, command_.data(), nullptr};
    error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[0]);
    if (error != 0) close(fds[1]);
  }
  if (error != 0) {
    // The message of the line dropped, completed with where and why.
    warning_message(-1, "Command failed: %s", command_.c_str());
    std::fprintf(stderr, " (line %lu: %s)\n", item.line, std::strerror(error));
    failed_ = true;
    return;
  }
  running_.push_back({pid, item.line, fds[1], std::move(item.text), 0});
  Running& r = running_.back();
  write_some(r);
  std::fwrite(r.text.data(), 1, r.text.size(), stderr);
  if (r.fd < 0) std::string().swap(r.text);
}

void Synthesizers::write_some(Running& r) {
  while (r.fd >= 0 && r.written < r.text.size()) {
    ssize_t n = write(r.fd, r.text.data() + r.written, r.text.size() - r.written);
    if (n > 0) {
      r.written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      return;  // the rest when poll finds room
    } else {
      break;  // the command stopped reading: what it got is all it gets
    }
  }
  if (r.fd >= 0) {
    close(r.fd);
    r.fd = -1;
  }
}

void Synthesizers::watch(std::vector<pollfd>& fds) const {
  for (const Running& r : running_)
    if (r.fd >= 0) fds.push_back({r.fd, POLLOUT, 0});
}

void Synthesizers::write_ready(const std::vector<pollfd>& fds) {
  for (const pollfd& p : fds) {
    if (p.revents == 0 || (p.events & POLLOUT) == 0) continue;
    for (Running& r : running_)
      if (r.fd == p.fd) {
        write_some(r);
        if (r.fd < 0) std::string().swap(r.text);
        break;
      }
  }
}

void Synthesizers::collect() {
  int status = 0;
  pid_t pid;
  while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
    auto it = std::find_if(running_.begin(), running_.end(),
                           [pid](const Running& r) { return r.pid == pid; });
    if (it == running_.end()) continue;
    if (!ending_) {
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "voxfront: line %lu: synthesizer exited with status %d\n", it->line,
                     WEXITSTATUS(status));
        failed_ = true;
      } else if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "voxfront: line %lu: synthesizer killed by signal %d\n", it->line,
                     WTERMSIG(status));
        failed_ = true;
      }
    }
    if (it->fd >= 0) close(it->fd);
    running_.erase(it);
  }
  start_waiting();
}

void Synthesizers::forward(int signal) {
  ending_ = true;
  queue_.clear();
  queued_bytes_ = 0;
  for (Running& r : running_) {
    kill(r.pid, signal);
    // A command that goes on after the signal must not wait for the rest of
    // its text.
    if (r.fd >= 0) {
      close(r.fd);
      r.fd = -1;
    }
  }
}

namespace {

// Holds the ending signals and SIGCHLD for a signalfd while the loop runs,
// and gives the mask back at the end.
class HeldSignals {
 public:
  HeldSignals() {
    // An inherited "ignore" on SIGCHLD would let the commands' statuses go.
    signal(SIGCHLD, SIG_DFL);
    sigemptyset(&held_);
    sigaddset(&held_, SIGCHLD);
    for (int s : kEndingSignals) sigaddset(&held_, s);
    sigprocmask(SIG_BLOCK, &held_, &original_);
    fd_ = signalfd(-1, &held_, SFD_CLOEXEC | SFD_NONBLOCK);
  }
  ~HeldSignals() {
    if (fd_ >= 0) close(fd_);
    sigprocmask(SIG_SETMASK, &original_, nullptr);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  int fd() const { return fd_; }
  const sigset_t& original() const { return original_; }
  // The first ending signal among those that arrived, or 0. SIGCHLD is only
  // a reason to collect, which the loop does after every wake-up.
  int take() {
    int ending = 0;
    signalfd_siginfo info;
    while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      int s = static_cast<int>(info.ssi_signo);
      if (ending == 0 && is_ending_signal(s)) ending = s;
    }
    return ending;
  }

 private:
  sigset_t held_, original_;
  int fd_ = -1;
};

}  // namespace

int speak_input(Speak& voice, const char* command, const SynthesizerLimits& limits) {
  signal(SIGPIPE, SIG_IGN);
  HeldSignals signals;
  if (signals.fd() < 0) {
    std::fprintf(stderr, "voxfront: cannot watch for signals: %s\n", std::strerror(errno));
    return exit_status::failure;
  }
  Synthesizers synthesizers(command, limits);
  synthesizers.set_child_mask(signals.original());
  const LineLimits line_limit = line_limits(voice, limits.long_lines);
  InputLines input(STDIN_FILENO, line_limit);
  std::string line, text;
  std::vector<pollfd> fds;
  int ending = 0;

  for (;;) {
    // Every complete line is spoken while the queue has room.
    bool input_done = false;
    while (synthesizers.has_room()) {
      std::optional<LineReader::Result> result = input.take(line);
      if (!result) break;
      if (*result == LineReader::Result::end) {
        input_done = true;
        break;
      }
      if (*result == LineReader::Result::too_long) {
        report_long_line(input.line_number(), line_limit.max);
        continue;
      }
      if (transcribe_line(voice, line, text)) synthesizers.send(input.line_number(), text);
    }
    if (input_done && synthesizers.idle()) break;

    fds.clear();
    fds.push_back({signals.fd(), POLLIN, 0});
    const bool reading = !input.ended() && synthesizers.has_room();
    if (reading) fds.push_back({input.fd(), POLLIN, 0});
    synthesizers.watch(fds);
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
      std::fprintf(stderr, "voxfront: poll: %s\n", std::strerror(errno));
      return exit_status::failure;
    }
    if ((ending = signals.take()) != 0) break;
    if (reading && fds[1].revents != 0 && !input.fill() && input.error() != 0)
      std::fprintf(stderr, "voxfront: cannot read standard input: %s\n",
                   std::strerror(input.error()));
    synthesizers.write_ready(fds);
    synthesizers.collect();
  }

  if (ending != 0) {
    // Passed on, then every command still running is waited for; a signal
    // that comes again is passed on again.
    synthesizers.forward(ending);
    while (!synthesizers.idle()) {
      pollfd p{signals.fd(), POLLIN, 0};
      poll(&p, 1, -1);
      if (int again = signals.take()) synthesizers.forward(again);
      synthesizers.collect();
    }
    return exit_status::signal_base + ending;
  }
  if (input.error() != 0) return exit_status::failure;
  if (synthesizers.failed()) return exit_status::synthesizer;
  return exit_status::success;
}

void keep_until_exit(std::unique_ptr<Speak> voice) {
  static Speak* kept = nullptr;
  delete kept;
  kept = voice.release();
}
