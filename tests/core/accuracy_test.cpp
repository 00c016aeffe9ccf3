#include "core/accuracy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/report.h"
#include "core/solution.h"
#include "core/sun.h"
#include "model/program_fixture.h"

namespace helvor {
namespace {

using test::onHorizontalDial;
using test::RecordingHost;
using test::sunInMeanTimeHourFrame;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kLatitude = 45;
constexpr double kGnomon = 50;
constexpr double kSide = 300;

double angleBetween(const Vec3& a, const Vec3& b) {
  return std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0));
}

// Two marks of a 50 mm gnomon on a 300 mm horizontal dial at 45 N, clock in local mean
// time, no place given.
struct Marks {
  const char* name;
  int year1, month1, day1;
  double hours1;
  int year2, month2, day2;
  double hours2;
  AccuracyWarning warning;
};

class DialAccuracyTest : public ::testing::Test {
 protected:
  RecordingHost host;
  Dial dial{host};
  DialState& s = dial.state;

  void SetUp() override {
    s.setSquare(kSide);
    s.gnomonHeight = kGnomon;
  }

  void mark(int i, double date, double hours) {
    s.instantDate[i] = date;
    s.instantTime[i] = hours / 24;
    const Vec3 d = onHorizontalDial(sunInMeanTimeHourFrame(date, hours / 24), kLatitude);
    s.shadowX[i] = -s.gnomonHeight * d.x / d.z;
    s.shadowY[i] = -s.gnomonHeight * d.y / d.z;
  }

  double exactSunAngle(const Marks& m) const {
    return angleBetween(sunInMeanTimeHourFrame(dayNumber(m.year1, m.month1, m.day1), m.hours1 / 24),
                        sunInMeanTimeHourFrame(dayNumber(m.year2, m.month2, m.day2), m.hours2 / 24));
  }

  bool solve(const Marks& m) {
    mark(1, dayNumber(m.year1, m.month1, m.day1), m.hours1);
    mark(2, dayNumber(m.year2, m.month2, m.day2), m.hours2);
    return solveFromShadows(dial);
  }
};

// From good to useless, the first mark at 8:00 on the longest day: the second 4 h later,
// 1 h later, 30 min later, then the same clock time a week either side of the June
// solstice, where the two suns nearly coincide.  A marking error of 1 mm moves the hour
// lines at the edge by roughly 2.3 mm / sin B: about 3 mm for B near 55 degrees (under 2 %
// of 300 mm), about 10 mm for 1 h and 20 mm for 30 min (between 2 and 10 %), nearly
// 200 mm for B under a degree.
const std::vector<Marks> kFromGoodToUseless = {
    {"four hours apart", 2021, 6, 21, 8, 2021, 6, 21, 12, AccuracyWarning::None},
    {"one hour apart", 2021, 6, 21, 8, 2021, 6, 21, 9, AccuracyWarning::Poor},
    // Under 10 % of the side at the edge, but the time read may be off by over 15 minutes.
    {"half an hour apart", 2021, 6, 21, 8, 2021, 6, 21, 8.5, AccuracyWarning::Useless},
    {"a week either side of the solstice", 2021, 6, 14, 10, 2021, 6, 28, 10, AccuracyWarning::Useless},
};

TEST_F(DialAccuracyTest, TheEdgeErrorGrowsAsTheTwoSunsDrawTogether) {
  double previousAngle = kPi;
  double previousEdge = 0;
  for (const Marks& m : kFromGoodToUseless) {
    SCOPED_TRACE(m.name);
    ASSERT_TRUE(solve(m));
    const DialAccuracy& a = s.accuracy;
    ASSERT_TRUE(a.computed);
    EXPECT_NEAR(a.sunAngle, exactSunAngle(m), 1e-12);
    EXPECT_EQ(a.warning, m.warning) << a.edgeError << " mm";
    EXPECT_LT(a.sunAngle, previousAngle);
    EXPECT_GT(a.edgeError, previousEdge);
    // The error at the edge follows 1 / sin B within the spread of the planes.
    EXPECT_GT(a.edgeError * std::sin(a.sunAngle), 0.5);
    EXPECT_LT(a.edgeError * std::sin(a.sunAngle), 6.0);
    EXPECT_EQ(a.smallerSide, kSide);
    EXPECT_EQ(a.markingAccuracy, 1);
    previousAngle = a.sunAngle;
    previousEdge = a.edgeError;
  }
  // The week around the solstice: B under a degree, the hour lines off by a third of the
  // dial and more.
  EXPECT_LT(s.accuracy.sunAngle, 1 * kDeg);
  EXPECT_GT(s.accuracy.edgeError, kSide / 3);
}

TEST_F(DialAccuracyTest, AGoodPairGivesSmallPlaneAndTimeErrors) {
  ASSERT_TRUE(solve(kFromGoodToUseless[0]));
  const DialAccuracy& a = s.accuracy;
  // Four hours apart on the longest day: under a degree of tilt, a few minutes of time.
  EXPECT_GT(a.inclinationError, 0.05 * kDeg);
  EXPECT_LT(a.inclinationError, 2 * kDeg);
  EXPECT_GT(minutesOfTime(a.timeError), 0.1);
  EXPECT_LT(minutesOfTime(a.timeError), 6);
  // No place: the plane is its own horizontal dial, whose declination is not defined.
  EXPECT_EQ(a.declinationError, 0);
}

TEST_F(DialAccuracyTest, ErrorsScaleWithTheMarkingAccuracy) {
  ASSERT_TRUE(solve(kFromGoodToUseless[0]));
  const double atOneMillimetre = s.accuracy.edgeError;
  s.markingAccuracy = 0.5;
  ASSERT_TRUE(solve(kFromGoodToUseless[0]));
  EXPECT_EQ(s.accuracy.markingAccuracy, 0.5);
  EXPECT_NEAR(s.accuracy.edgeError, atOneMillimetre / 2, atOneMillimetre * 0.05);
}

TEST_F(DialAccuracyTest, TheLastReportSectionShowsTheAngleTheErrorsAndTheWarning) {
  ASSERT_TRUE(solve(kFromGoodToUseless[0]));
  const std::string good = s.reportSection[10];
  EXPECT_EQ(good.rfind("\r\nPrécision du cadran :\r\n - Angle des deux directions du soleil : ", 0), 0u)
      << good;
  EXPECT_NE(good.find(" - Précision du marquage : ± 1 mm\r\n"), std::string::npos);
  EXPECT_NE(good.find(" - Écart de déclinaison : 0°\r\n"), std::string::npos);
  EXPECT_NE(good.find(" - Écart d'inclinaison : "), std::string::npos);
  EXPECT_NE(good.find(" min\r\n - Écart des lignes horaires au bord du cadran : "), std::string::npos);
  EXPECT_EQ(good.find("Attention"), std::string::npos);
  EXPECT_EQ(good.substr(good.size() - 5), " mm\r\n");

  ASSERT_TRUE(solve(kFromGoodToUseless[2]));
  EXPECT_NE(
      s.reportSection[10].find("Attention : cadran peu précis, l'écart au bord dépasse 2 % du plus petit "
                               "côté.\r\n"),
      std::string::npos);
  ASSERT_TRUE(solve(kFromGoodToUseless[3]));
  EXPECT_NE(
      s.reportSection[10].find("Attention : cadran inutilisable, l'écart au bord dépasse 10 % du plus petit "
                               "côté.\r\n"),
      std::string::npos);
  // Solving shows nothing by itself: the warning box is the driver's, after the drawing.
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(DialAccuracyTest, ARefusedSolutionKeepsThePreviousAccuracyAndTheDirectPlaneHasNone) {
  ASSERT_TRUE(solve(kFromGoodToUseless[0]));
  const std::string section = s.reportSection[10];
  s.instantDate[2] = s.instantDate[1];
  s.instantTime[2] = s.instantTime[1];
  EXPECT_FALSE(solveFromShadows(dial));  // identical instants
  EXPECT_EQ(s.reportSection[10], section);

  s.options.Limite.checked = true;
  s.latitude = 45;
  s.simInclination = 90;
  orientFromSimulation(dial);
  EXPECT_EQ(s.reportSection[10], "");
  EXPECT_FALSE(s.accuracy.computed);
}

// A wall at a complete place (45 N, on the time-zone meridian), declining 30 degrees west,
// with its two marks simulated four hours apart: the declination and the inclination of the
// wall are known to under a couple of degrees, as the plane error of about 0.7 degree per mm
// for such a pair says; the plane is not horizontal, so its declination error counts.
TEST_F(DialAccuracyTest, AWallAtAKnownPlaceHasItsDeclinationAndInclinationErrors) {
  s.options.Limite.checked = true;
  s.options.Locc = {true, true};
  s.latitude = 45;
  s.longitude = 0;
  s.timeZone = 0;
  s.simDeclination = 30;
  s.simInclination = 90;
  s.simRotation = 90;
  s.gnomonHeightSet = true;
  const double date = dayNumber(2021, 6, 21);
  s.instantDate = {0, date, date, date};
  s.instantTime = {0, 12.0 / 24, 16.0 / 24, 0.5};
  ASSERT_TRUE(simulateShadows(dial));
  ASSERT_TRUE(solveFromShadows(dial));
  const DialAccuracy& a = s.accuracy;
  EXPECT_GT(a.declinationError, 0.05 * kDeg);
  EXPECT_LT(a.declinationError, 3 * kDeg);
  EXPECT_GT(a.inclinationError, 0.05 * kDeg);
  EXPECT_LT(a.inclinationError, 3 * kDeg);
  EXPECT_EQ(a.warning, AccuracyWarning::None) << a.edgeError;
}

// A long narrow dial is judged on its narrow side, whichever way it lies: a marking error
// that moves the hour lines by a millimetre or more at the edge is more than 2 % of 30 mm.
TEST_F(DialAccuracyTest, ALongNarrowDialIsJudgedOnItsNarrowSide) {
  struct Case {
    double width, height;
  };
  for (const Case c : {Case{30, 300}, Case{300, 30}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    s.setWidth(c.width);
    s.setHeight(c.height);
    ASSERT_TRUE(solve(kFromGoodToUseless[0]));
    const DialAccuracy& a = s.accuracy;
    EXPECT_EQ(a.smallerSide, 30);
    EXPECT_GT(a.edgeError, 0.02 * 30);
    EXPECT_NE(a.warning, AccuracyWarning::None) << a.edgeError << " mm";
    EXPECT_NE(s.reportSection[10].find("Attention : cadran "), std::string::npos) << s.reportSection[10];
  }
}

// The errors are measured where a shadow can fall.  A 20 mm gnomon on a 1000 mm horizontal
// dial at 45 N: 500 mm north of its foot the tip's shadow needs a sun 2.3 degrees high in
// the south or south-west, 28 degrees or more below the equator, which the sun never is.
// Carrying the northern edge 4 m further only adds hour-line ends no shadow reaches: the
// errors stay exactly the same.
TEST_F(DialAccuracyTest, PartsOfTheDialBeyondTheSolsticesShadowsLeaveTheErrorsAsTheyAre) {
  s.gnomonHeight = 20;
  s.setSquare(1000);
  ASSERT_TRUE(solve(kFromGoodToUseless[0]));
  const DialAccuracy onTheSquare = s.accuracy;
  s.dialYMax = 4500;
  ASSERT_TRUE(solve(kFromGoodToUseless[0]));
  EXPECT_EQ(s.accuracy.edgeError, onTheSquare.edgeError);
  EXPECT_EQ(s.accuracy.timeError, onTheSquare.timeError);
  EXPECT_GT(onTheSquare.edgeError, 0);
}

// On a south wall at a known place, the tip's shadow always falls below the level of the
// tip (the sun is above the horizon).  The ends of the hour lines above that level, 100 or
// 300 mm up a 1000 mm wide wall, face a sun below the horizon, some of it between the
// solstices: measured or not there, the errors are the same for both walls.
TEST_F(DialAccuracyTest, PartsOfAWallAboveTheHorizonOfTheTipLeaveTheErrorsAsTheyAre) {
  s.options.Limite.checked = true;
  s.options.Locc = {true, true};
  s.latitude = 45;
  s.longitude = 0;
  s.timeZone = 0;
  s.simDeclination = 0;
  s.simInclination = 90;
  s.simRotation = 0;  // up the wall along +y
  s.gnomonHeight = 20;
  s.gnomonHeightSet = true;
  s.setSquare(1000);
  const double date = dayNumber(2021, 6, 21);
  s.instantDate = {0, date, date, date};
  s.instantTime = {0, 10.0 / 24, 14.0 / 24, 0.5};
  ASSERT_TRUE(simulateShadows(dial));
  ASSERT_LT(s.shadowY[1], 0);
  s.dialYMax = 100;
  ASSERT_TRUE(solveFromShadows(dial));
  const DialAccuracy lower = s.accuracy;
  s.dialYMax = 300;
  ASSERT_TRUE(solveFromShadows(dial));
  EXPECT_EQ(s.accuracy.edgeError, lower.edgeError);
  EXPECT_EQ(s.accuracy.timeError, lower.timeError);
  EXPECT_GT(lower.edgeError, 0);
}

TEST(AccuracyWarningLevel, TwoAndTenPercentOfTheSmallerSide) {
  struct Case {
    double edge, side;
    AccuracyWarning expected;
  };
  for (const Case& c : {Case{0, 300, AccuracyWarning::None}, Case{6, 300, AccuracyWarning::None},
                        Case{6.01, 300, AccuracyWarning::Poor}, Case{30, 300, AccuracyWarning::Poor},
                        Case{30.01, 300, AccuracyWarning::Useless}, Case{3, 100, AccuracyWarning::Poor},
                        Case{NAN, 300, AccuracyWarning::Useless}}) {
    EXPECT_EQ(accuracyWarning(c.edge, c.side, 0), c.expected) << c.edge << " on " << c.side;
  }
}

TEST(AccuracyWarningLevel, FiveAndFifteenMinutesOfTimeWhateverTheEdge) {
  struct Case {
    double minutes, edge;
    AccuracyWarning expected;
  };
  // One minute of time is a quarter of a degree of hour angle.
  const double minute = 0.25 * std::numbers::pi / 180;
  for (const Case& c : {Case{0, 0, AccuracyWarning::None}, Case{5, 0, AccuracyWarning::None},
                        Case{5.01, 0, AccuracyWarning::Poor}, Case{15, 0, AccuracyWarning::Poor},
                        Case{15.01, 0, AccuracyWarning::Useless}, Case{26, 1, AccuracyWarning::Useless},
                        Case{6, 31, AccuracyWarning::Useless}, Case{1, 7, AccuracyWarning::Poor},
                        Case{NAN, 0, AccuracyWarning::Useless}}) {
    EXPECT_EQ(accuracyWarning(c.edge, 300, c.minutes * minute), c.expected) << c.minutes << " min";
  }
}

TEST(MarkingAccuracyText, ADecimalNumberOfMillimetresAboveZero) {
  EXPECT_EQ(readMarkingAccuracy("1"), 1.0);
  EXPECT_EQ(readMarkingAccuracy("0.5"), 0.5);
  EXPECT_EQ(readMarkingAccuracy("50"), 50.0);
  EXPECT_EQ(readMarkingAccuracy("1,5"), 1.5);  // the decimal comma
  for (const char* refused : {"", "0", "-1", "50.5", "abc", "1mm", "nan", "inf", "1e3", "0x1"})
    EXPECT_FALSE(readMarkingAccuracy(refused).has_value()) << refused;
}

// ---- Advice before marking ----

class MarkingAdviceTest : public DialAccuracyTest {
 protected:
  // A first solution from a good pair gives the plane to plan with; the first mark of the
  // advice is point 1 at 8:00 on 21 June.
  void SetUp() override {
    DialAccuracyTest::SetUp();
    ASSERT_TRUE(solve(kFromGoodToUseless[0]));
    s.solutionValid = true;
    s.dateSet[1] = s.timeSet[1] = true;
    s.gnomonHeightSet = true;
  }
};

TEST_F(MarkingAdviceTest, TheTableImprovesWithTheSeparationAndTheEarliestGoodMarkIsFound) {
  const MarkingAdvice advice = markingAdvice(dial);
  ASSERT_TRUE(advice.planeKnown);
  ASSERT_TRUE(advice.firstPossible);
  EXPECT_EQ(advice.date, dayNumber(2021, 6, 21));
  EXPECT_NEAR(advice.firstTime, 8.0 / 24, 1e-12);
  ASSERT_EQ(advice.table.size(), 4u);
  const double hours[] = {1, 2, 4, 6};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(hours[i]);
    EXPECT_EQ(advice.table[i].hours, hours[i]);
    ASSERT_TRUE(advice.table[i].possible);
    if (i > 0) {
      EXPECT_LT(advice.table[i].accuracy.edgeError, advice.table[i - 1].accuracy.edgeError);
    }
  }
  // Four hours apart is the pair just solved: the same prediction.
  EXPECT_NEAR(advice.table[2].accuracy.edgeError, s.accuracy.edgeError, s.accuracy.edgeError * 0.01);

  ASSERT_TRUE(advice.earliestFound);
  EXPECT_EQ(advice.earliest.warning, AccuracyWarning::None);
  EXPECT_LE(advice.earliest.edgeError, kPoorEdgeFraction * kSide);
  EXPECT_GT(advice.earliestTime, advice.firstTime);
  EXPECT_LE(advice.earliestTime, 12.0 / 24 + 1e-9);
  // On a 5-minute step, so that the time is written in whole minutes.
  const double minutes = (advice.earliestTime - advice.firstTime) * 24 * 60;
  EXPECT_NEAR(minutes, std::round(minutes / 5) * 5, 1e-6);

  const std::string text = adviceText(dial.catalog, advice);
  EXPECT_EQ(text.rfind("   ** Conseil de marquage **\r\n\r\nPremier point : 21/06/2021 à 08:00\r\n", 0), 0u)
      << text;
  EXPECT_NE(text.find(" - 1 h après : "), std::string::npos);
  EXPECT_NE(text.find(" - 6 h après : "), std::string::npos);
  EXPECT_NE(text.find("\r\nSecond point au plus tôt à "), std::string::npos);
}

TEST_F(MarkingAdviceTest, MarksAfterSunsetOrOffTheDialAreImpossible) {
  s.instantTime[1] = 17.0 / 24;  // 18 h to 23 h: the sun is down, the shadow far off the dial
  const MarkingAdvice advice = markingAdvice(dial);
  ASSERT_TRUE(advice.firstPossible);
  EXPECT_FALSE(advice.table[3].possible);
  EXPECT_NE(adviceText(dial.catalog, advice).find("impossible"), std::string::npos);
}

TEST_F(MarkingAdviceTest, WithoutAPlaneTheAdviceSaysWhatIsMissing) {
  s.solutionValid = false;
  const MarkingAdvice advice = markingAdvice(dial);
  EXPECT_FALSE(advice.planeKnown);
  EXPECT_NE(adviceText(dial.catalog, advice).find("Orientation du plan inconnue"), std::string::npos);
}

}  // namespace
}  // namespace helvor
