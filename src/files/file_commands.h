#pragma once
// The commands of the "&Fichier" menu that deal with dial data files, the files dropped on
// the main window or named on the command line, the closing of the main window, and the
// modified state with the window title that shows it.

#include <string>
#include <vector>

#include "core/dial.h"
#include "files/data_file.h"
#include "files/dialog_access.h"

namespace helvor {

// What only the windows and the dialog model can do for the file commands.
class FileCommandHooks {
 public:
  virtual ~FileCommandHooks() = default;
  // Runs the exit handler of the field being edited in the data-entry dialog
  // (`FormDeactivate`), so that a value typed but not yet confirmed is part of the dial.
  virtual void commitEditedField() = 0;
  // Shows the data-entry dialog on a page (0: "&Cadran") with the focus in a control.
  virtual void showDialog(int page, const std::string& control) = 0;
  // Records the window geometry and writes the desktop-dial file of the current file name.
  virtual void writeDesktopFile() = 0;
  // Enters desktop mode, after a ".hvb" name opened its dial.
  virtual void enterDesktopMode() = 0;
};

// The texts of the file dialogs that a language file may replace, and their start folder.
struct FileDialogTexts {
  std::string openTitle = "Ouvrir un fichier existant";
  std::string openFilter =
      "Données Helvor (*.hvd)|*.hvd|Données Helvor (*.hvd ; *.txt)|*.hvd;*.txt|Cadran de bureau "
      "(*.hvb)|*.hvb";
  std::string saveTitle = "Enregistrer le fichier sous";
  std::string initialFolder;  // "Mes cadrans" beside the program
};

// Marks the dial modified and shows it in the title: "Helvorf * " and the file name.
void markModified(Dial& dial);

// A chosen file name exists: asks "Le fichier existe déjà, voulez-vous le remplacer ?"
// (OK and Cancel); true for OK.
bool confirmReplacingFile(Dial& dial);

// The dial holds something worth saving: a value entered in a field of an open group, a
// current instant, clock type or grid side other than a new dial's, a simulated
// orientation, a comments memo that is not empty (a line break alone counts, a memo
// without any text does not) and, with `withTest`, a test-page field that is not empty.
bool hasInformation(const Dial& dial, const DialogAccess& dialog, bool withTest);
// A field of the hidden test page holds a text: the dial carries a test plane.
bool hasTestPageData(const DialogAccess& dialog);

// The command-line arguments after the program name: the hidden-pages mode (configuration
// or a first argument "MAP" in any letter case) and the file to open (the first argument,
// or the second one in the hidden-pages mode).
struct StartArguments {
  bool mapMode = false;
  std::string fileArgument;
};
StartArguments readStartArguments(const std::vector<std::string>& arguments, bool mapModeFromConfiguration);

class FileCommands {
 public:
  FileCommands(Dial& dial, DialogAccess& dialog, DialFile& file, FileCommandHooks& hooks)
      : dial_(dial), dialog_(dialog), file_(file), hooks_(hooks) {}

  FileDialogTexts dialogs;

  // The dial holds something worth saving; `withTest` counts the test page's fields too.
  bool hasInformation(bool withTest) const { return helvor::hasInformation(dial_, dialog_, withTest); }
  // The save-changes prompt; true when the caller may go on.
  bool confirmDiscard();
  // "&Enregistrer" once there is something to save; "Enregistrer &Sous" after the form
  // is chosen.  True when the dial was written.
  bool saveDial();
  bool saveDialAs(bool extended);
  // Opens a data file, or for a ".hvb" name the data file of the same name and then
  // desktop mode.  True when the dial was read.
  bool openDialFile(const std::string& name);

  // Menu commands.
  void Nouveau1Click();
  void Ouvrir1Click();
  void Sauver1Click();
  void Sauversous1Click();
  void Quitter1Click();
  // Closing the main window: true when it may close.
  bool FormClose();
  void FormDropFiles(const std::vector<std::string>& names);
  // The file named on the command line, once the main window is shown; true when there
  // was none or it could not be read, and the dialog is to be opened by the start-up tick.
  bool openStartFile(const std::string& fileArgument);

 private:
  void closeCurrentFile();
  // "&Nouveau" and "&Ouvrir": commits the field being edited; then, unless the desktop
  // dial is shown or the user keeps unsaved changes (false), closes the held data file and
  // leaves the dial without a file name.
  bool releaseCurrentFile();
  // A field's text, then its exit handler.
  void putField(const char* control, const std::string& text);

  Dial& dial_;
  DialogAccess& dialog_;
  DialFile& file_;
  FileCommandHooks& hooks_;
};

}  // namespace helvor
