#include "ui/model/command_keys.h"

#include "ui/model/model.h"

namespace helvor {

namespace {

constexpr int kMainWindowHelp = 4;
constexpr int kReportMemoHelp = 10;

// The command of a Ctrl key: 1 solve, 2 simulate, 3 trace, 8 complementary computations;
// 0 for the ephemerides (Ctrl+J), -1 for no command.
int commandOfCtrlKey(char letter) {
  switch (letter) {
    case 'M':
      return 1;
    case 'L':
      return 2;
    case 'K':
      return 3;
    case 'Y':
      return 8;
    case 'J':
      return 0;
    default:
      return -1;
  }
}

void switchWindows(Model& model, bool mainWindowActive) {
  if (!model.dialog().visible()) {
    model.Saisies1Click();
    return;
  }
  if (mainWindowActive)
    model.showDialog(-1, "");
  else
    model.showMainWindow();
}

}  // namespace

KeyOutcome commandShortcut(Model& model, const KeyStroke& stroke, bool mainWindowActive, MainFocus focus) {
  if (model.state().desktopMode) return KeyOutcome::NotHandled;
  if (stroke.key == SharedKey::Escape) {
    switchWindows(model, mainWindowActive);
    return KeyOutcome::Handled;
  }
  if (stroke.ctrl && stroke.key == SharedKey::Letter) {
    const int command = commandOfCtrlKey(stroke.letter);
    if (command < 0) return KeyOutcome::NotHandled;
    model.commitEditedField();
    if (command == 0)
      model.dialog().OutilClick();
    else
      model.runCommand(command);
    return KeyOutcome::Handled;
  }
  if (stroke.key == SharedKey::Tab && mainWindowActive && !model.state().solutionValid) {
    // A drawing focus left over from the last drawing gives up the keyboard first, so
    // that the memo about to take the focus is enabled.
    model.interaction().leaveDrawingFocus();
    return focus == MainFocus::ReportMemo ? KeyOutcome::FocusComments : KeyOutcome::FocusReport;
  }
  return KeyOutcome::NotHandled;
}

int mainWindowHelpContext(MainFocus focus) {
  return focus == MainFocus::ReportMemo ? kReportMemoHelp : kMainWindowHelp;
}

}  // namespace helvor
