#include "core/ephemerides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/catalog.h"
#include "core/dial.h"
#include "core/format.h"
#include "support/recording_host.h"

namespace helvor {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// The rest of the line that follows `label`; empty when the label is absent.
std::string valueAfter(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  if (at == std::string::npos) return {};
  const auto start = at + label.size();
  return text.substr(start, text.find('\r', start) - start);
}

// "hh:nn" or "hh:nn:ss" as minutes of the day.
double clockMinutes(const std::string& hhmm) {
  const int h = std::atoi(hhmm.substr(0, 2).c_str());
  const int m = std::atoi(hhmm.substr(3, 2).c_str());
  const int s = hhmm.size() >= 8 ? std::atoi(hhmm.substr(6, 2).c_str()) : 0;
  return h * 60 + m + s / 60.0;
}

// The leading number of a text such as "23.44 °".
double leadingNumber(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// "- 16 min 25 s" as signed minutes.
double equationMinutes(const std::string& text) {
  const bool behind = text.rfind("- ", 0) == 0;
  const std::string body = behind ? text.substr(2) : text;
  const double minutes = std::atof(body.c_str());
  const double seconds = std::atof(body.substr(body.find("min ") + 4).c_str());
  return (behind ? -1 : 1) * (minutes + seconds / 60);
}

int occurrences(const std::string& text, const std::string& piece) {
  int n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

class Ephemerides : public ::testing::Test {
 protected:
  test::RecordingHost host;
  Dial dial{host};
  DialState& s = dial.state;

  // A place like Paris: 48.85 N, 2.35 E, legal time zone 1 h, complete location.
  void placeParis() {
    s.latitude = 48.85;
    s.longitude = -2.35;
    s.timeZone = 1;
    s.latitudeSet = s.longitudeSet = s.timeZoneSet = true;
    s.options.Locc.checked = true;
  }
  void setInstant(int i, double date, double hours = -1) {
    s.instantDate[i] = date;
    s.dateSet[i] = true;
    if (hours >= 0) {
      s.instantTime[i] = hours / 24;
      s.timeSet[i] = true;
    }
  }
  std::string events(int i, bool* known = nullptr) {
    bool placeKnown = false;
    std::string text = dayEvents(dial, i, placeKnown);
    if (known) *known = placeKnown;
    return text;
  }
};

TEST_F(Ephemerides, EquationOfTimeIsPrintedInMinutesAndRoundedSeconds) {
  struct Case {
    double minutes;
    const char* text;
  };
  for (const Case c : {Case{-3.5, "- 3 min 30 s"}, Case{3.5, "3 min 30 s"}, Case{0.375, "0 min 22 s"},
                       Case{0.625, "0 min 38 s"}, Case{-16.25, "- 16 min 15 s"}, Case{3.9999, "4 min 0 s"},
                       Case{std::numeric_limits<double>::quiet_NaN(), "0 min 0 s"}}) {
    EXPECT_EQ(equationOfTimeText(dial.catalog, c.minutes), c.text) << c.minutes;
  }
}

TEST_F(Ephemerides, AnglesFromTheSouthNameTheirSide) {
  EXPECT_EQ(angleWithSide(dial.catalog, 0.0), "0 ° ouest");
  EXPECT_EQ(angleWithSide(dial.catalog, -0.0), "0 ° ouest");
  EXPECT_EQ(angleWithSide(dial.catalog, kPi / 2), "90 ° ouest");
  EXPECT_EQ(angleWithSide(dial.catalog, -kPi / 4), "45 ° est");
}

TEST_F(Ephemerides, SummerSolsticeDayAtAPlaceLikeParis) {
  placeParis();
  setInstant(1, dayNumber(2024, 6, 21));
  bool known = false;
  const std::string text = events(1, &known);
  EXPECT_TRUE(known);
  EXPECT_EQ(text.rfind("\r\nEvénements de la journée :\r\n21 juin 2024", 0), 0u) << text;
  // The sun stands at the obliquity, 23.44 deg north.
  EXPECT_NEAR(leadingNumber(valueAfter(text, "Déclinaison du Soleil : ")), 23.44, 0.05);
  // Apparent noon lags mean noon by about 1.7 min at the June solstice.
  EXPECT_NEAR(equationMinutes(valueAfter(text, "Equation du temps : ")), 1.7, 0.5);
  EXPECT_NE(text.find("\r\n-- Heure UTC+1:00 --"), std::string::npos);
  EXPECT_EQ(text.find("Heures solaires"), std::string::npos);
  // Mean noon at 2.35 E is 11:50.6 UT, 12:50.6 in zone 1, plus the 1.7 min.
  EXPECT_NEAR(clockMinutes(valueAfter(text, "Midi solaire : ")), 12 * 60 + 52.3, 1.0);
  // Sunrise 05:47 and sunset 21:58 of legal summer time: 04:47 and 20:58 in zone 1.
  EXPECT_NEAR(clockMinutes(valueAfter(text, "Lever du Soleil : ")), 4 * 60 + 47, 4);
  EXPECT_NEAR(clockMinutes(valueAfter(text, "Coucher du Soleil : ")), 20 * 60 + 58, 4);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(Ephemerides, EquationOfTimeThroughTheYear) {
  // Mean minus apparent solar time: the sun runs 16.4 min ahead early in November and
  // lags 14.2 min mid-February.
  struct Case {
    double date;
    double minutes;
  };
  for (const Case c : {Case{dayNumber(2024, 11, 3), -16.4}, Case{dayNumber(2024, 2, 11), 14.2}}) {
    setInstant(1, c.date);
    const std::string text = events(1);
    EXPECT_NEAR(equationMinutes(valueAfter(text, "Equation du temps : ")), c.minutes, 0.5) << text;
  }
}

// The equation of time and apparent noon to the second.  The expected texts are the solar
// model's own values worked out by hand from its mean anomaly, mean longitude, two-term
// equation of the centre and fixed obliquity; they agree with the almanacs to within ten
// seconds (the sun some 14 min 14 s slow on 11 February, 16 min 30 s fast early in
// November).  Leaving out the second term of the equation of the centre, or slipping on
// it, moves every one of them by 2 to 9 seconds.
TEST_F(Ephemerides, EquationOfTimeAndSolarNoonToTheSecond) {
  struct Case {
    int year, month, day;
    const char* equation;   // at 12 h UT
    const char* parisNoon;  // apparent noon at 2.35 E on the clock of zone 1
  };
  const Case cases[] = {
      {2024, 6, 21, "1 min 56 s", "12:52:31"},    {2024, 2, 11, "14 min 12 s", "13:04:48"},
      {2024, 11, 3, "- 16 min 27 s", "12:34:09"}, {2024, 5, 14, "- 3 min 39 s", "12:46:57"},
      {2024, 7, 26, "6 min 34 s", "12:57:09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month));
    s.latitudeSet = s.longitudeSet = s.timeZoneSet = false;
    setInstant(1, dayNumber(c.year, c.month, c.day));
    EXPECT_EQ(valueAfter(events(1), "Equation du temps : "), c.equation);
    placeParis();
    EXPECT_EQ(valueAfter(events(1), "Midi solaire : "), c.parisNoon);
  }
}

TEST_F(Ephemerides, PolarDayAndPolarNightAt70South) {
  placeParis();
  s.latitude = -70;
  setInstant(1, dayNumber(2024, 12, 21));
  std::string text = events(1);
  EXPECT_NE(text.find("\r\nLe Soleil ne se couche pas"), std::string::npos) << text;
  EXPECT_EQ(text.find("Lever du Soleil"), std::string::npos);
  setInstant(1, dayNumber(2024, 6, 21));
  text = events(1);
  EXPECT_NE(text.find("\r\nLe Soleil ne se lève pas"), std::string::npos) << text;
  EXPECT_EQ(text.find("Coucher du Soleil"), std::string::npos);
}

TEST_F(Ephemerides, UtcLineFollowsTheClockOfTheInstant) {
  placeParis();
  setInstant(1, dayNumber(2024, 6, 21));
  setInstant(3, dayNumber(2024, 6, 21));
  s.clockOffset = -1.0 / 24;  // "Heure d'été / cadran d'hiver"
  EXPECT_NE(events(3).find("\r\n-- Heure UTC+2:00 --"), std::string::npos);
  EXPECT_NE(events(1).find("\r\n-- Heure UTC+1:00 --"), std::string::npos);
  // The summer clock shows solar noon one hour later.
  EXPECT_NEAR(clockMinutes(valueAfter(events(3), "Midi solaire : ")) -
                  clockMinutes(valueAfter(events(1), "Midi solaire : ")),
              60, 0.02);
  s.clockOffset = 0;
  s.timeZone = -3.5;
  s.options.Locc.checked = false;
  const std::string text = events(1);
  EXPECT_NE(text.find("\r\n-- Heure UTC-3:30 --"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n(avec les données 'Heures solaires')"), std::string::npos);
}

TEST_F(Ephemerides, MissingPlaceIsNamedAndStopsTheDay) {
  setInstant(1, dayNumber(2024, 6, 21));
  bool known = true;
  std::string text = events(1, &known);
  EXPECT_FALSE(known);
  EXPECT_NE(text.find("Equation du temps"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\nLongitude et fuseau horaire non précisés...\r\n")) << text;
  placeParis();
  s.latitudeSet = false;
  text = events(1, &known);
  EXPECT_FALSE(known);
  EXPECT_NE(text.find("Midi solaire"), std::string::npos);
  EXPECT_NE(text.find("\r\nLatitude non précisée...\r\n"), std::string::npos);
}

TEST_F(Ephemerides, SunAtApparentNoonStandsSouthAtItsMeridianAltitude) {
  placeParis();
  setInstant(1, dayNumber(2024, 6, 21));
  const double noon = clockMinutes(valueAfter(events(1), "Midi solaire : "));
  setInstant(1, dayNumber(2024, 6, 21), noon / 60);
  const std::string text = sunPosition(dial, 1);
  EXPECT_EQ(text.rfind("\r\nPosition du Soleil :\r\n", 0), 0u);
  EXPECT_NEAR(clockMinutes(valueAfter(text, "Heure solaire : ")), 12 * 60, 0.1) << text;
  EXPECT_LT(leadingNumber(valueAfter(text, "Azimut : ")), 0.1);
  // Meridian altitude 90 - 48.85 + 23.44.
  const double altitude = leadingNumber(valueAfter(text, "Hauteur sans réfraction : "));
  EXPECT_NEAR(altitude, 64.59, 0.05);
  const double refracted = leadingNumber(valueAfter(text, "Hauteur avec réfraction : "));
  EXPECT_GE(refracted, altitude);
  EXPECT_LT(refracted - altitude, 0.02);
  // Observation 1 without a gnomon: the plank part names it.
  EXPECT_NE(text.find("\r\nHauteur du gnomon non précisée..."), std::string::npos);
}

TEST_F(Ephemerides, RightAscensionIsSixHoursAtTheJuneSolstice) {
  placeParis();
  setInstant(1, dayNumber(2024, 6, 20), 21 + 51.0 / 60);  // solstice 20:51 UT
  const std::string ra = valueAfter(sunPosition(dial, 1), "Ascension droite : ");
  const int h = std::atoi(ra.c_str());
  const int m = std::atoi(ra.substr(ra.find("h ") + 2).c_str());
  const double minutes = h * 60 + m;
  EXPECT_NEAR(minutes < 720 ? minutes : minutes - 1440, 360, 3) << ra;
}

TEST_F(Ephemerides, SunPositionAtNightAndWithoutTime) {
  placeParis();
  setInstant(1, dayNumber(2024, 6, 21), 1);  // 01:00, sun well below the horizon
  std::string text = sunPosition(dial, 1);
  EXPECT_NE(text.find("\r\nLe Soleil est couché\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Hauteur avec réfraction"), std::string::npos);
  s.timeSet[1] = false;
  EXPECT_EQ(sunPosition(dial, 1), "\r\nHeure non précisée...\r\n");
}

class PlankTool : public Ephemerides {
 protected:
  // Sun from its azimuth (from the south, west positive) and altitude, in the local
  // horizontal frame: x south, y east, z zenith.
  void sunAt(double azimuthDeg, double altitudeDeg) {
    const double a = azimuthDeg * kDeg, h = altitudeDeg * kDeg;
    sun_ = {std::cos(h) * std::cos(a), -std::cos(h) * std::sin(a), std::sin(h)};
  }
  void gnomon(double g) {
    s.gnomonHeight = g;
    s.gnomonHeightSet = true;
  }
  void simulatedPlank(double declination, double inclination) {
    s.simDeclination = declination;
    s.simInclination = inclination;
    s.simRotation = 0;
    s.simDeclinationSet = s.simInclinationSet = s.simRotationSet = true;
  }
  void measuredShadow(double x, double y) {
    s.shadowX[1] = x;
    s.shadowY[1] = y;
    s.shadowXSet[1] = s.shadowYSet[1] = true;
  }
  std::string plank() { return plankAndShadows(dial, 1, sun_); }

  Vec3 sun_;
};

TEST_F(PlankTool, VerticalSouthWallWithTheSunDueSouthAt45Degrees) {
  // The shadow of a 100 mm gnomon falls 100 mm straight below its foot.
  sunAt(0, 45);
  gnomon(100);
  simulatedPlank(0, 90);
  std::string text = plank();
  EXPECT_NE(text.find("\r\nPosition de l'ombre non précisée...\r\n"), std::string::npos);
  EXPECT_NE(
      text.find(
          "\r\nOmbre du gnomon outil :\r\n(pas de limite)\r\nPosition X : 0 mm\r\nPosition Y : -100 mm\r\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\nPorte-ombre final non précisé..."), std::string::npos);

  // Measured there, the shadow gives back the vertical south wall.
  measuredShadow(0, -100);
  text = plank();
  EXPECT_NE(text.find("\r\nOrientation de la planchette :\r\nDéclinaison : 0 ° ouest\r\nInclinaison : 90 °"),
            std::string::npos)
      << text;
}

TEST_F(PlankTool, DialSizeDecidesTheRangeTestAndTheFinalCasterFollows) {
  sunAt(0, 45);
  gnomon(100);
  simulatedPlank(0, 90);
  s.options.Hautf.checked = true;
  s.finalGnomonHeight = 50;
  s.finalGnomonX = 10;
  s.finalGnomonY = 20;
  s.sideSet = true;
  s.setSquare(150);  // edges at +-75: the tool shadow at -100 is outside
  std::string text = plank();
  EXPECT_EQ(text.find("(pas de limite)"), std::string::npos);
  EXPECT_NE(text.find("\r\nOmbre du gnomon outil :\r\nA l'extérieur du cadran\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\nOmbre du porte-ombre final :\r\nPosition X : 10 mm\r\nPosition Y : -30 mm"),
            std::string::npos)
      << text;
  // A rectangle needs both its height and its width.
  s.options.Rectg.checked = true;
  s.heightSet = true;
  s.widthSet = false;
  EXPECT_NE(plank().find("(pas de limite)"), std::string::npos);
  // The sun behind the plank.
  sunAt(180, 30);
  EXPECT_NE(plank().find("\r\nLe cadran n'est pas éclairé"), std::string::npos);
  s.simRotationSet = false;
  EXPECT_NE(plank().find("\r\nOrientation du plan non précisée..."), std::string::npos);
}

TEST_F(PlankTool, MeasuredShadowGivesBackThePlankThatCastIt) {
  struct Case {
    double declination, inclination, sunAzimuth, sunAltitude;
  };
  for (const Case c :
       {Case{30, 60, 20, 40}, Case{-45, 90, -30, 30}, Case{10, 20, 60, 50}, Case{-120, 75, -80, 25}}) {
    SCOPED_TRACE(testing::Message() << c.declination << " " << c.inclination);
    sunAt(c.sunAzimuth, c.sunAltitude);
    gnomon(1000);
    simulatedPlank(c.declination, c.inclination);
    s.shadowXSet[1] = s.shadowYSet[1] = false;
    const std::string predicted = plank();
    ASSERT_NE(predicted.find("Position X : "), std::string::npos) << predicted;
    measuredShadow(leadingNumber(valueAfter(predicted, "Position X : ")),
                   leadingNumber(valueAfter(predicted, "Position Y : ")));
    const std::string text = plank();
    auto signedDeclination = [&](const std::string& label) {
      const std::string v = valueAfter(text, label);
      return (v.find("est") != std::string::npos && v.find("ouest") == std::string::npos ? -1 : 1) *
             leadingNumber(v);
    };
    const double d1 = signedDeclination("Déclinaison : ");
    const double i1 = leadingNumber(valueAfter(text, "Inclinaison : "));
    const bool first = std::fabs(d1 - c.declination) < 0.05 && std::fabs(i1 - c.inclination) < 0.05;
    bool second = false;
    if (text.find("Déclinaison 2 : ") != std::string::npos) {
      second = std::fabs(signedDeclination("Déclinaison 2 : ") - c.declination) < 0.05 &&
               std::fabs(leadingNumber(valueAfter(text, "Inclinaison 2 : ")) - c.inclination) < 0.05;
    }
    EXPECT_TRUE(first || second) << text;
  }
}

TEST_F(Ephemerides, ShadowOnTheDrawnDialAtTheCurrentInstant) {
  EXPECT_EQ(currentShadow(dial), "\r\nLe cadran n'est pas tracé...");
  // A horizontal dial at 45 N on the zone meridian (longitude 0, zone 0): the hour frame
  // turned by 90 - 45 deg about y is the local horizontal frame, x towards the south.
  s.latitude = 45;
  s.longitude = 0;
  s.timeZone = 0;
  s.latitudeSet = s.longitudeSet = s.timeZoneSet = true;
  s.options.Locc.checked = true;
  s.orientAlpha = 0;
  s.orientBeta = 45 * kDeg;
  s.orientGamma = 0;
  s.solutionValid = true;
  s.finalGnomonHeight = 100;
  s.setSquare(300);
  // At apparent noon of the March equinox (12:07:30 mean time) the sun stands 45 deg
  // high in the south: the 100 mm gnomon throws a 100 mm shadow to the north.
  s.instantDate[3] = dayNumber(2024, 3, 20);
  s.instantTime[3] = (12 + 7.5 / 60) / 24;
  std::string text = currentShadow(dial);
  ASSERT_EQ(text.rfind("\r\nOmbre sur le cadran :\r\nPosition X : ", 0), 0u) << text;
  EXPECT_NEAR(leadingNumber(valueAfter(text, "Position X : ")), -100, 1.5);
  EXPECT_NEAR(leadingNumber(valueAfter(text, "Position Y : ")), 0, 1.5);
  s.setSquare(120);
  EXPECT_EQ(currentShadow(dial), "\r\nOmbre sur le cadran :\r\nA l'extérieur du cadran");
  s.instantTime[3] = 0;  // midnight
  EXPECT_EQ(currentShadow(dial), "\r\nLe cadran n'est pas éclairé");
}

TEST_F(Ephemerides, ComplementaryReportOfTwoObservationsOnOneDate) {
  placeParis();
  setInstant(1, dayNumber(2024, 6, 21), 10);
  setInstant(2, dayNumber(2024, 6, 21), 15);
  std::string text = complementaryReport(dial);
  EXPECT_EQ(text.rfind("   ** Calculs complémentaires **\r\n\r\nEvénements de la journée :", 0), 0u) << text;
  EXPECT_EQ(occurrences(text, "Evénements de la journée"), 1);
  EXPECT_EQ(occurrences(text, "Position du Soleil"), 2);
  EXPECT_LT(text.find("\r\n * Point 1 *"), text.find("\r\n * Point 2 *"));

  setInstant(2, dayNumber(2024, 6, 22), 15);
  text = complementaryReport(dial);
  EXPECT_EQ(occurrences(text, "Evénements de la journée"), 2);
  EXPECT_EQ(occurrences(text, "Position du Soleil"), 2);
  EXPECT_EQ(text.rfind("   ** Calculs complémentaires **\r\n\r\n * Point 1 *", 0), 0u);

  s.dateSet[2] = false;
  text = complementaryReport(dial);
  EXPECT_TRUE(text.ends_with("\r\n * Point 2 *\r\nDate non précisée...\r\n")) << text;
}

TEST_F(Ephemerides, EphemerisBoxShowsTheCurrentInstant) {
  ephemerisBox(dial);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Helvor");
  EXPECT_EQ(host.boxes[0].icon, MsgIcon::Information);
  EXPECT_EQ(host.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(host.boxes[0].helpContext, 0);
  EXPECT_EQ(host.boxes[0].text, "   ** Ephémérides **\r\n\r\nDate non précisée...\r\n");

  placeParis();
  setInstant(3, dayNumber(2024, 6, 21), 14);
  const std::string text = ephemerisText(dial);
  EXPECT_NE(text.find("Lever du Soleil"), std::string::npos);
  EXPECT_NE(text.find("Position du Soleil"), std::string::npos);
  EXPECT_EQ(text.find("Ascension droite"), std::string::npos);
  EXPECT_NE(text.find("\r\nLe cadran n'est pas tracé..."), std::string::npos);
}

TEST_F(Ephemerides, ExtremeInputsNeverPrintNonNumbers) {
  auto clean = [](const std::string& text) {
    for (const char* bad : {"nan", "Nan", "NaN", "inf", "Inf"})
      if (text.find(bad) != std::string::npos) return false;
    return true;
  };
  s.latitudeSet = s.longitudeSet = s.timeZoneSet = true;
  s.options.Locc.checked = true;
  s.gnomonHeightSet = true;
  s.simDeclinationSet = s.simInclinationSet = s.simRotationSet = true;
  s.options.Hautf.checked = true;
  s.solutionValid = true;
  for (double latitude : {90.0, -90.0, 0.0, 89.9999})
    for (double longitude : {180.0, -180.0})
      for (double zone : {12.0, -12.0})
        for (double date : {1.0, dayNumber(2024, 6, 21), dayNumber(2024, 12, 21), 2958465.0})
          for (double gnomonHeight : {0.0, 100.0})
            for (double inclination : {0.0, 180.0}) {
              s.latitude = latitude;
              s.longitude = longitude;
              s.timeZone = zone;
              s.gnomonHeight = s.finalGnomonHeight = gnomonHeight;
              s.simInclination = inclination;
              s.orientBeta = inclination * kDeg;
              for (int i = 1; i <= 3; ++i) setInstant(i, date, i == 3 ? 0 : 12);
              for (int i = 1; i <= 2; ++i) {
                s.shadowX[i] = s.shadowY[i] = 0;
                s.shadowXSet[i] = s.shadowYSet[i] = true;
              }
              const std::string text = complementaryReport(dial) + ephemerisText(dial);
              ASSERT_TRUE(clean(text)) << latitude << " " << longitude << " " << zone << " " << date << "\n"
                                       << text;
            }
}

}  // namespace
}  // namespace helvor
