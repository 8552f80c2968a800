// Features: the process-wide set of interned strings.
#include "text/feature.h"

#include <mutex>

namespace {

std::mutex& aux_set_mutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

// Built before any other static object of the program, so that features made
// while other translation units initialise their statics find the set alive.
__attribute__((init_priority(101))) std::set<std::string> Feature::aux_set;
__attribute__((init_priority(101))) const std::string Feature::no_string;

Feature::Feature(const std::string& text) {
  std::lock_guard<std::mutex> lock(aux_set_mutex());
  element = &*aux_set.insert(text).first;
}

Feature Feature::lookup(const std::string& text) {
  Feature feature;
  std::lock_guard<std::mutex> lock(aux_set_mutex());
  auto found = aux_set.find(text);
  if (found != aux_set.end()) feature.element = &*found;
  return feature;
}
