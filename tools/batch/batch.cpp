// voxfront-batch's run: chunks of lines through worker threads, output in order.
#include "batch.h"

#include <sched.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>

#include "base/diagnostics.h"

namespace {

// A chunk closes at this many lines or bytes of lines, whichever comes
// first: a few milliseconds of work, so that the threads share a text
// evenly and the waiting for a turn costs little.
constexpr std::size_t kChunkLines = 256;
constexpr std::size_t kChunkBytes = std::size_t{32} << 10;
// Without worker threads a chunk only batches the writes: a small one keeps
// the output held in memory small (a line gives about a kilobyte of text).
constexpr std::size_t kInlineChunkLines = 16;
constexpr std::size_t kInlineChunkBytes = std::size_t{2} << 10;
// Chunks in flight for each thread: enough that a worker never waits for the
// reading thread, few enough that memory stays bounded.
constexpr std::size_t kChunksPerThread = 4;

}  // namespace

int available_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

struct BatchRun::Chunk {
  struct Item {
    unsigned long number = 0;  // of the line; 0 for a message
    std::string text;          // the line, or the message
  };
  // A message for standard error, written after the first `at` bytes of `out`.
  struct Note {
    std::size_t at;
    std::string text;
  };
  // items[0, count) are in use; the others keep their room for the next lines.
  std::vector<Item> items;
  std::size_t count = 0;
  std::size_t bytes = 0;
  std::string out;
  std::vector<Note> notes;
  bool done = false;
  // What ended the chunk's transcription on a worker (memory ran out where no
  // line could catch it): raised again on the reading thread, as it would
  // have been had that thread transcribed the chunk itself.
  std::exception_ptr error;

  void add(unsigned long number, std::string_view text) {
    if (count == items.size()) items.emplace_back();
    items[count].number = number;
    items[count].text.assign(text);
    ++count;
  }
  void clear() {
    count = 0;
    bytes = 0;
    out.clear();
    notes.clear();
    done = false;
    error = nullptr;
  }
};

// What a thread keeps from line to line.
struct BatchRun::Worker {
  std::string diagnostics;
  std::vector<UtteranceRecord> utterances;
};

BatchRun::BatchRun(Speak& voice, BatchOptions options)
    : voice_(voice),
      options_(options),
      filling_(std::make_unique<Chunk>()),
      inline_(options.jobs <= 1) {
  if (options_.format == RecordFormat::tsv)
    std::fwrite(kTsvHeader.data(), 1, kTsvHeader.size(), stdout);
}

BatchRun::~BatchRun() {
  stop();
}

void BatchRun::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

bool BatchRun::speak(std::FILE* in, const std::string& shown, bool name_lines) {
  const LineLimits limits = line_limits(voice_, options_.long_lines);
  LineReader reader(in, limits);
  std::string line;
  for (;;) {
    LineReader::Result result = reader.next(line);
    if (result == LineReader::Result::end) break;
    if (result == LineReader::Result::too_long) {
      std::string message;
      {
        DiagnosticsInto into(message);
        if (name_lines) write_diagnostic(shown + ": ");
        report_long_line(reader.line_number(), limits.max);
      }
      add_note(std::move(message));
      continue;
    }
    add_line(reader.line_number(), line);
  }
  if (std::ferror(in)) {
    int error = errno;
    note(std::string("voxfront-batch: cannot read ") + shown + ": " + std::strerror(error) + "\n");
    return false;
  }
  return true;
}

void BatchRun::note(std::string message) {
  add_note(std::move(message));
}

void BatchRun::add_line(unsigned long number, const std::string& line) {
  filling_->bytes += line.size();
  filling_->add(number, line);
  const std::size_t most_lines = inline_ ? kInlineChunkLines : kChunkLines;
  const std::size_t most_bytes = inline_ ? kInlineChunkBytes : kChunkBytes;
  if (filling_->count >= most_lines || filling_->bytes >= most_bytes) submit();
}

void BatchRun::add_note(std::string message) {
  filling_->add(0, message);
}

void BatchRun::finish() {
  submit();
  write_done(false, true);
}

void BatchRun::submit() {
  if (filling_->count == 0) return;
  std::unique_ptr<Chunk> chunk = std::move(filling_);
  Chunk* taken = chunk.get();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spare_.empty()) {
      filling_ = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  if (!filling_) filling_ = std::make_unique<Chunk>();

  if (!inline_) {
    std::unique_lock<std::mutex> lock(mutex_);
    in_order_.push_back(std::move(chunk));
    waiting_.push_back(taken);
    if (idle_ == 0 && threads_.size() < static_cast<std::size_t>(options_.jobs)) {
      try {
        threads_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        // No thread to be had: those there are go on, or else this one.
        if (threads_.empty()) {
          inline_ = true;
          waiting_.clear();
        }
      }
    }
    lock.unlock();
    work_.notify_one();
    if (!inline_) {
      write_done(true, false);
      return;
    }
  } else {
    std::lock_guard<std::mutex> lock(mutex_);
    in_order_.push_back(std::move(chunk));
  }
  // The reading thread transcribes the chunk itself.
  if (!own_) own_ = std::make_unique<Worker>();
  process(*taken, *own_);
  taken->done = true;
  write_done(false, false);
}

void BatchRun::write_done(bool wait_for_room, bool wait_for_all) {
  const std::size_t most = kChunksPerThread * static_cast<std::size_t>(options_.jobs);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (in_order_.empty()) return;
    Chunk* head = in_order_.front().get();
    if (!head->done) {
      bool wait = wait_for_all || (wait_for_room && in_order_.size() >= most);
      if (!wait) return;
      done_.wait(lock, [head] { return head->done; });
    }
    std::unique_ptr<Chunk> chunk = std::move(in_order_.front());
    in_order_.pop_front();
    lock.unlock();
    if (chunk->error) std::rethrow_exception(chunk->error);
    write(*chunk);
    chunk->clear();
    lock.lock();
    spare_.push_back(std::move(chunk));
  }
}

void BatchRun::work() {
  Worker worker;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++idle_;
    work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    --idle_;
    if (stopping_) return;
    Chunk* chunk = waiting_.front();
    waiting_.pop_front();
    lock.unlock();
    try {
      process(*chunk, worker);
    } catch (...) {
      chunk->error = std::current_exception();
    }
    lock.lock();
    chunk->done = true;
    if (chunk == in_order_.front().get()) done_.notify_one();
  }
}

void BatchRun::process(Chunk& chunk, Worker& worker) const {
  std::string& diagnostics = worker.diagnostics;
  DiagnosticsInto into(diagnostics);
  for (std::size_t i = 0; i < chunk.count; ++i) {
    const Chunk::Item& item = chunk.items[i];
    const std::size_t at = chunk.out.size();
    if (item.number == 0) {
      chunk.notes.push_back({at, item.text});
      continue;
    }
    try {
      if (options_.format == RecordFormat::text) {
        append_line_text(voice_, item.text, chunk.out);
      } else if (transcribe_line_words(voice_, item.text, worker.utterances)) {
        for (const UtteranceRecord& utterance : worker.utterances) {
          const RecordPlace place{item.number, utterance.place};
          if (options_.format == RecordFormat::jsonl)
            append_json_record(chunk.out, place, utterance);
          else
            append_tsv_rows(chunk.out, place, utterance);
        }
      }
    } catch (const std::bad_alloc&) {
      // What the line had written is dropped with it.
      chunk.out.resize(at);
      write_diagnostic("Out of memory\n");
    }
    // A line's diagnostics come before what it wrote, as they were printed
    // while it was transcribed.
    if (!diagnostics.empty()) {
      chunk.notes.push_back({at, diagnostics});
      diagnostics.clear();
    }
  }
}

void BatchRun::write(const Chunk& chunk) {
  std::size_t from = 0;
  for (const Chunk::Note& note : chunk.notes) {
    if (note.at > from) std::fwrite(chunk.out.data() + from, 1, note.at - from, stdout);
    from = note.at;
    // Standard output first, so that the two streams keep their order where
    // they go to the same place.
    std::fflush(stdout);
    std::fwrite(note.text.data(), 1, note.text.size(), stderr);
  }
  if (chunk.out.size() > from)
    std::fwrite(chunk.out.data() + from, 1, chunk.out.size() - from, stdout);
}
