#include "ui/model/command_keys.h"

#include <optional>

#include "core/help_page.h"
#include "ui/model/model.h"

namespace helvor {

namespace {

// The command of a Ctrl key (the ephemerides of Ctrl+J are none).
std::optional<Command> commandOfCtrlKey(char letter) {
  switch (letter) {
    case 'M':
      return Command::Solve;
    case 'L':
      return Command::Simulate;
    case 'K':
      return Command::Trace;
    case 'Y':
      return Command::Complementary;
    default:
      return std::nullopt;
  }
}

constexpr char kEphemeridesKey = 'J';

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
    const std::optional<Command> command = commandOfCtrlKey(stroke.letter);
    if (!command && stroke.letter != kEphemeridesKey) return KeyOutcome::NotHandled;
    model.commitEditedField();
    if (command)
      model.runCommand(*command);
    else
      model.dialog().OutilClick();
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
  return focus == MainFocus::ReportMemo ? help::Report : help::WhatIsDrawn;
}

}  // namespace helvor
