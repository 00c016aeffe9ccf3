/*
 * Tests reading Helvor.ini into a Configuration, applying a language file's entries to the message
 * catalog and to menu and caption targets, and rewriting the configuration when a language is
 * chosen. Each test builds a Bench, writes Helvor.ini and .lng files into its temporary folder,
 * then calls readConfiguration, applyLanguageFile, loadConfiguration or changeLanguage and
 * compares the results or the file's text. Message boxes are checked through the boxes the
 * RecordingHost keeps.
 */
#include "files/language.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/fake_dialog.h"
#include "files/ini_file.h"
#include "support/recording_host.h"

namespace helvor::test {
namespace {

// Keeps every delivered entry with its number, in call order, so a test can tell which entries
// reached menus, main captions or dialog captions.
struct RecordingTargets : LanguageTargets {
  std::vector<std::pair<int, std::vector<MenuPiece>>> menus;
  std::vector<std::pair<int, std::string>> mainCaptions, dialogCaptions;
  void applyMenuList(int number, const std::vector<MenuPiece>& pieces) override {
    menus.emplace_back(number, pieces);
  }
  void applyMainCaption(int number, const std::string& value) override {
    mainCaptions.emplace_back(number, value);
  }
  void applyDialogCaption(int number, const std::string& value) override {
    dialogCaptions.emplace_back(number, value);
  }
  // True while no pass has delivered anything; pass 0 must leave it true because it only fills the
  // catalog.
  bool empty() const { return menus.empty() && mainCaptions.empty() && dialogCaptions.empty(); }
};

struct Bench {
  RecordingHost host;
  // Built from host, so host must stay declared above it: members are initialised in declaration
  // order.
  Dial dial{host};
  RecordingTargets targets;
  TempFolder folder;
  void ini(const std::string& text) { writeFile(folder.path("Helvor.ini"), text); }
};

TEST(Configuration, LanguagesAndHiddenPagesMode) {
  struct Case {
    const char* name;
    std::string ini;
    std::vector<std::string> names;
    int checked;
    std::string suffix;
    bool menuVisible;
    bool mapMode;
  };
  // Worked cases: Nb_lng=6 yields no names at all; Lng_ind=3 with two languages checks none and
  // takes no suffix although Ext2 exists; "Lng2 = English " is trimmed and Visib=0 hides the menu;
  // map=1x still reads as 1; an empty Visib or Map falls back to its default; keys in the wrong
  // section are not read.
  const std::vector<Case> cases = {
      {"no file", "", {}, 0, "", false, false},
      {"six languages", "[LANG]\nNb_lng=6\nLng1=Français\nExt1=_fr\n", {}, 0, "", false, false},
      {"chosen beyond the list",
       "[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nLng_ind=3\nExt2=_en\n",
       {"Français", "English"},
       0,
       "",
       true,
       false},
      {"english chosen, menu hidden",
       "[GENE]\nMap=1\n\n[LANG]\nNb_lng=2\nLng1=Français\nLng2 = English \nLng_ind=2\nExt2=_en\nVisib=0\n",
       {"Français", "English"},
       2,
       "_en",
       false,
       true},
      {"letter case and CR LF",
       "[lang]\r\nNB_LNG=1\r\nlng1=Deutsch\r\next1=_de\r\n[gene]\r\nmap=1x\r\n",
       {"Deutsch"},
       1,
       "_de",
       true,
       true},
      {"not integers", "[LANG]\nNb_lng=two\n[GENE]\nMap=yes\n", {}, 0, "", false, false},
      {"empty boolean is the default", "[LANG]\nNb_lng=1\nVisib=\n[GENE]\nMap=\n", {""}, 1, "", true, false},
      {"keys in another section", "[GENE]\nNb_lng=1\n[LANG]\nMap=1\n", {}, 0, "", false, false},
  };
  for (const auto& c : cases) {
    Bench b;
    // The "no file" case writes nothing, so a missing Helvor.ini is what gets read.
    if (!c.ini.empty()) b.ini(c.ini);
    const Configuration config = readConfiguration(b.folder.folder());
    EXPECT_EQ(config.languageNames, c.names) << c.name;
    EXPECT_EQ(config.checkedLanguage, c.checked) << c.name;
    EXPECT_EQ(config.languageSuffix, c.suffix) << c.name;
    EXPECT_EQ(config.languageMenuVisible, c.menuVisible) << c.name;
    EXPECT_EQ(config.mapMode, c.mapMode) << c.name;
  }
}

// Pass 0 takes MUn1 entries into the catalog, pass 1 sends OUn1 entries to menus and main
// captions, pass 2 sends OUn2 entries to dialog captions and MUn2_0 to the dialog message. Numbers
// without a target are dropped.
TEST(LanguageFile, EntriesAndTheirPasses) {
  Bench b;
  const std::string path = b.folder.path("Langage_en.lng");
  writeFile(path,
            "mun1_42 = 'Error...'\n"
            "MUn1_121='It''s there\\Replace it?'\n"
            " MuN1 _ 55 = 'Yes' trailing text\n"
            "MUn1_56='No\n"
            "MUn1_57=no quotes\n"
            "MUn1_204='beyond'\n"
            "MUn1_-1='before'\n"
            "MUn1 3 'no underscore'\n"
            "MUn1_45 'no equals'\n"
            "MUn1_x='not a number'\n"
            "XUn1_3='another table'\n"
            "OUn1_4='&Demi-heure_D|&Quart d''heure|&10 minutes_0'\n"
            "OUn1_13='Open an existing file'\n"
            "OUn1_16='no target'\n"
            "OUn2_0='Inputs'\n"
            "OUn2_51='no target'\n"
            "MUn2_0='The foot must be on the dial'\n"
            "MUn2_1='no target'\n");

  // Keys match in any letter case and with spaces inside ("MuN1 _ 55"); text after the closing
  // quote is ignored; a backslash becomes CR LF.
  ASSERT_TRUE(applyLanguageFile(path, 0, b.dial.catalog, b.targets));
  const Catalog& c = b.dial.catalog;
  EXPECT_EQ(c.message(42), "Error...");
  EXPECT_EQ(c.message(121), "It's there\r\nReplace it?");
  EXPECT_EQ(c.message(55), "Yes");
  EXPECT_EQ(c.message(56), "No");
  EXPECT_EQ(c.message(57), "");
  // A line with no underscore leaves the built-in text, the same one a fresh Catalog gives.
  EXPECT_EQ(c.message(3), Catalog().message(3));
  EXPECT_EQ(c.message(45), "");
  // The entries numbered 204 and -1 do not disturb message 203, which keeps its built-in text.
  EXPECT_EQ(c.message(203), "dd/mm/yyyy");
  // MUn2_0 belongs to pass 2, so after pass 0 the built-in French message remains.
  EXPECT_EQ(c.dialogMessage(), "Le pied du gnomon doit être à l'intérieur du cadran");
  EXPECT_TRUE(b.targets.empty());

  ASSERT_TRUE(applyLanguageFile(path, 1, b.dial.catalog, b.targets));
  // "&Demi-heure_D" splits into text and shortcut 'D'; a piece without an underscore has shortcut
  // 0.
  const std::vector<MenuPiece> pieces = {{"&Demi-heure", 'D'}, {"&Quart d'heure", 0}, {"&10 minutes", '0'}};
  ASSERT_EQ(b.targets.menus.size(), 1u);
  EXPECT_EQ(b.targets.menus[0].first, 4);
  EXPECT_EQ(b.targets.menus[0].second, pieces);
  EXPECT_EQ(b.targets.mainCaptions,
            (std::vector<std::pair<int, std::string>>{{13, "Open an existing file"}}));
  EXPECT_TRUE(b.targets.dialogCaptions.empty());

  ASSERT_TRUE(applyLanguageFile(path, 2, b.dial.catalog, b.targets));
  EXPECT_EQ(b.targets.dialogCaptions, (std::vector<std::pair<int, std::string>>{{0, "Inputs"}}));
  EXPECT_EQ(c.dialogMessage(), "The foot must be on the dial");
  // Pass 2 sends no menu again: the one from pass 1 stays the only one.
  EXPECT_EQ(b.targets.menus.size(), 1u);

  // A language file that does not exist makes the call return false.
  EXPECT_FALSE(applyLanguageFile(b.folder.path("Langage_xx.lng"), 0, b.dial.catalog, b.targets));
}

TEST(LanguageFile, MenuPieces) {
  // Pieces are split on '|'; a lowercase shortcut comes out uppercase ('o' gives 'O'); a lone "_"
  // and the empty text after a trailing '|' each give an empty piece with shortcut 0; "Ctrl+P"
  // yields 'P' and the non-ASCII "É" yields 0.
  EXPECT_EQ(menuPieces("&Nouveau_N"), (std::vector<MenuPiece>{{"&Nouveau", 'N'}}));
  EXPECT_EQ(menuPieces("&Ouvrir_o|Aide|_|"),
            (std::vector<MenuPiece>{{"&Ouvrir", 'O'}, {"Aide", 0}, {"", 0}, {"", 0}}));
  EXPECT_EQ(menuPieces("Plein_Ctrl+P"), (std::vector<MenuPiece>{{"Plein", 'P'}}));
  EXPECT_EQ(menuPieces("Étape_É"), (std::vector<MenuPiece>{{"Étape", 0}}));
}

TEST(LanguageFile, QuotedValues) {
  // Text before the first quote is skipped and a doubled quote stands for one: in "''''" the outer
  // quotes open and close and the inner pair gives the single "'". An unclosed quote runs to the
  // end; no quote at all gives "".
  EXPECT_EQ(languageValue(" 'a''b' tail"), "a'b");
  EXPECT_EQ(languageValue("''''"), "'");
  EXPECT_EQ(languageValue("'open"), "open");
  EXPECT_EQ(languageValue("none"), "");
  EXPECT_EQ(languageValue("x'a\\b\\'"), "a\r\nb\r\n");
  EXPECT_EQ(languageValue(""), "");
  EXPECT_EQ(languageValue("'"), "");
}

TEST(LanguageFile, StartUpAppliesTheChosenLanguage) {
  Bench b;
  b.ini("[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nLng_ind=2\nExt2=_en\n[GENE]\nMap=1\n");
  writeFile(b.folder.path("Langage_en.lng"), "MUn1_42='Error...'\nOUn1_15='My comments:'\nOUn2_1='&Dial'\n");
  // Loading applies the configuration and passes 0 and 1; dialog captions wait for
  // applyDialogLanguage.
  Configuration config = loadConfiguration(b.dial, b.folder.folder(), b.targets);
  EXPECT_TRUE(b.dial.state.mapMode);
  EXPECT_EQ(b.dial.msg(42), "Error...");
  EXPECT_EQ(b.targets.mainCaptions, (std::vector<std::pair<int, std::string>>{{15, "My comments:"}}));
  EXPECT_TRUE(b.targets.dialogCaptions.empty());
  EXPECT_FALSE(config.languageFileMissing);
  applyDialogLanguage(b.dial, config, b.targets);
  EXPECT_EQ(b.targets.dialogCaptions, (std::vector<std::pair<int, std::string>>{{1, "&Dial"}}));
  // The language file was found, so no warning box appears.
  warnMissingLanguage(b.dial, config);
  EXPECT_TRUE(b.host.boxes.empty());
}

TEST(LanguageFile, AMissingLanguageFileWarnsOnceAndKeepsTheBuiltInTexts) {
  Bench b;
  b.ini("[LANG]\nNb_lng=1\nLng1=English\nExt1=_en\n");
  Configuration config = loadConfiguration(b.dial, b.folder.folder(), b.targets);
  EXPECT_TRUE(config.languageFileMissing);
  // Without the file the built-in French messages stay and no target is called.
  EXPECT_EQ(b.dial.msg(42), "Erreur...");
  EXPECT_TRUE(b.targets.empty());
  warnMissingLanguage(b.dial, config);
  // The second call adds no box: the warning appears only once.
  warnMissingLanguage(b.dial, config);
  ASSERT_EQ(b.host.boxes.size(), 1u);
  EXPECT_EQ(b.host.boxes[0].caption, "Attention...");
  EXPECT_EQ(b.host.boxes[0].text, "Fichier Langage_en.lng non trouvé");
  EXPECT_EQ(b.host.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(b.host.boxes[0].helpContext, 0);
}

TEST(LanguageFile, YesWordsOfEveryOfferedLanguage) {
  Bench b;
  // Each ExtN suffix names the file "Langage" + suffix + ".lng"; Ext1 is empty and XX has no file,
  // so neither adds a word. "Ja" from DE and AT is kept once, in suffix order.
  b.ini("[LANG]\nNb_lng=5\nLng_ind=1\nExt1=\nExt2=DE\nExt3=ES\nExt4=AT\nExt5=XX\n");
  writeFile(b.folder.path("LangageDE.lng"), "MUn1_55='Ja'\nMUn1_56='Nein'\n");
  writeFile(b.folder.path("LangageES.lng"), "mun1_55 = 'Sí'\nMUn1_56='No'\n");
  writeFile(b.folder.path("LangageAT.lng"), "MUn1_55='Ja'\n");  // the same word once
  // LangageXX.lng is missing: it adds nothing.
  const Configuration config = readConfiguration(b.folder.folder());
  EXPECT_EQ(config.languageSuffixes, (std::vector<std::string>{"", "DE", "ES", "AT", "XX"}));
  EXPECT_EQ(offeredYesWords(config), (std::vector<std::string>{"Ja", "Sí"}));
}

TEST(LanguageFile, AYesWordThatIsAnotherLanguagesNoWordIsNotTaken) {
  Bench b;
  b.ini("[LANG]\nNb_lng=2\nExt1=A\nExt2=B\n");
  writeFile(b.folder.path("LangageA.lng"), "MUn1_55='Non'\nMUn1_56='Nope'\n");
  writeFile(b.folder.path("LangageB.lng"), "MUn1_55='Da'\nMUn1_56='Da'\n");
  // B's yes word is also a no word, and A's "Non" is not taken either, so the list comes out
  // empty.
  EXPECT_TRUE(offeredYesWords(readConfiguration(b.folder.folder())).empty());
}

TEST(LanguageFile, ChoosingALanguageThroughALinkedConfigurationKeepsTheLink) {
  Bench b;
  writeFile(b.folder.path("commun.ini"), "[LANG]\nNb_lng=2\nLng_ind=1\n");
  // Helvor.ini is a relative link to commun.ini in the same folder.
  std::filesystem::create_symlink("commun.ini", b.folder.path("Helvor.ini"));
  // The index is counted from 0, so choice 1 is recorded as Lng_ind=2, written through the link
  // into commun.ini.
  ASSERT_TRUE(changeLanguage(b.dial, b.folder.folder(), 1));
  EXPECT_TRUE(std::filesystem::is_symlink(b.folder.path("Helvor.ini")));
  EXPECT_EQ(readFile(b.folder.path("commun.ini")), "[LANG]\nNb_lng=2\nLng_ind=2\n");
}

TEST(LanguageFile, ChoosingALanguageRecordsItAndKeepsTheRestOfTheFile) {
  Bench b;
  b.ini("; Helvor\n[GENE]\nMap=0\n\n[LANG]\nNb_lng=2\nlng_IND = 1\nLng1=Français\n\n[AUTRE]\nLng_ind=9\n");
  ASSERT_TRUE(changeLanguage(b.dial, b.folder.folder(), 1));
  // The existing key, written "lng_IND = 1", is replaced in place by "Lng_ind=2"; the same key
  // under [AUTRE] and every other line stay as they were.
  EXPECT_EQ(readFile(b.folder.path("Helvor.ini")),
            "; Helvor\n[GENE]\nMap=0\n\n[LANG]\nNb_lng=2\nLng_ind=2\nLng1=Français\n\n[AUTRE]\nLng_ind=9\n");
  ASSERT_EQ(b.host.boxes.size(), 1u);
  EXPECT_EQ(b.host.boxes[0].caption, "Changement de langue");
  EXPECT_EQ(b.host.boxes[0].text, "Le changement de langue prendra effet\r\nau prochain lancement de Helvor");
  EXPECT_EQ(b.host.boxes[0].icon, MsgIcon::Information);
  EXPECT_EQ(b.host.boxes[0].helpContext, 0);
  EXPECT_EQ(readConfiguration(b.folder.folder()).checkedLanguage, 2);

  Bench added;
  added.ini("[GENE]\r\nMap=1\r\n[LANG]\r\nNb_lng=2\r\n\r\n");
  ASSERT_TRUE(changeLanguage(added.dial, added.folder.folder(), 0));
  // A missing key is added at the end of [LANG] before its blank line, with the file's own CR LF
  // endings; choice 0 gives Lng_ind=1.
  EXPECT_EQ(readFile(added.folder.path("Helvor.ini")),
            "[GENE]\r\nMap=1\r\n[LANG]\r\nNb_lng=2\r\nLng_ind=1\r\n\r\n");

  Bench created;
  ASSERT_TRUE(changeLanguage(created.dial, created.folder.folder(), 2));
  // With no file, one is created holding only the section and the key, with LF endings.
  EXPECT_EQ(readFile(created.folder.path("Helvor.ini")), "[LANG]\nLng_ind=3\n");
}

// Where the user left the data-entry dialog is kept in the configuration for the next
// start; the rest of the file stays as it was.
TEST(Configuration, TheDialogsPlaceIsKeptForTheNextStart) {
  Bench b;
  b.ini("[GENE]\nMap=1\n[LANG]\nNb_lng=1\n");
  EXPECT_FALSE(readConfiguration(b.folder.folder()).dialogPlace);
  keepDialogPlace(b.folder.folder(), 640, -12);
  // The two keys follow Map in [GENE]; a negative place is kept as written.
  EXPECT_EQ(readFile(b.folder.path("Helvor.ini")),
            "[GENE]\nMap=1\nSaisiesX=640\nSaisiesY=-12\n[LANG]\nNb_lng=1\n");
  EXPECT_EQ(readConfiguration(b.folder.folder()).dialogPlace, std::make_pair(640, -12));
  // A second call replaces both values instead of adding lines.
  keepDialogPlace(b.folder.folder(), 30, 40);
  EXPECT_EQ(readConfiguration(b.folder.folder()).dialogPlace, std::make_pair(30, 40));
  // Half a place, or a place that is no number, is none.
  for (const char* ini : {"[GENE]\nSaisiesX=30\n", "[GENE]\nSaisiesX=30\nSaisiesY=haut\n"}) {
    b.ini(ini);
    EXPECT_FALSE(readConfiguration(b.folder.folder()).dialogPlace) << ini;
  }
}

// Some editors put a second byte-order mark before the first: the configuration still
// reads whole, and choosing a language keeps every language readable afterwards.
TEST(LanguageFile, AConfigurationStartingWithTwoByteOrderMarksKeepsItsLanguages) {
  Bench b;
  // A stored regression file is read unchanged into the folder; languageSuffix "FR" comes from its
  // contents.
  b.ini(readFile(HELVOR_SOURCE_DIR "/fuzz/regressions/configuration_file/two_byte_order_marks.ini"));
  Configuration config = readConfiguration(b.folder.folder());
  EXPECT_EQ(config.languageNames, (std::vector<std::string>{"Français", "English"}));
  EXPECT_EQ(config.languageSuffix, "FR");
  ASSERT_TRUE(changeLanguage(b.dial, b.folder.folder(), 1));
  config = readConfiguration(b.folder.folder());
  EXPECT_EQ(config.languageNames, (std::vector<std::string>{"Français", "English"}));
  EXPECT_EQ(config.checkedLanguage, 2);
  EXPECT_EQ(config.languageSuffix, "EN");
}

TEST(LanguageFile, AConfigurationLargerThanOneMegabyteIsNotRewritten) {
  Bench b;
  // The filler of kMaxBytes plus the section lines makes the file larger than the limit.
  const std::string text = "[LANG]\nNb_lng=2\nLng_ind=1\n" + std::string(IniFile::kMaxBytes, ';') + "\n";
  b.ini(text);
  EXPECT_FALSE(changeLanguage(b.dial, b.folder.folder(), 1));
  // A size just above the 1 Mo limit is reported as 2 Mo, and the file is left byte for byte as it
  // was.
  EXPECT_EQ(b.host.boxTexts().back(),
            b.folder.path("Helvor.ini") + " : fichier trop grand : 2 Mo, au plus 1 Mo");
  EXPECT_EQ(readFile(b.folder.path("Helvor.ini")), text);
}

}  // namespace
}  // namespace helvor::test
