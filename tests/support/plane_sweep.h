#pragma once
// The plane sweep: dials on planes of every orientation at every latitude band, traced from
// the orientation, drawn with every element on and reported, then observed by two
// simulated shadows and solved back from them.  Shared by the sweep test (a reduced grid)
// and the sweep tool (the full grid, with counts and times).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "core/dial.h"
#include "core/format.h"
#include "core/headless_host.h"
#include "core/solution.h"
#include "core/sun.h"
#include "drawing/dial_drawing.h"
#include "support/every_option.h"

namespace helvor::test {

// A place and a plane, degrees (declination west positive, inclination from the
// horizontal, rotation in the plane), and the kind of shadow-caster.
struct SweepPlane {
  double latitude = 45;
  double declination = 0;
  double inclination = 0;
  double rotation = 0;
  bool gnomon = false;
};

struct SweepOutcome {
  // What went wrong, one sentence each; empty for a sound plane.
  std::vector<std::string> faults;
  int elements = 0;     // drawing elements handed to the canvas
  bool unlit = false;   // no two instants light the plane: nothing to solve
  bool solved = false;  // the two simulated shadows gave back the traced orientation
};

// Checks every element: a finite position in millimetres, a pixel on the bitmap.
class SweepCanvas : public Canvas {
 public:
  SweepCanvas(int width, int height, std::vector<std::string>& faults)
      : width_(width), height_(height), faults_(faults) {}
  int elements = 0;

  void resize(int, int) override {}
  TextExtent textExtent(const std::string& text) override { return {7 * static_cast<int>(text.size()), 12}; }
  void clear() override {}
  void fillFrame(Colour, const std::array<Point2, 4>& corners) override { check("frame", corners, {}); }
  void line(const Pen&, Point2 a, Point2 b, Pixel pa, Pixel pb) override {
    const Point2 points[] = {a, b};
    const Pixel pixels[] = {pa, pb};
    check("line", points, pixels);
  }
  void polyline(const Pen&, std::span<const Point2> points, std::span<const Pixel> pixels) override {
    check("polyline", points, pixels);
  }
  void polygon(Colour, std::span<const Point2> points, std::span<const Pixel> pixels) override {
    check("polygon", points, pixels);
  }
  void point(const Pen&, Point2 at, Pixel centre) override { check("point", {&at, 1}, {&centre, 1}); }
  void label(const std::string&, Point2 at, Pixel centre) override { check("label", {&at, 1}, {&centre, 1}); }

 private:
  void check(const char* what, std::span<const Point2> points, std::span<const Pixel> pixels) {
    ++elements;
    for (const Point2& p : points)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fault(what, "a position that is not finite");
    for (const Pixel& p : pixels)
      if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) return fault(what, "a pixel off the bitmap");
  }
  void fault(const char* what, const char* detail) {
    if (faults_.size() < 8) faults_.push_back(std::string(what) + ": " + detail);
  }
  int width_, height_;
  std::vector<std::string>& faults_;
};

inline bool writesNonFiniteNumber(const std::string& text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// The plane at its place, no longitude and no time zone, with the simulated orientation.
inline void placePlane(DialState& s, const SweepPlane& plane, double side, double casterHeight) {
  s.setSquare(side);
  s.sideSet = true;
  s.gnomonHeight = s.finalGnomonHeight = casterHeight;
  s.gnomonHeightSet = true;
  s.latitude = plane.latitude;
  s.latitudeSet = true;
  s.simDeclination = plane.declination;
  s.simInclination = plane.inclination;
  s.simRotation = plane.rotation;
  s.simDeclinationSet = s.simInclinationSet = s.simRotationSet = true;
}

// Traced and drawn on a 400-pixel bitmap with every element on, the report written.
inline void drawPlane(const SweepPlane& plane, SweepOutcome& outcome) {
  constexpr int kBitmap = 400;
  HeadlessHost host;
  Dial dial(host);
  DialState& s = dial.state;
  placePlane(s, plane, 200, 30);
  showEveryElementWithItsInputs(s, plane.gnomon);
  orientFromSimulation(dial);
  SweepCanvas canvas(kBitmap, kBitmap, outcome.faults);
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  drawing.resizeBitmap(kBitmap, kBitmap);
  drawing.drawDial(true, true, false);
  outcome.elements = canvas.elements;
  if (writesNonFiniteNumber(memo)) outcome.faults.push_back("the report writes a number as nan or inf");
}

// The traced plane's zenith and the sun of two instants in the dial frame: together they
// fix the orientation.
struct Bearings {
  std::array<Vec3, 3> v;
};

inline Bearings bearingsOf(DialState& s) {
  const double equinox = dayNumber(2021, 3, 20);
  Bearings b{};
  b.v[0] = s.zenithVec;
  b.v[1] = sunInDialFrame(s, false, equinox, 12);
  b.v[2] = sunInDialFrame(s, false, equinox, 18);
  return b;
}

inline double angleBetween(const Vec3& a, const Vec3& b) {
  const double cross = std::hypot(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  return std::atan2(cross, a.x * b.x + a.y * b.y + a.z * b.z);
}

// Two instants of the year when the sun lights the plane well above its horizon and the
// shadow tip falls on the dial, as far apart in direction as the candidates allow; false
// when the plane is never lit that way.
inline bool pickObservations(DialState& s, double casterHeight, double halfSide) {
  struct Candidate {
    double date, hours;
    Vec3 sun;
  };
  std::vector<Candidate> lit;
  const double dates[] = {dayNumber(2021, 3, 20), dayNumber(2021, 5, 5),  dayNumber(2021, 6, 21),
                          dayNumber(2021, 8, 8),  dayNumber(2021, 9, 22), dayNumber(2021, 11, 5),
                          dayNumber(2021, 12, 21)};
  constexpr double kHigh = 0.1;  // about 6 degrees above the horizon and above the plane
  for (const double date : dates)
    for (double hours = 0.5; hours < 24; hours += 1.5) {
      const Vec3 w = sunInDialFrame(s, false, date, hours);
      const Vec3& z = s.zenithVec;
      if (w.z < kHigh || w.x * z.x + w.y * z.y + w.z * z.z < kHigh) continue;
      const double tx = -casterHeight * w.x / w.z, ty = -casterHeight * w.y / w.z;
      if (std::fabs(tx) < halfSide && std::fabs(ty) < halfSide) lit.push_back({date, hours, w});
    }
  double widest = 0.05;  // the two directions must differ by a few degrees
  bool found = false;
  for (std::size_t i = 0; i < lit.size(); ++i)
    for (std::size_t k = i + 1; k < lit.size(); ++k) {
      const double angle = angleBetween(lit[i].sun, lit[k].sun);
      if (angle <= widest) continue;
      widest = angle;
      found = true;
      s.instantDate[1] = lit[i].date;
      s.instantTime[1] = lit[i].hours / 24;
      s.instantDate[2] = lit[k].date;
      s.instantTime[2] = lit[k].hours / 24;
    }
  return found;
}

// Traced, observed at two instants by simulated shadows, and solved back from them.
inline void solvePlaneBack(const SweepPlane& plane, SweepOutcome& outcome) {
  // A tall caster on a large dial keeps the 0.1 mm rounding of the shadows negligible.
  constexpr double kCaster = 2000, kSide = 40000;
  constexpr double kTolerance = 1e-3;  // radians, about 0.06 degree
  HeadlessHost host;
  Dial dial(host);
  DialState& s = dial.state;
  placePlane(s, plane, kSide, kCaster);
  s.options.Limite.checked = true;
  s.options.Locc = {true, true};
  s.longitudeSet = s.timeZoneSet = true;
  s.lastCommand = 2;
  orientFromSimulation(dial);
  const Bearings traced = bearingsOf(s);
  if (!pickObservations(s, kCaster, kSide / 2)) {
    outcome.unlit = true;
    return;
  }
  if (!simulateShadows(dial) || !solveFromShadows(dial)) {
    outcome.faults.push_back("two shadows of a lit plane could not be solved");
    return;
  }
  for (const int section : {1, 9})
    if (writesNonFiniteNumber(s.reportSection[section]))
      outcome.faults.push_back("the solution's report writes a number as nan or inf");
  const Bearings solved = bearingsOf(s);
  for (std::size_t i = 0; i < traced.v.size(); ++i)
    if (!(angleBetween(traced.v[i], solved.v[i]) < kTolerance)) {
      outcome.faults.push_back("the shadows solve back to another orientation");
      return;
    }
  outcome.solved = true;
}

inline SweepOutcome sweepPlane(const SweepPlane& plane) {
  SweepOutcome outcome;
  drawPlane(plane, outcome);
  solvePlaneBack(plane, outcome);
  return outcome;
}

// Every plane of a grid: the latitudes, declinations from -180 and inclinations from 0 to
// 180 every `step` degrees, the rotations, a style and a gnomon.
inline std::vector<SweepPlane> sweepGrid(std::span<const double> latitudes, double step,
                                         std::span<const double> rotations) {
  std::vector<SweepPlane> planes;
  for (const double latitude : latitudes)
    for (double declination = -180; declination < 180; declination += step)
      for (double inclination = 0; inclination <= 180; inclination += step)
        for (const double rotation : rotations)
          for (const bool gnomon : {false, true})
            planes.push_back({latitude, declination, inclination, rotation, gnomon});
  return planes;
}

}  // namespace helvor::test
