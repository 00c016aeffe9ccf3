#pragma once
// The orientation of the dial: the three angles that carry a direction from the
// celestial hour frame into the dial frame, the zenith in the dial frame, the lit-hour
// limits and the report sections of the precision index and the reduced parameters.
//
// Three ways in: solved from two shadow observations of a gnomon standing perpendicular
// to the plane (a two-vector attitude fit), shadow positions simulated from a given
// plane and place, or the orientation computed directly from a given plane and place.

#include <string>

#include "core/dial.h"
#include "core/two_shadow_fit.h"

namespace helvor {

// The hour angle of the place's meridian in the clock's hour frame (complete location or
// mid-day time), 0 without either.
double placeMeridian(const DialState& s);
// The local vertical of a place of latitude phi (radians) in the clock's hour frame whose
// reference meridian is h0 from the place's: (cos h0 cos phi, -sin h0 cos phi, sin phi).
Vec3 placeZenith(double phi, double h0);

// The sun at a clock time (fraction of day) of a date, in the clock's hour frame, with
// refraction towards `zenith` when the place refracts; `above` false when it is below that
// horizon.
struct ObservedSun {
  bool above = true;
  SunPosition position;
};
ObservedSun observedSun(const DialState& s, double date, double dayFraction, const Vec3& zenith);

// The orientation of the simulated plane at the place (time-zone clock).
Orientation simulatedOrientation(const DialState& s);
// The rotation from the local horizontal frame (x south, y east, z zenith) into the dial
// frame of the simulated plane: Z(-declination), Y(inclination), Z(90 degrees - rotation).
Rotation simulatedPlaneRotation(const DialState& s);

// Solves the orientation from the two observations (dates, clock times and shadow tips).
// Shows its own error messages; false when no solution was produced, the previous
// orientation then stays in place.
bool solveFromShadows(Dial& dial);

// Computes the shadow tips of the two observation instants for the simulated plane and
// the place, rounded to 0.1 mm, and writes them through the dialog's shadow fields
// (emptied for a point that cannot be lit or falls off the dial, with a message).
// True when both x positions are valid afterwards.
bool simulateShadows(Dial& dial);

// The orientation of the simulated plane at the place, in closed form; the dial reads
// the time-zone time.  Always true.
bool orientFromSimulation(Dial& dial);

// Compares the current orientation with a reference one (latitude phi, meridian offset
// L, inclination I, declination D, in-plane rotation rho, all radians): the polar,
// equatorial and time errors as the report prints them.
std::string orientationErrors(Dial& dial, double phi, double L, double I, double D, double rho);

}  // namespace helvor
