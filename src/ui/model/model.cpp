/*
 * Builds the program's parts in declaration order and wires them together. A private constructor
 * picks either a screen drawing on a canvas or a given drawing port, and either the core engine or
 * a given one. Start-up is split into steps: `start` loads the configuration and languages and
 * prepares the dialog, `openStartFile` reads the command-line file, and the start-up tick brings
 * up the dialog unless a file was read or the dialog was already shown. Menu commands that read
 * the dialog commit the edited field first. Language-file targets route the texts to the file
 * dialogs, the labels and the dialog.
 */
#include "ui/model/model.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "core/accuracy.h"
#include "drawing/dial_drawing.h"
#include "files/file_replacement.h"
#include "ui/model/screen_drawing.h"

namespace helvor {

namespace {
// The start-up tick's delay in milliseconds; `Timer2Timer` stops the timer on its first tick that
// is not waiting for the start file, so it acts once.
constexpr int kStartTickMs = 100;
constexpr int kDrawingFontPoints = 9;  // the drawing font, "Arial"
constexpr int kDesktopFontPoints = 7;  // its size on the desktop dial

// The language the program's texts are in: French when they are the built-in ones (no
// language file chosen, or the chosen one missing), else the language file's suffix.
std::string textsLanguage(const Configuration& configuration) {
  // Lower-cases the suffix byte by byte through unsigned char, so `tolower` stays defined for
  // bytes above 127: "EN" gives "en".
  if (configuration.languageSuffix.empty() || configuration.languageFileMissing) return "fr";
  std::string language = configuration.languageSuffix;
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

}  // namespace

// With a canvas the model owns a screen drawing and uses the core engine; the port constructors
// below make no screen drawing and pass an empty program folder.
Model::Model(Host& host, Canvas& canvas, std::string programFolder)
    : Model(host, &canvas, nullptr, nullptr, std::move(programFolder)) {}

Model::Model(Host& host, DrawingPort& drawing) : Model(host, nullptr, &drawing, nullptr, {}) {}

Model::Model(Host& host, DrawingPort& drawing, EnginePort& engine)
    : Model(host, nullptr, &drawing, &engine, {}) {}

// Each public constructor passes either a canvas or a drawing port, so `workspace_` always binds
// to a port that exists. The members it uses (`layout_`, `reportMemo_`, `screenDrawing_`,
// `coreEngine_`) are declared before it, so they are built first.
Model::Model(Host& host, Canvas* canvas, DrawingPort* drawing, EnginePort* engine, std::string programFolder)
    : folders_(locateProgramFolders(programFolder, UserEnvironment::fromProcess())),
      dial_(host),
      coreEngine_(engine ? nullptr : std::make_unique<CoreEngine>(dial_)),
      screenDrawing_(canvas ? std::make_unique<ScreenDrawing>(dial_, *canvas, reportMemo_, layout_,
                                                              [this] { bringMainWindowToFront(); })
                            : nullptr),
      workspace_(dial_, reportMemo_, drawing ? *drawing : static_cast<DrawingPort&>(*screenDrawing_),
                 engine ? *engine : *coreEngine_),
      dialog_(workspace_),
      driver_(workspace_, dialog_),
      interaction_(workspace_, dialog_, screenDrawing_ ? &screenDrawing_->drawing() : nullptr),
      menus_(dial_, *this),
      chosenDates_(dial_, *this),
      dialFile_(dial_, dialog_),
      files_(dial_, dialog_, dialFile_, *this) {
  // The driver is built from the dialog, so the dialog learns of it only after both exist.
  dialog_.attachDriver(driver_);
  if (coreEngine_ && screenDrawing_) coreEngine_->attachDrawing(screenDrawing_->drawing());
  // Simulated shadow positions go through the dialog's fields and their handlers.
  dial_.shadowFields = &dialog_;
  // The DXF commands need the canvas drawing; without a canvas `dxf_` stays null and their menu
  // handlers do nothing.
  if (screenDrawing_)
    dxf_ = std::make_unique<DxfCommand>(dial_, screenDrawing_->drawing(), files_.dialogs,
                                        [this] { commitEditedField(); });
  // Gives a start window and layout before `start`, for hosts that never call `setScreenSize`.
  setScreenSize(kDefaultScreenWidth, kDefaultScreenHeight);
}

Model::~Model() {
  // `dialog_` is destroyed before `dial_`, so the dial is pointed back at its own fields and no
  // longer refers to the dialog.
  dial_.shadowFields = &dial_.directShadowFields;
}

void Model::setScreenSize(int width, int height) {
  // Kept so the desktop dial's drawing can be clamped to this screen.
  screen_ = {width, height};
  const StartWindow start = startWindow(width, height);
  frame_.bounds = start.bounds;
  frame_.minWidth = start.minWidth;
  frame_.minHeight = start.minHeight;
  layout_ = startLayout(width, height);
}

// --- Start-up ---

void Model::start(const std::vector<std::string>& arguments) {
  // The main window.  The number and date conventions need no step of their own: the
  // formats read the month names and the short date format from the catalog each time.
  configuration_ = loadConfiguration(dial_, folders_, *this, chosenLanguage_ ? &*chosenLanguage_ : nullptr);
  qtTextsLanguage_ = textsLanguage(configuration_);
  dialFile_.acceptYesWords(offeredYesWords(configuration_));
  for (const std::string& name : configuration_.languageNames) menus_.addLanguageItem(name);
  // The configuration counts languages from 1 and the menu from 0; a value of 0 becomes -1, which
  // unticks every item.
  menus_.checkLanguageItem(configuration_.checkedLanguage - 1);
  menus_.setVisible("Langage1", configuration_.languageMenuVisible);
  files_.dialogs.initialFolder =
      prepareDialsFolder(folders_, dial_.host.documentsFolder(), dial_.msg(Msg::DialsFolder));
  // Saves killed half-way since the last run are undone before any dial is read.
  finishInterruptedSaves(saveBackupFolder(), files_.dialogs.initialFolder);
  frame_.acceptsDroppedFiles = true;
  // The margin is measured at the normal font size before the first fit, which depends on it.
  measureMargin(false);
  workspace_.drawing().fitDrawing();
  dial_.host.startTimer(kStartTickTimer, kStartTickMs);

  // The data-entry dialog.
  applyDialogLanguage(dial_, configuration_, *this);
  dialog_.FormCreate();
  const StartArguments startArguments = readStartArguments(arguments, dial_.state.mapMode);
  if (startArguments.mapMode) {
    dialog_.enableTestPages();
    mapLabel_ = "Map";
    dial_.host.refreshControls();
  }
  startFile_ = startArguments.fileArgument;
  // Stays true unless `openStartFile` reads a file; the start-up tick acts on it.
  openDialogAtStart_ = true;
}

void Model::openStartFile() {
  if (startFile_.empty()) return;
  // The box of a file that cannot be read runs the event loop: the start-up tick waits.
  openingStartFile_ = true;
  // `std::exchange` empties `startFile_`, so a second call returns at once.
  openDialogAtStart_ = files_.openStartFile(std::exchange(startFile_, {}));
  openingStartFile_ = false;
}

void Model::FormShow() {
  frame_.visible = true;
  warnMissingLanguage(dial_, configuration_);
}

void Model::Timer2Timer() {
  // The timer keeps running while the start file's box is open, so the tick comes back afterwards.
  if (openingStartFile_) return;
  dial_.host.stopTimer(kStartTickTimer);
  // A dialog the user has already brought up (and maybe put away) stays as it is.
  if (!openDialogAtStart_ || dialog_.hasBeenShown()) return;
  openDialogAtStart_ = false;
  showDialog(-1, "Cote");
}

void Model::Timer1Timer() {
  // Ticks outside desktop mode are ignored.
  if (!dial_.state.desktopMode) return;
  workspace_.drawing().drawDial(false, false, false);
  dial_.host.repaintDrawing();
}

void Model::FormResize(int width, int clientHeight) {
  if (dial_.state.desktopMode) {
    fitDesktopDrawing(width, clientHeight);
    return;
  }
  layout_ = arrangeNormalLayout(layout_, width, clientHeight);
  workspace_.drawing().fitDrawing();
}

void Model::FormWindowStateChange(bool minimized) {
  // Only minimizing with the dialog visible hides the dialog; restoring does not show it again.
  if (!minimized || !dialog_.visible()) return;
  dialog_.hide();
  dial_.host.refreshControls();
}

// --- The screen's drawing ---

DialDrawing& Model::drawing() {
  return screenDrawing_->drawing();
}

void Model::measureMargin(bool desktop) {
  if (!screenDrawing_) return;
  DialDrawing& drawing = screenDrawing_->drawing();
  // The desktop dial writes its labels at 7 points and keeps a narrower margin.
  drawing.canvas().setFontPoints(desktop ? kDesktopFontPoints : kDrawingFontPoints);
  if (!desktop) {
    drawing.measureMargin();
    return;
  }
  // The desktop margin is the width of "22" plus 4 pixels: a width of 12 gives 16. A zero width
  // leaves the margin unchanged.
  const TextExtent extent = drawing.canvas().textExtent("22");
  if (extent.width > 0) drawing.view().setMarginPx(extent.width + 4);
}

void Model::drawDial(bool text, bool show, bool highlight) {
  workspace_.drawing().drawDial(text, show, highlight);
}

void Model::fitDrawing() {
  workspace_.drawing().fitDrawing();
}

void Model::fitDesktopDrawing(int width, int height) {
  if (!screenDrawing_) return;
  DialDrawing& drawing = screenDrawing_->drawing();
  // The drawing is never larger than the screen, whatever size the window reports.
  const double border = 2.0 * drawing.view().marginPx() + 1;
  const double availableWidth = std::clamp(width, 0, std::max(screen_.width, 0)) - border;
  const double availableHeight = std::clamp(height, 0, std::max(screen_.height, 0)) - border;
  // The dial is redrawn and repainted only when `fitBitmap` reports success.
  if (!drawing.fitBitmap(availableWidth, availableHeight)) return;
  drawing.drawDial(false, false, false);
  dial_.host.repaintDrawing();
}

void Model::showMainWindow() {
  workspace_.drawing().showMainWindow();
}

void Model::bringMainWindowToFront() {
  frame_.visible = true;
  dialog_.mainWindowToFront();
  dial_.host.refreshControls();
}

void Model::windowActivated(Window window) {
  dialog_.setActive(window == Window::Dialog && dialog_.visible());
}

// --- Menus ---

void Model::focusDialogControl(const std::string& control) {
  Field field;
  // Edit fields take the focus through the dialog. Other controls are entered only while the
  // dialog is the active window.
  if (fieldOfName(control, field)) {
    dialog_.focus(control);
    return;
  }
  if (!dialog_.active()) return;
  dialog_.enterControl(control);
  dial_.host.focusControl(control);
}

void Model::showDialog(int page, const std::string& control) {
  dialog_.show(page);
  if (!control.empty()) focusDialogControl(control);
}

void Model::Saisies1Click() {
  // `saisiesFocus` returns no field for most pages; the dialog is then shown without moving the
  // focus.
  const auto control = saisiesFocus(dialog_.activePage(), dialog_.checked("Rectg"));
  showDialog(-1, control.value_or(""));
}

void Model::FichierDxf1Click() {
  if (dxf_) dxf_->FichierDxf1Click();
}

void Model::TableCoord1Click() {
  if (dxf_) dxf_->TableCoord1Click();
}

void Model::DatesChoisies1Click() {
  commitEditedField();
  chosenDates_.open();
}

void Model::Aide1Click() {
  helvor::Aide1Click(dial_, folders_.shared);
}

void Model::ManuelUtil1Click() {
  helvor::ManuelUtil1Click(dial_, folders_.shared);
}

void Model::Apropos2Click() {
  helvor::Apropos2Click(dial_);
}

bool Model::Conseil1Click() {
  commitEditedField();
  const MarkingAdvice advice = markingAdvice(dial_);
  // Without a known plane, the previous `advice_` is kept and an error box is shown.
  if (!advice.planeKnown) {
    refuseAdviceWithoutPlane(dial_);
    return false;
  }
  advice_ = adviceTable(dial_.catalog, advice);
  return true;
}

void Model::keepDialogPlace(int left, int top) {
  helvor::keepDialogPlace(folders_, left, top);
}

bool Model::helpPageExists(int helpContext) const {
  // The `error_code` overload turns an unreadable path into false instead of an exception.
  std::error_code error;
  return std::filesystem::is_regular_file(helpPagePath(dial_.catalog, folders_.shared, helpContext), error);
}

bool Model::FormHelp(int helpContext) {
  return helvor::FormHelp(dial_, folders_.shared, helpContext);
}

void Model::ChangeLng(int tag) {
  menus_.checkLanguageItem(tag);
  // Ticks the item and refreshes the menus before the language change is recorded for the next
  // start.
  dial_.host.refreshControls();
  changeLanguage(dial_, folders_, tag);
}

// --- Language file targets ---

void Model::applyMenuList(int number, const std::vector<MenuPiece>& pieces) {
  menus_.applyMenuList(number, pieces);
}

void Model::applyMainCaption(int number, const std::string& value) {
  // The file dialogs' texts belong to the file commands, which use them.
  switch (number) {
    case 12:
      files_.dialogs.openFilter = value;
      break;
    case 13:
      files_.dialogs.openTitle = value;
      break;
    case 14:
      files_.dialogs.saveTitle = value;
      break;
    case 15:
      commentsLabel_ = value;
      break;
    // Other numbers have no main-window target here.
    default:
      break;
  }
}

void Model::applyDialogCaption(int number, const std::string& value) {
  dialog_.setLanguageText(number, value);
}

}  // namespace helvor
