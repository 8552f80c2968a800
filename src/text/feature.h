// Features: strings interned once per process and compared by identity.
#pragma once

#include <set>
#include <string>

class Feature {
 public:
  // Every feature string of the process, one copy each; never shrinks. Making
  // and looking up features takes a lock, so that threads may do both at once;
  // whoever reads the set directly does so while no other thread runs.
  static std::set<std::string> aux_set;

  // Refers to nothing; equal only to other features made without a string.
  Feature() = default;
  // Interns `text` (adding it to aux_set when new) and refers to its element.
  explicit Feature(const std::string& text);
  explicit Feature(const char* text) : Feature(std::string(text)) {}

  // The feature of `text` if that string is already interned, else a feature
  // that refers to nothing. Unlike the constructor it never grows aux_set, so
  // strings that come from outside (a word's tag) cost no memory for good; an
  // uninterned string cannot equal any feature made so far anyway.
  static Feature lookup(const std::string& text);

  // The string; empty for a feature that refers to nothing.
  const std::string& str() const { return element ? *element : no_string; }
  bool refers_to_nothing() const { return element == nullptr; }

  // Identity: interning makes this the same as comparing the strings.
  bool operator==(const Feature& other) const { return element == other.element; }

 private:
  static const std::string no_string;
  const std::string* element = nullptr;
};
