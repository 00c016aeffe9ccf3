#pragma once
// The test page: a direct computation that checks the dial solution independently.  The
// tester gives a place and a plane orientation in decimal form; the shadow of the
// measuring gnomon at the two observation instants is computed on that plane and written
// into the observation fields as if it had been measured, and a simplified dial of that
// plane can be drawn straight from the formulas.
//
// Test frames: from the local horizontal frame (x south, y east, z zenith) to the test
// dial frame the rotations are Z(-declination), Y(inclination), Z(rotation); from the
// test hour frame to the local frame, Y(pi/2 - latitude).  The rotation is taken as
// entered (the simulation of the "&Divers" page uses 90 degrees minus its rotation).

#include "core/dial.h"

namespace helvor {

// The plain texts of the test page's messages.
namespace test_page {
inline constexpr const char* kGiveMeasuringGeometry = "Donner la géométrie de mesure";
inline constexpr const char* kGiveDialGeometry = "Donner la géométrie du cadran";
}  // namespace test_page

// The rotation from the local horizontal frame into the test dial frame, and a direction
// carried by it.
Rotation testDialRotation(const DialState& s);
Vec3 toTestDialFrame(const DialState& s, const Vec3& v);
// A direction carried from the test hour frame into the local horizontal frame.
Vec3 testHourToLocal(const DialState& s, const Vec3& v);

// Where the shadow of the measuring gnomon falls on the test plane at the two observation
// instants.  Each point is emptied first, then written through the dialog's shadow fields
// when the sun lights the plane (a point off the dial is written after its message);
// every problem is told in a plain message box.  The number of points written: 0, 1 or 2.
int testShadows(Dial& dial);

// The test place as the dialog's place fields take it.
struct TestPlace {
  double latitudeDegrees = 0;   // magnitude
  bool south = false;           // the test latitude is 0 or south
  double midDayTime = 0;        // zone-clock time of day of the mean sun's transit
  double longitudeDegrees = 0;  // magnitude
  bool east = false;            // the test longitude is 0 or east
  int timeZone = 0;             // hours, east positive
};
TestPlace testPlace(const DialState& s);

// The lit-hour limits of the test plane at the test place.
void testLitHours(DialState& s);

// The dial centre of the test plane relative to the foot of a caster of height h (mm).
// A pole parallel to the plane puts the centre far away instead of at infinity.
struct TestCentre {
  double x = 0;
  double y = 0;
};
TestCentre testCentre(const DialState& s, double h);

}  // namespace helvor
