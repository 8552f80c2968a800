// Writes the C++ source of the number cache (normalise/number_cache.h): for
// every range it keeps, ICU's words of each number, each distinct text once;
// and for each language, kind, gender and exponent whose larger numbers ICU
// says by their parts, what it puts between them.
//   make_number_cache OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "normalise/number_cache.h"
#include "normalise/spellout.h"

namespace {

std::string utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool kept(const NumberCacheRange& r, std::int64_t n) {
  return n >= r.first && (n - r.first) % r.step == 0 && (n - r.first) / r.step < r.count;
}

bool kept_in_cache(const char* locale, std::int64_t n, NumberKind kind, Gender gender) {
  for (const NumberCacheRange& r : kNumberCacheRanges)
    if (r.kind == kind && r.gender == gender && std::string(r.locale) == locale && kept(r, n))
      return true;
  return false;
}

// The rests a joint is tried with: the numbers whose words change the most
// (teens, tens with and without units, hundreds, the French seventies and
// nineties), some of them in each lower magnitude, and some more chosen by a
// fixed sequence for each high part.
std::vector<std::int64_t> rests_to_try(std::int64_t a, std::int64_t power) {
  static constexpr std::int64_t kSmall[] = {
      1,  2,  5,  9,  10, 11, 16,  17,  20,  21,  22,  30,  31,  60,  61,  70,  71,
      77, 80, 81, 90, 91, 99, 100, 101, 111, 180, 181, 200, 201, 771, 880, 981, 999};
  static constexpr std::int64_t kScaled[] = {1, 21, 71, 80, 81, 100, 200, 999};
  std::vector<std::int64_t> rests(std::begin(kSmall), std::end(kSmall));
  for (std::int64_t scale = 1000; scale < power; scale *= 1000) {
    for (std::int64_t b : kScaled) {
      rests.push_back(b * scale);
      rests.push_back(b * scale + b);
    }
  }
  std::uint64_t x =
      static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15u + static_cast<std::uint64_t>(power);
  for (int k = 0; k < 4; ++k) {
    x ^= x >> 29, x *= 0xBF58476D1CE4E5B9u, x ^= x >> 32;
    rests.push_back(1 + static_cast<std::int64_t>(x % static_cast<std::uint64_t>(power - 1)));
  }
  return rests;
}

// What ICU writes between the parts of every number of `exponent` tried
// (the high parts 1 to 999, the rests above), or nothing when some number is
// not its parts with the same joint, or a high part is not kept.
std::optional<std::string> joint_of(const char* locale, NumberKind kind, Gender gender,
                                    int exponent) {
  std::int64_t power = 1;
  for (int k = 0; k < exponent; ++k) power *= 10;
  std::map<std::int64_t, std::string> low_words;
  std::optional<std::string> joint;
  for (std::int64_t a = 1; a < 1000; ++a) {
    const std::int64_t high = a * power;
    if (!kept_in_cache(locale, high, NumberKind::cardinal, Gender::masculine)) return std::nullopt;
    const std::string high_words =
        utf8(spell_out(locale, high, NumberKind::cardinal, Gender::masculine));
    for (std::int64_t low : rests_to_try(a, power)) {
      NumberParts parts;
      if (!number_parts(high + low, parts) || parts.high != high || parts.exponent != exponent)
        return std::nullopt;
      auto [it, added] = low_words.emplace(low, std::string());
      if (added) it->second = utf8(spell_out(locale, low, kind, gender));
      const std::string& low_text = it->second;
      const std::string whole = utf8(spell_out(locale, high + low, kind, gender));
      if (high_words.empty() || low_text.empty() ||
          whole.size() < high_words.size() + low_text.size() ||
          whole.compare(0, high_words.size(), high_words) != 0 ||
          whole.compare(whole.size() - low_text.size(), low_text.size(), low_text) != 0)
        return std::nullopt;
      std::string between =
          whole.substr(high_words.size(), whole.size() - high_words.size() - low_text.size());
      if (joint && *joint != between) return std::nullopt;
      joint = between;
    }
  }
  return joint;
}

void write_string(std::ofstream& out, const std::string& text) {
  out << '"';
  for (unsigned char c : text) {
    if (c >= 0x80 || c == '"' || c == '\\') {
      char piece[8];
      std::snprintf(piece, sizeof piece, "\\%03o", c);
      out << piece;
    } else {
      out << static_cast<char>(c);
    }
  }
  out << '"';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_number_cache OUTPUT.cpp\n");
    return 1;
  }
  std::string blob;
  std::map<std::string, std::uint32_t> placed;
  std::vector<std::vector<std::uint32_t>> tables;
  for (const NumberCacheRange& range : kNumberCacheRanges) {
    std::vector<std::uint32_t>& offsets = tables.emplace_back();
    for (std::int64_t i = 0; i < range.count; ++i) {
      const std::int64_t n = range.first + i * range.step;
      std::string words = utf8(spell_out(range.locale, n, range.kind, range.gender));
      auto [it, added] = placed.emplace(words, static_cast<std::uint32_t>(blob.size()));
      if (added) {
        blob += words;
        blob += '\0';
      }
      offsets.push_back(it->second);
    }
  }
  // The joints, for every language, kind and gender the cache keeps
  // cardinals or ordinals of.
  struct Joint {
    const char* locale;
    NumberKind kind;
    Gender gender;
    int exponent;
    std::string text;
  };
  std::vector<Joint> joints;
  std::set<std::tuple<std::string, NumberKind, Gender>> tried;
  for (const NumberCacheRange& range : kNumberCacheRanges) {
    if (range.kind == NumberKind::year ||
        !tried.emplace(range.locale, range.kind, range.gender).second)
      continue;
    for (int exponent : {3, 6, 9})
      if (std::optional<std::string> joint =
              joint_of(range.locale, range.kind, range.gender, exponent))
        joints.push_back(Joint{range.locale, range.kind, range.gender, exponent, *joint});
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << "// Generated by src/normalise/generate/make_number_cache.cpp from ICU's spell-out\n"
         "// rules: do not edit.\n"
         "#include <cstdint>\n\n#include \"normalise/number_cache.h\"\n\nnamespace {\n\n";
  out << "const char kWords[] =\n";
  std::string line = "    \"";
  for (unsigned char c : blob) {
    char piece[8];
    if (c == 0) {
      std::snprintf(piece, sizeof piece, "\\0");
    } else if (c >= 0x80 || c == '"' || c == '\\') {
      std::snprintf(piece, sizeof piece, "\\%03o", c);
    } else {
      piece[0] = static_cast<char>(c);
      piece[1] = '\0';
    }
    line += piece;
    if (line.size() > 90) {
      out << line << "\"\n";
      line = "    \"";
    }
  }
  out << line << "\";\n\n";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    out << "const std::uint32_t kOffsets" << t << "[] = {";
    for (std::size_t i = 0; i < tables[t].size(); ++i)
      out << (i % 12 == 0 ? "\n    " : " ") << tables[t][i] << ",";
    out << "\n};\n\n";
  }
  out << "const std::uint32_t* const kTables[] = {";
  for (std::size_t t = 0; t < tables.size(); ++t) out << "kOffsets" << t << ", ";
  out << "};\n\n}  // namespace\n\n";
  out << "std::string_view cached_number_words(std::string_view locale, std::int64_t n, NumberKind "
         "kind,\n"
         "                                     Gender gender) {\n"
         "  for (std::size_t t = 0; t < std::size(kNumberCacheRanges); ++t) {\n"
         "    const NumberCacheRange& r = kNumberCacheRanges[t];\n"
         "    if (r.kind != kind || r.gender != gender || locale != r.locale) continue;\n"
         "    if (n < r.first || (n - r.first) % r.step != 0 || (n - r.first) / r.step >= r.count) "
         "continue;\n"
         "    return std::string_view(kWords + kTables[t][(n - r.first) / r.step]);\n"
         "  }\n"
         "  return {};\n"
         "}\n\n";
  out << "namespace {\n\nstruct Joint {\n  const char* locale;\n  NumberKind kind;\n  Gender "
         "gender;\n"
         "  int exponent;\n  const char* text;\n};\n\nconst Joint kJoints[] = {\n";
  for (const Joint& joint : joints) {
    out << "    {\"" << joint.locale << "\", static_cast<NumberKind>("
        << static_cast<int>(joint.kind) << "), static_cast<Gender>("
        << static_cast<int>(joint.gender) << "), " << joint.exponent << ", ";
    write_string(out, joint.text);
    out << "},\n";
  }
  out << "};\n\n}  // namespace\n\n";
  out << "const char* number_joint(std::string_view locale, NumberKind kind, Gender gender, int "
         "exponent) {\n"
         "  for (const Joint& j : kJoints)\n"
         "    if (j.kind == kind && j.gender == gender && j.exponent == exponent && locale == "
         "j.locale)\n"
         "      return j.text;\n"
         "  return nullptr;\n"
         "}\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_number_cache: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
