#pragma once
// The whole program as a model on a recording host and a counting canvas, in a program
// folder of its own; and the shadow observations of a horizontal dial, worked out from
// the sun's direction, that a user would type in.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/sun.h"
#include "drawing/canvas.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/model/model.h"

namespace helvor::test {

// Counts what is drawn.  Every character is `charWidth` pixels wide, so that the margin
// ("22" plus 6) is known.
class RecordingCanvas : public Canvas {
 public:
  int charWidth = 7;
  int width = 0, height = 0;
  int resizes = 0, drawings = 0, clears = 0;
  int blackLines = 0, lines = 0, polylines = 0, redPolylines = 0, polygons = 0, points = 0;
  std::vector<std::string> labels;

  void resize(int w, int h) override {
    width = w;
    height = h;
    ++resizes;
  }
  TextExtent textExtent(const std::string& text) override {
    return {charWidth * static_cast<int>(text.size()), 2 * charWidth};
  }
  void beginDrawing() override { ++drawings; }
  void clear() override { ++clears; }
  void fillFrame(Colour, const std::array<Point2, 4>&) override {}
  void line(const Pen& pen, Point2, Point2, Pixel, Pixel) override {
    ++lines;
    if (pen.colour == colours::kBlack) ++blackLines;
  }
  void polyline(const Pen& pen, std::span<const Point2>, std::span<const Pixel>) override {
    ++polylines;
    if (pen.colour == colours::kRed) ++redPolylines;
  }
  void polygon(Colour, std::span<const Point2>, std::span<const Pixel>) override { ++polygons; }
  void point(const Pen&, Point2, Pixel) override { ++points; }
  void label(const std::string& text, Point2, Pixel) override { labels.push_back(text); }
  // A bitmap file of the drawing: its signature and the drawing's number.
  bool writeBmp(std::ostream& out) override { return static_cast<bool>(out << "BM" << drawings); }

  // Forgets the drawing elements (keeps the size).
  void forget() {
    drawings = clears = blackLines = lines = polylines = redPolylines = polygons = points = 0;
    labels.clear();
  }
};

// --- The sky over a horizontal dial, from the sun model's direction ---

// The sun in the hour frame of the place's meridian for a clock reading local mean time
// (no place given): the mean sun crosses the meridian at noon.
inline Vec3 sunInMeanTimeHourFrame(double date, double dayFraction) {
  const Vec3 m = sunDirection(true, date, 12);
  const double h = (dayFraction - 0.5) * 2 * std::numbers::pi;  // hour angle, west positive
  return {std::cos(h) * m.x + std::sin(h) * m.y, -std::sin(h) * m.x + std::cos(h) * m.y, m.z};
}

// The hour frame turned to the local horizontal (x south, y east, z zenith) at a latitude
// in degrees, then to a horizontal dial with x to the east and y to the north.
inline Vec3 onHorizontalDial(const Vec3& hourFrame, double latitude) {
  const double phi = latitude * std::numbers::pi / 180;
  const Vec3 h{std::sin(phi) * hourFrame.x - std::cos(phi) * hourFrame.z, hourFrame.y,
               std::cos(phi) * hourFrame.x + std::sin(phi) * hourFrame.z};
  return {h.y, -h.x, h.z};
}

// One observation as typed: date, clock time and where the tip of the gnomon's shadow fell.
struct Observation {
  std::string date, time, x, y;
};

inline std::string typedNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", v);
  return text;
}

// The shadow of a gnomon of height g on a horizontal dial at 45 degrees north.
inline Observation horizontalDialObservation(int year, int month, int day, int hour, int minute, double g) {
  const double fraction = (hour * 60 + minute) / 1440.0;
  const Vec3 sun = onHorizontalDial(sunInMeanTimeHourFrame(dayNumber(year, month, day), fraction), 45);
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", day, month, year);
  std::snprintf(time, sizeof time, "%02d:%02d:00", hour, minute);
  return {date, time, typedNumber(-g * sun.x / sun.z), typedNumber(-g * sun.y / sun.z)};
}

// What a user types for a horizontal dial at 45 degrees north with a gnomon of 20 mm,
// observed on 21 June at 9:00 and on 31 July at 15:30: the field and its text, in order.
inline std::vector<std::pair<std::string, std::string>> horizontalDialObservationTexts() {
  constexpr double g = 20;
  const Observation first = horizontalDialObservation(2021, 6, 21, 9, 0, g);
  const Observation second = horizontalDialObservation(2021, 7, 31, 15, 30, g);
  return {{"Gnomon", "20"},        {"Date1", first.date}, {"Heure1", first.time},
          {"Mesx1", first.x},      {"Mesy1", first.y},    {"Date2", second.date},
          {"Heure2", second.time}, {"Mesx2", second.x},   {"Mesy2", second.y}};
}

// The program in a folder of its own, started without arguments unless told otherwise.
struct Program {
  TempFolder folder;
  RecordingHost host;
  RecordingCanvas canvas;
  std::unique_ptr<Model> model;

  Program() { model = std::make_unique<Model>(host, canvas, folder.folder()); }
  // Starts as the desktop program does: the main window, then the file named, if any.
  void start(const std::vector<std::string>& arguments = {}) {
    model->start(arguments);
    model->openStartFile();
  }

  DialogModel& dialog() { return model->dialog(); }
  DialState& state() { return model->state(); }
  void type(const std::string& field, const std::string& text) { dialog().enterText(field, text); }

  // A horizontal dial at 45 degrees north with a gnomon of 20 mm, observed on 21 June at
  // 9:00 and on 31 July at 15:30, on a square dial of `side` mm (or a rectangle).
  void typeHorizontalDial(const std::string& side = "200") {
    type("Cote", side);
    typeObservations();
  }
  void typeRectangularHorizontalDial(const std::string& height, const std::string& width) {
    dialog().click("Rectg");
    type("Coteh", height);
    type("Cotel", width);
    typeObservations();
  }
  void typeObservations() {
    for (const auto& [field, text] : horizontalDialObservationTexts()) type(field, text);
  }
};

}  // namespace helvor::test
