#pragma once
// The hour lines that can ever carry a shadow: on the longest day of the year for this
// place and plane, the hours at which the sun can be both above the horizon and in front
// of the plane.  One interval of clock hours, possibly with a gap of hours at which the
// plane is never lit although the sun can be up.

#include "core/dial_state.h"

namespace helvor {

// Hour angle (radians, wrapped into (-pi, pi]) at which the longest half-day around the
// direction `a` begins, for a horizon of latitude `b`: a minus the semi-diurnal arc of a
// sun at the solstice declination.
double arcStart(double a, double b);
// The same arc's end: a plus the semi-diurnal arc.
double arcEnd(double a, double b);

// Sets litHourFrom/litHourTo and the gap litHourFrom2/litHourTo2 (both 0 when none), in
// hours on a 0..24 scale with 12 at the reference noon, for a plane of declination D,
// inclination I (radians), a meridian offset L (radians, ignored for a dial in solar
// hours) and the latitude phi (radians).
void litHours(DialState& s, double D, double I, double L, double phi);

}  // namespace helvor
