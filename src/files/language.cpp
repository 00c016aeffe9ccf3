/*
 * Reads the configuration file and the language files, and writes back the dialog's place and the
 * chosen language. A language line reads "prefix_number='text'"; each prefix belongs to one pass
 * (MUn1 the catalog, OUn1 menus and main captions, MUn2 and OUn2 the dialog), and
 * applyLanguageFile reads the whole file once per pass. loadConfiguration reads the settings and
 * runs passes 0 and 1, applyDialogLanguage runs pass 2, and warnMissingLanguage reports a missing
 * file once.
 */
#include "files/language.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "core/accuracy.h"
#include "core/help_page.h"
#include "core/numbers.h"
#include "files/file_replacement.h"
#include "files/ini_file.h"
#include "files/text_file.h"

namespace helvor {

namespace {

constexpr int kMaxLanguages = 5;
constexpr int kMenuLists = 12;     // OUn1 0 to 11
constexpr int kMainCaptions = 16;  // OUn1 12 to 15
constexpr int kDialogCaptions = 51;
// The data-entry dialog's place in section GENE; a whole number no screen has for none.
constexpr const char* kDialogLeftKey = "SaisiesX";
constexpr const char* kDialogTopKey = "SaisiesY";
constexpr int kNoPlace = std::numeric_limits<int>::min();

// The pass in which an entry of this prefix applies, or -1 for another prefix.
int passOf(const std::string& prefix) {
  // Prefixes compare trimmed and without regard to case: " mUn1 " is pass 0.
  const std::string name = asciiUpper(trimBlanks(prefix));
  if (name == "MUN1") return 0;
  if (name == "OUN1") return 1;
  if (name == "MUN2" || name == "OUN2") return 2;
  return -1;
}

void applyEntry(const std::string& prefix, int number, const std::string& value, Catalog& catalog,
                LanguageTargets& targets) {
  const std::string name = asciiUpper(trimBlanks(prefix));
  if (name == "MUN1") {
    // The two tests are separate: a number from kAddedFirst on reaches setAddedMessage whether or
    // not it is below Catalog::kSize.
    if (number >= 0 && number < Catalog::kSize) catalog.setMessage(number, value);
    if (number >= Catalog::kAddedFirst) catalog.setAddedMessage(number, value);
  } else if (name == "MUN2") {
    if (number == 0) catalog.setDialogMessage(value);
  } else if (name == "OUN1") {
    // Menu lists are split into pieces at '|'; numbers outside the ranges are ignored.
    if (number >= 0 && number < kMenuLists)
      targets.applyMenuList(number, menuPieces(value));
    else if (number >= kMenuLists && number < kMainCaptions)
      targets.applyMainCaption(number, value);
  } else if (name == "OUN2") {
    if (number >= 0 && number < kDialogCaptions) targets.applyDialogCaption(number, value);
  }
}

}  // namespace

std::string languageFileName(const std::string& languageFolder, const std::string& suffix) {
  // With the suffix "X" the name is "LangageX.lng".
  return (std::filesystem::path(languageFolder) / ("Langage" + suffix + ".lng")).string();
}

Configuration readConfiguration(const ProgramFolders& folders) {
  const IniFile ini = IniFile::load(folders.configurationRead);
  Configuration c;
  c.languageFolder = folders.shared;
  const int count = ini.readInteger("LANG", "Nb_lng", 0);
  // A count outside 1 to kMaxLanguages leaves both lists empty and no suffix chosen.
  if (count >= 1 && count <= kMaxLanguages) {
    for (int i = 1; i <= count; ++i) {
      // A missing name or suffix is kept as "", so the i-th entries of both lists stay the same
      // language.
      c.languageNames.push_back(ini.readString("LANG", "Lng" + std::to_string(i), ""));
      c.languageSuffixes.push_back(ini.readString("LANG", "Ext" + std::to_string(i), ""));
    }
    const int chosen = ini.readInteger("LANG", "Lng_ind", 1);
    // Lng_ind counts from 1; a choice outside the list keeps no suffix, so no language file is
    // read.
    if (chosen >= 1 && chosen <= count) {
      c.checkedLanguage = chosen;
      c.languageSuffix = ini.readString("LANG", "Ext" + std::to_string(chosen), "");
    }
    c.languageMenuVisible = ini.readBool("LANG", "Visib", true);
  }
  c.mapMode = ini.readBool("GENE", "Map", false);
  // The marking accuracy of the shadow tips, in mm; kept here rather than in the dial file
  // so that dial files stay readable by every version of the program.
  if (const auto accuracy = ini.value("GENE", "Marquage"))
    c.markingAccuracy = readMarkingAccuracy(*accuracy).value_or(kDefaultMarkingAccuracy);
  // kNoPlace as fallback tells a missing key from any coordinate; the place is kept only when both
  // are read.
  const int left = ini.readInteger("GENE", kDialogLeftKey, kNoPlace);
  const int top = ini.readInteger("GENE", kDialogTopKey, kNoPlace);
  if (left != kNoPlace && top != kNoPlace) c.dialogPlace = std::make_pair(left, top);
  return c;
}

void keepDialogPlace(const ProgramFolders& folders, int left, int top) {
  IniFile ini = IniFile::load(folders.configurationRead);
  // A file read only in part would lose its unread lines when written back, so nothing is saved.
  if (ini.refusedSize() > 0 || !ini.complete()) return;
  if (ini.readInteger("GENE", kDialogLeftKey, kNoPlace) == left &&
      ini.readInteger("GENE", kDialogTopKey, kNoPlace) == top)
    return;
  ini.writeString("GENE", kDialogLeftKey, std::to_string(left));
  ini.writeString("GENE", kDialogTopKey, std::to_string(top));
  const std::string& path = folders.configurationWrite;
  std::error_code folderError;
  // The folder error is ignored; replaceFileContent then fails, and its result is ignored too.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
  replaceFileContent(path, ini.text());
}

std::string languageValue(const std::string& afterEquals) {
  // Only text between the first quote and the next lone quote counts; no opening quote gives "",
  // no closing one runs to the end.
  const std::size_t open = afterEquals.find('\'');
  if (open == std::string::npos) return {};
  std::string value;
  for (std::size_t i = open + 1; i < afterEquals.size(); ++i) {
    const char c = afterEquals[i];
    if (c == '\'') {
      // A doubled quote is one quote and a backslash a CR LF: " 'It''s\ok' x" gives "It's", CR LF,
      // "ok".
      if (i + 1 < afterEquals.size() && afterEquals[i + 1] == '\'') {
        value += '\'';
        ++i;
        continue;
      }
      break;
    }
    if (c == '\\')
      value += "\r\n";
    else
      value += c;
  }
  return value;
}

std::vector<MenuPiece> menuPieces(const std::string& value) {
  std::vector<MenuPiece> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = value.find('|', start);
    // Each '|' starts a piece, so a trailing '|' gives an empty last piece.
    const std::string piece = value.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    MenuPiece menu;
    const std::size_t underscore = piece.find('_');
    if (underscore == std::string::npos) {
      menu.caption = piece;
    } else {
      // The caption precedes the first '_'; the shortcut is the last character in capitals, kept
      // when a letter or digit: "Quit_q" gives "Quit" and 'Q'.
      menu.caption = piece.substr(0, underscore);
      const char key = asciiUpper(piece.back());
      if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) menu.shortcut = key;
    }
    pieces.push_back(std::move(menu));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return pieces;
}

bool applyLanguageFile(const std::string& path, int pass, Catalog& catalog, LanguageTargets& targets) {
  // Only a missing file gives false; one that exists but cannot be opened, such as one over
  // kMaxLanguageFileBytes, counts as read with nothing applied.
  if (!fileExists(path)) return false;
  LineReader reader;
  if (!reader.open(path, kMaxLanguageFileBytes)) return true;
  std::string line;
  for (;;) {
    const auto status = reader.next(line);
    if (status == LineReader::Status::End || status == LineReader::Status::Error) break;
    if (status == LineReader::Status::TooLong) continue;
    const std::size_t underscore = line.find('_');
    if (underscore == std::string::npos) continue;
    const std::string prefix = line.substr(0, underscore);
    if (passOf(prefix) != pass) continue;
    const std::size_t equals = line.find('=', underscore + 1);
    if (equals == std::string::npos) continue;
    // The number lies between the first '_' and the next '=': "MUn1_12='Text'" gives prefix
    // "MUn1", pass 0, number 12.
    const auto number = readWholeNumber(trimBlanks(line.substr(underscore + 1, equals - underscore - 1)));
    if (!number) continue;
    applyEntry(prefix, *number, languageValue(line.substr(equals + 1)), catalog, targets);
  }
  return true;
}

std::vector<std::string> offeredYesWords(const Configuration& configuration) {
  // Only the catalog's pass is read: no window caption has a target here.
  struct NoTargets final : LanguageTargets {
    void applyMenuList(int, const std::vector<MenuPiece>&) override {}
    void applyMainCaption(int, const std::string&) override {}
    void applyDialogCaption(int, const std::string&) override {}
  } noTargets;
  const Catalog builtIn;
  std::vector<std::string> yesWords;
  std::vector<std::string> noWords{builtIn.message(Msg::NoWord)};
  for (const std::string& suffix : configuration.languageSuffixes) {
    // A fresh catalog per language: a file without its own yes-word keeps the built-in one, which
    // the filter drops.
    Catalog catalog;
    if (suffix.empty() ||
        !applyLanguageFile(languageFileName(configuration.languageFolder, suffix), 0, catalog, noTargets))
      continue;
    yesWords.push_back(catalog.message(Msg::YesWord));
    noWords.push_back(catalog.message(Msg::NoWord));
  }
  // A word that is some language's no-word would turn that language's false into true.
  const auto contains = [](const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
  };
  std::vector<std::string> words;
  // Words keep the languages' order, each once.
  for (const std::string& word : yesWords)
    if (word != builtIn.message(Msg::YesWord) && !contains(noWords, word) && !contains(words, word))
      words.push_back(word);
  return words;
}

Configuration loadConfiguration(Dial& dial, const ProgramFolders& folders, LanguageTargets& targets,
                                const std::string* chosenSuffix) {
  Configuration c = readConfiguration(folders);
  if (chosenSuffix) c.languageSuffix = *chosenSuffix;
  dial.state.mapMode = c.mapMode;
  dial.state.markingAccuracy = c.markingAccuracy;
  if (!c.languageSuffix.empty()) {
    const std::string path = languageFileName(c.languageFolder, c.languageSuffix);
    // A missing file skips pass 1 and is flagged for warnMissingLanguage.
    if (!applyLanguageFile(path, 0, dial.catalog, targets))
      c.languageFileMissing = true;
    else
      applyLanguageFile(path, 1, dial.catalog, targets);
  }
  return c;
}

void applyDialogLanguage(Dial& dial, const Configuration& configuration, LanguageTargets& targets) {
  if (configuration.languageSuffix.empty()) return;
  // The result is ignored: loadConfiguration already flagged a missing file.
  applyLanguageFile(languageFileName(configuration.languageFolder, configuration.languageSuffix), 2,
                    dial.catalog, targets);
}

std::string missingLanguageText(const std::string& suffix) {
  return "Fichier Langage" + suffix + ".lng non trouvé";
}

void warnMissingLanguage(Dial& dial, Configuration& configuration) {
  if (!configuration.languageFileMissing) return;
  // Cleared before the box, so the warning shows once.
  configuration.languageFileMissing = false;
  dial.host.messageBox("Attention...", missingLanguageText(configuration.languageSuffix), MsgIcon::Warning,
                       MsgButtons::Ok, help::Contents);
}

bool changeLanguage(Dial& dial, const ProgramFolders& folders, int tag) {
  // Shown before anything is tried, so even when the save then fails.
  dial.host.messageBox(dial.msg(Msg::LanguageChangeCaption), dial.msg(Msg::LanguageChangeLater),
                       MsgIcon::Information, MsgButtons::Ok, help::Contents);
  IniFile ini = IniFile::load(folders.configurationRead);
  // A file too large or read in part is not written back, its unread lines would be lost.
  if (ini.refusedSize() > 0) {
    dial.errorBox(
        folders.configurationRead + fileTooLargeText(dial.catalog, ini.refusedSize(), IniFile::kMaxBytes),
        help::FileMenu);
    return false;
  }
  if (!ini.complete()) {
    dial.errorBox(folders.configurationRead + dial.msg(Msg::IncorrectFormat), help::DialFiles);
    return false;
  }
  // tag counts from 0, Lng_ind from 1: tag 0 stores "1".
  ini.writeString("LANG", "Lng_ind", std::to_string(tag + 1));
  const std::string& path = folders.configurationWrite;
  std::error_code folderError;
  // A folder that cannot be made shows up as replaceFileContent's failure.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
  if (const auto error = replaceFileContent(path, ini.text())) {
    dial.errorBox(path + saveFailureText(dial.catalog, *error), help::FileMenu);
    return false;
  }
  return true;
}

}  // namespace helvor
