// The plane from many shadow marks.  The marks are made here from the sun model and plain
// vector geometry (the sun turned into the local horizon, then onto a plane given by its
// declination and inclination), never from the fit itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/accuracy.h"
#include "core/format.h"
#include "core/solution.h"
#include "core/sun.h"
#include "core/survey_fit.h"
#include "model/program_fixture.h"

namespace helvor {
namespace {

using test::RecordingHost;
using test::sunInMeanTimeHourFrame;

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kLatitude = 45;
constexpr double kGnomon = 60;
constexpr double kSide = 600;

struct Vec {
  double x, y, z;
};
double dotOf(const Vec& a, const Vec& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A plane facing the sky: its normal in the local horizon (x south, y east, z zenith) from
// the declination (west positive) and the inclination (0 horizontal), and two axes in it:
// x horizontal to the right as one faces the plane (east on a horizontal dial), y up the
// plane (north on a horizontal dial).
struct Plane {
  const char* name;
  double declination, inclination;  // degrees
  Vec normal() const {
    const double d = declination * kDeg, i = inclination * kDeg;
    return {std::sin(i) * std::cos(d), -std::sin(i) * std::sin(d), std::cos(i)};
  }
  Vec xAxis() const {
    const Vec n = normal();
    const double h = std::hypot(n.x, n.y);
    if (h < 1e-9) return {0, 1, 0};
    return {-n.y / h, n.x / h, 0};
  }
  Vec yAxis() const {
    const Vec n = normal(), x = xAxis();
    return {n.y * x.z - n.z * x.y, n.z * x.x - n.x * x.z, n.x * x.y - n.y * x.x};
  }
  bool horizontal() const { return inclination == 0; }
};

const Plane kSouthWall{"a south wall", 0, 90};
const Plane kWestWall{"a wall declining 60 degrees west", 60, 90};
const Plane kReclining{"a plane reclining 30 degrees from the vertical, declining 20 east", -20, 60};
const Plane kHorizontal{"a horizontal dial", 0, 0};
const Plane kPlanes[] = {kSouthWall, kWestWall, kReclining, kHorizontal};

// The sun at a clock time reading local mean time, in the local horizon at 45 N.
Vec localSun(double date, double hours) {
  const Vec3 h = sunInMeanTimeHourFrame(date, hours / 24);
  const double phi = kLatitude * kDeg;
  return {std::sin(phi) * h.x - std::cos(phi) * h.z, h.y, std::cos(phi) * h.x + std::sin(phi) * h.z};
}

struct Instant {
  double date, hours;
};

// Where the tip of the gnomon's shadow falls, when the sun lights the plane.
bool shadowTip(const Plane& p, const Instant& at, double g, double& x, double& y) {
  const Vec sun = localSun(at.date, at.hours);
  const double up = dotOf(sun, p.normal());
  if (sun.z <= 0 || up <= 0.2) return false;
  x = -g * dotOf(sun, p.xAxis()) / up;
  y = -g * dotOf(sun, p.yAxis()) / up;
  return true;
}

// Instants spread over the hours in which the sun lights the plane well, on `days`
// consecutive days from `first`, `perDay` a day.
std::vector<Instant> litInstants(const Plane& p, double first, int days, int perDay) {
  std::vector<double> lit;
  for (double h = 4; h <= 20; h += 0.25) {
    bool everyDay = true;
    for (int d = 0; d < days; ++d) {
      double x, y;
      everyDay = everyDay && shadowTip(p, {first + d, h}, kGnomon, x, y) && std::hypot(x, y) < kSide / 2;
    }
    if (everyDay) lit.push_back(h);
  }
  std::vector<Instant> out;
  if (lit.empty()) return out;
  const double from = lit.front() + 0.25, to = lit.back() - 0.25;
  for (int d = 0; d < days; ++d)
    for (int k = 0; k < perDay; ++k)
      out.push_back({first + d, perDay == 1 ? (from + to) / 2 : from + (to - from) * k / (perDay - 1)});
  return out;
}

class SurveyTest : public ::testing::Test {
 protected:
  RecordingHost host;
  Dial dial{host};
  DialState& s = dial.state;
  std::mt19937_64 random{20261217};

  void SetUp() override {
    s.setSquare(kSide);
    s.gnomonHeight = kGnomon;
    s.gnomonHeightSet = true;
    s.finalGnomonHeight = kGnomon;
    s.options.Limite.checked = true;
    s.latitude = kLatitude;
    s.latitudeSet = true;
  }

  // Puts the marks of the instants on the plane into the dial, points 1 and 2 first, each
  // coordinate moved by Gaussian noise of `sigma` mm; `blunder` mm more on mark `wrong`.
  void mark(const Plane& p, const std::vector<Instant>& at, double sigma, int wrong = -1,
            double blunder = 0) {
    std::normal_distribution<double> noise(0, sigma);
    std::uniform_real_distribution<double> direction(0, 2 * std::numbers::pi);
    s.furtherMarks.clear();
    for (std::size_t i = 0; i < at.size(); ++i) {
      double x = 0, y = 0;
      ASSERT_TRUE(shadowTip(p, at[i], kGnomon, x, y)) << p.name << " mark " << i + 1;
      if (sigma > 0) {
        x += noise(random);
        y += noise(random);
      }
      if (static_cast<int>(i) == wrong) {
        const double a = direction(random);
        x += blunder * std::cos(a);
        y += blunder * std::sin(a);
      }
      if (i < 2) {
        s.instantDate[i + 1] = at[i].date;
        s.instantTime[i + 1] = at[i].hours / 24;
        s.shadowX[i + 1] = x;
        s.shadowY[i + 1] = y;
      } else {
        s.furtherMarks.push_back({at[i].date, at[i].hours / 24, x, y, true, true, true, true});
      }
    }
  }

  bool solve() {
    host.boxes.clear();
    return solveFromShadows(dial);
  }
};

double degreesOf(double radians) {
  return radians / kDeg;
}

TEST_F(SurveyTest, MarksWithoutNoiseGiveThePlaneBack) {
  const double equinox = dayNumber(2021, 3, 20);
  for (const Plane& p : kPlanes)
    for (const int count : {3, 5, 12}) {
      SCOPED_TRACE(std::string(p.name) + ", " + std::to_string(count) + " marks");
      mark(p, litInstants(p, equinox, count > 5 ? 3 : 1, count > 5 ? 4 : count), 0);
      ASSERT_TRUE(solve());
      const DialAccuracy& a = s.accuracy;
      ASSERT_TRUE(a.survey());
      EXPECT_EQ(a.markCount, count);
      EXPECT_NEAR(degreesOf(a.inclination), p.inclination, 1e-6);
      if (!p.horizontal()) {
        EXPECT_NEAR(degreesOf(a.declination), p.declination, 1e-6);
        // The axes of the test keep the plane's horizontal along x: no rotation.
        EXPECT_NEAR(degreesOf(a.rotation), 0, 1e-6);
      }
      EXPECT_LT(a.rmsResidual, 1e-9);
      EXPECT_EQ(std::count(a.flagged.begin(), a.flagged.end(), true), 0);
    }
}

TEST_F(SurveyTest, TheFittedGnomonHeightIsTheRodsTrueHeight) {
  const double equinox = dayNumber(2021, 3, 20);
  for (const Plane& p : {kSouthWall, kReclining}) {
    SCOPED_TRACE(p.name);
    mark(p, litInstants(p, equinox, 2, 4), 0);
    // The rod was measured 3 mm short.
    s.gnomonHeight = kGnomon - 3;
    s.finalGnomonHeight = kGnomon - 3;
    s.fitGnomonHeight = true;
    ASSERT_TRUE(solve());
    EXPECT_TRUE(s.accuracy.heightFitted);
    EXPECT_NEAR(s.accuracy.gnomonHeight, kGnomon, 1e-6);
    EXPECT_NEAR(degreesOf(s.accuracy.declination), p.declination, 1e-6);
    EXPECT_NEAR(degreesOf(s.accuracy.inclination), p.inclination, 1e-6);
    // The dial is drawn from the rod as it is.
    EXPECT_NEAR(s.finalGnomonHeight, kGnomon, 1e-6);
    EXPECT_GT(s.accuracy.heightError, 0);
    // Without the fit, the typed height draws the dial again.
    s.fitGnomonHeight = false;
    s.furtherMarks.clear();
    ASSERT_TRUE(solve());
    EXPECT_EQ(s.finalGnomonHeight, kGnomon - 3);
    s.gnomonHeight = kGnomon;
    s.finalGnomonHeight = kGnomon;
  }
}

// What 200 noisy surveys of a plane give: how often the true value lies within two
// reported standard errors, the mean reported standard error and the spread of the fitted
// values.
struct Trials {
  int inside = 0, count = 0;
  double meanError = 0, spread = 0;
};

TEST_F(SurveyTest, TheStandardErrorsAreHonest) {
  constexpr int kTrials = 200;
  constexpr double kSigma = 0.5;
  s.markingAccuracy = kSigma;
  const double first = dayNumber(2021, 5, 10);
  for (const Plane& p : kPlanes)
    for (const auto& [days, perDay] : {std::pair{1, 3}, std::pair{1, 6}, std::pair{3, 4}}) {
      SCOPED_TRACE(std::string(p.name) + ", " + std::to_string(days * perDay) + " marks");
      const std::vector<Instant> at = litInstants(p, first, days, perDay);
      Trials t;
      std::vector<double> values;
      for (int trial = 0; trial < kTrials; ++trial) {
        mark(p, at, kSigma);
        ASSERT_TRUE(solve());
        const DialAccuracy& a = s.accuracy;
        // A horizontal plane has no declination: its inclination, the tilt of its normal,
        // is checked instead.
        const double value = p.horizontal() ? degreesOf(a.inclination) : degreesOf(a.declination);
        const double truth = p.horizontal() ? 0 : p.declination;
        const double error = degreesOf(p.horizontal() ? a.inclinationError : a.declinationError);
        t.inside += std::fabs(value - truth) <= 2 * error;
        t.meanError += error / kTrials;
        values.push_back(value - truth);
      }
      double sum2 = 0;
      for (const double v : values) sum2 += v * v;
      t.spread = std::sqrt(sum2 / kTrials);
      EXPECT_GE(t.inside, 0.9 * kTrials)
          << "mean standard error " << t.meanError << " deg, spread " << t.spread;
      if (!p.horizontal()) {
        // The reported error is the spread the fits really have, within a fifth.
        EXPECT_NEAR(t.meanError / t.spread, 1, 0.2) << t.meanError << " / " << t.spread;
      }
    }
}

TEST_F(SurveyTest, TheStandardErrorsShrinkAsOneOverTheRootOfTheMarks) {
  s.markingAccuracy = 0.5;
  const double first = dayNumber(2021, 5, 10);
  for (const Plane& p : kPlanes) {
    SCOPED_TRACE(p.name);
    // The same three hours on 1, 2 and 4 days: the same sky, 3, 6 and 12 marks.
    const std::vector<Instant> all = litInstants(p, first, 4, 3);
    std::vector<double> errors;
    for (const int days : {1, 2, 4}) {
      mark(p, std::vector<Instant>(all.begin(), all.begin() + 3 * days), 0);
      ASSERT_TRUE(solve());
      errors.push_back(p.horizontal() ? s.accuracy.inclinationError : s.accuracy.declinationError);
      EXPECT_GT(s.accuracy.timeError, 0);
      EXPECT_GT(s.accuracy.edgeError, 0);
    }
    EXPECT_NEAR(errors[0] / errors[1], std::sqrt(2.0), 0.15);
    EXPECT_NEAR(errors[0] / errors[2], 2, 0.2);
  }
}

TEST_F(SurveyTest, AFiveMillimetreBlunderIsFlaggedInEveryTrial) {
  constexpr int kTrials = 200;
  s.markingAccuracy = 0.5;
  const double first = dayNumber(2021, 5, 10);
  std::uniform_int_distribution<int> which(0, 9);
  for (const Plane& p : kPlanes) {
    SCOPED_TRACE(p.name);
    const std::vector<Instant> at = litInstants(p, first, 2, 5);
    int flagged = 0, named = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
      const int wrong = which(random);
      mark(p, at, 0.5, wrong, 5);
      ASSERT_TRUE(solve());
      const DialAccuracy& a = s.accuracy;
      flagged += a.flagged[static_cast<std::size_t>(wrong)] ? 1 : 0;
      if (a.withoutFlagged.offered && a.withoutFlagged.mark == wrong) {
        ++named;
        // Without the blunder the plane is back within a few standard errors.
        if (!p.horizontal()) {
          EXPECT_NEAR(degreesOf(a.withoutFlagged.declination), p.declination, 1);
        }
        EXPECT_LT(a.withoutFlagged.rmsResidual, 1.5);
      }
    }
    EXPECT_EQ(flagged, kTrials);
    // The fit offered is the one without the blunder, but for the rare trial where the
    // noise gives another mark a larger residual.
    EXPECT_GE(named, 0.97 * kTrials);
  }
}

TEST_F(SurveyTest, TheReportNamesTheFlaggedMarkAndOffersTheFitWithoutIt) {
  s.markingAccuracy = 0.5;
  mark(kSouthWall, litInstants(kSouthWall, dayNumber(2021, 5, 10), 2, 3), 0, 4, 5);
  ASSERT_TRUE(solve());
  const std::string& text = s.reportSection[10];
  EXPECT_NE(text.find(" - Nombre de relevés : 6\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" - Résidu quadratique moyen : "), std::string::npos);
  EXPECT_NE(text.find(" - Plus grand résidu : point 5 : "), std::string::npos);
  EXPECT_NE(text.find("point 5 : "), std::string::npos);
  EXPECT_NE(text.find(" mm, probablement mal relevé\r\n"), std::string::npos);
  EXPECT_NE(text.find("Ajustement sans le point 5 :\r\n - Déclinaison : 0°\r\n - Inclinaison : 90°\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" - Erreur type de déclinaison : "), std::string::npos);
  EXPECT_EQ(text.find(" - Hauteur du gnomon ajustée"), std::string::npos);
}

TEST_F(SurveyTest, MarksThatCannotFixThePlaneAreNeverAConfidentAnswer) {
  s.markingAccuracy = 0.5;
  // Six marks at one instant: refused, and the box says why.
  const double day = dayNumber(2021, 6, 21);
  mark(kSouthWall, std::vector<Instant>(6, {day, 10}), 0.5);
  EXPECT_FALSE(solve());
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Calcul impossible : Instants identiques");

  // The same clock time a week apart around the June solstice: nearly one sun direction.
  std::vector<Instant> week;
  for (int d = -7; d <= 7; d += 3) week.push_back({day + d, 10});
  mark(kSouthWall, week, 0.5);
  ASSERT_TRUE(solve());
  EXPECT_EQ(s.accuracy.warning, AccuracyWarning::Useless)
      << minutesOfTime(s.accuracy.timeError) << " min, " << s.accuracy.edgeError << " mm, "
      << degreesOf(s.accuracy.sunAngle) << " deg";
  EXPECT_LT(s.accuracy.sunAngle, 1 * kDeg);
  EXPECT_NE(
      s.reportSection[10].find("Les relevés fixent mal le plan : leurs directions du soleil sont à 0.6° "
                               "au plus l'une de l'autre."),
      std::string::npos)
      << s.reportSection[10];
  EXPECT_EQ(uselessDialWarning(dial.catalog, s.accuracy).rfind("Les relevés fixent mal le plan", 0), 0u);
}

TEST_F(SurveyTest, AMarkWhoseSunIsBehindThePlaneOrBelowTheHorizonIsNamed) {
  const double day = dayNumber(2021, 6, 21);
  std::vector<Instant> at = litInstants(kSouthWall, day, 1, 5);
  mark(kSouthWall, at, 0);
  // Mark 4 at midnight.
  s.furtherMarks[1].time = 0;
  EXPECT_FALSE(solve());
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Localisation incorrecte : Le soleil\r\nest sous l'horizon pour le point 4");

  // Mark 5 at 19:00 in June: the sun is in the north-west, behind a south wall.
  mark(kSouthWall, at, 0);
  s.furtherMarks[2].time = 19.0 / 24;
  EXPECT_FALSE(solve());
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Le cadran n'est pas éclairé à l'instant 5");
}

TEST(SurveyFitAlone, TwoMarksGiveTheSolutionFromTwoShadows) {
  // The pair alone: the fit is the closed form's plane, polished; nothing to flag.
  RecordingHost host;
  Dial dial{host};
  DialState& s = dial.state;
  s.setSquare(kSide);
  s.gnomonHeight = kGnomon;
  const double day = dayNumber(2021, 6, 21);
  SurveyInput input;
  input.gnomonHeight = kGnomon;
  for (const double h : {10.0, 14.0}) {
    double x, y;
    ASSERT_TRUE(shadowTip(kSouthWall, {day, h}, kGnomon, x, y));
    const Vec3 sun = sunInMeanTimeHourFrame(day, h / 24);
    input.marks.push_back({{-std::atan2(sun.y, sun.x), std::asin(sun.z)}, {x, y}});
  }
  const SurveyFit fit = fitSurvey(input);
  ASSERT_TRUE(fit.ok());
  EXPECT_LT(fit.rmsResidual, 1e-9);
  EXPECT_EQ(fit.startFirst, 0);
  EXPECT_EQ(fit.startSecond, 1);
}

TEST(SurveyFitAlone, IdenticalShadowsAreRefused) {
  SurveyInput input;
  input.gnomonHeight = kGnomon;
  for (int i = 0; i < 4; ++i) input.marks.push_back({{0.1 * i, 0.2}, {10, 20}});
  EXPECT_EQ(fitSurvey(input).failure, SurveyFailure::IdenticalShadows);
}

TEST(SurveyMatrices, AnOrientationSurvivesTheRoundTripThroughItsMatrix) {
  const Orientation cases[] = {{0.3, 1.1, -2.0}, {-1.2, 2.9, 0.4}, {0, 0, 0.7}, {0, std::numbers::pi, -0.7}};
  for (const Orientation& o : cases) {
    const Matrix3 m = orientationMatrix(o);
    const Matrix3 back = orientationMatrix(matrixOrientation(m));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(back[i][j], m[i][j], 1e-14);
  }
  // A quarter turn about z carries x to y.
  const Vec3 turned = applied(axisTurn({0, 0, std::numbers::pi / 2}), {1, 0, 0});
  EXPECT_NEAR(turned.x, 0, 1e-15);
  EXPECT_NEAR(turned.y, 1, 1e-15);
}

}  // namespace
}  // namespace helvor
