/*
 * The window rules declared in the header, and the Model's switch into and out of the desktop
 * dial. `enterDesktop` checks the dial, records the normal window, hides both windows and places
 * the compact one with `placeDesktopDial`, then starts the clock timer. `leaveDesktop` records the
 * compact window, restores the normal bounds and shows the windows in the order that the recorded
 * state code gives. `recordDesktopGeometry` serves both directions and writes the geometry file
 * beside a named dial.
 */
#include "ui/model/desktop_mode.h"

#include <algorithm>
#include <cstdint>

#include "core/help_page.h"
#include "files/window_title.h"
#include "ui/model/model.h"
#include "ui/model/screen_drawing.h"
#include "ui/model/window_layout.h"

namespace helvor {

namespace {
// The desktop clock's timer period: 20000 ms, so it fires every 20 seconds.
constexpr int kDesktopClockMs = 20000;
}  // namespace

int windowStateCode(bool dialogVisible, bool dialogActive, bool maximized) {
  // For example, a visible and active dialog with a maximized main window gives 4 + 2 + 1 = 7.
  int code = 0;
  if (dialogVisible) {
    code += 4;
    if (dialogActive) code += 2;
  }
  if (maximized) code += 1;
  return code;
}

bool wasMaximized(int windowStateCode) {
  // Odd codes mean maximized: 7 gives true, 6 gives false.
  return windowStateCode % 2 != 0;
}

namespace {

// Whether a recorded window is usable on the screen; computed on 64 bits, since the
// numbers come from a file and may be anything an int holds.
bool usableBounds(const WindowBounds& b, MinimumSize minimum, ScreenSize screen) {
  // On 64 bits, left + width cannot overflow: with `int`, left = INT_MAX and width = 10 would.
  const std::int64_t left = b.left, top = b.top, width = b.width, height = b.height;
  const bool sized =
      width >= minimum.width && height >= minimum.height && width <= screen.width && height <= screen.height;
  // At least one pixel must overlap the screen on each axis.
  const bool onScreen = left < screen.width && left + width > 0 && top < screen.height && top + height > 0;
  return sized && onScreen;
}

}  // namespace

DesktopPlacement placeDesktopDial(const WindowGeometry& recorded, MinimumSize minimum, ScreenSize screen) {
  // A screen of at least 1 keeps each clamp's upper bound from falling below its lower bound of 0.
  screen.width = std::max(screen.width, 1);
  screen.height = std::max(screen.height, 1);
  minimum.width = std::clamp(minimum.width, 0, screen.width);
  minimum.height = std::clamp(minimum.height, 0, screen.height);
  const WindowBounds desktop{recorded.leftDesktop, recorded.topDesktop, recorded.widthDesktop,
                             recorded.heightDesktop};
  if (usableBounds(desktop, minimum, screen)) return {desktop, minimum};
  // A default-constructed geometry supplies the start size of the desktop dial.
  const WindowGeometry start;
  const WindowBounds placedByDefault{recorded.leftNormal, recorded.topNormal, start.widthDesktop,
                                     start.heightDesktop};
  return {keepOnScreen(placedByDefault, {0, 0, screen.width, screen.height}, minimum.width, minimum.height),
          minimum};
}

ReturnOrder returnOrder(int windowStateCode) {
  // Below 4, the dialog was hidden. Code 7 gives MainThenDialog (7 % 4 = 3), 5 gives
  // DialogThenMain (5 % 4 = 1), and 1 gives MainOnly.
  if (windowStateCode % 8 < 4) return ReturnOrder::MainOnly;
  if (windowStateCode % 4 < 2) return ReturnOrder::DialogThenMain;
  return ReturnOrder::MainThenDialog;
}

// --- The mode change of the model ---

bool Model::recordDesktopGeometry() {
  DialState& s = dial_.state;
  WindowGeometry& g = geometry_;
  const bool named = !s.currentFileName.empty();
  // An unnamed dial keeps its geometry only in memory for the run.
  const std::string path = named ? desktopFileName(s.currentFileName) : std::string();
  if (s.desktopMode) {
    g.leftDesktop = frame_.bounds.left;
    g.topDesktop = frame_.bounds.top;
    g.widthDesktop = frame_.bounds.width;
    g.heightDesktop = frame_.bounds.height;
    g.stayOnTop = s.display.TjsVisible1.checked ? 1 : 0;
  } else {
    // On the first entry of the run, the desktop position starts at the normal window's; a stored
    // geometry file read just after may replace it.
    if (!desktopPositionSet_) {
      g.leftDesktop = frame_.bounds.left;
      g.topDesktop = frame_.bounds.top;
      desktopPositionSet_ = true;
    }
    // The desktop geometry stored beside the dial is taken over.
    if (named && readGeometryFile(dial_, path, g) == DesktopFileStatus::Refused) return false;
    // The code is taken before `maximized` is cleared, since it records that state.
    g.windowState = windowStateCode(dialog_.visible(), dialog_.active(), frame_.maximized);
    // A maximized window is restored so that its normal bounds are the ones recorded.
    frame_.maximized = false;
    g.leftNormal = frame_.bounds.left;
    g.topNormal = frame_.bounds.top;
    g.widthNormal = frame_.bounds.width;
    g.heightNormal = frame_.bounds.height;
    g.minWidthNormal = frame_.minWidth;
    g.minHeightNormal = frame_.minHeight;
  }
  if (named) writeGeometryFile(dial_, path, g);
  return true;
}

void Model::showTopLevelMenus(bool visible) {
  for (const MenuItem* item : menus_.children("")) menus_.setVisible(item->name, visible);
}

void Model::enterDesktop() {
  DialState& s = dial_.state;
  if (!s.solutionValid) {
    dial_.errorBox(dial_.msg(Msg::DialNotDrawn), help::DesktopDial);
    return;
  }
  // The dial's desktop file is checked before anything is recorded, so a refusal leaves everything
  // unchanged.
  if (!s.currentFileName.empty() && !checkDesktopFile(dial_, desktopFileName(s.currentFileName))) return;
  if (!recordDesktopGeometry()) return;
  dialog_.hide();
  frame_.visible = false;
  dial_.host.setTitle(desktopTitle(s.modified, s.currentFileName));
  frame_.compact = true;
  showTopLevelMenus(false);
  s.desktopMode = true;
  measureMargin(true);
  frame_.acceptsDroppedFiles = false;
  // The margin comes from the screen drawing when there is one, else from the start margin.
  const int margin =
      screenDrawing_ ? screenDrawing_->drawing().view().marginPx() : ViewMapping::kStartMarginPx;
  const DesktopPlacement placement = placeDesktopDial(
      geometry_, desktopMinimumSize(s.dialXMax - s.dialXMin, s.dialYMax - s.dialYMin, margin), screen_);
  frame_.minWidth = placement.minimum.width;
  frame_.minHeight = placement.minimum.height;
  frame_.bounds = placement.bounds;
  // Only a recorded 1 turns "Toujours visible" on; otherwise its check mark is left as it is.
  if (geometry_.stayOnTop == 1) {
    s.display.TjsVisible1.checked = true;
    frame_.stayOnTop = true;
  }
  dial_.host.startTimer(kDesktopClockTimer, kDesktopClockMs);
  frame_.visible = true;
  dialog_.mainWindowToFront();
  dial_.host.refreshControls();
  // Shown, the compact window fills its whole client area with the drawing.
  fitDesktopDrawing(frame_.bounds.width, frame_.bounds.height);
}

void Model::leaveDesktop() {
  DialState& s = dial_.state;
  frame_.visible = false;
  dial_.host.stopTimer(kDesktopClockTimer);
  // Called while `desktopMode` is still true, so the compact window's bounds are recorded.
  // Clearing the mode first would record the normal window instead. The result is ignored, so
  // leaving always goes on.
  recordDesktopGeometry();
  s.desktopMode = false;
  frame_.stayOnTop = false;  // "Toujours visible" keeps its check mark
  measureMargin(false);
  frame_.compact = false;
  frame_.minWidth = geometry_.minWidthNormal;
  frame_.minHeight = geometry_.minHeightNormal;
  frame_.bounds = {geometry_.leftNormal, geometry_.topNormal, geometry_.widthNormal, geometry_.heightNormal};
  // The normal bounds and the maximized state come from what the entry recorded.
  frame_.maximized = wasMaximized(geometry_.windowState);
  frame_.acceptsDroppedFiles = true;
  showTopLevelMenus(true);
  // The language menu follows the configuration rather than the blanket showing of the top-level
  // menus.
  menus_.setVisible("Langage1", configuration_.languageMenuVisible);
  dial_.host.setTitle(windowTitle(dial_.catalog, s.modified, s.currentFileName));
  workspace_.drawing().fitDrawing();
  switch (returnOrder(geometry_.windowState)) {
    case ReturnOrder::MainOnly:
      frame_.visible = true;
      dialog_.mainWindowToFront();
      break;
    case ReturnOrder::DialogThenMain:
      dialog_.show(-1);
      frame_.visible = true;
      dialog_.mainWindowToFront();
      break;
    case ReturnOrder::MainThenDialog:
      frame_.visible = true;
      dialog_.show(-1);
      break;
  }
  dial_.host.refreshControls();
}

void Model::toggleDesktopMode() {
  if (dial_.state.desktopMode)
    leaveDesktop();
  else
    enterDesktop();
}

void Model::enterDesktopMode() {
  if (!dial_.state.desktopMode) enterDesktop();
}

void Model::CadBur1Click() {
  // The field being edited is committed first, so a typed value takes part in the switch.
  commitEditedField();
  toggleDesktopMode();
}

void Model::RetHelvor1Click() {
  commitEditedField();
  toggleDesktopMode();
}

void Model::TjsVisible1Click() {
  Toggle& onTop = dial_.state.display.TjsVisible1;
  onTop.checked = !onTop.checked;
  // Staying on top applies only in desktop mode; outside it, the check mark is kept for the next
  // entry.
  frame_.stayOnTop = onTop.checked && dial_.state.desktopMode;
  dial_.host.refreshControls();
}

}  // namespace helvor
