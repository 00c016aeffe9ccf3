// Which of the two windows is in front and where the keyboard goes: the dialog brought up
// by the program, the main window brought in front of it, the activations the window
// system reports, and the start-up tick that brings up the dialog only once.

#include <gtest/gtest.h>

#include <filesystem>

#include "program_fixture.h"

namespace helvor {
namespace {

using test::Program;

TEST(WindowOrder, EachRequestForAWindowInFrontIsCountedOnce) {
  Program p;
  p.start();
  DialogModel& d = p.dialog();
  const int start = d.frontRequests();
  p.model->Saisies1Click();
  EXPECT_TRUE(d.active());
  EXPECT_EQ(d.frontRequests(), start + 1);
  p.model->showMainWindow();
  EXPECT_TRUE(d.visible());
  EXPECT_FALSE(d.active());
  EXPECT_EQ(d.frontRequests(), start + 2);
  // What the window system reports is no request: the windows are already where it says.
  p.model->windowActivated(Window::Dialog);
  EXPECT_TRUE(d.active());
  p.model->windowActivated(Window::Main);
  EXPECT_FALSE(d.active());
  EXPECT_EQ(d.frontRequests(), start + 2);
}

TEST(WindowOrder, AHiddenDialogIsNeverTheActiveWindow) {
  Program p;
  p.start();
  p.model->Saisies1Click();
  p.dialog().hide();
  // An activation on its way when the dialog was hidden.
  p.model->windowActivated(Window::Dialog);
  EXPECT_FALSE(p.dialog().active());
}

TEST(WindowOrder, TheFocusGoesIntoTheDialogOnlyWhileItIsInFront) {
  Program p;
  p.start();
  p.model->Saisies1Click();
  p.model->windowActivated(Window::Main);
  p.host.focused.clear();
  p.dialog().click("Rectg");
  EXPECT_TRUE(p.host.focused.empty());
  p.model->windowActivated(Window::Dialog);
  p.dialog().click("Rectg");
  p.dialog().click("Rectg");
  ASSERT_FALSE(p.host.focused.empty());
  EXPECT_EQ(p.host.focused.back(), "Coteh");
}

TEST(WindowOrder, ARefusedInputCheckFocusesTheMissingFieldWhicheverWindowStartedIt) {
  for (const bool fromDialog : {false, true}) {
    SCOPED_TRACE(fromDialog ? "from the dialog" : "from the main window");
    Program p;
    p.start();
    p.type("Cote", "200");
    p.type("Gnomon", "20");
    if (fromDialog)
      p.model->Saisies1Click();
    else
      p.model->showMainWindow();
    p.host.focused.clear();
    p.model->runCommand(Command::Solve);
    ASSERT_EQ(p.host.boxes.size(), 1u);
    EXPECT_EQ(p.host.boxes.front().caption, "Erreur...");
    EXPECT_TRUE(p.dialog().visible());
    EXPECT_TRUE(p.dialog().active());
    EXPECT_EQ(p.dialog().activePage(), kPagePoint1);
    EXPECT_EQ(p.dialog().focusedControl(), "Date1");
    ASSERT_FALSE(p.host.focused.empty());
    EXPECT_EQ(p.host.focused.back(), "Date1");
  }
}

TEST(WindowOrder, TheStartUpTickBringsUpTheDialogUnlessTheUserAlreadyHadIt) {
  {
    Program p;
    p.start();
    p.model->Timer2Timer();
    EXPECT_TRUE(p.dialog().visible());
    EXPECT_EQ(p.dialog().focusedControl(), "Cote");
  }
  {
    Program p;
    p.start();
    // "&Saisies" before the tick, then the dialog put away again.
    p.model->Saisies1Click();
    p.dialog().hide();
    p.model->Timer2Timer();
    EXPECT_FALSE(p.dialog().visible());
  }
}

}  // namespace
}  // namespace helvor

namespace helvor {
namespace {

TEST(WindowOrder, TheHelpKeyOnAnOpenMenuAsksThePageOfThatMenuOrOfTheMenuItHangsUnder) {
  Program p;
  p.start();
  const MenuModel& menus = p.model->menus();
  struct Case {
    const char* menu;
    int help;
  };
  for (const Case c :
       {Case{"Fichier1", 7}, Case{"ImprimerleGraphique1", 7}, Case{"Tracer1", 4}, Case{"Demih", 4},
        Case{"Porteombre1", 4}, Case{"Type1", 12}, Case{"Apropos1", 4}, Case{"MenCont", 4}}) {
    SCOPED_TRACE(c.menu);
    EXPECT_EQ(menus.openMenuHelpContext(c.menu), c.help);
  }
}

TEST(WindowOrder, AHelpPageIsThereOnlyWhenItsFileIs) {
  Program p;
  p.start();
  EXPECT_FALSE(p.model->helpPageExists(7));
  std::filesystem::create_directory(p.folder.path("html"));
  p.folder.write("html/menfic.htm", "<html></html>");
  EXPECT_TRUE(p.model->helpPageExists(7));
  EXPECT_FALSE(p.model->helpPageExists(12));
}

TEST(WindowOrder, TheDesktopDialComesInFrontWhenEntered) {
  Program p;
  p.start();
  p.typeHorizontalDial();
  p.dialog().Button1Click();
  ASSERT_TRUE(p.state().solutionValid);
  p.model->Saisies1Click();
  const int requests = p.dialog().frontRequests();
  p.model->CadBur1Click();
  ASSERT_TRUE(p.state().desktopMode);
  EXPECT_FALSE(p.dialog().active());
  EXPECT_GT(p.dialog().frontRequests(), requests);
}

}  // namespace
}  // namespace helvor
