#pragma once
// The main window's menus without a display: every item of the main menu and of the
// desktop dial's popup menu (caption, Ctrl shortcut, visibility, enabled state, help
// context), the display toggles with their rules, the lists through which a language file
// renames the items of each menu level, the help pages, the user manual and the about box.
//
// The check marks of the display options live in the dial state (`DialState::display`);
// the menu model reads and writes them there and keeps no copy.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dial.h"
#include "core/help_page.h"
#include "files/language.h"

namespace helvor {

// What a display toggle sets off once its items have changed.  The main window's model
// implements it.
class MenuActions {
 public:
  virtual ~MenuActions() = default;
  // The dial differs from its file: `modified` and the modified window title.
  virtual void markModified() = 0;
  // Recomputes and redraws the dial for the last command, with its report.
  virtual bool computeAndDraw() = 0;
};

struct MenuItem {
  std::string name;     // component name ("Nouveau1")
  std::string parent;   // the item it hangs under; empty for the menu bar, "MenCont" for the popup
  std::string caption;  // with "&" before the accelerator letter
  char shortcut = 0;    // Ctrl + this key: 'A'..'Z' or '0'..'9'; 0 for none
  bool visible = true;
  bool enabled = true;  // items that carry a display option keep theirs in the dial state
  int helpContext = help::Contents;
  Toggle DisplayOptions::*option = nullptr;  // the display option the item ticks, if any
  // A step of the azimuth or height lines: the item is ticked while the step is `stepDegrees`.
  int DisplayOptions::*step = nullptr;
  int stepDegrees = 0;
  // The item carries a check mark (a display option or a step).
  bool checkable() const { return option != nullptr || step != nullptr; }
};

// An item of the "&Langue" menu, one per configured language.
struct LanguageItem {
  std::string caption;
  bool checked = false;
};

class MenuModel {
 public:
  // Menu levels that a language file renames as one list (numbers 0 to 11).
  static constexpr int kLevelCount = 12;

  MenuModel(Dial& dial, MenuActions& actions);
  MenuModel(const MenuModel&) = delete;
  MenuModel& operator=(const MenuModel&) = delete;

  // Every item, in menu order (a submenu's items follow it).
  const std::vector<MenuItem>& items() const { return items_; }
  const MenuItem* find(std::string_view name) const;
  // The help context of an open menu: its own, else that of the menu it hangs under, else
  // the main window's.
  int openMenuHelpContext(std::string_view name) const;
  // The items hanging directly under `parent`, in order ("" for the menu bar).
  std::vector<const MenuItem*> children(std::string_view parent) const;
  // The component names of menu level `number` (0 to 11), in order; empty otherwise.
  static std::vector<std::string_view> level(int number);

  // Check mark, enabled state and visibility of an item by name.  Unknown names read as
  // unchecked, disabled and hidden, and are ignored when set.
  bool checked(std::string_view name) const;
  bool enabled(std::string_view name) const;
  bool visible(std::string_view name) const;
  void setEnabled(std::string_view name, bool enabled);
  void setVisible(std::string_view name, bool visible);
  // "Ctrl+N", or empty without a shortcut.
  static std::string shortcutText(const MenuItem& item);

  // The "&Langue" menu.
  const std::vector<LanguageItem>& languageItems() const { return languages_; }
  void addLanguageItem(std::string caption);
  // Ticks item `index` (from 0) and unticks the others; an index out of range unticks all.
  void checkLanguageItem(int index);

  // A menu list of the language file: the pieces (see `menuPieces`) go in order to the
  // items of level `number` (0 to 11), each setting the caption and, when it names one,
  // the shortcut.  Pieces beyond the level's items are ignored.  False for a number
  // without a level.
  bool applyMenuList(int number, const std::vector<MenuPiece>& pieces);

  // Display toggles: each changes its items, then marks the dial modified and recomputes.
  void DemiClick();
  void QuartClick();
  void N10minClick();
  void SgEquClick();
  void SgSolClick();
  void SgTouClick();
  void Style1Click();
  void Gnomon1Click();
  void Lighor1Click();
  void LhLimClick();
  void HiverPrintemps1Click();
  void EteAutomne1Click();
  void MenDatClick();
  void HiverPrintemps2Click();
  void EteAutomne2Click();
  void N2points1Click();
  void Axes1Click();
  void Carreaux1Click();
  void Horizon1Click();
  void Refrac1Click();
  void Ombre1Click();
  void Visible1Click();
  // A step item of "Pas des a&zimuts" or "Pas des hau&teurs": the lines' step becomes its
  // degrees.
  void stepClick(int DisplayOptions::*step, int degrees);
  // The toggle of a display item (or a step item) by its name; false when the name is
  // neither.
  bool toggleClick(std::string_view name);

 private:
  MenuItem* findItem(std::string_view name);
  void afterChange();
  void plainToggle(Toggle DisplayOptions::*option);
  void subdivisionToggle(Toggle DisplayOptions::*option, int divisions);
  void signToggle(Toggle DisplayOptions::*option);
  void shadowCasterChoice(Toggle DisplayOptions::*chosen, Toggle DisplayOptions::*other);
  void updateSignArcs();

  Dial& dial_;
  MenuActions& actions_;
  std::vector<MenuItem> items_;
  std::vector<LanguageItem> languages_;
};

// Help pages, the manual and the about box.  `sharedFolder` holds the program's read-only
// files: the folder of the program file, or share/helvor when installed.
// The page file of a help context ("som.htm" for a context without its own page).
std::string helpPage(int helpContext);
// sharedFolder / message 109 / page.
std::string helpPagePath(const Catalog& catalog, const std::string& sharedFolder, int helpContext);
// Opens the help page of a context with the desktop's viewer; a missing page or a viewer
// that cannot start is reported in an error box naming the full path.  Always handled.
bool FormHelp(Dial& dial, const std::string& sharedFolder, int helpContext);
// "&Aide": the summary page.
void Aide1Click(Dial& dial, const std::string& sharedFolder);
// "&Manuel d'util.": the manual of message 111 beside the program; errors name the file.
void ManuelUtil1Click(Dial& dial, const std::string& sharedFolder);
// "A &Propos": information box, caption message 116, text message 115.
// The about box: the version of the project and the date of the build.
std::string aboutText(const Dial& dial);
void Apropos2Click(Dial& dial);

// "&Saisies": the field that takes the focus when the data-entry dialog comes up on page
// `page` (zero-based: "&Cadran", "Point &1", "Point &2", "&Lieu", "&Divers", ...; the table
// of "Relevés"); none on the other pages.
std::optional<std::string> saisiesFocus(int page, bool rectangular);

}  // namespace helvor
