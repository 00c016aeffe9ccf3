#include "core/report.h"

#include "core/catalog.h"
#include "core/format.h"
#include "core/units.h"

namespace helvor {

namespace {
constexpr double kHundredths = 100;
constexpr int kReducedParameterSigns =
    278;  // " Signes : longitude et déclinaison positives vers l'ouest, ..."
const char* const kLineBreak = "\r\n";
const char* const kDegree = "°";
}  // namespace

std::string reportDecimal(double value) {
  return showRounded(value, kHundredths);
}

std::string reportAngle(double radians) {
  return reportDecimal(degrees(radians)) + kDegree;
}

std::string reportZone(double hours) {
  return showZoneHours(hours);
}

std::string orientationErrorsText(double polarError, double equatorialError, double timeError) {
  return "Erreur polaire: " + reportDecimal(degrees(polarError)) +
         "°\r\nErreur équatoriale: " + reportDecimal(degrees(equatorialError)) +
         "°\r\nErreur temporelle: " + reportDecimal(minutesOfTime(timeError)) + " min\r\n";
}

std::string precisionSection(const Catalog& catalog, double precisionIndex,
                             const std::string& orientationErrors) {
  return catalog.message(34) + reportDecimal(precisionIndex) + kLineBreak + orientationErrors;
}

std::string reducedParametersSection(const Catalog& catalog, const ReducedParameters& p) {
  std::string text = catalog.message(35);
  text += catalog.message(0) + reportZone(p.timeZone) + kLineBreak;
  text += catalog.message(36) + reportAngle(p.longitude) + kLineBreak;
  text += catalog.message(37) + reportAngle(p.latitude) + kLineBreak;
  text += catalog.message(38) + reportAngle(p.declination) + kLineBreak;
  text += catalog.message(39) + reportAngle(p.inclination) + kLineBreak;
  text += catalog.message(40) + reportAngle(p.rotation) + kLineBreak;
  text += catalog.addedMessage(kReducedParameterSigns);
  return text;
}

}  // namespace helvor
