// The older hour systems, the lines of the sun's direction and height, the owner's dates
// and the summer-time numbers on the drawing, with their report section.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/chosen_date.h"
#include "core/format.h"
#include "drawing/description.h"
#include "drawing/dial_drawing.h"

namespace helvor {

namespace {

// The report headings of the families.
constexpr std::array<Msg, kLineFamilyCount> kFamilyHeading = {
    Msg::ItalianHoursHeading, Msg::BabylonianHoursHeading, Msg::TemporaryHoursHeading,
    Msg::AzimuthLinesHeading, Msg::HeightLinesHeading};

constexpr std::array<Colour, kLineFamilyCount> kFamilyColour = {
    colours::kItalian, colours::kBabylonian, colours::kTemporary, colours::kAzimuth, colours::kHeight};

// The year the chosen dates are drawn for when the current instant has no date.
constexpr int kDefaultChosenYear = 2010;

std::uint8_t wantedFamilies(const DisplayOptions& d) {
  std::uint8_t families = 0;
  const std::array<std::pair<const Toggle*, LineFamily>, kLineFamilyCount> toggles = {{
      {&d.Italiques1, LineFamily::Italian},
      {&d.Babyloniennes1, LineFamily::Babylonian},
      {&d.Temporaires1, LineFamily::Temporary},
      {&d.Azimut1, LineFamily::Azimuth},
      {&d.Hauteur1, LineFamily::Height},
  }};
  for (const auto& [toggle, family] : toggles)
    if (toggle->checked) families |= familyBit(family);
  return families;
}

// How a line is named on the dial and in the report: the hour, or the angle in degrees
// (azimuths from the south, west positive, as the report counts them).
std::string familyLabel(const Catalog& catalog, LineFamily family, int value) {
  switch (family) {
    case LineFamily::Azimuth:
      if (value == 0 || value == 180) return std::to_string(value) + "\xC2\xB0";
      return formatMessage(catalog.message(value < 0 ? Msg::AzimuthEast : Msg::AzimuthWest), std::abs(value));
    case LineFamily::Height:
      return std::to_string(value) + "\xC2\xB0";
    default:
      return std::to_string(value);
  }
}

bool sameLine(const FamilyRun& a, const FamilyRun& b) {
  return a.family == b.family && a.value == b.value;
}

}  // namespace

LineFamilyInputs DialDrawing::lineFamilyInputs() const {
  const DialState& s = state();
  LineFamilyInputs in;
  in.families = wantedFamilies(s.display);
  in.orientation = s.orientation();
  in.zenith = s.zenithVec;
  in.foot = foot();
  in.height = casterHeight();
  in.dial = {s.dialXMin, s.dialXMax, s.dialYMin, s.dialYMax};
  in.refraction = refraction();
  // The sun never leaves the band between the solstices: the lines are drawn there only,
  // as dial makers draw them, whatever the limitation of the hour lines.
  in.limited = true;
  in.azimuthStep = s.display.azimuthStep;
  in.heightStep = s.display.heightStep;
  return in;
}

void DialDrawing::drawLineFamilies(bool text) {
  const LineFamilyInputs in = lineFamilyInputs();
  if (in.families == 0) return;
  lineFamilies_.update(in);
  const auto runs = lineFamilies_.runs();
  const Catalog& catalog = dial_.catalog;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const FamilyRun& run = runs[i];
    const Colour colour = kFamilyColour[static_cast<int>(run.family)];
    const auto points = lineFamilies_.points(run);
    canvas_->tagLines({lineFamilyName(run.family), LineLabel::Whole, static_cast<double>(run.value)});
    for (std::size_t k = 1; k < points.size(); ++k) drawLine(colour, points[k - 1], points[k]);
    const std::string label = familyLabel(catalog, run.family, run.value);
    if (text)
      description_.familyLine(kFamilyHeading[static_cast<int>(run.family)],
                              i == 0 || runs[i - 1].family != run.family, label, points.front(),
                              points.back());
    // The label of a line: Italian hours at their first end (the winter solstice's side),
    // so that Italian and Babylonian numbers stay apart, and azimuth lines at theirs (the
    // low sun's end, away from the foot where they meet); every other line at its last.
    const bool atFirst = run.family == LineFamily::Italian || run.family == LineFamily::Azimuth;
    const bool firstRun = i == 0 || !sameLine(runs[i - 1], run);
    const bool lastRun = i + 1 == runs.size() || !sameLine(runs[i + 1], run);
    if (atFirst && firstRun)
      placeFamilyLabel(label, points.front(), points.back(), colour);
    else if (!atFirst && lastRun)
      placeFamilyLabel(label, points.back(), points.front(), colour);
  }
}

void DialDrawing::placeFamilyLabel(const std::string& text, Point2 end, Point2 towards, Colour colour) {
  const DialState& s = state();
  const Point2 inward = minus(towards, end);
  const double length = std::hypot(inward.x, inward.y);
  const double off = view_.marginPx() * view_.scaleX() / 2;
  const double halfText = canvas_->textExtent(text).width * view_.scaleX() / 2;
  // Near the dial's edge the margin holds the hour numbers: there the label goes inside.
  const double room = halfText + off;
  const bool nearEdge = end.x <= s.dialXMin + room || end.x >= s.dialXMax - room ||
                        end.y <= s.dialYMin + room || end.y >= s.dialYMax - room;
  if (!nearEdge || !(length > 0)) {
    // Beyond the end, where the line stops well inside the dial (at a solstice arc).
    placeLabel(text, end, times(-1, inward), colour);
    return;
  }
  // Beside the line, far enough in from its end for the whole text.
  const Point2 along = times(1 / length, inward);
  const Point2 anchor = plus(end, times(std::max(2 * off, halfText + off), along));
  // The side where the label stays inside the dial: the left of the line, else its right.
  const Point2 left{-along.y, along.x};
  const Point2 onLeft = plus(anchor, times(off, left));
  const bool leftInside = s.dialXMin + off < onLeft.x && onLeft.x < s.dialXMax - off &&
                          s.dialYMin + off < onLeft.y && onLeft.y < s.dialYMax - off;
  placeLabel(text, anchor, leftInside ? left : times(-1, left), colour);
}

double DialDrawing::chosenDay(const ChosenDate& date) const {
  const DialState& s = state();
  const int year = s.dateSet[3] ? civilDate(s.instantDate[3]).year : kDefaultChosenYear;
  // 29 February of a common year falls on 1 March.
  if (date.month == 2 && date.day == 29) return dayNumber(year, 2, 28) + 1;
  return dayNumber(year, date.month, date.day);
}

void DialDrawing::drawChosenDates(bool text) {
  const DialState& s = state();
  for (std::size_t i = 0; i < s.chosenDates.size(); ++i) {
    const ChosenDate& date = s.chosenDates[i];
    const double day = chosenDay(date);
    const std::string name = date.name.empty() ? chosenDateText({date.day, date.month, ""}) : date.name;
    runDrawn_ = false;
    canvas_->tagLines({"chosen_date", LineLabel::Date, day, date.name});
    traceDayArc(noonSun(day), colours::kChosenDate);
    if (runDrawn_) placeFamilyLabel(name, lastRunEnd_, lastRunBefore_, colours::kChosenDate);
    if (text) description_.chosenDateArc(i == 0, name, day);
  }
}

void DialDrawing::placeSummerNumber(double u, Point2 start, Point2 end, Point2 direction) {
  const std::string text = formatDateTime("h", std::fmod(u + 1, 24) / 24, dial_.catalog);
  const double off = view_.marginPx() * view_.scaleX() / 2;
  const Point2 along = minus(end, start);
  const double length = std::hypot(along.x, along.y);
  if (!(length > 0)) return;
  // Where the lines meet at a centre on the dial there is no room: the summer number then
  // goes beside the first one, further in along its line, when the line is long enough.
  if (std::hypot(start.x - centre().x, start.y - centre().y) > off) {
    placeLabel(text, start, minus(start, end), colours::kSummerTime);
  } else if (length > 6 * off) {
    const Point2 anchor = minus(end, times(3 * off / length, along));
    placeLabel(text, anchor, times(-1, direction), colours::kSummerTime);
  }
}

}  // namespace helvor
