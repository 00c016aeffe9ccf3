// The keyboard, the mouse and the wheel on a drawn dial: the drawing focus and its frame,
// the steps of the final shadow-caster and of the current instant, the drags, the wheel,
// the fields that show the new values, and the numbered image series.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "program_fixture.h"
#include "ui/model/drawing_interaction.h"

namespace helvor {
namespace {

using test::Program;

constexpr int kMargin = 20;  // "22" of the recording canvas (2 x 7 pixels) plus 6
constexpr double kSlot = 1.0 / 288;

// A horizontal dial of 100 mm drawn by "C&alculer", the main window active.
struct DrawnDial {
  Program p;

  DrawnDial() {
    p.start();
    p.typeHorizontalDial("100");
    redraw();
  }
  void redraw() {
    p.dialog().Button1Click();
    EXPECT_TRUE(p.state().solutionValid) << (p.host.boxes.empty() ? "" : p.host.boxes.back().text);
    p.dialog().setActive(false);
  }
  DrawingInteraction& drawing() { return p.model->interaction(); }
  DialogModel& dialog() { return p.dialog(); }
  DialState& state() { return p.state(); }
  const ViewMapping& view() { return p.model->drawing().view(); }

  // The dial's 100 mm over `pixels` pixels of the bitmap, between its margins.
  void showOver(int pixels) {
    const int side = pixels + 1 + 2 * kMargin;
    p.model->drawing().resizeBitmap(side, side);
  }
  // A click on the middle of the drawing.
  void focusDrawing() {
    drawing().mouseDown(MouseButton::Left, {}, view().width() / 2, view().height() / 2);
    drawing().mouseUp();
    ASSERT_TRUE(state().drawingFocused);
  }
  // The final shadow-caster typed in and the dial drawn again.
  void useCaster(const std::string& height, const std::string& x, const std::string& y) {
    dialog().click("Hautf");
    p.type("Gnomf", height);
    p.type("Gnomx", x);
    p.type("Gnomy", y);
    redraw();
  }
  // A key pressed with the keyboard focus on the drawing or, for Tab, where `focus` says.
  bool press(DrawingKey key) {
    return drawing().keyDown(key, {}, MainFocus::Elsewhere) == KeyOutcome::Handled;
  }
  KeyOutcome tab(MainFocus focus) { return drawing().keyDown(DrawingKey::Tab, {}, focus); }
};

// --- The drawing focus ---

TEST(DrawingFocus, TabGoesFromTheReportToTheCommentsToTheDrawingInItsRedFrame) {
  DrawnDial d;
  d.p.canvas.forget();
  EXPECT_EQ(d.tab(MainFocus::Elsewhere), KeyOutcome::Handled);
  EXPECT_TRUE(d.drawing().drawingFocused());
  EXPECT_FALSE(d.drawing().memosEnabled());
  EXPECT_EQ(d.p.canvas.drawings, 1);
  EXPECT_EQ(d.p.canvas.redPolylines, 1);  // the outer frame

  d.p.canvas.forget();
  EXPECT_EQ(d.tab(MainFocus::Elsewhere), KeyOutcome::FocusReport);
  EXPECT_FALSE(d.drawing().drawingFocused());
  EXPECT_TRUE(d.drawing().memosEnabled());
  EXPECT_EQ(d.p.canvas.drawings, 1);
  EXPECT_EQ(d.p.canvas.redPolylines, 0);

  EXPECT_EQ(d.tab(MainFocus::ReportMemo), KeyOutcome::FocusComments);
  EXPECT_FALSE(d.drawing().drawingFocused());
  EXPECT_EQ(d.tab(MainFocus::CommentsMemo), KeyOutcome::Handled);
  EXPECT_TRUE(d.drawing().drawingFocused());
}

TEST(DrawingFocus, TabBelongsToTheDialogWhileTheDialogIsActive) {
  DrawnDial d;
  d.dialog().setActive(true);
  EXPECT_EQ(d.tab(MainFocus::Elsewhere), KeyOutcome::NotHandled);
  EXPECT_FALSE(d.state().drawingFocused);
}

TEST(DrawingFocus, WithoutADrawingTabNeverFocusesADisabledMemo) {
  DrawnDial d;
  d.focusDrawing();
  // A changed latitude blanks the drawing: it gives up the keyboard with it.
  d.p.type("Lat", "40");
  EXPECT_FALSE(d.state().solutionValid);
  EXPECT_FALSE(d.state().drawingFocused);
  EXPECT_TRUE(d.drawing().memosEnabled());
  // Tab then moves between the memos only, as the shared keys say.
  const KeyStroke tab{SharedKey::Tab, 0, false};
  EXPECT_EQ(d.tab(MainFocus::ReportMemo), KeyOutcome::NotHandled);
  EXPECT_EQ(commandShortcut(*d.p.model, tab, true, MainFocus::ReportMemo), KeyOutcome::FocusComments);

  // A solution lost without a blanked drawing (a recomputation that failed) leaves the
  // drawing focus behind: Tab enables the memos before it focuses one.
  d.state().drawingFocused = true;
  EXPECT_EQ(commandShortcut(*d.p.model, tab, true, MainFocus::Elsewhere), KeyOutcome::FocusReport);
  EXPECT_TRUE(d.drawing().memosEnabled());
  EXPECT_FALSE(d.state().drawingFocused);
}

TEST(DrawingFocus, APressOutsideTheDrawingOrWithAnotherButtonLeavesIt) {
  for (const auto& [button, outside] :
       {std::pair{MouseButton::Left, true}, std::pair{MouseButton::Right, false}}) {
    SCOPED_TRACE(outside ? "left press beside the drawing" : "right press on the drawing");
    DrawnDial d;
    d.focusDrawing();
    d.p.canvas.forget();
    const int x = outside ? d.view().width() : d.view().width() / 2;
    d.drawing().mouseDown(button, {}, x, 10);
    EXPECT_FALSE(d.state().drawingFocused);
    EXPECT_FALSE(d.drawing().dragging());
    EXPECT_TRUE(d.drawing().memosEnabled());
    EXPECT_EQ(d.p.canvas.drawings, 1);  // the frame back in black
    EXPECT_EQ(d.p.canvas.redPolylines, 0);
  }
}

TEST(DrawingFocus, KeysDoNothingOutsideTheDrawingFocusOrOnTheDesktopDial) {
  DrawnDial d;
  d.p.canvas.forget();
  EXPECT_FALSE(d.press(DrawingKey::Right));
  EXPECT_EQ(d.state().finalGnomonX, 0);
  EXPECT_EQ(d.p.canvas.drawings, 0);

  d.focusDrawing();
  d.p.model->toggleDesktopMode();
  ASSERT_TRUE(d.state().desktopMode);
  EXPECT_FALSE(d.press(DrawingKey::Right));
  EXPECT_EQ(d.tab(MainFocus::Elsewhere), KeyOutcome::NotHandled);
  d.drawing().wheel(true, 30, 30);
  EXPECT_EQ(d.state().finalGnomonX, 0);
  EXPECT_EQ(d.state().finalGnomonHeight, 20);
}

// --- Keys ---

TEST(DrawingKeys, TheFootMovesAPixelButAtLeastAMillimetreAndStaysOnTheDial) {
  struct Case {
    int pixels;  // the 100 mm dial over this many pixels
    DrawingKey key;
    std::string startX, startY;
    double x, y;
  };
  const Case cases[] = {
      {250, DrawingKey::Right, "0", "0", 1, 0},      // 0.4 mm a pixel: 1 mm
      {250, DrawingKey::Left, "0", "0", -1, 0},      //
      {250, DrawingKey::Up, "0", "0", 0, 1},         // the dial's y grows upwards
      {250, DrawingKey::Down, "0", "0", 0, -1},      //
      {50, DrawingKey::Right, "0", "0", 2, 0},       // 2 mm a pixel: 2 mm
      {50, keypadKey(8), "0", "0", 0, 2},            // keypad 8 is Up
      {50, keypadKey(4), "0", "0", -2, 0},           // keypad 4 is Left
      {50, DrawingKey::Right, "49", "0", 50, 0},     // the right edge holds the foot
      {50, DrawingKey::Down, "0", "-49.5", 0, -50},  // as does the bottom edge
      {250, DrawingKey::Left, "-50", "0", -50, 0},   // already on the edge
      {250, DrawingKey::Right, "0.4", "0", 1, 0},    // 1.4 rounded to the millimetre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixels) + " px from (" + c.startX + ", " + c.startY + ")");
    DrawnDial d;
    if (c.startX != "0" || c.startY != "0") d.useCaster("20", c.startX, c.startY);
    d.showOver(c.pixels);
    ASSERT_DOUBLE_EQ(d.view().scaleX(), 100.0 / c.pixels);
    d.focusDrawing();
    d.p.canvas.forget();
    EXPECT_TRUE(d.press(c.key));
    EXPECT_DOUBLE_EQ(d.state().finalGnomonX, c.x);
    EXPECT_DOUBLE_EQ(d.state().finalGnomonY, c.y);
    // The final shadow-caster is in use and its fields show the foot.
    EXPECT_TRUE(d.dialog().checked("Hautf"));
    EXPECT_EQ(d.dialog().text("Gnomf"), "20");
    EXPECT_EQ(d.dialog().text("Gnomx"), showNumber(c.x));
    EXPECT_EQ(d.dialog().text("Gnomy"), showNumber(c.y));
    EXPECT_EQ(d.p.canvas.drawings, 1);
    EXPECT_EQ(d.p.canvas.redPolylines, 1);
    EXPECT_TRUE(d.state().modified);
  }
}

TEST(DrawingKeys, PageUpAndPageDownMakeTheCasterTenPercentTallerOrShorter) {
  struct Case {
    std::string start;
    DrawingKey key;
    std::vector<double> heights;  // after each press
    std::string shown;            // Gnomf at the end
  };
  const Case cases[] = {
      {"100", DrawingKey::PageUp, {110, 121, 133.1}, "133.1"},
      {"100", keypadKey(9), {110}, "110"},
      {"100", DrawingKey::PageDown, {90.9, 82.6}, "82.6"},  // 90.909 and 82.636 to 0.1 mm
      {"100", keypadKey(3), {90.9}, "90.9"},
      {"0.1", DrawingKey::PageDown, {0.1}, "0.1"},  // 0.09 rounds back to 0.1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    DrawnDial d;
    d.useCaster(c.start, "0", "0");
    d.focusDrawing();
    for (const double h : c.heights) {
      EXPECT_TRUE(d.press(c.key));
      EXPECT_DOUBLE_EQ(d.state().finalGnomonHeight, h);
    }
    EXPECT_EQ(d.dialog().text("Gnomf"), c.shown);
  }
}

TEST(DrawingKeys, ACasterThatWouldShrinkToNothingKeepsItsHeight) {
  DrawnDial d;
  d.useCaster("0.04", "0", "0");
  d.focusDrawing();
  d.p.canvas.forget();
  EXPECT_FALSE(d.press(DrawingKey::PageDown));  // 0.036 rounds to 0
  EXPECT_DOUBLE_EQ(d.state().finalGnomonHeight, 0.04);
  EXPECT_EQ(d.dialog().text("Gnomf"), "0.04");
  EXPECT_EQ(d.p.canvas.drawings, 0);
}

TEST(DrawingKeys, SpaceAndBackspaceStepTheTimeByFiveMinutesAroundMidnight) {
  struct Case {
    std::string start;
    DrawingKey key;
    int presses;
    double value;
    std::string shown;
  };
  const Case cases[] = {
      {"23:55:00", DrawingKey::Space, 1, 1, "00:00:00"},  // the end of the day, not wrapped
      {"23:55:00", DrawingKey::Space, 2, kSlot, "00:05:00"},
      {"23:57:30", DrawingKey::Space, 1, kSlot, "00:05:00"},  // slot 287.5 rounds to 288
      {"00:00:00", DrawingKey::Backspace, 1, 287 * kSlot, "23:55:00"},
      {"12:02:00", DrawingKey::Backspace, 1, 143 * kSlot, "11:55:00"},  // from the nearest slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    DrawnDial d;
    d.p.type("Hediur", c.start);
    d.p.model->menus().Ombre1Click();  // shows the shadow and draws again
    ASSERT_TRUE(d.state().solutionValid);
    d.dialog().setActive(false);
    d.focusDrawing();
    for (int i = 0; i < c.presses; ++i) EXPECT_TRUE(d.press(c.key));
    EXPECT_NEAR(d.state().instantTime[3], c.value, 1e-12);
    EXPECT_EQ(d.dialog().text("Hediur"), c.shown);
    EXPECT_EQ(d.dialog().text("Ahediur"), c.shown);
    EXPECT_EQ(d.dialog().text("Dadiur"), "01/01/2010");  // the date does not follow the time
  }
}

TEST(DrawingKeys, HomeAndEndNeedTheShadowOrTheDateArcAndSpaceTheShadow) {
  struct Case {
    bool shadow, dateArc;
    DrawingKey key;
    bool used;
    std::string date, longDate, time;
  };
  const Case cases[] = {
      {false, false, DrawingKey::End, false, "01/01/2010", "1 janvier 2010", "12:00:00"},
      {false, false, DrawingKey::Home, false, "01/01/2010", "1 janvier 2010", "12:00:00"},
      {false, false, DrawingKey::Space, false, "01/01/2010", "1 janvier 2010", "12:00:00"},
      {false, false, DrawingKey::Backspace, false, "01/01/2010", "1 janvier 2010", "12:00:00"},
      {false, true, DrawingKey::End, true, "03/01/2010", "3 janvier 2010", "12:00:00"},
      {false, true, keypadKey(7), true, "30/12/2009", "30 décembre 2009", "12:00:00"},
      {false, true, DrawingKey::Space, false, "01/01/2010", "1 janvier 2010", "12:00:00"},
      {true, false, DrawingKey::Home, true, "30/12/2009", "30 décembre 2009", "12:00:00"},
      {true, false, keypadKey(1), true, "03/01/2010", "3 janvier 2010", "12:00:00"},
      {true, false, DrawingKey::Space, true, "01/01/2010", "1 janvier 2010", "12:05:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shadow) + std::to_string(c.dateArc) + " " + c.date + " " + c.time);
    DrawnDial d;
    if (c.shadow) d.p.model->menus().Ombre1Click();
    if (c.dateArc) d.p.model->menus().MenDatClick();
    d.dialog().setActive(false);
    d.focusDrawing();
    d.p.canvas.forget();
    EXPECT_EQ(d.press(c.key), c.used);
    EXPECT_EQ(d.p.canvas.drawings, c.used ? 1 : 0);
    EXPECT_EQ(d.dialog().text("Dadiur"), c.date);
    EXPECT_EQ(d.dialog().text("Adadiur"), c.longDate);
    EXPECT_EQ(d.dialog().text("Hediur"), c.time);
  }
}

// --- Drags and the wheel ---

TEST(DrawingDrags, TheWholeHeightIsAYearOfTheDateAndTheWholeWidthADayOfTheTime) {
  struct Case {
    KeyModifiers held;
    std::string startTime;
    int dx, dy;
    std::string date, time;
  };
  // The dial over 240 pixels: a pixel is 365/240 days down, 6 minutes to the right.
  const Case cases[] = {
      {{.shift = true}, "12:00:00", 0, 240, "01/01/2011", "12:00:00"},                // a year later
      {{.shift = true}, "12:00:00", 0, -48, "20/10/2009", "12:00:00"},                // 73 days earlier
      {{.shift = true}, "12:00:00", 0, 1, "03/01/2010", "12:00:00"},                  // 1.52 days: 2
      {{.ctrl = true}, "12:00:00", 240, 0, "01/01/2010", "12:00:00"},                 // a day round
      {{.ctrl = true}, "12:00:00", -240, 0, "01/01/2010", "12:00:00"},                //
      {{.ctrl = true}, "20:00:00", 60, 0, "01/01/2010", "02:00:00"},                  // over midnight
      {{.ctrl = true}, "02:00:00", -60, 0, "01/01/2010", "20:00:00"},                 // back over it
      {{.ctrl = true}, "12:00:00", 1, 0, "01/01/2010", "12:06:00"},                   //
      {{.ctrl = true, .shift = true}, "12:00:00", 60, 60, "01/01/2010", "18:00:00"},  // Ctrl wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startTime + " by (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ")");
    DrawnDial d;
    d.p.type("Hediur", c.startTime);
    d.p.model->menus().Ombre1Click();
    d.dialog().setActive(false);
    d.showOver(240);
    const int x = c.dx < 0 ? 260 : kMargin;
    const int y = c.dy < 0 ? 260 : kMargin;
    d.drawing().mouseDown(MouseButton::Left, c.held, x, y);
    EXPECT_EQ(d.drawing().cursor(), c.held.ctrl ? CursorShape::SizeWestEast : CursorShape::SizeNorthSouth);
    d.drawing().mouseMove(x + c.dx, y + c.dy);
    d.drawing().mouseUp();
    EXPECT_EQ(d.dialog().text("Dadiur"), c.date);
    EXPECT_EQ(d.dialog().text("Hediur"), c.time);
    EXPECT_EQ(d.dialog().text("Ahediur"), c.time);
    EXPECT_EQ(d.state().finalGnomonX, 0);  // the caster stays
    EXPECT_FALSE(d.dialog().checked("Hautf"));
  }
}

// The drawing's height is a year and its width a day whatever its shape.  Over a drawing
// of 480 x 240 pixels between its margins, 240 rows down are a year and 240 columns half a
// day; over one of 240 x 480, 96 rows down are 73 days and 240 columns a whole day.
TEST(DrawingDrags, OnAWideOrTallDrawingTheHeightIsAYearAndTheWidthADay) {
  struct Case {
    int width, height;  // of the bitmap, margins included
    KeyModifiers held;
    int dx, dy;
    std::string date, time;
  };
  const int narrow = 240 + 1 + 2 * kMargin, wide = 480 + 1 + 2 * kMargin;
  const Case cases[] = {
      {wide, narrow, {.shift = true}, 0, 240, "01/01/2011", "12:00:00"},
      {narrow, wide, {.shift = true}, 0, 96, "15/03/2010", "12:00:00"},
      {narrow, wide, {.ctrl = true}, 240, 0, "01/01/2010", "12:00:00"},
      {narrow, wide, {.ctrl = true}, 60, 0, "01/01/2010", "18:00:00"},
      {wide, narrow, {.ctrl = true}, 240, 0, "01/01/2010", "00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    DrawnDial d;
    d.p.model->menus().Ombre1Click();
    d.dialog().setActive(false);
    d.p.model->drawing().resizeBitmap(c.width, c.height);
    d.drawing().mouseDown(MouseButton::Left, c.held, kMargin, kMargin);
    d.drawing().mouseMove(kMargin + c.dx, kMargin + c.dy);
    d.drawing().mouseUp();
    EXPECT_EQ(d.dialog().text("Dadiur"), c.date);
    EXPECT_EQ(d.dialog().text("Hediur"), c.time);
  }
}

TEST(DrawingDrags, TwoHalfWidthsOfTheTimeDragGoThroughMidnightBackToNoon) {
  DrawnDial d;
  d.p.model->menus().Ombre1Click();
  d.dialog().setActive(false);
  d.showOver(240);
  d.drawing().mouseDown(MouseButton::Left, {.ctrl = true}, kMargin, 100);
  d.drawing().mouseMove(kMargin + 120, 100);
  EXPECT_EQ(d.state().instantTime[3], 1);
  EXPECT_EQ(d.dialog().text("Hediur"), "00:00:00");
  d.drawing().mouseMove(kMargin + 240, 100);
  EXPECT_DOUBLE_EQ(d.state().instantTime[3], 0.5);
  EXPECT_EQ(d.dialog().text("Dadiur"), "01/01/2010");
}

TEST(DrawingDrags, TheFreeDragMovesTheFootWithThePointerAndKeepsItOnTheDial) {
  DrawnDial d;
  d.showOver(240);  // 5/12 mm a pixel
  d.drawing().mouseDown(MouseButton::Left, {}, 140, 140);
  EXPECT_EQ(d.drawing().cursor(), CursorShape::SizeAll);
  EXPECT_TRUE(d.state().drawingFocused);
  d.drawing().mouseMove(152, 164);  // 12 pixels right, 24 down
  EXPECT_DOUBLE_EQ(d.state().finalGnomonX, 5);
  EXPECT_DOUBLE_EQ(d.state().finalGnomonY, -10);
  EXPECT_TRUE(d.dialog().checked("Hautf"));
  EXPECT_EQ(d.dialog().text("Gnomx"), "5");
  EXPECT_EQ(d.dialog().text("Gnomy"), "-10");
  d.drawing().mouseMove(153, 164);  // 0.4167 mm: to 0.1 mm
  EXPECT_DOUBLE_EQ(d.state().finalGnomonX, 5.4);
  d.drawing().mouseMove(5000, -5000);  // far beyond the window
  EXPECT_DOUBLE_EQ(d.state().finalGnomonX, 50);
  EXPECT_DOUBLE_EQ(d.state().finalGnomonY, 50);
  d.drawing().mouseUp();
  EXPECT_EQ(d.drawing().cursor(), CursorShape::Default);
  EXPECT_FALSE(d.drawing().dragging());
  EXPECT_TRUE(d.state().drawingFocused);  // the release keeps the focus
}

// A drag step redraws the dial and refreshes the dialog's fields once, nothing else; the
// report follows once the pointer rests or the button is released.
TEST(DrawingDrags, TheReportIsWrittenOnceTheDragPausesOrEnds) {
  for (const KeyModifiers held : {KeyModifiers{}, KeyModifiers{.ctrl = true}, KeyModifiers{.shift = true}}) {
    SCOPED_TRACE(held.ctrl ? "time drag" : held.shift ? "date drag" : "free drag");
    DrawnDial d;
    d.p.model->menus().Ombre1Click();
    d.dialog().setActive(false);
    d.showOver(240);
    d.drawing().mouseDown(MouseButton::Left, held, 140, 140);
    const std::string before = d.p.model->reportMemo();
    test::RecordingHost& host = d.p.host;
    // The first step of a free drag makes the final caster the one in use, once: the
    // dialog's controls change with it.
    d.drawing().mouseMove(140, 146);
    host.memoRefreshes = host.controlRefreshes = host.fieldValueRefreshes = 0;
    host.timersStarted.clear();
    for (int step = 1; step <= 3; ++step) {
      d.p.canvas.forget();
      d.drawing().mouseMove(140 + 12 * step, 140 + 24 * step);
      EXPECT_EQ(d.p.canvas.drawings, 1);
      EXPECT_EQ(host.fieldValueRefreshes, step);
    }
    EXPECT_EQ(host.controlRefreshes, 0);
    EXPECT_EQ(host.memoRefreshes, 0);
    EXPECT_EQ(d.p.model->reportMemo(), before);
    ASSERT_FALSE(host.timersStarted.empty());
    EXPECT_EQ(host.timersStarted.back().first, kDragPauseTimer);

    // The pointer rests: the report of the dial where it stands, once.
    d.drawing().dragPaused();
    EXPECT_EQ(host.memoRefreshes, 1);
    const std::string paused = d.p.model->reportMemo();
    EXPECT_NE(paused, before);
    d.drawing().dragPaused();
    EXPECT_EQ(host.memoRefreshes, 1);
    d.p.model->drawing().drawDial(true, false, true);
    EXPECT_EQ(d.p.model->reportMemo(), paused);

    // One more step, then the release writes its report.
    d.drawing().mouseMove(200, 220);
    EXPECT_EQ(host.memoRefreshes, 2);  // the redraw just above
    d.drawing().mouseUp();
    EXPECT_EQ(host.memoRefreshes, 3);
    EXPECT_NE(d.p.model->reportMemo(), paused);
  }
}

TEST(DrawingDrags, CtrlPressedDuringAFreeDragDragsTheTimeFromTheNextMoveOn) {
  DrawnDial d;
  d.p.model->menus().Ombre1Click();
  d.dialog().setActive(false);
  d.showOver(240);
  d.drawing().mouseDown(MouseButton::Left, {}, 140, 140);
  d.drawing().mouseMove(152, 140);
  EXPECT_DOUBLE_EQ(d.state().finalGnomonX, 5);

  EXPECT_EQ(d.drawing().keyDown(DrawingKey::Other, {.ctrl = true}, MainFocus::Elsewhere),
            KeyOutcome::NotHandled);  // Ctrl itself
  EXPECT_EQ(d.drawing().cursor(), CursorShape::SizeWestEast);
  d.drawing().mouseMove(212, 140);  // 60 pixels: 6 hours
  EXPECT_EQ(d.dialog().text("Hediur"), "18:00:00");
  EXPECT_DOUBLE_EQ(d.state().finalGnomonX, 5);

  d.drawing().keyUp({});
  EXPECT_EQ(d.drawing().cursor(), CursorShape::SizeAll);
  d.drawing().mouseMove(212, 164);
  EXPECT_DOUBLE_EQ(d.state().finalGnomonY, -10);
  EXPECT_EQ(d.dialog().text("Hediur"), "18:00:00");
}

TEST(DrawingDrags, ADateOrTimeDragWithoutWhatItMovesChangesNothingButTheModifiedMark) {
  DrawnDial d;
  d.showOver(240);
  d.state().modified = false;
  d.p.canvas.forget();
  d.drawing().mouseDown(MouseButton::Left, {.ctrl = true}, 100, 100);
  d.drawing().mouseMove(160, 100);
  d.drawing().keyDown(DrawingKey::Other, {.shift = true}, MainFocus::Elsewhere);
  d.drawing().mouseMove(160, 160);
  EXPECT_EQ(d.dialog().text("Hediur"), "12:00:00");
  EXPECT_EQ(d.dialog().text("Dadiur"), "01/01/2010");
  EXPECT_EQ(d.p.canvas.drawings, 1);  // only the red frame of the press
  EXPECT_TRUE(d.state().modified);
}

TEST(DrawingDrags, NoDragStartsWithoutADrawnDial) {
  DrawnDial d;
  d.p.type("Lat", "40");
  ASSERT_FALSE(d.state().solutionValid);
  d.drawing().mouseDown(MouseButton::Left, {}, 100, 100);
  EXPECT_FALSE(d.drawing().dragging());
  EXPECT_EQ(d.drawing().cursor(), CursorShape::Default);
  EXPECT_FALSE(d.state().drawingFocused);
  d.drawing().mouseMove(200, 200);
  EXPECT_EQ(d.state().finalGnomonX, 0);
}

TEST(DrawingWheel, ANotchOverTheFocusedDrawingMakesTheCasterTenPercentTallerOrShorter) {
  struct Case {
    bool focused, up;
    int x, y;  // a negative coordinate counts from the bitmap's far edge
    double height;
  };
  const Case cases[] = {
      {true, true, 100, 100, 22},  {true, false, 100, 100, 18.2},  // 18.18 to 0.1 mm
      {false, true, 100, 100, 20}, {true, true, 0, 0, 22},         // the corner pixel is on it
      {true, true, -1, 100, 20},   {true, true, 100, -1, 20},      // just beyond its edges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    DrawnDial d;
    if (c.focused) d.focusDrawing();
    const int x = c.x < 0 ? d.view().width() : c.x;
    const int y = c.y < 0 ? d.view().height() : c.y;
    d.drawing().wheel(c.up, x, y);
    EXPECT_DOUBLE_EQ(d.state().finalGnomonHeight, c.height);
    if (c.height != 20) {
      EXPECT_EQ(d.dialog().text("Gnomf"), showNumber(c.height));
    }
  }
}

// --- The image series ---

TEST(ImageSeries, FiveArrowPressesWriteFiveNumberedImages) {
  DrawnDial d;
  d.dialog().setChecked("Sequ", true);
  d.p.type("NomFic", d.p.folder.path("img"));
  d.focusDrawing();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(d.press(DrawingKey::Right));
  for (const char* name : {"img000.bmp", "img001.bmp", "img002.bmp", "img003.bmp", "img004.bmp"})
    EXPECT_EQ(test::readFile(d.p.folder.path(name)).substr(0, 2), "BM") << name;
  EXPECT_FALSE(std::filesystem::exists(d.p.folder.path("img005.bmp")));
  EXPECT_EQ(d.dialog().sequenceCounter(), 5);
  EXPECT_TRUE(d.p.host.boxes.empty());

  // Neither the drags nor the wheel add images.
  d.drawing().mouseDown(MouseButton::Left, {}, 100, 100);
  d.drawing().mouseMove(110, 100);
  d.drawing().mouseUp();
  d.drawing().wheel(true, 100, 100);
  EXPECT_EQ(d.dialog().sequenceCounter(), 5);

  // Unchecking the option starts the series again.
  d.dialog().setChecked("Sequ", false);
  EXPECT_EQ(d.dialog().sequenceCounter(), 0);
  EXPECT_TRUE(d.press(DrawingKey::Right));
  EXPECT_EQ(d.dialog().sequenceCounter(), 0);

  // Beyond 999 the number takes the digits it needs.
  d.dialog().setChecked("Sequ", true);
  d.dialog().setSequenceCounter(1000);
  EXPECT_TRUE(d.press(DrawingKey::Right));
  EXPECT_TRUE(std::filesystem::exists(d.p.folder.path("img1000.bmp")));
}

TEST(ImageSeries, AnImageThatCannotBeWrittenIsReportedAndKeepsItsNumber) {
  DrawnDial d;
  d.dialog().setChecked("Sequ", true);
  const std::string missing = d.p.folder.path("absent/img");
  d.p.type("NomFic", missing);
  d.focusDrawing();
  EXPECT_TRUE(d.press(DrawingKey::Up));
  EXPECT_DOUBLE_EQ(d.state().finalGnomonY, 1);  // the step itself is made
  ASSERT_EQ(d.p.host.boxes.size(), 1u);
  EXPECT_EQ(d.p.host.boxes[0].text.rfind(missing + "000.bmp : ", 0), 0u) << d.p.host.boxes[0].text;
  EXPECT_EQ(d.p.host.boxes[0].icon, MsgIcon::Error);
  EXPECT_EQ(d.dialog().sequenceCounter(), 0);

  d.p.type("NomFic", d.p.folder.path("img"));
  EXPECT_TRUE(d.press(DrawingKey::Up));
  EXPECT_TRUE(std::filesystem::exists(d.p.folder.path("img000.bmp")));
  EXPECT_EQ(d.dialog().sequenceCounter(), 1);
}

// --- Any sequence of events ---

// Keys, wheel notches, presses, drags and window sizes at random on a tiny, a usual and a
// huge dial: every value stays a number, the caster keeps a height and its foot the dial.
TEST(DrawingRobustness, AnySequenceOfEventsKeepsTheDialWhole) {
  for (const char* side : {"0.01", "100", "1e7"}) {
    SCOPED_TRACE(side);
    Program p;
    p.start();
    p.typeHorizontalDial(side);
    p.dialog().Button1Click();
    p.dialog().setActive(false);
    p.model->menus().Ombre1Click();
    DrawingInteraction& drawing = p.model->interaction();
    DialState& s = p.state();
    ASSERT_TRUE(s.solutionValid);
    p.canvas.forget();
    std::mt19937 random(7);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 600; ++i) {
      const KeyModifiers held{pick(3) == 0, pick(3) == 0, false};
      const int x = pick(900) - 100;
      const int y = pick(900) - 100;
      switch (pick(8)) {
        case 0:
        case 1:
          drawing.keyDown(static_cast<DrawingKey>(pick(12)), held, static_cast<MainFocus>(pick(3)));
          break;
        case 2:
          drawing.keyUp(held);
          break;
        case 3:
          drawing.mouseDown(static_cast<MouseButton>(pick(3)), held, x, y);
          break;
        case 4:
        case 5:
          drawing.mouseMove(x, y);
          break;
        case 6:
          if (pick(2) == 0)
            drawing.mouseUp();
          else
            drawing.wheel(pick(2) == 0, x, y);
          break;
        default:
          p.model->FormResize(pick(1500) + 50, pick(1000) + 20);
          break;
      }
      ASSERT_TRUE(std::isfinite(s.finalGnomonX) && std::isfinite(s.finalGnomonY)) << i;
      ASSERT_GE(s.finalGnomonX, s.dialXMin) << i;
      ASSERT_LE(s.finalGnomonX, s.dialXMax) << i;
      ASSERT_GE(s.finalGnomonY, s.dialYMin) << i;
      ASSERT_LE(s.finalGnomonY, s.dialYMax) << i;
      ASSERT_TRUE(std::isfinite(s.finalGnomonHeight) && s.finalGnomonHeight > 0) << i;
      ASSERT_TRUE(s.instantTime[3] >= 0 && s.instantTime[3] <= 1) << i;
      ASSERT_TRUE(std::isfinite(s.instantDate[3])) << i;
    }
    EXPECT_GT(p.canvas.drawings, 100);  // the events did reach the dial
    for (const char* field : {"Gnomf", "Gnomx", "Gnomy", "Dadiur", "Hediur"}) {
      const std::string text = p.dialog().text(field);
      EXPECT_EQ(text.find("Nan"), std::string::npos) << field;
      EXPECT_EQ(text.find("Inf"), std::string::npos) << field;
    }
  }
}

}  // namespace
}  // namespace helvor
