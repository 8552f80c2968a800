// Training words: a pronunciation dictionary read the way the voice reads it.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace voxtrain {

// One dictionary entry: the word and its phoneme symbols, a primary stress
// written as the trailing "1" of a symbol.
struct Entry {
  std::string word;
  std::vector<std::string> phones;
};

// Where the voice's dictionary reader stops before the end of a file: at a
// field longer than its 254 bytes, which loses the rest of the file.
struct LexiconCut {
  std::size_t line = 0;  // 0: read to the end
  std::string what;      // "a key", "a pronunciation" or "a comment line"
};

// The entries of a dictionary file, in key order, the first of each key only:
// exactly the entries that the voice's dictionary would hold. `cut`, when
// given, tells where the reading stopped early.
std::vector<Entry> read_lexicon(std::istream& in, LexiconCut* cut = nullptr);

// Writes entries in the dictionary format, one "word phones" line each.
void write_lexicon(std::ostream& out, const std::vector<Entry>& entries);

// Joins symbols with single spaces.
std::string join_phones(const std::vector<std::string>& phones);

}  // namespace voxtrain
