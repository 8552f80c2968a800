// Fuzz target: the default tokenizer.
#include <string>

#include "fuzz_support.h"
#include "text/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(fuzz::as_text(data, size));  // tokenizers read up to the NUL
  LToken tokens;
  default_tokenize(tokens, text.c_str());
  for (const Token& token : tokens) {
    if (token.word.empty()) fuzz::invariant_failed("empty token word");
    for (char c : token.word)
      if (is_default_separator(static_cast<unsigned char>(c)) || c == '\0')
        fuzz::invariant_failed("separator inside a token word");
  }
  return 0;
}
