#include "ui/model/driver.h"

#include "core/accuracy.h"
#include "core/catalog.h"
#include "core/ephemerides.h"
#include "core/help_page.h"
#include "core/place.h"
#include "core/solution.h"
#include "core/test_page.h"
#include "core/zone_clock.h"
#include "drawing/dial_drawing.h"
#include "drawing/test_dial.h"

namespace helvor {

bool CoreEngine::solveFromShadows() {
  return helvor::solveFromShadows(dial_);
}
bool CoreEngine::simulateShadows() {
  return helvor::simulateShadows(dial_);
}
bool CoreEngine::orientFromSimulation() {
  return helvor::orientFromSimulation(dial_);
}
void CoreEngine::ephemerisBox() {
  helvor::ephemerisBox(dial_);
}
std::string CoreEngine::complementaryReport() {
  return helvor::complementaryReport(dial_);
}
int CoreEngine::testShadows() {
  return helvor::testShadows(dial_);
}
void CoreEngine::testDraw() {
  if (drawing_) drawTestDial(*drawing_);
}

namespace {

// Catalog texts of the checks and the report headings.

constexpr int kGridSideCode = 61;

// The lowest check code that fails for a command, 0 when none does.  Codes are tried in
// the order of the dialog's pages.
int failingCheck(const DialState& s, int mode) {
  const bool solve = mode == commandNumber(Command::Solve);
  const bool trace = mode == commandNumber(Command::Trace);
  const bool modes12 = solve || mode == commandNumber(Command::Simulate);
  const bool modes23 = !solve && (modes12 || trace);
  if (!modes12 && !trace) return 0;
  const DialogOptions& o = s.options;
  const bool placeNeeded = modes23 || (solve && (o.Hvrai.checked || o.Locc.checked));

  if (!o.Rectg.checked && !s.sideSet) return 11;
  if (o.Rectg.checked && !s.heightSet) return 12;
  if (o.Rectg.checked && !s.widthSet) return 13;
  if (!s.gnomonHeightSet && (modes12 || (trace && !o.Hautf.checked))) return 14;
  if (o.Hautf.checked && !s.finalHeightSet) return 15;
  if (o.Hautf.checked && !s.finalXSet) return 16;
  if (o.Hautf.checked && !s.finalYSet) return 17;
  for (int point = 1; point <= 2; ++point) {
    const int tens = (point + 1) * 10;
    if (!s.dateSet[point] && modes12) return tens + 1;
    if (!s.timeSet[point] && modes12) return tens + 2;
    if (!s.shadowXSet[point] && solve) return tens + 3;
    if (!s.shadowYSet[point] && solve) return tens + 4;
  }
  if (!s.latitudeSet && (o.Limite.checked || modes23)) return 41;
  if (!s.midDaySet && o.Mijou.checked && solve) return 42;
  if (!s.longitudeSet && placeNeeded) return 43;
  if (!s.timeZoneSet && placeNeeded) return 44;
  if (!o.Locc.checked && s.timeZoneSet && s.longitudeSet && modes23) return 45;
  if (!s.dateSet[3]) return 51;
  if (!s.timeSet[3]) return 52;
  if (!s.simDeclinationSet && modes23) return 53;
  if (!s.simInclinationSet && modes23) return 54;
  if (!s.simRotationSet && modes23) return 55;
  if (!s.gridSideSet) return kGridSideCode;
  return 0;
}

const char* fieldOfCheck(int code) {
  switch (code) {
    case 11:
      return "Cote";
    case 12:
      return "Coteh";
    case 13:
      return "Cotel";
    case 14:
      return "Gnomon";
    case 15:
      return "Gnomf";
    case 16:
      return "Gnomx";
    case 17:
      return "Gnomy";
    case 21:
      return "Date1";
    case 22:
      return "Heure1";
    case 23:
      return "Mesx1";
    case 24:
      return "Mesy1";
    case 31:
      return "Date2";
    case 32:
      return "Heure2";
    case 33:
      return "Mesx2";
    case 34:
      return "Mesy2";
    case 41:
      return "Lat";
    case 42:
      return "MiJour";
    case 43:
      return "Long";
    case 44:
      return "FusHor";
    case 51:
      return "Dadiur";
    case 52:
      return "Hediur";
    case 53:
      return "DecEd";
    case 54:
      return "IncEd";
    case 55:
      return "RotEd";
    case kGridSideCode:
      return "Carreau";
    default:
      return "";
  }
}

}  // namespace

MissingInput Driver::missingInput() const {
  return missingInput(ws_.state().lastCommand);
}

MissingInput Driver::missingInput(int command) const {
  const DialState& s = ws_.state();
  const Dial& dial = ws_.dial();
  MissingInput missing;
  missing.code = failingCheck(s, command);
  if (missing.code == 0) return missing;
  const int code = missing.code;
  const int tens = code / 10;
  const int units = code % 10;
  const bool solving = command == commandNumber(Command::Solve);
  missing.page = code < 60 ? tens - 1 : -1;
  missing.focus = fieldOfCheck(code);
  switch (tens) {
    case 1:
      missing.message = dial.msg(Msg::GiveGeometry);
      missing.helpContext = solving ? help::Preparation : help::Simulation;
      break;
    case 2:
    case 3: {
      const std::string point = std::to_string(tens - 1);
      if (units <= 2) {
        missing.message = dial.msg(Msg::DefineInstant) + point;
        missing.helpContext = solving ? help::ShadowMarks : help::Simulation;
      } else {
        missing.message = dial.msg(Msg::GiveShadowPoint) + point;
        missing.helpContext = help::ShadowMarks;
      }
      break;
    }
    case 4:
      if (code == 45) {
        missing.message = dial.msg(Msg::SolarHoursForLocation);
        missing.helpContext = help::Simulation;
      } else {
        missing.message = dial.msg(solving ? Msg::CompleteEnabledFields : Msg::GiveCompleteLocation);
        missing.helpContext = solving ? help::Place : help::Simulation;
      }
      break;
    case 5:
      if (units <= 2) {
        missing.message = dial.msg(Msg::DefineCurrentInstant);
        missing.helpContext = help::ImpossibleComputation;
      } else {
        missing.message = dial.msg(Msg::CompleteSimulation);
        missing.helpContext = help::Simulation;
      }
      break;
    default:
      missing.message = dial.msg(Msg::GiveGridSide);
      missing.helpContext = help::Grid;
      break;
  }
  return missing;
}

// Brings the dialog to the page of the missing input of a command, tells the user, then
// ticks the options the place needs or focuses the field.
void Driver::reportMissing(const MissingInput& missing, int mode) {
  dialog_.show(missing.page);
  ws_.dial().errorBox(missing.message, missing.helpContext);
  const bool modes23 = mode == commandNumber(Command::Simulate) || mode == commandNumber(Command::Trace);
  if (missing.code == 41 && modes23) {
    dialog_.setChecked("Limite", true);
    dialog_.setChecked("Locc", true);
  }
  if ((missing.code == 43 || missing.code == 44) && modes23) dialog_.setChecked("Locc", true);
  if (missing.code == 45) dialog_.setChecked("Locc", true);
  if (!missing.focus.empty()) dialog_.focus(missing.focus);
}

// A command refused by the input checks leaves the dial as it was: its drawing, report,
// validity, last command and modified state.
bool Driver::runCommand(Command command) {
  DialState& s = ws_.state();
  const int number = commandNumber(command);
  if (const MissingInput missing = missingInput(number); missing.code != 0) {
    reportMissing(missing, number);
    return false;
  }
  if (number != s.lastCommand && dialog_.hasInformation(false)) ws_.markModified();
  s.solutionValid = false;
  s.lastCommand = number;
  computeAndDraw();
  return true;
}

// The solution is drawn: it stays valid until an input or a command changes it.
void Driver::redraw() {
  DialState& s = ws_.state();
  s.solutionValid = true;
  ws_.drawing().drawDial(true, true, s.drawingFocused);
}

// Solve and simulate: a solution still valid is only redrawn.
// A new solution of a useless dial is followed by a warning box once it is drawn.
bool Driver::solveAndRedraw(const std::string& heading) {
  DialState& s = ws_.state();
  const bool solving = !s.solutionValid;
  if (solving && !ws_.engine().solveFromShadows()) return false;
  s.reportSection[0] = heading;
  redraw();
  if (solving) warnUselessDial(ws_.dial());
  return true;
}

// With a named time zone, the dial's offset and each instant's clock follow the zone's
// rules on the instant's date.  A clock time the zone skips (the hour lost when summer
// time begins) is refused for the instants the command uses.
bool Driver::followZoneClock() {
  DialState& s = ws_.state();
  const PlaceServices* places = ws_.host().places();
  if (s.zoneName.empty() || !places) return true;
  const ZoneClockReading reading = helvor::followZoneClock(s, *places, ws_.host().nowLocal());
  const bool marksUsed =
      s.lastCommand == commandNumber(Command::Solve) || s.lastCommand == commandNumber(Command::Simulate);
  for (int i = marksUsed ? 1 : 3; i <= 3; ++i) {
    const auto& clock = reading.instant[static_cast<std::size_t>(i)];
    if (!clock || clock->kind != ClockTimeKind::Skipped) continue;
    dialog_.show(i == 3 ? kPageMisc : i);
    ws_.dial().errorBox(formatMessage(ws_.dial().catalog.message(Msg::SkippedClockTime), s.zoneName),
                        help::Place);
    dialog_.focus(i == 3 ? "Hediur" : "Heure" + std::to_string(i));
    return false;
  }
  return true;
}

bool Driver::computeAndDraw() {
  DialState& s = ws_.state();
  if (!followZoneClock()) return false;
  // The last command run again on inputs that no longer suffice: its drawing and report
  // are blanked, since they no longer match the dial.
  if (const MissingInput missing = missingInput(); missing.code != 0) {
    ws_.clearDrawing();
    ws_.setReportMemo("");
    reportMissing(missing, s.lastCommand);
    return false;
  }
  switch (s.lastCommand) {
    case commandNumber(Command::Solve):
      return solveAndRedraw("");
    case commandNumber(Command::Simulate):
      if (!ws_.engine().simulateShadows()) return false;
      return solveAndRedraw(ws_.dial().msg(Msg::SimulationHeading));
    case commandNumber(Command::Trace):
      s.reportSection[0] = ws_.dial().msg(Msg::TracingHeading);
      ws_.engine().orientFromSimulation();
      redraw();
      return true;
    case commandNumber(Command::Complementary):
      ws_.clearDrawing();
      ws_.setReportMemo(ws_.engine().complementaryReport());
      return false;
    default:
      return false;
  }
}

}  // namespace helvor
