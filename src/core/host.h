#pragma once
// Everything the engine asks of a window.  The Qt layer implements it with real widgets,
// the tests with a recorder that answers scripted choices, helvor-cli without
// interaction.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/place.h"

namespace helvor {

// A town the search box lists, with its row's text.
struct TownChoice {
  Town town;
  std::string row;  // "Paris, Île-de-France Region, France — 2 138 551 hab."
};
// The towns whose name holds a text, as the town search box lists them while the user types.
using TownFinder = std::function<std::vector<TownChoice>(std::string_view text)>;

enum class MsgIcon { None, Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

// One file dialog.  `filter` is in the form "Label (*.ext)|*.ext|...".
struct FileDialogRequest {
  std::string title;
  std::string filter;
  std::string defaultExtension;  // ".hvd"
  std::string initialFolder;
  std::string proposedName;  // save dialogs: the name offered, may be empty
};

// Windows the engine shows, hides or brings to the front.
enum class Window { Main, Dialog };

// The timers of the event loop that the engine starts and stops.
inline constexpr int kDesktopClockTimer = 1;  // the desktop dial's clock
inline constexpr int kStartTickTimer = 2;     // the start-up tick that brings up the dialog
inline constexpr int kDragPauseTimer = 3;     // a drag of the drawing has paused: its report is due

class Host {
 public:
  virtual ~Host() = default;

  // A modal message box; returns the button pressed.
  virtual MsgResult messageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                               MsgButtons buttons, int helpContext) = 0;
  // A plain message box with the application's caption and one OK button.
  virtual void showMessage(const std::string& text) = 0;

  // File dialogs: the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> openFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> saveFileDialog(const FileDialogRequest& request) = 0;
  // The print dialog: true when the user confirmed.
  virtual bool printDialog() = 0;

  // The data-entry dialog: show it (bring it to the front) on a page (-1: keep the page),
  // and move the keyboard focus to one of its controls by name ("Cote", "Date1").
  virtual void showDialog(int page) = 0;
  virtual void focusControl(const std::string& controlName) = 0;

  virtual void setTitle(const std::string& title) = 0;
  // The drawing bitmap changed: repaint it on the window.
  virtual void repaintDrawing() = 0;
  // The report memo, the comments memo or a control's state changed: refresh the widgets.
  virtual void refreshMemos() = 0;
  virtual void refreshControls() = 0;
  // A step of the drawing (a drag or a key) changed the values the dialog's fields show:
  // the dialog's controls only; the menus and the main window have not changed.
  virtual void refreshFieldValues() { refreshControls(); }

  // Timers of the event loop: kDesktopClockTimer or kStartTickTimer.
  virtual void startTimer(int timer, int milliseconds) = 0;
  virtual void stopTimer(int timer) = 0;

  // The present as day numbers: local time, and Universal Time.
  virtual double nowLocal() = 0;
  virtual double nowUtc() = 0;

  // The town gazetteer and the time-zone database; none where they are not installed.
  virtual const PlaceServices* places() { return nullptr; }
  // The town search box: the user types a few letters and picks one of the towns `find`
  // gives; the town picked, or nothing when cancelled.
  virtual std::optional<Town> townSearchDialog(const std::string& /*title*/, const TownFinder& /*find*/) {
    return std::nullopt;
  }

  // The user's documents folder as the desktop knows it (~/.config/user-dirs.dirs), where
  // the desktop program keeps "Mes cadrans"; empty for a program without a desktop, which
  // neither creates nor seeds that folder.
  virtual std::string documentsFolder() { return {}; }
  // Opens a document with the desktop's default viewer; false when no viewer started.
  virtual bool openDocument(const std::string& path) = 0;
  // Ends the application.
  virtual void quit() = 0;
};

}  // namespace helvor
