/*
 * Tests the menu model that links the menu items to a dial's display options. Clicking an item
 * flips or chooses an option in dial.state.display and reports back through MenuActions. The
 * checked and enabled states are read back from those same options. A counting MenuActions lets
 * each test require one recomputation for each real change and none for a click that changes
 * nothing. Further tests cover captions, shortcuts and level lists, language lists applied one
 * level at a time, the language items, the help page table, the help, manual and about boxes shown
 * on a recording host, and the field focused on each input page.
 */
#include "ui/model/menus.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

#include "support/recording_host.h"

namespace helvor {
namespace {

namespace fs = std::filesystem;

// Counts the calls the menu model makes back. computeAndDraw always answers true, so the menus see
// every drawing succeed.
class CountingActions : public MenuActions {
 public:
  int modified = 0;
  int computed = 0;
  void markModified() override { ++modified; }
  bool computeAndDraw() override {
    ++computed;
    return true;
  }
};

// Members are built in declaration order, so host must come before dial and dial and actions
// before menus, since each is built on the earlier ones; display is a reference into the dial's
// state, so the tests read the very options the menus change.
class Menus : public ::testing::Test {
 protected:
  test::RecordingHost host;
  Dial dial{host};
  CountingActions actions;
  MenuModel menus{dial, actions};
  DisplayOptions& display = dial.state.display;

  // Requires exactly one markModified and one computeAndDraw since the last reset, then zeroes
  // both so that the next step is counted on its own.
  void expectOneRecomputation() {
    EXPECT_EQ(actions.modified, 1);
    EXPECT_EQ(actions.computed, 1);
    actions.modified = actions.computed = 0;
  }
};

// Demi gives 2 divisions and Quart 4, each unticking the other; clicking the ticked Quart again
// leaves 1 division; Demi also unticks N10min.
TEST_F(Menus, SubdivisionsExcludeOneAnother) {
  menus.DemiClick();
  EXPECT_TRUE(display.Demi.checked);
  EXPECT_EQ(display.hourDivisions, 2);
  expectOneRecomputation();

  menus.QuartClick();
  EXPECT_FALSE(display.Demi.checked);
  EXPECT_TRUE(menus.checked("Quart"));
  EXPECT_EQ(display.hourDivisions, 4);
  expectOneRecomputation();

  menus.QuartClick();
  EXPECT_FALSE(display.Quart.checked);
  EXPECT_EQ(display.hourDivisions, 1);
  expectOneRecomputation();

  menus.N10minClick();
  menus.DemiClick();
  EXPECT_FALSE(display.N10min.checked);
  EXPECT_EQ(display.hourDivisions, 2);
}

// The solstices alone count 2; choosing them from "all signs" unticks SgTou instead of adding to
// it.
TEST_F(Menus, TheSolsticesChosenAloneAreTheOnlySignArcs) {
  menus.SgSolClick();
  EXPECT_EQ(display.signArcs, 2);
  EXPECT_TRUE(display.SgSol.checked);
  EXPECT_FALSE(display.SgEqu.checked);
  // From "all signs", the solstices alone again.
  menus.SgTouClick();
  menus.SgSolClick();
  EXPECT_FALSE(display.SgTou.checked);
  EXPECT_EQ(display.signArcs, 2);
}

// Traced values: equinoxes 1, then solstices added gives 3, all signs 7 with the other two
// unticked, equinoxes from all signs back to 1, and equinoxes clicked again 0; each of the five
// clicks recomputes once.
TEST_F(Menus, SignArcsFollowTheirThreeItems) {
  menus.SgEquClick();
  EXPECT_EQ(display.signArcs, 1);
  menus.SgSolClick();
  EXPECT_EQ(display.signArcs, 3);
  menus.SgTouClick();
  EXPECT_EQ(display.signArcs, 7);
  EXPECT_FALSE(display.SgEqu.checked);
  EXPECT_FALSE(display.SgSol.checked);
  EXPECT_TRUE(display.SgTou.checked);
  menus.SgEquClick();
  EXPECT_FALSE(display.SgTou.checked);
  EXPECT_TRUE(display.SgEqu.checked);
  EXPECT_EQ(display.signArcs, 1);
  menus.SgEquClick();
  EXPECT_EQ(display.signArcs, 0);
  EXPECT_EQ(actions.modified, 5);
  EXPECT_EQ(actions.computed, 5);
}

// Style1 is ticked at start, so clicking it is a no-op without recomputation; each switch between
// the two casters recomputes once, and clicking the ticked one does nothing.
TEST_F(Menus, ChoosingTheShadowCasterAlreadyChosenChangesNothing) {
  menus.Style1Click();
  EXPECT_TRUE(display.Style1.checked);
  EXPECT_FALSE(display.Gnomon1.checked);
  EXPECT_EQ(actions.modified, 0);
  EXPECT_EQ(actions.computed, 0);

  menus.Gnomon1Click();
  EXPECT_TRUE(display.Gnomon1.checked);
  EXPECT_FALSE(display.Style1.checked);
  expectOneRecomputation();
  menus.Gnomon1Click();
  EXPECT_EQ(actions.modified, 0);
  menus.Style1Click();
  EXPECT_TRUE(display.Style1.checked);
  EXPECT_FALSE(display.Gnomon1.checked);
  expectOneRecomputation();
}

// Each of these twenty items carries a pointer to a DisplayOptions member, so the test reads the
// option through that pointer rather than by name.
TEST_F(Menus, EveryPlainToggleFlipsItsOptionAndRecomputes) {
  for (const char* name : {"Lighor1",         "LhLim",        "HiverPrintemps1", "EteAutomne1", "MenDat",
                           "HiverPrintemps2", "EteAutomne2",  "N2points1",       "Axes1",       "Carreaux1",
                           "Horizon1",        "Refrac1",      "Ombre1",          "Visible1",    "Italiques1",
                           "Babyloniennes1",  "Temporaires1", "HeuresEte1",      "Azimut1",     "Hauteur1"}) {
    SCOPED_TRACE(name);
    const MenuItem* item = menus.find(name);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->option, nullptr);
    // Keeps the state before the click so the test works whatever each option's default is.
    const bool before = (display.*(item->option)).checked;
    ASSERT_TRUE(menus.toggleClick(name));
    EXPECT_NE((display.*(item->option)).checked, before);
    EXPECT_EQ(menus.checked(name), !before);
    expectOneRecomputation();
    // The second click restores the option; its recomputation is cleared by hand because it is not
    // checked here.
    menus.toggleClick(name);
    EXPECT_EQ((display.*(item->option)).checked, before);
    actions.modified = actions.computed = 0;
  }
  // An item without an option is not a toggle: toggleClick answers false and nothing is
  // recomputed.
  EXPECT_FALSE(menus.toggleClick("Nouveau1"));
  EXPECT_EQ(actions.modified, 0);
}

// The steps of the azimuth and height lines: one item ticked per submenu, the one of the
// dial's step (none for a step read from a file that no item offers); choosing another
// sets the step and recomputes, choosing the ticked one changes nothing.
TEST_F(Menus, StepItemsChooseTheStepOfTheirLines) {
  // The submenu, the DisplayOptions member holding that submenu's step, and the name prefix of its
  // four items.
  struct Case {
    const char* submenu;
    int DisplayOptions::*step;
    const char* prefix;
  };
  for (const Case& c : {Case{"PasAzimut1", &DisplayOptions::azimuthStep, "PasAzimut"},
                        Case{"PasHauteur1", &DisplayOptions::heightStep, "PasHauteur"}}) {
    SCOPED_TRACE(c.submenu);
    std::vector<std::string> items;
    for (const MenuItem* item : menus.children(c.submenu)) items.push_back(item->name);
    const std::string p = c.prefix;
    EXPECT_EQ(items, (std::vector<std::string>{p + "5", p + "10", p + "15", p + "30"}));
    // The dial starts with a step of 10, so only the "10" item is ticked.
    EXPECT_EQ(display.*c.step, 10);
    EXPECT_TRUE(menus.checked(p + "10"));
    EXPECT_FALSE(menus.checked(p + "5"));

    ASSERT_TRUE(menus.toggleClick(p + "15"));
    EXPECT_EQ(display.*c.step, 15);
    EXPECT_TRUE(menus.checked(p + "15"));
    EXPECT_FALSE(menus.checked(p + "10"));
    expectOneRecomputation();

    // Clicking the ticked step still counts as handled but neither marks the dial modified nor
    // recomputes.
    ASSERT_TRUE(menus.toggleClick(p + "15"));
    EXPECT_EQ(display.*c.step, 15);
    EXPECT_EQ(actions.modified + actions.computed, 0);

    // A step of 20, as might come from a file, matches no item, so none is ticked, yet choosing
    // "5" still sets it and recomputes.
    display.*c.step = 20;
    for (const std::string& name : items) EXPECT_FALSE(menus.checked(name)) << name;
    ASSERT_TRUE(menus.toggleClick(p + "5"));
    EXPECT_EQ(display.*c.step, 5);
    expectOneRecomputation();
    // The submenu itself is never ticked and is not a toggle.
    EXPECT_FALSE(menus.checked(c.submenu));
    EXPECT_FALSE(menus.toggleClick(c.submenu));
  }
  EXPECT_EQ(display.azimuthStep, 5);
  EXPECT_EQ(display.heightStep, 5);
}

// checked and enabled read the display options live, and setEnabled writes through to them; an
// item without an option such as Sauver1 keeps its own enabled flag, and an unknown name answers
// false to both.
TEST_F(Menus, ChecksAndEnabledStatesAreTheDialsDisplayOptions) {
  EXPECT_TRUE(menus.checked("Lighor1"));
  EXPECT_TRUE(menus.checked("Visible1"));
  EXPECT_TRUE(menus.checked("Style1"));
  EXPECT_FALSE(menus.checked("Axes1"));
  EXPECT_FALSE(menus.enabled("Horizon1"));
  EXPECT_FALSE(menus.enabled("Refrac1"));
  display.Axes1.checked = true;
  display.Horizon1.enabled = true;
  EXPECT_TRUE(menus.checked("Axes1"));
  EXPECT_TRUE(menus.enabled("Horizon1"));
  menus.setEnabled("Refrac1", true);
  EXPECT_TRUE(display.Refrac1.enabled);
  menus.setEnabled("Sauver1", false);
  EXPECT_FALSE(menus.enabled("Sauver1"));
  EXPECT_FALSE(menus.checked("NoSuchItem"));
  EXPECT_FALSE(menus.enabled("NoSuchItem"));
}

TEST_F(Menus, TreeCaptionsShortcutsAndLevels) {
  struct Case {
    const char* name;
    const char* parent;
    const char* caption;
    const char* shortcut;
  };
  for (const Case c :
       {Case{"Nouveau1", "Fichier1", "&Nouveau", "Ctrl+N"},
        Case{"Sauversous1", "Fichier1", "Enregistrer &Sous", ""},
        Case{"Gabarit1", "Fichier1", "Ga&barit du porte-ombre...", ""},
        Case{"DemiFormat1", "ImprimerleGraphique1", "&Demi format", "Ctrl+0"},
        Case{"N4formats1", "ImprimerleGraphique1", "&4 formats", "Ctrl+4"},
        Case{"VraieGrandeur1", "ImprimerleGraphique1", "Imprimer en &vraie grandeur...", ""},
        Case{"RegleEchelle1", "ImprimerleGraphique1", "&Règle de contrôle de l'échelle", ""},
        Case{"N10min", "Demih", "10 &min", ""}, Case{"EteAutomne1", "Tracer1", "&Z juillet-décembre", ""},
        Case{"CadBur1", "Op1", "Cadran de &bureau", "Ctrl+H"},
        Case{"RetHelvor1", "MenCont", "Retour Helvor", "Ctrl+H"},
        Case{"Apropos2", "Apropos1", "A &Propos", ""}}) {
    SCOPED_TRACE(c.name);
    const MenuItem* item = menus.find(c.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent, c.parent);
    EXPECT_EQ(item->caption, c.caption);
    EXPECT_EQ(MenuModel::shortcutText(*item), c.shortcut);
  }
  // Menus carry the help context that chooses their page; these values match the table tested in
  // HelpPageTable.
  EXPECT_EQ(menus.find("Fichier1")->helpContext, 7);
  EXPECT_EQ(menus.find("Type1")->helpContext, 12);
  EXPECT_FALSE(menus.visible("Langage1"));
  EXPECT_TRUE(menus.checked("RegleEchelle1")) << "the scale check is on at start";

  // Each level list names the items of one menu, in menu order; an item added to a menu
  // after the language files' lists were fixed comes last in its list, so that the older
  // files still name the items they knew.
  const std::vector<std::string> parents = {
      "",        "Fichier1", "ImprimerleGraphique1", "Tracer1", "Demih",    "Arcs1",
      "Signes1", "Op1",      "Porteombre1",          "Type1",   "Apropos1", "MenCont"};
  // Each level n lists the children of parents[n]; Gabarit1 is moved to the end with a stable
  // partition, keeping the others in menu order, because the level list names it last.
  for (int n = 0; n < MenuModel::kLevelCount; ++n) {
    SCOPED_TRACE(n);
    const auto names = MenuModel::level(n);
    auto items = menus.children(parents[static_cast<std::size_t>(n)]);
    std::stable_partition(items.begin(), items.end(),
                          [](const MenuItem* item) { return item->name != "Gabarit1"; });
    ASSERT_EQ(names.size(), items.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(items[i]->name, names[i]);
  }
  // Indices past the last level give an empty list.
  EXPECT_TRUE(MenuModel::level(12).empty());
}

TEST_F(Menus, LanguageListRenamesALevelAndSetsShortcuts) {
  // A piece is "caption_Key": here Quart gets Ctrl+Q, and the second list replaces the first one's
  // captions and shortcuts.
  ASSERT_TRUE(menus.applyMenuList(4, menuPieces("a|&Quart_Q|c")));
  ASSERT_TRUE(menus.applyMenuList(4, menuPieces("&Demi_D|&Quart|1&0 min_T")));
  EXPECT_EQ(menus.find("Demi")->caption, "&Demi");
  EXPECT_EQ(MenuModel::shortcutText(*menus.find("Demi")), "Ctrl+D");
  EXPECT_EQ(menus.find("Quart")->caption, "&Quart");
  EXPECT_EQ(MenuModel::shortcutText(*menus.find("Quart")), "Ctrl+Q");
  EXPECT_EQ(menus.find("N10min")->caption, "1&0 min");
  EXPECT_EQ(MenuModel::shortcutText(*menus.find("N10min")), "Ctrl+T");

  // Fewer pieces leave the later items alone; extra pieces have no target.
  ASSERT_TRUE(menus.applyMenuList(0, menuPieces("&File_F")));
  EXPECT_EQ(menus.find("Fichier1")->caption, "&File");
  EXPECT_EQ(menus.find("Saisies1")->caption, "&Saisies");
  // In level 11 the second piece only gives RetHelvor1 a key, and the third piece has no item and
  // is dropped.
  ASSERT_TRUE(menus.applyMenuList(11, menuPieces("Always on top|Back_B|extra_X")));
  EXPECT_EQ(menus.find("TjsVisible1")->caption, "Always on top");
  EXPECT_EQ(MenuModel::shortcutText(*menus.find("RetHelvor1")), "Ctrl+B");
  // A digit names its key; the caption stops at the first underscore.
  ASSERT_TRUE(menus.applyMenuList(2, menuPieces("&Half size_5|Full_size_9")));
  EXPECT_EQ(MenuModel::shortcutText(*menus.find("DemiFormat1")), "Ctrl+5");
  // "Full_size_9" gives the caption "Full" and still takes its key from the last piece, Ctrl+9.
  EXPECT_EQ(menus.find("PleinFormat1")->caption, "Full");
  EXPECT_EQ(MenuModel::shortcutText(*menus.find("PleinFormat1")), "Ctrl+9");

  // Only levels 0 to 11 exist; -1 and 12 are refused.
  EXPECT_FALSE(menus.applyMenuList(-1, menuPieces("x")));
  EXPECT_FALSE(menus.applyMenuList(12, menuPieces("x")));
}

// A language file written before the older hour systems were added names the first items
// of the menus only: the items after them keep their built-in captions.
TEST_F(Menus, ALanguageFileWrittenBeforeTheNewItemsLeavesThemTheirCaptions) {
  // Five captions for level 3 and eight for level 7 rename the first items in order; the items
  // beyond them keep their French captions.
  ASSERT_TRUE(menus.applyMenuList(3, menuPieces("&Subdivisions|Hour &lines|Li&mitation|&S Jan|&Z Jul")));
  ASSERT_TRUE(
      menus.applyMenuList(7, menuPieces("&2 points|&Axes|&Grid|&Horizon|&Refraction|&Shadow|&Desk|Ad&vice")));
  EXPECT_EQ(menus.find("EteAutomne1")->caption, "&Z Jul");
  EXPECT_EQ(menus.find("Italiques1")->caption, "Heures &italiques");
  EXPECT_EQ(menus.find("HeuresEte1")->caption, "Heures d'&été");
  EXPECT_EQ(menus.find("Conseil1")->caption, "Ad&vice");
  EXPECT_EQ(menus.find("Azimut1")->caption, "Lignes d'a&zimut");
  EXPECT_EQ(menus.find("Hauteur1")->caption, "Lignes de &hauteur");
  EXPECT_EQ(menus.find("TableCoord1")->caption, "Table des coordonnées...");
}

// Ticking one language unticks the one ticked before, even when the index given is past the items
// added.
TEST_F(Menus, LanguageItemsHaveOneCheck) {
  menus.addLanguageItem("Français");
  menus.addLanguageItem("English");
  menus.checkLanguageItem(1);
  EXPECT_FALSE(menus.languageItems()[0].checked);
  EXPECT_TRUE(menus.languageItems()[1].checked);
  menus.checkLanguageItem(2);
  EXPECT_FALSE(menus.languageItems()[1].checked);
}

// Each test gets an empty folder named after the process id, so parallel test processes never
// share one; a folder left behind earlier is removed first.
class HelpPages : public Menus {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / ("helvor_help_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Creates a one-byte file and its parent folders, enough for the code to find the file present.
  void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }
  fs::path folder;
};

// Contexts outside the table, here 16 and -3, fall back to the summary page som.htm.
TEST(HelpPageTable, ContextsChooseTheirPage) {
  struct Case {
    int context;
    const char* page;
  };
  for (const Case c : {Case{0, "som.htm"}, Case{1, "prepa.htm"}, Case{2, "points.htm"}, Case{4, "config.htm"},
                       Case{7, "menfic.htm"}, Case{12, "difsg.htm"}, Case{15, "format.htm"},
                       Case{16, "som.htm"}, Case{-3, "som.htm"}}) {
    EXPECT_EQ(helpPage(c.context), c.page) << c.context;
  }
}

// With no html folder, the error box names the full path of the summary page, uses help context 0
// and opens no document.
TEST_F(HelpPages, MissingHelpFolderNamesTheFullPath) {
  const std::string dir = folder.string();
  Aide1Click(dial, dir);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Le fichier " + (folder / "html" / "som.htm").string() + " est absent");
  EXPECT_EQ(host.boxes[0].caption, "Erreur...");
  EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
  EXPECT_EQ(host.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(host.boxes[0].helpContext, 0);
  EXPECT_TRUE(host.openedDocuments.empty());
}

// FormHelp answers true when the page was handed to the viewer; when the host refuses to open it,
// the failure is reported with a CRLF line break and the full path.
TEST_F(HelpPages, PresentPageOpensAndAFailingViewerIsReported) {
  const fs::path page = folder / "html" / "points.htm";
  touch(page);
  EXPECT_TRUE(FormHelp(dial, folder.string(), 2));
  ASSERT_EQ(host.openedDocuments.size(), 1u);
  EXPECT_EQ(host.openedDocuments[0], page.string());
  EXPECT_TRUE(host.boxes.empty());

  host.documentOpens = false;
  FormHelp(dial, folder.string(), 2);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Erreur à la tentative de visualiser\r\nle fichier " + page.string());
  EXPECT_EQ(host.boxes[0].helpContext, 0);
}

// The manual's messages name only Manuel.pdf, although the document opened is the full path in the
// program folder.
TEST_F(HelpPages, ManualErrorsNameTheFileOnly) {
  ManuelUtil1Click(dial, folder.string());
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Le fichier Manuel.pdf est absent");
  touch(folder / "Manuel.pdf");
  host.documentOpens = false;
  ManuelUtil1Click(dial, folder.string());
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[1].text, "Erreur à la tentative de visualiser\r\nle fichier Manuel.pdf");
  EXPECT_EQ(host.openedDocuments.back(), (folder / "Manuel.pdf").string());
}

TEST_F(Menus, AboutBox) {
  Apropos2Click(dial);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "A propos...");
  // The project's version and the date of the build in the long date form ("1.0 du 17
  // décembre 2026"), then the licence; no contact address.
  const std::string& text = host.boxes[0].text;
  const std::string start = "Version " + std::string(HELVOR_VERSION) + " du ";
  ASSERT_TRUE(text.starts_with(start)) << text;
  // Takes the date between the prefix and the first CRLF, so that the licence lines are not
  // matched.
  const std::string date = text.substr(start.size(), text.find("\r\n") - start.size());
  // The pattern is a day of one or two digits without a leading zero, a French month and a year
  // from 2020 to 2099.
  const std::regex longDate(
      "[1-9][0-9]? (janvier|février|mars|avril|mai|juin|juillet|août|septembre|octobre|"
      "novembre|décembre) 20[2-9][0-9]");
  EXPECT_TRUE(std::regex_match(date, longDate)) << date;
  EXPECT_NE(text.find("\r\n\r\nLogiciel libre sous licence GNU GPL, version 3 ou ultérieure."),
            std::string::npos);
  EXPECT_EQ(text.find('@'), std::string::npos);
  EXPECT_EQ(host.boxes[0].icon, MsgIcon::Information);
  EXPECT_EQ(host.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(host.boxes[0].helpContext, 0);
}

// The flag chooses Coteh over Cote on page 0 only; pages 5 and 6 and negative pages have no field
// to focus.
TEST(SaisiesFocus, FieldOfEachPage) {
  EXPECT_EQ(saisiesFocus(0, false), "Cote");
  EXPECT_EQ(saisiesFocus(0, true), "Coteh");
  EXPECT_EQ(saisiesFocus(1, false), "Date1");
  EXPECT_EQ(saisiesFocus(2, true), "Date2");  // "Point &2"
  EXPECT_EQ(saisiesFocus(3, false), "Limite");
  EXPECT_EQ(saisiesFocus(4, false), "Dadiur");
  EXPECT_EQ(saisiesFocus(5, false), std::nullopt);
  EXPECT_EQ(saisiesFocus(6, false), std::nullopt);
  EXPECT_EQ(saisiesFocus(-1, false), std::nullopt);
}

}  // namespace
}  // namespace helvor
