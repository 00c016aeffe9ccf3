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

std::string coordinateText(double v, double lowerEdge, double upperEdge) {
  if (v == lowerEdge) return "-L";
  if (v == upperEdge) return "L";
  return lengthText(v);
}

std::string timeText(double dayFraction, const Catalog& catalog) {
  return formatDateTime("h' h 'nn", dayFraction, catalog);
}

std::string dateText(double day, const Catalog& catalog) {
  return formatDateTime(catalog.message(18), day, catalog);
}

std::string DialDrawing::pointText(const Point2& p) const {
  const DialState& s = state();
  return "(" + coordinateText(p.x, s.dialXMin, s.dialXMax) + ", " +
         coordinateText(p.y, s.dialYMin, s.dialYMax) + ")";
}

void DialDrawing::describeDialType() {
  DialState& s = state();
  std::string& text = s.reportSection[2];
  switch (style_.dialType) {
    case 0:
      text += dial_.msg(1);
      break;
    case 2:
      text += dial_.msg(2);
      break;
    case -2:
      text += dial_.msg(3);
      break;
    case 1:
      text += dial_.msg(4);
      break;
    default:
      text += dial_.msg(5);
      break;
  }
  if (s.options.Hvrai.checked) {
    const double k = style_.solarShift / 24;
    text += dial_.msg(186) + (k >= 0 ? "+ " : "- ") + timeText(std::fabs(k), dial_.catalog) + kLineEnd;
  }
}

void DialDrawing::describeCasterAndCentre() {
  DialState& s = state();
  const DisplayOptions& d = s.display;
  const bool styleType = d.Style1.checked;
  std::string& text = s.reportSection[4];
  text += dial_.msg(styleType ? 6 : 7) + dial_.msg(8) + pointText(style_.styleStart) + kLineEnd +
          dial_.msg(9) + lengthText(s.finalGnomonHeight) + kLineEnd;
  if (styleType || (d.Lighor1.checked && !(d.LhLim.checked && refraction()))) {
    const std::string meeting = dial_.msg(10) + (styleType ? dial_.msg(11) : std::string());
    if (style_.centreOnDial()) {
      if (std::abs(style_.dialType) == 2)
        text += meeting + dial_.msg(12) + pointText(style_.styleEnd()) + kLineEnd;
      else
        text += meeting + dial_.msg(13) + dial_.msg(14) + pointText(style_.styleEnd()) + kLineEnd;
    } else {
      if (style_.dialType != 0) text += meeting + dial_.msg(15);
      if (styleType)
        text += dial_.msg(16) + dial_.msg(8) + pointText(style_.styleEnd()) + kLineEnd + dial_.msg(9) +
                lengthText(style_.styleEndHeight) + kLineEnd;
    }
  }
  if (styleType && std::abs(style_.dialType) != 2) {
    const Point2 g = foot();
    const double dx = style_.styleEndX - g.x;
    const double dy = style_.styleEndY - g.y;
    const double dz = casterHeight() - style_.styleEndHeight;
    text += dial_.msg(134) + lengthText(std::sqrt(dx * dx + dy * dy + dz * dz)) + kLineEnd;
  }
}

void DialDrawing::describeShadow() {
  DialState& s = state();
  const int clock = s.clockOffset == 0 ? 20 : (s.clockOffset < 0 ? 21 : 22);
  s.reportSection[3] += dial_.msg(17) + dateText(s.instantDate[3], dial_.catalog) + dial_.msg(19) +
                        timeText(s.instantTime[3], dial_.catalog) + ",\r\n" + dial_.msg(clock);
}

void DialDrawing::describeEquinoctial(const std::optional<Segment>& line) {
  std::string& text = state().reportSection[7];
  if (line)
    text += dial_.msg(23) + pointText(line->end1) + dial_.msg(24) + pointText(line->end2) + kLineEnd;
  else
    text += dial_.msg(25);
}

void DialDrawing::describeDateArc() {
  DialState& s = state();
  s.reportSection[8] += dial_.msg(26) + dateText(s.instantDate[3], dial_.catalog) + kLineEnd;
}

void DialDrawing::describeHorizon(bool exists, const std::optional<Segment>& line) {
  std::string& text = state().reportSection[6];
  if (!exists)
    text += dial_.msg(27);
  else if (line)
    text += dial_.msg(28) + pointText(line->end1) + dial_.msg(24) + pointText(line->end2) + kLineEnd;
  else
    text += dial_.msg(29);
}

void DialDrawing::describeHourLine(double hours, const Segment& line) {
  const DialState& s = state();
  const bool fromCentre = style_.styleEndHeight < StyleGeometry::kTolerance &&
                          (s.display.Style1.checked || !s.display.LhLim.checked);
  std::string& text = state().reportSection[5];
  text += formatDateTime(dial_.msg(31), hours / 24, dial_.catalog);
  text += fromCentre ? dial_.msg(32) : dial_.msg(33) + pointText(line.end1);
  text += dial_.msg(24) + pointText(line.end2) + kLineEnd;
}

void DialDrawing::composeReportMemo() {
  reportMemo_.clear();
  for (const std::string& section : state().reportSection) reportMemo_ += section;
}

}  // namespace helvor
