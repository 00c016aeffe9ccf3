// The keys both windows share: Esc between the windows, the Ctrl commands that commit the
// field being edited first, Tab between the memos without a drawn dial, nothing in the
// desktop dial.

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "ui/model/command_keys.h"

namespace helvor {
namespace {

using test::StartedModelTest;

const KeyStroke kEscape{SharedKey::Escape, 0, false};
const KeyStroke kTab{SharedKey::Tab, 0, false};
KeyStroke ctrl(char letter) {
  return {SharedKey::Letter, letter, true};
}

class CommandKeys : public StartedModelTest {
 protected:
  KeyOutcome press(const KeyStroke& stroke, bool mainActive = true, MainFocus focus = MainFocus::Elsewhere) {
    return commandShortcut(*m.model, stroke, mainActive, focus);
  }
};

TEST_F(CommandKeys, EscapeBringsUpTheHiddenDialogThenSwitchesBetweenTheWindows) {
  ASSERT_FALSE(dialog.visible());
  EXPECT_EQ(press(kEscape), KeyOutcome::Handled);
  // As "&Saisies": the dialog in front, the focus in the field of its first page.
  EXPECT_TRUE(dialog.visible());
  EXPECT_TRUE(dialog.active());
  EXPECT_EQ(dialog.focusedControl(), "Cote");

  // From the dialog, Esc brings the main window to the front; from there, the dialog.
  EXPECT_EQ(press(kEscape, false), KeyOutcome::Handled);
  EXPECT_EQ(m.drawing.mainWindowShown, 1);
  dialog.setActive(false);
  EXPECT_EQ(press(kEscape, true), KeyOutcome::Handled);
  EXPECT_TRUE(dialog.active());
  EXPECT_EQ(m.drawing.mainWindowShown, 1);
}

TEST_F(CommandKeys, CtrlCommandsCommitTheFieldBeingEditedFirst) {
  struct Case {
    char letter;
    int command;
  };
  for (const Case c : {Case{'M', 1}, Case{'L', 2}, Case{'K', 3}, Case{'Y', 8}}) {
    SCOPED_TRACE(c.letter);
    // A side typed into "Cote" and not yet left.
    dialog.setText("Cote", "240");
    dialog.enterControl("Cote");
    m.host.clear();
    EXPECT_EQ(press(ctrl(c.letter), false), KeyOutcome::Handled);
    EXPECT_EQ(s.dialXMax, 120);
    // The command ran on the side committed: it asks for the gnomon next, or (command 8,
    // which checks nothing) becomes the last command.
    if (c.command == 8) {
      EXPECT_EQ(s.lastCommand, 8);
    } else {
      ASSERT_EQ(m.host.boxes.size(), 1u);
      EXPECT_EQ(m.host.focused.back(), "Gnomon");
    }
    dialog.enterText("Cote", "");
  }
}

TEST_F(CommandKeys, CtrlJShowsTheEphemerides) {
  EXPECT_EQ(press(ctrl('J')), KeyOutcome::Handled);
  EXPECT_EQ(m.engine.ephemerides, 1);
}

TEST_F(CommandKeys, OtherKeysGoOnToTheControls) {
  EXPECT_EQ(press(ctrl('Q')), KeyOutcome::NotHandled);
  EXPECT_EQ(press({SharedKey::Letter, 'M', false}), KeyOutcome::NotHandled);
  EXPECT_EQ(press({SharedKey::Other, 0, false}), KeyOutcome::NotHandled);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(CommandKeys, TabMovesBetweenTheMemosOnlyWithoutADrawnDialInTheMainWindow) {
  EXPECT_EQ(press(kTab, true, MainFocus::ReportMemo), KeyOutcome::FocusComments);
  EXPECT_EQ(press(kTab, true, MainFocus::CommentsMemo), KeyOutcome::FocusReport);
  EXPECT_EQ(press(kTab, true, MainFocus::Elsewhere), KeyOutcome::FocusReport);
  // In the dialog Tab moves between its own controls.
  EXPECT_EQ(press(kTab, false, MainFocus::ReportMemo), KeyOutcome::NotHandled);
  // A drawn dial takes the drawing into the cycle: that is the drawing's own key handling.
  s.solutionValid = true;
  EXPECT_EQ(press(kTab, true, MainFocus::ReportMemo), KeyOutcome::NotHandled);
}

TEST_F(CommandKeys, TheDesktopDialTakesNoKeys) {
  s.desktopMode = true;
  for (const KeyStroke& stroke : {kEscape, kTab, ctrl('M'), ctrl('J')})
    EXPECT_EQ(press(stroke), KeyOutcome::NotHandled);
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(m.engine.ephemerides, 0);
  EXPECT_TRUE(host.boxes.empty());
}

TEST(MainWindowHelp, TheReportMemoHasAPageOfItsOwn) {
  EXPECT_EQ(mainWindowHelpContext(MainFocus::ReportMemo), 10);
  EXPECT_EQ(mainWindowHelpContext(MainFocus::CommentsMemo), 4);
  EXPECT_EQ(mainWindowHelpContext(MainFocus::Elsewhere), 4);
}

}  // namespace
}  // namespace helvor
