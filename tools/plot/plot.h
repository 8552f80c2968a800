// Utterances read from phoneme-file text, and their SVG picture.
#pragma once

#include <string>
#include <vector>

#include "phonemes/phoneme.h"
#include "tool_io.h"

namespace plot {

// One record of an utterance with the marks of the "; Proso " line before it.
struct Segment {
  PhonemePlus phoneme;  // proso holds the marks
  bool insert_marker = false;
  double start = 0;  // ms from the start of the utterance
};

struct Utterance {
  std::string title;  // the "; Target " text, if any
  std::vector<Segment> segments;
  double length = 0;  // ms
};

// Why reading stopped, with the line it stopped at.
struct ReadError {
  unsigned long line = 0;
  std::string message;
};

// Lines that were not phoneme-file text, such as diagnostics in a stream that
// also holds voxfront's echo: how many, and the first of them.
struct Skipped {
  unsigned long count = 0;
  unsigned long first_line = 0;
  std::string first_text;
};

// Most records one picture takes: a longer input is refused rather than
// drawn into a picture that no viewer could open.
inline constexpr std::size_t kMaxRecords = 500000;
// Longest input line taken, in bytes; a longer one ends the reading.
inline constexpr std::size_t kMaxLineBytes = 65536;

// Reads phoneme-file text: "; Target " and "; Proso " comments, records,
// ";;INSERT" markers, and "#" lines that end an utterance. Text after the last
// "#" that holds records is one more utterance (a carrier file has no "#").
// Lines that are not phoneme-file text are skipped and counted in `skipped`.
// Returns false and fills `error` at a record that cannot be drawn (a
// negative duration or frequency, a time too large to draw), at too many
// records, and at a line too long or a read error, which `in` has reported.
bool read_utterances(tool_io::LineInput& in, std::vector<Utterance>& out, Skipped& skipped,
                     ReadError& error);

// The picture: one panel per utterance, stacked, sharing one time scale.
std::string render_svg(const std::vector<Utterance>& utterances);

}  // namespace plot
