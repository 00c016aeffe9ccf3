// A file of further shadow marks, read and fitted with the dial's own two marks.

#include "core/accuracy.h"
#include "core/catalog.h"
#include "core/dial.h"
#include "core/format.h"
#include "core/solution.h"
#include "targets.h"
#include "ui/model/survey_marks.h"

namespace helvor::fuzz {

namespace {

// A wall at Bordeaux, declining 30 degrees west, with the two marks of its example file.
void wallWithTwoMarks(DialState& s) {
  s.setSquare(400);
  s.gnomonHeight = 100;
  s.gnomonHeightSet = true;
  s.finalGnomonHeight = 100;
  s.options.Limite.checked = true;
  s.options.Locc = {true, true};
  s.latitude = 44.8333;
  s.longitude = 0.5667;
  s.timeZone = 1;
  const double day = dayNumber(2025, 5, 15);
  // Day fractions: the first mark at 14:00, the second at 17:30, on the same day.
  s.instantDate = {0, day, day, day};
  s.instantTime = {0, 14.0 / 24, 17.5 / 24, 0.5};
  s.shadowX = {0, 2.2, 164.4};
  s.shadowY = {0, -181.9, -106.2};
}

}  // namespace

void surveyMarks(Bytes data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  HeadlessHost host;
  Dial dial(host);
  DialState& s = dial.state;
  wallWithTwoMarks(s);
  // A fixed clock makes the same bytes give the same reading on every run.
  const MarkTextReading reading = readMarkText(text, kMaxFurtherMarks, dial.catalog, HeadlessHost::kFixedNow);
  // The refusal text is checked even when the reading succeeds; only a successful reading goes on
  // to the fit.
  requirePlainText(reading.error, "refusal of the marks");
  if (!reading.ok()) return;
  for (const FurtherMark& m : reading.marks) {
    requireFinite(m.date, "mark date");
    requireFinite(m.time, "mark time");
    requireFinite(m.x, "mark x");
    requireFinite(m.y, "mark y");
  }
  s.furtherMarks = reading.marks;
  // The first byte's low bit chooses whether the gnomon height is fitted too, so both kinds of fit
  // get inputs; empty input keeps the height fixed.
  s.fitGnomonHeight = !data.empty() && data[0] % 2 == 1;
  // Marks are flagged above 3 marking accuracies: 1.5 mm at 0.5 and 15 mm at 5, so the two passes
  // reach different report lines.
  for (const double sigma : {0.5, 5.0}) {
    s.markingAccuracy = sigma;
    if (!solveFromShadows(dial)) continue;
    requireFiniteState(s);
    for (const std::string& section : s.reportSection) requirePlainText(section, "report");
    requirePlainText(uselessDialWarning(dial.catalog, s.accuracy), "warning box");
  }
}

}  // namespace helvor::fuzz
