/*
 * Drives the menu handlers of FileCommands (save, save as, open, new, close, drop, quit) against a
 * Bench that wires a recording host, a dial, a FakeDialog, a DialFile and recording hooks, then
 * checks the message boxes, the file-dialog requests, the files on disk and the dial state.
 * Prompts take their replies from the host's queues (`answers`, `saveAnswers`, `openAnswers`) in
 * order, so each test fills them before the call it drives. The hooks count commits of the edited
 * field, desktop-file writes and entries into desktop mode. The host's `clear` wipes earlier
 * boxes, so a later `boxes[0]` is the prompt under test.
 */
#include "files/file_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

#include "files/fake_dialog.h"
#include "files/text_file.h"
#include "support/recording_host.h"

namespace helvor::test {
namespace {

// Records each hook call. `writeDesktopFile` reads `state` without a check, so `state` must point
// at the dial's state before any save on the desktop dial runs; Bench's constructor sets it.
struct RecordingHooks : FileCommandHooks {
  int commits = 0;
  std::vector<std::pair<int, std::string>> dialogsShown;
  // Recording the name at write time shows whether the new name was already taken when the desktop
  // file was written.
  std::vector<std::string> desktopWrites;  // the current file name at each write
  int desktopEntries = 0;
  const DialState* state = nullptr;

  void commitEditedField() override { ++commits; }
  void showDialog(int page, const std::string& control) override { dialogsShown.emplace_back(page, control); }
  void writeDesktopFile() override { desktopWrites.push_back(state->currentFileName); }
  void enterDesktopMode() override { ++desktopEntries; }
};

// Members are built in declaration order, and each one takes the ones above it: the dial needs the
// host, the dialog needs the dial, the file needs both, and the commands need all of them plus the
// hooks. Reordering the declarations would pass references to objects not yet built. The
// constructor body runs after all members exist, which is why `hooks.state` is set there.
struct Bench {
  Bench() { hooks.state = &dial.state; }
  RecordingHost host;
  Dial dial{host};
  FakeDialog dialog{dial};
  DialFile file{dial, dialog};
  RecordingHooks hooks;
  FileCommands commands{dial, dialog, file, hooks};
  TempFolder folder;

  // A dial with something in it, changed since it was last saved.
  void enterSomething() {
    // `modified` is set by hand so the tests do not depend on whether typing marks the dial as
    // changed.
    dialog.type("Cote", "100");
    dialog.type("Gnomon", "40");
    dial.state.modified = true;
  }
  // Holds the file's format tag, such as "Helvor6" or "Helvor6d". If the text has no '\n', find
  // returns npos and substr keeps the whole text.
  std::string firstLine(const std::string& name) const {
    const std::string text = readFile(folder.path(name));
    return text.substr(0, text.find('\n'));
  }
};

const char* kNothingToSave = "Il n'y a pas d'information à sauver";

// Save commits the field being edited before it finds there is nothing to save, so `commits`
// becomes 1.
TEST(FileCommands, SavingAFreshDialHasNothingToSave) {
  Bench b;
  b.commands.Sauver1Click();
  ASSERT_EQ(b.host.boxes.size(), 1u);
  EXPECT_EQ(b.host.boxes[0].caption, "Erreur...");
  EXPECT_EQ(b.host.boxes[0].text, kNothingToSave);
  EXPECT_EQ(b.host.boxes[0].icon, MsgIcon::Error);
  EXPECT_EQ(b.host.boxes[0].helpContext, 7);
  EXPECT_TRUE(b.host.saveRequests.empty());
  EXPECT_EQ(b.hooks.commits, 1);

  // Save As shows the same error, but it does not commit, so the count stays at 1.
  b.commands.Sauversous1Click();
  EXPECT_EQ(b.host.boxTexts().back(), kNothingToSave);
  EXPECT_TRUE(b.host.saveRequests.empty());
  EXPECT_EQ(b.hooks.commits, 1);  // "Enregistrer Sous" does not commit the field
}

// Each case starts from a fresh Bench, where nothing counts as information, changes exactly one
// input and expects information afterwards. The comma operator runs the check first and the typing
// second. An option is checked before its field is typed, because a value in a closed group does
// not count.
TEST(FileCommands, EachInputCountsAsInformation) {
  using Change = std::function<void(Bench&)>;
  const std::vector<std::pair<const char*, Change>> cases = {
      {"side", [](Bench& b) { b.dialog.type("Cote", "10"); }},
      {"height", [](Bench& b) { b.dialog.setChecked("Rectg", true), b.dialog.type("Coteh", "10"); }},
      {"gnomon", [](Bench& b) { b.dialog.type("Gnomon", "10"); }},
      {"final", [](Bench& b) { b.dialog.setChecked("Hautf", true), b.dialog.type("Gnomx", "0"); }},
      {"date 1", [](Bench& b) { b.dialog.type("Date1", "01/02/2020"); }},
      {"time 2", [](Bench& b) { b.dialog.type("Heure2", "10:00:00"); }},
      {"y 2", [](Bench& b) { b.dialog.type("Mesy2", "-1"); }},
      {"latitude", [](Bench& b) { b.dialog.setChecked("Limite", true), b.dialog.type("Lat", "45"); }},
      {"mid-day",
       [](Bench& b) {
         b.dialog.setChecked("Limite", true), b.dialog.setChecked("Mijou", true);
         b.dialog.type("MiJour", "12:10");
       }},
      {"zone",
       [](Bench& b) {
         b.dialog.setChecked("Limite", true), b.dialog.setChecked("Locc", true);
         b.dialog.type("FusHor", "1:00");
       }},
      {"solar hours", [](Bench& b) { b.dialog.setChecked("Hvrai", true), b.dialog.type("Long", "2"); }},
      {"current date", [](Bench& b) { b.dialog.type("Dadiur", "02/01/2010"); }},
      {"clock type", [](Bench& b) { b.dialog.setItemIndex(1); }},
      {"current time", [](Bench& b) { b.dialog.type("Hediur", "12:00:01"); }},
      {"declination", [](Bench& b) { b.dialog.type("DecEd", "10"); }},
      {"grid", [](Bench& b) { b.dialog.type("Carreau", "40"); }},
      {"comment",
       [](Bench& b) {
         b.dialog.comments = {"", "x"};
       }},
      {"empty comment lines",
       [](Bench& b) {
         // Lines that are all empty still count as information.
         b.dialog.comments = {"", ""};
       }},
      // A memo holding a line break alone is not empty.
      {"a line break alone", [](Bench& b) { b.dialog.comments = {""}; }},
  };
  for (const auto& [name, change] : cases) {
    Bench b;
    EXPECT_FALSE(b.commands.hasInformation(true)) << name;
    change(b);
    EXPECT_TRUE(b.commands.hasInformation(false)) << name;
  }

  // `Edit23` counts only when hasInformation is asked with true; with false it is ignored.
  Bench b;
  b.dialog.type("Edit23", "30");
  EXPECT_FALSE(b.commands.hasInformation(false));
  EXPECT_TRUE(b.commands.hasInformation(true));
  // Values of a closed group do not count.
  Bench closed;
  // The "set" flags are raised while the Rectg, Hautf and Limite boxes stay unchecked, so those
  // groups are closed and their values are ignored.
  closed.dial.state.heightSet = closed.dial.state.finalHeightSet = closed.dial.state.latitudeSet = true;
  closed.dialog.comments = {};
  EXPECT_FALSE(closed.commands.hasInformation(true));
}

TEST(FileCommands, SavingWithoutANameAsksForOneAndForReplacingAnExistingFile) {
  Bench b;
  b.enterSomething();
  b.commands.dialogs.initialFolder = "/home/x/Mes cadrans";
  const std::string path = b.folder.path("old.hvd");
  writeFile(path, "someone else's dial\n");
  // The path is given twice because each Save on an unnamed dial opens the save dialog again. The
  // first reply to the replace prompt is Cancel, the second is OK.
  b.host.saveAnswers = {path, path};
  b.host.answers = {MsgResult::Cancel, MsgResult::Ok};

  // After Cancel nothing is written, the dial stays unnamed, and it still counts as modified.
  b.commands.Sauver1Click();
  ASSERT_EQ(b.host.saveRequests.size(), 1u);
  EXPECT_EQ(b.host.saveRequests[0].title, "Enregistrer le fichier sous");
  EXPECT_EQ(b.host.saveRequests[0].filter, "Donnée Helvor (*.hvd)|*.hvd");
  EXPECT_EQ(b.host.saveRequests[0].defaultExtension, ".hvd");
  EXPECT_EQ(b.host.saveRequests[0].initialFolder, "/home/x/Mes cadrans");
  ASSERT_EQ(b.host.boxes.size(), 1u);
  EXPECT_EQ(b.host.boxes[0].caption, "Fichier existant...");
  EXPECT_EQ(b.host.boxes[0].text, "Le fichier existe déjà, voulez-vous le remplacer ?");
  EXPECT_EQ(b.host.boxes[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(b.host.boxes[0].helpContext, 7);
  EXPECT_EQ(readFile(path), "someone else's dial\n");
  EXPECT_TRUE(b.dial.state.currentFileName.empty());
  EXPECT_TRUE(b.dial.state.modified);

  // After OK the file is replaced, named and held open, and the title shows its base name.
  b.commands.Sauver1Click();
  EXPECT_EQ(b.firstLine("old.hvd"), "Helvor6");
  EXPECT_EQ(b.dial.state.currentFileName, path);
  EXPECT_FALSE(b.dial.state.modified);
  EXPECT_EQ(b.host.title, "Helvor   old.hvd");
  EXPECT_TRUE(b.file.held().holds(path));
}

TEST(FileCommands, ClosingWithUnsavedChanges) {
  struct Case {
    const char* name;
    bool named;
    std::deque<MsgResult> answers;
    bool saveDialogAnswers;
    bool closes;
    bool written;
  };
  // Columns: whether the dial already has a file, the reply to the close prompt, whether the save
  // dialog then gets a name, whether the window may close, and whether the file on disk changes.
  const std::vector<Case> cases = {
      {"cancel", true, {MsgResult::Cancel}, false, false, false},
      {"no", true, {MsgResult::No}, false, true, false},
      {"yes", true, {MsgResult::Yes}, false, true, true},
      {"yes without a name, save dialog cancelled", false, {MsgResult::Yes}, false, false, false},
      {"yes without a name", false, {MsgResult::Yes}, true, true, true},
  };
  for (const auto& c : cases) {
    Bench b;
    const std::string path = b.folder.path("d.hvd");
    b.enterSomething();
    // Saves once, then changes Gnomon so the dial differs from its file. Only a new write can
    // change `before`.
    if (c.named) {
      b.host.saveAnswers = {path};
      b.commands.saveDialAs(false);
      b.dialog.type("Gnomon", "41");
      b.dial.state.modified = true;
    }
    const std::string before = readFile(path);
    b.host.clear();
    b.host.answers = c.answers;
    // Without a queued save answer, the save dialog gets no name and acts as cancelled, so the
    // window stays open.
    if (c.saveDialogAnswers) b.host.saveAnswers = {path};

    EXPECT_EQ(b.commands.FormClose(), c.closes) << c.name;
    ASSERT_FALSE(b.host.boxes.empty());
    EXPECT_EQ(b.host.boxes[0].caption, "Modifications...");
    EXPECT_EQ(b.host.boxes[0].text, "Voulez-vous sauver les modifications ?");
    EXPECT_EQ(b.host.boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(b.host.boxes[0].helpContext, 7);
    EXPECT_EQ(readFile(path) != before, c.written) << c.name;
    // Closing asks about the changes without committing the field being edited.
    EXPECT_EQ(b.hooks.commits, 0) << c.name;
  }

  Bench unchanged;
  unchanged.enterSomething();
  // An unmodified dial closes with no prompt.
  unchanged.dial.state.modified = false;
  EXPECT_TRUE(unchanged.commands.FormClose());
  EXPECT_TRUE(unchanged.host.boxes.empty());
}

TEST(FileCommands, ADesktopFileOpensItsDialThenDesktopMode) {
  Bench b;
  // A desktop file opens the .hvd of the same stem in the same folder. While that file is missing,
  // the open fails with its box and desktop mode is not entered.
  const std::string hvb = b.folder.path("bureau.hvb");
  writeFile(hvb, "HelvorBur1\n");
  EXPECT_FALSE(b.commands.openDialFile(hvb));
  EXPECT_EQ(b.host.boxTexts(), std::vector<std::string>{b.folder.path("bureau.hvd") + " n'existe pas"});
  EXPECT_EQ(b.hooks.desktopEntries, 0);

  writeFile(b.folder.path("bureau.hvd"), readFile(fixture("v4_instant.hvd")));
  EXPECT_TRUE(b.commands.openDialFile(hvb));
  EXPECT_EQ(b.dial.state.currentFileName, b.folder.path("bureau.hvd"));
  EXPECT_EQ(b.hooks.desktopEntries, 1);

  // Only the exact extension ".hvb" means a desktop dial; ".txt" is a data file.
  writeFile(b.folder.path("plain.txt"), readFile(fixture("v4_instant.hvd")));
  EXPECT_TRUE(b.commands.openDialFile(b.folder.path("plain.txt")));
  // The extension check is case-sensitive: "bureau.HVB" names a missing data file, not a desktop
  // dial.
  EXPECT_FALSE(b.commands.openDialFile(b.folder.path("bureau.HVB")));
  EXPECT_EQ(b.hooks.desktopEntries, 1);
}

TEST(FileCommands, NewAndOpenDoNothingOnTheDesktopDial) {
  Bench b;
  ASSERT_TRUE(b.file.readDataFile(fixture("v2_rect_final.hvd")));
  // In desktop mode, New and Open return before they touch the dialog or ask for a file.
  b.dial.state.desktopMode = true;
  b.dialog.log.clear();
  b.commands.Nouveau1Click();
  b.commands.Ouvrir1Click();
  EXPECT_TRUE(b.dialog.log.empty());
  EXPECT_TRUE(b.host.openRequests.empty());
  EXPECT_EQ(b.dial.state.currentFileName, fixture("v2_rect_final.hvd"));
}

TEST(FileCommands, NewEmptiesTheDialButKeepsTheMenus) {
  Bench b;
  ASSERT_TRUE(b.file.readDataFile(fixture("v5_latin1.hvd")));
  b.dialog.comments = {"x"};
  b.dial.state.modified = true;
  // No answers the "save the changes?" prompt, so New goes on without writing.
  b.host.answers = {MsgResult::No};
  b.commands.Nouveau1Click();

  FakeDialog& d = b.dialog;
  for (const char* field : {"Cote", "Coteh", "Gnomon", "Gnomf", "Date1", "Heure1", "Mesx1", "Mesy2", "Lat",
                            "Long", "FusHor", "DecEd", "IncEd", "RotEd"})
    EXPECT_EQ(d.text(field), "") << field;
  for (const char* option : {"Rectg", "Hautf", "Limite", "Hvrai", "Mijou", "Locc"})
    EXPECT_FALSE(d.checked(option));
  // New puts back the defaults: "Dest" checked, a grid of 50, the reference date and time, and the
  // first clock type.
  EXPECT_TRUE(d.checked("Dest"));
  EXPECT_EQ(d.text("Carreau"), "50");
  EXPECT_EQ(d.text("Dadiur"), "01/01/2010");
  EXPECT_EQ(d.itemIndex(), 0);
  EXPECT_EQ(d.text("Hediur"), "12:00:00");
  EXPECT_TRUE(d.comments.empty());
  // Display-menu choices are not reset by New.
  EXPECT_TRUE(b.dial.state.display.N10min.checked);  // from the file read before
  EXPECT_TRUE(b.dial.state.currentFileName.empty());
  EXPECT_FALSE(b.file.held().isOpen());
  EXPECT_FALSE(b.dial.state.modified);
  EXPECT_EQ(b.host.title, "Helvor   ");
  // New shows page 0 with the focus on Cote.
  EXPECT_EQ(b.hooks.dialogsShown, (std::vector<std::pair<int, std::string>>{{0, "Cote"}}));
  EXPECT_FALSE(b.commands.hasInformation(true));
  // Each emptied field runs its handler.
  EXPECT_NE(std::find(d.log.begin(), d.log.end(), "exit Mesy2"), d.log.end());
}

TEST(FileCommands, OpenForgetsTheFileEvenWhenCancelled) {
  Bench b;
  ASSERT_TRUE(b.file.readDataFile(fixture("v4_instant.hvd")));
  // The dialog title comes from `commands.dialogs`, so a test can set it.
  b.commands.dialogs.openTitle = "Open an existing file";
  b.commands.Ouvrir1Click();
  ASSERT_EQ(b.host.openRequests.size(), 1u);
  EXPECT_EQ(b.host.openRequests[0].title, "Open an existing file");
  EXPECT_EQ(b.host.openRequests[0].filter,
            "Données Helvor (*.hvd)|*.hvd|Données Helvor (*.hvd ; *.txt)|*.hvd;*.txt|Cadran de bureau "
            "(*.hvb)|*.hvb");
  EXPECT_EQ(b.host.openRequests[0].defaultExtension, ".hvd");
  // The current file is forgotten before the open dialog is shown. With no queued open answer, the
  // dialog is cancelled, and the dial keeps its values but has no name.
  EXPECT_TRUE(b.dial.state.currentFileName.empty());
  EXPECT_FALSE(b.file.held().isOpen());
  EXPECT_EQ(b.dialog.text("Cote"), "90");

  b.host.openAnswers = {fixture("v1_square_location.hvd")};
  b.commands.Ouvrir1Click();
  EXPECT_EQ(b.dialog.text("Cote"), "120");
  EXPECT_EQ(b.dial.state.currentFileName, fixture("v1_square_location.hvd"));
}

TEST(FileCommands, HiddenPagesModeChoosesTheForm) {
  {
    // Hidden-pages mode (`mapMode`) picks the save format. Without computed test values, Save asks
    // whether to use the reduced form: Cancel writes nothing, and OK writes "Helvor6".
    Bench b;  // the test values do not match the dial: asked before the reduced form
    b.enterSomething();
    b.dial.state.mapMode = true;
    b.host.saveAnswers = {b.folder.path("m.hvd")};
    b.commands.saveDialAs(false);
    const std::string before = readFile(b.folder.path("m.hvd"));
    b.dialog.type("Gnomon", "50");
    b.host.clear();
    b.host.answers = {MsgResult::Cancel};
    b.commands.Sauver1Click();
    ASSERT_EQ(b.host.boxes.size(), 1u);
    EXPECT_EQ(b.host.boxes[0].caption, "Incohérence des données de test.");
    EXPECT_EQ(b.host.boxes[0].text, "Enregistrement au format réduit ?");
    EXPECT_EQ(b.host.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(b.host.boxes[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(b.host.boxes[0].helpContext, 7);
    EXPECT_EQ(readFile(b.folder.path("m.hvd")), before);

    b.commands.Sauver1Click();  // OK
    EXPECT_EQ(b.firstLine("m.hvd"), "Helvor6");
  }
  {
    // With computed test values, Save only tells the user, then writes the extended form,
    // "Helvor6d".
    Bench b;
    b.enterSomething();
    b.dial.state.mapMode = b.dial.state.testComputed = true;
    b.host.saveAnswers = {b.folder.path("e.hvd")};
    b.commands.Sauver1Click();
    EXPECT_EQ(b.host.plainMessages, std::vector<std::string>{"Enregistrement au format étendu"});
    EXPECT_EQ(b.firstLine("e.hvd"), "Helvor6d");
  }
  {
    // Save As with computed test values asks Yes/No. No gives the reduced form and Yes the
    // extended one; each reply goes with its own file name.
    Bench b;
    b.enterSomething();
    b.dial.state.mapMode = b.dial.state.testComputed = true;
    b.host.saveAnswers = {b.folder.path("a.hvd"), b.folder.path("b.hvd")};
    b.host.answers = {MsgResult::No, MsgResult::Yes};
    b.commands.Sauversous1Click();
    ASSERT_EQ(b.host.boxes.size(), 1u);
    EXPECT_EQ(b.host.boxes[0].caption, "Format d'enregistrement");
    EXPECT_EQ(b.host.boxes[0].text, "Enregistrer au format étendu ?");
    EXPECT_EQ(b.host.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(b.firstLine("a.hvd"), "Helvor6");
    b.commands.Sauversous1Click();
    EXPECT_EQ(b.firstLine("b.hvd"), "Helvor6d");
  }
  {
    // Save As without computed test values writes the reduced form, with a plain message that
    // gives the reason, and asks nothing.
    Bench b;
    b.enterSomething();
    b.dial.state.mapMode = true;
    b.host.saveAnswers = {b.folder.path("r.hvd")};
    b.commands.Sauversous1Click();
    EXPECT_EQ(
        b.host.plainMessages,
        std::vector<std::string>{"Enregistrement au format réduit:\r\nIncohérence des données de test"});
    EXPECT_EQ(b.firstLine("r.hvd"), "Helvor6");
  }
}

TEST(FileCommands, SaveAsRefusesAFileInUseElsewhere) {
  Bench b;
  b.enterSomething();
  const std::string path = b.folder.path("busy.hvd");
  writeFile(path, "Helvor6\n");
  // A shared non-blocking flock taken through another descriptor marks the file as busy. The save
  // must refuse it and leave both its content and the dial's name unchanged.
  const int other = ::open(path.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
  b.host.saveAnswers = {path};
  EXPECT_FALSE(b.commands.saveDialAs(false));
  ::close(other);
  EXPECT_EQ(b.host.boxTexts().back(), path + " : déjà ouvert ou erreur d'ouverture");
  EXPECT_EQ(readFile(path), "Helvor6\n");
  EXPECT_TRUE(b.dial.state.currentFileName.empty());
}

TEST(FileCommands, AFailedSaveAsStaysWithThePreviousFile) {
  Bench b;
  b.enterSomething();
  const std::string first = b.folder.path("first.hvd");
  b.host.saveAnswers = {first};
  ASSERT_TRUE(b.commands.saveDialAs(false));

  // 200 lines of 100 bytes, about 20 kB, go well past the 4096-byte file-size limit of
  // writeOnAFullDisk, so the write of second.hvd fails.
  b.dialog.comments.assign(200, std::string(100, 'y'));
  b.dial.state.modified = true;
  b.host.saveAnswers = {b.folder.path("second.hvd")};
  const bool saved = writeOnAFullDisk([&] { return b.commands.saveDialAs(false); });

  // A failed Save As leaves no partial file, keeps the previous file current and held, and keeps
  // the dial marked as modified.
  EXPECT_FALSE(saved);
  EXPECT_FALSE(fileExists(b.folder.path("second.hvd")));
  EXPECT_EQ(b.dial.state.currentFileName, first);
  EXPECT_TRUE(b.file.held().holds(first));
  EXPECT_TRUE(b.dial.state.modified);
}

TEST(FileCommands, SaveAsOnTheDesktopDialWritesItsDesktopFileFirst) {
  Bench b;
  b.enterSomething();
  // On the desktop dial, Save As writes the desktop file after the new name is taken: the hook
  // records the new path. The title then shows "  " and the stem without its extension.
  b.dial.state.desktopMode = true;
  const std::string path = b.folder.path("bureau.hvd");
  b.host.saveAnswers = {path};
  ASSERT_TRUE(b.commands.saveDialAs(false));
  EXPECT_EQ(b.hooks.desktopWrites, std::vector<std::string>{path});
  EXPECT_EQ(b.host.title, "  bureau");

  // Save and Close each write the desktop file once more, and Close releases the held file.
  b.commands.Sauver1Click();
  EXPECT_EQ(b.hooks.desktopWrites.size(), 2u);
  EXPECT_TRUE(b.commands.FormClose());
  EXPECT_EQ(b.hooks.desktopWrites.size(), 3u);
  EXPECT_FALSE(b.file.held().isOpen());
}

TEST(FileCommands, DroppingTheCurrentFileReadsItAgainFromDisk) {
  Bench b;
  const std::string path = b.folder.path("drop.hvd");
  writeFile(path, readFile(fixture("v4_instant.hvd")));
  // Only the first dropped path is opened.
  b.commands.FormDropFiles({path, b.folder.path("ignored.hvd")});
  EXPECT_EQ(b.dialog.text("Cote"), "90");

  std::string text = readFile(path);
  // Changes Cote's value in the file on disk from 90 to 95. The search text holds the value, a
  // space, then the start of the field's label.
  text.replace(text.find("90 'Cot"), 2, "95");
  writeFile(path, text);
  b.dialog.type("Gnomon", "31");
  b.dial.state.modified = true;
  b.host.answers = {MsgResult::No};
  // Dropping the current file again, after No to the save prompt, rereads it from disk. The typed
  // Gnomon 31 is lost and the file's 30 comes back. Each drop commits the edited field, so
  // `commits` ends at 2.
  b.commands.FormDropFiles({path});
  EXPECT_EQ(b.dialog.text("Cote"), "95");
  EXPECT_EQ(b.dialog.text("Gnomon"), "30");
  EXPECT_EQ(b.hooks.commits, 2);
}

TEST(FileCommands, QuitAsksFirst) {
  Bench b;
  b.enterSomething();
  // Cancel keeps the program running. No quits without saving. Each Quit commits the edited field.
  b.host.answers = {MsgResult::Cancel, MsgResult::No};
  b.commands.Quitter1Click();
  EXPECT_FALSE(b.host.quitRequested);
  b.commands.Quitter1Click();
  EXPECT_TRUE(b.host.quitRequested);
  EXPECT_EQ(b.hooks.commits, 2);
}

TEST(FileCommands, ModifiedTitle) {
  Bench b;
  // The title is "Helvorf * " followed by the current file's base name, or by nothing when the
  // dial has no name.
  markModified(b.dial);
  EXPECT_TRUE(b.dial.state.modified);
  EXPECT_EQ(b.host.title, "Helvorf * ");
  b.dial.state.currentFileName = "/home/x/Mes cadrans/sud.hvd";
  markModified(b.dial);
  EXPECT_EQ(b.host.title, "Helvorf * sud.hvd");
}

TEST(FileCommands, CommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    bool configuration;
    bool mapMode;
    std::string file;
  };
  // Columns: arguments, the configuration flag, and the expected map mode and file argument. A
  // leading "map", in any case, sets map mode and the next argument is the file. "MAPS" does not
  // match, so it is taken as the file.
  const std::vector<Case> cases = {
      {{}, false, false, ""},
      {{"sud.hvd"}, false, false, "sud.hvd"},
      {{"MAP", "sud.hvd"}, false, true, "sud.hvd"},
      {{"map"}, false, true, ""},
      {{"Map", "a.hvd", "b.hvd"}, false, true, "a.hvd"},
      {{"a.hvd", "b.hvd"}, true, true, "b.hvd"},
      {{"MAPS", "b.hvd"}, false, false, "MAPS"},
  };
  for (const auto& c : cases) {
    const StartArguments start = readStartArguments(c.arguments, c.configuration);
    EXPECT_EQ(start.mapMode, c.mapMode);
    EXPECT_EQ(start.fileArgument, c.file);
  }

  Bench b;
  // openStartFile returns true when the start goes on without a file, for an empty name or a file
  // that cannot be read. It returns false once a file has been opened.
  EXPECT_TRUE(b.commands.openStartFile(""));
  EXPECT_FALSE(b.commands.openStartFile(fixture("v4_instant.hvd")));
  EXPECT_EQ(b.dial.state.currentFileName, fixture("v4_instant.hvd"));
  // A file that cannot be read: its box, and the start goes on as one without a file.
  Bench other;
  EXPECT_TRUE(other.commands.openStartFile(fixture("no such dial.hvd")));
  EXPECT_EQ(other.host.boxes.size(), 1u);
  EXPECT_TRUE(other.dial.state.currentFileName.empty());
}

}  // namespace
}  // namespace helvor::test
