// The two windows on an X server with a window manager, driven by real keys and clicks:
// the pages and their tabs, where the focus goes, the menu keys from the dialog, Esc
// between the windows with their stacking, leaving the desktop dial, the help key on an
// open menu, message boxes closed by Esc, the titles and frames the window manager shows.

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "desktop_fixture.h"
#include "model/program_fixture.h"

namespace helvor {
namespace {

using test::BoxWatcher;
using test::DesktopTest;

class OnDesktop : public DesktopTest {
 protected:
  // The program started without a file: the dialog comes up with the focus in the side.
  void startWithDialog() {
    start();
    ASSERT_TRUE(waitActiveOnDesktop(form2()));
    ASSERT_TRUE(waitFor([&] { return focusName() == "Cote"; }));
  }
  // The program started on the drawn dial of the tests, the dialog hidden.
  void startWithDial() {
    start({horizontalDialFileCopy()});
    ASSERT_TRUE(waitActiveOnDesktop(form1()));
  }
  // Esc puts `next` in front of `other`, with the keyboard.
  void escapeTo(QWidget& next, QWidget& other) {
    key("Escape");
    ASSERT_TRUE(waitActiveOnDesktop(next));
    EXPECT_TRUE(waitFor([&] { return above(next, other); }));
  }
  // Both tab bar and page show this page, and the model has it.
  bool onPage(int page) {
    return form2().pages()->currentIndex() == page && form2().pages()->tabBar()->currentIndex() == page &&
           model().dialog().activePage() == page && form2().pages()->currentWidget()->isVisible();
  }
  bool focusIn(const std::string& name) {
    return waitFor([&] { return focusName() == name && model().dialog().focusedControl() == name; });
  }
  // The message box the program shows, once it has the keyboard.
  static QMessageBox* waitBox() {
    QMessageBox* box = nullptr;
    waitFor([&] {
      box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      return box && box->isVisible() && QApplication::activeWindow() == box;
    });
    return box;
  }
};

TEST_F(OnDesktop, TypingInAFieldThenClickingTabsShowsEachPageWithItsTab) {
  startWithDialog();
  type("300");
  clickTab(kPagePlace);
  ASSERT_TRUE(waitFor([&] { return onPage(kPagePlace); }));
  // The side typed was read when the field was left.
  EXPECT_EQ(state().dialXMax, 150);
  screenshot("tabs_after_typing");
  clickTab(kPagePoint2);
  ASSERT_TRUE(waitFor([&] { return onPage(kPagePoint2); }));
  clickTab(kPagePoint1);
  ASSERT_TRUE(waitFor([&] { return onPage(kPagePoint1); }));
  // The mnemonic of a tab from a field.
  click(named("Date1"));
  ASSERT_TRUE(focusIn("Date1"));
  type("1/3/2020");
  key("alt+l");
  ASSERT_TRUE(waitFor([&] { return onPage(kPagePlace); }));
  EXPECT_TRUE(state().dateSet[1]);
  clickTab(kPageDial);
  ASSERT_TRUE(waitFor([&] { return onPage(kPageDial); }));
}

TEST_F(OnDesktop, AFocusedCheckBoxGivesWayToTheFirstTabClick) {
  startWithDialog();
  click(named("Hautf"));
  ASSERT_TRUE(waitFor([&] { return model().dialog().checked("Hautf"); }));
  named("Hautf")->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(waitFor([&] { return focusName() == "Hautf"; }));
  clickTab(kPagePoint1);
  ASSERT_TRUE(waitFor([&] { return onPage(kPagePoint1); }));
}

TEST_F(OnDesktop, CheckingAnOptionBoxPutsTheFocusInItsFirstField) {
  startWithDialog();
  struct Case {
    int page;
    const char* box;
    const char* field;
  };
  for (const Case c : {Case{kPageDial, "Rectg", "Coteh"}, Case{kPageDial, "Hautf", "Gnomf"},
                       Case{kPagePlace, "Limite", "Lat"}, Case{kPagePlace, "Mijou", "MiJour"},
                       Case{kPagePlace, "Locc", "Long"}}) {
    SCOPED_TRACE(c.box);
    if (!onPage(c.page)) clickTab(c.page);
    ASSERT_TRUE(waitFor([&] { return onPage(c.page); }));
    click(named(c.box));
    ASSERT_TRUE(waitFor([&] { return model().dialog().checked(c.box); }));
    EXPECT_TRUE(focusIn(c.field)) << focusName();
  }
  screenshot("option_box_focus");
  // The true solar time opens the longitude group by itself once "Locc" is off.
  click(named("Locc"));
  ASSERT_TRUE(waitFor([&] { return !model().dialog().checked("Locc"); }));
  click(named("Limite"));
  ASSERT_TRUE(waitFor([&] { return !model().dialog().checked("Limite"); }));
  click(named("Hvrai"));
  ASSERT_TRUE(waitFor([&] { return model().dialog().checked("Hvrai"); }));
  EXPECT_TRUE(focusIn("Long")) << focusName();
}

TEST_F(OnDesktop, ARefusedInputCheckFromTheDialogFocusesTheMissingField) {
  struct Case {
    const char* keys;
    const char* button;
  };
  for (const Case c : {Case{"Return", nullptr}, Case{"ctrl+m", nullptr}, Case{nullptr, "Button1"}}) {
    SCOPED_TRACE(c.keys ? c.keys : c.button);
    startWithDialog();
    type("200");
    key("Tab");
    ASSERT_TRUE(waitFor([&] { return state().sideSet; }));
    click(named("Gnomon"));
    ASSERT_TRUE(focusIn("Gnomon"));
    type("20");
    BoxWatcher boxes;
    if (c.keys)
      key(c.keys);
    else
      click(named(c.button));
    ASSERT_TRUE(waitFor([&] { return boxes.texts.size() == 1; }));
    EXPECT_EQ(boxes.captions.front(), "Erreur...");
    EXPECT_TRUE(waitActiveOnDesktop(form2()));
    EXPECT_TRUE(waitFor([&] { return onPage(kPagePoint1); }));
    EXPECT_TRUE(focusIn("Date1")) << focusName();
    screenshot("refused_check_focus");
    restart({});
  }
}

TEST_F(OnDesktop, TheMenuKeysWorkFromTheDialog) {
  startWithDial();
  key("Escape");
  ASSERT_TRUE(waitActiveOnDesktop(form2()));
  // Any box that should not come up is answered, so that the test ends and says so.
  BoxWatcher boxes;
  // "Cadran de &bureau", and back.
  key("ctrl+h");
  ASSERT_TRUE(waitFor([&] { return state().desktopMode; }));
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  key("ctrl+h");
  ASSERT_TRUE(waitFor([&] { return !state().desktopMode; }));
  ASSERT_TRUE(waitActiveOnDesktop(form2()));
  // "&Enregistrer" of a dial that has a file: saved in place, the title unmarked.
  typeAndLeave("Carreau", "40");
  ASSERT_TRUE(waitFor([&] { return state().modified; }));
  key("ctrl+e");
  ASSERT_TRUE(waitFor([&] { return !state().modified; }));
  // "&Ouvrir": the file dialog.
  ASSERT_TRUE(waitActiveOnDesktop(form2()));
  key("ctrl+o");
  ASSERT_TRUE(waitFor([&] { return boxes.fileDialogs == 1; }));
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

// The keys of the menus that a field does not use, pressed while the focus is in a field
// of the dialog.
TEST_F(OnDesktop, TheMenuKeysWorkFromAFieldOfTheDialog) {
  struct Case {
    const char* keys;
    std::function<bool(const BoxWatcher&)> done;
  };
  const Case cases[] = {
      {"ctrl+g", [](const BoxWatcher& b) { return b.fileDialogs == 1; }},
      {"ctrl+i", [](const BoxWatcher& b) { return b.printDialogs == 1; }},
      {"ctrl+n", [this](const BoxWatcher&) { return state().currentFileName.empty(); }},
      {"ctrl+q", [this](const BoxWatcher&) { return !form1().isVisible() && !form2().isVisible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    startWithDial();
    key("Escape");
    ASSERT_TRUE(waitActiveOnDesktop(form2()));
    click(named("Cote"));
    ASSERT_TRUE(focusIn("Cote"));
    BoxWatcher boxes;
    key(c.keys);
    EXPECT_TRUE(waitFor([&] { return c.done(boxes); }));
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    restart({});
  }
}

TEST_F(OnDesktop, EscapeBringsEachWindowInFrontOfTheOther) {
  startWithDial();
  ASSERT_NO_FATAL_FAILURE(escapeTo(form2(), form1()));
  ASSERT_NO_FATAL_FAILURE(escapeTo(form1(), form2()));
  EXPECT_TRUE(form2().isVisible());
  screenshot("escape_main_in_front");
  ASSERT_NO_FATAL_FAILURE(escapeTo(form2(), form1()));
  // A click on the main window brings it in front too.
  click(form1().drawing(), QPoint(5, 5));
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  EXPECT_TRUE(waitFor([&] { return above(form1(), form2()); }));
  screenshot("click_main_in_front");
}

// "Toujours visible" makes the main window anew, kept above the other windows while the
// desktop dial is shown, and again when the dial is left: Esc still switches both ways.
TEST_F(OnDesktop, EscapeBringsEachWindowInFrontAfterTheMainWindowWasKeptOnTop) {
  startWithDial();
  key("ctrl+h");
  ASSERT_TRUE(waitFor([&] { return state().desktopMode; }));
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  program().menus().action("TjsVisible1")->trigger();
  ASSERT_TRUE(waitFor([&] { return form1().windowFlags().testFlag(Qt::WindowStaysOnTopHint); }));
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  program().menus().action("RetHelvor1")->trigger();
  ASSERT_TRUE(waitFor([&] { return !state().desktopMode; }));
  ASSERT_TRUE(waitFor([&] { return !form1().windowFlags().testFlag(Qt::WindowStaysOnTopHint); }));
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(escapeTo(form2(), form1()));
    ASSERT_NO_FATAL_FAILURE(escapeTo(form1(), form2()));
  }
  screenshot("escape_after_kept_on_top");
}

TEST_F(OnDesktop, LeavingTheDesktopDialBringsTheWindowsBackInTheirOrder) {
  struct Case {
    int code;  // the window-state code the entry records
    bool dialog, dialogInFront, maximized;
  };
  for (const Case c : {Case{0, false, false, false}, Case{1, false, false, true}, Case{4, true, false, false},
                       Case{6, true, true, false}}) {
    SCOPED_TRACE(c.code);
    startWithDial();
    if (c.maximized) {
      form1().showMaximized();
      ASSERT_TRUE(waitFor([&] { return model().frame().maximized; }));
    }
    if (c.dialog) {
      key("Escape");
      ASSERT_TRUE(waitActiveOnDesktop(form2()));
      if (!c.dialogInFront) {
        key("Escape");
        ASSERT_TRUE(waitActiveOnDesktop(form1()));
      }
    }
    QWidget& front = c.dialogInFront ? static_cast<QWidget&>(form2()) : form1();
    ASSERT_TRUE(waitActiveOnDesktop(front));
    key("ctrl+h");
    ASSERT_TRUE(waitFor([&] { return state().desktopMode; }));
    EXPECT_EQ(model().geometry().windowState, c.code);
    // The desktop dial on the screen, "Retour Helvor" from its popup menu.
    ASSERT_TRUE(waitActiveOnDesktop(form1()));
    program().menus().action("RetHelvor1")->trigger();
    ASSERT_TRUE(waitFor([&] { return !state().desktopMode; }));
    EXPECT_TRUE(waitActiveOnDesktop(front));
    EXPECT_TRUE(waitFor([&] { return form2().isVisible() == c.dialog; }));
    if (c.dialog) {
      EXPECT_TRUE(
          waitFor([&] { return c.dialogInFront ? above(form2(), form1()) : above(form1(), form2()); }));
    }
    EXPECT_TRUE(waitFor([&] { return form1().isMaximized() == c.maximized; }));
    screenshot("desktop_left_code" + std::to_string(c.code));
    restart({});
  }
}

TEST_F(OnDesktop, TheHelpKeyOnAnOpenMenuAsksThePageOfThatMenu) {
  startWithDial();
  struct Case {
    const char* keys;
    const char* page;
  };
  for (const Case c : {Case{"alt+f", "/html/menfic.htm"}, Case{"alt+h", "/html/config.htm"}}) {
    SCOPED_TRACE(c.keys);
    ASSERT_TRUE(waitActiveOnDesktop(form1()));
    key(c.keys);
    ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
    BoxWatcher boxes;
    key("F1");
    ASSERT_TRUE(waitFor([&] { return !boxes.texts.empty(); }));
    EXPECT_NE(boxes.texts.back().find(c.page), std::string::npos) << boxes.texts.back();
    if (QApplication::activePopupWidget()) key("Escape");
    ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() == nullptr; }));
  }
  // The "&Type" submenu of "&Porte-ombre".
  key("alt+p");
  ASSERT_TRUE(waitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
  key("t");
  ASSERT_TRUE(waitFor([&] {
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->objectName() == "Type1";
  }));
  BoxWatcher boxes;
  key("F1");
  ASSERT_TRUE(waitFor([&] { return !boxes.texts.empty(); }));
  EXPECT_NE(boxes.texts.back().find("/html/difsg.htm"), std::string::npos) << boxes.texts.back();
}

// Presses keys on each message box once it has the keyboard, from inside the box's own
// event loop, and notes whether the box offered a help button.
class KeysOnBoxes {
 public:
  explicit KeysOnBoxes(const char* keys) : keys_(keys) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(20);
  }
  int boxes = 0;
  bool helpButton = false;

 private:
  void look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      pressed_ = false;
      return;
    }
    if (pressed_ || !box->isVisible() || QApplication::activeWindow() != box) return;
    pressed_ = true;
    ++boxes;
    helpButton = box->button(QMessageBox::Help) != nullptr;
    DesktopTest::screenshot("message_box");
    DesktopTest::key(keys_);
  }
  const char* keys_;
  bool pressed_ = false;
  QTimer timer_;
};

TEST_F(OnDesktop, AMessageBoxClosesWithEscapeOrItsCloseButton) {
  startWithDialog();
  for (const char* keys : {"Escape", "alt+F4"}) {
    SCOPED_TRACE(keys);
    KeysOnBoxes closer(keys);
    key("Return");
    ASSERT_TRUE(waitFor([&] { return closer.boxes == 1 && QApplication::activeModalWidget() == nullptr; }));
    // Without a help folder beside the program, no "Aide" button leads to a second box.
    EXPECT_FALSE(closer.helpButton);
    ASSERT_TRUE(waitActiveOnDesktop(form2()));
  }
}

TEST_F(OnDesktop, TheTitlesAreTheProgramsAndTheDialogCanBeClosed) {
  startWithDial();
  EXPECT_TRUE(waitFor([&] { return shownTitle(form1()) == "Helvor   horizontal45.hvd"; }))
      << shownTitle(form1());
  key("Escape");
  ASSERT_TRUE(waitActiveOnDesktop(form2()));
  EXPECT_TRUE(waitFor([&] { return allowedActions(form2()).contains("_NET_WM_ACTION_CLOSE"); }));
  // A tool window of the size its pages need: not maximized nor resized from its frame.
  const QStringList actions = allowedActions(form2());
  for (const char* action :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
    EXPECT_FALSE(actions.contains(QLatin1String(action))) << action;
  // It is not kept above the main window.
  ASSERT_NO_FATAL_FAILURE(escapeTo(form1(), form2()));
  ASSERT_NO_FATAL_FAILURE(escapeTo(form2(), form1()));
  screenshot("titles_and_frames");
  // Openbox offers minimizing a window that is not transient: the dialog is put away as by
  // its close button, and Esc brings it back in front.
  minimize(form2());
  ASSERT_TRUE(waitFor([&] { return !form2().isVisible() && !model().dialog().visible(); }));
  ASSERT_TRUE(waitActiveOnDesktop(form1()));
  ASSERT_NO_FATAL_FAILURE(escapeTo(form2(), form1()));
  EXPECT_FALSE(form2().isMinimized());
}

TEST_F(OnDesktop, ClickingAGreyedMemoOrItsLabelLeavesTheDrawing) {
  startWithDial();
  for (QWidget* target :
       {static_cast<QWidget*>(form1().reportMemo()), static_cast<QWidget*>(form1().commentsMemo()),
        static_cast<QWidget*>(form1().commentsLabel())}) {
    SCOPED_TRACE(target->objectName().toStdString());
    click(form1().drawing(), QPoint(40, 40));
    ASSERT_TRUE(waitFor([&] { return model().interaction().drawingFocused(); }));
    ASSERT_TRUE(waitFor([&] { return !form1().reportMemo()->isEnabled(); }));
    click(target);
    EXPECT_TRUE(waitFor([&] { return !model().interaction().drawingFocused(); }));
    EXPECT_TRUE(waitFor([&] { return form1().reportMemo()->isEnabled(); }));
  }
}

}  // namespace
}  // namespace helvor
