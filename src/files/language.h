#pragma once
// The configuration file "Helvor.ini" beside the program (the languages of the "&Langue"
// menu, the chosen one, the hidden-pages mode) and the language files
// "Langage<suffix>.lng" that replace the catalog's texts and the captions, hints and
// shortcuts of both windows at start.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/dial.h"
#include "files/program_folders.h"

namespace helvor {

struct Configuration {
  std::string languageFolder;                 // where the language files are
  std::vector<std::string> languageNames;     // captions of the "&Langue" items (1 to 5 of them)
  int checkedLanguage = 0;                    // the checked item, from 1; 0 when none is
  std::string languageSuffix;                 // empty: the built-in French texts
  std::vector<std::string> languageSuffixes;  // the suffix of every language offered
  bool languageMenuVisible = false;
  bool mapMode = false;
  double markingAccuracy = kDefaultMarkingAccuracy;  // mm, key Marquage of section GENE
  bool languageFileMissing = false;                  // the chosen language file was not found at start
  // Where the user last left the data-entry dialog (its frame's top-left corner on the
  // desktop), keys SaisiesX and SaisiesY of section GENE; none before the first move.
  std::optional<std::pair<int, int>> dialogPlace;
};

std::string languageFileName(const std::string& languageFolder, const std::string& suffix);

// Reads the program's "Helvor.ini"; a missing file or missing keys give the defaults.
// Nothing is applied.
Configuration readConfiguration(const ProgramFolders& folders);

// Records where the user left the data-entry dialog in the user's "Helvor.ini", the rest
// of the file as it was.  Quietly nothing when the file cannot be read whole or written:
// the place is a convenience, the program is ending.
void keepDialogPlace(const ProgramFolders& folders, int left, int top);

// One piece of a menu list: the caption and the shortcut key of Ctrl + key ('A' to 'Z' or
// '0' to '9'), or 0 when the piece leaves the item's shortcut as it is.
struct MenuPiece {
  std::string caption;
  char shortcut = 0;
  bool operator==(const MenuPiece&) const = default;
};

// Where the language file's captions go; the dialog model implements it.  Only numbers
// that have a target are handed on.
class LanguageTargets {
 public:
  virtual ~LanguageTargets() = default;
  // Main-window menu list 0 to 11: the pieces apply in order to the items of that level,
  // first piece to first item (0: the top-level menus, 1: "&Fichier", ..., 11: the popup
  // menu of the desktop dial).  Pieces beyond the level's items have no target.
  virtual void applyMenuList(int number, const std::vector<MenuPiece>& pieces) = 0;
  // Main window 12 to 15: the open dialog's filter and title, the save dialog's title,
  // the caption of the comments label.
  virtual void applyMainCaption(int number, const std::string& value) = 0;
  // Data-entry dialog 0 to 50: the dialog's caption, page captions, labels, check boxes,
  // radio buttons, buttons, combo-box items and hints.
  virtual void applyDialogCaption(int number, const std::string& value) = 0;
};

// A language-file value: the quoted text after the equals sign ('' for one apostrophe),
// each backslash a line break (CR LF).
std::string languageValue(const std::string& afterEquals);
// A menu list cut at each "|"; "&Nouveau_N" gives the caption "&Nouveau" and Ctrl+N.
std::vector<MenuPiece> menuPieces(const std::string& value);

// The largest language file read: 4 Mo (a complete translation takes about 20 kB, and a
// line longer than 1 Mo is skipped anyway); a larger one is left unapplied, as an
// unreadable one.
inline constexpr std::size_t kMaxLanguageFileBytes = std::size_t{4} << 20;

// Applies one pass of a language file: 0 the catalog's texts (MUn1), 1 the main window's
// captions (OUn1), 2 the dialog's message (MUn2) and captions (OUn2).  Malformed lines are
// skipped.  False when the file does not exist.
bool applyLanguageFile(const std::string& path, int pass, Catalog& catalog, LanguageTargets& targets);

// The yes-word (message 55) of every language the configuration offers, as dial files
// written under that language carry it, without repeats; languages whose file is missing
// or keeps the built-in word add nothing.
std::vector<std::string> offeredYesWords(const Configuration& configuration);

// The main window's creation: reads the configuration, sets `mapMode` and the marking
// accuracy of the dial state, and applies passes
// 0 and 1 of the chosen language (or of the language file with suffix `chosenSuffix` when
// one is given: the batch tool's choice), noting a missing language file.
Configuration loadConfiguration(Dial& dial, const ProgramFolders& folders, LanguageTargets& targets,
                                const std::string* chosenSuffix = nullptr);
// The data-entry dialog's creation: pass 2 of the chosen language.
void applyDialogLanguage(Dial& dial, const Configuration& configuration, LanguageTargets& targets);

// Once the main window is shown: warns about a missing language file, once.
void warnMissingLanguage(Dial& dial, Configuration& configuration);
std::string missingLanguageText(const std::string& suffix);

// A language item was chosen (its tag counts from 0): tells that the change applies at the
// next start and records Lng_ind in the configuration file that the program writes,
// keeping the other keys and sections of the one it read.  False when the file could not
// be written (an error box then says why).
bool changeLanguage(Dial& dial, const ProgramFolders& folders, int tag);

}  // namespace helvor
