// The whole program driven through its model alone: start-up, a dial typed and drawn, a
// display toggle, saving, a new dial, reopening, the configuration and language files and
// the command line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "program_fixture.h"
#include "support/save_subject.h"

namespace helvor {
namespace {

using test::Program;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A horizontal dial typed, drawn and saved to `path` by a program that has ended since
// (its file is no longer held); its report memo.
std::string savedHorizontalDial(const std::string& path, const std::string& side) {
  Program p;
  p.start();
  p.typeHorizontalDial(side);
  p.dialog().Button1Click();
  p.host.saveAnswers.push_back(path);
  p.model->Sauver1Click();
  EXPECT_EQ(p.host.title, "Helvor   " + std::filesystem::path(path).filename().string());
  return p.model->reportMemo();
}

const char* const kTypedFields[] = {"Cote",   "Gnomon", "Date1", "Heure1", "Mesx1",  "Mesy1",  "Date2",
                                    "Heure2", "Mesx2",  "Mesy2", "Dadiur", "Hediur", "Carreau"};

TEST(Program, ADialTypedDrawnSavedRenewedAndReopened) {
  Program p;
  p.start();
  // Nothing named on the command line: the start-up tick is armed and opens the dialog.
  EXPECT_TRUE(p.model->openDialogAtStart());
  EXPECT_EQ(p.host.timersStarted, (std::vector<std::pair<int, int>>{{2, 100}}));
  EXPECT_EQ(p.host.title, "Helvor   ");
  // The first fit: memos at column and row 629 of the 834 x 667 client area, margin
  // 2 * 7 + 6 = 20: 629 - 9 - 40 = 580 pixels for the 100 mm start dial.
  EXPECT_EQ(p.canvas.width, 621);
  EXPECT_EQ(p.canvas.height, 621);
  p.model->FormShow();
  EXPECT_TRUE(p.host.boxes.empty());
  EXPECT_FALSE(p.dialog().visible());
  p.model->Timer2Timer();
  EXPECT_EQ(p.host.timersStopped, std::vector<int>{2});
  EXPECT_TRUE(p.dialog().visible());
  EXPECT_EQ(p.dialog().focusedControl(), "Cote");
  EXPECT_EQ(p.host.focused.back(), "Cote");

  p.typeHorizontalDial();
  p.model->Memo2Change("Cadran du jardin");
  p.canvas.forget();
  p.dialog().Button1Click();
  ASSERT_TRUE(p.host.boxes.empty()) << p.host.boxes.front().text;
  EXPECT_TRUE(p.state().solutionValid);
  // Hour lines from before 6 to after 18 h, each with its label; the noon line is "12".
  EXPECT_GE(p.canvas.blackLines, 12);
  EXPECT_NE(std::find(p.canvas.labels.begin(), p.canvas.labels.end(), "12"), p.canvas.labels.end());
  const std::string report = p.model->reportMemo();
  EXPECT_TRUE(contains(report, "Indice de précision : 0\r\n")) << report;
  EXPECT_TRUE(contains(report, "Le cadran est de type boréal")) << report;
  EXPECT_TRUE(contains(report, " - Latitude : 45°")) << report;
  EXPECT_TRUE(contains(report, "Lignes horaires :")) << report;

  // A display toggle marks the dial modified and redraws it.
  p.state().modified = false;
  p.host.title.clear();
  p.canvas.forget();
  p.model->menus().Axes1Click();
  EXPECT_TRUE(p.model->menus().checked("Axes1"));
  EXPECT_TRUE(p.state().modified);
  EXPECT_EQ(p.host.title, "Helvorf * ");
  EXPECT_EQ(p.canvas.drawings, 1);
  EXPECT_GT(p.canvas.blackLines, 0);

  // Saved under the name chosen in the save dialog.
  const std::string path = p.folder.path("jardin.hvd");
  p.host.saveAnswers.push_back(path);
  p.model->Sauver1Click();
  ASSERT_EQ(p.host.saveRequests.size(), 1u);
  EXPECT_EQ(p.host.saveRequests[0].initialFolder, p.folder.folder() + "/Mes cadrans");
  EXPECT_EQ(p.host.title, "Helvor   jardin.hvd");
  EXPECT_FALSE(p.state().modified);
  std::vector<std::string> texts;
  for (const char* field : kTypedFields) texts.push_back(p.dialog().text(field));

  // "&Nouveau": an empty dial, the dialog on its first page.
  p.model->Nouveau1Click();
  EXPECT_TRUE(p.host.boxes.empty());
  EXPECT_EQ(p.host.title, "Helvor   ");
  EXPECT_TRUE(p.state().currentFileName.empty());
  for (const char* field : {"Cote", "Gnomon", "Date1", "Heure1", "Mesx1", "Mesy1", "Date2", "Mesy2"})
    EXPECT_EQ(p.dialog().text(field), "") << field;
  EXPECT_EQ(p.dialog().text("Carreau"), "50");
  EXPECT_EQ(p.model->comments(), "");
  EXPECT_EQ(p.model->reportMemo(), "");
  EXPECT_FALSE(p.state().solutionValid);
  EXPECT_FALSE(p.model->hasInformation(false));
  EXPECT_EQ(p.host.focused.back(), "Cote");

  // Reopened: the same fields, comments, display options and report.
  p.host.openAnswers.push_back(path);
  p.model->Ouvrir1Click();
  EXPECT_TRUE(p.host.boxes.empty());
  EXPECT_EQ(p.host.title, "Helvor   jardin.hvd");
  for (std::size_t i = 0; i < std::size(kTypedFields); ++i)
    EXPECT_EQ(p.dialog().text(kTypedFields[i]), texts[i]) << kTypedFields[i];
  EXPECT_EQ(p.model->comments(), "Cadran du jardin");
  EXPECT_TRUE(p.model->menus().checked("Axes1"));
  EXPECT_TRUE(p.state().solutionValid);
  EXPECT_EQ(p.model->reportMemo(), report);

  // A later change shows the file's name in the modified title; saving again asks nothing.
  p.model->menus().Carreaux1Click();
  EXPECT_EQ(p.host.title, "Helvorf * jardin.hvd");
  p.model->Sauver1Click();
  EXPECT_EQ(p.host.saveRequests.size(), 1u);
  EXPECT_EQ(p.host.title, "Helvor   jardin.hvd");
}

TEST(Program, AFileOnTheCommandLineOpensWithoutTheDialog) {
  test::TempFolder folder;
  const std::string path = folder.path("ligne.hvd");
  const std::string report = savedHorizontalDial(path, "150");

  struct Case {
    std::vector<std::string> arguments;
    bool hiddenPages;
  };
  for (const Case& c : {Case{{path}, false}, Case{{"map", path}, true}}) {
    Program p;
    p.start(c.arguments);
    EXPECT_FALSE(p.model->openDialogAtStart());
    EXPECT_EQ(p.host.title, "Helvor   ligne.hvd");
    EXPECT_EQ(p.dialog().text("Cote"), "150");
    EXPECT_TRUE(p.state().solutionValid);
    EXPECT_EQ(p.model->reportMemo(), report);
    EXPECT_EQ(p.state().mapMode, c.hiddenPages);
    EXPECT_EQ(p.dialog().pageVisible(kPageTest), c.hiddenPages);
    EXPECT_EQ(p.model->mapLabel(), c.hiddenPages ? "Map" : "");
    p.model->Timer2Timer();
    EXPECT_FALSE(p.dialog().visible());
    EXPECT_TRUE(p.host.dialogPages.empty());
  }
}

// A file named on the command line that cannot be read: its box comes once the main window
// is shown, then the start goes on as one without a file.
TEST(Program, AStartFileThatCannotBeReadIsToldThenTheDialogComesUp) {
  Program p;
  p.model->start({p.folder.path("disparu.hvd")});
  EXPECT_TRUE(p.host.boxes.empty());
  p.model->openStartFile();
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_NE(p.host.boxes[0].text.find("disparu.hvd"), std::string::npos) << p.host.boxes[0].text;
  EXPECT_TRUE(p.model->openDialogAtStart());
  EXPECT_EQ(p.host.title, "Helvor   ");
  p.model->FormShow();
  p.model->Timer2Timer();
  EXPECT_TRUE(p.dialog().visible());
  EXPECT_EQ(p.dialog().focusedControl(), "Cote");
  EXPECT_EQ(p.host.focused.back(), "Cote");
}

// Dials whose saves in place were killed half-way since the last run hold their whole old
// content again once the program has started, before the user opens them: one whose copy
// went to the cache folder, one whose copy lies beside it in "Mes cadrans".
TEST(Program, SavesKilledHalfWayAreUndoneWhenTheProgramStarts) {
  Program p;
  const std::string cache = p.folder.path("cache");
  const std::string dials = p.folder.path("Mes cadrans");
  std::filesystem::create_directories(cache + "/helvor");
  std::filesystem::create_directories(dials);
  const std::string old = "ancien contenu du cadran\n";
  const std::string first = std::filesystem::canonical(dials).string() + "/mur.hvd";
  const std::string second = std::filesystem::canonical(dials).string() + "/terrasse.hvd";
  for (const std::string& dial : {first, second}) test::writeFile(dial, "nouveau cont");
  test::writeFile(cache + "/helvor/" + test::keptCopyName(test::identityOf(first)),
                  test::keptCopy(first, test::identityOf(first), old));
  test::writeFile(dials + "/.hv" + test::keptCopyName(test::identityOf(second)),
                  test::keptCopy(second, test::identityOf(second), old));
  const char* before = std::getenv("XDG_CACHE_HOME");
  const std::string kept = before ? before : "";
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  p.start();
  if (before)
    ::setenv("XDG_CACHE_HOME", kept.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(test::readFile(first), old);
  EXPECT_EQ(test::readFile(second), old);
  EXPECT_TRUE(std::filesystem::is_empty(cache + "/helvor"));
  EXPECT_EQ(test::folderEntries(dials), (std::vector<std::string>{"mur.hvd", "terrasse.hvd"}));
}

// "C&alculer" (Enter, the default button) on a dial traced from its known orientation,
// which has no shadow observations: the first missing observation is asked for, and the
// dial stays as it was, so that saving it writes a dial that opens drawn.
TEST(Program, ACommandRefusedByTheChecksLeavesTheDialAsItWas) {
  test::TempFolder folder;
  const std::string copy = folder.path("copie.hvd");
  std::string report;
  {
    Program p;
    p.start({std::string(HELVOR_SOURCE_DIR) + "/examples/Cadran horizontal.hvd"});
    ASSERT_TRUE(p.state().solutionValid);
    ASSERT_EQ(p.state().lastCommand, 3);
    report = p.model->reportMemo();
    ASSERT_FALSE(report.empty());
    ASSERT_FALSE(p.state().modified);
    const int clears = p.canvas.clears, drawings = p.canvas.drawings;

    p.dialog().Button1Click();
    ASSERT_EQ(p.host.boxes.size(), 1u);
    EXPECT_EQ(p.host.boxes[0].text, "Définir l'instant 1");
    EXPECT_EQ(p.dialog().activePage(), kPagePoint1);
    EXPECT_EQ(p.dialog().focusedControl(), "Date1");
    EXPECT_TRUE(p.state().solutionValid);
    EXPECT_EQ(p.state().lastCommand, 3);
    EXPECT_FALSE(p.state().modified);
    EXPECT_EQ(p.model->reportMemo(), report);
    EXPECT_EQ(p.canvas.clears, clears);
    EXPECT_EQ(p.canvas.drawings, drawings);

    p.host.saveAnswers.push_back(copy);
    p.model->Sauversous1Click();
  }
  Program reopened;
  reopened.start({copy});
  EXPECT_TRUE(reopened.host.boxes.empty());
  EXPECT_TRUE(reopened.state().solutionValid);
  EXPECT_EQ(reopened.model->reportMemo(), report);
}

TEST(Program, TheDrawnDialExportsAsADxfDrawing) {
  Program p;
  p.start();
  p.typeHorizontalDial();
  p.dialog().Button1Click();
  const std::string path = p.folder.path("jardin.dxf");
  p.host.saveAnswers.push_back(path);
  p.canvas.forget();
  p.model->FichierDxf1Click();
  EXPECT_TRUE(p.host.boxes.empty());
  EXPECT_TRUE(contains(test::readFile(path), "AC1009"));
  // The screen is drawn again afterwards.
  EXPECT_EQ(p.canvas.drawings, 1);
  EXPECT_TRUE(p.state().solutionValid);
}

TEST(Program, AMissingLanguageFileIsToldOnceWhenTheWindowShows) {
  Program p;
  p.folder.write("Helvor.ini", "[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nLng_ind=2\nExt2=EN\n");
  p.start();
  EXPECT_TRUE(p.host.boxes.empty());
  // The built-in texts stay, and Qt's own texts follow them.
  EXPECT_EQ(p.host.title, "Helvor   ");
  EXPECT_EQ(p.model->qtTextsLanguage(), "fr");
  EXPECT_EQ(p.model->commentsLabel(), "Mes commentaires :");
  ASSERT_EQ(p.model->menus().languageItems().size(), 2u);
  EXPECT_TRUE(p.model->menus().languageItems()[1].checked);
  EXPECT_TRUE(p.model->menus().visible("Langage1"));
  p.model->FormShow();
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_EQ(p.host.boxes[0].caption, "Attention...");
  EXPECT_EQ(p.host.boxes[0].text, "Fichier LangageEN.lng non trouvé");
  p.model->FormShow();
  EXPECT_EQ(p.host.boxes.size(), 1u);
}

TEST(Program, ALanguageFileRenamesTheMenusTheFileDialogsAndTheDialog) {
  Program p;
  p.folder.write("Helvor.ini", "[LANG]\nNb_lng=1\nLng1=English\nExt1=EN\nVisib=0\n[GENE]\nMap=1\n");
  p.folder.write("LangageEN.lng",
                 "MUn1_108='Helvor (en)   '\n"
                 "MUn1_110='My dials'\n"
                 "OUn1_1='&New_W|&Open'\n"
                 "OUn1_12='Helvor data (*.hvd)|*.hvd'\n"
                 "OUn1_13='Open a dial'\n"
                 "OUn1_14='Save as'\n"
                 "OUn1_15='My comments:'\n"
                 "OUn2_39='&Compute'\n");
  p.start();
  EXPECT_EQ(p.model->qtTextsLanguage(), "en");
  EXPECT_FALSE(p.model->menus().visible("Langage1"));
  EXPECT_EQ(p.host.title, "Helvor (en)   ");
  const MenuItem* fresh = p.model->menus().find("Nouveau1");
  const MenuItem* open = p.model->menus().find("Ouvrir1");
  EXPECT_EQ(fresh->caption, "&New");
  EXPECT_EQ(fresh->shortcut, 'W');
  EXPECT_EQ(open->caption, "&Open");
  EXPECT_EQ(open->shortcut, 'O');
  EXPECT_EQ(p.model->files().dialogs.openTitle, "Open a dial");
  EXPECT_EQ(p.model->files().dialogs.saveTitle, "Save as");
  EXPECT_EQ(p.model->files().dialogs.initialFolder, p.folder.folder() + "/My dials");
  EXPECT_EQ(p.model->files().dialogs.openFilter, "Helvor data (*.hvd)|*.hvd");
  EXPECT_EQ(p.model->commentsLabel(), "My comments:");
  EXPECT_EQ(p.dialog().caption("Button1"), "&Compute");
  // The hidden pages from the configuration: the first argument is already the file.
  EXPECT_TRUE(p.state().mapMode);
  EXPECT_EQ(p.model->mapLabel(), "Map");
  p.model->FormShow();
  EXPECT_TRUE(p.host.boxes.empty());
}

TEST(Program, ADialSavedUnderAnotherOfferedLanguageOpensWithItsOptions) {
  const std::string german = "MUn1_55='Ja'\nMUn1_56='Nein'\n";
  const auto configuration = [](int chosen) {
    return "[LANG]\nNb_lng=2\nLng1=Français\nExt1=\nLng2=Deutsch\nExt2=DE\nLng_ind=" +
           std::to_string(chosen) + "\n";
  };
  std::string saved;
  {
    Program p;
    p.folder.write("Helvor.ini", configuration(2));
    p.folder.write("LangageDE.lng", german);
    p.start();
    p.typeRectangularHorizontalDial("200", "300");
    p.model->menus().Axes1Click();
    p.host.saveAnswers.push_back(p.folder.path("garten.hvd"));
    p.model->Sauver1Click();
    saved = test::readFile(p.folder.path("garten.hvd"));
  }
  ASSERT_TRUE(contains(saved, "\nJa '")) << saved;

  Program p;  // French chosen again
  p.folder.write("Helvor.ini", configuration(1));
  p.folder.write("LangageDE.lng", german);
  p.folder.write("garten.hvd", saved);
  p.start({p.folder.path("garten.hvd")});
  ASSERT_TRUE(p.host.boxes.empty()) << p.host.boxes.front().text;
  EXPECT_TRUE(p.dialog().checked("Rectg"));
  EXPECT_EQ(p.dialog().text("Coteh"), "200");
  EXPECT_EQ(p.dialog().text("Cotel"), "300");
  EXPECT_TRUE(p.model->menus().checked("Axes1"));
  EXPECT_TRUE(p.state().solutionValid);
}

TEST(Program, SaisiesFocusesTheFirstFieldOfThePageShown) {
  Program p;
  p.start();
  struct Case {
    int page;
    bool rectangular;
    const char* focus;
  };
  for (const Case& c :
       {Case{kPageDial, false, "Cote"}, Case{kPageDial, true, "Coteh"}, Case{kPagePoint2, false, "Date2"},
        Case{kPagePlace, false, "Limite"}, Case{kPageMisc, false, "Dadiur"}}) {
    SCOPED_TRACE(c.focus);
    p.dialog().hide();
    p.dialog().setChecked("Rectg", c.rectangular);
    p.dialog().selectPage(c.page);
    p.model->Saisies1Click();
    EXPECT_TRUE(p.dialog().visible());
    EXPECT_TRUE(p.dialog().active());
    EXPECT_EQ(p.dialog().focusedControl(), c.focus);
    EXPECT_EQ(p.host.focused.back(), c.focus);
  }
}

TEST(Program, MinimizingTheMainWindowHidesTheDialog) {
  Program p;
  p.start();
  p.model->Timer2Timer();
  p.model->FormWindowStateChange(false);
  EXPECT_TRUE(p.dialog().visible());
  p.model->FormWindowStateChange(true);
  EXPECT_FALSE(p.dialog().visible());
}

TEST(Program, HelpAndManualAreLookedForBesideTheProgram) {
  Program p;
  p.start();
  p.model->Aide1Click();
  p.model->ManuelUtil1Click();
  EXPECT_EQ(p.host.boxTexts(),
            (std::vector<std::string>{"Le fichier " + p.folder.folder() + "/html/som.htm est absent",
                                      "Le fichier Manuel.pdf est absent"}));
  p.host.clear();
  std::filesystem::create_directory(p.folder.path("html"));
  p.folder.write("html/style.htm", "<html></html>");
  EXPECT_TRUE(p.model->FormHelp(8));
  EXPECT_TRUE(p.host.boxes.empty());
  EXPECT_EQ(p.host.openedDocuments, std::vector<std::string>{p.folder.path("html/style.htm")});
}

TEST(Program, TheCommentsMarkTheDialModifiedOnlyWhenTheyChange) {
  Program p;
  p.start();
  p.model->Memo2Change("");
  EXPECT_FALSE(p.state().modified);
  p.model->Memo2Change("Mur sud");
  EXPECT_TRUE(p.state().modified);
  EXPECT_EQ(p.host.title, "Helvorf * ");
  EXPECT_TRUE(p.model->hasInformation(false));
}

// A comments memo counts as information as soon as it holds any text, a line break alone
// included; its empty comment line, saved and read back, leaves an empty memo, as does a
// file without comment lines: neither counts then.
TEST(Program, ALineBreakAloneIsACommentButNotOnceSavedAndReadBack) {
  Program p;
  p.start();
  p.model->Memo2Change("\r\n");
  EXPECT_TRUE(p.model->hasInformation(false));
  const std::string path = p.folder.path("vide.hvd");
  p.host.saveAnswers.push_back(path);
  p.model->Sauver1Click();
  ASSERT_TRUE(p.host.boxes.empty()) << p.host.boxes.front().text;
  const std::string saved = test::readFile(path);
  const std::size_t comments = saved.find("\n---\n") + 5;
  ASSERT_EQ(saved.substr(comments, 5), "\n---\n") << "one empty comment line";
  p.model.reset();  // the program ends and lets go of its file

  const std::string withoutCommentLines = p.folder.path("sans.hvd");
  p.folder.write("sans.hvd", saved.substr(0, comments) + saved.substr(comments + 1));
  for (const std::string& file : {path, withoutCommentLines}) {
    SCOPED_TRACE(file);
    Program reader;
    reader.start({file});
    ASSERT_EQ(reader.host.title, "Helvor   " + std::filesystem::path(file).filename().string())
        << testing::PrintToString(reader.host.boxTexts());
    EXPECT_EQ(reader.model->comments(), "");
    EXPECT_FALSE(reader.model->hasInformation(true));
  }
}

TEST(Program, ClosingWithChangesOffersToSaveThem) {
  Program p;
  p.start();
  p.model->Memo2Change("Mur sud");
  p.host.answers = {MsgResult::Cancel};
  EXPECT_FALSE(p.model->FormClose());
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_EQ(p.host.boxes[0].text, "Voulez-vous sauver les modifications ?");
  p.host.answers = {MsgResult::No};
  EXPECT_TRUE(p.model->FormClose());
}

TEST(Program, ADroppedFileOpens) {
  test::TempFolder folder;
  const std::string path = folder.path("pose.hvd");
  savedHorizontalDial(path, "120");
  Program p;
  p.start();
  p.model->FormDropFiles({path, folder.path("other.hvd")});
  EXPECT_EQ(p.dialog().text("Cote"), "120");
  EXPECT_EQ(p.host.title, "Helvor   pose.hvd");
  EXPECT_TRUE(p.state().solutionValid);
}

// A dial whose last command was "&Simuler": its shadows are worked out again from the
// place and the simulated plane each time it is opened.  The file keeps them (saved after
// the simulation) or not (the user emptied them before saving).
TEST(Program, OpeningASimulatedDialLeavesItUnmodified) {
  test::TempFolder folder;
  for (const bool shadowsKept : {true, false}) {
    SCOPED_TRACE(shadowsKept);
    const std::string path = folder.path(shadowsKept ? "simule.hvd" : "vide.hvd");
    {
      Program p;
      p.start();
      p.type("Cote", "400");
      p.type("Gnomon", "50");
      p.type("Date1", "20/03/2024");
      p.type("Heure1", "10:00");
      p.type("Date2", "20/03/2024");
      p.type("Heure2", "14:00");
      p.dialog().click("Limite");
      p.type("Lat", "45");
      p.dialog().click("Locc");
      p.type("Long", "2");
      p.type("FusHor", "1");
      for (const char* angle : {"DecEd", "IncEd", "RotEd"}) p.type(angle, "0");
      p.dialog().SimulClick();
      ASSERT_TRUE(p.host.boxes.empty()) << p.host.boxes.front().text;
      ASSERT_EQ(p.state().lastCommand, 2);
      ASSERT_NE(p.dialog().text("Mesx1"), "");
      if (!shadowsKept)
        for (const char* shadow : {"Mesx1", "Mesy1", "Mesx2", "Mesy2"}) p.type(shadow, "");
      p.host.saveAnswers.push_back(path);
      p.model->Sauver1Click();
      ASSERT_FALSE(p.state().modified);
    }
    for (const std::string& opened : {path, path.substr(0, path.size() - 4) + ".hvb"}) {
      SCOPED_TRACE(opened);
      Program p;
      p.start({opened});
      EXPECT_TRUE(p.host.boxes.empty()) << p.host.boxes.front().text;
      EXPECT_FALSE(p.state().modified);
      EXPECT_EQ(p.state().lastCommand, 2);
      EXPECT_TRUE(p.state().solutionValid);
      EXPECT_NE(p.dialog().text("Mesx1"), "");
      const std::filesystem::path name = std::filesystem::path(opened).filename();
      EXPECT_EQ(p.host.title,
                p.state().desktopMode ? "  " + name.stem().string() : "Helvor   " + name.string());
    }
  }
}

// A version-3 file has no current instant: opening one after a dial read on a summer
// clock at another instant brings back the new dial's instant, 1 January 2010 at 12:00:00
// on the dial's own clock, in the fields, their labels and the dial state.
TEST(Program, AVersionThreeFileBringsBackTheNewDialsCurrentInstant) {
  Program p;
  p.start();
  p.type("Dadiur", "15/08/2023");
  p.dialog().setItemIndex(2);  // "Heure d'hiver / cadran d'été"
  p.dialog().runExit("TypeHeure");
  p.type("Hediur", "09:30:00");
  ASSERT_NE(p.state().clockOffset, 0);
  ASSERT_EQ(p.state().instantDate[3], dayNumber(2023, 8, 15));

  p.state().modified = false;  // nothing to save first
  p.host.openAnswers.push_back(std::string(HELVOR_SOURCE_DIR) + "/tests/files/fixtures/v3_menus.hvd");
  p.model->Ouvrir1Click();
  EXPECT_EQ(p.host.title, "Helvor   v3_menus.hvd");
  EXPECT_EQ(p.dialog().text("Dadiur"), "01/01/2010");
  EXPECT_EQ(p.dialog().text("Adadiur"), "1 janvier 2010");
  EXPECT_EQ(p.dialog().text("Hediur"), "12:00:00");
  EXPECT_EQ(p.dialog().text("Ahediur"), "12:00:00");
  EXPECT_EQ(p.dialog().itemIndex(), 0);
  EXPECT_EQ(p.state().clockOffset, 0);
  EXPECT_EQ(p.state().instantDate[3], dayNumber(2010, 1, 1));
  EXPECT_EQ(p.state().instantTime[3], 0.5);
  EXPECT_TRUE(p.state().dateSet[3] && p.state().timeSet[3]);
}

}  // namespace
}  // namespace helvor
