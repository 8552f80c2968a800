// voxfront-plot as a process: SVG structure, labels, panels, errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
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
  // A text that is not UTF-8 is Latin-1, as French text for the voice is:
  // every byte a letter, written in UTF-8; control bytes show as \xNN.
  const std::string input =
      "; Target <b> & \"q\" \xff\n"
      "<&> 50 (0, 120)\n"
      "a\"b 40\n"
      "\xc3\xa9 30\n"
      "\xff\x01 30\n"
      "\xc2\x85\x7f 30\n"
      "\x85\xe9 30\n"
      "; Target gar\xe7on \xe0 l'\xe9"
      "cole\n"
      "g 50\n"
      "; Target gar\xc3\xa7on\n"
      "g 50\n";
  ProcessResult r = plot({}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(well_formed(r.out));
  EXPECT_NE(r.out.find(">1. &lt;b&gt; &amp; &quot;q&quot; \xc3\xbf<"), std::string::npos);
  EXPECT_NE(r.out.find(">&lt;&amp;&gt;</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">a&quot;b</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">\xc3\xa9</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">\xc3\xbf\\x01</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">\\xC2\\x85\x7f</text>"), std::string::npos);  // a UTF-8 control
  EXPECT_NE(r.out.find(">\\x85\xc3\xa9</text>"), std::string::npos);   // a Latin-1 control
  EXPECT_NE(r.out.find(">2. gar\xc3\xa7on \xc3\xa0 l&apos;\xc3\xa9"
                       "cole<"),
            std::string::npos);
  EXPECT_NE(r.out.find(">3. gar\xc3\xa7on<"), std::string::npos);
}

// Every number that the picture holds, from its attributes and points.
std::vector<double> coordinates(const std::string& svg) {
  static const std::regex attribute(
      " (?:x|y|x1|x2|y1|y2|cx|cy|width|height|dx|points|viewBox|transform)=\"([^\"]*)\"");
  static const std::regex number("[-+0-9.eEinfa]+");
  std::vector<double> out;
  for (std::sregex_iterator it(svg.begin(), svg.end(), attribute), end; it != end; ++it) {
    const std::string value = (*it)[1].str();
    for (std::sregex_iterator n(value.begin(), value.end(), number); n != end; ++n)
      out.push_back(std::strtod(n->str().c_str(), nullptr));
  }
  return out;
}

TEST(PlotToolTest, ExtremeNumbersGiveAPictureOfFiniteCoordinates) {
  struct Case {
    const char* input;
    const char* tick;  // a tick label the frequency axis must show, if any
  };
  const Case cases[] = {
      {"a 50 (50, 1e18)\n", "1.0000002e+18"},  // steps far below the numbers' rounding
      {"a 50 (50, 3e38)\nb 50 (0, 1)\n", ""},  // frequencies at the ends of float
      {"a 50 (50, 3e38)\n", ""},
      {"a 1e30 (50, 100)\nb 1e-30 (0, 90)\n", ""},  // the longest duration next to the shortest
      {"a 50 (1e30, 100) (-1e30, 120)\n", ""},      // targets far outside their phoneme
      {"a 1e300 (100, 100)\nb 1e300 (0, 90)\n", ""},
      {"a 0 (50, 100)\nb 0\n", ""},  // no time at all
  };
  for (const Case& c : cases) {
    ProcessResult r =
        run_process({"/usr/bin/timeout", "20", program_path("voxfront-plot")}, c.input);
    ASSERT_EQ(r.status, 0) << c.input << r.err;
    EXPECT_TRUE(well_formed(r.out)) << c.input;
    std::vector<double> numbers = coordinates(r.out);
    EXPECT_GT(numbers.size(), 20u) << c.input;
    for (double v : numbers) {
      ASSERT_TRUE(std::isfinite(v)) << c.input;
      EXPECT_LT(std::abs(v), 1e6) << c.input;  // within a picture of some 40,000 px
    }
    if (*c.tick != 0) {
      EXPECT_NE(r.out.find(std::string(">") + c.tick + "<"), std::string::npos) << c.input;
    }
  }
}

TEST(PlotToolTest, ACrowdOfLabelsTakesAFewRowsInLinearTime) {
  // Thousands of phonemes in the same few pixels: the labels that do not fit
  // share six rows below the bands instead of one row each.
  std::string input;
  for (int i = 0; i < 5000; ++i) input += "a 0.001 (0, 100)\n";
  ProcessResult r = plot({}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<double, int> rows;
  for (const LabelBox& box : labels(r.out)) ++rows[box.y];
  EXPECT_EQ(labels(r.out).size(), 5000u);
  EXPECT_EQ(rows.size(), 6u);
  static const std::regex height("<svg [^>]* height=\"([0-9.]+)\"");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, height));
  EXPECT_LT(std::atof(m[1].str().c_str()), 500);
}

TEST(PlotToolTest, OtherLinesOfAMixedStreamAreSkippedWithOneWarning) {
  // voxfront's standard error with the diagnostics of two dropped lines, as
  // the README's "2>&1" pipeline gives it.
  const std::string mixed = data_path("plot/mixed.txt");
  ProcessResult r = plot({mixed});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "voxfront-plot: " + mixed +
                       ":22: skipped 2 lines that are not phoneme-file text, the first: Line 2 is "
                       "longer than 254 characters: skipped\n");
  EXPECT_EQ(count(r.out, "<g class=\"utterance\""), 2u);
  EXPECT_NE(r.out.find(">1. Slid on the canoe.<"), std::string::npos);
  EXPECT_NE(r.out.find(">2. The canoe.<"), std::string::npos);

  ProcessResult one = plot({}, "_ 100\nbad\n\x01\x02 and so on\n_ 100\n");
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.err,
            "voxfront-plot: standard input:2: skipped 2 lines that are not phoneme-file text, the "
            "first: bad\n");
  ProcessResult controls = plot({}, std::string(70, '\x01') + "\na 50\n");
  EXPECT_EQ(
      controls.err,
      "voxfront-plot: standard input:1: skipped a line that is not "
      "phoneme-file text: " +
          [] {
            std::string s;
            for (int i = 0; i < 60; ++i) s += "\\x01";
            return s;
          }() +
          "...\n");
}

// Runs a shell command line, for redirections and limits.
ProcessResult shell(const std::string& command, const std::string& input = "") {
  return run_process({"/bin/sh", "-c", command}, input);
}

TEST(PlotToolTest, OutputFileIsReplacedWholeOrNotAtAll) {
  TempDir dir;
  const std::string svg = dir.write("picture.svg", "the old picture\n");
  ASSERT_EQ(chmod(svg.c_str(), 0640), 0);
  const std::string program = program_path("voxfront-plot");
  const std::string input = data_path("plot/sentences.pho");
  // A write that fails (the file size limit) leaves the old file alone and
  // nothing beside it.
  ProcessResult failed =
      shell("ulimit -f 0; trap '' XFSZ; exec " + program + " -o " + svg + " " + input);
  EXPECT_EQ(failed.status, 4);
  EXPECT_EQ(failed.err, "voxfront-plot: cannot write " + svg + ": File too large\n");
  EXPECT_EQ(read_file(svg), "the old picture\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  ProcessResult written = plot({"-o", svg, input});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(read_file(svg), plot({input}).out);
  struct stat info {};
  ASSERT_EQ(stat(svg.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // the permissions of the file it replaced

  // Standard input counts as the input.
  ProcessResult same = shell("exec " + program + " -o " + svg + " < " + svg);
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(same.err,
            "voxfront-plot: " + svg + " is the input: the picture needs a file of its own\n");

  // A link is followed; a device is written, not replaced.
  const std::string link = dir.file("link.svg");
  std::filesystem::create_symlink(svg, link);
  EXPECT_EQ(plot({"-o", link, "-"}, "a 50\n").status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(read_file(svg).find("<svg "), std::string::npos);
  EXPECT_EQ(plot({"-o", "/dev/null", input}).status, 0);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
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
  const std::string input = dir.write("input.pho", "_ 100\n");
  const std::string long_line = dir.write("long.pho", "_ 100\n" + std::string(65537, 'a') + "\n");
  const ErrorCase cases[] = {
      {{"-x"}, "", 1, usage_error("unknown option -x")},
      {{"a.pho", "b.pho"}, "", 1, usage_error("one INPUT only")},
      {{"-o"}, "", 1, usage_error("-o wants a value")},
      {{"-o", ""}, "", 1, usage_error("-o wants a value")},
      {{"-o", "a.svg", "-o", "b.svg"}, "", 1, usage_error("-o given twice")},
      {{missing}, "", 4, "voxfront-plot: cannot open " + missing + ": No such file or directory\n"},
      {{dir.path()}, "", 4, "voxfront-plot: " + dir.path() + " is a directory\n"},
      {{},
       "a 50 (0, 1\n",
       4,
       "voxfront-plot: standard input:1: skipped a line that is not phoneme-file text: a 50 (0, 1\n"
       "voxfront-plot: standard input holds no phonemes to draw\n"},
      {{}, "_ 100\na -5\n", 4, "voxfront-plot: standard input:2: negative duration\n"},
      {{}, "a 5 (0, 120) (50, -1)\n", 4, "voxfront-plot: standard input:1: negative frequency\n"},
      {{},
       "a 50\nb 1e300 (3e38, 120)\n",
       4,
       "voxfront-plot: standard input:2: pitch target too far from its phoneme to draw\n"},
      {{long_line},
       "",
       4,
       "voxfront-plot: " + long_line + ":2: line longer than 65536 characters\n"},
      {{"-o", input, input},
       "",
       1,
       "voxfront-plot: " + input + " is the input: the picture needs a file of its own\n"},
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
