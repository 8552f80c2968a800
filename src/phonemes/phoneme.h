// Phoneme records: pitch targets, phonemes and utterances, and their phoneme-file writers.
#pragma once

#include <istream>
#include <list>
#include <ostream>
#include <string>
#include <string_view>

#include "base/node_pool.h"

// One pitch target: where in the phoneme (percent of its duration) and at what
// fundamental frequency (Hz).
struct PitchPoint {
  double position = 0.0;
  double frequency = 0.0;

  PitchPoint() = default;
  PitchPoint(double position_, double frequency_) : position(position_), frequency(frequency_) {}
};

// A phoneme's pitch targets in the order they were appended (never sorted).
class LPitchPoint : public std::list<PitchPoint, node_pool::Allocator<PitchPoint>> {
 public:
  using std::list<PitchPoint, node_pool::Allocator<PitchPoint>>::list;
};

// One phoneme of an utterance.
struct PhonemePlus {
  std::string name;     // symbol as the synthesizer knows it; "_" is silence
  double duration = 0;  // milliseconds
  LPitchPoint pitch;
  std::string proso;  // one-character prosodic marks

  PhonemePlus() = default;
  // A trailing '1' on the symbol is taken off and becomes the stress mark "1".
  explicit PhonemePlus(const std::string& symbol);

  // Empties the pitch list; the other fields stay.
  void erase() { pitch.clear(); }
};

// The utterance: phonemes by value, in order.
class LPhonemePlus : public std::list<PhonemePlus, node_pool::Allocator<PhonemePlus>> {
 public:
  using std::list<PhonemePlus, node_pool::Allocator<PhonemePlus>>::list;

  // Appends one phoneme per white-space-separated symbol of `text`.
  void ReadPhonologic(const char* text);
  // The same for a text that need not be NUL-terminated; a NUL byte ends it.
  void ReadPhonologic(std::string_view text);
  // Reads one line (at most 1023 characters) and parses it as above. Returns 1
  // on a successful read, 0 (appending nothing) when the read fails.
  int ReadPhonologic(std::istream* in);

  // Appends the records of the phoneme file at `path`; an unreadable file reads
  // as empty. Raises -10 on a malformed phoneme line.
  void ReadPhofile(const char* path);

  // Carrier insertion: the first ";;INSERT" marker holds base, range and factor.
  int get_param_insert(double& base, double& range, double& factor);
  // Replaces the first marker by copies of the elements of `target`.
  void insert_target(LPhonemePlus& target);
};

// Room that format_number needs.
constexpr std::size_t kNumberBuffer = 32;
// Writes `value` at `out` as printf's "%g" does (six significant digits) and
// returns the end; `out` has room for kNumberBuffer bytes.
char* format_number(char* out, double value);
// Writes `value` as printf's "%g" does (six significant digits).
void write_number(std::ostream& os, double value);
// Appends `value` as printf's "%g" does.
void append_number(std::string& out, double value);
// Appends the phoneme's records, the same bytes as operator<< writes.
void append_phoneme(std::string& out, const PhonemePlus& phoneme);

std::ostream& operator<<(std::ostream& os, const PitchPoint& point);
std::ostream& operator<<(std::ostream& os, const LPitchPoint& points);
std::ostream& operator<<(std::ostream& os, const PhonemePlus& phoneme);
std::ostream& operator<<(std::ostream& os, const LPhonemePlus& phonemes);
