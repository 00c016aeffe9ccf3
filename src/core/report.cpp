/*
 * Builds the report's texts: numbers rounded to hundredths, angles in degrees with a degree sign,
 * and time zones as h:nn. The section builders join catalog labels with these values, ending each
 * line with "\r\n".
 */
#include "core/report.h"

#include "core/catalog.h"
#include "core/format.h"
#include "core/units.h"

namespace helvor {

namespace {
constexpr double kHundredths = 100;
const char* const kLineBreak = "\r\n";
const char* const kDegree = "°";
}  // namespace

// Rounds to the nearest 0.01 and drops trailing zeros: 1.234 gives "1.23", 2.5 gives "2.5".
std::string reportDecimal(double value) {
  return showRounded(value, kHundredths);
}

std::string reportAngle(double radians) {
  return reportDecimal(degrees(radians)) + kDegree;
}

std::string reportZone(double hours) {
  return showZoneHours(hours);
}

// The labels are fixed French text, not taken from the catalog; the time error is shown in minutes
// of time.
std::string orientationErrorsText(double polarError, double equatorialError, double timeError) {
  return "Erreur polaire: " + reportDecimal(degrees(polarError)) +
         "°\r\nErreur équatoriale: " + reportDecimal(degrees(equatorialError)) +
         "°\r\nErreur temporelle: " + reportDecimal(minutesOfTime(timeError)) + " min\r\n";
}

std::string precisionSection(const Catalog& catalog, double precisionIndex,
                             const std::string& orientationErrors) {
  return catalog.message(Msg::PrecisionIndex) + reportDecimal(precisionIndex) + kLineBreak +
         orientationErrors;
}

// Lines come in a fixed order: zone, longitude, latitude, declination, inclination, rotation. No
// line break is appended after the signs note.
std::string reducedParametersSection(const Catalog& catalog, const ReducedParameters& p) {
  std::string text = catalog.message(Msg::ReducedParametersHeading);
  text += catalog.message(Msg::TimeZoneLabel) + reportZone(p.timeZone) + kLineBreak;
  text += catalog.message(Msg::LongitudeLabel) + reportAngle(p.longitude) + kLineBreak;
  text += catalog.message(Msg::LatitudeLabel) + reportAngle(p.latitude) + kLineBreak;
  text += catalog.message(Msg::DeclinationLabel) + reportAngle(p.declination) + kLineBreak;
  text += catalog.message(Msg::InclinationLabel) + reportAngle(p.inclination) + kLineBreak;
  text += catalog.message(Msg::RotationLabel) + reportAngle(p.rotation) + kLineBreak;
  text += catalog.message(Msg::SignsNote);
  return text;
}

}  // namespace helvor
