/*
 * Records the dial's lines by drawing the dial again on a canvas that paints nothing, then writes
 * them as a CSV or JSON table. The drawing tags each group of strokes with a family and a label
 * through tagLines. The recorder joins a stroke that starts where the open piece ends and
 * otherwise starts a new piece. dialLines puts the recorder in place of the drawing's canvas for
 * one drawDial call and restores the canvas even when that call throws. linesTable numbers runs of
 * pieces that share a family and label, can resample them, and writes millimetres to three
 * decimals.
 */
#include "drawing/line_table.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "core/format.h"

namespace helvor {

namespace {

// A number of the table: millimetres to the thousandth, with a point.
std::string number(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", mm);
  return text;
}

// Wraps the text in double quotes and escapes only quotes and backslashes, so a"b becomes "a\"b".
std::string jsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string csvText(const std::string& text) {
  // A field is quoted only when it holds a comma or a quote, and each inner quote is doubled, so
  // a"b becomes "a""b".
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The points of a run, or points every `step` mm along it, its two ends kept.
std::vector<Point2> resampled(std::span<const Point2> points, std::optional<double> step) {
  if (!step) return {points.begin(), points.end()};
  // front() needs a non-empty run, and recorded pieces never are empty because stroke skips empty
  // spans and point adds one point.
  std::vector<Point2> out{points.front()};
  double carried = 0;  // length walked since the last point given
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point2 a = points[i - 1], b = points[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Worked example with step 10: carried 3 puts the first sample 7 mm into this segment. A 25 mm
    // segment then gets samples at 7 and 17, and carried becomes 25 - 17 = 8. carried stays in [0,
    // step), so at is positive and a zero-length segment adds nothing and never divides by zero.
    double at = *step - carried;
    while (at <= length) {
      out.push_back({a.x + (b.x - a.x) * at / length, a.y + (b.y - a.y) * at / length});
      at += *step;
    }
    carried = length - (at - *step);
  }
  // The last point is appended unless a sample fell exactly on it.
  if (!(out.back() == points.back())) out.push_back(points.back());
  return out;
}

// "14" or "14:30": hours of the clock, within the day.
std::string clockHourText(double hours) {
  // Rounds to whole minutes first and then wraps into one day. For example, 14.9999 gives 900
  // minutes and prints "15". -1.5 gives -90, which wraps to 1350 and prints "22:30". 24 gives
  // 1440, which wraps to 0 and prints "0".
  long long minutes = std::llround(hours * 60);
  minutes = ((minutes % (24 * 60)) + 24 * 60) % (24 * 60);
  char text[16];
  if (minutes % 60 == 0)
    std::snprintf(text, sizeof text, "%lld", minutes / 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes / 60, minutes % 60);
  return text;
}

}  // namespace

std::string lineLabel(const LineTag& tag) {
  // A name overrides every formatted value, and a non-finite value gives an empty label.
  if (!tag.name.empty()) return std::string(tag.name);
  if (!std::isfinite(tag.value)) return {};
  char text[32];
  switch (tag.label) {
    case LineLabel::None:
      return {};
    case LineLabel::ClockHour:
      return clockHourText(tag.value);
    case LineLabel::Date: {
      const CivilDate date = civilDate(tag.value);
      // Day before month, as in "21/06".
      std::snprintf(text, sizeof text, "%02d/%02d", date.day, date.month);
      return text;
    }
    case LineLabel::Degrees:
      // No "-0.00" for the equator's declination.
      std::snprintf(text, sizeof text, "%.2f", std::fabs(tag.value) < 0.005 ? 0.0 : tag.value);
      return text;
    case LineLabel::Whole:
      // Values within half a unit of zero print as "0" rather than "-0". For example, -0.4 prints
      // "0".
      std::snprintf(text, sizeof text, "%.0f", std::fabs(tag.value) < 0.5 ? 0.0 : tag.value);
      return text;
  }
  // Reached only for a label value outside the enumerators above.
  return {};
}

// --- The recorder ---

void LineRecorder::beginDrawing() {
  // Nothing is recorded until the next tag with a family arrives.
  lines_.clear();
  family_.clear();
  open_ = false;
}

void LineRecorder::tagLines(const LineTag& tag) {
  family_ = tag.family;
  // A label is only computed when the tag has a family.
  label_ = family_.empty() ? std::string() : lineLabel(tag);
  // A new tag always starts a new piece, even when the next stroke begins where the last one
  // ended.
  open_ = false;
}

void LineRecorder::stroke(std::span<const Point2> points) {
  if (family_.empty() || points.empty()) return;
  // Compares points exactly. The shared vertex is kept once: the piece (0,0),(1,0) followed by
  // (1,0),(2,0) becomes (0,0),(1,0),(2,0).
  if (open_ && lines_.back().points.back() == points.front()) {
    lines_.back().points.insert(lines_.back().points.end(), points.begin() + 1, points.end());
    return;
  }
  lines_.push_back({family_, label_, {points.begin(), points.end()}});
  open_ = true;
}

void LineRecorder::line(const Pen&, Point2 a, Point2 b, Pixel, Pixel) {
  const std::array<Point2, 2> ends = {a, b};
  stroke(ends);
}

void LineRecorder::polyline(const Pen&, std::span<const Point2> points, std::span<const Pixel>) {
  stroke(points);
}

void LineRecorder::point(const Pen&, Point2 at, Pixel) {
  if (family_.empty()) return;
  // A point is a piece of one point and closes it, so no stroke joins onto it.
  lines_.push_back({family_, label_, {at}});
  open_ = false;
}

std::vector<DrawnLine> dialLines(DialDrawing& drawing) {
  LineRecorder recorder;
  Canvas& own = drawing.canvas();
  drawing.setCanvas(recorder);
  // Restoring the canvas before rethrowing keeps the drawing from holding the local recorder after
  // it is destroyed.
  try {
    drawing.drawDial(false, false, false);
  } catch (...) {
    drawing.setCanvas(own);
    throw;
  }
  drawing.setCanvas(own);
  // Returns a copy because the recorder dies with this call.
  return recorder.lines();
}

std::string linesTable(std::span<const DrawnLine> lines, LineTableFormat format, std::optional<double> step) {
  std::string out =
      format == LineTableFormat::Json ? "{\"lines\": [" : "family,label,piece,point,x_mm,y_mm\n";
  bool firstLine = true;
  int piece = 0;
  const DrawnLine* previous = nullptr;
  for (const DrawnLine& line : lines) {
    // Adjacent pieces with the same family and label are counted 1, 2, 3. Any other piece restarts
    // the count at 1, including a later repeat that is not adjacent.
    const bool sameLine = previous && previous->family == line.family && previous->label == line.label;
    piece = sameLine ? piece + 1 : 1;
    previous = &line;
    const std::vector<Point2> points = resampled(line.points, step);
    if (format == LineTableFormat::Json) {
      out += firstLine ? "\n" : ",\n";
      out += "  {\"family\": " + jsonText(line.family) + ", \"label\": " + jsonText(line.label) +
             ", \"piece\": " + std::to_string(piece) + ", \"points\": [";
      for (std::size_t i = 0; i < points.size(); ++i)
        out += (i ? ", [" : "[") + number(points[i].x) + ", " + number(points[i].y) + "]";
      out += "]}";
    } else {
      // One CSV row per point, with points numbered from 1 within each piece.
      for (std::size_t i = 0; i < points.size(); ++i)
        out += line.family + "," + csvText(line.label) + "," + std::to_string(piece) + "," +
               std::to_string(i + 1) + "," + number(points[i].x) + "," + number(points[i].y) + "\n";
    }
    firstLine = false;
  }
  // With no lines, the JSON is the opening, a newline and "]}".
  if (format == LineTableFormat::Json) out += "\n]}\n";
  return out;
}

}  // namespace helvor
