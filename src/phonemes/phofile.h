// Phoneme-file reader: the synthesizer's text format read back into records,
// with the ";;INSERT" carrier marker.
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <string_view>

struct PhonemePlus;

// Longest line the reader takes, not counting its newline.
inline constexpr std::size_t phofile_line_limit = 199;

// The phoneme-file reader of LPhonemePlus (phonemes/phoneme.h), which
// inherits it.
class PhofileReading {
 public:
  // Appends the records of the phoneme file at `path` in file order; an
  // unreadable file reads as empty. Raises -10 on a malformed line; the
  // records before it stay.
  void ReadPhofile(const char* path);

 protected:
  ~PhofileReading() = default;
};

// Reads lines until one record line (a marker or a phoneme line) has been read,
// skipping comments and blank lines, and stores it into `record`. A phoneme
// line sets its name and duration, appends its pitch targets and empties its
// marker values; a marker line sets its name to ";;INSERT", its duration to 0
// and its marker values, and appends no target. Marks are left alone. At end
// of input, on a read error or at a line over the limit the stream is returned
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

// The records this reader makes, for the users of this header.
#include "phonemes/phoneme.h"  // IWYU pragma: export
