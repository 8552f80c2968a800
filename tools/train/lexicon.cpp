// Training words: a pronunciation dictionary read the way the voice reads it.
#include "lexicon.h"

#include <algorithm>
#include <string_view>

#include "phonemes/phoneme.h"
#include "text/dictionary.h"

namespace voxtrain {

std::vector<Entry> read_lexicon(std::istream& in, LexiconCut* cut) {
  // The voice's own loader decides what an entry is, so the trainer learns
  // from exactly the words that the dictionary would answer.
  Dictionary dictionary(in);
  if (cut != nullptr) {
    std::string_view text = dictionary.text();
    Dictionary::Scan scan = Dictionary::scan(text);
    *cut = LexiconCut();
    if (scan.stop != Dictionary::Stop::end) {
      cut->line = 1 + static_cast<std::size_t>(
                          std::count(text.begin(), text.begin() + scan.stop_offset, '\n'));
      cut->what = scan.stop == Dictionary::Stop::long_comment ? "a comment line"
                  : scan.stop == Dictionary::Stop::long_key   ? "a key"
                                                              : "a pronunciation";
    }
  }
  std::vector<Entry> entries;
  entries.reserve(dictionary.entries().size());
  for (const Dictionary::Entry& e : dictionary.entries()) {
    Entry entry;
    entry.word.assign(e.key);
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic(e.value);
    for (const PhonemePlus& p : phonemes) entry.phones.push_back(p.name + p.proso);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string join_phones(const std::vector<std::string>& phones) {
  std::string text;
  for (const std::string& p : phones) {
    if (!text.empty()) text += ' ';
    text += p;
  }
  return text;
}

void write_lexicon(std::ostream& out, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) out << e.word << ' ' << join_phones(e.phones) << '\n';
}

}  // namespace voxtrain
