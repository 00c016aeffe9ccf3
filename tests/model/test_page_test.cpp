// The test page's buttons "Calcule" and "Trace" on the dialog, and the round trip that
// checks the dial solution: the shadow points of a known plane, solved back by
// "C&alculer", give that plane again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "model_fixture.h"

namespace helvor {
namespace {

using test::StartedModel;

bool hasNanOrInf(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// The test page in the hidden-pages mode, on the program's own computations.
class TestPageButtons : public ::testing::Test {
 protected:
  StartedModel m{true};
  DialogModel& dialog = m.dialog();
  DialState& s = m.state();
  test::RecordingHost& host = m.host;

  TestPageButtons() { dialog.enableTestPages(); }

  void measuringGeometry() {
    m.type("Cote", "5000");
    m.type("Gnomon", "100");
  }
  void instants(const std::string& date1, const std::string& time1, const std::string& date2,
                const std::string& time2) {
    m.type("Date1", date1);
    m.type("Heure1", time1);
    m.type("Date2", date2);
    m.type("Heure2", time2);
  }
  // The test place and plane, as typed into the test page.
  void testPlane(const std::string& longitude, const std::string& latitude, const std::string& zone,
                 const std::string& declination, const std::string& inclination,
                 const std::string& rotation) {
    m.type("Edit20", longitude);
    m.type("Edit21", latitude);
    m.type("Edit22", zone);
    m.type("Edit23", declination);
    m.type("Edit24", inclination);
    m.type("Edit26", rotation);
  }
};

TEST_F(TestPageButtons, CalculeNeedsTheMeasuringGeometry) {
  const std::vector<std::string> kMessage{"Donner la géométrie de mesure"};
  instants("21/06/2021", "10:00", "21/06/2021", "15:00");
  dialog.click("Button2");  // neither side nor gnomon
  m.type("Cote", "300");
  dialog.click("Button2");  // no gnomon
  m.type("Gnomon", "100");
  dialog.click("Rectg");  // the side became a height and a width
  m.type("Cotel", "");
  dialog.click("Button2");  // a rectangle without its width
  EXPECT_EQ(host.plainMessages, (std::vector<std::string>{kMessage[0], kMessage[0], kMessage[0]}));
  EXPECT_FALSE(s.shadowXSet[1] || s.shadowXSet[2]);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(TestPageButtons, OnlyTheFirstInstantWritesPointOneAndLeavesTheTestNotComputed) {
  measuringGeometry();
  m.type("Date1", "21/06/2021");
  m.type("Heure1", "10:00");
  testPlane("0", "45", "0", "0", "0", "0");
  dialog.click("Button2");
  EXPECT_EQ(host.plainMessages, std::vector<std::string>{"Définir l'instant 2"});
  EXPECT_FALSE(dialog.text("Mesx1").empty());
  EXPECT_FALSE(dialog.text("Mesy1").empty());
  EXPECT_TRUE(s.shadowXSet[1] && s.shadowYSet[1]);
  EXPECT_TRUE(dialog.text("Mesx2").empty());
  EXPECT_FALSE(s.testComputed);
  EXPECT_TRUE(s.modified);  // the observation fields changed through their handlers
}

TEST_F(TestPageButtons, BothPointsWrittenMakeTheTestComputedUntilAnObservationChanges) {
  measuringGeometry();
  instants("21/06/2021", "10:00", "21/06/2021", "15:00");
  testPlane("0", "45", "0", "0", "0", "0");
  dialog.click("Button2");
  EXPECT_TRUE(host.plainMessages.empty());
  EXPECT_TRUE(s.testComputed);
  m.type("Carreau", "20");  // the grid keeps the test
  EXPECT_TRUE(s.testComputed);
  m.type("Heure2", "15:30");
  EXPECT_FALSE(s.testComputed);
}

TEST_F(TestPageButtons, ThePlaceIsCopiedIntoTheFieldsThatLimiterOpened) {
  measuringGeometry();
  instants("21/06/2021", "10:00", "21/06/2021", "15:00");
  testPlane("-18.5", "-33.9", "2", "180", "90", "0");
  dialog.click("Limite");
  dialog.click("Locc");
  dialog.click("Button2");
  EXPECT_EQ(dialog.text("Lat"), "33.9");
  EXPECT_TRUE(dialog.checked("Sud"));
  EXPECT_DOUBLE_EQ(s.latitude, -33.9);
  EXPECT_EQ(dialog.text("Long"), "18.5");
  EXPECT_TRUE(dialog.checked("Est"));
  EXPECT_DOUBLE_EQ(s.longitude, -18.5);
  EXPECT_EQ(dialog.text("FusHor"), "2");
  EXPECT_EQ(s.timeZone, 2);
  EXPECT_TRUE(s.latitudeSet && s.longitudeSet && s.timeZoneSet);
  EXPECT_TRUE(s.testComputed);  // the place's handlers ran before the test was marked

  // With the mid-day time instead: the mean sun crosses 18.5 degrees east at 12:46 on
  // the clock of zone 2; west and north tick the other radio buttons.
  dialog.click("Mijou");
  dialog.click("Button2");
  EXPECT_EQ(dialog.text("MiJour"), "12:46:00");
  testPlane("7.5", "40", "0", "0", "0", "0");
  dialog.click("Locc");
  dialog.click("Button2");
  EXPECT_EQ(dialog.text("Lat"), "40");
  EXPECT_TRUE(dialog.checked("Nord"));
  EXPECT_EQ(dialog.text("Long"), "7.5");
  EXPECT_TRUE(dialog.checked("Ouest"));
  EXPECT_DOUBLE_EQ(s.longitude, 7.5);
  EXPECT_EQ(dialog.text("FusHor"), "0");
}

TEST_F(TestPageButtons, TraceNeedsTheDialAndItsShadowCaster) {
  const std::string kMessage = "Donner la géométrie du cadran";
  dialog.click("Button3");
  m.type("Cote", "300");
  dialog.click("Button3");  // no caster
  dialog.click("Hautf");
  m.type("Gnomf", "80");
  m.type("Gnomx", "");
  dialog.click("Button3");  // the final caster without its foot
  EXPECT_EQ(host.plainMessages, (std::vector<std::string>{kMessage, kMessage, kMessage}));
}

// With the scripted computations: what the buttons do around them.
class TestPageButtonsScripted : public ::testing::Test {
 protected:
  StartedModel m;
  DialState& s = m.state();

  TestPageButtonsScripted() {
    m.type("Cote", "300");
    m.type("Gnomon", "100");
  }
};

TEST_F(TestPageButtonsScripted, OnlyTwoPointsMakeTheTestComputed) {
  m.engine.testShadowsAnswer = 1;
  m.dialog().click("Button2");
  EXPECT_EQ(m.engine.testShadowRuns, 1);
  EXPECT_FALSE(s.testComputed);
  m.engine.testShadowsAnswer = 2;
  m.dialog().click("Button2");
  EXPECT_TRUE(s.testComputed);
}

TEST_F(TestPageButtonsScripted, TraceTakesTheLitHoursOfTheTestPlaneAndLeavesTheSolution) {
  // A vertical wall facing due south at 45 degrees north, on the meridian of its zone:
  // lit from 6 h to 18 h.
  m.type("Edit21", "45");
  m.type("Edit24", "90");
  s.solutionValid = true;
  m.dialog().click("Button3");
  EXPECT_EQ(m.engine.testDraws, 1);
  EXPECT_NEAR(s.litHourFrom, 6, 1e-9);
  EXPECT_NEAR(s.litHourTo, 18, 1e-9);
  EXPECT_FALSE(s.solutionValid);  // a redraw solves the dial again
}

// ---- The round trip ----

enum class PlaceGiven { None, Latitude, MidDay, Complete };

struct RoundTrip {
  const char* name;
  // Test page: longitude (west positive), latitude, zone, declination (west positive),
  // inclination, rotation.
  const char *longitude, *latitude, *zone, *declination, *inclination, *rotation;
  PlaceGiven place;
  bool refraction;  // the solution refracts exactly when the mid-day or the place is given
  bool noonUt;      // ... and takes the sun of 12 h UT when the place is not complete
  const char *date1, *time1, *date2, *time2;
};

class TestPageRoundTrip : public TestPageButtons, public ::testing::WithParamInterface<RoundTrip> {
 protected:
  void setUpCase(const RoundTrip& c) {
    measuringGeometry();
    instants(c.date1, c.time1, c.date2, c.time2);
    testPlane(c.longitude, c.latitude, c.zone, c.declination, c.inclination, c.rotation);
    dialog.setChecked("Corref", c.refraction);
    dialog.setChecked("Pta12h", c.noonUt);
    if (c.place != PlaceGiven::None) dialog.click("Limite");
    if (c.place == PlaceGiven::MidDay) dialog.click("Mijou");
    if (c.place == PlaceGiven::Complete) dialog.click("Locc");
  }
};

constexpr const char* kNoErrors =
    "Erreur polaire: 0°\r\nErreur équatoriale: 0°\r\nErreur temporelle: 0 min\r\n";

TEST_P(TestPageRoundTrip, CalculerFindsTheTestOrientationBack) {
  const RoundTrip& c = GetParam();
  setUpCase(c);
  dialog.click("Button2");
  ASSERT_TRUE(host.plainMessages.empty()) << host.plainMessages.front();
  ASSERT_TRUE(s.testComputed);
  dialog.click("Button1");
  // No error: at most the warning of a dial whose time read may be off by many minutes,
  // which some of these pairs of points are.
  for (const auto& box : host.boxes) ASSERT_EQ(box.icon, MsgIcon::Warning) << box.text;
  EXPECT_EQ(s.reportSection[1], "Indice de précision : 0\r\n" + std::string(kNoErrors));

  // The report does compare: against a test plane inclined one degree more, the solved
  // pole is up to a degree off.
  m.type("Edit24", std::to_string(std::stod(c.inclination) + 1));
  dialog.click("Button1");
  EXPECT_EQ(s.reportSection[1].find(kNoErrors), std::string::npos) << s.reportSection[1];
  EXPECT_EQ(s.reportSection[1].find("Erreur polaire: 0°"), std::string::npos) << s.reportSection[1];
}

INSTANTIATE_TEST_SUITE_P(
    Planes, TestPageRoundTrip,
    ::testing::Values(
        RoundTrip{"parisHorizontal", "-2.35", "48.85", "1", "0", "0", "0", PlaceGiven::Complete, true, false,
                  "21/06/2021", "10:00", "15/09/2021", "16:00"},
        RoundTrip{"southWall", "-2.35", "45", "1", "0", "90", "0", PlaceGiven::Complete, true, false,
                  "15/04/2021", "10:30", "20/09/2021", "15:00"},
        RoundTrip{"capeTownNorthWall", "-18.4", "-33.9", "2", "180", "90", "0", PlaceGiven::Complete, true,
                  false, "21/06/2021", "10:00", "10/08/2021", "15:00"},
        RoundTrip{"declinedInclinedRotated", "4.5", "52", "0", "30", "60", "25", PlaceGiven::Complete, true,
                  false, "10/05/2021", "13:00", "10/07/2021", "17:00"},
        RoundTrip{"sydneyRecliner", "-151.2", "-33.9", "10", "160", "30", "-40", PlaceGiven::Complete, true,
                  false, "01/12/2021", "09:00", "01/12/2021", "14:00"},
        RoundTrip{"midDayWall", "-7.5", "40", "0", "-20", "90", "-90", PlaceGiven::MidDay, true, true,
                  "01/03/2021", "10:00", "01/10/2021", "14:00"},
        RoundTrip{"latitudeOnly", "-15", "45", "1", "10", "45", "200", PlaceGiven::Latitude, false, true,
                  "05/05/2021", "09:00", "05/08/2021", "15:00"},
        RoundTrip{"noPlaceTurnedManyTimes", "0", "50", "0", "-45", "20", "3690", PlaceGiven::None, false,
                  true, "01/06/2021", "08:00", "01/06/2021", "16:00"},
        RoundTrip{"southNoPlace", "0", "-40", "0", "180", "50", "0", PlaceGiven::None, false, true,
                  "21/12/2021", "09:00", "21/03/2021", "14:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Bad input ----

TEST_F(TestPageButtons, AnyTextInTheTestFieldsLeavesNoNanInAnyField) {
  measuringGeometry();
  instants("21/06/2021", "10:00", "21/06/2021", "15:00");
  dialog.click("Limite");
  dialog.click("Locc");
  const std::vector<std::string> texts = {"abc",   "1e400",   "-", "nan",  "inf",
                                          "1e308", "-1e-320", "",  "  7 ", "99999999999999999999",
                                          "0x10",  "1,5"};
  for (const std::string& text : texts) {
    for (int field = 20; field <= 26; ++field) m.type("Edit" + std::to_string(field), text);
    dialog.click("Button2");
    dialog.click("Button3");
    for (const char* name : {"Mesx1", "Mesy1", "Mesx2", "Mesy2", "Lat", "Long", "FusHor", "MiJour"})
      EXPECT_FALSE(hasNanOrInf(dialog.text(name))) << text << " " << name << " " << dialog.text(name);
  }
}

TEST_F(TestPageButtons, APlaneFacingAwayAtBothInstantsWritesNothing) {
  measuringGeometry();
  instants("21/06/2021", "11:00", "21/06/2021", "13:00");
  testPlane("0", "45", "0", "180", "90", "0");  // a north wall at midday in June
  dialog.click("Button2");
  EXPECT_EQ(host.plainMessages, (std::vector<std::string>{"Le cadran n'est pas éclairé à l'heure 1",
                                                          "Le cadran n'est pas éclairé à l'heure 2"}));
  EXPECT_TRUE(dialog.text("Mesx1").empty() && dialog.text("Mesy2").empty());
  EXPECT_FALSE(s.testComputed);
}

}  // namespace
}  // namespace helvor
