// The words of an utterance, followed through the pipeline.
#include "voice/word_trail.h"

#include <algorithm>

void WordTrail::add(const Token& token, WordSource source, const LPhonemePlus& phonemes,
                    LPhonemePlus::const_iterator first) {
  const auto word = static_cast<std::uint32_t>(words_.size());
  SpokenWord& w = words_.emplace_back();
  w.text = token.word;
  w.tag = token.tag;
  w.source = source;
  w.piece = piece_;
  for (auto it = first; it != phonemes.end(); ++it) records_.emplace_back(&*it, word);
}

void WordTrail::add_pause(const LPhonemePlus& phonemes) {
  const auto word = static_cast<std::uint32_t>(words_.size());
  SpokenWord& w = words_.emplace_back();
  w.source = WordSource::pause;
  w.piece = piece_;
  records_.emplace_back(&phonemes.back(), word);
}

void WordTrail::finish(const LPhonemePlus& phonemes) {
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> word_of;
  word_of.reserve(phonemes.size());
  // Mostly the passes remove nothing and add nothing: the records are all
  // there, in the order they came.
  auto same = phonemes.begin();
  while (same != phonemes.end() && word_of.size() < records_.size() &&
         &*same == records_[word_of.size()].first) {
    word_of.push_back(records_[word_of.size()].second);
    ++same;
  }
  if (same != phonemes.end() || word_of.size() != records_.size()) {
    // The records by address, each with its place in the order they came.
    std::vector<std::pair<const PhonemePlus*, std::uint32_t>> by_address(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i)
      by_address[i] = {records_[i].first, static_cast<std::uint32_t>(i)};
    std::sort(by_address.begin(), by_address.end());

    // The passes keep the order of the records: a record found behind one
    // already seen is a new one at a freed node's address.
    std::size_t next = word_of.size();
    std::uint32_t word = word_of.empty() ? kNone : word_of.back();
    for (auto it = same; it != phonemes.end(); ++it) {
      auto found = std::lower_bound(by_address.begin(), by_address.end(),
                                    std::pair<const PhonemePlus*, std::uint32_t>(&*it, 0));
      if (found != by_address.end() && found->first == &*it && found->second >= next) {
        word = records_[found->second].second;
        next = found->second + 1;
      }
      word_of.push_back(word);
    }
  }

  // Records before the first word's come first of all, in a word of their own.
  std::size_t head = 0;
  while (head < word_of.size() && word_of[head] == kNone) ++head;
  std::size_t at = head;
  for (std::uint32_t w = 0; w < words_.size(); ++w) {
    words_[w].first = at;
    while (at < word_of.size() && word_of[at] == w) ++at;
    words_[w].count = at - words_[w].first;
  }
  std::erase_if(words_,
                [](const SpokenWord& w) { return w.source == WordSource::pause && w.count == 0; });
  if (head > 0) {
    SpokenWord passes;
    passes.source = WordSource::passes;
    passes.count = head;
    words_.insert(words_.begin(), std::move(passes));
  }
  records_.clear();
}

void WordTrail::clear() {
  words_.clear();
  records_.clear();
  piece_ = SpokenWord::kNoPiece;
}
