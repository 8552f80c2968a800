// The text stage on real sentences, through the whole pipeline of the shipped
// voices: each sentence must sound exactly as its written-out form does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/config.h"
#include "driver/driver.h"
#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::source_path;

// A case of the table: category, the sentence as written, as it is said,
// and, for the few the stage still reads otherwise, why.
struct Case {
  std::string category, written, spoken, known;
  unsigned line = 0;
};

std::vector<Case> read_table(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Case> cases;
  std::string line;
  unsigned number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
      std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (fields.size() < 3 || fields.size() > 4) {
      ADD_FAILURE() << path << ":" << number << ": wants 3 or 4 fields";
      continue;
    }
    cases.push_back({fields[0], fields[1], fields[2], fields.size() == 4 ? fields[3] : "", number});
  }
  return cases;
}

// The phoneme-file text of a line without its "; Target" lines: what the
// synthesizer is asked to say.
std::string sound_of(Speak& voice, const std::string& line) {
  std::string text;
  if (!transcribe_line(voice, line, text)) return "(not transcribed)";
  std::istringstream in(text);
  std::string out, record;
  while (std::getline(in, record))
    if (record.rfind("; Target ", 0) != 0) out += record + "\n";
  return out;
}

struct Voice {
  const char* config;
  const char* table;
};

class SentenceTable : public testing::TestWithParam<Voice> {};

TEST_P(SentenceTable, EachSentenceSoundsAsItsWrittenOutForm) {
  // The configurations name their files from the repository root.
  ASSERT_EQ(chdir(source_path("").c_str()), 0);
  std::unique_ptr<Speak> voice(load_Speak(GetParam().config));
  const std::vector<Case> cases = read_table(data_path(GetParam().table));
  ASSERT_GE(cases.size(), 100u);
  std::map<std::string, std::pair<int, int>> by_category;  // right, all
  int right = 0;
  for (const Case& c : cases) {
    bool same = sound_of(*voice, c.written) == sound_of(*voice, c.spoken);
    auto& [category_right, category_all] = by_category[c.category];
    ++category_all;
    if (same) ++category_right, ++right;
    if (c.known.empty()) {
      EXPECT_TRUE(same) << GetParam().table << ":" << c.line << ": " << c.written
                        << "\n  is not read as: " << c.spoken;
    } else {
      EXPECT_FALSE(same) << GetParam().table << ":" << c.line
                         << ": now read right; take its note away: " << c.known;
    }
  }
  std::string summary;
  for (const auto& [category, counts] : by_category)
    summary +=
        category + " " + std::to_string(counts.first) + "/" + std::to_string(counts.second) + ", ";
  std::printf("%s: %d of %zu sentences read as written out (%.1f%%): %s\n", GetParam().table, right,
              cases.size(), 100.0 * right / static_cast<double>(cases.size()), summary.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    ShippedVoices, SentenceTable,
    testing::Values(Voice{"voices/american/american.ini", "normalise/english-sentences.tsv"},
                    Voice{"voices/french/french.ini", "normalise/french-sentences.tsv"}),
    [](const testing::TestParamInfo<Voice>& param) {
      return param.index == 0 ? std::string("English") : std::string("French");
    });

}  // namespace
