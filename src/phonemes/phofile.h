// Phoneme-file reader: the synthesizer's text format read back into records,
// with the ";;INSERT" carrier marker.
#pragma once

#include <fstream>
#include <istream>
#include <string_view>

#include "phonemes/phoneme.h"

// Longest line the reader takes, not counting its newline.
inline constexpr std::size_t phofile_line_limit = 199;

// Name of the record that marks where a carrier takes an inserted word.
inline constexpr std::string_view insert_marker_name = ";;INSERT";

// Reads lines until one record line (a marker or a phoneme line) has been read,
// skipping comments and blank lines, and stores it into `record`: its name and
// duration are set, its pitch targets appended, its marks left alone. At end of
// input, on a read error or at a line over the limit the stream is returned
// failed and `record` is unchanged. Raises -10 on a malformed phoneme line or
// marker line.
std::ifstream& in_phofile(std::ifstream& in, PhonemePlus& record);
std::istream& in_phofile(std::istream& in, PhonemePlus& record);

// What one line of phoneme-file text holds.
enum class PhofileLine { skipped, record, malformed };

// Parses one line (without its newline, of any length) as the reader does.
// A comment or blank line gives `skipped` and leaves `record` alone; a marker or
// phoneme line gives `record` and stores it as in_phofile does. Raises -10 as
// in_phofile does (and so never gives `malformed`).
PhofileLine parse_phofile_line(std::string_view line, PhonemePlus& record);

// The same without a diagnostic: a line that is not phoneme-file text gives
// `malformed` and leaves `record` alone. For streams in which phoneme-file
// text stands among other lines.
PhofileLine classify_phofile_line(std::string_view line, PhonemePlus& record);
