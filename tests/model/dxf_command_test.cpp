// "E&xport dxf": the refusals, the save dialog, the overwrite prompt, the file written and
// the screen redrawn, and the failures of the file system reported by their own message.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/solution.h"
#include "drawing/dial_drawing.h"
#include "support/every_option.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/model/dxf_command.h"

namespace helvor {
namespace {

// The screen: remembers the colour of the outer frame, the last closed polyline drawn.
class ScreenCanvas : public test::NullCanvas {
 public:
  // Starts at a colour other than kRed; the constructor's drawDial may overwrite it before any
  // test looks.
  Colour lastPolyline = 0x123456;
  // Keeps only the pen colour of each call and ignores the points, so after a redraw the field
  // holds the colour of the last polyline the drawing emitted.
  void polyline(const Pen& pen, std::span<const Point2>, std::span<const Pixel>) override {
    lastPolyline = pen.colour;
  }
};

// A solved horizontal dial on screen and an empty folder for the files.
class DxfCommandTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so host, dial, screen and memo exist before drawing
  // and command take them. folder is declared after command but is only read in the body, once
  // every member is built. The lambda counts each commit the command asks for.
  DxfCommandTest()
      : dial(host), drawing(dial, screen, memo), command(dial, drawing, dialogs, [this] { ++commits; }) {
    DialState& s = dial.state;
    s.setSquare(100);
    s.latitude = 45;
    s.latitudeSet = true;
    s.gnomonHeight = s.finalGnomonHeight = 20;
    orientFromSimulation(dial);
    drawing.resizeBitmap(291, 291);
    s.solutionValid = true;  // as the driver marks the solution it draws
    // Draws once so that the command finds a drawing to export and a canvas to restore.
    drawing.drawDial(true, true, false);
    dialogs.saveTitle = "Enregistrer le fichier sous";
    dialogs.initialFolder = folder;
    // Clears what the setup recorded, so each test counts only the boxes and repaints that the
    // command itself causes.
    host.clear();
    host.repaints = 0;
  }
  // Runs the command with the save dialog answering `path`.
  void exportTo(const std::string& path) {
    // The recording host hands queued answers to the next save dialog. With nothing queued the
    // dialog behaves as cancelled, as the name test below relies on.
    host.saveAnswers.push_back(path);
    command.FichierDxf1Click();
  }

  test::RecordingHost host;
  Dial dial;
  ScreenCanvas screen;
  std::string memo;
  DialDrawing drawing;
  FileDialogTexts dialogs;
  int commits = 0;
  DxfCommand command;
  test::TempFolder temp;
  const std::string folder = temp.folder();
};

TEST_F(DxfCommandTest, NothingHappensOnTheDesktopDialAndWithoutADrawing) {
  dial.state.desktopMode = true;
  // Desktop mode is refused silently: the commit still runs, but neither a save dialog nor a box
  // appears.
  command.FichierDxf1Click();
  EXPECT_EQ(commits, 1) << "the field being edited is committed first";
  EXPECT_TRUE(host.saveRequests.empty());
  EXPECT_TRUE(host.boxes.empty());

  dial.state.desktopMode = false;
  // Without a valid solution the refusal is an error box, and the save dialog is still never
  // shown.
  dial.state.solutionValid = false;
  command.FichierDxf1Click();
  EXPECT_TRUE(host.saveRequests.empty());
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Erreur...");
  EXPECT_EQ(host.boxes[0].text, "Il n'y a pas de graphique à exporter");
  EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
  EXPECT_EQ(host.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(host.boxes[0].helpContext, 7);
}

TEST_F(DxfCommandTest, TheSaveDialogOffersTheDialsNameAsADrawing) {
  // Only the last extension is replaced and the folder part is dropped: sud.ouest.hvd is offered
  // as sud.ouest.dxf.
  dial.state.currentFileName = "/home/user/Mes cadrans/sud.ouest.hvd";
  command.FichierDxf1Click();
  dial.state.currentFileName.clear();
  command.FichierDxf1Click();
  ASSERT_EQ(host.saveRequests.size(), 2u);
  // The first request is checked in full; the second, made with no current file, only for its
  // empty proposed name.
  const FileDialogRequest& r = host.saveRequests[0];
  EXPECT_EQ(r.defaultExtension, ".dxf");
  EXPECT_EQ(r.filter, "Fichier dxf (*.dxf)|*.dxf");
  EXPECT_EQ(r.title, "Enregistrer le fichier sous");
  EXPECT_EQ(r.initialFolder, folder);
  EXPECT_EQ(r.proposedName, "sud.ouest.dxf");
  EXPECT_EQ(host.saveRequests[1].proposedName, "");
  // Cancelled both times: no file, no redraw.
  EXPECT_EQ(host.repaints, 0);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(DxfCommandTest, TheDrawingIsWrittenAndTheScreenRedrawnWithItsFocusFrame) {
  // With the drawing focused, the redraw after the export ends with the red focus frame, so the
  // screen's last polyline shows that the screen canvas was drawn again.
  dial.state.drawingFocused = true;
  const std::string path = folder + "/cadran.dxf";
  exportTo(path);
  EXPECT_TRUE(host.boxes.empty()) << "a new file needs no confirmation";
  const std::string dxf = test::readFile(path);
  // rfind at position 0 tests that the file starts with the 999 comment group; every line ends in
  // CR LF.
  EXPECT_EQ(dxf.rfind("999\r\nHelvor dxf 3D\r\n", 0), 0u);
  EXPECT_TRUE(dxf.ends_with("  0\r\nEOF\r\n")) << "complete file";
  EXPECT_EQ(host.repaints, 1);
  EXPECT_EQ(screen.lastPolyline, colours::kRed);
  // After the export the drawing must be back on the screen canvas, with Visible1 left checked.
  EXPECT_EQ(&drawing.canvas(), &screen);
  EXPECT_TRUE(dial.state.display.Visible1.checked);
}

TEST_F(DxfCommandTest, AnExistingFileIsReplacedOnlyAfterConfirmation) {
  const std::string path = folder + "/ancien.dxf";
  test::writeFile(path, "ancien");
  // The overwrite box takes this queued answer, and Cancel must leave the old contents untouched.
  host.answers.push_back(MsgResult::Cancel);
  exportTo(path);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Fichier existant...");
  EXPECT_EQ(host.boxes[0].text, "Le fichier existe déjà, voulez-vous le remplacer ?");
  EXPECT_EQ(host.boxes[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(host.boxes[0].helpContext, 7);
  EXPECT_EQ(test::readFile(path), "ancien");

  // A second run answering Ok replaces the file, which then starts like any written dxf.
  host.answers.push_back(MsgResult::Ok);
  exportTo(path);
  EXPECT_EQ(test::readFile(path).rfind("999\r\n", 0), 0u);
}

TEST_F(DxfCommandTest, PathsThatCannotBeWrittenAreReportedWithTheSystemsMessage) {
  struct Case {
    std::string path;
    int error;
  };
  const std::string longName(300, 'a');
  // Each path fails differently: a missing folder, a name longer than the file system accepts, a
  // folder opened as a file, and /dev/full, which accepts the open but fails the writes with
  // ENOSPC.
  const std::vector<Case> cases = {
      {folder + "/absent/cadran.dxf", ENOENT},
      {folder + "/" + longName + ".dxf", ENAMETOOLONG},
      {folder, EISDIR},
      {"/dev/full", ENOSPC},  // the disk fills up while writing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Resets the host for each case, so each case's last box and repaint count stand alone.
    host.clear();
    host.repaints = 0;
    exportTo(c.path);
    const std::vector<std::string> texts = host.boxTexts();
    ASSERT_FALSE(texts.empty());
    // The message is the path, a space, a colon and a space, then strerror of the expected error
    // number.
    EXPECT_EQ(texts.back(), c.path + " : " + std::strerror(c.error));
    EXPECT_EQ(host.boxes.back().caption, "Erreur...");
    EXPECT_EQ(host.repaints, 1) << "the screen is redrawn whatever happened";
    EXPECT_TRUE(dial.state.display.Visible1.checked);
    EXPECT_EQ(&drawing.canvas(), &screen);
  }
  // No other file appeared in the folder (a name cut short, for one).
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(DxfCommandTest, AReadOnlyFolderIsRefused) {
  // The superuser ignores the 0555 mode, so EACCES could not be expected.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes everywhere";
  const std::string locked = folder + "/verrou";
  // 0555 grants read and execute but no write to anyone, so creating a file inside is refused with
  // EACCES.
  ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
  exportTo(locked + "/cadran.dxf");
  ASSERT_FALSE(host.boxes.empty());
  EXPECT_EQ(host.boxes.back().text, locked + "/cadran.dxf : " + std::strerror(EACCES));
  ::chmod(locked.c_str(), 0755);
}

}  // namespace
}  // namespace helvor
