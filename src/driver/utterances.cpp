// Cutting a line into sentences, and over-long sentences into clauses.
#include "driver/utterances.h"

#include "base/bytes.h"

namespace {

bool has_words(const SpokenText& pieces, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i)
    if (!pieces[i].words.empty()) return true;
  return false;
}

Utterance span(const SpokenText& pieces, std::size_t first, std::size_t last) {
  return Utterance{first, last, pieces[first].begin, pieces[last - 1].end};
}

// Cuts [first, last) into parts of at most max_bytes of text each where it can.
void cut(const SpokenText& pieces, std::size_t first, std::size_t last, std::size_t max_bytes,
         std::vector<Utterance>& out) {
  while (first < last) {
    if (pieces[last - 1].end - pieces[first].begin <= max_bytes) {
      out.push_back(span(pieces, first, last));
      return;
    }
    // The furthest clause break, else the furthest token boundary, that keeps
    // the part within bounds; a token longer than the bound goes alone.
    std::size_t clause = 0, token = 0;
    for (std::size_t i = first; i < last && pieces[i].end - pieces[first].begin <= max_bytes; ++i) {
      token = i + 1;
      if (pieces[i].after == SpokenPiece::Break::pause) clause = i + 1;
    }
    std::size_t end = clause > first ? clause : token > first ? token : first + 1;
    // Pieces without words after the cut (quotes, a comma) go with the part
    // before it, as far as the bound allows.
    out.push_back(span(pieces, first, end));
    first = end;
  }
}

}  // namespace

std::vector<Utterance> utterances_of(const SpokenText& pieces, std::string_view line,
                                     std::size_t max_bytes) {
  std::vector<Utterance> out;
  if (!has_words(pieces, 0, pieces.size())) {
    out.push_back(Utterance{0, pieces.size(), 0, line.size()});
    return out;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    bool ends = pieces[i].after == SpokenPiece::Break::sentence || i + 1 == pieces.size();
    if (!ends) continue;
    if (has_words(pieces, start, i + 1)) {
      cut(pieces, start, i + 1, max_bytes, out);
    } else if (!out.empty()) {
      // Marks after the last sentence belong to it.
      Utterance& previous = out.back();
      previous.last = i + 1;
      previous.end = pieces[i].end;
    } else {
      // Marks before the first sentence belong to it: carried on.
      continue;
    }
    start = i + 1;
  }
  return out;
}

std::string_view target_of(const Utterance& utterance, std::string_view line) {
  std::size_t begin = utterance.begin, end = utterance.end;
  if (end > line.size()) end = line.size();
  while (begin < end && bytes::is_space(line[begin])) ++begin;
  while (end > begin && bytes::is_space(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

std::string_view written_token(const SpokenText& pieces, std::size_t i, std::string_view line) {
  std::size_t j = i;
  while (j > 0 && pieces[j].begin == pieces[j].end && pieces[j - 1].end == pieces[j].begin) --j;
  std::size_t begin = pieces[j].begin, end = pieces[j].end;
  if (end > line.size()) end = line.size();
  if (begin > end) begin = end;
  return line.substr(begin, end - begin);
}
