// Utterances as JSON Lines and tab-separated rows.
//
// Written by hand into one growing string, as the phoneme-file text is: a
// JSON library's document costs an allocation per value, several times what
// the transcription of the words costs (see bench/README.md).
#include "driver/records.h"

#include <cmath>
#include <cstdint>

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

void append_code_point(std::string& out, std::uint32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// A JSON string: quotes, backslashes and control characters escaped.
void append_json_string(std::string& out, std::string_view bytes) {
  std::string utf8;
  if (!is_utf8(bytes)) {
    append_as_utf8(utf8, bytes);
    bytes = utf8;
  }
  out += '"';
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && c != '"' && c != '\\') {
      out += c;
      continue;
    }
    out += '\\';
    switch (c) {
      case '"':
      case '\\':
        out += c;
        break;
      case '\n':
        out += 'n';
        break;
      case '\t':
        out += 't';
        break;
      case '\r':
        out += 'r';
        break;
      case '\b':
        out += 'b';
        break;
      case '\f':
        out += 'f';
        break;
      default: {
        constexpr char kHex[] = "0123456789abcdef";
        out += "u00";
        out += kHex[u >> 4];
        out += kHex[u & 0xF];
      }
    }
  }
  out += '"';
}

// A number as the phoneme-file text writes it; JSON has no infinities.
void append_json_number(std::string& out, double value) {
  if (std::isfinite(value))
    append_number(out, value);
  else
    out += "null";
}

// A field of a row: a tab, a newline or another control character would
// break the row, and is written as a space.
void append_tsv_field(std::string& out, std::string_view bytes) {
  std::size_t from = out.size();
  append_as_utf8(out, bytes);
  for (std::size_t i = from; i < out.size(); ++i)
    if (static_cast<unsigned char>(out[i]) < 0x20) out[i] = ' ';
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
  if (is_utf8(bytes)) {
    out += bytes;
    return;
  }
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    append_code_point(out, u >= 0x80 && u < 0xA0 ? kWindows1252[u - 0x80] : u);
  }
}

void append_json_record(std::string& out, RecordPlace place, const UtteranceRecord& utterance) {
  out += "{\"line\":";
  out += std::to_string(place.line);
  out += ",\"utterance\":";
  out += std::to_string(place.utterance);
  out += ",\"text\":";
  append_json_string(out, utterance.target);
  out += ",\"duration\":";
  append_json_number(out, total_duration(utterance.phonemes));
  out += ",\"words\":[";
  auto phoneme = utterance.phonemes.begin();
  double start = kFrameSilence;
  for (std::size_t w = 0; w < utterance.words.size(); ++w) {
    const SpokenWord& word = utterance.words[w];
    if (w > 0) out += ',';
    out += "{\"word\":";
    append_json_string(out, word.text);
    if (!word.tag.empty()) {
      out += ",\"tag\":";
      append_json_string(out, word.tag);
    }
    out += ",\"source\":\"";
    out += source_name(word.source);
    out += '"';
    if (!word.written.empty()) {
      out += ",\"written\":";
      append_json_string(out, word.written);
    }
    out += ",\"phonemes\":[";
    for (std::size_t i = 0; i < word.count; ++i, ++phoneme) {
      const PhonemePlus& p = *phoneme;
      if (i > 0) out += ',';
      out += "{\"symbol\":";
      append_json_string(out, p.name);
      out += stressed(p) ? ",\"stress\":true" : ",\"stress\":false";
      out += ",\"marks\":";
      append_json_string(out, p.proso);
      out += ",\"start\":";
      append_json_number(out, start);
      out += ",\"duration\":";
      append_json_number(out, p.duration);
      out += ",\"pitch\":[";
      bool first = true;
      for (const PitchPoint& point : p.pitch) {
        out += first ? "[" : ",[";
        first = false;
        append_json_number(out, point.position);
        out += ',';
        append_json_number(out, point.frequency);
        out += ']';
      }
      out += "]}";
      start += p.duration;
    }
    out += "]}";
  }
  out += "]}\n";
}

void append_tsv_rows(std::string& out, RecordPlace place, const UtteranceRecord& utterance) {
  // What every row of the utterance starts with.
  std::string lead = std::to_string(place.line);
  lead += '\t';
  lead += std::to_string(place.utterance);
  lead += '\t';
  auto phoneme = utterance.phonemes.begin();
  double start = kFrameSilence;
  for (std::size_t w = 0; w < utterance.words.size(); ++w) {
    const SpokenWord& word = utterance.words[w];
    for (std::size_t i = 0; i < word.count; ++i, ++phoneme) {
      const PhonemePlus& p = *phoneme;
      out += lead;
      out += std::to_string(w + 1);
      out += '\t';
      append_tsv_field(out, word.text);
      out += '\t';
      out += source_name(word.source);
      out += '\t';
      append_tsv_field(out, word.written);
      out += '\t';
      append_tsv_field(out, p.name);
      out += stressed(p) ? "\t1\t" : "\t0\t";
      append_tsv_field(out, p.proso);
      out += '\t';
      append_number(out, start);
      out += '\t';
      append_number(out, p.duration);
      out += '\t';
      bool first = true;
      for (const PitchPoint& point : p.pitch) {
        if (!first) out += ' ';
        first = false;
        append_number(out, point.position);
        out += ':';
        append_number(out, point.frequency);
      }
      out += '\n';
      start += p.duration;
    }
  }
}
