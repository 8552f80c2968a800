// Utterances as JSON Lines and tab-separated rows.
//
// Written by hand into one growing string, as the phoneme-file text is: a
// JSON library's document costs an allocation per value, several times what
// the transcription of the words costs (see bench/README.md).
#include "driver/records.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The silence that opens and closes every utterance, in ms (the text
// format's "_ 100" lines).
constexpr double kFrameSilence = 100.0;

// What 0x80 to 0x9F stand for in Windows-1252; the five bytes it leaves
// undefined keep their Latin-1 code points.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool is_utf8(std::string_view bytes) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = at + bytes.size();
  while (at != end) {
    unsigned char c = *at++;
    if (c < 0x80) continue;
    int more;
    std::uint32_t point;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
      point = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      point = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      point = c & 0x07;
    } else {
      return false;
    }
    if (end - at < more) return false;
    for (int i = 0; i < more; ++i) {
      if ((at[i] & 0xC0) != 0x80) return false;
      point = (point << 6) | (at[i] & 0x3F);
    }
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if ((more == 2 && point < 0x800) || (more == 3 && point < 0x10000) || point > 0x10FFFF ||
        (point >= 0xD800 && point <= 0xDFFF))
      return false;
    at += more;
  }
  return true;
}

char* put(char* at, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  return at + bytes.size();
}

char* put_whole(char* at, unsigned long value) {
  return std::to_chars(at, at + 20, value).ptr;
}

char* put_code_point(char* at, std::uint32_t point) {
  if (point < 0x80) {
    *at++ = static_cast<char>(point);
  } else if (point < 0x800) {
    *at++ = static_cast<char>(0xC0 | (point >> 6));
    *at++ = static_cast<char>(0x80 | (point & 0x3F));
  } else {
    *at++ = static_cast<char>(0xE0 | (point >> 12));
    *at++ = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (point & 0x3F));
  }
  return at;
}

std::uint32_t windows_1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252[byte - 0x80] : byte;
}

// The records are written into room made ahead at the end of `out`, as the
// phoneme-file text is, and the rest is cut off: `start` gives the room,
// `finish` takes back what was not used.
char* start(std::string& out, std::size_t room) {
  const std::size_t size = out.size();
  out.resize(size + room);
  return out.data() + size;
}

void finish(std::string& out, const char* at) {
  out.resize(static_cast<std::size_t>(at - out.data()));
}

// Room for a JSON string of `bytes`: its quotes, and at most six bytes for
// each byte (an escape; a byte read as Windows-1252 takes at most three).
std::size_t json_string_room(std::string_view bytes) {
  return 2 + 6 * bytes.size();
}

// A JSON string: UTF-8 as it stands, other bytes as Windows-1252; quotes,
// backslashes and control characters escaped.
char* put_json_string(char* at, std::string_view bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  *at++ = '"';
  int utf8 = -1;  // not known until a byte beyond ASCII is met
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      if (utf8 < 0) utf8 = is_utf8(bytes) ? 1 : 0;
      if (utf8 == 1)
        *at++ = c;
      else
        at = put_code_point(at, windows_1252(u));
      continue;
    }
    if (u >= 0x20 && c != '"' && c != '\\') {
      *at++ = c;
      continue;
    }
    *at++ = '\\';
    switch (c) {
      case '"':
      case '\\':
        *at++ = c;
        break;
      case '\n':
        *at++ = 'n';
        break;
      case '\t':
        *at++ = 't';
        break;
      case '\r':
        *at++ = 'r';
        break;
      case '\b':
        *at++ = 'b';
        break;
      case '\f':
        *at++ = 'f';
        break;
      default:
        at = put(at, "u00");
        *at++ = kHex[u >> 4];
        *at++ = kHex[u & 0xF];
    }
  }
  *at++ = '"';
  return at;
}

// A number as the phoneme-file text writes it; JSON has no infinities.
char* put_json_number(char* at, double value) {
  return std::isfinite(value) ? format_number(at, value) : put(at, "null");
}

// Room for a field of a row: a byte read as Windows-1252 takes at most three.
std::size_t tsv_field_room(std::string_view bytes) {
  return 3 * bytes.size();
}

// `bytes` as UTF-8: as they stand when they are UTF-8, else as Windows-1252.
char* put_utf8(char* at, std::string_view bytes) {
  int utf8 = -1;  // not known until a byte beyond ASCII is met
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      *at++ = c;
      continue;
    }
    if (utf8 < 0) utf8 = is_utf8(bytes) ? 1 : 0;
    if (utf8 == 1)
      *at++ = c;
    else
      at = put_code_point(at, windows_1252(u));
  }
  return at;
}

// A field of a row, in UTF-8: a tab, a newline or another control character
// would break the row, and is written as a space (no byte of a longer UTF-8
// sequence is one).
char* put_tsv_field(char* at, std::string_view bytes) {
  char* from = at;
  at = put_utf8(at, bytes);
  for (char* p = from; p != at; ++p)
    if (static_cast<unsigned char>(*p) < 0x20) *p = ' ';
  return at;
}

const char* source_name(WordSource source) {
  switch (source) {
    case WordSource::dictionary:
      return "dictionary";
    case WordSource::rules:
      return "rules";
    case WordSource::pause:
      return "pause";
    case WordSource::passes:
      return "passes";
  }
  return "";
}

bool stressed(const PhonemePlus& p) {
  return p.proso.find('1') != std::string::npos;
}

double total_duration(const LPhonemePlus& phonemes) {
  double total = 2 * kFrameSilence;
  for (const PhonemePlus& p : phonemes) total += p.duration;
  return total;
}

// Room for what is written of a phoneme besides its strings: the keys, three
// numbers and the pitch targets.
std::size_t phoneme_room(const PhonemePlus& p) {
  return 96 + 3 * kNumberBuffer + p.pitch.size() * (2 * kNumberBuffer + 4);
}

}  // namespace

const std::string_view kTsvHeader =
    "line\tutterance\tword_index\tword\tsource\twritten\tsymbol\tstress\tmarks\tstart\tduration\t"
    "pitch\n";

bool record_format_named(std::string_view name, RecordFormat& format) {
  if (name == "text")
    format = RecordFormat::text;
  else if (name == "jsonl")
    format = RecordFormat::jsonl;
  else if (name == "tsv")
    format = RecordFormat::tsv;
  else
    return false;
  return true;
}

void append_as_utf8(std::string& out, std::string_view bytes) {
  finish(out, put_utf8(start(out, tsv_field_room(bytes)), bytes));
}

void append_json_record(std::string& out, RecordPlace place, const UtteranceRecord& utterance) {
  char* at = start(out, 96 + 2 * 20 + kNumberBuffer + json_string_room(utterance.target));
  at = put(at, "{\"line\":");
  at = put_whole(at, place.line);
  at = put(at, ",\"utterance\":");
  at = put_whole(at, place.utterance);
  at = put(at, ",\"text\":");
  at = put_json_string(at, utterance.target);
  at = put(at, ",\"duration\":");
  at = put_json_number(at, total_duration(utterance.phonemes));
  at = put(at, ",\"words\":[");
  finish(out, at);
  auto phoneme = utterance.phonemes.begin();
  double start_time = kFrameSilence;
  for (std::size_t w = 0; w < utterance.words.size(); ++w) {
    const SpokenWord& word = utterance.words[w];
    at = start(out, 96 + json_string_room(word.text) + json_string_room(word.tag) +
                        json_string_room(word.written));
    if (w > 0) *at++ = ',';
    at = put(at, "{\"word\":");
    at = put_json_string(at, word.text);
    if (!word.tag.empty()) {
      at = put(at, ",\"tag\":");
      at = put_json_string(at, word.tag);
    }
    at = put(at, ",\"source\":\"");
    at = put(at, source_name(word.source));
    *at++ = '"';
    if (!word.written.empty()) {
      at = put(at, ",\"written\":");
      at = put_json_string(at, word.written);
    }
    at = put(at, ",\"phonemes\":[");
    finish(out, at);
    for (std::size_t i = 0; i < word.count; ++i, ++phoneme) {
      const PhonemePlus& p = *phoneme;
      at = start(out, phoneme_room(p) + json_string_room(p.name) + json_string_room(p.proso));
      if (i > 0) *at++ = ',';
      at = put(at, "{\"symbol\":");
      at = put_json_string(at, p.name);
      at = put(at, stressed(p) ? ",\"stress\":true" : ",\"stress\":false");
      at = put(at, ",\"marks\":");
      at = put_json_string(at, p.proso);
      at = put(at, ",\"start\":");
      at = put_json_number(at, start_time);
      at = put(at, ",\"duration\":");
      at = put_json_number(at, p.duration);
      at = put(at, ",\"pitch\":[");
      bool first = true;
      for (const PitchPoint& point : p.pitch) {
        if (!first) *at++ = ',';
        first = false;
        *at++ = '[';
        at = put_json_number(at, point.position);
        *at++ = ',';
        at = put_json_number(at, point.frequency);
        *at++ = ']';
      }
      at = put(at, "]}");
      finish(out, at);
      start_time += p.duration;
    }
    out += "]}";
  }
  out += "]}\n";
}

void append_tsv_rows(std::string& out, RecordPlace place, const UtteranceRecord& utterance) {
  // What every row of a word starts with, made once for the word.
  std::string lead;
  auto phoneme = utterance.phonemes.begin();
  double start_time = kFrameSilence;
  for (std::size_t w = 0; w < utterance.words.size(); ++w) {
    const SpokenWord& word = utterance.words[w];
    if (word.count == 0) continue;
    lead.resize(5 * 20 + tsv_field_room(word.text) + tsv_field_room(word.written));
    char* at = lead.data();
    at = put_whole(at, place.line);
    *at++ = '\t';
    at = put_whole(at, place.utterance);
    *at++ = '\t';
    at = put_whole(at, w + 1);
    *at++ = '\t';
    at = put_tsv_field(at, word.text);
    *at++ = '\t';
    at = put(at, source_name(word.source));
    *at++ = '\t';
    at = put_tsv_field(at, word.written);
    *at++ = '\t';
    lead.resize(static_cast<std::size_t>(at - lead.data()));
    for (std::size_t i = 0; i < word.count; ++i, ++phoneme) {
      const PhonemePlus& p = *phoneme;
      at = start(out,
                 lead.size() + phoneme_room(p) + tsv_field_room(p.name) + tsv_field_room(p.proso));
      at = put(at, lead);
      at = put_tsv_field(at, p.name);
      at = put(at, stressed(p) ? "\t1\t" : "\t0\t");
      at = put_tsv_field(at, p.proso);
      *at++ = '\t';
      at = format_number(at, start_time);
      *at++ = '\t';
      at = format_number(at, p.duration);
      *at++ = '\t';
      bool first = true;
      for (const PitchPoint& point : p.pitch) {
        if (!first) *at++ = ' ';
        first = false;
        at = format_number(at, point.position);
        *at++ = ':';
        at = format_number(at, point.frequency);
      }
      *at++ = '\n';
      finish(out, at);
      start_time += p.duration;
    }
  }
}
