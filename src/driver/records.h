// Utterances as data: JSON Lines and tab-separated records of their words and phonemes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/driver.h"

// What a line is written as: the phoneme-file text, one JSON object per
// utterance, or one tab-separated row per phoneme.
enum class RecordFormat { text, jsonl, tsv };

// The format of that name ("text", "jsonl", "tsv"); false for another name.
bool record_format_named(std::string_view name, RecordFormat& format);

// Where the records of an utterance stand in the input: the line it is read
// from (from 1) and its place among the utterances of that line (from 1,
// UtteranceRecord::place).
struct RecordPlace {
  unsigned long line = 0;
  std::size_t utterance = 0;
};

// The columns of the tab-separated rows, and a newline.
extern const std::string_view kTsvHeader;

// One JSON object and a newline: the place, the target text, the duration of
// the whole utterance with its two framing silences, and its words, each with
// its text, tag, source, written token and phonemes; every phoneme with its
// symbol, stress, marks, start and duration in ms and pitch targets.
void append_json_record(std::string& out, RecordPlace place, const UtteranceRecord& utterance);
// One row per phoneme, in the columns of kTsvHeader.
void append_tsv_rows(std::string& out, RecordPlace place, const UtteranceRecord& utterance);

// `bytes` as UTF-8: unchanged when they are UTF-8 already, else each byte
// read as Windows-1252 (Latin-1 with the printable characters of 0x80 to
// 0x9F), as the text stage reads such a line; a voice's Latin-1 words come
// out as their letters.
void append_as_utf8(std::string& out, std::string_view bytes);
