// Phoneme records: pitch targets, phonemes and utterances, and their phoneme-file writers.
#pragma once

#include <list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/node_pool.h"
// Each declares a part of LPhonemePlus, which inherits it: the header of each
// concept holds its operations.
#include "phonemes/carrier.h"     // get_param_insert, insert_target; CarrierMarker
#include "phonemes/phofile.h"     // ReadPhofile
#include "phonemes/phonologic.h"  // ReadPhonologic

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
  // A carrier's marker record (named ";;INSERT") holds the prosody of the
  // word that takes its place here; no other record has it, and the writer
  // ignores it.
  std::optional<CarrierMarker> marker;

  PhonemePlus() = default;
  // A trailing '1' on the symbol is taken off and becomes the stress mark "1".
  explicit PhonemePlus(const std::string& symbol);
  // A record of this name and these marks as they are, no stress digit taken
  // off: a copy of a record made before, as the memo of transcriptions gives.
  PhonemePlus(std::string_view name_, std::string_view proso_) : name(name_), proso(proso_) {}

  // Empties the pitch list; the other fields stay.
  void erase() { pitch.clear(); }
};

// The utterance: phonemes by value, in order. Besides the list it reads
// phonological strings (phonemes/phonologic.h) and phoneme files
// (phonemes/phofile.h), and takes words into its carrier marker
// (phonemes/carrier.h).
class LPhonemePlus : public std::list<PhonemePlus, node_pool::Allocator<PhonemePlus>>,
                     public PhonologicReading,
                     public PhofileReading,
                     public CarrierInsertion {
 public:
  using std::list<PhonemePlus, node_pool::Allocator<PhonemePlus>>::list;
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
// The same for every phoneme of the list, each followed by a newline, the
// same bytes as operator<< writes for the list.
void append_phonemes(std::string& out, const LPhonemePlus& phonemes);

std::ostream& operator<<(std::ostream& os, const PitchPoint& point);
std::ostream& operator<<(std::ostream& os, const LPitchPoint& points);
std::ostream& operator<<(std::ostream& os, const PhonemePlus& phoneme);
std::ostream& operator<<(std::ostream& os, const LPhonemePlus& phonemes);
