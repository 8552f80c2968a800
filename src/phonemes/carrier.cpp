// Carrier insertion: the ";;INSERT" marker gives the prosody of the inserted
// word and the place where it goes.
#include "phonemes/carrier.h"

#include <algorithm>

#include "base/diagnostics.h"
#include "phonemes/phoneme.h"

namespace {

LPhonemePlus::iterator first_marker(LPhonemePlus& list) {
  return std::find_if(list.begin(), list.end(),
                      [](const PhonemePlus& p) { return p.name == insert_marker_name; });
}

}  // namespace

int CarrierInsertion::get_param_insert(double& base, double& range, double& factor) {
  auto& list = static_cast<LPhonemePlus&>(*this);
  auto marker = first_marker(list);
  if (marker == list.end()) return 0;
  if (marker->marker) {
    base = marker->marker->base;
    range = marker->marker->range;
    factor = marker->marker->factor;
  }
  return 1;
}

void CarrierInsertion::insert_target(LPhonemePlus& target) {
  auto& list = static_cast<LPhonemePlus&>(*this);
  auto marker = first_marker(list);
  if (marker == list.end()) fatal_message(-1, "Reach end of carrier without target\n");
  // Copy first: `target` may be this very list, and a failed copy leaves the
  // carrier as it was.
  LPhonemePlus copy(target);
  list.splice(marker, copy);
  list.erase(marker);
}
