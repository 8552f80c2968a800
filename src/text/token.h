// Tokens: the words of a text line, each with the tag written before it.
#pragma once

#include <list>
#include <string>

#include "base/node_pool.h"

struct Token {
  std::string word;  // never empty, never holds a separator
  std::string tag;   // text after a backslash in front of the word, or empty
};

class LToken : public std::list<Token, node_pool::Allocator<Token>> {
 public:
  using std::list<Token, node_pool::Allocator<Token>>::list;
};
