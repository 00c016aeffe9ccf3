// The descriptive sections of the dial report: the kind of dial, the caster and the
// centre, the drawn shadow, the equinoctial and horizon lines, the date arc and the ends
// of the hour lines.

#include "drawing/description.h"

#include <cmath>

#include "core/catalog.h"
#include "core/format.h"
#include "drawing/dial_drawing.h"

namespace helvor {

namespace {
constexpr char kLineEnd[] = "\r\n";
}  // namespace

std::string lengthText(double mm) {
  return showRounded(mm, 10);
}

// A coordinate exactly equal to the dial's lower or upper edge is written as "-L" or "L" instead
// of its number; the test is exact, so a value a hair inside the edge prints as a number (with
// dialXMin = -100, x = -100 gives "-L").
std::string coordinateText(double v, double lowerEdge, double upperEdge) {
  if (v == lowerEdge) return "-L";
  if (v == upperEdge) return "L";
  return lengthText(v);
}

// Takes a fraction of a day, not hours: callers divide hours by 24 before calling.
std::string timeText(double dayFraction, const Catalog& catalog) {
  return formatDateTime("h' h 'nn", dayFraction, catalog);
}

std::string dateText(double day, const Catalog& catalog) {
  return formatDateTime(catalog.message(Msg::LongDateFormat), day, catalog);
}

// Only references are kept, so the dial and the memo must outlive the description.
DialDescription::DialDescription(Dial& dial, std::string& reportMemo)
    : dial_(dial), reportMemo_(reportMemo) {}

// Every section method below appends, so this runs before a drawing's report is rebuilt; sections
// outside 2-8 and the family section keep their text.
void DialDescription::clearSections() {
  for (int i = 2; i <= 8; ++i) dial_.state.reportSection[i].clear();
  dial_.state.reportSection[kFamilySection].clear();
}

std::string DialDescription::pointText(const Point2& p) const {
  const DialState& s = dial_.state;
  return "(" + coordinateText(p.x, s.dialXMin, s.dialXMax) + ", " +
         coordinateText(p.y, s.dialYMin, s.dialYMax) + ")";
}

// The codes come from styleGeometry: 0 polar, 2 and -2 equatorial, 1 boreal, and any other value
// austral.
void DialDescription::dialType(const StyleGeometry& style) {
  DialState& s = dial_.state;
  std::string& text = s.reportSection[2];
  switch (style.dialType) {
    case 0:
      text += dial_.msg(Msg::PolarDial);
      break;
    case 2:
      text += dial_.msg(Msg::NorthEquatorialDial);
      break;
    case -2:
      text += dial_.msg(Msg::SouthEquatorialDial);
      break;
    case 1:
      text += dial_.msg(Msg::BorealDial);
      break;
    default:
      text += dial_.msg(Msg::AustralDial);
      break;
  }
  if (s.options.Hvrai.checked) {
    // solarShift is in hours (longitude / 15 + time zone), so /24 gives the day fraction timeText
    // needs; the sign is written apart because only the magnitude is formatted (a shift of -0.5 h
    // gives "- " and 0.5/24 of a day).
    const double k = style.solarShift / 24;
    text += dial_.msg(Msg::SolarTimeCorrection) + (k >= 0 ? "+ " : "- ") +
            timeText(std::fabs(k), dial_.catalog) + kLineEnd;
  }
}

void DialDescription::casterAndCentre(const StyleGeometry& style, Point2 foot, double casterHeight,
                                      bool refraction) {
  DialState& s = dial_.state;
  const DisplayOptions& d = s.display;
  const bool styleType = d.Style1.checked;
  std::string& text = s.reportSection[4];
  text += dial_.msg(styleType ? Msg::StyleFirstEnd : Msg::GnomonHeading) + dial_.msg(Msg::PositionLabel) +
          pointText(style.styleStart) + kLineEnd + dial_.msg(Msg::HeightLabel) +
          lengthText(s.finalGnomonHeight) + kLineEnd;
  // The centre is described when the style is drawn, or when Lighor1 is checked unless LhLim and
  // refraction are both on.
  if (styleType || (d.Lighor1.checked && !(d.LhLim.checked && refraction))) {
    const std::string meeting =
        dial_.msg(Msg::CentreMeeting) + (styleType ? dial_.msg(Msg::AndStyle) : std::string());
    if (style.centreOnDial()) {
      // An equatorial dial's centre gets a plain position; the other kinds say it lies inside the
      // dial.
      if (std::abs(style.dialType) == 2)
        text += meeting + dial_.msg(Msg::HasPosition) + pointText(style.styleEnd()) + kLineEnd;
      else
        text += meeting + dial_.msg(Msg::IsInsideDial) + dial_.msg(Msg::CentrePosition) +
                pointText(style.styleEnd()) + kLineEnd;
    } else {
      // A polar dial (code 0) gets no sentence about a centre outside the dial.
      if (style.dialType != 0) text += meeting + dial_.msg(Msg::IsOutsideDial);
      if (styleType)
        text += dial_.msg(Msg::StyleSecondEnd) + dial_.msg(Msg::PositionLabel) + pointText(style.styleEnd()) +
                kLineEnd + dial_.msg(Msg::HeightLabel) + lengthText(style.styleEndHeight) + kLineEnd;
    }
  }
  // The style's length runs from the caster's tip above the foot to its second end at
  // styleEndHeight: with dx = 30, dy = 40 and dz = 0 it is 50 mm; equatorial dials skip it.
  if (styleType && std::abs(style.dialType) != 2) {
    const Point2 g = foot;
    const double dx = style.styleEndX - g.x;
    const double dy = style.styleEndY - g.y;
    const double dz = casterHeight - style.styleEndHeight;
    text += dial_.msg(Msg::StyleLength) + lengthText(std::sqrt(dx * dx + dy * dy + dz * dz)) + kLineEnd;
  }
}

void DialDescription::shadow() {
  DialState& s = dial_.state;
  // A zero offset reads the dial's own time; a negative one a summer clock on a winter dial, a
  // positive one the reverse.
  const Msg clock = s.clockOffset == 0
                        ? Msg::DialTime
                        : (s.clockOffset < 0 ? Msg::SummerTimeOnWinterDial : Msg::WinterTimeOnSummerDial);
  // Index 3 of instantDate and instantTime is the instant whose shadow is drawn.
  s.reportSection[3] += dial_.msg(Msg::ShadowDrawnFor) + dateText(s.instantDate[3], dial_.catalog) +
                        dial_.msg(Msg::At) + timeText(s.instantTime[3], dial_.catalog) + ",\r\n" +
                        dial_.msg(clock);
}

void DialDescription::hourLinesHeading() {
  dial_.state.reportSection[5] += dial_.msg(Msg::HourLinesHeading);
}

void DialDescription::equinoctial(const std::optional<Segment>& line) {
  std::string& text = dial_.state.reportSection[7];
  if (line)
    text += dial_.msg(Msg::EquinoctialFrom) + pointText(line->end1) + dial_.msg(Msg::Until) +
            pointText(line->end2) + kLineEnd;
  else
    text += dial_.msg(Msg::NoEquinoctial);
}

void DialDescription::dateArc() {
  DialState& s = dial_.state;
  s.reportSection[8] += dial_.msg(Msg::DayArcFor) + dateText(s.instantDate[3], dial_.catalog) + kLineEnd;
}

// Three cases: no horizon line at all (drawHorizon passes false for a zenith along the plane's
// normal), a line that clipping leaves off the dial, or its two visible ends.
void DialDescription::horizon(bool exists, const std::optional<Segment>& line) {
  std::string& text = dial_.state.reportSection[6];
  if (!exists)
    text += dial_.msg(Msg::NoHorizonLine);
  else if (line)
    text += dial_.msg(Msg::HorizonLineFrom) + pointText(line->end1) + dial_.msg(Msg::Until) +
            pointText(line->end2) + kLineEnd;
  else
    text += dial_.msg(Msg::HorizonLineOffDial);
}

void DialDescription::hourLine(double hours, const Segment& line, const StyleGeometry& style) {
  DialState& s = dial_.state;
  // When the style's second end lies on the plane, every hour line starts at the centre, and the
  // first end is replaced by the centre phrase.
  const bool fromCentre = style.styleEndHeight < StyleGeometry::kTolerance &&
                          (s.display.Style1.checked || !s.display.LhLim.checked);
  std::string& text = s.reportSection[5];
  text += formatDateTime(dial_.msg(Msg::HourLineFor), hours / 24, dial_.catalog);
  text += fromCentre ? dial_.msg(Msg::FromCentre) : dial_.msg(Msg::From) + pointText(line.end1);
  text += dial_.msg(Msg::Until) + pointText(line.end2) + kLineEnd;
}

void DialDescription::familyLine(Msg heading, bool firstOfFamily, const std::string& label, Point2 first,
                                 Point2 last) {
  std::string& text = dial_.state.reportSection[kFamilySection];
  // The family heading is written once, before the family's first line.
  if (firstOfFamily) text += dial_.msg(heading);
  text += formatMessage(dial_.msg(Msg::FamilyLineFrom), label) + pointText(first) + dial_.msg(Msg::Until) +
          pointText(last) + kLineEnd;
}

void DialDescription::chosenDateArc(bool firstDate, const std::string& name, double day) {
  std::string& text = dial_.state.reportSection[kFamilySection];
  if (firstDate) text += dial_.msg(Msg::ChosenDatesHeading);
  text += formatMessage(dial_.msg(Msg::ChosenDateArc), name) + dateText(day, dial_.catalog) + kLineEnd;
}

// Sections are joined in index order and replace the whole memo, so this is called after every
// section of the drawing has been written.
void DialDescription::composeReportMemo() {
  reportMemo_.clear();
  for (const std::string& section : dial_.state.reportSection) reportMemo_ += section;
}

}  // namespace helvor
