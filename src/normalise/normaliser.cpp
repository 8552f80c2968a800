// The text stage of the voices: a line decoded, read by its language's rules.
#include "normalise/normaliser.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "normalise/reader.h"

extern const std::string_view kTable_english;
extern const std::string_view kTable_french;
extern const std::string_view kTable_spanish;
extern const std::string_view kTable_dutch;

namespace {

struct LanguageData {
  std::string_view name;
  TextLanguage language;
  const char* locale;
  const std::string_view* table;
};

constexpr LanguageData kLanguages[] = {
    {"english", TextLanguage::english, "en", &kTable_english},
    {"french", TextLanguage::french, "fr", &kTable_french},
    {"spanish", TextLanguage::spanish, "es", &kTable_spanish},
    {"dutch", TextLanguage::dutch, "nl", &kTable_dutch},
};

const LanguageData& data_of(TextLanguage language) {
  for (const LanguageData& data : kLanguages)
    if (data.language == language) return data;
  return kLanguages[0];
}

// Each table is read once, on the first voice of its language (a static
// local is made once even when two threads ask at the same time); the tables
// are part of the library, so one that does not read is a build fault.
const LanguageTable* read_table(const LanguageData& data) {
  auto* table = new LanguageTable(*data.table);
  if (table->error_line() != 0) {
    std::fprintf(stderr, "voxfront: line %u of the %.*s text table cannot be read\n",
                 table->error_line(), static_cast<int>(data.name.size()), data.name.data());
    std::abort();
  }
  return table;
}

const LanguageTable* table_of(TextLanguage language) {
  switch (language) {
    case TextLanguage::english: {
      static const LanguageTable* table = read_table(kLanguages[0]);
      return table;
    }
    case TextLanguage::french: {
      static const LanguageTable* table = read_table(kLanguages[1]);
      return table;
    }
    case TextLanguage::spanish: {
      static const LanguageTable* table = read_table(kLanguages[2]);
      return table;
    }
    case TextLanguage::dutch: {
      static const LanguageTable* table = read_table(kLanguages[3]);
      return table;
    }
  }
  return nullptr;
}

}  // namespace

bool text_language_named(std::string_view name, TextLanguage& language) {
  for (const LanguageData& data : kLanguages) {
    if (data.name == name) {
      language = data.language;
      return true;
    }
  }
  return false;
}

Normaliser::Normaliser(TextLanguage language, VoiceEncoding encoding, KnowsWord knows_word)
    : language_(language),
      encoding_(encoding),
      knows_word_(std::move(knows_word)),
      table_(table_of(language)),
      numbers_(data_of(language).locale) {}

void Normaliser::read(std::string_view line, SpokenText& out) const {
  // The decoded line keeps its room from line to line, up to a bound: a
  // line of a megabyte does not keep its 8 MB for the rest of the run.
  constexpr std::size_t kKeptRoom = 1 << 16;
  thread_local WrittenLine written;
  decode_line(line, written);
  reading::Reader reader(*this, written, line);
  reader.read(out);
  if (written.text.capacity() > kKeptRoom) written = WrittenLine();
}
