// The configuration and the English language file shipped with the program.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "files/language.h"
#include "files/text_file.h"
#include "ui/model/dialog.h"
#include "ui/model/menus.h"

namespace helvor::test {
namespace {

// Shared folder whose files both the configuration and the language checks below read.
const std::string kShared = HELVOR_SOURCE_DIR "/share";

// The entries of a language file: prefix (upper case) -> number -> value.
std::map<std::string, std::map<int, std::string>> languageEntries(const std::string& path) {
  // Maps each upper-cased prefix to its numbered values, e.g. "OUn2_39='&Compute'" becomes
  // entries["OUN2"][39], which the checks expect to hold "&Compute" once languageValue has read
  // it.
  std::map<std::string, std::map<int, std::string>> entries;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t underscore = line.find('_');
    const std::size_t equals = line.find('=');
    // Lines without both an underscore and an equals sign, or with the equals sign first, are not
    // entries and are passed over.
    if (underscore == std::string::npos || equals == std::string::npos || equals < underscore) continue;
    std::string prefix = line.substr(0, underscore);
    for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Everything between the underscore and the equals sign must be a number, or std::stoi throws
    // and the test fails.
    const int number = std::stoi(line.substr(underscore + 1, equals - underscore - 1));
    // A duplicate fails the check, but the loop goes on and the later value replaces the earlier
    // one.
    EXPECT_FALSE(entries[prefix].count(number)) << prefix << "_" << number << " given twice";
    entries[prefix][number] = languageValue(line.substr(equals + 1));
  }
  return entries;
}

// Only the keys count, so two tables compare equal here whatever their values.
std::set<int> numbersOf(const std::map<int, std::string>& table) {
  std::set<int> numbers;
  for (const auto& [number, value] : table) numbers.insert(number);
  return numbers;
}

// Both ends are included; first greater than last gives an empty set.
std::set<int> range(int first, int last) {
  std::set<int> numbers;
  for (int n = first; n <= last; ++n) numbers.insert(n);
  return numbers;
}

TEST(ShippedFiles, TheEnglishLanguageFileTranslatesEveryText) {
  auto entries = languageEntries(kShared + "/LangageEN.lng");
  // The keys must be exactly 0 through the last added message, with no gap and no extra.
  EXPECT_EQ(numbersOf(entries["MUN1"]), range(0, Catalog::kAddedFirst + Catalog::kAddedCount - 1))
      << "every catalog message";
  EXPECT_EQ(numbersOf(entries["MUN2"]), range(0, 0)) << "the dialog's message";
  const std::vector<int> dialogNumbers = DialogModel::languageTextNumbers();
  EXPECT_EQ(numbersOf(entries["OUN2"]), std::set<int>(dialogNumbers.begin(), dialogNumbers.end()));
  EXPECT_EQ(numbersOf(entries["OUN1"]), range(0, MenuModel::kLevelCount + 3)) << "menus, file dialogs, label";
  // Each menu list names every item of its level, no more.
  for (int level = 0; level < MenuModel::kLevelCount; ++level)
    EXPECT_EQ(menuPieces(entries["OUN1"][level]).size(), MenuModel::level(level).size())
        << "menu list " << level;
  // The texts a reader sees first.
  EXPECT_EQ(entries["MUN1"][42], "Error...");
  EXPECT_EQ(entries["MUN1"][55], "Yes");
  // The first 20 characters are exactly "Version %s of %s" and the two line breaks, so only the
  // start of the text is pinned.
  EXPECT_EQ(entries["MUN1"][115].substr(0, 20), "Version %s of %s\r\n\r\n");
  EXPECT_EQ(entries["OUN2"][39], "&Compute");
}

TEST(ShippedFiles, TheConfigurationOffersFrenchAndEnglish) {
  const Configuration c = readConfiguration(kShared);
  EXPECT_EQ(c.languageNames, (std::vector<std::string>{"Français", "English"}));
  EXPECT_EQ(c.checkedLanguage, 1);
  EXPECT_EQ(c.languageSuffix, "") << "French is the built-in texts";
  EXPECT_TRUE(c.languageMenuVisible);
  EXPECT_FALSE(c.mapMode);
  EXPECT_TRUE(fileExists(languageFileName(kShared, "EN")));
}

TEST(ShippedFiles, EveryHelpContextFindsItsPageInBothLanguages) {
  // Discards the menu lists and captions, so applyLanguageFile fills only the catalog.
  struct NoTargets : LanguageTargets {
    void applyMenuList(int, const std::vector<MenuPiece>&) override {}
    void applyMainCaption(int, const std::string&) override {}
    void applyDialogCaption(int, const std::string&) override {}
  } targets;
  // French is never given a file and keeps the built-in texts.
  Catalog french;
  Catalog english;
  ASSERT_TRUE(applyLanguageFile(languageFileName(kShared, "EN"), 0, english, targets));
  EXPECT_NE(english.message(109), french.message(109)) << "each language has its own help folder";
  // Contexts 0 through 16 are checked for each of the two catalogs.
  for (const Catalog* catalog : {&french, &english})
    for (int context = 0; context <= 16; ++context)
      EXPECT_TRUE(fileExists(helpPagePath(*catalog, kShared, context)))
          << helpPagePath(*catalog, kShared, context);
  EXPECT_EQ(english.message(111), "Manual.pdf");
}

}  // namespace
}  // namespace helvor::test
