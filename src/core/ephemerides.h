#pragma once
// The small solar almanac and the shadow tool: the events of a day (equation of time,
// declination, solar noon, sunrise and sunset), the sun's position at an instant, the
// orientation of a plank found from the shadow of a tool gnomon, and the predicted shadows
// of the tool gnomon and of the final shadow-caster.  Everything is returned as report text
// with CR LF line breaks; missing inputs are named in the text, never raised as errors.
//
// Instants are numbered as in the dial state: 1 and 2 the observations, 3 the current
// instant of the "Divers" page.

#include <string>

namespace helvor {

class Catalog;
struct Dial;
struct Vec3;

// The ephemerides of the current instant, shown in an information box (OK button, the
// application's caption, help context 0).
void ephemerisBox(Dial& dial);
// The text of that box.
std::string ephemerisText(Dial& dial);

// The complementary computations of the two observations: the text that replaces the
// report memo.
std::string complementaryReport(Dial& dial);

// The events of the day of instant i (1, 2 or 3).  `placeKnown` is false when the latitude,
// the longitude or the time zone is missing.
std::string dayEvents(Dial& dial, int i, bool& placeKnown);
// The sun at instant i, followed by the shadow texts (plank and tool shadows for 1 and 2,
// the shadow on the drawn dial for 3).
std::string sunPosition(Dial& dial, int i);
// With `sun` the refracted sun in the local horizontal frame (x south, y east, z zenith):
// the plank's orientation from the shadow measured at observation i (1 or 2), and the
// shadows predicted on the plank of the simulated orientation.
std::string plankAndShadows(Dial& dial, int i, const Vec3& sun);
// The shadow of the final shadow-caster on the drawn dial at the current instant.
std::string currentShadow(Dial& dial);

// Pieces of the texts.
// Mean minus apparent solar time in minutes: "- 3 min 30 s" for -3.5 (seconds rounded half
// to even, 60 s carried into the minutes).
std::string equationOfTimeText(const Catalog& catalog, double minutes);
// An angle measured from the south, west positive: its size in degrees, then "ouest" when
// it is positive or zero, "est" otherwise ("12.5 ° ouest").
std::string angleWithSide(const Catalog& catalog, double radians);

}  // namespace helvor
