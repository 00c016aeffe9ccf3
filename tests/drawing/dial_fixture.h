#pragma once
// A dial to draw in tests: the dial object on a recording host, a canvas that keeps every
// call it receives, and the drawing between them.  Planes are given as a place and an
// orientation and solved in closed form, as the "Tracé" command does.

#include <span>
#include <string>
#include <vector>

#include "core/dial.h"
#include "core/solution.h"
#include "drawing/dial_drawing.h"
#include "support/every_option.h"
#include "support/plane_sweep.h"
#include "support/recording_host.h"

namespace helvor::test {

struct CanvasCall {
  enum class Kind { Clear, FillFrame, Line, Polyline, Polygon, Point, Label };
  Kind kind = Kind::Clear;
  Pen pen;  // fills: the fill colour, solid, width 1
  std::vector<Point2> points;
  std::vector<Pixel> pixels;
  std::string text;
};

// Keeps every call; texts measure 7 pixels a character and 12 pixels high, so that the
// margin is 7 * 2 + 6 = 20 pixels.
class RecordingCanvas : public Canvas {
 public:
  static constexpr int kCharWidth = 7;
  static constexpr int kTextHeight = 12;

  std::vector<CanvasCall> calls;
  int width = 0;
  int height = 0;
  int begun = 0;
  int ended = 0;

  void resize(int w, int h) override {
    width = w;
    height = h;
  }
  TextExtent textExtent(const std::string& text) override {
    return {kCharWidth * static_cast<int>(text.size()), kTextHeight};
  }
  void beginDrawing() override { ++begun; }
  void endDrawing() override { ++ended; }
  void clear() override { calls.push_back({CanvasCall::Kind::Clear, {colours::kWhite}, {}, {}, {}}); }
  void fillFrame(Colour colour, const std::array<Point2, 4>& corners) override {
    calls.push_back({CanvasCall::Kind::FillFrame, {colour}, {corners.begin(), corners.end()}, {}, {}});
  }
  void line(const Pen& pen, Point2 a, Point2 b, Pixel pa, Pixel pb) override {
    calls.push_back({CanvasCall::Kind::Line, pen, {a, b}, {pa, pb}, {}});
  }
  void polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel> pixels) override {
    calls.push_back({CanvasCall::Kind::Polyline,
                     pen,
                     {points.begin(), points.end()},
                     {pixels.begin(), pixels.end()},
                     {}});
  }
  void polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel> pixels) override {
    calls.push_back({CanvasCall::Kind::Polygon,
                     {colour},
                     {points.begin(), points.end()},
                     {pixels.begin(), pixels.end()},
                     {}});
  }
  void point(const Pen& pen, Point2 at, Pixel centre) override {
    calls.push_back({CanvasCall::Kind::Point, pen, {at}, {centre}, {}});
  }
  void label(const std::string& text, Point2 at, Pixel centre) override {
    calls.push_back({CanvasCall::Kind::Label, {colours::kBlack}, {at}, {centre}, text});
  }
  void colouredLabel(const std::string& text, Point2 at, Pixel centre, Colour colour) override {
    calls.push_back({CanvasCall::Kind::Label, {colour}, {at}, {centre}, text});
  }

  // The calls of one kind, or of one kind and colour.
  std::vector<CanvasCall> of(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> out;
    for (const auto& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  std::vector<CanvasCall> of(CanvasCall::Kind kind, Colour colour) const {
    std::vector<CanvasCall> out;
    for (const auto& c : calls)
      if (c.kind == kind && c.pen.colour == colour) out.push_back(c);
    return out;
  }
};

// A place and a plane: latitude (north positive), declination of the plane (west
// positive), inclination from the horizontal and rotation in the plane, all degrees.
// Rotation 0 puts the plane's upward slope (or north, for a horizontal plane) along +y.
struct Plane {
  double latitude = 45;
  double declination = 0;
  double inclination = 0;
  double rotation = 0;
};

// A caster of height h on the plane at the place, solved in closed form (local mean
// time: no longitude, no time zone, no refraction).
inline void solvePlane(Dial& dial, const Plane& plane, double h) {
  DialState& s = dial.state;
  s.gnomonHeight = s.finalGnomonHeight = h;
  s.latitude = plane.latitude;
  s.simDeclination = plane.declination;
  s.simInclination = plane.inclination;
  s.simRotation = plane.rotation;
  orientFromSimulation(dial);
}

struct DialFixture {
  RecordingHost host;
  Dial dial{host};
  RecordingCanvas canvas;
  std::string memo;
  DialDrawing drawing{dial, canvas, memo};

  DialState& state() { return dial.state; }

  // A square dial of the given side with a caster of height h at its middle, on a bitmap
  // of the given size, and the plane solved at the place (local mean time: no longitude,
  // no time zone, no refraction).
  void setUp(const Plane& plane, double side = 200, double h = 30, int bitmap = 600) {
    DialState& s = dial.state;
    s.setSquare(side);
    s.sideSet = true;
    s.gnomonHeightSet = true;
    s.latitudeSet = true;
    solvePlane(dial, plane, h);
    drawing.resizeBitmap(bitmap, bitmap);
  }

  // Every display option of the drawing on.
  void everyOption(bool gnomon = false) { showEveryElementWithItsInputs(dial.state, gnomon); }

  std::string section(int i) const { return dial.state.reportSection[i]; }
};

}  // namespace helvor::test
