#include "ui/model/drawing_interaction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <ostream>

#include "core/format.h"
#include "core/help_page.h"
#include "drawing/dial_drawing.h"
#include "files/file_output.h"

namespace helvor {

namespace {

constexpr double kHeightFactor = 1.1;       // a step makes the caster 10 % taller or shorter
constexpr double kHeightRounding = 10;      // heights to 0.1 mm
constexpr double kKeyFootRounding = 1;      // the keys move the foot to whole millimetres
constexpr double kDragFootRounding = 10;    // the drag to 0.1 mm
constexpr double kTimeSlotsPerDay = 288;    // the time keys step by 5 minutes
constexpr double kDateKeyDays = 2;          // the date keys step by 2 days
constexpr double kDaysPerHeight = 365;      // the drawing's height is a year of the date drag
constexpr double kDragTimeRounding = 1440;  // the time drag gives whole minutes
constexpr int kDragPauseMs = 150;           // the pointer still this long: the drag has paused
// The calendar's days: 1 January of year 1 to 31 December 9999.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

// The foot moves by one pixel of the drawing, but at least by 1 mm.
double footKeyStep(double millimetresPerPixel) {
  return millimetresPerPixel > 1 ? millimetresPerPixel : 1;
}

// The drag's mode from the modifiers held: Ctrl the time, else Shift the date.
CursorShape dragShape(KeyModifiers modifiers) {
  if (modifiers.ctrl) return CursorShape::SizeWestEast;
  if (modifiers.shift) return CursorShape::SizeNorthSouth;
  return CursorShape::SizeAll;
}

// A time of day moved back into the day: only a value outside [0, 1] wraps, so that the
// end of the day (1) stays as it is.
double wrapIntoDay(double t) {
  return t < 0 || t > 1 ? t - std::floor(t) : t;
}

}  // namespace

DrawingKey keypadKey(int digit) {
  switch (digit) {
    case 1:
      return DrawingKey::End;
    case 2:
      return DrawingKey::Down;
    case 3:
      return DrawingKey::PageDown;
    case 4:
      return DrawingKey::Left;
    case 6:
      return DrawingKey::Right;
    case 7:
      return DrawingKey::Home;
    case 8:
      return DrawingKey::Up;
    case 9:
      return DrawingKey::PageUp;
    default:
      return DrawingKey::Other;
  }
}

// --- What the window shows ---

DrawingInteraction::Bitmap DrawingInteraction::bitmap() const {
  if (!drawing_) return {};
  const ViewMapping& v = drawing_->view();
  return {v.width(), v.height(), v.marginPx(), v.scaleX(), v.scaleY()};
}

bool DrawingInteraction::mainWindowActive() const {
  return !dialog_.active();
}

// The steps change a drawn dial only.
bool DrawingInteraction::canStep() const {
  const DialState& s = ws_.state();
  return s.solutionValid && !s.desktopMode;
}

void DrawingInteraction::refreshControls() {
  ws_.host().refreshControls();
}

// --- Focus ---

// Takes or gives up the keyboard for the drawing; a drawn dial shows it in the colour of
// its outer frame.
void DrawingInteraction::setDrawingFocus(bool focused) {
  DialState& s = ws_.state();
  if (s.drawingFocused == focused) return;
  s.drawingFocused = focused;
  if (s.solutionValid) ws_.drawing().drawDial(false, true, focused);
  refreshControls();
}

// Tab over a drawn dial: the report memo, the comments memo, the drawing, and round again.
KeyOutcome DrawingInteraction::tabKey(MainFocus focus) {
  if (ws_.state().drawingFocused) {
    setDrawingFocus(false);
    return KeyOutcome::FocusReport;
  }
  if (focus == MainFocus::ReportMemo) return KeyOutcome::FocusComments;
  setDrawingFocus(true);
  return KeyOutcome::Handled;
}

// --- Keys ---

KeyOutcome DrawingInteraction::keyDown(DrawingKey key, KeyModifiers modifiers, MainFocus focus) {
  followModifiers(modifiers);
  const DialState& s = ws_.state();
  if (!canStep() || !mainWindowActive()) return KeyOutcome::NotHandled;
  if (key == DrawingKey::Tab) return tabKey(focus);
  if (!s.drawingFocused || !stepKey(key)) return KeyOutcome::NotHandled;
  commitStep(true);
  return KeyOutcome::Handled;
}

void DrawingInteraction::keyUp(KeyModifiers modifiers) {
  followModifiers(modifiers);
}

// Pressing or releasing Ctrl or Shift switches the mode of a drag in progress.
void DrawingInteraction::followModifiers(KeyModifiers modifiers) {
  if (!dragging_) return;
  const CursorShape shape = dragShape(modifiers);
  if (shape == cursor_) return;
  cursor_ = shape;
  refreshControls();
}

bool DrawingInteraction::stepKey(DrawingKey key) {
  const DialState& s = ws_.state();
  const Bitmap b = bitmap();
  const bool shadow = s.display.Ombre1.checked;
  const bool instantShown = shadow || s.display.MenDat.checked;
  const double x = s.finalGnomonX;
  const double y = s.finalGnomonY;
  switch (key) {
    case DrawingKey::Left:
      return moveFoot(roundTo(x - footKeyStep(b.scaleX), kKeyFootRounding), y, 0);
    case DrawingKey::Right:
      return moveFoot(roundTo(x + footKeyStep(b.scaleX), kKeyFootRounding), y, 0);
    case DrawingKey::Up:
      return moveFoot(x, roundTo(y + footKeyStep(b.scaleY), kKeyFootRounding), 0);
    case DrawingKey::Down:
      return moveFoot(x, roundTo(y - footKeyStep(b.scaleY), kKeyFootRounding), 0);
    case DrawingKey::PageUp:
      return scaleHeight(kHeightFactor);
    case DrawingKey::PageDown:
      return scaleHeight(1 / kHeightFactor);
    case DrawingKey::End:
      return instantShown && setDate(s.instantDate[3] + kDateKeyDays);
    case DrawingKey::Home:
      return instantShown && setDate(s.instantDate[3] - kDateKeyDays);
    case DrawingKey::Space:
      return shadow && stepTime(1);
    case DrawingKey::Backspace:
      return shadow && stepTime(-1);
    default:
      return false;
  }
}

// --- Changes ---

void DrawingInteraction::useFinalCaster() {
  dialog_.setChecked("Hautf", true);
}

// The foot at (x, y), kept on the dial; `rounding` rounds the coordinates first (0: as
// they are).  False, and nothing changed, for a position that is not a number.
bool DrawingInteraction::moveFoot(double x, double y, double rounding) {
  DialState& s = ws_.state();
  if (rounding != 0) {
    x = roundTo(x, rounding);
    y = roundTo(y, rounding);
  }
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  x = std::clamp(x, s.dialXMin, s.dialXMax);
  y = std::clamp(y, s.dialYMin, s.dialYMax);
  useFinalCaster();
  s.finalGnomonX = x;
  s.finalGnomonY = y;
  dialog_.showStepValue(Field::Gnomx, x);
  dialog_.showStepValue(Field::Gnomy, y);
  return true;
}

// The final caster's height times `factor`, to 0.1 mm.  A height that would round to
// nothing or overflow is refused: the caster keeps its height.
bool DrawingInteraction::scaleHeight(double factor) {
  DialState& s = ws_.state();
  const double height = roundTo(s.finalGnomonHeight * factor, kHeightRounding);
  if (!std::isfinite(height) || height <= 0) return false;
  useFinalCaster();
  s.finalGnomonHeight = height;
  dialog_.showStepValue(Field::Gnomf, height);
  return true;
}

// The current date, kept within the calendar.
bool DrawingInteraction::setDate(double date) {
  DialState& s = ws_.state();
  if (!std::isfinite(date)) return false;
  s.instantDate[3] = std::clamp(date, kFirstDay, kLastDay);
  dialog_.showStepValue(Field::Dadiur, s.instantDate[3]);
  return true;
}

// The current time, moved back into the day.  False, and nothing changed, for a time that
// is not a number.
bool DrawingInteraction::setTime(double time) {
  time = wrapIntoDay(time);
  if (!std::isfinite(time)) return false;
  ws_.state().instantTime[3] = time;
  dialog_.showStepValue(Field::Hediur, time);
  return true;
}

// The current time moved by whole 5-minute slots from the slot nearest to it.
bool DrawingInteraction::stepTime(double slots) {
  const double slot = std::nearbyint(ws_.state().instantTime[3] * kTimeSlotsPerDay);
  return setTime((slot + slots) / kTimeSlotsPerDay);
}

void DrawingInteraction::commitStep(bool series) {
  DialState& s = ws_.state();
  ws_.markModified();
  reportDue_ = false;
  ws_.drawing().drawDial(true, true, s.drawingFocused);
  if (series && s.options.Sequ) saveSeriesImage();
  ws_.host().refreshFieldValues();
}

void DrawingInteraction::commitDragStep() {
  ws_.markModified();
  ws_.drawing().drawDial(false, true, ws_.state().drawingFocused);
  reportDue_ = true;
  ws_.host().startTimer(kDragPauseTimer, kDragPauseMs);
  ws_.host().refreshFieldValues();
}

void DrawingInteraction::writeDueReport() {
  ws_.host().stopTimer(kDragPauseTimer);
  if (!reportDue_) return;
  reportDue_ = false;
  const DialState& s = ws_.state();
  if (s.solutionValid && !s.desktopMode) ws_.drawing().drawDial(true, true, s.drawingFocused);
}

void DrawingInteraction::dragPaused() {
  writeDueReport();
}

// The drawing saved as NomFic + the counter in at least three digits + ".bmp", relative to
// the current folder; the counter moves on only when the image was written.
void DrawingInteraction::saveSeriesImage() {
  if (!drawing_) return;
  char number[16];
  std::snprintf(number, sizeof number, "%03d", dialog_.sequenceCounter());
  const std::string name = dialog_.text("NomFic") + number + ".bmp";
  std::optional<std::string> error;
  try {
    error = writeFile(name, [this](std::ostream& out) { return drawing_->canvas().writeBmp(out); });
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error) {
    ws_.dial().errorBox(name + " : " + *error, help::Contents);
    return;
  }
  dialog_.setSequenceCounter(dialog_.sequenceCounter() + 1);
}

// --- Mouse ---

void DrawingInteraction::mouseDown(MouseButton button, KeyModifiers modifiers, int x, int y) {
  const DialState& s = ws_.state();
  if (s.desktopMode) return;
  if (button == MouseButton::Left && bitmap().contains(x, y)) {
    if (!s.solutionValid) return;
    dragLastX_ = x;
    dragLastY_ = y;
    cursor_ = dragShape(modifiers);
    dragging_ = true;
    setDrawingFocus(true);
    refreshControls();
    return;
  }
  setDrawingFocus(false);
}

void DrawingInteraction::mouseMove(int x, int y) {
  if (!dragging_ || (x == dragLastX_ && y == dragLastY_) || !canStep()) return;
  switch (cursor_) {
    case CursorShape::SizeAll:
      freeDrag(x, y);
      break;
    case CursorShape::SizeNorthSouth:
      dateDrag(y);
      break;
    case CursorShape::SizeWestEast:
      timeDrag(x);
      break;
    case CursorShape::Default:
      break;
  }
  ws_.markModified();
}

void DrawingInteraction::mouseUp() {
  writeDueReport();
  if (!dragging_ && cursor_ == CursorShape::Default) return;
  dragging_ = false;
  cursor_ = CursorShape::Default;
  refreshControls();
}

// The foot follows the pointer; pixel rows grow downwards, the dial's y upwards.
void DrawingInteraction::freeDrag(int x, int y) {
  const DialState& s = ws_.state();
  const Bitmap b = bitmap();
  const bool moved = moveFoot(s.finalGnomonX + (x - dragLastX_) * b.scaleX,
                              s.finalGnomonY - (y - dragLastY_) * b.scaleY, kDragFootRounding);
  dragLastX_ = x;
  dragLastY_ = y;
  if (moved) commitDragStep();
}

// Down the drawing is later in the year; its whole height is a year, the date a whole day.
void DrawingInteraction::dateDrag(int y) {
  DialState& s = ws_.state();
  if (!s.display.Ombre1.checked && !s.display.MenDat.checked) return;
  const Bitmap b = bitmap();
  const int span = b.height - 1 - 2 * b.marginPx;
  if (span <= 0) return;
  const double date = std::nearbyint(s.instantDate[3] + kDaysPerHeight * (y - dragLastY_) / span);
  dragLastY_ = y;
  if (setDate(date)) commitDragStep();
}

// To the right is later in the day; the whole width is a day, wrapping at midnight.
void DrawingInteraction::timeDrag(int x) {
  const DialState& s = ws_.state();
  if (!s.display.Ombre1.checked) return;
  const Bitmap b = bitmap();
  const int span = b.width - 1 - 2 * b.marginPx;
  if (span <= 0) return;
  const double t = wrapIntoDay(s.instantTime[3] + static_cast<double>(x - dragLastX_) / span);
  dragLastX_ = x;
  if (setTime(roundTo(t, kDragTimeRounding))) commitDragStep();
}

// --- Wheel ---

void DrawingInteraction::wheel(bool up, int x, int y) {
  const DialState& s = ws_.state();
  if (!canStep() || !s.drawingFocused || !bitmap().contains(x, y)) return;
  if (scaleHeight(up ? kHeightFactor : 1 / kHeightFactor)) commitStep(false);
}

}  // namespace helvor
