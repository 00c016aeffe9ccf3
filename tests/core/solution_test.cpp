#include "core/solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/format.h"
#include "core/sun.h"
#include "support/recording_host.h"

namespace helvor {
namespace {

using test::RecordingHost;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// ---- The sky, worked out by hand from the sun model's direction ----

// The sun in the hour frame of the place's own meridian when the clock reads local mean
// time (no place given): the mean sun crosses the meridian at noon.
Vec3 sunInMeanTimeHourFrame(double date, double dayFraction) {
  const Vec3 m = sunDirection(true, date, 12);
  const double h = (dayFraction - 0.5) * 2 * kPi;  // hour angle of the mean sun, west positive
  // Expressed in the frame whose x axis is the meridian: turn by h about the pole.
  return {std::cos(h) * m.x + std::sin(h) * m.y, -std::sin(h) * m.x + std::cos(h) * m.y, m.z};
}

// The sun in the hour frame of the place's meridian for a zone-time clock at a place of
// longitude `longitude` (degrees, west positive) and time zone `zone` (hours, east
// positive).
Vec3 sunInPlaceHourFrame(double date, double dayFraction, double longitude, double zone) {
  const double ut = dayFraction * 24 - zone;
  const Vec3 m = sunDirection(true, date, ut);
  const double h = (ut - 12) * kPi / 12 - longitude * kDeg;
  return {std::cos(h) * m.x + std::sin(h) * m.y, -std::sin(h) * m.x + std::cos(h) * m.y, m.z};
}

// Hour frame (x on the meridian's equator point, z the pole) to the local horizontal
// frame (x south, y east, z zenith) at latitude phi in degrees.
Vec3 horizonFrame(const Vec3& v, double latitude) {
  const double phi = latitude * kDeg;
  return {std::sin(phi) * v.x - std::cos(phi) * v.z, v.y, std::cos(phi) * v.x + std::sin(phi) * v.z};
}

// A horizontal dial with its x axis to the east and y to the north.
Vec3 horizontalDial(const Vec3& horizon) {
  return {horizon.y, -horizon.x, horizon.z};
}

// Tip of the shadow of a gnomon of height g for a sun direction in the dial frame.
struct Tip {
  double x, y;
};
Tip shadowTip(const Vec3& d, double g) {
  return {-g * d.x / d.z, -g * d.y / d.z};
}

bool containsNanOrInf(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// The number after `label` in a report section, up to the degree sign.
double reported(const std::string& section, const std::string& label) {
  const auto at = section.find(label);
  if (at == std::string::npos) return NAN;
  return std::strtod(section.c_str() + at + label.size(), nullptr);
}

class Solution : public ::testing::Test {
 protected:
  RecordingHost host;
  Dial dial{host};
  // The signs said after the reduced parameters (word for word in report_test).
  const std::string& signs() const { return dial.catalog.addedMessage(278); }
  DialState& s = dial.state;
  const double june21 = dayNumber(2021, 6, 21);
  const double dec21 = dayNumber(2021, 12, 21);
  const double may10 = dayNumber(2021, 5, 10);

  // One observation: instant and the shadow tip for a sun direction in the dial frame.
  void observe(int i, double date, double dayFraction, const Vec3& inDial, double g) {
    s.gnomonHeight = g;
    s.gnomonHeightSet = true;
    s.instantDate[i] = date;
    s.instantTime[i] = dayFraction;
    s.dateSet[i] = s.timeSet[i] = true;
    const Tip t = shadowTip(inDial, g);
    s.shadowX[i] = t.x;
    s.shadowY[i] = t.y;
    s.shadowXSet[i] = s.shadowYSet[i] = true;
  }

  // The solved orientation carries the sun of any other instant to where the geometry
  // puts it.
  void expectSunInDialFrame(double date, double hours, const Vec3& expected, double tolerance) {
    const Vec3 v = sunInDialFrame(s, false, date, hours);
    EXPECT_NEAR(v.x, expected.x, tolerance) << hours;
    EXPECT_NEAR(v.y, expected.y, tolerance) << hours;
    EXPECT_NEAR(v.z, expected.z, tolerance) << hours;
  }

  void placeComplete(double latitude, double longitude, double zone) {
    s.options.Limite.checked = true;
    s.options.Locc = {true, true};
    s.latitude = latitude;
    s.longitude = longitude;
    s.timeZone = zone;
    s.latitudeSet = s.longitudeSet = s.timeZoneSet = true;
  }

  void simulatedPlane(double declination, double inclination, double rotation) {
    s.simDeclination = declination;
    s.simInclination = inclination;
    s.simRotation = rotation;
    s.simDeclinationSet = s.simInclinationSet = s.simRotationSet = true;
  }

  void instants(double date1, double time1, double date2, double time2) {
    s.instantDate[1] = date1;
    s.instantTime[1] = time1;
    s.instantDate[2] = date2;
    s.instantTime[2] = time2;
  }
};

// ---- Solution from two shadow points ----

class HorizontalDialAt45North : public Solution, public ::testing::WithParamInterface<double> {};

TEST_P(HorizontalDialAt45North, ExactShadowsGiveAPerfectIndexAndThePolarDistance) {
  const double g = GetParam();
  observe(1, june21, 9.0 / 24, horizontalDial(horizonFrame(sunInMeanTimeHourFrame(june21, 9.0 / 24), 45)), g);
  observe(2, june21 + 40, 15.5 / 24,
          horizontalDial(horizonFrame(sunInMeanTimeHourFrame(june21 + 40, 15.5 / 24), 45)), g);

  ASSERT_TRUE(solveFromShadows(dial));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(s.reportSection[1], "Indice de précision : 0\r\n");
  EXPECT_NEAR(s.orientBeta, kPi / 4, 1e-9);
  // Without a place the dial is its own equivalent horizontal dial, x to the east.
  EXPECT_EQ(s.reportSection[9],
            "\r\nParamètres réduits du cadran :\r\n - Fuseau horaire : 0:00\r\n - Longitude : 0°\r\n"
            " - Latitude : 45°\r\n - Déclinaison : 0°\r\n - Inclinaison : 0°\r\n - Rotation : 0°\r\n" +
                signs());
  EXPECT_EQ(s.zenithVec.z, 1);
  EXPECT_NEAR(s.litHourFrom, 4.287, 5e-4);
  EXPECT_NEAR(s.litHourTo, 19.713, 5e-4);
  for (double hours : {7.0, 12.0, 17.25})
    expectSunInDialFrame(dec21 + 120, hours,
                         horizontalDial(horizonFrame(sunInMeanTimeHourFrame(dec21 + 120, hours / 24), 45)),
                         1e-9);
}

INSTANTIATE_TEST_SUITE_P(GnomonHeights, HorizontalDialAt45North, ::testing::Values(0.5, 80.0, 5000.0));

TEST_F(Solution, ASolarHourDialReportsNoTimeZoneWhateverZoneWasTyped) {
  // The latitude is known, the complete location is not: the clock reads local mean time,
  // so the reduced parameters carry no zone, even with 1 h typed before the box was cleared.
  observe(1, june21, 9.0 / 24, horizontalDial(horizonFrame(sunInMeanTimeHourFrame(june21, 9.0 / 24), 45)),
          80);
  observe(2, june21 + 40, 15.5 / 24,
          horizontalDial(horizonFrame(sunInMeanTimeHourFrame(june21 + 40, 15.5 / 24), 45)), 80);
  placeComplete(45, -2.35, 1);
  s.options.Locc = {false, true};
  ASSERT_TRUE(solveFromShadows(dial));
  const std::string& r = s.reportSection[9];
  EXPECT_NE(r.find(" - Fuseau horaire : 0:00\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" - Latitude : 45°\r\n"), std::string::npos) << r;
}

struct EquatorialCase {
  const char* name;
  bool facingNorthPole;
  double expectedBeta;
};

class EquatorialDial : public Solution, public ::testing::WithParamInterface<EquatorialCase> {};

TEST_P(EquatorialDial, ThePoleAlongTheGnomonTakesTheEquatorialBranch) {
  const EquatorialCase& c = GetParam();
  // The gnomon points to the celestial pole: the dial frame is the hour frame, turned
  // upside down for the face towards the south pole.
  const auto toDial = [&](const Vec3& h) { return c.facingNorthPole ? h : Vec3{h.x, -h.y, -h.z}; };
  const double date = c.facingNorthPole ? june21 : dec21;  // the sun on the gnomon's side
  observe(1, date - 10, 10.0 / 24, toDial(sunInMeanTimeHourFrame(date - 10, 10.0 / 24)), 60);
  observe(2, date + 15, 14.0 / 24, toDial(sunInMeanTimeHourFrame(date + 15, 14.0 / 24)), 60);

  ASSERT_TRUE(solveFromShadows(dial));
  EXPECT_EQ(s.orientAlpha, 0);
  EXPECT_EQ(s.orientBeta, c.expectedBeta);
  EXPECT_EQ(s.reportSection[1], "Indice de précision : 0\r\n");
  for (double hours : {8.0, 12.0, 16.5})
    expectSunInDialFrame(date, hours, toDial(sunInMeanTimeHourFrame(date, hours / 24)), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Faces, EquatorialDial,
                         ::testing::Values(EquatorialCase{"north", true, 0},
                                           EquatorialCase{"south", false, kPi}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Command 2: simulated shadows solved back ----

TEST_F(Solution, SimulatedShadowsOfAHorizontalDialLieWhereTheSunCastsThem) {
  placeComplete(45, -2.35, 1);
  simulatedPlane(0, 0, 0);  // x to the east
  s.gnomonHeight = 100;
  s.setSquare(600);
  instants(may10, 10.0 / 24, may10, 15.25 / 24);
  ASSERT_TRUE(simulateShadows(dial));
  EXPECT_TRUE(host.boxes.empty());
  for (int i = 1; i <= 2; ++i) {
    const Vec3 d = horizontalDial(horizonFrame(sunInPlaceHourFrame(may10, s.instantTime[i], -2.35, 1), 45));
    const Tip tip = shadowTip(d, 100);
    // 0.1 mm rounding, and refraction raising a high sun by a few hundredths of a mm.
    EXPECT_NEAR(s.shadowX[i], tip.x, 0.1) << i;
    EXPECT_NEAR(s.shadowY[i], tip.y, 0.1) << i;
    EXPECT_EQ(s.shadowX[i], roundTo(s.shadowX[i], 10));
    EXPECT_TRUE(s.shadowYSet[i]);
  }
}

// 21 June 2021 at 45 N on the Greenwich meridian, zone 0, a horizontal dial with a 100 mm
// gnomon: the solar model with refraction puts the tip at (-26.973, 37.933) mm at 11:00
// and at (25.311, 38.120) mm at 13:00, that is (-27, 37.9) and (25.3, 38.1) to 0.1 mm.
// A dial whose edges pass exactly through these points takes both; 0.1 mm less refuses.
TEST_F(Solution, ASimulatedShadowExactlyOnTheDialsEdgeIsOnTheDial) {
  placeComplete(45, 0, 0);
  simulatedPlane(0, 0, 0);
  s.gnomonHeight = 100;
  instants(june21, 11.0 / 24, june21, 13.0 / 24);
  s.setWidth(54);     // x from -27 to 27
  s.setHeight(76.2);  // y from -38.1 to 38.1
  ASSERT_TRUE(simulateShadows(dial)) << (host.boxes.empty() ? "" : host.boxes[0].text);
  EXPECT_EQ(s.shadowX[1], -27);
  EXPECT_DOUBLE_EQ(s.shadowY[1], 37.9);
  EXPECT_DOUBLE_EQ(s.shadowX[2], 25.3);
  EXPECT_DOUBLE_EQ(s.shadowY[2], 38.1);

  s.setHeight(76);
  EXPECT_FALSE(simulateShadows(dial));
  EXPECT_EQ(host.boxTexts(),
            std::vector<std::string>{"Le point 2 est à l'extérieur du cadran\r\nx2 = 25.3, y2 = 38.1"});
}

TEST_F(Solution, SimulateThenSolveReportsTheSimulatedPlaneAndThePlace) {
  s.lastCommand = 2;
  s.mapMode = true;
  placeComplete(48.85, -2.35, 1);
  simulatedPlane(-20, 75, 10);
  s.gnomonHeight = 2000;  // large enough for 0.1 mm rounding to stay below 0.01 deg
  s.setSquare(40000);
  instants(may10, 10.0 / 24, may10 + 30, 15.0 / 24);
  ASSERT_TRUE(simulateShadows(dial));
  ASSERT_TRUE(solveFromShadows(dial));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(s.reportSection[9],
            "\r\nParamètres réduits du cadran :\r\n - Fuseau horaire : 1:00\r\n - Longitude : -2.35°\r\n"
            " - Latitude : 48.85°\r\n - Déclinaison : -20°\r\n - Inclinaison : 75°\r\n - Rotation : 10°\r\n" +
                signs());
  // Orientation errors against the simulated plane: the measurements were exact.
  const std::string& precision = s.reportSection[1];
  EXPECT_EQ(precision.rfind("Indice de précision : ", 0), 0u) << precision;
  EXPECT_LT(reported(precision, "Indice de précision : "), 0.05) << precision;
  EXPECT_LT(reported(precision, "Erreur polaire: "), 0.02) << precision;
  EXPECT_LT(reported(precision, "Erreur équatoriale: "), 0.02) << precision;
  EXPECT_LT(reported(precision, "Erreur temporelle: "), 0.1) << precision;
  EXPECT_NE(precision.find(" min\r\n"), std::string::npos);

  // The zenith of the place in the dial frame: up the slope, turned by the rotation.
  const double I = 75 * kDeg, rho = (90 - 10) * kDeg;
  EXPECT_NEAR(s.zenithVec.x, -std::sin(I) * std::cos(rho), 1e-4);
  EXPECT_NEAR(s.zenithVec.y, std::sin(I) * std::sin(rho), 1e-4);
  EXPECT_NEAR(s.zenithVec.z, std::cos(I), 1e-4);

  // The same plane drawn directly has the same lit hours.
  const double from = s.litHourFrom, to = s.litHourTo;
  orientFromSimulation(dial);
  EXPECT_NEAR(from, s.litHourFrom, 0.01);
  EXPECT_NEAR(to, s.litHourTo, 0.01);
}

TEST_F(Solution, ReducedParametersFollowTheEnteredPlaceWithinRounding) {
  // An everyday gnomon: rounding the shadows to 0.1 mm moves the plane by hundredths of
  // a degree.
  s.lastCommand = 2;
  placeComplete(-33.9, -151.2, 10);  // Sydney, east of Greenwich, south latitude
  simulatedPlane(150, 90, -15);      // a wall facing north-north-west, in the winter sun
  s.gnomonHeight = 100;
  s.setSquare(1000);
  instants(june21, 13.0 / 24, june21 + 50, 15.5 / 24);
  ASSERT_TRUE(simulateShadows(dial));
  ASSERT_TRUE(solveFromShadows(dial));
  const std::string& r = s.reportSection[9];
  EXPECT_NE(r.find(" - Fuseau horaire : 10:00\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" - Longitude : -151.2°\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" - Latitude : -33.9°\r\n"), std::string::npos) << r;
  EXPECT_NEAR(reported(r, " - Déclinaison : "), 150, 0.1) << r;
  EXPECT_NEAR(reported(r, " - Inclinaison : "), 90, 0.1) << r;
  EXPECT_NEAR(reported(r, " - Rotation : "), -15, 0.1) << r;
  EXPECT_EQ(s.reportSection[1].find("Erreur"), std::string::npos);  // hidden pages off
}

TEST_F(Solution, WithoutTheLimitTheReportDescribesTheEquivalentHorizontalDial) {
  s.lastCommand = 2;
  placeComplete(40, 0, 0);
  simulatedPlane(0, 90, 0);
  s.gnomonHeight = 1000;
  s.setSquare(20000);
  instants(june21, 10.0 / 24, june21 + 20, 15.0 / 24);
  ASSERT_TRUE(simulateShadows(dial));
  s.options.Limite.checked = false;
  s.options.Locc = {false, false};
  ASSERT_TRUE(solveFromShadows(dial));
  // A south wall at 40 N is a horizontal dial at 50 S.
  const std::string& r = s.reportSection[9];
  EXPECT_NEAR(s.orientBeta, 140 * kDeg, 2e-4);
  EXPECT_NEAR(reported(r, " - Latitude : "), 90 - s.orientBeta / kDeg, 0.006) << r;
  EXPECT_NEAR(reported(r, " - Latitude : "), -50, 0.02) << r;
  EXPECT_NE(r.find(" - Fuseau horaire : 0:00\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" - Déclinaison : 0°\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" - Inclinaison : 0°\r\n"), std::string::npos) << r;
  EXPECT_EQ(s.zenithVec.z, 1);
}

// ---- Command 3: the simulated plane drawn directly ----

TEST_F(Solution, VerticalSouthWallAt40NorthHasThePoleBehindThePlane) {
  placeComplete(40, 0, 0);
  simulatedPlane(0, 90, 0);
  s.reportSection[1] = "old precision";
  s.reportSection[9] = "old parameters";
  ASSERT_TRUE(orientFromSimulation(dial));
  EXPECT_NEAR(s.orientBeta, 7 * kPi / 9, 1e-12);
  // Rotation 0: x along the horizontal, the zenith straight up the wall.
  EXPECT_NEAR(s.zenithVec.x, 0, 1e-12);
  EXPECT_NEAR(s.zenithVec.y, 1, 1e-12);
  EXPECT_NEAR(s.zenithVec.z, 0, 1e-12);
  EXPECT_NEAR(s.litHourFrom, 6, 1e-9);
  EXPECT_NEAR(s.litHourTo, 18, 1e-9);
  EXPECT_EQ(s.reportSection[1], "");
  EXPECT_EQ(s.reportSection[9], "");
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(Solution, DirectOrientationCarriesTheSunAsThePlaneAndPlaceDo) {
  placeComplete(48.85, -2.35, 1);
  simulatedPlane(30, 70, 20);
  orientFromSimulation(dial);
  const double D = 30 * kDeg, I = 70 * kDeg, rho = (90 - 20) * kDeg;
  for (double hours : {9.0, 13.0, 17.5}) {
    // Local horizontal frame, then the plane: turned by its declination, tilted by its
    // inclination, and its axes turned within it.
    Vec3 v = horizonFrame(sunInPlaceHourFrame(may10, hours / 24, -2.35, 1), 48.85);
    v = {std::cos(D) * v.x - std::sin(D) * v.y, std::sin(D) * v.x + std::cos(D) * v.y, v.z};
    v = {std::cos(I) * v.x - std::sin(I) * v.z, v.y, std::sin(I) * v.x + std::cos(I) * v.z};
    v = {std::cos(rho) * v.x + std::sin(rho) * v.y, -std::sin(rho) * v.x + std::cos(rho) * v.y, v.z};
    expectSunInDialFrame(may10, hours, v, 1e-12);
  }
}

TEST_F(Solution, OrientationErrorsMeasureHowFarTheReferenceLies) {
  placeComplete(40, 0, 0);
  simulatedPlane(25, 60, 0);
  orientFromSimulation(dial);
  const double I = 60 * kDeg, D = 25 * kDeg, rho = 90 * kDeg;
  EXPECT_EQ(orientationErrors(dial, 40 * kDeg, 0, I, D, rho),
            "Erreur polaire: 0°\r\nErreur équatoriale: 0°\r\nErreur temporelle: 0 min\r\n");
  // One degree of latitude: the pole moves by 1 deg; at a solstice declination the hour
  // angles shift by atan(tan 0.4091 sin 1 deg) = 1.73 minutes of time.
  EXPECT_EQ(orientationErrors(dial, 41 * kDeg, 0, I, D, rho),
            "Erreur polaire: 1°\r\nErreur équatoriale: 0°\r\nErreur temporelle: 1.73 min\r\n");
  // A quarter of an hour about the pole.
  EXPECT_EQ(orientationErrors(dial, 40 * kDeg, kPi / 48, I, D, rho),
            "Erreur polaire: 0°\r\nErreur équatoriale: 3.75°\r\nErreur temporelle: 15 min\r\n");
}

// ---- Failures ----

struct HelpCase {
  int command;
  int help;
};

class SolutionFailure : public Solution, public ::testing::WithParamInterface<HelpCase> {
 protected:
  void SetUp() override {
    s.lastCommand = GetParam().command;
    observe(1, june21, 9.0 / 24, horizontalDial(horizonFrame(sunInMeanTimeHourFrame(june21, 9.0 / 24), 45)),
            50);
    observe(2, june21, 15.0 / 24, horizontalDial(horizonFrame(sunInMeanTimeHourFrame(june21, 15.0 / 24), 45)),
            50);
    s.orientAlpha = 0.1;
    s.orientBeta = 0.2;
    s.orientGamma = 0.3;
    s.reportSection[1] = "previous";
  }
  void expectRefused(const std::string& text) {
    EXPECT_FALSE(solveFromShadows(dial));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].caption, "Erreur...");
    EXPECT_EQ(host.boxes[0].text, text);
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(host.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(host.boxes[0].helpContext, GetParam().help);
    EXPECT_EQ(s.orientAlpha, 0.1);
    EXPECT_EQ(s.orientBeta, 0.2);
    EXPECT_EQ(s.orientGamma, 0.3);
    EXPECT_EQ(s.reportSection[1], "previous");
  }
};

TEST_P(SolutionFailure, IdenticalShadowsAtDifferentInstants) {
  s.shadowX[2] = s.shadowX[1];
  s.shadowY[2] = s.shadowY[1];
  expectRefused("Calcul impossible : Ombres identiques");
}

TEST_P(SolutionFailure, ShadowsAHairApart) {
  s.shadowX[2] = s.shadowX[1] + 1e-6;
  s.shadowY[2] = s.shadowY[1];
  expectRefused("Calcul impossible : Ombres identiques");
}

TEST_P(SolutionFailure, IdenticalInstantsWithDifferentShadows) {
  s.instantDate[2] = s.instantDate[1];
  s.instantTime[2] = s.instantTime[1];
  expectRefused("Calcul impossible : Instants identiques");
}

INSTANTIATE_TEST_SUITE_P(Commands, SolutionFailure,
                         ::testing::Values(HelpCase{1, 2}, HelpCase{2, 5}, HelpCase{3, 5}));

struct NightCase {
  const char* name;
  double time1, time2;
  std::vector<std::string> texts;
};

class SunBelowTheHorizon : public Solution, public ::testing::WithParamInterface<NightCase> {};

TEST_P(SunBelowTheHorizon, OneMessagePerPointBeforeAnyOtherCheck) {
  const NightCase& c = GetParam();
  placeComplete(45, 0, 0);
  // Distinct shadows; equal instants are only refused once both suns are above the
  // horizon.
  observe(1, june21, c.time1, {0.3, 0.2, 0.9}, 50);
  observe(2, june21, c.time2, {-0.3, 0.2, 0.9}, 50);
  s.orientBeta = 0.2;
  EXPECT_FALSE(solveFromShadows(dial));
  ASSERT_EQ(host.boxTexts(), c.texts);
  for (const auto& box : host.boxes) EXPECT_EQ(box.helpContext, 3);
  EXPECT_EQ(s.orientBeta, 0.2);
}

const std::string kBelow = "Localisation incorrecte : Le soleil\r\nest sous l'horizon pour le point ";
INSTANTIATE_TEST_SUITE_P(
    Points, SunBelowTheHorizon,
    ::testing::Values(NightCase{"first", 2.0 / 24, 12.0 / 24, {kBelow + "1"}},
                      NightCase{"second", 12.0 / 24, 23.0 / 24, {kBelow + "2"}},
                      NightCase{"both", 1.0 / 24, 23.5 / 24, {kBelow + "1", kBelow + "2"}},
                      NightCase{"bothAtTheSameInstant", 1.0 / 24, 1.0 / 24, {kBelow + "1", kBelow + "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

class SimulationFailure : public Solution {
 protected:
  void SetUp() override {
    s.lastCommand = 2;
    placeComplete(45, 0, 0);
    s.gnomonHeight = 100;
    s.setSquare(1000);
    // Fields holding the previous positions.
    for (int i = 1; i <= 2; ++i) {
      s.shadowX[i] = s.shadowY[i] = 7;
      s.shadowXSet[i] = s.shadowYSet[i] = true;
    }
  }
  void expectOneBox(const std::string& text, int emptiedPoint) {
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, text);
    EXPECT_EQ(host.boxes[0].caption, "Erreur...");
    EXPECT_EQ(host.boxes[0].helpContext, 5);
    EXPECT_FALSE(s.shadowXSet[emptiedPoint]);
    EXPECT_FALSE(s.shadowYSet[emptiedPoint]);
    const int other = 3 - emptiedPoint;
    EXPECT_TRUE(s.shadowXSet[other]);
    EXPECT_NE(s.shadowX[other], 7);
  }
};

TEST_F(SimulationFailure, SunSetAtTheFirstInstant) {
  simulatedPlane(0, 0, 0);
  instants(june21, 23.0 / 24, june21, 11.0 / 24);
  EXPECT_FALSE(simulateShadows(dial));
  expectOneBox("Le soleil est couché à l'instant 1", 1);
}

TEST_F(SimulationFailure, NorthWallUnlitAtNoon) {
  simulatedPlane(180, 90, 0);
  instants(june21, 6.0 / 24, june21, 12.0 / 24);  // early morning the sun is in the north-east
  EXPECT_FALSE(simulateShadows(dial));
  expectOneBox("Le cadran n'est pas éclairé à l'instant 2", 2);
}

TEST_F(SimulationFailure, ShadowTipOffTheDialGivesItsPosition) {
  simulatedPlane(0, 0, 0);
  s.setSquare(100);
  instants(june21, 8.5 / 24, june21, 12.0 / 24);  // a long morning shadow, a short noon one
  EXPECT_FALSE(simulateShadows(dial));
  ASSERT_EQ(host.boxes.size(), 1u);
  const std::string& text = host.boxes[0].text;
  const std::string head = "Le point 1 est à l'extérieur du cadran\r\nx1 = ";
  ASSERT_EQ(text.rfind(head, 0), 0u) << text;
  double x = 0, y = 0;
  char tail = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + head.size(), "%lf, y1 = %lf%c", &x, &y, &tail), 2) << text;
  const Tip tip =
      shadowTip(horizontalDial(horizonFrame(sunInPlaceHourFrame(june21, 8.5 / 24, 0, 0), 45)), 100);
  EXPECT_LT(std::hypot(tip.x, tip.y), 150);  // a sun some 40 degrees high
  EXPECT_NEAR(x, tip.x, 0.2) << text;        // refraction, and 0.1 mm rounding
  EXPECT_NEAR(y, tip.y, 0.2) << text;
  EXPECT_EQ(x, roundTo(x, 10));
  EXPECT_EQ(host.boxes[0].helpContext, 5);
  EXPECT_FALSE(s.shadowXSet[1]);
  EXPECT_TRUE(s.shadowXSet[2]);
}

TEST_F(SimulationFailure, BothPointsRefusedGiveTwoMessages) {
  simulatedPlane(0, 0, 0);
  instants(june21, 23.0 / 24, june21, 0.5 / 24);
  EXPECT_FALSE(simulateShadows(dial));
  EXPECT_EQ(host.boxTexts(), (std::vector<std::string>{"Le soleil est couché à l'instant 1",
                                                       "Le soleil est couché à l'instant 2"}));
}

// ---- Extreme inputs: a result or a message, never NaN or infinity ----

struct ExtremeCase {
  const char* name;
  int command;  // 1: solve the given shadows; 2: simulate, then solve
  std::function<void(DialState&)> set;
};

class ExtremeInput : public Solution, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(ExtremeInput, GivesAResultOrAMessage) {
  const ExtremeCase& c = GetParam();
  s.lastCommand = c.command;
  s.gnomonHeight = 50;
  s.setSquare(200);
  instants(june21, 9.0 / 24, june21 + 30, 15.0 / 24);
  s.shadowX = {0, 30, -40};
  s.shadowY = {0, -20, -25};
  c.set(s);

  bool solved = false;
  if (c.command == 2) {
    if (simulateShadows(dial)) solved = solveFromShadows(dial);
  } else {
    solved = solveFromShadows(dial);
  }
  if (solved) {
    EXPECT_TRUE(std::isfinite(s.orientAlpha) && std::isfinite(s.orientBeta) && std::isfinite(s.orientGamma));
    EXPECT_TRUE(std::isfinite(s.zenithVec.x) && std::isfinite(s.zenithVec.y) && std::isfinite(s.zenithVec.z));
    EXPECT_TRUE(std::isfinite(s.litHourFrom) && std::isfinite(s.litHourTo));
    EXPECT_TRUE(std::isfinite(s.litHourFrom2) && std::isfinite(s.litHourTo2));
    EXPECT_FALSE(s.reportSection[1].empty());
    EXPECT_FALSE(s.reportSection[9].empty());
  } else {
    EXPECT_FALSE(host.boxes.empty());
  }
  for (const std::string& text : s.reportSection) EXPECT_FALSE(containsNanOrInf(text)) << text;
  for (const std::string& text : host.boxTexts()) EXPECT_FALSE(containsNanOrInf(text)) << text;
}

void place(DialState& s, double latitude, double longitude, double zone) {
  s.options.Limite.checked = true;
  s.options.Locc = {true, true};
  s.latitude = latitude;
  s.longitude = longitude;
  s.timeZone = zone;
}

void plane(DialState& s, double declination, double inclination, double rotation) {
  s.simDeclination = declination;
  s.simInclination = inclination;
  s.simRotation = rotation;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremeInput,
    ::testing::Values(ExtremeCase{"tinyGnomon", 1, [](DialState& s) { s.gnomonHeight = 0.001; }},
                      ExtremeCase{"tenKilometreGnomon", 1, [](DialState& s) { s.gnomonHeight = 1e7; }},
                      ExtremeCase{"tinyGnomonOppositeFarShadows", 1,
                                  [](DialState& s) {
                                    s.gnomonHeight = 0.001;
                                    s.shadowX = {0, 1e6, -1e6};
                                    s.shadowY = {0, 0, 1e-3};
                                  }},
                      ExtremeCase{"grazingSunFarShadows", 1,
                                  [](DialState& s) {
                                    s.gnomonHeight = 1;
                                    s.shadowX = {0, 1e9, 3e8};
                                    s.shadowY = {0, 2e8, -1e9};
                                  }},
                      ExtremeCase{"shadowsBeyondAnyLength", 1,
                                  [](DialState& s) {
                                    s.shadowX = {0, 1e300, -1e300};
                                    s.shadowY = {0, 1e300, 1e-300};
                                  }},
                      ExtremeCase{"oneShadowBeyondAnyLength", 1,
                                  [](DialState& s) {
                                    s.shadowX = {0, 1e300, 3};
                                  }},
                      ExtremeCase{"gnomonVanishingBesideTheShadows", 1,
                                  [](DialState& s) { s.gnomonHeight = 1e-300; }},
                      ExtremeCase{"zeroGnomonShadowAtTheFoot", 1,
                                  [](DialState& s) {
                                    s.gnomonHeight = 0;
                                    s.shadowX = {0, 0, 5};
                                    s.shadowY = {0, 0, 5};
                                  }},
                      ExtremeCase{"shadowsAHairApart", 1,
                                  [](DialState& s) {
                                    s.shadowX = {0, 10, 10};
                                    s.shadowY = {0, 10, 10.000001};
                                  }},
                      ExtremeCase{"oppositeSunDirections", 1,
                                  [](DialState& s) {
                                    // Midnight at the June solstice and noon at the December one.
                                    s.instantDate = {0, dayNumber(2021, 6, 21), dayNumber(2021, 12, 21), 0};
                                    s.instantTime = {0, 0, 0.5, 0};
                                  }},
                      ExtremeCase{"sunriseAndSunsetOnAHorizontalDial", 1,
                                  [](DialState& s) {
                                    s.gnomonHeight = 0.01;
                                    s.shadowX = {0, 1e5, -1e5};
                                    s.shadowY = {0, 10, 12};
                                    s.instantDate = {0, dayNumber(2021, 3, 20), dayNumber(2021, 3, 20), 0};
                                    s.instantTime = {0, 0.25, 0.75, 0};
                                  }},
                      ExtremeCase{"northPoleWithPlace", 1, [](DialState& s) { place(s, 90, 0, 0); }},
                      ExtremeCase{"southPoleWithPlace", 1, [](DialState& s) { place(s, -90, 180, 12); }},
                      ExtremeCase{"simulatedAtTheNorthPole", 2,
                                  [](DialState& s) {
                                    place(s, 90, -179.9, -12);
                                    plane(s, 0, 0, 0);
                                  }},
                      ExtremeCase{"simulatedAtTheSouthPoleInDecember", 2,
                                  [](DialState& s) {
                                    place(s, -90, 0, 0);
                                    plane(s, 45, 30, 0);
                                    s.instantDate = {0, dayNumber(2021, 12, 1), dayNumber(2021, 12, 30), 0};
                                  }},
                      ExtremeCase{"simulatedTenKilometreGnomon", 2,
                                  [](DialState& s) {
                                    place(s, 45, 0, 0);
                                    plane(s, 0, 0, 0);
                                    s.gnomonHeight = 1e7;
                                    s.setSquare(1e9);
                                  }},
                      ExtremeCase{"simulatedTinyGnomon", 2,
                                  [](DialState& s) {
                                    place(s, 45, 0, 0);
                                    plane(s, 10, 20, 30);
                                    s.gnomonHeight = 0.001;
                                  }},
                      ExtremeCase{"simulatedSunGrazingTheWall", 2,
                                  [](DialState& s) {
                                    // An east wall in the afternoon sun: lit from behind, or just
                                    // grazing it.
                                    place(s, 0, 0, 0);
                                    plane(s, -90, 90, 0);
                                    s.setSquare(1e12);
                                    s.instantDate = {0, dayNumber(2021, 3, 20), dayNumber(2021, 3, 20), 0};
                                    s.instantTime = {0, 0.4999, 0.5001, 0};
                                  }},
                      ExtremeCase{"simulatedEquatorialPlane", 2,
                                  [](DialState& s) {
                                    place(s, 45, 0, 0);
                                    plane(s, 180, 45, 0);
                                    s.gnomonHeight = 20;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace helvor
