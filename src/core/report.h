#pragma once
// The report sections the dial solution writes: the precision index of the two
// observations (with the orientation errors against a reference orientation when they
// are computed) and the reduced parameters of the solved plane.

#include <string>

namespace helvor {

class Catalog;

// A value rounded to two decimals in the shortest decimal form: 45, 0.12, -0.5.
std::string reportDecimal(double value);
// An angle given in radians, written in degrees followed by "°".
std::string reportAngle(double radians);
// A time zone in hours as "h:nn", "-" first when west of Greenwich: -3.5 gives "-3:30".
std::string reportZone(double hours);

// Errors of a solved orientation against a reference one, given in radians: the polar and
// equatorial errors are written in degrees, the time error in minutes of time.
std::string orientationErrorsText(double polarError, double equatorialError, double timeError);

// The precision index line (minutes of time) followed by the orientation errors, if any.
std::string precisionSection(const Catalog& catalog, double precisionIndex,
                             const std::string& orientationErrors);

// The plane as the report describes it: the clock's time zone (hours), the longitude
// (west positive), the latitude, and the declination, inclination and rotation of the
// plane relative to the local horizon (radians).
struct ReducedParameters {
  double timeZone = 0;
  double longitude = 0;
  double latitude = 0;
  double declination = 0;
  double inclination = 0;
  double rotation = 0;
};
std::string reducedParametersSection(const Catalog& catalog, const ReducedParameters& p);

}  // namespace helvor
