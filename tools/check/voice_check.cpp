// voxfront-check: the checks themselves.
#include "voice_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "driver/config.h"
#include "inventory/zphoneme.h"
#include "text/decision.h"
#include "text/dictionary.h"
#include "text/letter2phone.h"
#include "text/token.h"

namespace {

constexpr std::size_t kExamples = 3;    // words or tree places shown per missing phoneme
constexpr std::size_t kMaxListed = 50;  // findings listed per group before "and N more"

// Shows a byte string with its control and non-ASCII bytes escaped.
std::string shown(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + static_cast<char>(c);
    else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else
      out += static_cast<char>(c);
  }
  return out + "\"";
}

// Line numbers of offsets into a text, for offsets asked in increasing order:
// each question counts only the line ends since the one before.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  std::size_t line_of(std::size_t offset) {
    offset = std::min(offset, text_.size());
    if (offset < counted_) counted_ = 0, line_ = 1;
    line_ += static_cast<std::size_t>(
        std::count(text_.begin() + counted_, text_.begin() + offset, '\n'));
    counted_ = offset;
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t counted_ = 0;
  std::size_t line_ = 1;
};

// Phoneme names that the inventory does not know, with where they come from.
class MissingPhonemes {
 public:
  // `where()` tells where the use is; it is asked only for the few shown.
  template <typename Where>
  void add(const std::string& name, const Where& where) {
    Uses& uses = missing_[name];
    ++uses.count;
    if (uses.examples.size() < kExamples) uses.examples.push_back(where());
  }

  void report(FindingGroup& group, const char* what) const {
    for (const auto& [name, uses] : missing_) {
      std::string line = "phoneme " + shown(name) + " missing from the inventory, " +
                         std::to_string(uses.count) + " " + what + (uses.count == 1 ? "" : "s") +
                         ": ";
      for (std::size_t i = 0; i < uses.examples.size(); ++i)
        line += (i ? "; " : "") + uses.examples[i];
      if (uses.count > uses.examples.size()) line += "; ...";
      group.lines.push_back(line);
    }
  }

 private:
  struct Uses {
    std::size_t count = 0;
    std::vector<std::string> examples;
  };
  std::map<std::string, Uses> missing_;
};

std::string counted_ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%g ms", ms);
  return text;
}

bool is_arabic(const std::string& language) {
  return language == "Arabic";
}

// A phoneme the voice removes before it asks the inventory anything.
bool exempt(const std::string& language, const std::string& name) {
  return is_arabic(language) && name == "~";
}

// A phoneme longer than this, or a negative figure, gives durations that no
// synthesizer takes.
constexpr double kLongestPhoneme = 10000;  // ms

void check_inventory(std::string_view text, const ZPhoneme& inventory, CheckReport& report) {
  FindingGroup group{"inventory", {}, false};
  std::istringstream in{std::string(text)};
  std::map<std::string, std::size_t, std::less<>> first_line;
  std::string line;
  std::size_t number = 0;
  while (ZPhoneme::read_line(in, line)) {
    ++number;
    if (line.size() > ZPhoneme::max_line) {
      group.lines.push_back("line " + std::to_string(number) + ": longer than " +
                            std::to_string(ZPhoneme::max_line) +
                            " characters: reading stopped here, this line and the ones after it "
                            "are not read");
      break;
    }
    std::string_view symbol;
    ZPhone phone;
    ZPhoneme::LineKind kind = ZPhoneme::parse_line(line, symbol, phone);
    if (kind == ZPhoneme::LineKind::malformed) {
      bool blank = line.find_first_not_of(" \t\r\v\f") == std::string::npos;
      if (!blank)
        group.lines.push_back("line " + std::to_string(number) +
                              ": skipped, not \"symbol mean deviation [letters]\": " + shown(line));
    } else if (kind == ZPhoneme::LineKind::entry) {
      auto [it, inserted] = first_line.emplace(std::string(symbol), number);
      if (!inserted) {
        group.lines.push_back("line " + std::to_string(number) + ": duplicate of " + shown(symbol) +
                              " (line " + std::to_string(it->second) + "): ignored");
      } else if (!(phone.mean >= 0 && phone.mean <= kLongestPhoneme && phone.stddev >= 0 &&
                   phone.stddev <= kLongestPhoneme)) {
        char figures[96];
        std::snprintf(figures, sizeof figures, "mean %g ms, deviation %g ms", phone.mean,
                      phone.stddev);
        group.lines.push_back("line " + std::to_string(number) + ": " + shown(symbol) + " has " +
                              figures + ": each must be 0 to " + counted_ms(kLongestPhoneme) +
                              ", or durations come out negative or absurd");
      }
    }
  }
  std::size_t vowels = 0;
  for (const auto& [symbol, phone] : inventory.entries())
    if (phone.attributes.find('V') != std::string::npos) ++vowels;
  report.facts.push_back("inventory: " + std::to_string(inventory.entries().size()) +
                         " phonemes, " + std::to_string(vowels) + " of them vowels (V)");
  report.groups.push_back(std::move(group));
}

// The words the voice's tokenizer makes of `text`, with their tags.
std::vector<Token> tokens_of(const Speak& voice, const std::string& text) {
  LToken tokens;
  voice.tokenize(tokens, text.c_str());
  return std::vector<Token>(tokens.begin(), tokens.end());
}

// Why the voice's tokenizer can never produce `key` as a word, or empty. A
// key of one input line can be looked up when the tokenizer gives it back as
// one untagged word; otherwise its bytes are tried one by one to tell why not.
std::string unreachable_reason(const Speak& voice, std::string_view key) {
  if (key.empty()) return "empty key";
  const std::string whole(key);
  std::vector<Token> tokens = tokens_of(voice, whole);
  if (whole.find_first_of("\n ") == std::string::npos && tokens.size() == 1 &&
      tokens[0].word == whole && tokens[0].tag.empty())
    return "";
  if (key[0] == '\\') return "starts with a backslash, which marks a tag";
  for (char c : key) {
    if (c == '\n') return "holds a line end";
    if (c == ' ') return "holds a space";
    if (c == '\0') return "holds a NUL byte, which ends the text";
    if (c == '\\') continue;  // a backslash inside a word is one of its bytes
    std::vector<Token> alone = tokens_of(voice, std::string(1, c));
    if (alone.empty()) return "holds the separator " + shown(std::string_view(&c, 1));
    if (alone[0].word != std::string(1, c))
      return c >= 'A' && c <= 'Z'
                 ? "holds a capital letter, and words are lower-cased"
                 : "holds " + shown(std::string_view(&c, 1)) + ", which the tokenizer changes";
  }
  bool digits = false, others = false;
  for (char c : key) (c >= '0' && c <= '9' ? digits : others) = true;
  if (digits && others) return "mixes digits and other bytes, which split words";
  return "the tokenizer makes " + std::to_string(tokens.size()) + " words of it";
}

void check_dictionary(const std::string& language, const Speak& voice, CheckReport& report) {
  const Dictionary& dictionary = voice.lexicon();
  const ZPhoneme& inventory = voice.inventory();
  FindingGroup group{"dictionary", {}, false};
  FindingGroup missing_group{"dictionary phonemes", {}, true};
  std::string_view text = dictionary.text();
  Dictionary::Scan scan = Dictionary::scan(text);
  LineCounter lines(text);
  std::map<std::string_view, std::size_t> first_line;
  MissingPhonemes missing;
  std::size_t unique = 0;
  for (const Dictionary::Entry& entry : scan.entries) {
    std::size_t number = lines.line_of(static_cast<std::size_t>(entry.key.data() - text.data()));
    std::string reason = unreachable_reason(voice, entry.key);
    if (!reason.empty())
      group.lines.push_back("line " + std::to_string(number) + ": key " + shown(entry.key) +
                            " can never be looked up: " + reason);
    auto [it, inserted] = first_line.emplace(entry.key, number);
    if (!inserted) {
      group.lines.push_back("line " + std::to_string(number) + ": duplicate key " +
                            shown(entry.key) + " (line " + std::to_string(it->second) +
                            "): ignored");
      continue;
    }
    ++unique;
    if (!reason.empty()) continue;  // never looked up, so its phonemes never fail
    LPhonemePlus phonemes;
    phonemes.ReadPhonologic(entry.value);
    for (const PhonemePlus& p : phonemes)
      if (!exempt(language, p.name) &&
          inventory.entries().find(p.name) == inventory.entries().end())
        missing.add(p.name, [&] { return shown(entry.key); });
  }
  if (scan.stop != Dictionary::Stop::end) {
    const char* what = scan.stop == Dictionary::Stop::long_comment ? "a comment line"
                       : scan.stop == Dictionary::Stop::long_key   ? "a key"
                                                                   : "a pronunciation";
    group.lines.push_back("line " + std::to_string(lines.line_of(scan.stop_offset)) + ": " + what +
                          " longer than 254 bytes: reading stopped here, the rest of the file is "
                          "not read");
  }
  missing.report(missing_group, "word");
  report.facts.push_back("dictionary: " + std::to_string(unique) + " words");
  report.groups.push_back(std::move(group));
  report.groups.push_back(std::move(missing_group));
}

void check_rules(const VoiceConfig& config, const Letter2Phone& rules, const ZPhoneme& inventory,
                 CheckReport& report) {
  FindingGroup missing_group{"rule phonemes", {}, true};
  const int s = rules.tag_count, l = rules.left_width, r = rules.right_width,
            f = rules.feedback_width;
  report.facts.push_back(
      std::string("rules: ") + (rules.right_to_left() ? "right to left" : "left to right") + "; " +
      std::to_string(s) + " tag, " + std::to_string(l) + " left, " + std::to_string(r) +
      " right, " + std::to_string(f) + " feedback features (vector of " +
      std::to_string(rules.feature_count) + ")");

  // Feature numbers by what they hold for the letter being transcribed.
  auto feature_name = [&](int index) {
    if (index <= s) return "tag" + std::to_string(index);
    if (index <= s + l) return "letter" + std::to_string(index - s - l - 1);
    if (index == s + l + 1) return std::string("letter0");
    if (index <= s + l + r + 1) return "letter+" + std::to_string(index - s - l - 1);
    return "answer" + std::to_string(index - s - l - r - 1);
  };

  MissingPhonemes missing;
  std::set<int> tested;
  std::size_t depth = 0;
  auto check_answer = [&](const Feature& answer, const auto& where) {
    const std::string& value = answer.str();
    if (value == "_") return;
    std::size_t start = 0;
    for (;;) {
      std::size_t plus = value.find('+', start);
      PhonemePlus piece(
          value.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
      if (!exempt(config.language, piece.name) &&
          inventory.entries().find(piece.name) == inventory.entries().end())
        missing.add(piece.name, [&] { return "answer " + shown(value) + " at " + where(); });
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
  };

  // Where a use stands: the tests on the way from the root. A deep tree's
  // places share their beginnings, so each is kept as a step from its parent;
  // a place shown names its first and last tests, which takes the same time
  // at any depth.
  struct Place {
    std::size_t parent;
    std::size_t depth;   // tests on the way
    std::size_t anchor;  // the place on the way whose depth is min(depth, kEnds)
    int feature;
    const Feature* value;
  };
  constexpr std::size_t kEnds = 4;  // tests shown at each end of a long way
  std::vector<Place> places{{0, 0, 0, 0, nullptr}};
  auto test_text = [&](const Place& p) {
    return feature_name(p.feature) + "=" + shown(p.value->str());
  };
  auto describe = [&](std::size_t at, const std::string& last) {
    const Place& place = places[at];
    std::vector<std::string> head, tail;
    std::size_t first_end = std::min(place.depth, kEnds);
    for (std::size_t p = place.anchor; places[p].depth > 0; p = places[p].parent)
      head.push_back(test_text(places[p]));
    std::size_t tail_count = place.depth > 2 * kEnds ? kEnds : place.depth - first_end;
    std::size_t p = at;
    for (std::size_t k = 0; k < tail_count; ++k, p = places[p].parent)
      tail.push_back(test_text(places[p]));
    std::string where = "tree:";
    for (auto it = head.rbegin(); it != head.rend(); ++it) where += " " + *it;
    if (place.depth > 2 * kEnds)
      where += " ... " + std::to_string(place.depth - 2 * kEnds) + " more tests ...";
    for (auto it = tail.rbegin(); it != tail.rend(); ++it) where += " " + *it;
    return last.empty() ? where : where + " " + last;
  };

  // Walks the tree with an explicit stack: trees can nest very deep.
  struct Visit {
    const Decision* node;
    std::size_t place;
  };
  std::vector<Visit> stack{{&rules.get_tree(), 0}};
  while (!stack.empty()) {
    Visit visit = stack.back();
    stack.pop_back();
    const std::size_t level = places[visit.place].depth;
    depth = std::max(depth, level + 1);
    if (const auto* leaf = dynamic_cast<const TerminalDecision*>(visit.node)) {
      check_answer(leaf->get_value(), [&] { return describe(visit.place, ""); });
      continue;
    }
    const auto* node = static_cast<const SwitchDecision*>(visit.node);
    int index = node->get_feature_index();
    tested.insert(index);
    check_answer(node->get_default_value(),
                 [&] { return describe(visit.place, feature_name(index) + "=(default)"); });
    const auto& cases = node->get_cases();
    for (auto it = cases.rbegin(); it != cases.rend(); ++it) {
      const std::size_t child = places.size();
      places.push_back({visit.place, level + 1,
                        level + 1 <= kEnds ? child : places[visit.place].anchor, index,
                        &it->first});
      stack.push_back({it->second, child});
    }
  }
  std::string features = "rules: tree size ";
  features += std::to_string(rules.get_tree().size());
  features += ", depth ";
  features += std::to_string(depth);
  features += "; features tested:";
  for (int index : tested) {
    features += ' ';
    features += std::to_string(index);
    features += '=';
    features += feature_name(index);
  }
  report.facts.push_back(features);
  if (s > 1)
    missing_group.lines.push_back(
        "the rules test " + std::to_string(s) +
        " tag features, but a text gives a word one tag: the others are always empty");
  missing.report(missing_group, "answer");
  report.groups.push_back(std::move(missing_group));
}

}  // namespace

int CheckReport::run_time_failures() const {
  int n = 0;
  for (const FindingGroup& g : groups)
    if (g.fatal) n += static_cast<int>(g.lines.size());
  return n;
}

int CheckReport::warnings() const {
  int n = 0;
  for (const FindingGroup& g : groups)
    if (!g.fatal) n += static_cast<int>(g.lines.size());
  return n;
}

CheckReport check_voice(const VoiceConfig& config, std::string_view inventory_text,
                        const Speak& voice) {
  CheckReport report;
  report.facts.push_back("voice: " + config.language + ", database name " + shown(config.dba));
  check_inventory(inventory_text, voice.inventory(), report);
  check_dictionary(config.language, voice, report);
  check_rules(config, voice.rules(), voice.inventory(), report);
  return report;
}

namespace {

std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void print_report(std::ostream& os, const CheckReport& report) {
  for (const std::string& fact : report.facts) os << fact << '\n';
  for (const FindingGroup& group : report.groups) {
    if (group.lines.empty()) continue;
    os << group.heading << ": "
       << (group.fatal ? counted(group.lines.size(), "problem that fails at run time",
                                 "problems that fail at run time")
                       : counted(group.lines.size(), "warning", "warnings"))
       << '\n';
    std::size_t listed = 0;
    for (const std::string& line : group.lines) {
      if (listed++ == kMaxListed) {
        os << "  ... and " << group.lines.size() - kMaxListed << " more\n";
        break;
      }
      os << "  " << line << '\n';
    }
  }
  os << "summary: "
     << counted(static_cast<std::size_t>(report.run_time_failures()),
                "problem that fails at run time", "problems that fail at run time")
     << ", " << counted(static_cast<std::size_t>(report.warnings()), "warning", "warnings") << '\n';
}
