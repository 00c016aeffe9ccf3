/*
 * Checks the report's number formats and text sections. Decimals keep at most two places with ties
 * to even, angles are given in radians and shown in degrees, and zones are shown as signed h:mm.
 * Each section is built from the catalog at the time of the call, so a label replaced with
 * setMessage or setAddedMessage shows up in the next section built. The orientation-error lines
 * are fixed French texts, and precisionSection appends the error text after its index line.
 */
#include "core/report.h"

#include <gtest/gtest.h>

#include "core/catalog.h"
#include "core/units.h"

namespace helvor {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

TEST(ReportFormats, DecimalsAnglesAndTimeZones) {
  EXPECT_EQ(reportDecimal(45), "45");
  EXPECT_EQ(reportDecimal(0.125), "0.12");  // ties to even
  EXPECT_EQ(reportDecimal(0.375), "0.38");
  EXPECT_EQ(reportDecimal(-0.5), "-0.5");
  // -0.001 rounds to zero and is written without a minus sign.
  EXPECT_EQ(reportDecimal(-0.001), "0");
  EXPECT_EQ(reportAngle(kPi / 4), "45°");
  EXPECT_EQ(reportAngle(-2.35 * kDeg), "-2.35°");
  EXPECT_EQ(reportZone(-3.5), "-3:30");
  EXPECT_EQ(reportZone(5.5), "5:30");
  EXPECT_EQ(reportZone(1), "1:00");
  EXPECT_EQ(reportZone(0), "0:00");
  EXPECT_EQ(reportZone(12), "12:00");
  EXPECT_EQ(reportZone(-11.75), "-11:45");
  // One hour of rotation, pi/12 radians, is 60 minutes of time, which is 4 minutes per degree.
  EXPECT_NEAR(minutesOfTime(kPi / 12), 60, 1e-12);
}

TEST(ReportSections, PrecisionLineAndOrientationErrors) {
  Catalog catalog;
  EXPECT_EQ(precisionSection(catalog, 0, ""), "Indice de précision : 0\r\n");
  EXPECT_EQ(precisionSection(catalog, 1.234, ""), "Indice de précision : 1.23\r\n");
  // One degree off the pole, a quarter of an hour about it.
  const std::string errors = orientationErrorsText(kDeg, kPi / 48, kPi / 48);
  // pi/48 is 3.75 degrees about the pole, and 3.75 * 4 gives 15 minutes.
  EXPECT_EQ(errors, "Erreur polaire: 1°\r\nErreur équatoriale: 3.75°\r\nErreur temporelle: 15 min\r\n");
  // The error lines follow the index line unchanged.
  EXPECT_EQ(precisionSection(catalog, 0.5, errors), "Indice de précision : 0.5\r\n" + errors);
}

// A negative longitude is east, and a zone of -3.5 h is shown as -3:30.
TEST(ReportSections, ReducedParametersOfAPlaceEastOfGreenwichWestOfItsZone) {
  Catalog catalog;
  ReducedParameters p;
  p.timeZone = -3.5;
  p.longitude = -2.35 * kDeg;  // 2.35 deg east
  p.latitude = 48.85 * kDeg;
  p.declination = -20 * kDeg;
  p.inclination = 90 * kDeg;
  p.rotation = 0;
  EXPECT_EQ(
      reducedParametersSection(catalog, p),
      "\r\nParamètres réduits du cadran :\r\n"
      " - Fuseau horaire : -3:30\r\n"
      " - Longitude : -2.35°\r\n"
      " - Latitude : 48.85°\r\n"
      " - Déclinaison : -20°\r\n"
      " - Inclinaison : 90°\r\n"
      " - Rotation : 0°\r\n"
      " Signes : longitude et déclinaison positives vers l'ouest, latitude positive vers le nord, "
      "fuseau positif à l'est de Greenwich ;\r\n"
      " déclinaison 0° plein sud, inclinaison 0° horizontal et 90° vertical ;\r\n"
      " rotation positive dans le sens des aiguilles d'une montre vu de face (0° : axe X horizontal).\r\n");
}

// Messages 34, 37 and 0 replace the labels. Added message 278 becomes the signs text at the end,
// right after the rotation line.
TEST(ReportSections, TranslatableTextsComeFromTheCatalogAtEachUse) {
  Catalog catalog;
  catalog.setMessage(34, "Precision index: ");
  catalog.setMessage(37, " - Latitude: ");
  catalog.setMessage(0, " - Time zone: ");
  EXPECT_EQ(precisionSection(catalog, 2, ""), "Precision index: 2\r\n");
  ReducedParameters p;
  p.latitude = 10 * kDeg;
  const std::string text = reducedParametersSection(catalog, p);
  EXPECT_NE(text.find(" - Time zone: 0:00\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" - Latitude: 10°\r\n"), std::string::npos) << text;
  // The signs are said right after the figures, in the chosen language.
  catalog.setAddedMessage(278, " Signs: longitude positive to the west\r\n");
  const std::string signs = " - Rotation : 0°\r\n Signs: longitude positive to the west\r\n";
  const std::string english = reducedParametersSection(catalog, p);
  EXPECT_TRUE(english.size() > signs.size() &&
              english.compare(english.size() - signs.size(), signs.size(), signs) == 0)
      << english;
  // The orientation-error headings are fixed texts.
  catalog.setMessage(42, "Error");
  // rfind at position 0 tests for a prefix, so the heading stays French after message 42 has been
  // replaced.
  EXPECT_EQ(orientationErrorsText(0, 0, 0).rfind("Erreur polaire: 0°", 0), 0u);
}

}  // namespace
}  // namespace helvor
