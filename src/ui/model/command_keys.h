#pragma once
// The keys that both windows share, whichever of them has the keyboard: Esc switches
// between the main window and the data-entry dialog; Ctrl+M, Ctrl+L, Ctrl+K and Ctrl+Y
// run the compute commands and Ctrl+J the ephemerides, each after committing the field
// being edited; without a drawn dial, Tab in the main window moves between its two memos.
// Nothing happens while the desktop dial is shown.  The help key asks the help page of
// the control that holds the focus.

namespace helvor {

class Model;

enum class SharedKey { Escape, Tab, Letter, Other };

struct KeyStroke {
  SharedKey key = SharedKey::Other;
  char letter = 0;  // 'A'..'Z' for SharedKey::Letter
  bool ctrl = false;
};

// Where the keyboard focus is in the main window.
enum class MainFocus { ReportMemo, CommentsMemo, Elsewhere };

enum class KeyOutcome {
  NotHandled,     // the key goes on to the control
  Handled,        // the key did its work
  FocusReport,    // handled: the report memo takes the focus
  FocusComments,  // handled: the comments memo takes the focus
};

// `mainWindowActive`: the main window (not the dialog) is the active window.
KeyOutcome commandShortcut(Model& model, const KeyStroke& stroke, bool mainWindowActive, MainFocus focus);

// The help context of the main window: the report memo's page while it has the focus,
// else the main window's.
int mainWindowHelpContext(MainFocus focus);

}  // namespace helvor
