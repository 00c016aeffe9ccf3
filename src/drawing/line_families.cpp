#include "drawing/line_families.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/sun.h"
#include "core/units.h"

namespace helvor {

bool operator==(const LineFamilyInputs& a, const LineFamilyInputs& b) {
  auto same = [](const Vec3& u, const Vec3& v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
  return a.orientation.alpha == b.orientation.alpha && a.orientation.beta == b.orientation.beta &&
         a.orientation.gamma == b.orientation.gamma && same(a.zenith, b.zenith) && a.foot == b.foot &&
         a.height == b.height && a.dial.xMin == b.dial.xMin && a.dial.xMax == b.dial.xMax &&
         a.dial.yMin == b.dial.yMin && a.dial.yMax == b.dial.yMax && a.refraction == b.refraction &&
         a.limited == b.limited && a.azimuthStep == b.azimuthStep && a.heightStep == b.heightStep &&
         a.families == b.families;
}

namespace {

constexpr double kSolstice = sun::kObliquity;  // the sun's declination at the solstices
constexpr double kNearPole = kHalfPi - 0.01;   // unlimited lines stop short of the poles
constexpr double kNearZenith = kHalfPi - 1e-4;
constexpr double kRadPerHourAngle = kPi / 12;
constexpr int kFirstSamples = 48;
constexpr int kDeepestSplit = 32;
constexpr double kChordTolerance = kLineTolerance / 4;
constexpr double kGrazing = 1e-9;  // a sun this close to the dial plane casts no usable shadow

// The sky of the place as the dial sees it: the sun of declination d at hour angle t,
// counted in the hour frame, is cos d (cos t noon + sin t later) + sin d pole.
struct Sky {
  Vec3 pole, noon, later, zenith;
  Vec3 south, east;           // the horizon's directions, when the pole is not at the zenith
  bool horizonKnown = false;  // the place is not at a pole
  double transit = 0;         // hour angle of the sun's passage at the meridian
  double cosLatitude = 0, sinLatitude = 0;
  double risingAltitude = 0;  // true altitude of the sun's centre when it is seen on the horizon
  bool refraction = false;

  Vec3 sunAt(double declination, double hourAngle) const {
    const double c = std::cos(declination), s = std::sin(declination);
    const double ct = c * std::cos(hourAngle), st = c * std::sin(hourAngle);
    return {ct * noon.x + st * later.x + s * pole.x, ct * noon.y + st * later.y + s * pole.y,
            ct * noon.z + st * later.z + s * pole.z};
  }
  // The direction at a height above the horizon, in an azimuth counted from the south,
  // west positive, as the report counts it.
  Vec3 skyAt(double azimuth, double height) const {
    const double ch = std::cos(height), sh = std::sin(height);
    const double cs = ch * std::cos(azimuth), ce = -ch * std::sin(azimuth);
    return {cs * south.x + ce * east.x + sh * zenith.x, cs * south.y + ce * east.y + sh * zenith.y,
            cs * south.z + ce * east.z + sh * zenith.z};
  }
  Vec3 seen(const Vec3& sun) const { return refraction ? refracted(sun, zenith) : sun; }
  double declination(const Vec3& v) const { return std::asin(std::clamp(dot(pole, v), -1.0, 1.0)); }
  // Hours of hour angle (radians) from sunrise to the meridian on a day of this declination;
  // none when the sun does not both rise and set that day.
  std::optional<double> halfDay(double declination) const {
    const double across = cosLatitude * std::cos(declination);
    if (across < kGrazing) return std::nullopt;
    const double x = (std::sin(risingAltitude) - sinLatitude * std::sin(declination)) / across;
    if (!(x >= -1 && x <= 1)) return std::nullopt;
    return std::acos(x);
  }
};

// The true altitude of a sun seen at `apparent` above the horizon (the same without
// refraction), by bisection on the sun model's refraction.
double trueAltitude(const Sky& sky, double apparent) {
  if (!sky.refraction) return apparent;
  const Vec3 level = sky.horizonKnown ? sky.south : unit(cross(sky.zenith, sky.pole));
  auto seenAltitude = [&](double a) {
    const Vec3 v{std::cos(a) * level.x + std::sin(a) * sky.zenith.x,
                 std::cos(a) * level.y + std::sin(a) * sky.zenith.y,
                 std::cos(a) * level.z + std::sin(a) * sky.zenith.z};
    return std::asin(std::clamp(dot(sky.zenith, refracted(v, sky.zenith)), -1.0, 1.0));
  };
  double low = apparent - 0.05, high = apparent;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (seenAltitude(mid) < apparent ? low : high) = mid;
  }
  return (low + high) / 2;
}

Sky skyOf(const LineFamilyInputs& in) {
  Sky sky;
  sky.refraction = in.refraction;
  sky.zenith = in.zenith;
  sky.pole = dialFromHour(in.orientation, {0, 0, 1});
  sky.noon = dialFromHour(in.orientation, {1, 0, 0});
  // rotatedZ turns (1, 0, 0) by t into (cos t, -sin t, 0): the sun moves towards -y.
  sky.later = dialFromHour(in.orientation, {0, -1, 0});
  const double a = dot(sky.zenith, sky.noon), b = dot(sky.zenith, sky.later);
  sky.transit = std::atan2(b, a);
  sky.cosLatitude = std::hypot(a, b);
  sky.sinLatitude = dot(sky.zenith, sky.pole);
  const Vec3 north{sky.pole.x - sky.sinLatitude * sky.zenith.x, sky.pole.y - sky.sinLatitude * sky.zenith.y,
                   sky.pole.z - sky.sinLatitude * sky.zenith.z};
  sky.horizonKnown = sky.cosLatitude > 1e-6;
  if (sky.horizonKnown) {
    sky.south = unit({-north.x, -north.y, -north.z});
    sky.east = cross(sky.zenith, sky.south);
  }
  sky.risingAltitude = trueAltitude(sky, 0);
  return sky;
}

// Collects the runs of one drawing of the families: the points of each line, cut to the
// dial rectangle.
class RunCollector {
 public:
  RunCollector(std::vector<Point2>& points, std::vector<FamilyRun>& runs, const ClipRect& dial)
      : points_(points), runs_(runs), dial_(dial) {}

  void startLine(LineFamily family, int value) {
    family_ = family;
    value_ = value;
    breakLine();
  }
  // The next point of the line, outside the dial or not.
  void add(Point2 p) {
    if (hasPrevious_) clipAndAppend(previous_, p);
    previous_ = p;
    hasPrevious_ = true;
  }
  void breakLine() {
    closeRun();
    hasPrevious_ = false;
  }
  const ClipRect& dial() const { return dial_; }

 private:
  // Liang-Barsky: the part of the segment within the rectangle.
  void clipAndAppend(Point2 a, Point2 b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    auto edge = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    if (!(edge(-dx, a.x - dial_.xMin) && edge(dx, dial_.xMax - a.x) && edge(-dy, a.y - dial_.yMin) &&
          edge(dy, dial_.yMax - a.y)) ||
        !std::isfinite(dx) || !std::isfinite(dy)) {
      closeRun();
      return;
    }
    const Point2 start = t0 == 0 ? a : Point2{a.x + t0 * dx, a.y + t0 * dy};
    const Point2 end = t1 == 1 ? b : Point2{a.x + t1 * dx, a.y + t1 * dy};
    if (!open_ || !(points_.back() == start)) {
      closeRun();
      open_ = true;
      first_ = static_cast<std::uint32_t>(points_.size());
      points_.push_back(start);
    }
    points_.push_back(end);
    if (t1 < 1) closeRun();
  }
  void closeRun() {
    if (!open_) return;
    open_ = false;
    const auto count = static_cast<std::uint32_t>(points_.size()) - first_;
    if (count >= 2)
      runs_.push_back({family_, value_, first_, count});
    else
      points_.resize(first_);
  }

  std::vector<Point2>& points_;
  std::vector<FamilyRun>& runs_;
  ClipRect dial_;
  LineFamily family_ = LineFamily::Italian;
  int value_ = 0;
  bool open_ = false;
  std::uint32_t first_ = 0;
  Point2 previous_;
  bool hasPrevious_ = false;
};

// Traces one line given as a function of a parameter s over [s0, s1]: the shadow point of
// s, or none where the sun is below the horizon, behind the plane or out of the line's
// range.  The samples are split until the chord between two of them lies within the
// tolerance of the curve, wherever it may cross the dial, and the ends of each visible
// stretch are found by bisection.
template <class Shadow>
class LineTracer {
 public:
  LineTracer(RunCollector& out, Shadow& shadow) : out_(out), shadow_(shadow) {}

  void trace(double s0, double s1) {
    double s = s0;
    std::optional<Point2> p = shadow_(s);
    if (p) out_.add(*p);
    for (int i = 1; i <= kFirstSamples; ++i) {
      const double next = s0 + (s1 - s0) * i / kFirstSamples;
      const std::optional<Point2> q = shadow_(next);
      if (p)
        advance(s, *p, next, q, 0);
      else if (q)
        resume(s, next, *q, 0);
      s = next;
      p = q;
    }
    out_.breakLine();
  }

 private:
  // From a valid point, already given, to s1.
  void advance(double s0, Point2 p0, double s1, const std::optional<Point2>& p1, int depth) {
    if (depth >= kDeepestSplit) {
      if (p1)
        out_.add(*p1);
      else
        out_.breakLine();
      return;
    }
    const double m = (s0 + s1) / 2;
    const std::optional<Point2> pm = shadow_(m);
    if (!pm) {
      advance(s0, p0, m, pm, depth + 1);
      if (p1) resume(m, s1, *p1, depth + 1);
      return;
    }
    if (p1 && closeEnough(p0, *pm, *p1)) {
      out_.add(*p1);
      return;
    }
    advance(s0, p0, m, pm, depth + 1);
    advance(m, *pm, s1, p1, depth + 1);
  }
  // From a point outside the line's stretch to a valid point.
  void resume(double s0, double s1, Point2 p1, int depth) {
    double outside = s0, inside = s1;
    Point2 first = p1;
    for (int d = depth; d < kDeepestSplit; ++d) {
      const double m = (outside + inside) / 2;
      if (const auto pm = shadow_(m)) {
        inside = m;
        first = *pm;
      } else {
        outside = m;
      }
    }
    out_.breakLine();
    out_.add(first);
    if (inside != s1) advance(inside, first, s1, p1, depth);
  }
  // The chord from a to b passes within the tolerance of the curve's point m, or is far
  // from the dial.
  bool closeEnough(Point2 a, Point2 m, Point2 b) const {
    const ClipRect& r = out_.dial();
    const double margin = kLineTolerance;
    if (std::max({a.x, m.x, b.x}) < r.xMin - margin || std::min({a.x, m.x, b.x}) > r.xMax + margin ||
        std::max({a.y, m.y, b.y}) < r.yMin - margin || std::min({a.y, m.y, b.y}) > r.yMax + margin)
      return true;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double off = length > 0 ? std::fabs((m.x - a.x) * dy - (m.y - a.y) * dx) / length
                                  : std::hypot(m.x - a.x, m.y - a.y);
    // The middle sample also keeps to the chord's extent, so that a turn back is split.
    const double along = length > 0 ? ((m.x - a.x) * dx + (m.y - a.y) * dy) / (length * length) : 0;
    return off <= kChordTolerance && along >= -0.01 && along <= 1.01;
  }

  RunCollector& out_;
  Shadow& shadow_;
};

template <class Shadow>
void traceLine(RunCollector& out, LineFamily family, int value, double s0, double s1, Shadow&& shadow) {
  out.startLine(family, value);
  LineTracer<std::remove_reference_t<Shadow>> tracer(out, shadow);
  tracer.trace(s0, s1);
}

// Where the tip's shadow falls for a sun seen in this direction, when it is above the
// horizon and in front of the plane.
std::optional<Point2> shadowOf(const LineFamilyInputs& in, const Sky& sky, const Vec3& seen) {
  if (seen.z <= kGrazing || dot(sky.zenith, seen) < 0) return std::nullopt;
  return Point2{in.foot.x - in.height * seen.x / seen.z, in.foot.y - in.height * seen.y / seen.z};
}

void traceHourFamily(RunCollector& out, const LineFamilyInputs& in, const Sky& sky, LineFamily family) {
  const double limit = in.limited ? kSolstice : kNearPole;
  int first = kFirstBabylonianHour, last = kLastBabylonianHour;
  if (family == LineFamily::Italian) first = kFirstItalianHour, last = kLastItalianHour;
  if (family == LineFamily::Temporary) first = kFirstTemporaryHour, last = kLastTemporaryHour;
  for (int n = first; n <= last; ++n) {
    // The hour angle of the line's instant, from the meridian passage, on a day of the
    // declination with this half day.
    auto hourAngle = [&](double halfDay) {
      switch (family) {
        case LineFamily::Babylonian:
          return -halfDay + n * kRadPerHourAngle;
        case LineFamily::Italian:
          return halfDay + (n - 24) * kRadPerHourAngle;
        default:
          return -halfDay + n * halfDay / 6;
      }
    };
    traceLine(out, family, n, -limit, limit, [&](double declination) -> std::optional<Point2> {
      const auto halfDay = sky.halfDay(declination);
      if (!halfDay) return std::nullopt;
      return shadowOf(in, sky, sky.seen(sky.sunAt(declination, sky.transit + hourAngle(*halfDay))));
    });
  }
}

bool withinYear(const LineFamilyInputs& in, const Sky& sky, const Vec3& sun) {
  return !in.limited || std::fabs(sky.declination(sun)) <= kSolstice;
}

void traceAzimuthLines(RunCollector& out, const LineFamilyInputs& in, const Sky& sky) {
  if (!sky.horizonKnown) return;
  for (int azimuth = -180 + in.azimuthStep; azimuth <= 180; azimuth += in.azimuthStep) {
    const double a = radians(azimuth);
    traceLine(out, LineFamily::Azimuth, azimuth, sky.risingAltitude, kNearZenith,
              [&](double height) -> std::optional<Point2> {
                const Vec3 sun = sky.skyAt(a, height);
                if (!withinYear(in, sky, sun)) return std::nullopt;
                return shadowOf(in, sky, sky.seen(sun));
              });
  }
}

void traceHeightLines(RunCollector& out, const LineFamilyInputs& in, Sky sky) {
  if (!sky.horizonKnown) {
    // At a pole every azimuth is the same: any level direction serves.
    sky.south = unit(cross(sky.zenith, std::fabs(sky.zenith.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
    sky.east = cross(sky.zenith, sky.south);
  }
  for (int height = in.heightStep; height < 90; height += in.heightStep) {
    const double h = trueAltitude(sky, radians(height));
    traceLine(out, LineFamily::Height, height, -kPi, kPi, [&](double azimuth) -> std::optional<Point2> {
      const Vec3 sun = sky.skyAt(azimuth, h);
      if (!withinYear(in, sky, sun)) return std::nullopt;
      return shadowOf(in, sky, sky.seen(sun));
    });
  }
}

}  // namespace

std::string_view lineFamilyName(LineFamily family) {
  static constexpr std::array<std::string_view, kLineFamilyCount> kNames = {"italic", "babylonian",
                                                                            "temporary", "azimuth", "height"};
  return kNames[static_cast<std::size_t>(family)];
}

bool LineFamilies::update(const LineFamilyInputs& inputs) {
  if (computed_ && inputs == inputs_) return false;
  inputs_ = inputs;
  computed_ = true;
  points_.clear();
  runs_.clear();
  const bool usable = inputs.orientation.finite() && inputs.height > 0 && std::isfinite(inputs.height) &&
                      inputs.azimuthStep > 0 && inputs.heightStep > 0;
  if (!usable || inputs.families == 0) return true;
  const Sky sky = skyOf(inputs);
  RunCollector out(points_, runs_, inputs.dial);
  auto wanted = [&](LineFamily f) { return (inputs.families & familyBit(f)) != 0; };
  for (LineFamily f : {LineFamily::Italian, LineFamily::Babylonian, LineFamily::Temporary})
    if (wanted(f)) traceHourFamily(out, inputs, sky, f);
  if (wanted(LineFamily::Azimuth)) traceAzimuthLines(out, inputs, sky);
  if (wanted(LineFamily::Height)) traceHeightLines(out, inputs, sky);
  return true;
}

}  // namespace helvor
