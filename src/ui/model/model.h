#pragma once
// The whole program without a window: the dial, the drawing on a canvas, the two memo
// texts, the data-entry dialog, the compute driver, the menus, the file commands, the
// configuration and language files, the start-up and the desktop dial.  The Qt layer
// shows it and forwards the user's actions to it; the batch tool drives it without
// showing anything; tests drive it through the same calls.
//
//   Model model(host, canvas, programFolder);
//   model.start(arguments);           // configuration, languages, dialog, command line
//   model.openStartFile();            // the main window is up: the file named, if any
//   model.FormShow();                 // the main window is shown
//   model.Timer2Timer();              // the start-up tick: the dialog comes up
//   model.dialog().enterText("Cote", "200");
//   model.dialog().Button1Click();    // the dial is drawn on the canvas
//
// A model made with a drawing port instead of a canvas hands every drawing request to
// that port (tests record them there).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/accuracy.h"
#include "core/dial.h"
#include "files/data_file.h"
#include "files/desktop_file.h"
#include "files/file_commands.h"
#include "files/language.h"
#include "files/program_folders.h"
#include "ui/model/chosen_dates_form.h"
#include "ui/model/desktop_mode.h"
#include "ui/model/dialog.h"
#include "ui/model/drawing_interaction.h"
#include "ui/model/driver.h"
#include "ui/model/dxf_command.h"
#include "ui/model/menus.h"
#include "ui/model/window_frame.h"
#include "ui/model/window_layout.h"
#include "ui/model/workspace.h"

namespace helvor {

class Canvas;
class DialDrawing;
class ScreenDrawing;

class Model final : public MenuActions, public FileCommandHooks, public LanguageTargets {
 public:
  // The program drawing on `canvas`, with the computations of the core; `programFolder`
  // is the folder of the program file, which places "Helvor.ini", the language files, the
  // help pages and "Mes cadrans" (see files/program_folders.h).
  Model(Host& host, Canvas& canvas, std::string programFolder);
  // With a recording drawing port instead of a canvas, and optionally other computations;
  // the program folder is then the current folder.
  Model(Host& host, DrawingPort& drawing);
  Model(Host& host, DrawingPort& drawing, EnginePort& engine);
  ~Model() override;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // --- The parts ---
  Dial& dial() { return dial_; }
  DialState& state() { return dial_.state; }
  const DialState& state() const { return dial_.state; }
  Workspace& workspace() { return workspace_; }
  DialogModel& dialog() { return dialog_; }
  const DialogModel& dialog() const { return dialog_; }
  Driver& driver() { return driver_; }
  // The keyboard, the mouse and the wheel on the drawing (see drawing_interaction.h).
  DrawingInteraction& interaction() { return interaction_; }
  const DrawingInteraction& interaction() const { return interaction_; }
  MenuModel& menus() { return menus_; }
  const MenuModel& menus() const { return menus_; }
  DialFile& dialFile() { return dialFile_; }
  FileCommands& files() { return files_; }
  // The drawing on the canvas; only a model made with a canvas has one.
  DialDrawing& drawing();
  const Configuration& configuration() const { return configuration_; }
  // The language of Qt's own texts (standard buttons, file dialogs) for the language
  // chosen at start: "fr" for the built-in French texts (also when the chosen language
  // file is missing), else the language file's suffix in lower case ("en").
  const std::string& qtTextsLanguage() const { return qtTextsLanguage_; }
  // Where the configuration, language files, help pages, manual and dials are.
  const ProgramFolders& folders() const { return folders_; }
  // Applies the language file of this suffix at start instead of the configured one
  // (before `start`); an empty suffix gives the built-in French texts.
  void chooseLanguage(std::string suffix) { chosenLanguage_ = std::move(suffix); }

  // The report memo and the comments memo.
  const std::string& reportMemo() const { return workspace_.reportMemo(); }
  const std::string& comments() const { return workspace_.comments(); }
  // The user changed the comments: the dial is modified.
  void editComments(std::string text) { workspace_.editComments(std::move(text)); }
  // `Label1`, beside the comments memo.
  const std::string& commentsLabel() const { return commentsLabel_; }
  // `Label2`: "Map" while the hidden pages are enabled, else empty.
  const std::string& mapLabel() const { return mapLabel_; }

  bool hasInformation(bool withTest) const { return dialog_.hasInformation(withTest); }
  // False when the input checks refused the command (the dial left as it was).
  bool runCommand(Command command) { return driver_.runCommand(command); }

  // --- Windows ---
  // The layout of the main window's memos; the drawing is fitted into the area it leaves.
  // Starts as the main window of the first start on a 1920 x 1080 screen.
  WindowLayout& layout() { return layout_; }
  const WindowLayout& layout() const { return layout_; }
  // The window's font measured the texts of the comment memo's labels: they are placed
  // for that room.
  void measureLabels(const LabelText& text) { layout_ = withLabelText(layout_, text); }
  // The main window's frame (see window_frame.h).
  WindowFrame& frame() { return frame_; }
  const WindowFrame& frame() const { return frame_; }
  // Both geometries of the main window, as the desktop-dial file records them.
  WindowGeometry& geometry() { return geometry_; }
  const WindowGeometry& geometry() const { return geometry_; }
  // The start window and its layout for a screen of this size (before `start`); the
  // desktop dial is kept on that screen.
  void setScreenSize(int width, int height);

  // --- Start-up ---
  // The main window's creation (configuration, language passes 0 and 1, the language
  // menu, the file dialogs' folder, the drawing's margin and first fit, the start-up
  // timer), then the dialog's (language pass 2, start values, the hidden pages for "MAP"
  // or the configuration).  `arguments` are the command-line arguments after the
  // program's name; the file they name is opened by `openStartFile`.
  void start(const std::vector<std::string>& arguments);
  // Once the main window is shown: opens the file named on the command line.  A file that
  // cannot be read has its box in front of the main window, and the start goes on as one
  // without a file.
  void openStartFile();
  // No file was named at start, or it could not be read: the start-up tick brings up the
  // dialog.
  bool openDialogAtStart() const { return openDialogAtStart_; }
  // The main window is shown: warns once about a missing language file.
  void FormShow();
  // The start-up tick (once): the dialog with the focus in `Cote` when no file was named.
  void Timer2Timer();
  // The desktop dial's clock: the dial redrawn with the shadow of the present time.
  void Timer1Timer();
  // The window was resized (window width, client height): in normal mode the memos keep
  // to the edges and the drawing fills the free area; the desktop dial fills the window.
  void FormResize(int width, int clientHeight);
  // The main window was minimized, maximized or restored: minimizing hides the dialog, and
  // the frame keeps whether a shown window is maximized.
  void FormWindowStateChange(WindowShow show);
  // The user or the window manager moved or resized the main window: the frame keeps the
  // bounds of a normal window, those a maximized or minimized one will come back to stay.
  void FormMove(const WindowBounds& bounds, WindowShow show);
  // A right click on the main window brings up the popup menu `MenCont` (the desktop dial).
  bool popsUpMenu() const { return frame_.compact; }

  // --- The drawing and the main window ---
  // Draws through the model's drawing port (see DrawingPort).
  void drawDial(bool text, bool show, bool highlight);
  // Fits the drawing to the free area of the window, through the port.
  void fitDrawing();
  // The main window shown and brought to the front (after a dial was read from a file),
  // through the port.
  void showMainWindow();
  // The user or the window manager made one of the program's two windows the active one
  // (a message box, a file dialog or another program's window does not count).
  void windowActivated(Window window);

  // --- Menus ---
  // "&Saisies": the dialog in front, the focus in the field of its page.
  void Saisies1Click();
  void Nouveau1Click() { files_.Nouveau1Click(); }
  void Ouvrir1Click() { files_.Ouvrir1Click(); }
  void Sauver1Click() { files_.Sauver1Click(); }
  void Sauversous1Click() { files_.Sauversous1Click(); }
  void Quitter1Click() { files_.Quitter1Click(); }
  // "E&xport dxf" (only with a canvas).
  void FichierDxf1Click();
  void TableCoord1Click();
  // "Dates &choisies...": commits the field being edited and fills the chosen dates'
  // dialog (`chosenDates()`) from the dial, for a window to show it.
  void DatesChoisies1Click();
  ChosenDatesForm& chosenDates() { return chosenDates_; }
  const ChosenDatesForm& chosenDates() const { return chosenDates_; }
  // The display toggles are `menus()`'s (`menus().DemiClick()`, `menus().toggleClick(name)`).
  void Aide1Click();
  void ManuelUtil1Click();
  void Apropos2Click();
  // Help of either window for a help context; always handled.
  bool FormHelp(int helpContext);
  // The help page of a help context is there to be shown.
  bool helpPageExists(int helpContext) const;
  // A language item (its tag counts from 0): takes effect at the next start.
  void ChangeLng(int tag);
  // "Cadran de &bureau" and "Retour Helvor": commit the field being edited, then switch.
  void CadBur1Click();
  void RetHelvor1Click();
  // "Co&nseil de marquage": commits the field being edited, then gives in `advice`, for a
  // window of its own, when to mark the second shadow for the plane of the dial (the
  // current solution, or the simulated plane at a complete place); the report memo stays
  // as it is.  Without a plane, an error box says what to give, and it returns false.
  bool Conseil1Click();
  const AdviceTable& advice() const { return advice_; }
  // The program ends with the data-entry dialog left at this place (its frame's top-left
  // corner on the desktop): the configuration keeps it for the next start, which finds
  // it in `configuration().dialogPlace`.
  void keepDialogPlace(int left, int top);
  // "Toujours visible".
  void TjsVisible1Click();
  // The comments memo changed.
  void Memo2Change(std::string text) { editComments(std::move(text)); }
  // Closing the main window: true when it may close.
  bool FormClose() { return files_.FormClose(); }
  void FormDropFiles(const std::vector<std::string>& names) { files_.FormDropFiles(names); }

  // --- Desktop dial ---
  // Enters the desktop dial when it is off (a drawn dial is needed), leaves it when on.
  void toggleDesktopMode();

  // --- MenuActions ---
  void markModified() override { workspace_.markModified(); }
  bool computeAndDraw() override { return driver_.computeAndDraw(); }

  // --- FileCommandHooks ---
  void commitEditedField() override { dialog_.FormDeactivate(); }
  void showDialog(int page, const std::string& control) override;
  // Records the window geometry and, when the dial has a file name, writes it to the
  // desktop-dial file beside the data file.
  void writeDesktopFile() override { recordDesktopGeometry(); }
  void enterDesktopMode() override;

  // --- LanguageTargets ---
  void applyMenuList(int number, const std::vector<MenuPiece>& pieces) override;
  void applyMainCaption(int number, const std::string& value) override;
  void applyDialogCaption(int number, const std::string& value) override;

 private:
  Model(Host& host, Canvas* canvas, DrawingPort* drawing, EnginePort* engine, std::string programFolder);

  // Puts the focus in a control of the dialog (an edit field or another control).
  void focusDialogControl(const std::string& control);
  void fitDesktopDrawing(int width, int height);
  // What the screen's drawing port does to show the main window.
  void bringMainWindowToFront();
  // The margin of the normal window, or of the desktop dial (smaller labels).
  void measureMargin(bool desktop);
  // False when a geometry file could not be read: the mode change stops.
  bool recordDesktopGeometry();
  void enterDesktop();
  void leaveDesktop();
  void showTopLevelMenus(bool visible);

  ProgramFolders folders_;
  std::optional<std::string> chosenLanguage_;
  Dial dial_;
  std::unique_ptr<CoreEngine> coreEngine_;  // when no other engine is given
  WindowLayout layout_;
  std::string reportMemo_;                        // the report memo's text (`Memo1`)
  std::unique_ptr<ScreenDrawing> screenDrawing_;  // the drawing on the canvas, with a canvas only
  Workspace workspace_;
  DialogModel dialog_;
  Driver driver_;
  DrawingInteraction interaction_;
  MenuModel menus_;
  ChosenDatesForm chosenDates_;
  DialFile dialFile_;
  FileCommands files_;
  std::unique_ptr<DxfCommand> dxf_;  // with a canvas only
  Configuration configuration_;
  WindowFrame frame_;
  WindowGeometry geometry_;
  ScreenSize screen_;
  bool desktopPositionSet_ = false;
  bool openDialogAtStart_ = false;
  std::string qtTextsLanguage_ = "fr";
  AdviceTable advice_;     // the last marking advice given
  std::string startFile_;  // named on the command line, opened by `openStartFile`
  bool openingStartFile_ = false;
  std::string commentsLabel_ = "Mes commentaires :";
  std::string mapLabel_;
};

}  // namespace helvor
