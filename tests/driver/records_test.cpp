// The data formats: one JSON object per utterance, one tab-separated row per phoneme.
#include "driver/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// An utterance of two words and a pause: "ma" (m a), the pause, "tina" (t i).
UtteranceRecord two_words() {
  UtteranceRecord u;
  u.target = "Ma, tina 2.";
  auto add = [&u](const char* name, double duration, const char* proso) -> PhonemePlus& {
    PhonemePlus& p = u.phonemes.emplace_back(name);
    p.duration = duration;
    p.proso = proso;
    return p;
  };
  add("m", 60, "").pitch.emplace_back(0, 118);
  add("a", 62.5, "1:").pitch.emplace_back(20, 142);
  add("_", 250, "");
  add("t", 70.25, ">");
  add("i", 80, "&").pitch.emplace_back(100, 90);
  u.phonemes.back().pitch.emplace_back(50, 130.5);
  u.words.resize(3);
  u.words[0].text = "ma";
  u.words[0].count = 2;
  u.words[1].source = WordSource::pause;
  u.words[1].first = 2;
  u.words[1].count = 1;
  u.words[2].text = "tina";
  u.words[2].tag = "x";
  u.words[2].source = WordSource::rules;
  u.words[2].written = "2";
  u.words[2].first = 3;
  u.words[2].count = 2;
  return u;
}

TEST(RecordsTest, JsonRecord) {
  std::string out;
  append_json_record(out, {7, 2}, two_words());
  EXPECT_EQ(out,
            "{\"line\":7,\"utterance\":2,\"text\":\"Ma, tina 2.\",\"duration\":722.75,\"words\":["
            "{\"word\":\"ma\",\"source\":\"dictionary\",\"phonemes\":["
            "{\"symbol\":\"m\",\"stress\":false,\"marks\":\"\",\"start\":100,\"duration\":60,"
            "\"pitch\":[[0,118]]},"
            "{\"symbol\":\"a\",\"stress\":true,\"marks\":\"1:\",\"start\":160,\"duration\":62.5,"
            "\"pitch\":[[20,142]]}]},"
            "{\"word\":\"\",\"source\":\"pause\",\"phonemes\":["
            "{\"symbol\":\"_\",\"stress\":false,\"marks\":\"\",\"start\":222.5,\"duration\":250,"
            "\"pitch\":[]}]},"
            "{\"word\":\"tina\",\"tag\":\"x\",\"source\":\"rules\",\"written\":\"2\",\"phonemes\":["
            "{\"symbol\":\"t\",\"stress\":false,\"marks\":\">\",\"start\":472.5,\"duration\":70.25,"
            "\"pitch\":[]},"
            "{\"symbol\":\"i\",\"stress\":false,\"marks\":\"&\",\"start\":542.75,\"duration\":80,"
            "\"pitch\":[[100,90],[50,130.5]]}]}]}\n");
  // It parses, and says what its fields say.
  nlohmann::json parsed = nlohmann::json::parse(out);
  EXPECT_EQ(parsed["words"][2]["phonemes"][1]["pitch"][1][1].get<double>(), 130.5);
}

TEST(RecordsTest, TsvRows) {
  std::string out(kTsvHeader);
  append_tsv_rows(out, {7, 2}, two_words());
  EXPECT_EQ(out,
            "line\tutterance\tword_index\tword\tsource\twritten\tsymbol\tstress\tmarks\tstart\t"
            "duration\tpitch\n"
            "7\t2\t1\tma\tdictionary\t\tm\t0\t\t100\t60\t0:118\n"
            "7\t2\t1\tma\tdictionary\t\ta\t1\t1:\t160\t62.5\t20:142\n"
            "7\t2\t2\t\tpause\t\t_\t0\t\t222.5\t250\t\n"
            "7\t2\t3\ttina\trules\t2\tt\t0\t>\t472.5\t70.25\t\n"
            "7\t2\t3\ttina\trules\t2\ti\t0\t&\t542.75\t80\t100:90 50:130.5\n");
}

TEST(RecordsTest, NumbersAsThePhonemeFileWritesThem) {
  UtteranceRecord u;
  u.target = "x";
  PhonemePlus& p = u.phonemes.emplace_back("a");
  p.duration = 1.0 / 3;
  p.pitch.emplace_back(2e6, std::numeric_limits<double>::infinity());
  PhonemePlus& q = u.phonemes.emplace_back("b");
  q.duration = std::nan("");
  u.words.resize(1);
  u.words[0].text = "x";
  u.words[0].count = 2;
  std::string json, tsv;
  append_json_record(json, {1, 1}, u);
  append_tsv_rows(tsv, {1, 1}, u);
  // JSON has no infinities: they are null; the rows keep what the text has.
  EXPECT_NE(json.find("\"duration\":0.333333,\"pitch\":[[2e+06,null]]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"start\":100.333,\"duration\":null"), std::string::npos) << json;
  EXPECT_NE(json.find("{\"line\":1,\"utterance\":1,\"text\":\"x\",\"duration\":null,"),
            std::string::npos)
      << json;
  EXPECT_TRUE(nlohmann::json::accept(json));
  EXPECT_EQ(tsv,
            "1\t1\t1\tx\tdictionary\t\ta\t0\t\t100\t0.333333\t2e+06:inf\n"
            "1\t1\t1\tx\tdictionary\t\tb\t0\t\t100.333\tnan\t\n");
}

TEST(RecordsTest, TextIsUtf8AndEscaped) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string json;  // the string as JSON writes it
    std::string tsv;   // the field as a row writes it
  };
  const Case cases[] = {
      {"ASCII", "plain", "\"plain\"", "plain"},
      {"quotes and backslashes", "say \"a\\b\"", "\"say \\\"a\\\\b\\\"\"", "say \"a\\b\""},
      {"control characters",
       std::string("a\tb\nc\rd\x01"
                   "e\x1f",
                   10),
       "\"a\\tb\\nc\\rd\\u0001e\\u001f\"", "a b c d e "},
      {"UTF-8 kept", "gar\xc3\xa7on \xe2\x82\xac", "\"gar\xc3\xa7on \xe2\x82\xac\"",
       "gar\xc3\xa7on \xe2\x82\xac"},
      {"Latin-1 as its letters", "gar\xe7on", "\"gar\xc3\xa7on\"", "gar\xc3\xa7on"},
      {"Windows-1252 between 0x80 and 0x9F", "\x80 \x93q\x94 \x81",
       "\"\xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d \xc2\x81\"",
       "\xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d \xc2\x81"},
      {"an overlong form is no UTF-8", "\xc0\xaf", "\"\xc3\x80\xc2\xaf\"", "\xc3\x80\xc2\xaf"},
      {"a surrogate is no UTF-8", "\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xe2\x82\xac\"",
       "\xc3\xad\xc2\xa0\xe2\x82\xac"},
      {"a cut sequence is no UTF-8", "\xe2\x82", "\"\xc3\xa2\xe2\x80\x9a\"",
       "\xc3\xa2\xe2\x80\x9a"},
      {"a NUL", std::string("a\0b", 3), "\"a\\u0000b\"", "a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UtteranceRecord u;
    u.target = c.bytes;
    u.phonemes.emplace_back("a");
    u.words.resize(1);
    u.words[0].text = c.bytes;
    u.words[0].count = 1;
    std::string json, tsv;
    append_json_record(json, {1, 1}, u);
    append_tsv_rows(tsv, {1, 1}, u);
    EXPECT_NE(json.find("\"text\":" + c.json + ","), std::string::npos) << json;
    EXPECT_NE(json.find("\"word\":" + c.json + ","), std::string::npos) << json;
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(json)) << json;
    EXPECT_EQ(tsv, "1\t1\t1\t" + c.tsv + "\tdictionary\t\ta\t0\t\t100\t0\t\n");
  }
}

TEST(RecordsTest, AnUtteranceWithoutWords) {
  UtteranceRecord u;
  std::string json, tsv;
  append_json_record(json, {3, 1}, u);
  append_tsv_rows(tsv, {3, 1}, u);
  EXPECT_EQ(json, "{\"line\":3,\"utterance\":1,\"text\":\"\",\"duration\":200,\"words\":[]}\n");
  EXPECT_EQ(tsv, "");
}

TEST(RecordsTest, FormatNames) {
  RecordFormat format = RecordFormat::text;
  EXPECT_TRUE(record_format_named("jsonl", format));
  EXPECT_EQ(format, RecordFormat::jsonl);
  EXPECT_TRUE(record_format_named("tsv", format));
  EXPECT_EQ(format, RecordFormat::tsv);
  EXPECT_TRUE(record_format_named("text", format));
  EXPECT_EQ(format, RecordFormat::text);
  EXPECT_FALSE(record_format_named("json", format));
  EXPECT_EQ(format, RecordFormat::text);
}

}  // namespace
