// voxfront-plot as a process: SVG structure, labels, panels, errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using test_support::data_path;
using test_support::ProcessResult;
using test_support::program_path;
using test_support::read_file;
using test_support::run_process;
using test_support::TempDir;

ProcessResult plot(const std::vector<std::string>& args, const std::string& input = "") {
  std::vector<std::string> argv{program_path("voxfront-plot")};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(argv, input);
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Checks that `svg` is well-formed XML as far as a picture needs: balanced
// elements, quoted attributes, and no raw '<' or stray '&' in text.
::testing::AssertionResult well_formed(const std::string& svg) {
  std::vector<std::string> open;
  std::size_t i = 0;
  if (svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0) != 0)
    return ::testing::AssertionFailure() << "no XML declaration";
  i = svg.find('\n') + 1;
  while (i < svg.size()) {
    if (svg[i] == '&') {
      static const std::regex entity("&(amp|lt|gt|quot|apos);");
      std::smatch m;
      std::string rest = svg.substr(i, 6);
      if (!std::regex_search(rest, m, entity) || m.position(0) != 0)
        return ::testing::AssertionFailure() << "stray & at " << i;
      ++i;
      continue;
    }
    if (svg[i] != '<') {
      ++i;
      continue;
    }
    std::size_t end = svg.find('>', i);
    if (end == std::string::npos) return ::testing::AssertionFailure() << "unclosed tag at " << i;
    std::string tag = svg.substr(i + 1, end - i - 1);
    if (tag.find('<') != std::string::npos)
      return ::testing::AssertionFailure() << "'<' inside a tag at " << i;
    if (count(tag, "\"") % 2 != 0)
      return ::testing::AssertionFailure() << "unbalanced quotes in <" << tag << ">";
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1))
        return ::testing::AssertionFailure() << "mismatched </" << tag.substr(1) << ">";
      open.pop_back();
    } else if (tag.back() != '/') {
      open.push_back(tag.substr(0, tag.find_first_of(" \n")));
    }
    i = end + 1;
  }
  if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> not closed";
  return ::testing::AssertionSuccess();
}

struct LabelBox {
  double x, y;
  std::size_t chars;
  std::string text;
};

// The phoneme labels of one panel, with their text (symbol and marks).
std::vector<LabelBox> labels(const std::string& svg) {
  static const std::regex label(
      "<text class=\"label[^\"]*\" text-anchor=\"middle\" x=\"([0-9.]+)\" y=\"([0-9.]+)\">"
      "([^<]*)(<tspan[^>]*>([^<]*)</tspan>)?</text>");
  std::vector<LabelBox> out;
  for (std::sregex_iterator it(svg.begin(), svg.end(), label), end; it != end; ++it) {
    std::string text = (*it)[3].str() + (*it)[5].str();
    out.push_back(
        {std::atof((*it)[1].str().c_str()), std::atof((*it)[2].str().c_str()), text.size(), text});
  }
  return out;
}

TEST(PlotToolTest, DrawsEverySentenceOfVoxfrontOutput) {
  // Two sentences as voxfront wrote them with the voice in tests/data/plot.
  ProcessResult r = plot({data_path("plot/sentences.pho")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string& svg = r.out;
  EXPECT_TRUE(well_formed(svg));
  EXPECT_EQ(count(svg, "<svg "), 1u);
  EXPECT_EQ(count(svg, "<g class=\"utterance\""), 2u);
  EXPECT_NE(svg.find(">1. The birch canoe slid on the smooth planks.</text>"), std::string::npos);
  EXPECT_NE(svg.find(">2. Slid on the canoe.</text>"), std::string::npos);
  EXPECT_EQ(count(svg, ">time (ms)</text>"), 2u);
  EXPECT_EQ(count(svg, ">F0 (Hz)</text>"), 2u);

  // One band and one label per record, one point per pitch target, one
  // stressed band per stressed phoneme.
  const std::string input = read_file(data_path("plot/sentences.pho"));
  std::size_t records = 0, targets = 0, stressed = 0;
  static const std::regex record_line("^[^;#\\n][^\\n]*$", std::regex::multiline);
  for (std::sregex_iterator it(input.begin(), input.end(), record_line), end; it != end; ++it) {
    ++records;
    targets += count(it->str(), "(");
  }
  static const std::regex proso("^; Proso [^\\n]*1", std::regex::multiline);
  stressed = static_cast<std::size_t>(
      std::distance(std::sregex_iterator(input.begin(), input.end(), proso), {}));
  EXPECT_EQ(count(svg, "<rect class=\"band "), records + 2);  // + 2 legend swatches
  EXPECT_EQ(labels(svg).size(), records);
  EXPECT_EQ(count(svg, "<circle class=\"target\""), targets + 1);  // + the legend's
  EXPECT_EQ(count(svg, "<rect class=\"band stressed\""), stressed + 1);
  EXPECT_EQ(count(svg, "<text class=\"label stressed\""), stressed);
  // Marks follow their symbol.
  EXPECT_NE(svg.find(">{<tspan class=\"marks\" dx=\"2\">1:&amp;</tspan></text>"),
            std::string::npos);
}

TEST(PlotToolTest, StandardInputAndOutputFileGiveTheSamePicture) {
  const std::string input = read_file(data_path("plot/sentences.pho"));
  ProcessResult from_file = plot({data_path("plot/sentences.pho")});
  ProcessResult from_stdin = plot({}, input);
  ProcessResult from_dash = plot({"-"}, input);
  EXPECT_EQ(from_stdin.status, 0);
  EXPECT_EQ(from_stdin.out, from_file.out);
  EXPECT_EQ(from_dash.out, from_file.out);

  TempDir dir;
  std::string svg = dir.file("picture.svg");
  ProcessResult to_file = plot({"-o", svg}, input);
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(read_file(svg), from_file.out);
}

TEST(PlotToolTest, CarrierWithMarkerAndShortPhonemes) {
  ProcessResult r = plot({data_path("plot/carrier.pho")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(well_formed(r.out));
  EXPECT_EQ(count(r.out, "<g class=\"utterance\""), 1u);
  EXPECT_NE(r.out.find("<line class=\"marker\""), std::string::npos);
  EXPECT_NE(r.out.find("insert here: base 140 Hz, range 30 Hz, factor 1.5"), std::string::npos);

  // Labels on one row never overlap, however short their phonemes (13 px
  // monospace is about 8 px a character).
  std::vector<LabelBox> boxes = labels(r.out);
  ASSERT_EQ(boxes.size(), 12u);
  std::map<double, int> rows;
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    ++rows[boxes[a].y];
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      if (boxes[a].y != boxes[b].y) continue;
      double room = (static_cast<double>(boxes[a].chars + boxes[b].chars)) / 2 * 7.5;
      EXPECT_GE(std::abs(boxes[a].x - boxes[b].x), room)
          << boxes[a].text << " and " << boxes[b].text;
    }
  }
  EXPECT_GE(rows.size(), 3u);  // the short ones went below the bands
}

TEST(PlotToolTest, OnePanelPerUtterance) {
  const std::string input =
      "; Target one\n_ 100\na 50 (0, 120)\n_ 100\n#\n"
      "#\n"  // an empty utterance draws nothing
      "; Target two\n_ 100\nb 60\n_ 100\n#\n"
      "; Target three\n_ 100\n"
      "; Target four\nc 70 0 130 100 110\n";  // a new target starts a new panel
  ProcessResult r = plot({}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(well_formed(r.out));
  EXPECT_EQ(count(r.out, "<g class=\"utterance\""), 4u);
  for (const char* title : {">1. one<", ">2. two<", ">3. three<", ">4. four<"})
    EXPECT_NE(r.out.find(title), std::string::npos) << title;
  EXPECT_EQ(count(r.out, "no pitch targets"), 2u);
}

TEST(PlotToolTest, SymbolsAndTitlesAreEscaped) {
  const std::string input =
      "; Target <b> & \"q\" \xff\n"
      "<&> 50 (0, 120)\n"
      "a\"b 40\n"
      "\xc3\xa9 30\n"
      "\xff\x01 30\n";
  ProcessResult r = plot({}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(well_formed(r.out));
  EXPECT_NE(r.out.find(">1. &lt;b&gt; &amp; &quot;q&quot; \\xFF<"), std::string::npos);
  EXPECT_NE(r.out.find(">&lt;&amp;&gt;</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">a&quot;b</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">\xc3\xa9</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">\\xFF\\x01</text>"), std::string::npos);
}

struct ErrorCase {
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string message;
};

TEST(PlotToolTest, ErrorsGoToStandardErrorAndNothingToStandardOutput) {
  TempDir dir;
  const std::string usage = "Usage: voxfront-plot [-o FILE.svg] [INPUT]\n";
  auto usage_error = [&usage](const std::string& message) {
    return "voxfront-plot: " + message + "\n" + usage;
  };
  const std::string missing = dir.file("missing.pho");
  const std::string bad = dir.write("bad.pho", "_ 100\nbad\n");
  const ErrorCase cases[] = {
      {{"-x"}, "", 1, usage_error("unknown option -x")},
      {{"a.pho", "b.pho"}, "", 1, usage_error("one INPUT only")},
      {{"-o"}, "", 1, usage_error("-o wants a value")},
      {{"-o", ""}, "", 1, usage_error("-o wants a value")},
      {{"-o", "a.svg", "-o", "b.svg"}, "", 1, usage_error("-o given twice")},
      {{missing}, "", 4, "voxfront-plot: cannot open " + missing + ": No such file or directory\n"},
      {{dir.path()}, "", 4, "voxfront-plot: " + dir.path() + " is a directory\n"},
      {{bad}, "", 4, "Error in bad\nvoxfront-plot: " + bad + ":2: not a phoneme-file line\n"},
      {{},
       "a 50 (0, 1\n",
       4,
       "Fatal error in line:a 50 (0, 1\nAt the pitch pair: (0, 1????\n"
       "voxfront-plot: standard input:1: not a phoneme-file line\n"},
      {{}, "_ 100\na -5\n", 4, "voxfront-plot: standard input:2: negative duration\n"},
      {{}, "", 4, "voxfront-plot: standard input holds no phonemes to draw\n"},
      {{},
       "; only comments\n\n#\n",
       4,
       "voxfront-plot: standard input holds no phonemes to draw\n"},
      {{"-o", dir.file("no/such/dir.svg")},
       "a 50\n",
       4,
       "voxfront-plot: cannot write " + dir.file("no/such/dir.svg") +
           ": No such file or directory\n"},
  };
  for (const ErrorCase& c : cases) {
    ProcessResult r = plot(c.args, c.input);
    std::string shown = c.args.empty() ? c.input : c.args.back();
    EXPECT_EQ(r.status, c.status) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err, c.message) << shown;
  }
  ProcessResult help = plot({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, usage.size()), usage);
}

}  // namespace
