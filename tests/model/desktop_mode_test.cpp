// The desktop dial: entering and leaving it with the window's geometries, its file beside
// the dial's data file, and its refusals.

#include "ui/model/desktop_mode.h"

#include <gtest/gtest.h>

#include <climits>

#include "program_fixture.h"

namespace helvor {
namespace {

using test::Program;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(DesktopRules, TheWindowStateCodeAndTheOrderOfReturn) {
  struct Case {
    bool dialogVisible, dialogActive, maximized;
    int code;
    ReturnOrder order;
  };
  for (const Case& c : {Case{false, false, false, 0, ReturnOrder::MainOnly},
                        Case{false, true, true, 1, ReturnOrder::MainOnly},
                        Case{true, false, false, 4, ReturnOrder::DialogThenMain},
                        Case{true, true, false, 6, ReturnOrder::MainThenDialog},
                        Case{true, true, true, 7, ReturnOrder::MainThenDialog}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(windowStateCode(c.dialogVisible, c.dialogActive, c.maximized), c.code);
    EXPECT_EQ(returnOrder(c.code), c.order);
    EXPECT_EQ(wasMaximized(c.code), c.maximized);
  }
  // The start value of a geometry never recorded: the dialog comes back behind.
  EXPECT_EQ(returnOrder(100), ReturnOrder::DialogThenMain);
  EXPECT_EQ(returnOrder(-1), ReturnOrder::MainOnly);
}

TEST(DesktopRules, AWindowTooLargeForTheScreenOrItsMinimumIsPlacedByDefault) {
  WindowGeometry recorded;
  recorded.leftNormal = 1900;
  recorded.topNormal = -40;
  recorded.widthDesktop = 2500;
  // A dial 20 times wider than high: its minimum is wider than the 1920 x 1080 screen.
  const DesktopPlacement placement = placeDesktopDial(recorded, {3000, 126}, {1920, 1080});
  EXPECT_EQ(placement.minimum.width, 1920);
  EXPECT_EQ(placement.minimum.height, 126);
  // The start size 160 x 160 grown to the minimum, moved onto the screen.
  EXPECT_EQ(placement.bounds, (WindowBounds{0, 0, 1920, 160}));
}

// A rectangular horizontal dial 200 mm wide and 100 mm high, drawn, with the dialog active
// in front of a maximized main window.  Each character is 5 pixels wide: the margin is
// 10 + 6 = 16 in the normal window and 10 + 4 = 14 in the desktop dial.
class Desktop : public ::testing::Test {
 protected:
  Program p;
  WindowFrame& frame = p.model->frame();
  WindowGeometry& geometry = p.model->geometry();

  void SetUp() override {
    p.canvas.charWidth = 5;
    p.start();
    p.model->Timer2Timer();
    p.typeRectangularHorizontalDial("100", "200");
    p.dialog().Button1Click();
    ASSERT_TRUE(p.state().solutionValid);
    frame.maximized = true;
    // The compact window 229 pixels wide: 200 pixels for the dial's 200 mm.
    geometry.widthDesktop = 229;
    p.canvas.forget();
  }
  std::string saveAs(const std::string& name) {
    const std::string path = p.folder.path(name);
    p.host.saveAnswers.push_back(path);
    p.model->Sauver1Click();
    return path;
  }
};

TEST_F(Desktop, ADialNotDrawnCannotBecomeADesktopDial) {
  p.type("Cotel", "");
  ASSERT_FALSE(p.state().solutionValid);
  p.host.clear();
  p.model->CadBur1Click();
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_EQ(p.host.boxes[0].text, "Le cadran n'est pas tracé");
  EXPECT_EQ(p.host.boxes[0].helpContext, 14);
  EXPECT_FALSE(p.state().desktopMode);
  EXPECT_FALSE(frame.compact);
}

TEST_F(Desktop, OnlyTheDesktopDialPopsUpItsMenuOnARightClick) {
  EXPECT_FALSE(p.model->popsUpMenu());
  p.model->CadBur1Click();
  ASSERT_TRUE(p.state().desktopMode);
  EXPECT_TRUE(p.model->popsUpMenu());
  p.model->RetHelvor1Click();
  EXPECT_FALSE(p.model->popsUpMenu());
}

TEST_F(Desktop, EnteringShowsOnlyTheDrawingWhereTheMainWindowWas) {
  p.model->CadBur1Click();
  EXPECT_TRUE(p.host.boxes.empty());
  EXPECT_TRUE(p.state().desktopMode);
  EXPECT_EQ(p.host.title, "* ");
  EXPECT_FALSE(p.dialog().visible());
  EXPECT_TRUE(frame.visible && frame.compact);
  EXPECT_FALSE(frame.acceptsDroppedFiles);
  for (const MenuItem* item : p.model->menus().children("")) EXPECT_FALSE(item->visible) << item->name;
  EXPECT_EQ(p.host.timersStarted.back(), (std::pair<int, int>{1, 20000}));
  // The first desktop dial of the run stands where the main window stood.
  EXPECT_EQ(frame.bounds, (WindowBounds{543, 194, 229, 160}));
  // 200 x 100 mm with a margin of 14: 9 * 14 = 126 high, round(97 * 2) + 29 = 223 wide.
  EXPECT_EQ(frame.minWidth, 223);
  EXPECT_EQ(frame.minHeight, 126);
  EXPECT_EQ(p.model->drawing().view().marginPx(), 14);
  // The drawing fills the compact window: 229 - 29 = 200 pixels for 200 mm.
  EXPECT_EQ(p.canvas.width, 229);
  EXPECT_EQ(p.canvas.height, 29 + 100);
  EXPECT_EQ(p.canvas.drawings, 1);
  // What the normal window was is recorded: dialog visible and active, maximized.
  EXPECT_EQ(geometry.windowState, 7);
  EXPECT_EQ(geometry.leftNormal, 543);
  EXPECT_EQ(geometry.widthNormal, 834);
  EXPECT_EQ(geometry.minWidthNormal, 627);
  EXPECT_EQ(geometry.minHeightNormal, 484);
}

TEST_F(Desktop, TheClockAndTheResizeRedrawTheDesktopDialOnly) {
  p.model->Timer1Timer();
  EXPECT_EQ(p.canvas.drawings, 0);
  p.model->CadBur1Click();
  p.canvas.forget();
  const int repaints = p.host.repaints;
  p.model->Timer1Timer();
  EXPECT_EQ(p.canvas.drawings, 1);
  EXPECT_EQ(p.host.repaints, repaints + 1);
  // A taller window: the width limits the dial, 301 - 29 = 272 pixels for 200 mm.
  p.model->FormResize(301, 400);
  EXPECT_EQ(p.canvas.width, 301);
  EXPECT_EQ(p.canvas.height, 29 + 136);
}

TEST_F(Desktop, LeavingBringsBackTheWindowsAsTheyWere) {
  p.model->CadBur1Click();
  frame.bounds = {10, 20, 300, 250};  // the user moves and resizes the desktop dial
  p.model->RetHelvor1Click();
  EXPECT_FALSE(p.state().desktopMode);
  EXPECT_EQ(p.host.timersStopped.back(), 1);
  EXPECT_EQ(p.host.title, "Helvorf * ");
  EXPECT_FALSE(frame.compact);
  EXPECT_TRUE(frame.acceptsDroppedFiles);
  EXPECT_EQ(frame.bounds, (WindowBounds{543, 194, 834, 691}));
  EXPECT_TRUE(frame.maximized);
  EXPECT_EQ(frame.minWidth, 627);
  EXPECT_TRUE(p.model->menus().visible("Fichier1"));
  EXPECT_FALSE(p.model->menus().visible("Langage1"));  // no language configured
  // The dialog was the active window: it comes back in front.
  EXPECT_TRUE(p.dialog().visible());
  EXPECT_TRUE(p.dialog().active());
  EXPECT_EQ(p.model->drawing().view().marginPx(), 16);
  EXPECT_TRUE(p.state().solutionValid);
  // The next desktop dial of the run stands where the last one was left.
  EXPECT_EQ(geometry.leftDesktop, 10);
  p.model->CadBur1Click();
  EXPECT_EQ(frame.bounds, (WindowBounds{10, 20, 300, 250}));
}

TEST_F(Desktop, TheDialogComesBackAsItWasLeft) {
  struct Case {
    bool visible, active;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(4 * c.visible + 2 * c.active);
    if (c.visible)
      p.dialog().show(-1);
    else
      p.dialog().hide();
    p.dialog().setActive(c.active);
    p.model->CadBur1Click();
    EXPECT_FALSE(p.dialog().visible());
    const int requests = p.dialog().frontRequests();
    p.model->RetHelvor1Click();
    EXPECT_TRUE(frame.visible);
    EXPECT_EQ(p.dialog().visible(), c.visible);
    EXPECT_EQ(p.dialog().active(), c.active);
    // The window that ends in front is brought there, whatever the window manager did
    // with the windows shown on the way (the main window, when the dialog is not active).
    EXPECT_GT(p.dialog().frontRequests(), requests);
  }
}

TEST_F(Desktop, TheGeometriesGoToTheDesktopFileBesideTheDial) {
  saveAs("mur.hvd");
  p.model->CadBur1Click();
  EXPECT_EQ(p.host.title, "  mur");
  const std::string hvb = p.folder.path("mur.hvb");
  const std::string entered = test::readFile(hvb);
  EXPECT_EQ(entered.substr(0, 11), "HelvorBur1\n");
  EXPECT_TRUE(contains(entered, "\n543 'Left normal\n")) << entered;
  EXPECT_TRUE(contains(entered, "\n7 'Maximized normal\n")) << entered;

  p.model->TjsVisible1Click();
  EXPECT_TRUE(frame.stayOnTop);
  frame.bounds = {10, 20, 300, 250};
  p.model->RetHelvor1Click();
  EXPECT_FALSE(frame.stayOnTop);
  EXPECT_TRUE(p.model->menus().checked("TjsVisible1"));
  const std::string left = test::readFile(hvb);
  EXPECT_TRUE(contains(left,
                       "\n10 'Left desktop\n20 'Top desktop\n300 'Width desktop\n250 'Height desktop\n"
                       "1 'StayOnTop desktop\n"))
      << left;

  // Another run of the program takes the desktop geometry from the file.
  p.model->Sauver1Click();
  p.model.reset();
  Program next;
  next.start();
  next.host.openAnswers.push_back(p.folder.path("mur.hvb"));
  next.model->Ouvrir1Click();
  EXPECT_TRUE(next.host.boxes.empty());
  EXPECT_TRUE(next.state().desktopMode);
  EXPECT_EQ(next.model->frame().bounds, (WindowBounds{10, 20, 300, 250}));
  EXPECT_TRUE(next.model->frame().stayOnTop);
  EXPECT_EQ(next.host.title, "  mur");
}

TEST_F(Desktop, ADesktopFileOfAnotherKindIsRefused) {
  saveAs("mur.hvd");
  p.folder.write("mur.hvb", "Helvor6\n");
  p.host.clear();
  p.model->CadBur1Click();
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_EQ(p.host.boxes[0].text, p.folder.path("mur.hvb") + " : format incorrect");
  EXPECT_EQ(p.host.boxes[0].helpContext, 15);
  EXPECT_FALSE(p.state().desktopMode);
  EXPECT_FALSE(frame.compact);
}

// Numbers of a desktop-dial file that would put the compact window off the screen, make it
// smaller than its minimum or larger than the screen, or overflow when added up: the
// window takes the default placement, the start size grown to the minimum (223 x 160) where
// the main window stands, and the drawing stays within it.
TEST_F(Desktop, UnusableNumbersOfTheDesktopFileGiveTheDefaultPlacement) {
  struct Case {
    const char* name;
    int left, top, width, height;
  };
  const WindowBounds placedByDefault{543, 194, 223, 160};
  for (const Case& c :
       {Case{"least integer width", 100, 100, INT_MIN, 300},
        Case{"least integer height", 100, 100, 300, INT_MIN},
        Case{"larger than the screen", 0, 0, 20000, 20000},
        Case{"smaller than the minimum", 100, 100, 100, 100},
        Case{"right of the screen", 5000, 100, 300, 250}, Case{"left of the screen", -400, 100, 300, 250},
        Case{"below the screen", 100, 1080, 300, 250}, Case{"above the screen", 100, -250, 300, 250},
        Case{"greatest integer left", INT_MAX, 100, 300, 250},
        Case{"least integer top", 100, INT_MIN, 300, 250}}) {
    SCOPED_TRACE(c.name);
    Program q;
    q.canvas.charWidth = 5;
    q.start();
    q.typeRectangularHorizontalDial("100", "200");
    q.dialog().Button1Click();
    ASSERT_TRUE(q.state().solutionValid);
    const std::string path = q.folder.path("mur.hvd");
    q.host.saveAnswers.push_back(path);
    q.model->Sauver1Click();
    WindowGeometry file;
    file.leftDesktop = c.left;
    file.topDesktop = c.top;
    file.widthDesktop = c.width;
    file.heightDesktop = c.height;
    q.folder.write("mur.hvb", desktopFileText(file));
    q.host.clear();
    q.model->CadBur1Click();
    EXPECT_TRUE(q.host.boxes.empty());
    EXPECT_TRUE(q.state().desktopMode);
    EXPECT_EQ(q.model->frame().bounds, placedByDefault);
    // 223 - 29 = 194 pixels for 200 mm across, 97 for 100 mm down.
    EXPECT_EQ(q.canvas.width, 223);
    EXPECT_EQ(q.canvas.height, 29 + 97);
  }
}

TEST_F(Desktop, AnyWindowSizeGivesADrawingWithinTheScreen) {
  p.model->CadBur1Click();
  // A window of no room at all: the bitmap keeps only its margins.
  p.model->FormResize(INT_MIN, INT_MIN);
  EXPECT_EQ(p.canvas.width, 29);
  EXPECT_EQ(p.canvas.height, 29);
  // A window far larger than the 1920 x 1080 screen: the drawing fills the screen's width,
  // 1920 - 29 = 1891 pixels for 200 mm, and about 945.5 for 100 mm down.
  p.model->FormResize(INT_MAX, INT_MAX);
  EXPECT_EQ(p.canvas.width, 29 + 1891);
  EXPECT_GE(p.canvas.height, 29 + 945);
  EXPECT_LE(p.canvas.height, 29 + 946);
}

TEST_F(Desktop, DroppedFilesAndNewDialsWaitForTheNormalWindow) {
  const std::string path = saveAs("mur.hvd");
  p.model->CadBur1Click();
  p.host.clear();
  p.model->Nouveau1Click();
  p.model->FormDropFiles({p.folder.path("absent.hvd")});
  EXPECT_TRUE(p.host.boxes.empty());
  EXPECT_EQ(p.dialog().text("Cotel"), "200");
  EXPECT_EQ(p.state().currentFileName, path);
  EXPECT_TRUE(p.state().desktopMode);
}

}  // namespace
}  // namespace helvor
