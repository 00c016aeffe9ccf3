// The lines of the older hour systems and of the sun's direction and height, against
// shadows worked out here: the sun of the project's sun model (the day's sun, turning at
// 15 degrees an hour) at instants found in the test by bisection (sunrise and sunset, the
// instants of an azimuth or a height), its shadow projected by plain vector geometry.
#include "drawing/line_families.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/dial.h"
#include "core/solution.h"
#include "core/sun.h"
#include "support/recording_host.h"

namespace helvor::test {
namespace {

constexpr double kGnomon = 40;
constexpr double kHalfSide = 200;
constexpr double kPiHere = 3.14159265358979323846;

double rad(double degrees) {
  return degrees * kPiHere / 180;
}

// A plane at a place, simulated as the "Tracé" command does.
struct Plane {
  const char* name;
  double latitude;     // degrees, north positive
  double declination;  // degrees, west positive
  double inclination;  // degrees from the horizontal
};

struct PlacedPlane {
  RecordingHost host;
  Dial dial{host};
  Rotation localToDial;  // local horizontal frame (x south, y east, z zenith) into the dial frame

  explicit PlacedPlane(const Plane& p) {
    DialState& s = dial.state;
    s.latitude = p.latitude;
    s.longitude = 0;
    s.timeZone = 0;
    s.simDeclination = p.declination;
    s.simInclination = p.inclination;
    s.simRotation = 0;
    s.options.Limite.checked = true;
    s.options.Locc.checked = true;
    orientFromSimulation(dial);
    localToDial = simulatedPlaneRotation(s);
  }

  LineFamilyInputs inputs(std::uint8_t families, bool refraction) const {
    LineFamilyInputs in;
    in.orientation = dial.state.orientation();
    in.zenith = dial.state.zenithVec;
    in.foot = {0, 0};
    in.height = kGnomon;
    in.dial = {-kHalfSide, kHalfSide, -kHalfSide, kHalfSide};
    in.refraction = refraction;
    in.limited = true;
    in.azimuthStep = 15;
    in.heightStep = 10;
    in.families = families;
    return in;
  }
};

// The day's sun of the sun model at a time of Universal Time, in the local horizontal frame,
// seen through refraction when asked.
struct Day {
  Vec3 meanSunAtNoon;
  double latitude;
  bool refraction;

  Day(double date, double latitude, bool refraction)
      : meanSunAtNoon(sunDirection(true, date, 12)), latitude(latitude), refraction(refraction) {}

  Vec3 local(double ut) const {
    const Vec3 hourFrame = rotatedZ(meanSunAtNoon, ut * kPiHere / 12 - kPiHere);
    const Vec3 v = rotatedY(hourFrame, rad(90 - latitude));
    return refraction ? refracted(v, kLocalZenith) : v;
  }
  double altitude(double ut) const { return std::asin(std::clamp(local(ut).z, -1.0, 1.0)); }
  double azimuth(double ut) const {  // from the south, west positive
    const Vec3 v = local(ut);
    return -std::atan2(v.y, v.x);
  }
};

// The root of f between a and b, where f changes sign.
double bisect(const std::function<double(double)>& f, double a, double b) {
  const bool rising = f(a) < 0;
  for (int i = 0; i < 80; ++i) {
    const double m = (a + b) / 2;
    ((f(m) < 0) == rising ? a : b) = m;
  }
  return (a + b) / 2;
}

// Every instant of the day (UT hours) at which f crosses zero, found by a scan and bisection.
std::vector<double> crossings(const std::function<double(double)>& f, double from, double to) {
  std::vector<double> found;
  constexpr double kStep = 1.0 / 32;
  for (double t = from; t < to; t += kStep)
    if ((f(t) < 0) != (f(t + kStep) < 0)) found.push_back(bisect(f, t, t + kStep));
  return found;
}

// The shadow of the gnomon tip for a sun direction in the local frame: where the line from
// the tip (0, 0, H) against the sun meets the plane z = 0 of the dial frame.
std::optional<Point2> shadow(const PlacedPlane& plane, const Vec3& local) {
  if (local.z < 0) return std::nullopt;
  const Vec3 v = plane.localToDial(local);
  if (v.z <= 1e-9) return std::nullopt;
  const double t = kGnomon / v.z;
  return Point2{0 - t * v.x, 0 - t * v.y};
}

double distanceToLine(const LineFamilies& lines, LineFamily family, int value, Point2 p) {
  double best = std::numeric_limits<double>::infinity();
  for (const FamilyRun& run : lines.runs()) {
    if (run.family != family || run.value != value) continue;
    const auto points = lines.points(run);
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Point2 a = points[i - 1], b = points[i];
      const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
      const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
      best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
  }
  return best;
}

bool wellInside(Point2 p) {
  return std::fabs(p.x) < kHalfSide - 0.5 && std::fabs(p.y) < kHalfSide - 0.5;
}

const std::vector<Plane> kPlanes = {
    {"HorizontalNorth", 48.85, 0, 0},           {"SouthWallNorth", 48.85, 0, 90},
    {"Declining40EastNorth", 48.85, -40, 90},   {"RecliningNorth", 48.85, 20, 50},
    {"HorizontalSouth", -33.87, 0, 0},          {"NorthWallSouth", -33.87, 180, 90},
    {"Declining40EastSouth", -33.87, -140, 90}, {"RecliningSouth", -33.87, 160, 50},
};

// Days between the winter and the summer solstice and back (day numbers of 2024-2025).
const std::vector<double> kDates = {45647, 45667, 45703, 45736, 45772, 45807, 45828, 45884, 45950};

// One shadow a test expects on a line.
struct Expected {
  LineFamily family;
  int value;
  double date;
  Point2 at;
};

// The shadows of every family at every date, from the instants defined by each family.
std::vector<Expected> expectedShadows(const PlacedPlane& plane, const Plane& p, bool refraction) {
  std::vector<Expected> out;
  auto add = [&](LineFamily f, int value, double date, const Vec3& local) {
    if (local.z < 0) return;
    if (const auto at = shadow(plane, local); at && wellInside(*at)) out.push_back({f, value, date, *at});
  };
  for (double date : kDates) {
    const Day day(date, p.latitude, refraction);
    const auto altitude = [&](double ut) { return day.altitude(ut); };
    const auto rises = crossings(altitude, 0, 12);
    const auto sets = crossings(altitude, 12, 24);
    if (rises.size() == 1 && sets.size() == 1) {
      const double rise = rises[0], set = sets[0];
      for (int n = kFirstBabylonianHour; n <= kLastBabylonianHour; ++n)
        add(LineFamily::Babylonian, n, date, day.local(rise + n));
      for (int n = kFirstItalianHour; n <= kLastItalianHour; ++n)
        add(LineFamily::Italian, n, date, day.local(set - 24 + n));
      for (int n = kFirstTemporaryHour; n <= kLastTemporaryHour; ++n)
        add(LineFamily::Temporary, n, date, day.local(rise + n * (set - rise) / 12));
    }
    for (int a = -165; a <= 180; a += 15) {
      const auto towards = [&](double ut) { return std::sin(day.azimuth(ut) - rad(a)); };
      for (double ut : crossings(towards, 0, 24))
        if (std::cos(day.azimuth(ut) - rad(a)) > 0) add(LineFamily::Azimuth, a, date, day.local(ut));
    }
    for (int h = 10; h < 90; h += 10) {
      const auto above = [&](double ut) { return day.altitude(ut) - rad(h); };
      for (double ut : crossings(above, 0, 24)) add(LineFamily::Height, h, date, day.local(ut));
    }
  }
  return out;
}

class LineFamiliesTruth : public testing::TestWithParam<std::tuple<Plane, bool>> {};

TEST_P(LineFamiliesTruth, EveryShadowOfTheDefiningInstantsLiesOnItsLine) {
  const auto& [p, refraction] = GetParam();
  const PlacedPlane plane(p);
  LineFamilies lines;
  lines.update(plane.inputs(0x1F, refraction));
  const std::vector<Expected> expected = expectedShadows(plane, p, refraction);
  std::array<int, kLineFamilyCount> checked{};
  for (const Expected& e : expected) {
    ++checked[static_cast<int>(e.family)];
    EXPECT_LE(distanceToLine(lines, e.family, e.value, e.at), kLineTolerance)
        << "family " << static_cast<int>(e.family) << " value " << e.value << " date " << e.date << " at ("
        << e.at.x << ", " << e.at.y << ")";
  }
  // Each family has shadows on this dial to check.
  for (int f = 0; f < kLineFamilyCount; ++f) EXPECT_GT(checked[f], 5) << "family " << f;
}

INSTANTIATE_TEST_SUITE_P(Planes, LineFamiliesTruth,
                         testing::Combine(testing::ValuesIn(kPlanes), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Plane, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Refraction" : "");
                         });

// Without refraction, at the equinox, Babylonian hour n meets the solar-time line of
// (6 + n) h on the equinoctial line, and Italian hour n the line of (n - 6) h: the sun of
// declination 0 rises at 6 h and sets at 18 h solar time.
TEST(LineFamilies, AtTheEquinoxBabylonianAndItalianHoursMeetTheSolarHours) {
  for (const Plane& p : kPlanes) {
    const PlacedPlane plane(p);
    LineFamilies lines;
    lines.update(plane.inputs(familyBit(LineFamily::Babylonian) | familyBit(LineFamily::Italian), false));
    const double phi = rad(p.latitude);
    // The sun of declination 0 at a solar hour, in the local frame.
    auto equinoxSun = [&](double solarHour) {
      const double t = rad(15 * (solarHour - 12));
      return Vec3{std::sin(phi) * std::cos(t), -std::sin(t), std::cos(phi) * std::cos(t)};
    };
    int met = 0;
    for (int n = kFirstBabylonianHour; n <= kLastBabylonianHour; ++n)
      if (const auto at = shadow(plane, equinoxSun(6 + n)); at && wellInside(*at)) {
        EXPECT_LE(distanceToLine(lines, LineFamily::Babylonian, n, *at), kLineTolerance)
            << p.name << " " << n;
        ++met;
      }
    for (int n = kFirstItalianHour; n <= kLastItalianHour; ++n)
      if (const auto at = shadow(plane, equinoxSun(n - 6)); at && wellInside(*at)) {
        EXPECT_LE(distanceToLine(lines, LineFamily::Italian, n, *at), kLineTolerance) << p.name << " " << n;
        ++met;
      }
    EXPECT_GT(met, 4) << p.name;
  }
}

// Without refraction, Italian and Babylonian hours are straight: each is where a great
// circle of the sky meets the plane.
TEST(LineFamilies, ItalianAndBabylonianHoursAreStraightWithoutRefraction) {
  for (const Plane& p : kPlanes) {
    const PlacedPlane plane(p);
    LineFamilies lines;
    lines.update(plane.inputs(familyBit(LineFamily::Babylonian) | familyBit(LineFamily::Italian), false));
    for (const FamilyRun& run : lines.runs()) {
      const auto pts = lines.points(run);
      const Point2 a = pts.front(), b = pts.back();
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      if (length < 1) continue;
      for (const Point2& q : pts)
        EXPECT_LE(std::fabs((q.x - a.x) * (b.y - a.y) - (q.y - a.y) * (b.x - a.x)) / length, 1e-6) << p.name;
    }
  }
}

// On a horizontal dial the azimuth lines are straight lines through the gnomon's foot,
// and the height lines circles about it, of radius H / tan h.
TEST(LineFamilies, OnAHorizontalDialAzimuthLinesRunThroughTheFootAndHeightLinesCircleIt) {
  for (const Plane& p : {kPlanes[0], kPlanes[4]}) {
    const PlacedPlane plane(p);
    LineFamilies lines;
    lines.update(plane.inputs(familyBit(LineFamily::Azimuth) | familyBit(LineFamily::Height), false));
    int azimuthRuns = 0, heightRuns = 0;
    for (const FamilyRun& run : lines.runs()) {
      const auto pts = lines.points(run);
      if (run.family == LineFamily::Azimuth) {
        ++azimuthRuns;
        const Point2 far = pts.back();
        const double length = std::hypot(far.x, far.y);
        for (const Point2& q : pts) EXPECT_LE(std::fabs(q.x * far.y - q.y * far.x) / length, 1e-6) << p.name;
      } else {
        ++heightRuns;
        const double radius = kGnomon / std::tan(rad(run.value));
        for (const Point2& q : pts)
          if (wellInside(q)) {
            EXPECT_NEAR(std::hypot(q.x, q.y), radius, 1e-6) << p.name << " " << run.value;
          }
      }
    }
    EXPECT_GT(azimuthRuns, 5);
    EXPECT_GT(heightRuns, 3);
  }
}

// Planes whose style lies in the plane (polar) or stands across it (equatorial), and a place
// on the polar circle, draw what exists, within the dial and finite.
TEST(LineFamilies, PolarAndEquatorialPlanesAndThePolarCircleDrawOnlyWhatExists) {
  const std::vector<Plane> planes = {
      {"Polar", 48.85, 0, 48.85},
      {"Equatorial", 48.85, 180, 41.15},
      {"EquatorialBelow", 48.85, 0, 138.85},
      {"PolarCircle", 66.56, 0, 0},
      {"PolarCircleWall", 66.56, 0, 90},
      {"Pole", 90, 0, 0},
      {"Equator", 0, 0, 90},
      {"SouthPolarCircle", -66.56, 180, 90},
  };
  for (const Plane& p : planes) {
    for (bool refraction : {false, true}) {
      const PlacedPlane plane(p);
      LineFamilies lines;
      lines.update(plane.inputs(0x1F, refraction));
      for (const FamilyRun& run : lines.runs())
        for (const Point2& q : lines.points(run)) {
          ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << p.name;
          EXPECT_TRUE(std::fabs(q.x) <= kHalfSide && std::fabs(q.y) <= kHalfSide) << p.name;
        }
    }
  }
}

// The lines are worked out once for an orientation; the same inputs keep them.
TEST(LineFamilies, SameInputsKeepTheLines) {
  const PlacedPlane plane(kPlanes[1]);
  LineFamilies lines;
  EXPECT_TRUE(lines.update(plane.inputs(0x1F, false)));
  const auto count = lines.runs().size();
  EXPECT_FALSE(lines.update(plane.inputs(0x1F, false)));
  EXPECT_EQ(lines.runs().size(), count);
  EXPECT_TRUE(lines.update(plane.inputs(0x1F, true)));
}

}  // namespace
}  // namespace helvor::test
