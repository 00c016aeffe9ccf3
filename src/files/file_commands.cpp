/*
 * Carries out the file menu's dial commands on a shared `Dial` and the data-entry dialog model.
 * The menu handlers commit the field being edited, then go through `releaseCurrentFile` or
 * `confirmDiscard` before `saveDial`, `saveDialAs` or `openDialFile`. Reading and writing go to
 * `DialFile`, whose held file is bound to `state.currentFileName`. The modified flag, desktop mode
 * and hidden-pages mode in `dial.state` decide which prompts appear, whether the extended form is
 * written and whether the desktop-dial file is written too.
 */
#include "files/file_commands.h"

#include "core/format.h"
#include "core/help_page.h"
#include "files/text_file.h"
#include "files/window_title.h"

namespace helvor {

namespace {
// The seven fields of the hidden test page that `hasTestPageData` looks at.
const char* const kTestFields[] = {"Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26"};
}  // namespace

void markModified(Dial& dial) {
  dial.state.modified = true;
  dial.host.setTitle(windowTitle(dial.catalog, true, dial.state.currentFileName));
}

bool confirmReplacingFile(Dial& dial) {
  return dial.host.messageBox(dial.msg(Msg::ExistingFileCaption), dial.msg(Msg::FileExists),
                              MsgIcon::Confirmation, MsgButtons::OkCancel, help::FileMenu) == MsgResult::Ok;
}

StartArguments readStartArguments(const std::vector<std::string>& arguments, bool mapModeFromConfiguration) {
  StartArguments start;
  // Examples: {"MAP", "a.hvd"} gives the mode and "a.hvd"; {"a.hvd"} without the configuration
  // gives "a.hvd"; with the configuration it gives no file, since the first argument is skipped
  // either way.
  start.mapMode = mapModeFromConfiguration || (!arguments.empty() && equalIgnoringCase(arguments[0], "MAP"));
  const std::size_t index = start.mapMode ? 1 : 0;
  if (index < arguments.size()) start.fileArgument = arguments[index];
  return start;
}

bool hasInformation(const Dial& dial, const DialogAccess& dialog, bool withTest) {
  const DialState& s = dial.state;
  auto checked = [&](const char* control) { return dialog.checked(control); };
  // With "Rectg" checked only a height or width counts; otherwise only the side does.
  if (checked("Rectg") ? (s.heightSet || s.widthSet) : s.sideSet) return true;
  if (s.gnomonHeightSet) return true;
  // Final values count only while the "Hautf" group is checked.
  if (checked("Hautf") && (s.finalHeightSet || s.finalXSet || s.finalYSet)) return true;
  // The two measurement rows are indexed 1 and 2.
  for (int k = 1; k <= 2; ++k)
    if (s.dateSet[k] || s.timeSet[k] || s.shadowXSet[k] || s.shadowYSet[k]) return true;
  // Latitude counts under "Limite"; mid-day needs "Mijou" as well, and longitude or time zone need
  // "Locc".
  if (checked("Limite") && (s.latitudeSet || (checked("Mijou") && s.midDaySet) ||
                            (checked("Locc") && (s.longitudeSet || s.timeZoneSet))))
    return true;
  // Under "Hvrai", longitude and time zone count even when "Limite" is unchecked.
  if (checked("Hvrai") && (s.longitudeSet || s.timeZoneSet)) return true;
  // The current instant and the grid count once they differ from what "&Nouveau" puts there.
  if (dialog.text("Dadiur") != newDialDateText(dial.catalog)) return true;
  if (dialog.itemIndex() != 0) return true;
  if (dialog.text("Hediur") != kNewDialTime) return true;
  if (s.simDeclinationSet || s.simInclinationSet || s.simRotationSet) return true;
  if (!s.chosenDates.empty()) return true;
  if (dialog.text("Carreau") != kNewDialGridSide) return true;
  if (!s.furtherMarks.empty()) return true;
  if (withTest && hasTestPageData(dialog)) return true;
  // A memo without text has no lines, but a lone line break gives one line, so it counts.
  return !dialog.commentLines().empty();
}

bool hasTestPageData(const DialogAccess& dialog) {
  for (const char* field : kTestFields)
    if (!dialog.text(field).empty()) return true;
  return false;
}

bool FileCommands::confirmDiscard() {
  // No prompt when nothing changed or nothing is worth saving; test-page fields are not counted
  // here.
  if (!dial_.state.modified || !hasInformation(false)) return true;
  switch (dial_.host.messageBox(dial_.msg(Msg::ChangesCaption), dial_.msg(Msg::SaveChanges),
                                MsgIcon::Confirmation, MsgButtons::YesNoCancel, help::FileMenu)) {
    case MsgResult::Yes:
      // A failed or cancelled save returns false, so the caller stops; Cancel, or a box closed any
      // other way, also stops it.
      return saveDial();
    case MsgResult::No:
      return true;
    default:
      return false;
  }
}

bool FileCommands::saveDial() {
  DialState& s = dial_.state;
  if (s.mapMode) {
    // Hidden-pages mode: with a computed test the extended form is announced; otherwise the user
    // must accept the reduced form, or nothing is saved.
    if (s.testComputed) {
      dial_.host.showMessage("Enregistrement au format étendu");
    } else if (dial_.host.messageBox("Incohérence des données de test.", "Enregistrement au format réduit ?",
                                     MsgIcon::Information, MsgButtons::OkCancel,
                                     help::FileMenu) != MsgResult::Ok) {
      return false;
    }
  }
  // The extended form is readable only in the hidden-pages mode.
  const bool extended = s.testComputed && s.mapMode;
  // A dial without a file name goes through the save dialog.
  if (s.currentFileName.empty()) return saveDialAs(extended);
  // The desktop-dial file is written before the data file, under the current file name.
  if (s.desktopMode) hooks_.writeDesktopFile();
  if (file_.held().path() != s.currentFileName) file_.held().bind(s.currentFileName);
  return file_.writeDataFile(extended);
}

bool FileCommands::saveDialAs(bool extended) {
  DialState& s = dial_.state;
  FileDialogRequest request;
  request.title = dialogs.saveTitle;
  request.filter = dial_.msg(Msg::DialFileFilter);
  request.defaultExtension = ".hvd";
  request.initialFolder = dialogs.initialFolder;
  const auto chosen = dial_.host.saveFileDialog(request);
  if (!chosen || chosen->empty()) return false;
  const std::string name = *chosen;
  const std::string path = expandedPath(name);

  // The existence test uses the typed name, but comparisons use the expanded path. A file other
  // than the dial's own, not held already, and refused by `probeExclusive` gets the "already open"
  // error.
  if (fileExists(name)) {
    if (!confirmReplacingFile(dial_)) return false;
    if (path != s.currentFileName && !file_.held().holds(path) && !probeExclusive(path)) {
      dial_.errorBox(name + dial_.msg(Msg::AlreadyOpen), help::FileMenu);
      return false;
    }
  }

  // A failed write leaves the dial bound to the file it had.
  const std::string previous = s.currentFileName;
  file_.held().close();
  // `writeDesktopFile` names its file after `currentFileName`, so a dial that had no file needs
  // the new name set first.
  if (previous.empty() && s.desktopMode) {
    s.currentFileName = path;
    hooks_.writeDesktopFile();
  }
  s.currentFileName = path;
  file_.held().bind(path);
  if (file_.writeDataFile(extended)) return true;
  // Failure: the previous name and binding come back, and the held file is reopened only if there
  // was one.
  s.currentFileName = previous;
  file_.held().bind(previous);
  if (!previous.empty()) file_.held().open();
  return false;
}

bool FileCommands::openDialFile(const std::string& name) {
  if (fileExtension(name) == ".hvb") {
    // A ".hvb" name reads the ".hvd" data file of the same name; desktop mode is entered only
    // after that read succeeds.
    if (!file_.readDataFile(changeExtension(name, ".hvd"))) return false;
    dialog_.forgetClosedValues();
    hooks_.enterDesktopMode();
    return true;
  }
  if (!file_.readDataFile(name)) return false;
  dialog_.forgetClosedValues();
  return true;
}

void FileCommands::closeCurrentFile() {
  if (!dial_.state.currentFileName.empty()) file_.held().close();
}

void FileCommands::putField(const char* control, const std::string& text) {
  dialog_.setText(control, text);
  dialog_.runExit(control);
}

bool FileCommands::releaseCurrentFile() {
  hooks_.commitEditedField();
  DialState& s = dial_.state;
  // The desktop dial releases nothing, so "&Nouveau" and "&Ouvrir" do nothing in desktop mode.
  if (s.desktopMode || !confirmDiscard()) return false;
  closeCurrentFile();
  file_.held().bind("");
  s.currentFileName.clear();
  return true;
}

void FileCommands::Nouveau1Click() {
  if (!releaseCurrentFile()) return;
  // Fields are reset through their exit and click handlers, so that dependent state follows as it
  // would after typing. Check boxes whose state does not change run no handler.
  dialog_.setCommentLines({});
  dialog_.setChecked("Hautf", false);
  putField("Gnomon", "");
  dialog_.setChecked("Rectg", false);
  for (const char* field : {"Cote", "Date1", "Heure1", "Mesx1", "Mesy1", "Date2", "Heure2", "Mesx2", "Mesy2"})
    putField(field, "");
  dialog_.setChecked("Limite", false);
  dialog_.setChecked("Hvrai", false);
  putField("Carreau", kNewDialGridSide);
  putField("Dadiur", newDialDateText(dial_.catalog));
  // The combo box's exit handler is run explicitly after its index is set.
  dialog_.setItemIndex(0);
  dialog_.runExit("TypeHeure");
  putField("Hediur", kNewDialTime);
  putField("DecEd", "");
  dialog_.setChecked("Dest", true);
  putField("IncEd", "");
  putField("RotEd", "");
  dial_.state.chosenDates.clear();
  dial_.state.furtherMarks.clear();
  dial_.state.fitGnomonHeight = false;
  dialog_.forgetClosedValues();
  // The modified flag and title are set only after every field has been reset, so the new dial
  // starts unmodified.
  dial_.state.modified = false;
  dial_.host.setTitle(windowTitle(dial_.catalog, false, dial_.state.currentFileName));
  hooks_.showDialog(0, "Cote");
}

void FileCommands::Ouvrir1Click() {
  // The dial on screen stays, now without a file, even when the dialog is cancelled.
  if (!releaseCurrentFile()) return;
  FileDialogRequest request;
  request.title = dialogs.openTitle;
  request.filter = dialogs.openFilter;
  request.defaultExtension = ".hvd";
  request.initialFolder = dialogs.initialFolder;
  const auto chosen = dial_.host.openFileDialog(request);
  if (chosen && !chosen->empty()) openDialFile(*chosen);
}

void FileCommands::Sauver1Click() {
  hooks_.commitEditedField();
  // The field being edited is committed before the check; test-page fields do not count.
  if (!hasInformation(false)) {
    dial_.errorBox(dial_.msg(Msg::NothingToSave), help::FileMenu);
    return;
  }
  saveDial();
}

void FileCommands::Sauversous1Click() {
  const DialState& s = dial_.state;
  if (!hasInformation(false)) {
    dial_.errorBox(dial_.msg(Msg::NothingToSave), help::FileMenu);
    return;
  }
  bool extended = false;
  // The extended form is written only in hidden-pages mode, with a computed test and the user's
  // Yes; otherwise it is reduced.
  if (s.mapMode) {
    if (s.testComputed) {
      extended =
          dial_.host.messageBox("Format d'enregistrement", "Enregistrer au format étendu ?",
                                MsgIcon::Confirmation, MsgButtons::YesNo, help::FileMenu) == MsgResult::Yes;
    } else {
      dial_.host.showMessage("Enregistrement au format réduit:\r\nIncohérence des données de test");
    }
  }
  saveDialAs(extended);
}

void FileCommands::Quitter1Click() {
  hooks_.commitEditedField();
  if (!confirmDiscard()) return;
  closeCurrentFile();
  dial_.host.quit();
}

bool FileCommands::FormClose() {
  if (!confirmDiscard()) return false;
  // The desktop-dial file is written, and the held file closed, only when the dial has a file
  // name.
  if (!dial_.state.currentFileName.empty()) {
    if (dial_.state.desktopMode) hooks_.writeDesktopFile();
    file_.held().close();
  }
  return true;
}

void FileCommands::FormDropFiles(const std::vector<std::string>& names) {
  // Drops are ignored in desktop mode, and only the first dropped name is opened.
  if (names.empty() || dial_.state.desktopMode) return;
  hooks_.commitEditedField();
  if (confirmDiscard()) openDialFile(names.front());
}

bool FileCommands::openStartFile(const std::string& fileArgument) {
  // True when there is no argument or the file could not be read; the start-up tick then opens the
  // dialog.
  return fileArgument.empty() || !openDialFile(fileArgument);
}

}  // namespace helvor
