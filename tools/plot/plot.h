// Utterances read from phoneme-file text, and their SVG picture.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "phonemes/phoneme.h"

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

// Reads phoneme-file text: "; Target " and "; Proso " comments, records,
// ";;INSERT" markers, and "#" lines that end an utterance. Text after the last
// "#" that holds records is one more utterance (a carrier file has no "#").
// Returns false and fills `error` on a line that is not phoneme-file text; the
// reader's own diagnostic has then been printed to standard error.
bool read_utterances(std::istream& in, std::vector<Utterance>& out, ReadError& error);

// The picture: one panel per utterance, stacked, sharing one time scale.
std::string render_svg(const std::vector<Utterance>& utterances);

}  // namespace plot
