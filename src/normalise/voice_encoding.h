// The bytes of a voice's data: words written the way its dictionary keys and
// rule letters are.
#pragma once

#include <string>
#include <string_view>

enum class VoiceEncoding { latin1, ascii };

// Appends `word` to `out` lower-cased, in `encoding`. A character that the
// encoding lacks is transliterated (œ as oe, ł as l, Greek and Cyrillic in
// Latin letters); one that has no Latin form is left out, and the function
// then returns false so that the caller can say so.
bool append_encoded(std::u32string_view word, VoiceEncoding encoding, std::string& out);
