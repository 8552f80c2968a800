// Arabic script to the Arabic voice's ASCII transliteration.
#pragma once

#include <string>
#include <string_view>

// Converts one input line for the Arabic voice. A line of valid UTF-8 has its
// Arabic letters and vowel marks written in the voice's transliteration (Safe
// Buckwalter: one ASCII letter each, "~" for shadda, which comes before the
// vowel of its consonant; tatweel dropped), its digits (ASCII, Arabic-Indic and
// Persian) read as vowelled Arabic number words, and the Arabic comma,
// semicolon and question mark made ASCII; other characters outside ASCII end
// the word they stand in, and ASCII text is kept as it is. Bytes that are not
// valid UTF-8 are returned unchanged.
//
// The converter is built on the first line that needs it, from the tables
// compiled into the library, and may then be used from several threads at
// once. Throws std::runtime_error when ICU cannot build it (a broken ICU).
std::string arabic_script_to_voice(std::string_view line);
