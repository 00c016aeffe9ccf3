#pragma once
// The report's description of a drawn dial (sections 2 to 8) and how the report writes
// lengths, coordinates, times and dates.

#include <optional>
#include <string>

#include "core/dial.h"
#include "core/vectors.h"
#include "drawing/clip.h"

namespace helvor {

class Catalog;
struct StyleGeometry;

// The report section of the line families and the chosen dates.
inline constexpr int kFamilySection = 11;

// Report sections 2 to 8 (and the families' section, which the families' drawing writes): the dial's kind,
// the caster and the centre, the drawn shadow, the hour lines, the horizon, the equinoctial line and the date
// arc, in words.  The drawing hands it each element as it draws it; at the end it composes the report memo
// (sections 0 to 10), a text the window model owns.
class DialDescription {
 public:
  DialDescription(Dial& dial, std::string& reportMemo);

  void clearSections();
  void dialType(const StyleGeometry& style);                                          // section 2
  void casterAndCentre(const StyleGeometry& style, Point2 foot, double casterHeight,  // section 4
                       bool refraction);
  void shadow();                                                                 // section 3
  void hourLinesHeading();                                                       // section 5
  void hourLine(double hours, const Segment& line, const StyleGeometry& style);  // section 5
  void horizon(bool exists, const std::optional<Segment>& line);                 // section 6
  void equinoctial(const std::optional<Segment>& line);                          // section 7
  void dateArc();                                                                // section 8
  // The families' section: a line of a family between its ends, under the family's heading
  // when it is the family's first; an arc of a chosen date, under the section's heading when
  // it is the first.
  void familyLine(Msg heading, bool firstOfFamily, const std::string& label, Point2 first, Point2 last);
  void chosenDateArc(bool firstDate, const std::string& name, double day);
  void composeReportMemo();

 private:
  std::string pointText(const Point2& p) const;

  Dial& dial_;
  std::string& reportMemo_;
};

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
