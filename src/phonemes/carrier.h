// Carrier insertion: a word transcribed into the place of a carrier's ";;INSERT"
// marker, with the prosody values the marker gives.
#pragma once

#include <string_view>

struct PhonemePlus;
class LPhonemePlus;

// Name of the record that marks where a carrier takes an inserted word.
inline constexpr std::string_view insert_marker_name = ";;INSERT";

// What a marker holds: the prosody values of the word inserted in its place,
// in the order the marker line gives them. A record has them only when it was
// read from a marker line (or set by hand); every other record leaves them
// empty.
struct CarrierMarker {
  double base = 0;    // Hz
  double range = 0;   // Hz
  double factor = 0;  // multiplies the word's durations
};

// The carrier operations of LPhonemePlus (phonemes/phoneme.h), which inherits
// them. The marker of a list is its first record named ";;INSERT".
class CarrierInsertion {
 public:
  // Stores the marker's base, range and factor into the arguments and returns
  // 1; returns 0 and leaves them alone when the list has no marker. A marker
  // made by hand without values gives none and leaves them alone too.
  int get_param_insert(double& base, double& range, double& factor);
  // Replaces the marker by copies of the records of `target`, in order; raises
  // -1 ("Reach end of carrier without target\n") when there is none. `target`
  // may be this very list.
  void insert_target(LPhonemePlus& target);

 protected:
  ~CarrierInsertion() = default;
};

// The records these operations work on, for the users of this header.
#include "phonemes/phoneme.h"  // IWYU pragma: export
