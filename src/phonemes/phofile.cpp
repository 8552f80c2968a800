// Phoneme-file reader: comments, blank lines, carrier markers and phoneme lines
// with pitch pairs in parentheses or bare.
#include "phonemes/phofile.h"

#include <string>

#include "base/bytes.h"
#include "base/diagnostics.h"
#include "base/number.h"

namespace {

// A read position in one line. The line is a byte range, so a NUL byte is an
// ordinary character here.
struct Cursor {
  const char* p;
  const char* end;

  bool at_end() const { return p == end; }
  void skip_blanks() {
    while (p != end && bytes::is_space(*p)) ++p;
  }
  bool only_blanks_left() const {
    for (const char* q = p; q != end; ++q)
      if (!bytes::is_space(*q)) return false;
    return true;
  }
  bool take(char c) {
    if (p == end || *p != c) return false;
    ++p;
    return true;
  }
  std::string rest() const { return std::string(p, end); }
};

// A number after optional blanks, as scanf's %f and %lf read one; on failure
// the cursor stays where it was.
template <typename T>
bool read_number(Cursor& at, T& value) {
  Cursor c = at;
  c.skip_blanks();
  std::size_t pos = 0;
  if (!number::read_decimal(std::string_view(c.p, static_cast<std::size_t>(c.end - c.p)), pos,
                            value))
    return false;
  at.p = c.p + pos;
  return true;
}

// A pitch pair in parentheses: "(", a number, ",", a number, ")", blanks
// allowed around each part, and the blanks after it taken along.
bool read_parenthesised_pair(Cursor& at, float& a, float& b) {
  Cursor c = at;
  c.skip_blanks();
  if (!c.take('(') || !read_number(c, a)) return false;
  c.skip_blanks();
  if (!c.take(',') || !read_number(c, b)) return false;
  c.skip_blanks();
  if (!c.take(')')) return false;
  c.skip_blanks();
  at = c;
  return true;
}

// A bare pitch pair: two numbers.
bool read_bare_pair(Cursor& at, float& a, float& b) {
  Cursor c = at;
  if (!read_number(c, a) || !read_number(c, b)) return false;
  at = c;
  return true;
}

// Why a line is not phoneme-file text, with the part of it where reading
// stopped for the pitch-pair message.
enum class Fault { none, no_number, bad_pair };

struct Parsed {
  Fault fault = Fault::none;
  std::string rest;  // for bad_pair
};

// The text after ";;" and blanks starts with INSERT: three numbers follow, the
// base frequency, the pitch range and the duration factor, read in single
// precision. Anything may follow them. A marker that lacks one of them is an
// error, as a phoneme line without its duration is: a default in its place
// would give the inserted word a pitch or tempo the carrier's author never
// chose, with nothing to show why. A marker takes no time and has no targets.
Parsed parse_marker(Cursor c, PhonemePlus& record) {
  float base = 0, range = 0, factor = 0;
  if (!read_number(c, base) || !read_number(c, range) || !read_number(c, factor))
    return {Fault::no_number, {}};
  record.name = insert_marker_name;
  record.duration = 0;
  record.marker = CarrierMarker{base, range, factor};
  return {};
}

// A symbol, its duration, then pitch pairs up to the end of the line. The
// record is only changed once the whole line has been read.
Parsed parse_phoneme(Cursor c, PhonemePlus& record) {
  const char* symbol_start = c.p;
  while (!c.at_end() && !bytes::is_space(*c.p)) ++c.p;
  std::string symbol(symbol_start, c.p);
  double duration = 0;
  if (!read_number(c, duration)) return {Fault::no_number, {}};

  LPitchPoint targets;
  while (!c.only_blanks_left()) {
    float a = 0, b = 0;
    if (!read_parenthesised_pair(c, a, b) && !read_bare_pair(c, a, b))
      return {Fault::bad_pair, c.rest()};
    targets.emplace_back(a, b);
  }
  record.name = std::move(symbol);
  record.duration = duration;
  record.pitch.splice(record.pitch.end(), targets);
  record.marker.reset();
  return {};
}

// Reads one line; `shown` receives the line from its first non-blank
// character when it is a record line.
PhofileLine classify(std::string_view line, PhonemePlus& record, Parsed& parsed,
                     std::string& shown) {
  Cursor c{line.data(), line.data() + line.size()};
  c.skip_blanks();
  if (c.at_end()) return PhofileLine::skipped;
  if (*c.p == ';') {
    Cursor marker = c;
    ++marker.p;
    if (marker.take(';')) {
      marker.skip_blanks();
      constexpr std::string_view word = "INSERT";
      if (static_cast<std::size_t>(marker.end - marker.p) >= word.size() &&
          std::string_view(marker.p, word.size()) == word) {
        marker.p += word.size();
        shown = c.rest();
        parsed = parse_marker(marker, record);
        return parsed.fault == Fault::none ? PhofileLine::record : PhofileLine::malformed;
      }
    }
    return PhofileLine::skipped;
  }
  shown = c.rest();
  parsed = parse_phoneme(c, record);
  return parsed.fault == Fault::none ? PhofileLine::record : PhofileLine::malformed;
}

template <typename Stream>
Stream& read_record(Stream& in, PhonemePlus& record) {
  char buffer[phofile_line_limit + 1];
  // One loop for every skipped line, however many stand in a row.
  for (;;) {
    // A line over the limit fails getline, and reading ends there.
    if (!in.getline(buffer, sizeof buffer)) return in;
    std::streamsize length = in.gcount();
    if (!in.eof()) --length;  // the newline was taken and not stored
    std::string_view line(buffer, static_cast<std::size_t>(length));
    if (parse_phofile_line(line, record) == PhofileLine::record) return in;
  }
}

}  // namespace

PhofileLine parse_phofile_line(std::string_view line, PhonemePlus& record) {
  Parsed parsed;
  // The diagnostics show the line from its first non-blank character.
  std::string shown;
  PhofileLine kind = classify(line, record, parsed, shown);
  if (kind != PhofileLine::malformed) return kind;
  if (parsed.fault == Fault::bad_pair)
    fatal_message(-10, "Fatal error in line:%s\nAt the pitch pair:%s????\n", shown.c_str(),
                  parsed.rest.c_str());
  fatal_message(-10, "Error in %s\n", shown.c_str());
}

PhofileLine classify_phofile_line(std::string_view line, PhonemePlus& record) {
  Parsed parsed;
  std::string shown;
  return classify(line, record, parsed, shown);
}

std::istream& in_phofile(std::istream& in, PhonemePlus& record) {
  return read_record(in, record);
}

std::ifstream& in_phofile(std::ifstream& in, PhonemePlus& record) {
  return read_record(in, record);
}

void PhofileReading::ReadPhofile(const char* path) {
  auto& list = static_cast<LPhonemePlus&>(*this);
  std::ifstream file(path);
  if (!file) return;
  PhonemePlus scratch;
  while (in_phofile(file, scratch)) {
    list.push_back(scratch);
    scratch.erase();
  }
}
