// Utterances from phoneme-file text, drawn as stacked SVG panels: pitch
// contour above, one band per phoneme below, a shared time axis in ms.
#include "plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "phonemes/phofile.h"

namespace plot {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool read_utterances(tool_io::LineInput& in, std::vector<Utterance>& out, Skipped& skipped,
                     ReadError& error) {
  Utterance current;
  std::string marks;  // from the last "; Proso " line, for the next record
  std::size_t records = 0;
  auto finish = [&] {
    if (!current.segments.empty()) out.push_back(std::move(current));
    current = Utterance();
    marks.clear();
  };
  std::string line;
  for (;;) {
    tool_io::LineInput::Result result = in.next(line);
    if (result == tool_io::LineInput::Result::end) break;
    if (result != tool_io::LineInput::Result::line) {
      in.report(result);
      error = {in.number(), ""};
      return false;
    }
    const unsigned long number = in.number();
    std::string_view text = line;
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    if (trim(text) == "#") {
      finish();
      continue;
    }
    if (starts_with(text, "; Target ")) {
      // A new sentence without a "#" before it still gets its own panel.
      if (!current.segments.empty()) finish();
      current.title = std::string(trim(text.substr(9)));
      continue;
    }
    if (starts_with(text, "; Proso ")) {
      std::string_view m = text.substr(8);
      while (!m.empty() && (m.back() == '\r' || m.back() == '\n')) m.remove_suffix(1);
      marks = std::string(m);
      continue;
    }
    PhonemePlus record;
    PhofileLine kind = classify_phofile_line(line, record);
    if (kind == PhofileLine::skipped) continue;
    if (kind == PhofileLine::malformed) {
      if (skipped.count++ == 0) {
        skipped.first_line = number;
        skipped.first_text = line;
      }
      continue;
    }
    if (++records > kMaxRecords) {
      error = {number, "more than " + std::to_string(kMaxRecords) + " records, too many to draw"};
      return false;
    }
    Segment segment;
    segment.phoneme = std::move(record);
    segment.phoneme.proso = std::move(marks);
    marks.clear();
    segment.start = current.length;
    if (segment.phoneme.name == insert_marker_name) {
      // A marker takes no time: its values are for the word put in its place.
      segment.insert_marker = true;
    } else {
      if (segment.phoneme.duration < 0) {
        error = {number, "negative duration"};
        return false;
      }
      for (const PitchPoint& p : segment.phoneme.pitch) {
        if (p.frequency < 0) {
          error = {number, "negative frequency"};
          return false;
        }
        // Positions may lie outside 0 to 100, but not so far that the time
        // of the target cannot be told.
        if (!std::isfinite(segment.start + p.position / 100 * segment.phoneme.duration)) {
          error = {number, "pitch target too far from its phoneme to draw"};
          return false;
        }
      }
      current.length += segment.phoneme.duration;
      if (!std::isfinite(current.length)) {
        error = {number, "utterance too long to draw"};
        return false;
      }
    }
    current.segments.push_back(std::move(segment));
  }
  finish();
  return true;
}

namespace {

// Layout, in px.
constexpr double kMarginLeft = 78;
constexpr double kMarginRight = 36;
constexpr double kLegendHeight = 40;
constexpr double kTitleHeight = 30;
constexpr double kPitchHeight = 190;
constexpr double kBandHeight = 30;
constexpr double kRowHeight = 19;
constexpr double kAxisHeight = 48;
constexpr double kPanelGap = 26;
constexpr double kTargetWidth = 1100;  // plot width of the longest utterance
constexpr double kMinPxPerMs = 0.5;    // long utterances widen the picture instead
constexpr double kMaxPxPerMs = 4;
constexpr double kMaxWidth = 40000;
constexpr double kMinSvgWidth = 920;
constexpr double kCharWidth = 7.9;  // 13 px monospace
constexpr double kMarkCharWidth = 6.1;
constexpr double kLabelPad = 6;
constexpr std::size_t kMaxLabelRows = 6;  // rows of labels below the bands
constexpr int kMaxTicks = 1000;           // per axis, whatever the numbers

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string s = buffer;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  if (s == "-0") s = "0";
  return s;
}

// A number as "%g" writes it; with `step`, the ticks of an axis, given as
// many digits as tell neighbouring ticks apart.
std::string tick_text(double value, double step = 0) {
  int digits = 6;
  if (step > 0 && value != 0) {
    double needed = std::floor(std::log10(std::abs(value))) - std::floor(std::log10(step)) + 1;
    if (needed > digits) digits = static_cast<int>(std::min(needed, 17.0));
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, std::abs(value) < 1e-9 ? 0.0 : value);
  return buffer;
}

// Length in bytes of the well-formed UTF-8 sequence at s[i] and its code
// point, or 0.
std::size_t utf8_sequence(std::string_view s, std::size_t i, unsigned long& cp) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  const unsigned long min_cp[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < min_cp[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool is_utf8(std::string_view s) {
  unsigned long cp = 0;
  for (std::size_t i = 0, n; i < s.size(); i += n)
    if ((n = utf8_sequence(s, i, cp)) == 0) return false;
  return true;
}

// Code points that XML can hold and that show as a letter, not as a control.
bool shows(unsigned long cp) {
  return (cp >= 0x20 || cp == '\t') && !(cp >= 0x80 && cp < 0xA0) && cp != 0xFFFE && cp != 0xFFFF;
}

// Text escaped for XML. A text that is UTF-8 is shown as such; any other is
// taken as Latin-1, in which every byte is a character (French text in the
// voice's own encoding, say). Bytes that show no letter (control bytes) are
// written as \xNN, so any phoneme symbol gives a well-formed picture.
// `shown` receives the number of characters it takes on screen.
std::string xml_text(std::string_view s, std::size_t* shown = nullptr) {
  std::string out;
  std::size_t count = 0;
  const bool latin1 = !is_utf8(s);
  for (std::size_t i = 0; i < s.size();) {
    unsigned long cp = 0;
    std::size_t n = 1;
    if (latin1)
      cp = static_cast<unsigned char>(s[i]);
    else
      n = utf8_sequence(s, i, cp);
    if (!shows(cp)) {
      for (std::size_t k = 0; k < n; ++k) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(s[i + k]));
        out += buffer;
        count += 4;
      }
      i += n;
      continue;
    }
    ++count;
    if (cp >= 0x80) {
      if (latin1) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        out.append(s, i, n);
      }
    } else {
      switch (s[i]) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        case '\'':
          out += "&apos;";
          break;
        default:
          out += s[i];
      }
    }
    i += n;
  }
  if (shown) *shown = count;
  return out;
}

// 1, 2 or 5 times a power of ten, near `raw`.
double nice_step(double raw) {
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  double f = raw / power;
  return (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * power;
}

struct Label {
  double x = 0;       // centre, px
  double anchor = 0;  // where its leader starts (band centre), px
  double width = 0;
  int row = 0;  // 0: inside the band; 1 and more: rows below it
};

struct Point {
  double t;
  double f;
};

class PanelWriter {
 public:
  PanelWriter(std::string& svg, const Utterance& u, std::size_t index, double px_per_ms,
              double t_min, double t_max)
      : svg_(svg), u_(u), index_(index), px_(px_per_ms), t_min_(t_min), t_max_(t_max) {}

  // Lays the panel out; returns its height.
  double layout() {
    rows_ = 0;
    std::vector<double> row_end;  // right edge of the last label of each row
    for (const Segment& s : u_.segments) {
      Label label;
      std::size_t symbol_chars = 0, mark_chars = 0;
      xml_text(label_symbol(s), &symbol_chars);
      xml_text(s.phoneme.proso, &mark_chars);
      label.width = static_cast<double>(symbol_chars) * kCharWidth +
                    static_cast<double>(mark_chars) * kMarkCharWidth + kLabelPad +
                    (mark_chars ? 2 : 0);
      double left = x(s.start);
      double band = s.insert_marker ? 0 : s.phoneme.duration * px_;
      label.anchor = left + band / 2;
      label.x = std::clamp(
          label.anchor, kMarginLeft + label.width / 2,
          std::max(kMarginLeft + label.width / 2, kMarginLeft + plot_width() - label.width / 2));
      if (!s.insert_marker && label.width <= band - 2) {
        label.row = 0;
      } else {
        // The first row with room; when a crowd fills every row, the one
        // whose last label ends first, where the overlap is least. The rows
        // are few, so that placing the labels takes linear time.
        double l = label.x - label.width / 2;
        std::size_t r = 0;
        while (r < row_end.size() && row_end[r] + 4 > l) ++r;
        if (r == kMaxLabelRows)
          r = static_cast<std::size_t>(std::min_element(row_end.begin(), row_end.end()) -
                                       row_end.begin());
        else if (r == row_end.size())
          row_end.push_back(0);
        row_end[r] = std::max(row_end[r], label.x + label.width / 2);
        label.row = static_cast<int>(r) + 1;
        rows_ = std::max(rows_, label.row);
      }
      labels_.push_back(label);

      if (!s.insert_marker)
        for (const PitchPoint& p : s.phoneme.pitch)
          points_.push_back({s.start + p.position / 100 * s.phoneme.duration, p.frequency});
    }
    std::stable_sort(points_.begin(), points_.end(),
                     [](const Point& a, const Point& b) { return a.t < b.t; });
    return kTitleHeight + kPitchHeight + kBandHeight + rows_ * kRowHeight + kAxisHeight;
  }

  void write(double top) {
    top_ = top;
    pitch_top_ = top + kTitleHeight;
    band_top_ = pitch_top_ + kPitchHeight;
    axis_y_ = band_top_ + kBandHeight + rows_ * kRowHeight + 6;
    svg_ += "<g class=\"utterance\" id=\"utterance-" + std::to_string(index_ + 1) + "\">\n";
    write_title();
    write_frequency_axis();
    write_bands();
    write_contour();
    write_labels();
    write_time_axis();
    svg_ += "</g>\n";
  }

 private:
  static std::string label_symbol(const Segment& s) {
    return s.insert_marker ? std::string("INSERT") : s.phoneme.name;
  }
  double plot_width() const { return (t_max_ - t_min_) * px_; }
  double x(double t) const { return kMarginLeft + (t - t_min_) * px_; }
  double y(double f) const {
    return pitch_top_ + 8 + (f_max_ - f) / (f_max_ - f_min_) * (kPitchHeight - 16);
  }

  void write_title() {
    std::string title = u_.title.empty() ? "Utterance " + std::to_string(index_ + 1)
                                         : std::to_string(index_ + 1) + ". " + xml_text(u_.title);
    svg_ += "<text class=\"title\" x=\"" + number(kMarginLeft) + "\" y=\"" + number(top_ + 20) +
            "\">" + title + "</text>\n";
  }

  void write_frequency_axis() {
    if (points_.empty()) {
      f_min_ = 100;
      f_max_ = 200;
    } else {
      auto [lo, hi] = std::minmax_element(points_.begin(), points_.end(),
                                          [](const Point& a, const Point& b) { return a.f < b.f; });
      f_min_ = lo->f;
      f_max_ = hi->f;
    }
    // At least 20 Hz, and at least a millionth of the frequencies: steps
    // smaller than that would be lost in their rounding.
    double mid = f_max_ / 2 + f_min_ / 2;
    double least = std::max(20.0, std::abs(mid) * 1e-6);
    if (f_max_ - f_min_ < least) {
      f_min_ = mid - least / 2;
      f_max_ = mid + least / 2;
    }
    double step = nice_step((f_max_ - f_min_) / 4);
    f_min_ = std::floor(f_min_ / step) * step;
    f_max_ = std::ceil(f_max_ / step) * step;
    const int ticks =
        static_cast<int>(std::min<double>(kMaxTicks, std::round((f_max_ - f_min_) / step)));
    const double right = kMarginLeft + plot_width();
    svg_ += "<rect class=\"plot\" x=\"" + number(kMarginLeft) + "\" y=\"" + number(pitch_top_) +
            "\" width=\"" + number(plot_width()) + "\" height=\"" + number(kPitchHeight) + "\"/>\n";
    for (int i = 0; i <= ticks; ++i) {
      const double f = f_min_ + i * step;
      std::string yy = number(y(f));
      svg_ += "<line class=\"grid\" x1=\"" + number(kMarginLeft) + "\" x2=\"" + number(right) +
              "\" y1=\"" + yy + "\" y2=\"" + yy + "\"/>\n";
      svg_ += "<text class=\"tick\" text-anchor=\"end\" x=\"" + number(kMarginLeft - 6) +
              "\" y=\"" + number(y(f) + 4) + "\">" + tick_text(f, step) + "</text>\n";
    }
    const double label_y = pitch_top_ + kPitchHeight / 2;
    svg_ += "<text class=\"axis-label\" text-anchor=\"middle\" transform=\"translate(20 " +
            number(label_y) + ") rotate(-90)\">F0 (Hz)</text>\n";
    if (points_.empty())
      svg_ += "<text class=\"note\" x=\"" + number(kMarginLeft + 10) + "\" y=\"" +
              number(pitch_top_ + 20) + "\">no pitch targets</text>\n";
  }

  void write_bands() {
    std::size_t odd = 0;
    for (const Segment& s : u_.segments) {
      if (s.insert_marker) continue;
      const double left = x(s.start), width = s.phoneme.duration * px_;
      const bool stressed = s.phoneme.proso.find('1') != std::string::npos;
      std::string cls = s.phoneme.name == "_" ? "band silence"
                        : stressed            ? "band stressed"
                                              : (odd++ % 2 ? "band odd" : "band even");
      std::string xx = number(left);
      svg_ += "<line class=\"boundary\" x1=\"" + xx + "\" x2=\"" + xx + "\" y1=\"" +
              number(pitch_top_) + "\" y2=\"" + number(band_top_) + "\"/>\n";
      svg_ += "<rect class=\"" + cls + "\" x=\"" + xx + "\" y=\"" + number(band_top_) +
              "\" width=\"" + number(width) + "\" height=\"" + number(kBandHeight) + "\"><title>" +
              xml_text(s.phoneme.name) + ": " + tick_text(s.phoneme.duration) + " ms from " +
              tick_text(s.start) + " ms" +
              (s.phoneme.proso.empty() ? "" : ", marks " + xml_text(s.phoneme.proso)) +
              "</title></rect>\n";
    }
    // Insert markers on top of the bands, so a marker between two phonemes shows.
    for (const Segment& s : u_.segments) {
      if (!s.insert_marker) continue;
      std::string xx = number(x(s.start));
      std::string values;
      double factor = s.phoneme.duration;
      if (const auto& marker = s.phoneme.marker) {
        values =
            "base " + tick_text(marker->base) + " Hz, range " + tick_text(marker->range) + " Hz, ";
        factor = marker->factor;
      }
      svg_ += "<line class=\"marker\" x1=\"" + xx + "\" x2=\"" + xx + "\" y1=\"" +
              number(pitch_top_) + "\" y2=\"" + number(band_top_ + kBandHeight) +
              "\"><title>insert here: " + values + "factor " + tick_text(factor) +
              "</title></line>\n";
    }
  }

  void write_contour() {
    if (points_.empty()) return;
    std::string path = "<polyline class=\"contour\" points=\"";
    for (const Point& p : points_) path += number(x(p.t)) + "," + number(y(p.f)) + " ";
    path.back() = '"';
    svg_ += path + "/>\n";
    for (const Point& p : points_)
      svg_ += "<circle class=\"target\" cx=\"" + number(x(p.t)) + "\" cy=\"" + number(y(p.f)) +
              "\" r=\"3.5\"><title>" + tick_text(p.t) + " ms, " + tick_text(p.f) +
              " Hz</title></circle>\n";
  }

  void write_labels() {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      const Segment& s = u_.segments[i];
      const Label& l = labels_[i];
      const bool stressed = s.phoneme.proso.find('1') != std::string::npos;
      double baseline;
      if (l.row == 0) {
        baseline = band_top_ + kBandHeight / 2 + 4.5;
      } else {
        double label_top = band_top_ + kBandHeight + (l.row - 1) * kRowHeight + 3;
        baseline = label_top + 12;
        svg_ += "<line class=\"leader" + std::string(s.insert_marker ? " marker-leader" : "") +
                "\" x1=\"" + number(l.anchor) + "\" y1=\"" + number(band_top_ + kBandHeight) +
                "\" x2=\"" + number(l.x) + "\" y2=\"" + number(label_top) + "\"/>\n";
      }
      std::string cls = s.insert_marker ? "label insert" : stressed ? "label stressed" : "label";
      svg_ += "<text class=\"" + cls + "\" text-anchor=\"middle\" x=\"" + number(l.x) + "\" y=\"" +
              number(baseline) + "\">" + xml_text(label_symbol(s));
      if (!s.phoneme.proso.empty())
        svg_ += "<tspan class=\"marks\" dx=\"2\">" + xml_text(s.phoneme.proso) + "</tspan>";
      svg_ += "</text>\n";
    }
  }

  void write_time_axis() {
    const double right = kMarginLeft + plot_width();
    svg_ += "<line class=\"axis\" x1=\"" + number(kMarginLeft) + "\" x2=\"" + number(right) +
            "\" y1=\"" + number(axis_y_) + "\" y2=\"" + number(axis_y_) + "\"/>\n";
    double step = nice_step((t_max_ - t_min_) / std::max(1.0, plot_width() / 90));
    // Ticks counted, not summed up: a sum stops growing once the step is lost
    // in the rounding of large times.
    const double first = std::ceil(t_min_ / step);
    const int ticks =
        static_cast<int>(std::min<double>(kMaxTicks, std::floor(t_max_ / step + 1e-9) - first));
    for (int i = 0; i <= ticks; ++i) {
      const double t = (first + i) * step;
      std::string xx = number(x(t));
      svg_ += "<line class=\"axis\" x1=\"" + xx + "\" x2=\"" + xx + "\" y1=\"" + number(axis_y_) +
              "\" y2=\"" + number(axis_y_ + 5) + "\"/>\n";
      svg_ += "<text class=\"tick\" text-anchor=\"middle\" x=\"" + xx + "\" y=\"" +
              number(axis_y_ + 18) + "\">" + tick_text(t, step) + "</text>\n";
    }
    svg_ += "<text class=\"axis-label\" text-anchor=\"middle\" x=\"" +
            number(kMarginLeft + plot_width() / 2) + "\" y=\"" + number(axis_y_ + 36) +
            "\">time (ms)</text>\n";
  }

  std::string& svg_;
  const Utterance& u_;
  std::size_t index_;
  double px_, t_min_, t_max_;
  double f_min_ = 0, f_max_ = 0;
  double top_ = 0, pitch_top_ = 0, band_top_ = 0, axis_y_ = 0;
  int rows_ = 0;
  std::vector<Label> labels_;
  std::vector<Point> points_;
};

// The time span an utterance's panel shows: the utterance, and any pitch
// target that a position outside 0..100 puts before or after it.
std::pair<double, double> time_span(const Utterance& u) {
  double lo = 0, hi = std::max(u.length, 1.0);
  for (const Segment& s : u.segments) {
    if (s.insert_marker) continue;
    for (const PitchPoint& p : s.phoneme.pitch) {
      double t = s.start + p.position / 100 * s.phoneme.duration;
      if (std::isfinite(t)) lo = std::min(lo, t), hi = std::max(hi, t);
    }
  }
  return {lo, hi};
}

const char* kStyle = R"(<style>
  text { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; fill: #222; }
  .title { font-size: 16px; font-weight: bold; }
  .tick { font-size: 12px; fill: #444; }
  .axis-label { font-size: 13px; fill: #333; }
  .note { font-size: 12px; fill: #888; font-style: italic; }
  .legend { font-size: 12px; fill: #333; }
  .plot { fill: #fbfbfd; stroke: #bbb; }
  .grid { stroke: #e2e2e8; }
  .axis { stroke: #555; }
  .boundary { stroke: #d3d9e3; stroke-dasharray: 2 3; }
  .band { stroke: #fff; stroke-width: 1; }
  .even { fill: #cfdcef; } .odd { fill: #b7cbe6; }
  .silence { fill: #ececec; }
  .stressed { fill: #f4b47c; }
  .marker { stroke: #c0392b; stroke-width: 2; stroke-dasharray: 6 3; }
  .leader { stroke: #999; stroke-width: 0.8; }
  .marker-leader { stroke: #c0392b; }
  .label { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 13px; }
  .label.stressed { font-weight: bold; fill: #8a3b00; }
  .label.insert { fill: #c0392b; font-weight: bold; font-family: "DejaVu Sans", sans-serif; font-size: 11px; }
  .marks { font-size: 10px; fill: #a03020; font-weight: normal; }
  .contour { fill: none; stroke: #1f5fa8; stroke-width: 2; }
  .target { fill: #1f5fa8; stroke: #fff; stroke-width: 1; }
</style>
)";

void write_legend(std::string& svg) {
  const double y = 22;
  double x = kMarginLeft;
  auto swatch = [&](const char* cls, const char* text, double width) {
    svg += "<rect class=\"band " + std::string(cls) + "\" x=\"" + number(x) + "\" y=\"" +
           number(y - 10) + "\" width=\"18\" height=\"12\"/>\n";
    svg += "<text class=\"legend\" x=\"" + number(x + 24) + "\" y=\"" + number(y) + "\">" + text +
           "</text>\n";
    x += width;
  };
  svg += "<g class=\"legend\">\n";
  svg += "<line class=\"contour\" x1=\"" + number(x) + "\" x2=\"" + number(x + 18) + "\" y1=\"" +
         number(y - 4) + "\" y2=\"" + number(y - 4) + "\"/><circle class=\"target\" cx=\"" +
         number(x + 9) + "\" cy=\"" + number(y - 4) + "\" r=\"3.5\"/>\n";
  svg += "<text class=\"legend\" x=\"" + number(x + 24) + "\" y=\"" + number(y) +
         "\">pitch targets</text>\n";
  x += 120;
  swatch("stressed", "stressed (mark 1)", 150);
  swatch("silence", "silence _", 100);
  svg += "<line class=\"marker\" x1=\"" + number(x + 9) + "\" x2=\"" + number(x + 9) + "\" y1=\"" +
         number(y - 12) + "\" y2=\"" + number(y + 3) + "\"/>\n";
  svg += "<text class=\"legend\" x=\"" + number(x + 24) + "\" y=\"" + number(y) +
         "\">insert marker</text>\n";
  x += 120;
  svg += "<text class=\"legend\" x=\"" + number(x) + "\" y=\"" + number(y) +
         "\">marks: <tspan class=\"marks\">1</tspan> stress <tspan class=\"marks\">:</tspan> "
         "lengthened <tspan class=\"marks\">=</tspan> first vowel <tspan class=\"marks\">&amp;"
         "</tspan> last vowel <tspan class=\"marks\">&gt;</tspan> last phoneme</text>\n";
  svg += "</g>\n";
}

}  // namespace

std::string render_svg(const std::vector<Utterance>& utterances) {
  double longest = 1;
  std::vector<std::pair<double, double>> spans;
  for (const Utterance& u : utterances) {
    spans.push_back(time_span(u));
    longest = std::max(longest, spans.back().second - spans.back().first);
  }
  double px = std::clamp(kTargetWidth / longest, kMinPxPerMs, kMaxPxPerMs);
  if (longest * px > kMaxWidth) px = kMaxWidth / longest;
  const double width = std::max(kMinSvgWidth, kMarginLeft + longest * px + kMarginRight);

  // The height heads the picture: the panels are laid out once to learn it
  // and then again as they are written, so that the picture is held once.
  std::string svg;
  double height = kLegendHeight;
  for (std::size_t i = 0; i < utterances.size(); ++i)
    height += PanelWriter(svg, utterances[i], i, px, spans[i].first, spans[i].second).layout() +
              kPanelGap;

  svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" +
         number(height) + "\" viewBox=\"0 0 " + number(width) + " " + number(height) + "\">\n";
  svg += kStyle;
  svg += "<rect x=\"0\" y=\"0\" width=\"" + number(width) + "\" height=\"" + number(height) +
         "\" fill=\"#ffffff\"/>\n";
  write_legend(svg);
  double top = kLegendHeight;
  for (std::size_t i = 0; i < utterances.size(); ++i) {
    PanelWriter panel(svg, utterances[i], i, px, spans[i].first, spans[i].second);
    double panel_height = panel.layout();
    panel.write(top);
    top += panel_height + kPanelGap;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace plot
