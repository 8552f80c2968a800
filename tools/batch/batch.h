// voxfront-batch's run: texts read in order, their lines transcribed on worker
// threads that share the voice, the output written in input order.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "driver/driver.h"
#include "driver/records.h"

struct BatchOptions {
  RecordFormat format = RecordFormat::text;
  int jobs = 1;  // threads that transcribe; 1: the reading thread does it all
  std::size_t long_lines = kLongLines;
};

// The number of cores the process may run on.
int available_cores();

// Lines go to the workers in chunks; a chunk's output, and the diagnostics of
// its lines, are written once every chunk before it has been. So standard
// output and standard error get the same bytes in the same order whatever the
// number of threads, and memory stays bounded by the chunks in flight.
class BatchRun {
 public:
  BatchRun(Speak& voice, BatchOptions options);
  // Stops the workers (what they still hold is dropped) and waits for them.
  ~BatchRun();
  BatchRun(const BatchRun&) = delete;
  BatchRun& operator=(const BatchRun&) = delete;

  // Reads `in` to its end and passes its lines on. An over-long line is
  // reported, after `shown` and ": " when `name_lines`. False on a read
  // error, which is reported once the text's lines before it are written.
  bool speak(std::FILE* in, const std::string& shown, bool name_lines);
  // A message for standard error, after all that came before it.
  void note(std::string message);
  // Writes everything still in flight.
  void finish();

 private:
  struct Chunk;
  struct Worker;

  void add_line(unsigned long number, const std::string& line);
  void add_note(std::string message);
  void submit();
  // Writes the chunks at the head that are done; with `room_for_one`, first
  // waits until fewer than the most allowed are in flight.
  void write_done(bool wait_for_room, bool wait_for_all);
  void process(Chunk& chunk, Worker& worker) const;
  static void write(const Chunk& chunk);
  void work();
  void stop();

  Speak& voice_;
  const BatchOptions options_;
  std::unique_ptr<Chunk> filling_;
  std::unique_ptr<Worker> own_;  // the reading thread's, when it transcribes

  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<std::unique_ptr<Chunk>> in_order_;  // in flight, in input order
  std::deque<Chunk*> waiting_;                   // not yet taken by a worker
  std::vector<std::unique_ptr<Chunk>> spare_;
  std::vector<std::thread> threads_;
  int idle_ = 0;
  bool stopping_ = false;
  bool inline_;  // no worker threads: the reading thread transcribes
};
