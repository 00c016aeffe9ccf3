#pragma once
// How the dial report writes lengths, coordinates, times and dates.

#include <string>

namespace helvor {

class Catalog;

// A length in millimetres to 0.1 mm: 12.34 is written 12.3, 40 is written 40.
std::string lengthText(double mm);
// A coordinate of a point of the dial: "-L" on the lower edge of its axis, "L" on the
// upper edge, otherwise its length.
std::string coordinateText(double v, double lowerEdge, double upperEdge);
// A time of day (fraction of a day) as "9 h 30".
std::string timeText(double dayFraction, const Catalog& catalog);
// A date (day number) with the catalog's long date pattern: "21 juin 2017".
std::string dateText(double day, const Catalog& catalog);

}  // namespace helvor
