// Fuzz target: the text stage on any bytes. The first byte picks the language
// and the voice's encoding. Every piece must lie within the line and in order,
// hold no NUL and only bytes of the voice's encoding (a tag excepted, which
// goes on as written), and the words must stay within a bound of the line's
// length.
#include <string>

#include "fuzz_support.h"
#include "normalise/normaliser.h"

namespace {

const Normaliser& stage(unsigned pick) {
  static const Normaliser stages[] = {
      {TextLanguage::english, VoiceEncoding::ascii, nullptr},
      {TextLanguage::english, VoiceEncoding::latin1, nullptr},
      {TextLanguage::french, VoiceEncoding::latin1, nullptr},
      {TextLanguage::french, VoiceEncoding::ascii, nullptr},
      {TextLanguage::spanish, VoiceEncoding::latin1, nullptr},
      {TextLanguage::dutch, VoiceEncoding::latin1, nullptr},
  };
  return stages[pick % std::size(stages)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Normaliser& normaliser = stage(data[0]);
  std::string_view line = fuzz::as_text(data + 1, size - 1);
  SpokenText pieces;
  normaliser.read(line, pieces);
  std::size_t words = 0, last_begin = 0;
  for (const SpokenPiece& piece : pieces) {
    if (piece.begin > piece.end || piece.end > line.size())
      fuzz::invariant_failed("a piece outside its line");
    if (piece.begin < last_begin) fuzz::invariant_failed("pieces out of order");
    last_begin = piece.begin;
    bool written = !piece.words.empty() && piece.words[0] == '\\';  // a tag, as written
    for (unsigned char c : piece.words) {
      if (written) break;
      if (c == 0) fuzz::invariant_failed("a NUL byte in the words");
      if (normaliser.encoding() == VoiceEncoding::ascii && c >= 0x80)
        fuzz::invariant_failed("a byte outside ASCII for an ASCII voice");
    }
    words += piece.words.size();
  }
  if (words > 40 * line.size() + 64) fuzz::invariant_failed("words out of proportion to the line");
  return 0;
}
