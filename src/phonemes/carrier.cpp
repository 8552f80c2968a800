// Carrier insertion: the ";;INSERT" marker gives the prosody of the inserted
// word and the place where it goes.
#include <algorithm>

#include "base/diagnostics.h"
#include "phonemes/phofile.h"
#include "phonemes/phoneme.h"

namespace {

LPhonemePlus::iterator first_marker(LPhonemePlus& list) {
  return std::find_if(list.begin(), list.end(),
                      [](const PhonemePlus& p) { return p.name == insert_marker_name; });
}

}  // namespace

int LPhonemePlus::get_param_insert(double& base, double& range, double& factor) {
  auto marker = first_marker(*this);
  if (marker == end()) return 0;
  // A marker built by hand may lack its pitch target; it then has no base or
  // range to give, only its factor.
  if (!marker->pitch.empty()) {
    base = marker->pitch.front().frequency;
    range = marker->pitch.front().position;
  }
  factor = marker->duration;
  return 1;
}

void LPhonemePlus::insert_target(LPhonemePlus& target) {
  auto marker = first_marker(*this);
  if (marker == end()) fatal_message(-1, "Reach end of carrier without target\n");
  // Copy first: `target` may be this very list, and a failed copy leaves the
  // carrier as it was.
  LPhonemePlus copy(target);
  splice(marker, copy);
  erase(marker);
}
