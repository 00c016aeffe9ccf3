/*
 * Holds the menu tree and the state behind its items. Each MenuItem is a plain command, a toggle
 * bound by member pointer to a DisplayOptions flag, or a step choice bound to an integer option.
 * Toggles keep their checked and enabled state in the dial's display options, so the menu reads
 * and writes the dial directly. A display change refreshes the controls, marks the data modified
 * and recomputes through MenuActions. Language files relabel items by level and position, and the
 * help, manual and about commands go through the dial's host.
 */
#include "ui/model/menus.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/build_info.h"
#include "core/format.h"
#include "core/help_page.h"
#include "ui/model/dialog.h"

namespace helvor {

namespace {

using D = DisplayOptions;

// Help contexts carried by menus.

// Message numbers.

MenuItem command(const char* name, const char* parent, const char* caption, char shortcut = 0, int help = 0) {
  // A helpContext of 0 means the item has none of its own, so openMenuHelpContext climbs to its
  // parent; a shortcut of 0 shows no Ctrl text.
  MenuItem item;
  item.name = name;
  item.parent = parent;
  item.caption = caption;
  item.shortcut = shortcut;
  item.helpContext = help;
  return item;
}

MenuItem toggle(const char* name, const char* parent, const char* caption, Toggle D::*option) {
  // `option` names the DisplayOptions flag that holds the toggle's checked and enabled state;
  // toggles carry no shortcut or help of their own.
  MenuItem item = command(name, parent, caption);
  item.option = option;
  return item;
}

MenuItem stepItem(const char* name, const char* parent, const char* caption, int D::*step, int degrees) {
  // `step` names the integer option and `stepDegrees` the value the item sets; checked() compares
  // the two.
  MenuItem item = command(name, parent, caption);
  item.step = step;
  item.stepDegrees = degrees;
  return item;
}

std::vector<MenuItem> menuTree() {
  // Parents are named by component name, with "" for the menu bar, and children() returns items in
  // this list's order. "MenCont" names a parent that is not itself an item here.
  std::vector<MenuItem> items = {
      command("Fichier1", "", "&Fichier", 0, help::FileMenu),
      command("Nouveau1", "Fichier1", "&Nouveau", 'N'),
      command("Ouvrir1", "Fichier1", "&Ouvrir", 'O'),
      command("Sauver1", "Fichier1", "&Enregistrer", 'E'),
      command("Sauversous1", "Fichier1", "Enregistrer &Sous"),
      command("Sauverlimage1", "Fichier1", "Enregistrer le &Graphique", 'G'),
      command("FichierDxf1", "Fichier1", "E&xport dxf", 'X'),
      command("Gabarit1", "Fichier1", "Ga&barit du porte-ombre..."),
      command("Imprimer1", "Fichier1", "&Imprimer", 'I'),
      command("ImprimerleGraphique1", "Fichier1", "Im&primer le Graphique"),
      command("DemiFormat1", "ImprimerleGraphique1", "&Demi format", '0'),
      command("PleinFormat1", "ImprimerleGraphique1", "&Plein format", '1'),
      command("N2formats1", "ImprimerleGraphique1", "&2 formats", '2'),
      command("N4formats1", "ImprimerleGraphique1", "&4 formats", '4'),
      command("VraieGrandeur1", "ImprimerleGraphique1", "Imprimer en &vraie grandeur..."),
      toggle("RegleEchelle1", "ImprimerleGraphique1", "&Règle de contrôle de l'échelle", &D::RegleEchelle1),
      command("Quitter1", "Fichier1", "&Quitter", 'Q'),
      command("TableCoord1", "Fichier1", "Table des coordonnées..."),
      command("Saisies1", "", "&Saisies"),
      command("Tracer1", "", "&Heures", 0, help::WhatIsDrawn),
      command("Demih", "Tracer1", "&Subdivisions"),
      toggle("Demi", "Demih", "&Demi", &D::Demi),
      toggle("Quart", "Demih", "&Quart", &D::Quart),
      toggle("N10min", "Demih", "10 &min", &D::N10min),
      toggle("Lighor1", "Tracer1", "&Lignes Horaires", &D::Lighor1),
      toggle("LhLim", "Tracer1", "Li&mitation", &D::LhLim),
      toggle("HiverPrintemps1", "Tracer1", "&S janvier-juin", &D::HiverPrintemps1),
      toggle("EteAutomne1", "Tracer1", "&Z juillet-décembre", &D::EteAutomne1),
      toggle("Italiques1", "Tracer1", "Heures &italiques", &D::Italiques1),
      toggle("Babyloniennes1", "Tracer1", "Heures &babyloniennes", &D::Babyloniennes1),
      toggle("Temporaires1", "Tracer1", "Heures &temporaires", &D::Temporaires1),
      toggle("HeuresEte1", "Tracer1", "Heures d'&été", &D::HeuresEte1),
      command("Arcs1", "", "&Arcs", 0, help::WhatIsDrawn),
      command("Signes1", "Arcs1", "&Signes"),
      toggle("SgEqu", "Signes1", "&Equinoxiale", &D::SgEqu),
      toggle("SgSol", "Signes1", "&Solstices", &D::SgSol),
      toggle("SgTou", "Signes1", "&Tous", &D::SgTou),
      toggle("MenDat", "Arcs1", "&Date", &D::MenDat),
      toggle("HiverPrintemps2", "Arcs1", "J&anvier-juin", &D::HiverPrintemps2),
      toggle("EteAutomne2", "Arcs1", "J&uillet-décembre", &D::EteAutomne2),
      command("DatesChoisies1", "Arcs1", "Dates &choisies..."),
      command("Op1", "", "&Divers", 0, help::WhatIsDrawn),
      toggle("N2points1", "Op1", "&2 points", &D::N2points1),
      toggle("Axes1", "Op1", "&Axes", &D::Axes1),
      toggle("Carreaux1", "Op1", "&Carreaux", &D::Carreaux1),
      toggle("Horizon1", "Op1", "&Horizon", &D::Horizon1),
      toggle("Refrac1", "Op1", "&Réfraction", &D::Refrac1),
      toggle("Ombre1", "Op1", "&Ombre", &D::Ombre1),
      command("CadBur1", "Op1", "Cadran de &bureau", 'H'),
      command("Conseil1", "Op1", "Co&nseil de marquage"),
      toggle("Azimut1", "Op1", "Lignes d'a&zimut", &D::Azimut1),
      toggle("Hauteur1", "Op1", "Lignes de &hauteur", &D::Hauteur1),
      command("PasAzimut1", "Op1", "&Pas des azimuts"),
      stepItem("PasAzimut5", "PasAzimut1", "&5°", &D::azimuthStep, 5),
      stepItem("PasAzimut10", "PasAzimut1", "&10°", &D::azimuthStep, 10),
      stepItem("PasAzimut15", "PasAzimut1", "1&5°", &D::azimuthStep, 15),
      stepItem("PasAzimut30", "PasAzimut1", "&30°", &D::azimuthStep, 30),
      command("PasHauteur1", "Op1", "Pas des hau&teurs"),
      stepItem("PasHauteur5", "PasHauteur1", "&5°", &D::heightStep, 5),
      stepItem("PasHauteur10", "PasHauteur1", "&10°", &D::heightStep, 10),
      stepItem("PasHauteur15", "PasHauteur1", "1&5°", &D::heightStep, 15),
      stepItem("PasHauteur30", "PasHauteur1", "&30°", &D::heightStep, 30),
      command("Porteombre1", "", "&Porte-ombre", 0, help::WhatIsDrawn),
      toggle("Visible1", "Porteombre1", "&Visible", &D::Visible1),
      command("Type1", "Porteombre1", "&Type", 0, help::CasterType),
      toggle("Style1", "Type1", "&Style", &D::Style1),
      toggle("Gnomon1", "Type1", "&Gnomon", &D::Gnomon1),
      command("Langage1", "", "&Langue"),
      command("Apropos1", "", "&?"),
      command("Aide1", "Apropos1", "&Aide"),
      command("ManuelUtil1", "Apropos1", "&Manuel d'util."),
      command("Apropos2", "Apropos1", "A &Propos"),
      toggle("TjsVisible1", "MenCont", "Toujours visible", &D::TjsVisible1),
      command("RetHelvor1", "MenCont", "Retour Helvor", 'H'),
  };
  // The language menu shows only when the configuration offers languages.
  for (MenuItem& item : items)
    if (item.name == "Langage1") item.visible = false;
  return items;
}

// The items of each menu level, as a language file lists them.
const std::array<std::vector<std::string_view>, MenuModel::kLevelCount>& levelTable() {
  // Built once. Each level's order is the order in which a language file's pieces are applied, and
  // it can differ from the tree: Gabarit1 is last on level 1 but follows FichierDxf1 in the tree.
  static const std::array<std::vector<std::string_view>, MenuModel::kLevelCount> table = {{
      {"Fichier1", "Saisies1", "Tracer1", "Arcs1", "Op1", "Porteombre1", "Langage1", "Apropos1"},
      {"Nouveau1", "Ouvrir1", "Sauver1", "Sauversous1", "Sauverlimage1", "FichierDxf1", "Imprimer1",
       "ImprimerleGraphique1", "Quitter1", "TableCoord1", "Gabarit1"},
      {"DemiFormat1", "PleinFormat1", "N2formats1", "N4formats1", "VraieGrandeur1", "RegleEchelle1"},
      {"Demih", "Lighor1", "LhLim", "HiverPrintemps1", "EteAutomne1", "Italiques1", "Babyloniennes1",
       "Temporaires1", "HeuresEte1"},
      {"Demi", "Quart", "N10min"},
      {"Signes1", "MenDat", "HiverPrintemps2", "EteAutomne2", "DatesChoisies1"},
      {"SgEqu", "SgSol", "SgTou"},
      {"N2points1", "Axes1", "Carreaux1", "Horizon1", "Refrac1", "Ombre1", "CadBur1", "Conseil1", "Azimut1",
       "Hauteur1", "PasAzimut1", "PasHauteur1"},
      {"Visible1", "Type1"},
      {"Style1", "Gnomon1"},
      {"Aide1", "ManuelUtil1", "Apropos2"},
      {"TjsVisible1", "RetHelvor1"},
  }};
  return table;
}

void applyPiece(MenuItem& item, const MenuPiece& piece) {
  // The caption is always replaced, while a piece with shortcut 0 keeps the item's own shortcut.
  item.caption = piece.caption;
  if (piece.shortcut != 0) item.shortcut = piece.shortcut;
}

// Opens a document beside the program, or says why not; `shownName` is how the error
// texts name it.
void openOrReport(Dial& dial, const std::string& path, const std::string& shownName) {
  // This overload of is_regular_file does not throw: a missing path and any error reading its
  // status both lead to the missing-file box.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    dial.errorBox(formatMessage(dial.msg(Msg::FileMissing), shownName), help::Contents);
    return;
  }
  // A file that exists but that the host fails to open gives a different message.
  if (!dial.host.openDocument(path))
    dial.errorBox(formatMessage(dial.msg(Msg::ViewerFailed), shownName), help::Contents);
}

}  // namespace

// The tree is built anew for each model; `dial_` and `actions_` are held by reference and must
// outlive it.
MenuModel::MenuModel(Dial& dial, MenuActions& actions) : dial_(dial), actions_(actions), items_(menuTree()) {}

const MenuItem* MenuModel::find(std::string_view name) const {
  // Linear search: the first item with that name wins, and an unknown name gives nullptr.
  for (const MenuItem& item : items_)
    if (item.name == name) return &item;
  return nullptr;
}

MenuItem* MenuModel::findItem(std::string_view name) {
  return const_cast<MenuItem*>(std::as_const(*this).find(name));
}

std::vector<const MenuItem*> MenuModel::children(std::string_view parent) const {
  std::vector<const MenuItem*> result;
  for (const MenuItem& item : items_)
    if (item.parent == parent) result.push_back(&item);
  return result;
}

std::vector<std::string_view> MenuModel::level(int number) {
  // An out-of-range level gives an empty list; the views point into string literals of the static
  // table.
  if (number < 0 || number >= kLevelCount) return {};
  return levelTable()[static_cast<std::size_t>(number)];
}

bool MenuModel::checked(std::string_view name) const {
  const MenuItem* item = find(name);
  if (!item) return false;
  // A step item is checked when its option already holds its value: with azimuthStep at 15, only
  // PasAzimut15 of its four is checked. Plain commands are never checked.
  if (item->step) return dial_.state.display.*(item->step) == item->stepDegrees;
  return item->option && (dial_.state.display.*(item->option)).checked;
}

bool MenuModel::enabled(std::string_view name) const {
  const MenuItem* item = find(name);
  if (!item) return false;
  // A toggle's enabled state lives in the display options and so follows the dial's state; every
  // other item keeps its own.
  return item->option ? (dial_.state.display.*(item->option)).enabled : item->enabled;
}

bool MenuModel::visible(std::string_view name) const {
  const MenuItem* item = find(name);
  return item && item->visible;
}

void MenuModel::setEnabled(std::string_view name, bool enabled) {
  MenuItem* item = findItem(name);
  if (!item) return;
  if (item->option)
    (dial_.state.display.*(item->option)).enabled = enabled;
  else
    item->enabled = enabled;
}

void MenuModel::setVisible(std::string_view name, bool visible) {
  if (MenuItem* item = findItem(name)) item->visible = visible;
}

std::string MenuModel::shortcutText(const MenuItem& item) {
  // 'N' gives "Ctrl+N", and no shortcut gives an empty text.
  return item.shortcut ? std::string("Ctrl+") + item.shortcut : std::string();
}

void MenuModel::addLanguageItem(std::string caption) {
  // Languages are added unchecked, and checkLanguageItem's index counts them in this order.
  languages_.push_back({std::move(caption), false});
}

void MenuModel::checkLanguageItem(int index) {
  // Only the item at `index` ends up checked; an index out of range, such as -1, leaves every
  // language unchecked.
  for (std::size_t i = 0; i < languages_.size(); ++i) languages_[i].checked = static_cast<int>(i) == index;
}

bool MenuModel::applyMenuList(int number, const std::vector<MenuPiece>& pieces) {
  // False only for a bad level number. Pieces are matched to names by position, surplus pieces or
  // names are ignored, and a name with no item is skipped.
  if (number < 0 || number >= kLevelCount) return false;
  const auto& names = levelTable()[static_cast<std::size_t>(number)];
  for (std::size_t i = 0; i < pieces.size() && i < names.size(); ++i)
    if (MenuItem* item = findItem(names[i])) applyPiece(*item, pieces[i]);
  return true;
}

// --- Display toggles ---

void MenuModel::afterChange() {
  // Every display change ends here: the host refreshes its controls, the data is marked modified,
  // and the dial is recomputed and drawn.
  dial_.host.refreshControls();
  actions_.markModified();
  actions_.computeAndDraw();
}

void MenuModel::plainToggle(Toggle D::*option) {
  Toggle& item = dial_.state.display.*option;
  item.checked = !item.checked;
  afterChange();
}

// Half hours, quarters and ten minutes exclude one another.
void MenuModel::subdivisionToggle(Toggle D::*option, int divisions) {
  // Checking one subdivision clears the other two and sets hourDivisions to its count per hour:
  // Demi 2, Quart 4, N10min 6. Unchecking it returns to 1, whole hours only.
  DisplayOptions& d = dial_.state.display;
  Toggle& item = d.*option;
  item.checked = !item.checked;
  if (item.checked) {
    for (Toggle D::*other : {&D::Demi, &D::Quart, &D::N10min})
      if (other != option) (d.*other).checked = false;
    d.hourDivisions = divisions;
  } else {
    d.hourDivisions = 1;
  }
  afterChange();
}

void MenuModel::updateSignArcs() {
  const DisplayOptions& d = dial_.state.display;
  // All signs overrides the single choices and gives 7. Otherwise the equinoctial line adds 1 and
  // the solstices 2, so both give 3 and neither gives 0.
  if (d.SgTou.checked) {
    dial_.state.display.signArcs = 7;
    return;
  }
  dial_.state.display.signArcs = (d.SgEqu.checked ? 1 : 0) + (d.SgSol.checked ? 2 : 0);
}

// The equinoctial line or the solstice arcs: "all signs" gives way to the single choice.
void MenuModel::signToggle(Toggle D::*option) {
  DisplayOptions& d = dial_.state.display;
  // All signs is cleared before the flip, so clicking SgEqu while "Tous" is checked leaves the
  // equinoctial line alone, with signArcs 1.
  if (d.SgTou.checked) d.SgTou.checked = false;
  (d.*option).checked = !(d.*option).checked;
  updateSignArcs();
  afterChange();
}

// Polar style or gnomon: choosing the one already chosen changes nothing.
void MenuModel::shadowCasterChoice(Toggle D::*chosen, Toggle D::*other) {
  // The chosen one is set every time, but the other is cleared and the dial redrawn and marked
  // modified only when the other was checked.
  DisplayOptions& d = dial_.state.display;
  (d.*chosen).checked = true;
  if (!(d.*other).checked) return;
  (d.*other).checked = false;
  afterChange();
}

void MenuModel::DemiClick() {
  subdivisionToggle(&D::Demi, 2);
}
void MenuModel::QuartClick() {
  subdivisionToggle(&D::Quart, 4);
}
void MenuModel::N10minClick() {
  subdivisionToggle(&D::N10min, 6);
}
void MenuModel::SgEquClick() {
  signToggle(&D::SgEqu);
}
void MenuModel::SgSolClick() {
  signToggle(&D::SgSol);
}

void MenuModel::SgTouClick() {
  DisplayOptions& d = dial_.state.display;
  d.SgTou.checked = !d.SgTou.checked;
  // Checking all signs clears both single choices; unchecking it leaves all three clear, so
  // signArcs becomes 0.
  if (d.SgTou.checked) d.SgSol.checked = d.SgEqu.checked = false;
  updateSignArcs();
  afterChange();
}

void MenuModel::Style1Click() {
  shadowCasterChoice(&D::Style1, &D::Gnomon1);
}
void MenuModel::Gnomon1Click() {
  shadowCasterChoice(&D::Gnomon1, &D::Style1);
}
void MenuModel::Lighor1Click() {
  plainToggle(&D::Lighor1);
}
void MenuModel::LhLimClick() {
  plainToggle(&D::LhLim);
}
void MenuModel::HiverPrintemps1Click() {
  plainToggle(&D::HiverPrintemps1);
}
void MenuModel::EteAutomne1Click() {
  plainToggle(&D::EteAutomne1);
}
void MenuModel::MenDatClick() {
  plainToggle(&D::MenDat);
}
void MenuModel::HiverPrintemps2Click() {
  plainToggle(&D::HiverPrintemps2);
}
void MenuModel::EteAutomne2Click() {
  plainToggle(&D::EteAutomne2);
}
void MenuModel::N2points1Click() {
  plainToggle(&D::N2points1);
}
void MenuModel::Axes1Click() {
  plainToggle(&D::Axes1);
}
void MenuModel::Carreaux1Click() {
  plainToggle(&D::Carreaux1);
}
void MenuModel::Horizon1Click() {
  plainToggle(&D::Horizon1);
}
void MenuModel::Refrac1Click() {
  plainToggle(&D::Refrac1);
}
void MenuModel::Ombre1Click() {
  plainToggle(&D::Ombre1);
}
void MenuModel::Visible1Click() {
  plainToggle(&D::Visible1);
}

void MenuModel::stepClick(int D::*step, int degrees) {
  int& current = dial_.state.display.*step;
  // Choosing the value already in force returns before afterChange, so nothing is marked modified
  // or redrawn.
  if (current == degrees) return;
  current = degrees;
  afterChange();
}

bool MenuModel::toggleClick(std::string_view name) {
  struct Handler {
    std::string_view name;
    void (MenuModel::*click)();
  };
  // Named click handlers come first, then the plain toggles below, then step items. A toggle in
  // neither table, such as RegleEchelle1 or TjsVisible1, and every command return false and are
  // left to the command table.
  static constexpr Handler kHandlers[] = {
      {"Demi", &MenuModel::DemiClick},
      {"Quart", &MenuModel::QuartClick},
      {"N10min", &MenuModel::N10minClick},
      {"SgEqu", &MenuModel::SgEquClick},
      {"SgSol", &MenuModel::SgSolClick},
      {"SgTou", &MenuModel::SgTouClick},
      {"Style1", &MenuModel::Style1Click},
      {"Gnomon1", &MenuModel::Gnomon1Click},
      {"Lighor1", &MenuModel::Lighor1Click},
      {"LhLim", &MenuModel::LhLimClick},
      {"HiverPrintemps1", &MenuModel::HiverPrintemps1Click},
      {"EteAutomne1", &MenuModel::EteAutomne1Click},
      {"MenDat", &MenuModel::MenDatClick},
      {"HiverPrintemps2", &MenuModel::HiverPrintemps2Click},
      {"EteAutomne2", &MenuModel::EteAutomne2Click},
      {"N2points1", &MenuModel::N2points1Click},
      {"Axes1", &MenuModel::Axes1Click},
      {"Carreaux1", &MenuModel::Carreaux1Click},
      {"Horizon1", &MenuModel::Horizon1Click},
      {"Refrac1", &MenuModel::Refrac1Click},
      {"Ombre1", &MenuModel::Ombre1Click},
      {"Visible1", &MenuModel::Visible1Click},
  };
  for (const Handler& h : kHandlers) {
    if (h.name == name) {
      (this->*h.click)();
      return true;
    }
  }
  // The older hour systems and the lines of the sun's direction and height: plain toggles.
  static constexpr std::pair<std::string_view, Toggle D::*> kPlainToggles[] = {
      {"Italiques1", &D::Italiques1},     {"Babyloniennes1", &D::Babyloniennes1},
      {"Temporaires1", &D::Temporaires1}, {"HeuresEte1", &D::HeuresEte1},
      {"Azimut1", &D::Azimut1},           {"Hauteur1", &D::Hauteur1},
  };
  for (const auto& [toggleName, option] : kPlainToggles) {
    if (toggleName == name) {
      plainToggle(option);
      return true;
    }
  }
  // Step items are recognised by their `step` member rather than by name, so any item built with
  // stepItem is handled here.
  const MenuItem* item = find(name);
  if (!item || !item->step) return false;
  stepClick(item->step, item->stepDegrees);
  return true;
}

// --- Help, manual, about ---

int MenuModel::openMenuHelpContext(std::string_view name) const {
  // Climbs from the item through its parents to the first nonzero context: Demi and Demih have
  // none, so Tracer1's is used. Unknown names and the items under "MenCont" fall through to
  // WhatIsDrawn.
  for (const MenuItem* item = find(name); item; item = find(item->parent))
    if (item->helpContext != 0) return item->helpContext;
  return help::WhatIsDrawn;
}

std::string helpPage(int helpContext) {
  // The array is indexed by help context, so its order must follow the help page numbers; the
  // static_assert ties its length to help::DialFiles.
  static constexpr const char* kPages[] = {
      "som.htm",   "prepa.htm",  "points.htm", "limi.htm",   "config.htm", "simul.htm",
      "ephe.htm",  "menfic.htm", "style.htm",  "corcad.htm", "indic.htm",  "calcul.htm",
      "difsg.htm", "anomb.htm",  "cadbur.htm", "format.htm",
  };
  constexpr int kPageCount = static_cast<int>(std::size(kPages));
  static_assert(kPageCount == help::DialFiles + 1, "one file for each help page");
  // Context 0, a negative context or one past the table all show the first file, the contents
  // page.
  return helpContext >= 1 && helpContext < kPageCount ? kPages[helpContext] : kPages[0];
}

std::string helpPagePath(const Catalog& catalog, const std::string& sharedFolder, int helpContext) {
  // The page sits in the catalog's help folder under the shared folder, so a catalog can name a
  // folder of its own.
  return (std::filesystem::path(sharedFolder) / catalog.message(Msg::HelpFolder) / helpPage(helpContext))
      .string();
}

bool FormHelp(Dial& dial, const std::string& sharedFolder, int helpContext) {
  const std::string path = helpPagePath(dial.catalog, sharedFolder, helpContext);
  openOrReport(dial, path, path);
  // Returns true whether the page opened or an error box was shown; the full path names the page
  // in that box.
  return true;
}

void Aide1Click(Dial& dial, const std::string& sharedFolder) {
  FormHelp(dial, sharedFolder, help::Contents);
}

void ManuelUtil1Click(Dial& dial, const std::string& sharedFolder) {
  const std::string& name = dial.msg(Msg::ManualFile);
  // The manual is looked for directly in the shared folder, and the error boxes name it by its
  // file name alone.
  openOrReport(dial, (std::filesystem::path(sharedFolder) / name).string(), name);
}

// The version of the project and the date of the build, in the catalog's long date form.
std::string aboutText(const Dial& dial) {
  const double built = dayNumber(build::kYear, build::kMonth, build::kDay);
  const std::string date = formatDateTime(dial.msg(Msg::LongDateFormat), built, dial.catalog);
  // Two formatting passes: the version fills the about text first, and the long build date then
  // fills what remains.
  return formatMessage(formatMessage(dial.msg(Msg::AboutText), build::kVersion), date);
}

void Apropos2Click(Dial& dial) {
  dial.host.messageBox(dial.msg(Msg::AboutCaption), aboutText(dial), MsgIcon::Information, MsgButtons::Ok,
                       help::Contents);
}

std::optional<std::string> saisiesFocus(int page, bool rectangular) {
  // The field focused when the data-entry dialog opens on a page. The dial page focuses Coteh for
  // a rectangular dial and Cote otherwise, and any other page gives no focus.
  switch (page) {
    case kPageDial:
      return rectangular ? "Coteh" : "Cote";
    case kPagePoint1:
      return "Date1";
    case kPagePoint2:
      return "Date2";
    case kPagePlace:
      return "Limite";
    case kPageMisc:
      return "Dadiur";
    case kPageSurvey:
      return "Releves";
    default:
      return std::nullopt;
  }
}

}  // namespace helvor
