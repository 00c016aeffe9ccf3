#include "drawing/line_table.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

namespace helvor {

namespace {

constexpr std::array<const char*, kLineFamilyCount> kFamilyNames = {"italic", "babylonian", "temporary",
                                                                    "azimuth", "height"};

// A number of the table: millimetres to the thousandth, with a point.
std::string number(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", mm);
  return text;
}

std::string jsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string csvText(const std::string& text) {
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
  std::vector<Point2> out{points.front()};
  double carried = 0;  // length walked since the last point given
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point2 a = points[i - 1], b = points[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    double at = *step - carried;
    while (at <= length) {
      out.push_back({a.x + (b.x - a.x) * at / length, a.y + (b.y - a.y) * at / length});
      at += *step;
    }
    carried = length - (at - *step);
  }
  if (!(out.back() == points.back())) out.push_back(points.back());
  return out;
}

std::string labelOf(const FamilyRun& run) {
  return std::to_string(run.value);
}

}  // namespace

std::string linesTable(const LineFamilies& lines, LineTableFormat format, std::optional<double> step) {
  std::string out =
      format == LineTableFormat::Json ? "{\"lines\": [" : "family,label,piece,point,x_mm,y_mm\n";
  bool firstLine = true;
  int piece = 0;
  const FamilyRun* previous = nullptr;
  for (const FamilyRun& run : lines.runs()) {
    const bool sameLine = previous && previous->family == run.family && previous->value == run.value;
    piece = sameLine ? piece + 1 : 1;
    previous = &run;
    const std::string family = kFamilyNames[static_cast<int>(run.family)];
    const std::vector<Point2> points = resampled(lines.points(run), step);
    if (format == LineTableFormat::Json) {
      out += firstLine ? "\n" : ",\n";
      out += "  {\"family\": " + jsonText(family) + ", \"label\": " + jsonText(labelOf(run)) +
             ", \"piece\": " + std::to_string(piece) + ", \"points\": [";
      for (std::size_t i = 0; i < points.size(); ++i)
        out += (i ? ", [" : "[") + number(points[i].x) + ", " + number(points[i].y) + "]";
      out += "]}";
    } else {
      for (std::size_t i = 0; i < points.size(); ++i)
        out += family + "," + csvText(labelOf(run)) + "," + std::to_string(piece) + "," +
               std::to_string(i + 1) + "," + number(points[i].x) + "," + number(points[i].y) + "\n";
    }
    firstLine = false;
  }
  if (format == LineTableFormat::Json) out += "\n]}\n";
  return out;
}

}  // namespace helvor
