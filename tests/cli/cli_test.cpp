// helvor-cli run as a program: its results match what the program's model gives for the
// same file, conversions keep the dial, and bad usage, unreadable files, refused inputs
// and unwritable outputs end with their exit status and a clear message.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/accuracy.h"
#include "core/ephemerides.h"
#include "core/report.h"
#include "core/solution.h"
#include "core/survey_fit.h"
#include "drawing/dxf_export.h"
#include "drawing/raster/raster_canvas.h"
#include "drawing/vector/vector_export.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/model/model.h"

#ifndef HELVOR_CLI
#error "HELVOR_CLI must name the helvor-cli program"
#endif

namespace helvor {
namespace {

namespace fs = std::filesystem;

// The raster canvas needs a GUI application; the offscreen platform opens no window.
class QtEnvironment : public ::testing::Environment {
 public:
  // The platform is set only when the environment names none, so a platform the caller chose still
  // applies. argc and argv are static because a Qt application keeps references to them for as
  // long as it lives.
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cli_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Destroying the application here ends it after every test has run and before static destruction
  // begins.
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};
// The environment is registered during static initialisation; googletest takes ownership of it.
// kQt itself is never read, hence the attribute.
[[maybe_unused]] const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// HELVOR_SOURCE_DIR must expand to a string literal naming the source tree; every fixture path
// below is built from it.
const std::string kSource = HELVOR_SOURCE_DIR;
const std::string kDials = kSource + "/tests/cli/fixtures/";
const std::string kOlderVersions = kSource + "/tests/files/fixtures/";
const std::string kHorizontal = kDials + "horizontal45.hvd";

// Wraps an argument in single quotes for the shell and turns each embedded quote into '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string withLineFeeds(std::string text) {
  // Each pass removes only the CR of the first CR LF found and searches again from the start, so
  // "a\r\nb\r\n" becomes "a\nb\n". A lone CR stays.
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// A memo as the tool prints it: line feeds, the last line ended too.
std::string printed(const std::string& memo) {
  std::string text = withLineFeeds(memo);
  // An empty memo stays empty, with no newline added. "a" becomes "a\n", and "a\r\n" becomes
  // "a\n".
  return text.empty() || text.back() == '\n' ? text : text + "\n";
}

// A folder of its own for each test, removed afterwards.
class CliTest : public ::testing::Test {
 protected:
  // A status of -1 means the shell did not exit normally, for example because it was killed by a
  // signal; that value never matches the 0, 1 or 2 the tests expect.
  struct Run {
    int status = -1;
    std::string out;
    std::string err;
  };
  // Builds one shell command with every argument quoted and redirects both streams into files, so
  // binary output such as a PNG sent to standard output is captured byte for byte. std::system
  // returns a wait status, which the wait macros decode.
  Run cli(const std::vector<std::string>& args) {
    std::string command = quoted(HELVOR_CLI);
    for (const std::string& a : args) command += " " + quoted(a);
    const std::string out = folder + "/.stdout";
    const std::string err = folder + "/.stderr";
    command += " >" + quoted(out) + " 2>" + quoted(err);
    const int raw = std::system(command.c_str());
    Run run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = test::readFile(out);
    run.err = test::readFile(err);
    // The capture files are removed so that folderEntries() sees only what the tool wrote; the
    // tests that expect an empty folder rely on this.
    fs::remove(out);
    fs::remove(err);
    return run;
  }
  std::string path(const std::string& name) const { return temp.path(name); }
  // Lists names only, at the top level of the folder, in the order the directory gives them.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // temp must stay declared before folder, because members are initialised in declaration order
  // and folder reads temp.
  test::TempFolder temp;
  const std::string folder = temp.folder();
};

// The program's model drawing on a raster canvas, started from the tool's folder, its
// main window's free area `width` by `height` pixels: the reference the tool must agree
// with.
struct Program {
  // The reference model is started from the tool's own folder so that both find the same files
  // beside the tool. 629 by 629 is the drawing area the tool uses when no --size is given, as the
  // first render test shows. The layout is set before start(), and map passes the "MAP" argument
  // that the hidden pages need.
  explicit Program(bool map = false, int width = 629, int height = 629)
      : model(host, canvas, fs::path(HELVOR_CLI).parent_path().string()) {
    model.layout() = layoutForDrawingArea(width, height);
    model.start(map ? std::vector<std::string>{"MAP"} : std::vector<std::string>{});
    model.dialFile().shareWithOtherPrograms();
  }
  // Reports success as a bool; the model's message for a failure goes to the recording host.
  bool open(const std::string& path) { return model.dialFile().readDataFile(path); }

  test::RecordingHost host;
  RasterCanvas canvas;
  Model model;
};

// Both images are converted to one format, so the equality below depends only on size and pixels,
// not on the format each image was loaded or drawn in.
QImage rgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

// The report is compared with the model's memo after printed(), which turns CR LF into LF and ends
// the last line. The separate check on CR confirms the file holds no CR at all.
TEST_F(CliTest, RenderGivesTheProgramsReportAndPicture) {
  const Run run = cli({"render", kHorizontal, "--report", path("r.txt"), "--png", path("d.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  Program program;
  ASSERT_TRUE(program.open(kHorizontal));
  ASSERT_TRUE(program.model.state().solutionValid);

  const std::string report = test::readFile(path("r.txt"));
  EXPECT_EQ(report, printed(program.model.reportMemo()));
  EXPECT_EQ(report.find('\r'), std::string::npos);
  EXPECT_NE(report.find("Lignes horaires"), std::string::npos);

  const QImage picture(QString::fromStdString(path("d.png")));
  // The drawing area of 629 pixels leaves 629 - 9 = 620 pixels for the dial and its two
  // margins: the bitmap is 621 pixels square whatever the margin.
  EXPECT_EQ(picture.width(), 621);
  EXPECT_EQ(picture.height(), 621);
  // An exact pixel match: the tool and the program must draw the same bitmap, not just one of the
  // same size.
  EXPECT_TRUE(rgb(picture) == rgb(program.canvas.image())) << "the same pixels";
}

TEST_F(CliTest, ADrawingAreaOfAnotherSizeFitsTheDialAsTheWindowDoes) {
  const Run run = cli({"render", kHorizontal, "--size", "400", "300", "--png", path("d.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  Program program(false, 400, 300);
  ASSERT_TRUE(program.open(kHorizontal));
  const QImage picture(QString::fromStdString(path("d.png")));
  // The height limits the square dial: 300 - 9 pixels for the dial and its margins.
  EXPECT_EQ(picture.width(), 292);
  // As with 629: 300 - 9 = 291, plus one pixel gives 292. The width of 400 leaves more room, so
  // the height decides the size of the square.
  EXPECT_EQ(picture.height(), 292);
  EXPECT_TRUE(rgb(picture) == rgb(program.canvas.image()));
}

// With no output named, the report goes to standard output. Naming a report file leaves standard
// output empty.
TEST_F(CliTest, StandardOutputCarriesTheReportByDefaultAndAnyOutputOnRequest) {
  const Run plain = cli({"render", kHorizontal});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const Run toFile = cli({"render", kHorizontal, "--report", path("r.txt")});
  EXPECT_EQ(plain.out, test::readFile(path("r.txt")));
  EXPECT_TRUE(toFile.out.empty());

  // "-" sends the PNG to standard output; the report goes to a file because two outputs on
  // standard output are a usage error, as the usage cases show.
  const Run png = cli({"render", kHorizontal, "--png", "-", "--report", path("r2.txt")});
  ASSERT_EQ(png.status, 0) << png.err;
  // A second run writes the same PNG to a file, so the bytes piped out can be compared with the
  // bytes of a file.
  cli({"render", kHorizontal, "--png", path("d.png")});
  EXPECT_EQ(png.out, test::readFile(path("d.png")));
}

// The tool itself links no Qt; a command that asks for a picture runs in the picture
// program beside it.  A copy of the tool alone, with the program's files but without the
// picture program, still writes reports and DXF drawings, and names what it misses for a
// picture.
TEST_F(CliTest, CommandsWithoutAPictureNeedNoQt) {
  // With LD_TRACE_LOADED_OBJECTS set, the glibc dynamic loader lists the shared libraries the
  // program would load instead of running it, as ldd does. Finding libstdc++ shows the listing
  // worked; finding no libQt shows that no Qt library is linked.
  const std::string libraries = path("libraries.txt");
  ASSERT_EQ(
      std::system(("LD_TRACE_LOADED_OBJECTS=1 " + quoted(HELVOR_CLI) + " >" + quoted(libraries)).c_str()), 0);
  const std::string loaded = test::readFile(libraries);
  EXPECT_NE(loaded.find("libstdc++"), std::string::npos) << loaded;
  EXPECT_EQ(loaded.find("libQt"), std::string::npos) << loaded;

  const fs::path build = fs::path(HELVOR_CLI).parent_path();
  const fs::path alone = path("alone");
  fs::create_directories(alone);
  // Only the tool, Helvor.ini and the .lng files are copied, so the picture program is left out of
  // the copy.
  for (const auto& entry : fs::directory_iterator(build)) {
    const std::string name = entry.path().filename().string();
    if (name == "helvor-cli" || name == "Helvor.ini" || entry.path().extension() == ".lng")
      fs::copy_file(entry.path(), alone / name);
  }
  const std::string aloneTool = (alone / "helvor-cli").string();
  // Runs the copied tool with its own capture files; unlike cli(), it leaves them in the folder.
  const auto aloneRun = [&](std::vector<std::string> args) {
    std::string command = quoted(aloneTool);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >" + quoted(path("alone.out")) + " 2>" + quoted(path("alone.err"));
    const int raw = std::system(command.c_str());
    return Run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(path("alone.out")),
               test::readFile(path("alone.err"))};
  };
  // The report and the DXF drawing need no picture program, and the copy's report is identical to
  // the full build's.
  const Run report = aloneRun({"render", kHorizontal, "--report", "-", "--dxf", path("alone.dxf")});
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out, cli({"render", kHorizontal, "--report", "-"}).out);
  EXPECT_TRUE(fs::exists(path("alone.dxf")));
  EXPECT_EQ(aloneRun({"ephemerides", kHorizontal}).status, 0);

  // Each command asks for a picture, whose output path is the last argument. Each must exit with
  // 2, name the missing picture program and leave that path unwritten.
  for (const std::vector<std::string>& picture :
       {std::vector<std::string>{"render", kHorizontal, "--png", path("alone.png")},
        {"render", kHorizontal, "--report", path("alone.txt"), "--svg", path("alone.svg")},
        {"print", kHorizontal, "--layout", "page", "--pdf", path("alone.pdf")}}) {
    const Run run = aloneRun(picture);
    EXPECT_EQ(run.status, 2) << picture.back();
    EXPECT_NE(run.err.find("helvor-cli-pictures"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(picture.back())) << picture.back();
  }
  // The report asked for beside the SVG is not written either, so a command that needs the picture
  // program produces no output at all without it.
  EXPECT_FALSE(fs::exists(path("alone.txt"))) << "a command runs whole in the picture program or not at all";
}

TEST_F(CliTest, TheDxfDrawingIsTheExportOfTheProgram) {
  const Run run = cli({"render", kHorizontal, "--dxf", path("d.dxf")});
  ASSERT_EQ(run.status, 0) << run.err;
  Program program;
  ASSERT_TRUE(program.open(kHorizontal));
  std::ostringstream expected;
  ASSERT_TRUE(writeDxf(program.model.drawing(), program.model.dial(), expected));
  // Everything but the creation instant.
  const auto withoutCreation = [](std::string dxf) {
    // The text between a fixed offset past the $TDCREATE marker and the next CR LF, where the
    // creation instant is written, is cut from both exports. A text without the marker is compared
    // whole.
    const std::size_t at = dxf.find("$TDCREATE\r\n 40\r\n");
    if (at == std::string::npos) return dxf;
    const std::size_t value = at + 17;
    return dxf.erase(value, dxf.find("\r\n", value) - value);
  };
  const std::string written = test::readFile(path("d.dxf"));
  EXPECT_EQ(withoutCreation(written), withoutCreation(expected.str()));
  // Checks that the tool does write the creation header, so the comparison above did not pass just
  // because the marker was missing.
  EXPECT_NE(written.find("$TDCREATE"), std::string::npos);
}

TEST_F(CliTest, TheTrueScaleDrawingsAreThoseOfTheProgram) {
  const Run run = cli({"render", kHorizontal, "--svg", path("d.svg"), "--pdf", path("d.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  Program program;
  ASSERT_TRUE(program.open(kHorizontal));
  const VectorDocument svg = svgDocument(program.model.drawing());
  ASSERT_TRUE(svg.ok()) << svg.error;
  // The SVG must match the program's export byte for byte. The PDF is checked only by its header.
  EXPECT_EQ(test::readFile(path("d.svg")), svg.bytes.toStdString());
  EXPECT_TRUE(test::readFile(path("d.pdf")).starts_with("%PDF-"));

  // "-" sends the SVG to standard output with the same bytes as the file.
  const Run toOutput = cli({"render", kHorizontal, "--svg", "-"});
  ASSERT_EQ(toOutput.status, 0) << toOutput.err;
  EXPECT_EQ(toOutput.out, svg.bytes.toStdString());

  // Sheets of Letter paper, 612 x 792 points, upright or lying.
  const Run sheets = cli({"render", kHorizontal, "--pdf", path("l.pdf"), "--pdf-paper", "letter"});
  ASSERT_EQ(sheets.status, 0) << sheets.err;
  // Either orientation is accepted. The box values are matched as the PDF writer prints them, with
  // six decimals.
  const std::string letter = test::readFile(path("l.pdf"));
  EXPECT_TRUE(letter.find("/MediaBox [0 0 612.000000 792.000000]") != std::string::npos ||
              letter.find("/MediaBox [0 0 792.000000 612.000000]") != std::string::npos);
}

TEST_F(CliTest, TheComplementaryComputationsHaveNoDrawing) {
  const std::string dial = kOlderVersions + "v1_square_location.hvd";
  // Command 8 given explicitly to render gives the same output as the complementary command.
  const Run complementary = cli({"complementary", dial});
  ASSERT_EQ(complementary.status, 0) << complementary.err;
  const Run rendered = cli({"render", dial, "--command", "8"});
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  EXPECT_EQ(rendered.out, complementary.out);
  EXPECT_NE(complementary.out.find("Calculs complémentaires"), std::string::npos);

  // The picture is refused as "Enregistrer l'image" refuses it, the DXF drawing as
  // "Export dxf" does.
  const Run picture = cli({"render", dial, "--command", "8", "--png", path("d.png")});
  // Status 1, for a refused action, carries the program's own refusal text, separately for the
  // picture and for the DXF drawing.
  EXPECT_EQ(picture.status, 1);
  EXPECT_EQ(picture.err, "Erreur...: Il n'y a pas de graphique à sauver\n");
  const Run drawing = cli({"render", dial, "--command", "8", "--dxf", path("d.dxf")});
  EXPECT_EQ(drawing.status, 1);
  EXPECT_EQ(drawing.err, "Erreur...: Il n'y a pas de graphique à exporter\n");
  // The folder stays empty because neither output was written and cli() removed its capture files.
  EXPECT_TRUE(folderEntries().empty());
}

TEST_F(CliTest, ALastCommandTheToolCannotRunIsToldAndRefused) {
  // Version 6 keeps the last command as a plain integer: 0 or 4 runs nothing.
  std::string dial = test::readFile(kHorizontal);
  // A version-6 line holds the value, then a space and a quoted label. The value is replaced by
  // splicing the text from the line start up to the label, so "3 'Dernière commande" becomes "0
  // 'Dernière commande".
  const std::size_t line = dial.find(" 'Dernière commande");
  ASSERT_NE(line, std::string::npos);
  // If no newline comes before the label, rfind returns npos and npos + 1 wraps to 0, so the first
  // line of the file is handled too.
  const std::size_t start = dial.rfind('\n', line) + 1;
  for (const char* command : {"0", "4"}) {
    SCOPED_TRACE(command);
    // The file is rewritten for each command, always from the untouched text of the fixture.
    test::writeFile(path("autre.hvd"), dial.substr(0, start) + command + dial.substr(line));
    const Run run = cli({"render", path("autre.hvd"), "--png", path("d.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(std::string("last command, ") + command + ", is none of 1, 2, 3 or 8"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(path("d.png")));
    // Naming the command draws the dial (traced from its orientation).
    const Run named = cli({"render", path("autre.hvd"), "--command", "3", "--report", path("r.txt")});
    // Naming command 3 on the command line overrides the stored command, so the same file then
    // succeeds.
    EXPECT_EQ(named.status, 0) << named.err;
    // The report is removed so the next command's run starts from an empty folder.
    fs::remove(path("r.txt"));
  }
}

TEST_F(CliTest, AFolderOrADeviceAsTheDialFileIsRefusedWithTheReason) {
  struct Case {
    std::string file;
    std::string reason;
  };
  // A directory that carries the dial extension, so the name alone does not give away that it is
  // not a file.
  fs::create_directory(path("cadrans.hvd"));
  for (const Case& c :
       {Case{path("cadrans.hvd"), "Is a directory"}, Case{"/dev/null", "not a regular file"}}) {
    const Run run = cli({"render", c.file});
    // Two lines are expected on the error stream: the program's own box text, then the tool's line
    // with the system's reason.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Erreur...: " + c.file + " : déjà ouvert ou erreur d'ouverture\nhelvor-cli: " +
                           c.file + ": " + c.reason + "\n");
  }
}

TEST_F(CliTest, ReadsADialThatTheProgramHoldsOpen) {
  // The program keeps its current dial file open and marked in use; the batch tool only
  // reads and still opens it, while a second program would be refused.
  const std::string dial = path("held.hvd");
  fs::copy_file(kHorizontal, dial);
  test::RecordingHost host;
  RasterCanvas canvas;
  // A model in this process reads the copied dial and keeps it open, as the program does while a
  // dial is current.
  Model program(host, canvas, temp.folder());
  program.start({});
  ASSERT_TRUE(program.dialFile().readDataFile(dial));

  // The tool runs as a separate process and only reads, so the held file still opens for it.
  const Run run = cli({"render", dial, "--report", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Lignes horaires"), std::string::npos);

  test::RecordingHost otherHost;
  RasterCanvas otherCanvas;
  Model other(otherHost, otherCanvas, temp.folder());
  other.start({});
  // A second model in the same test is refused; its host records the box with the program's
  // message.
  EXPECT_FALSE(other.dialFile().readDataFile(dial));
  ASSERT_FALSE(otherHost.boxes.empty());
  EXPECT_EQ(otherHost.boxes.back().text, dial + " : déjà ouvert ou erreur d'ouverture");
}

TEST_F(CliTest, EphemeridesAreThoseOfTheDialsInstant) {
  const Run run = cli({"ephemerides", kHorizontal});
  ASSERT_EQ(run.status, 0) << run.err;
  Program program;
  ASSERT_TRUE(program.open(kHorizontal));
  // The tool's text must equal the model's ephemerides for the dial's own instant, with line feeds
  // and a final newline.
  EXPECT_EQ(run.out, printed(ephemerisText(program.model.dial())));
  EXPECT_NE(run.out.find("2024"), std::string::npos) << "the instant of the file, 21 June 2024";
}

TEST_F(CliTest, UsageErrorsAndUnreadableFilesEndWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each case holds the arguments and a fragment of the expected message. Every case must exit
  // with 2 and print nothing on standard output. The cases include values out of range (--size 0,
  // 99999), two outputs on standard output, repeated options, options that need another option,
  // and files that are missing, of another header or extended without --map.
  const std::vector<Case> cases = {
      {{}, "no command"},
      {{"draw", kHorizontal}, "unknown command"},
      {{"render"}, "one dial file"},
      {{"render", kHorizontal, "extra"}, "one dial file"},
      {{"render", kHorizontal, "--command", "5"}, "--command"},
      {{"render", kHorizontal, "--command"}, "--command"},
      {{"render", kHorizontal, "--size", "400"}, "--size"},
      {{"render", kHorizontal, "--size", "0", "300"}, "--size"},
      {{"render", kHorizontal, "--size", "400", "99999"}, "--size"},
      {{"render", kHorizontal, "--png"}, "--png"},
      {{"render", kHorizontal, "--report", "-", "--png", "-"}, "standard output"},
      {{"render", kHorizontal, "--map", "--map"}, "twice"},
      {{"ephemerides", kHorizontal, "--png", "x.png"}, "--png"},
      {{"render", kHorizontal, "--pdf-paper", "A4"}, "--pdf-paper needs --pdf"},
      {{"render", kHorizontal, "--pdf", "d.pdf", "--pdf-paper", "B5"}, "--pdf-paper takes A4, A3 or Letter"},
      {{"render", kHorizontal, "--svg", "d.svg", "--pdf", "d.svg"}, "same file"},
      {{"convert", kHorizontal}, "output file"},
      {{"convert", kHorizontal, "out.hvd", "--extended"}, "--extended needs --map"},
      {{"render", kDials + "absent.hvd"}, "absent.hvd n'existe pas"},
      {{"render", kOlderVersions + "header_helvor8.hvd"}, "format incorrect"},
      {{"render", kOlderVersions + "v6_extended.hvd"}, "format incorrect"},  // extended needs --map
      {{"render", kHorizontal, "--dates", "31/02"}, "31/02\" is no day of the year"},
      {{"render", kHorizontal, "--dates", "14/07=" + std::string(200, 'n')}, "longer than 20 characters"},
      {{"render", kHorizontal, "--dates", "1/1,2/1,3/1,4/1,5/1,6/1,7/1"}, "at most 6 dates"},
      {{"render", kHorizontal, "--azimuth-step", "0"}, "--azimuth-step takes whole degrees from 1 to 90"},
      {{"render", kHorizontal, "--height-step", "400"}, "--height-step takes whole degrees from 1 to 90"},
      {{"render", kHorizontal, "--with", "italic,roman"}, "\"roman\" is none of"},
      {{"lines", kHorizontal, "--with", "italic"}, "one of --json and --csv"},
      {{"lines", kHorizontal, "--csv", "--json"}, "one of --json and --csv"},
      {{"lines", kHorizontal, "--csv", "--step", "0"}, "--step takes a length in mm"},
      {{"ephemerides", kHorizontal, "--with", "italic"}, "not known to ephemerides"},
  };
  for (const Case& c : cases) {
    std::string line;
    // The arguments joined with spaces name the failing case in the trace.
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const Run run = cli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

// The program would turn a desktop-dial name into the desktop dial and record the window
// geometry in that file; the tool reads every name as a dial data file and writes nothing
// beside it.
TEST_F(CliTest, ADesktopDialNameIsReadAsADataFileAndLeftAsItIs) {
  // The data file with the same stem is placed beside the name, so the tool's refusal shows that
  // it does not follow a desktop-dial name to the dial.
  fs::copy_file(kHorizontal, path("jardin.hvd"));
  const std::string geometry = "HelvorBur1\n10 'Left normal\n";
  test::writeFile(path("jardin.hvb"), geometry);
  const Run run = cli({"render", path("jardin.hvb")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("jardin.hvb : format incorrect"), std::string::npos) << run.err;
  // The geometry file is unchanged, which shows the tool recorded nothing in it.
  EXPECT_EQ(test::readFile(path("jardin.hvb")), geometry);
}

TEST_F(CliTest, ARefusedInputCheckEndsWithStatusOneAndItsMessage) {
  // Version 4 dial whose first observation has no date: "C&alculer" is refused.
  const Run run = cli({"render", kOlderVersions + "v4_instant.hvd", "--report", path("r.txt")});
  // The input check refuses the dial before any output is written, with status 1 and the program's
  // message.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Erreur...: Définir l'instant 1"), std::string::npos) << run.err;
  EXPECT_TRUE(folderEntries().empty()) << "nothing is written for a refused dial";

  // A solved dial asked to simulate without the simulation's instants: its previous drawing
  // and report are not the simulation's result, so nothing is written either.
  const Run simulated =
      cli({"render", kHorizontal, "--command", "2", "--png", path("d.png"), "--report", path("o.txt")});
  // Command 2 asks for a simulation. The stored solution of the fixture is not used in its place:
  // the same status and message are expected, and nothing is written.
  EXPECT_EQ(simulated.status, 1);
  EXPECT_NE(simulated.err.find("Erreur...: Définir l'instant 1"), std::string::npos) << simulated.err;
  EXPECT_TRUE(folderEntries().empty()) << "nothing is written for a refused simulation";
}

TEST_F(CliTest, OutputsThatCannotBeWrittenAreNamedWithTheSystemsReason) {
  struct Case {
    std::string option;
    std::string out;
    int error;
  };
  // 300 characters exceed the longest file name a common Linux file system accepts, which gives
  // ENAMETOOLONG.
  const std::string tooLong = folder + "/" + std::string(300, 'x') + ".png";
  const std::vector<Case> cases = {
      {"--png", folder + "/absent/d.png", ENOENT},
      {"--dxf", folder + "/absent/d.dxf", ENOENT},
      {"--report", folder + "/absent/r.txt", ENOENT},
      {"--png", tooLong, ENAMETOOLONG},
      {"--dxf", folder, EISDIR},
      {"--svg", folder + "/absent/d.svg", ENOENT},
      {"--pdf", folder, EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.out);
    // Each output names its path and the system's text for the error number, so the message
    // matches the platform's wording.
    const Run run = cli({"render", kHorizontal, c.option, c.out});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write " + c.out + ": " + std::strerror(c.error)), std::string::npos)
        << run.err;
  }
  // The convert command reports its unwritable output by path; only the path is checked here.
  const Run converted = cli({"convert", kHorizontal, folder + "/absent/c.hvd"});
  EXPECT_EQ(converted.status, 2);
  EXPECT_NE(converted.err.find(folder + "/absent/c.hvd"), std::string::npos) << converted.err;
  // The check covers every case above: no output went to another name, and cli() removed its
  // capture files.
  EXPECT_TRUE(folderEntries().empty()) << "no other file was written instead";

  // The dial file itself is never overwritten by an output.
  const std::string dial = path("dial.hvd");
  fs::copy_file(kHorizontal, dial);
  // Using the dial file itself as the picture output is refused with status 2, and the file keeps
  // its bytes.
  const Run over = cli({"render", dial, "--png", dial});
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(test::readFile(dial), test::readFile(kHorizontal));

  // Root ignores directory permissions, so the EACCES case runs only for other users.
  if (::geteuid() != 0) {
    fs::create_directory(path("locked"));
    // Read and search permission without write permission: a file can't be created inside, which
    // gives EACCES.
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const Run locked = cli({"render", kHorizontal, "--png", path("locked/d.png")});
    EXPECT_EQ(locked.status, 2);
    EXPECT_NE(locked.err.find(std::strerror(EACCES)), std::string::npos) << locked.err;
  }
}

// The dial as the dialog and the menus hold it after reading a file.
struct DialContent {
  // The dialog's edit fields in a fixed order, so two dials compare field by field.
  std::vector<std::string> fields;
  std::vector<bool> options;
  std::vector<bool> display;
  int hourDivisions = 0;
  int signArcs = 0;
  int clockType = 0;
  int lastCommand = 0;
  std::vector<std::string> comments;
  // The defaulted operator compares every member, so any difference in fields, options, display
  // toggles, counts, clock type, last command or comments fails the comparison.
  friend bool operator==(const DialContent&, const DialContent&) = default;
};

DialContent contentOf(const std::string& path, bool map) {
  // A fresh program for each file, so nothing read earlier carries over. map passes "MAP" so the
  // hidden test-page fields are read.
  Program program(map);
  // EXPECT rather than ASSERT, because googletest's ASSERT macros can only be used in functions
  // that return void.
  EXPECT_TRUE(program.open(path)) << path;
  DialogModel& d = program.model.dialog();
  DialContent c;
  for (const char* f : {"Cote",    "Coteh",  "Cotel",  "Gnomon", "Gnomf",  "Gnomx",  "Gnomy",  "Date1",
                        "Heure1",  "Mesx1",  "Mesy1",  "Date2",  "Heure2", "Mesx2",  "Mesy2",  "Lat",
                        "MiJour",  "Long",   "FusHor", "Dadiur", "Hediur", "DecEd",  "IncEd",  "RotEd",
                        "Carreau", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26"})
    c.fields.push_back(d.text(f));
  for (const char* o :
       {"Rectg", "Hautf", "Limite", "Mijou", "Locc", "Hvrai", "Sud", "Est", "Dest", "Corref", "Pta12h"})
    c.options.push_back(d.checked(o));
  const DisplayOptions& m = program.model.state().display;
  for (const Toggle* t : {&m.Lighor1, &m.LhLim, &m.HiverPrintemps1, &m.EteAutomne1, &m.MenDat,
                          &m.HiverPrintemps2, &m.EteAutomne2, &m.N2points1, &m.Axes1, &m.Carreaux1,
                          &m.Horizon1, &m.Refrac1, &m.Ombre1, &m.Visible1, &m.Style1, &m.Gnomon1})
    c.display.push_back(t->checked);
  c.hourDivisions = m.hourDivisions;
  c.signArcs = m.signArcs;
  // The clock type is the combo box's item index.
  c.clockType = d.itemIndex();
  c.lastCommand = program.model.state().lastCommand;
  c.comments = d.commentLines();
  return c;
}

TEST_F(CliTest, ConvertWritesVersionSixThatReadsBackToTheSameDial) {
  // Each older version is converted and must read back to the same dial content as the original.
  for (const char* name : {"v1_square_location", "v2_rect_final", "v3_menus", "v4_instant", "v5_latin1"}) {
    SCOPED_TRACE(name);
    const std::string older = kOlderVersions + name + ".hvd";
    const std::string converted = path(std::string(name) + ".hvd");
    const Run run = cli({"convert", older, converted});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = test::readFile(converted);
    // rfind with position 0 checks only for a match at the start, so this tests the header and its
    // LF line end.
    EXPECT_EQ(text.rfind("Helvor6\n", 0), 0u);
    EXPECT_EQ(contentOf(converted, false), contentOf(older, false));
  }
  // The Latin-1 comment of the version-5 file comes out in UTF-8.
  EXPECT_NE(test::readFile(path("v5_latin1.hvd")).find("Cadran de la mairie"), std::string::npos);
}

TEST_F(CliTest, TheExampleDialsDrawAndTheOlderOneConvertsAsTheReadmeShows) {
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(kSource + "/examples")) {
    if (entry.path().extension() != ".hvd") continue;
    ++examples;
    SCOPED_TRACE(entry.path().filename().string());
    const Run run = cli({"render", entry.path().string(), "--report", "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_NE(run.out.find("Lignes horaires :"), std::string::npos);
  }
  // At least five example dials must exist, so an empty or misplaced folder does not pass the loop
  // unnoticed.
  EXPECT_GE(examples, 5);

  // The example of an older version: version 5, Latin-1, CR LF.
  const std::string older = kSource + "/examples/Ancien mur déclinant est.hvd";
  const std::string bytes = test::readFile(older);
  // The older example starts with the version-5 header and CR LF, and its comment holds Latin-1
  // bytes.
  ASSERT_EQ(bytes.rfind("Helvor5\r\n", 0), 0u);
  EXPECT_NE(bytes.find("d\xE9"
                       "clinant de 20\xB0"),
            std::string::npos);
  // The converted file is UTF-8 with line feeds; both the latitude line and the comment are
  // checked in their new encoding.
  const Run run = cli({"convert", older, path("nouveau.hvd")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string converted = test::readFile(path("nouveau.hvd"));
  EXPECT_EQ(converted.rfind("Helvor6\n", 0), 0u);
  EXPECT_NE(converted.find("\n48°35° 'Latitude\n"), std::string::npos);
  EXPECT_NE(converted.find("\nMur déclinant de 20° vers l'est à Strasbourg"), std::string::npos);
  EXPECT_EQ(contentOf(path("nouveau.hvd"), false), contentOf(older, false));
  // The converted dial and the original render the same report.
  EXPECT_EQ(cli({"render", path("nouveau.hvd")}).out, cli({"render", older}).out);
}

TEST_F(CliTest, TheExtendedFormKeepsTheTestPage) {
  const std::string extended = kOlderVersions + "v6_extended.hvd";
  // --extended needs --map and writes the "Helvor6d" header, keeping the test page; content is
  // compared with both files read in map mode.
  const Run run = cli({"convert", extended, path("e.hvd"), "--map", "--extended"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::readFile(path("e.hvd")).rfind("Helvor6d\n", 0), 0u);
  EXPECT_EQ(contentOf(path("e.hvd"), true), contentOf(extended, true));

  // Without --extended, the same dial is written as plain version 6.
  const Run reduced = cli({"convert", extended, path("r.hvd"), "--map"});
  ASSERT_EQ(reduced.status, 0) << reduced.err;
  EXPECT_EQ(test::readFile(path("r.hvd")).rfind("Helvor6\n", 0), 0u);

  // "-" as the output writes the same bytes to standard output as the file written above.
  const Run toStandardOutput = cli({"convert", extended, "-", "--map", "--extended"});
  ASSERT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
  EXPECT_EQ(toStandardOutput.out, test::readFile(path("e.hvd")));
}

// ---- The test page ----

const std::string kTestPage = kDials + "test_page.hvd";

// The program with the dial open, after "Calcule" and "C&alculer" on the test page.
struct TestedProgram : Program {
  // The test page's computation runs first, then the main computation, which is the order the test
  // command is compared against.
  TestedProgram() : Program(true) {
    EXPECT_TRUE(open(kTestPage));
    model.dialog().Button2Click();
    model.dialog().Button1Click();
  }
};

TEST_F(CliTest, TestSolvesTheTestPlanesPointsAndReportsNoOrientationError) {
  // test needs --map; its report must match the tested program's memo.
  const Run run = cli({"test", kTestPage, "--map"});
  ASSERT_EQ(run.status, 0) << run.err;
  TestedProgram program;
  EXPECT_EQ(run.out, printed(program.model.reportMemo()));
  // All errors must be zero, since the test page's points come from the test plane itself.
  EXPECT_EQ(run.out.rfind("Indice de précision : 0\nErreur polaire: 0°\nErreur équatoriale: 0°\n"
                          "Erreur temporelle: 0 min\n",
                          0),
            0u)
      << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST_F(CliTest, TestDrawsTheTestDialAndSavesTheExtendedDial) {
  // With every output sent to files, standard output stays empty.
  const Run run = cli({"test", kTestPage, "--map", "--report", path("r.txt"), "--png", path("t.png"),
                       "--save", path("saved.hvd")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.empty());
  TestedProgram program;
  EXPECT_EQ(test::readFile(path("r.txt")), printed(program.model.reportMemo()));

  // The test dial is drawn on the reference canvas before the PNG is compared with it.
  program.model.dialog().Button3Click();
  const QImage picture(QString::fromStdString(path("t.png")));
  EXPECT_TRUE(rgb(picture) == rgb(program.canvas.image())) << "the test dial of \"Trace\"";

  // The written points and the test page come back from the saved file.
  EXPECT_EQ(test::readFile(path("saved.hvd")).rfind("Helvor6d\n", 0), 0u);
  const DialContent saved = contentOf(path("saved.hvd"), true);
  const DialContent computed = contentOf(kTestPage, true);
  // The saved fields differ from the fixture's because the test computation wrote the shadow
  // points and the place.
  EXPECT_NE(saved.fields, computed.fields);  // the shadow points and the place were written
  Program reread(true);
  ASSERT_TRUE(reread.open(path("saved.hvd")));
  EXPECT_TRUE(reread.model.state().testComputed);
  EXPECT_EQ(reread.model.dialog().text("Mesx2"), program.model.dialog().text("Mesx2"));
  // The place written by the test is read back into the latitude field.
  EXPECT_EQ(reread.model.dialog().text("Lat"), "48.85");
}

// A dial without a test page would give the test plane of all zeros: an unrelated dial.
TEST_F(CliTest, TestRefusesADialWithoutTestPageData) {
  const Run run = cli({"test", kHorizontal, "--map", "--png", path("t.png")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no test-page data"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_FALSE(fs::exists(path("t.png")));
}

TEST_F(CliTest, HelpSaysWhatEachCommandDoesAndVersionNamesTheBuild) {
  // Help exits with 0 and lists each command on a line of its own.
  const Run help = cli({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command :
       {"render", "ephemerides", "complementary", "convert", "print", "test", "advise"}) {
    SCOPED_TRACE(command);
    // One line of its own that starts with the command and says what it does.
    const std::string start = std::string("\n  ") + command + " ";
    // The match starts at the newline before the command; the line taken is everything after it,
    // up to the next newline.
    const std::size_t at = help.out.find(start);
    ASSERT_NE(at, std::string::npos) << help.out;
    const std::string line = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
    // More than 20 characters past the command name, so a bare name with no description fails.
    EXPECT_GT(line.size(), start.size() + 20) << line;
  }
  EXPECT_NE(help.out.find("--version"), std::string::npos);

  // Only the format is checked: the prefix with the project's version, then the date in
  // parentheses at the end.
  const Run version = cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.err.empty());
  // "helvor-cli 1.0 (2026-12-17)": the project's version and the date of the build.
  EXPECT_TRUE(version.out.starts_with("helvor-cli " + std::string(HELVOR_VERSION) + " (")) << version.out;
  ASSERT_GE(version.out.size(), 12u);
  // The date is taken as the 10 characters before ")\n", so the last 12 characters of the output
  // are the date followed by ")\n". Dashes are expected at positions 4 and 7.
  const std::string date = version.out.substr(version.out.size() - 12, 10);
  EXPECT_EQ(date.size(), 10u);
  EXPECT_EQ(date[4], '-');
  EXPECT_EQ(date[7], '-');
  EXPECT_TRUE(version.out.ends_with(")\n")) << version.out;
}

TEST_F(CliTest, TestNeedsTheHiddenPagesAndBothInstants) {
  // Without --map the test pages are hidden, so the command is a usage error.
  const Run hidden = cli({"test", kTestPage});
  EXPECT_EQ(hidden.status, 2);
  EXPECT_NE(hidden.err.find("test needs --map"), std::string::npos) << hidden.err;
  // The test command takes no DXF output; that is a usage error too.
  const Run dxf = cli({"test", kTestPage, "--map", "--dxf", path("d.dxf")});
  EXPECT_EQ(dxf.status, 2);

  std::string text = test::readFile(kTestPage);
  // Deleting the 10 characters of the second date leaves instant 2 undefined, so the input check
  // refuses the dial with status 1 and no picture.
  text.replace(text.find("15/09/2021 'Jour 2"), 10, "");
  test::writeFile(path("one.hvd"), text);
  const Run one = cli({"test", path("one.hvd"), "--map", "--png", path("t.png")});
  EXPECT_EQ(one.status, 1);
  EXPECT_NE(one.err.find("Définir l'instant 2"), std::string::npos) << one.err;
  EXPECT_FALSE(fs::exists(path("t.png")));
}
// ---- advise ----

namespace advice {

const std::string kDecliningWall = kSource + "/examples/Mur déclinant ouest.hvd";

// The value of a key of the tool's JSON object, as written.
std::string jsonValue(const std::string& json, const std::string& key) {
  // Finds the first occurrence of the key and returns its raw text up to the next comma, newline
  // or closing brace. Strings keep their quotes, and a nested object yields only its start. For
  // example, from {"a": 1, "b": "x"} the key b gives "x" with its quotes. A missing key gives the
  // word missing.
  const std::string quotedKey = "\"" + key + "\": ";
  const auto at = json.find(quotedKey);
  if (at == std::string::npos) return "missing";
  const auto from = at + quotedKey.size();
  // Keys repeated in nested objects are not reached; only the first occurrence counts.
  return json.substr(from, json.find_first_of(",\n}", from) - from);
}

TEST_F(CliTest, AdviseGivesTheAccuracyOfTheFilesMarksAndTheAdviceOfTheProgram) {
  const Run run = cli({"advise", kDecliningWall});
  ASSERT_EQ(run.status, 0) << run.err;
  Program program;
  ASSERT_TRUE(program.open(kDecliningWall));
  DialState& s = program.model.state();
  ASSERT_TRUE(s.accuracy.computed);
  // The expected text joins the accuracy section and the advice with CR LF, as the program's memo
  // does, before printed() normalises it.
  const std::string expected = accuracySection(program.model.dial().catalog, s.accuracy) + "\r\n" +
                               adviceText(program.model.dial().catalog, markingAdvice(program.model.dial()));
  EXPECT_EQ(run.out, printed(expected));

  const Run json = cli({"advise", kDecliningWall, "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  // The angle is held in radians and converted to degrees; reportDecimal gives the same rounding
  // as the tool.
  EXPECT_EQ(jsonValue(json.out, "sunAngleDeg"),
            reportDecimal(s.accuracy.sunAngle / (std::numbers::pi / 180)));
  EXPECT_EQ(jsonValue(json.out, "edgeErrorMm"), reportDecimal(s.accuracy.edgeError));
  EXPECT_EQ(jsonValue(json.out, "warning"), "\"none\"");
  // Without --sigma the marks are taken as good to 1 mm.
  EXPECT_EQ(jsonValue(json.out, "markingAccuracyMm"), "1");
  for (const char* key : {"declinationErrorDeg", "inclinationErrorDeg", "timeErrorMin", "advice"})
    EXPECT_NE(jsonValue(json.out, key), "missing") << key;
  // The advice lists entries by hour separation; the first and the sixth are checked to be
  // present.
  EXPECT_NE(json.out.find("{\"separationHours\": 1, \"edgeErrorMm\": "), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("{\"separationHours\": 6, \"edgeErrorMm\": "), std::string::npos);

  // Marks good to 2 mm: twice the errors of 1 mm, within rounding.
  const Run coarse = cli({"advise", kDecliningWall, "--json", "--sigma", "2"});
  ASSERT_EQ(coarse.status, 0) << coarse.err;
  EXPECT_EQ(jsonValue(coarse.out, "markingAccuracyMm"), "2");
  // The errors scale with the marking accuracy, so doubling sigma doubles the edge error within
  // 0.1 mm of rounding.
  EXPECT_NEAR(std::stod(jsonValue(coarse.out, "edgeErrorMm")), 2 * s.accuracy.edgeError, 0.1);
}

TEST_F(CliTest, AdviseWithoutMarksOrWithoutAPlane) {
  // A plane drawn directly: no marks, so no accuracy, but advice for its plane.
  const Run direct = cli({"advise", kHorizontal, "--json"});
  ASSERT_EQ(direct.status, 0) << direct.err;
  // A dial drawn directly has no marks, so the accuracy fields are null rather than missing.
  EXPECT_EQ(jsonValue(direct.out, "sunAngleDeg"), "null");
  EXPECT_EQ(jsonValue(direct.out, "warning"), "null");
  EXPECT_NE(jsonValue(direct.out, "advice"), "missing");

  // A dial that cannot be computed and has no simulated plane: refused, with the reason.
  const Run none = cli({"advise", kOlderVersions + "v4_instant.hvd"});
  // A dial that cannot be computed gives status 1 and the reason, with nothing on standard output.
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("Orientation du plan inconnue"), std::string::npos) << none.err;
  EXPECT_TRUE(none.out.empty());

  // A --sigma with no value, 0, a negative value or 51 is a usage error, as are a picture output
  // for advise and --json for render.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"advise", kHorizontal, "--sigma"},
                                               {"advise", kHorizontal, "--sigma", "0"},
                                               {"advise", kHorizontal, "--sigma", "-1"},
                                               {"advise", kHorizontal, "--sigma", "51"},
                                               {"advise", kHorizontal, "--png", "x.png"},
                                               {"render", kHorizontal, "--json"}}) {
    const Run run = cli(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace advice

// ---- survey ----

namespace survey {

using advice::jsonValue;
const std::string kDecliningWall = kSource + "/examples/Mur déclinant ouest.hvd";

// A line of marks: the shadow of the wall's plane as the file solves it, on 15 May 2025 at
// a clock time, moved by (dx, dy) mm.
std::string markLine(Program& program, const std::string& time, double hours, double dx, double dy) {
  // The shadow of the gnomon's tip as the file's solved plane predicts it. The date is the file's
  // second instant, and hours / 24 gives the fraction of the day, so 13 h gives about 0.5417.
  const DialState& s = program.model.state();
  const Matrix3 plane = orientationMatrix(s.orientation());
  const Vec3 zenith = placeZenith(s.latitude * std::numbers::pi / 180, placeMeridian(s));
  const PredictedTip t =
      predictedTip(plane, s.gnomonHeight, observedSun(s, s.instantDate[1], hours / 24, zenith).position);
  // The offsets are added to the predicted tip; std::to_string writes six decimals with a point,
  // so the row reads as plain CSV.
  return "15/05/2025," + time + "," + std::to_string(t.tip.x + dx) + "," + std::to_string(t.tip.y + dy) +
         "\n";
}

TEST_F(CliTest, SurveyFitsEveryMarkAndFlagsTheMisplacedOne) {
  Program program;
  ASSERT_TRUE(program.open(kDecliningWall));
  const std::string csv = path("marks.csv");
  // The file's own two marks come first, so these four are points 3 to 6, and the one 6 mm off is
  // point 5.
  test::writeFile(csv, "date,time,x,y\n" + markLine(program, "13:00:00", 13, 0.3, -0.2) +
                           markLine(program, "15:30:00", 15.5, -0.4, 0.1) +
                           markLine(program, "16:45:00", 16.75, 6, 0) +  // point 5, 6 mm off
                           markLine(program, "18:00:00", 18, 0.2, 0.3));
  const Run run = cli({"survey", kDecliningWall, "--marks", csv, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Six marks: the two the file holds and the four from the CSV.
  EXPECT_EQ(jsonValue(run.out, "markCount"), "6");
  // The wall declines about 30 degrees west and stands vertical.
  EXPECT_NEAR(std::stod(jsonValue(run.out, "declinationDeg")), 30, 1);
  EXPECT_NEAR(std::stod(jsonValue(run.out, "inclinationDeg")), 90, 1);
  for (const char* key : {"rotationDeg", "declinationStdDeg", "inclinationStdDeg", "rmsResidualMm"})
    EXPECT_NE(jsonValue(run.out, key), "null") << key;
  EXPECT_EQ(jsonValue(run.out, "warning"), "\"none\"");
  // The marks in input order, the file's first; only point 5 flagged, and the fit without it
  // offered.
  for (int point = 1; point <= 6; ++point) {
    // The flag is read from the first "flagged" key after the point's own object starts.
    const auto at = run.out.find("{\"point\": " + std::to_string(point) + ", \"residualMm\": ");
    ASSERT_NE(at, std::string::npos) << point << run.out;
    const std::string flag = point == 5 ? "\"flagged\": true}" : "\"flagged\": false}";
    EXPECT_EQ(run.out.substr(run.out.find("\"flagged\"", at), flag.size()), flag) << point;
  }
  // The refit without the flagged point is offered and names point 5.
  EXPECT_NE(run.out.find("\"withoutFlagged\": {\"point\": 5, "), std::string::npos) << run.out;

  // The text: the reduced parameters, the accuracy section and the residuals.
  const Run text = cli({"survey", kDecliningWall, "--marks", csv});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find(" - Nombre de relevés : 6\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("point 5 : "), std::string::npos);
  EXPECT_NE(text.out.find("probablement mal relevé"), std::string::npos);

  // --save keeps every mark: the dial file of version 7, one labelled line a further mark,
  // which gives the same fit when it is read again.
  const std::string saved = path("saved.hvd");
  const Run save = cli({"survey", kDecliningWall, "--marks", csv, "--json", "--save", saved});
  ASSERT_EQ(save.status, 0) << save.err;
  // The saved file is version 7, and each added mark is stored as a labelled line with semicolons.
  const std::string file = test::readFile(saved);
  EXPECT_EQ(file.rfind("Helvor7\n", 0), 0u) << file.substr(0, 20);
  EXPECT_NE(file.find("15/05/2025;13:00:00;"), std::string::npos);
  std::size_t lines = 0;
  // Counts the labelled mark lines; ++at moves past each match so it is not counted twice.
  for (std::size_t at = 0; (at = file.find(" 'Relevé\n", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 4u);
  // Reading the saved file alone gives six marks and the same fit, so every mark was kept.
  const Run again = cli({"survey", saved, "--json"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(jsonValue(again.out, "markCount"), "6");
  EXPECT_EQ(jsonValue(again.out, "declinationDeg"), jsonValue(run.out, "declinationDeg"));
  EXPECT_EQ(jsonValue(again.out, "rmsResidualMm"), jsonValue(run.out, "rmsResidualMm"));

  // Fitting the gnomon's height gives its standard error.
  const Run height =
      cli({"survey", kDecliningWall, "--marks", csv, "--json", "--fit-height", "--sigma", "0.5"});
  // --fit-height gives the gnomon height's standard error; the accuracy given is echoed back.
  ASSERT_EQ(height.status, 0) << height.err;
  EXPECT_NE(jsonValue(height.out, "gnomonHeightStdMm"), "null");
  EXPECT_EQ(jsonValue(height.out, "markingAccuracyMm"), "0.5");
}

TEST_F(CliTest, SurveyOfTheFilesTwoMarksIsTheirSolution) {
  Program program;
  ASSERT_TRUE(program.open(kDecliningWall));
  // With no CSV, the survey uses only the file's two marks, and its result must equal the
  // program's accuracy solution.
  const DialAccuracy& a = program.model.state().accuracy;
  const Run run = cli({"survey", kDecliningWall, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(jsonValue(run.out, "markCount"), "2");
  // Both sides are converted from radians and rounded with reportDecimal, so an exact text match
  // is expected.
  EXPECT_EQ(jsonValue(run.out, "declinationDeg"), reportDecimal(a.declination / (std::numbers::pi / 180)));
  EXPECT_EQ(jsonValue(run.out, "inclinationDeg"), reportDecimal(a.inclination / (std::numbers::pi / 180)));
  EXPECT_EQ(jsonValue(run.out, "withoutFlagged"), "null");
  // advise counts the marks too.
  const Run advise = cli({"advise", kDecliningWall, "--json"});
  // advise reports the same mark count.
  EXPECT_EQ(jsonValue(advise.out, "markCount"), "2");
}

TEST_F(CliTest, SurveyOfMarksAtOneInstantIsRefusedAndSaysWhy) {
  const std::string csv = path("same.csv");
  // Points 1 and 2 of the file are at 14:00 and 17:30; four more at 14:00.
  test::writeFile(csv, "date,time,x,y\n15/05/2025,14:00:00,2.2,-181.9\n15/05/2025,14:00:00,2.3,-182\n");
  // The second instant is moved to 14:00 and its point near the first, with replaced lengths of 8,
  // 5 and 6 characters. Every mark then shares one instant.
  std::string dial = test::readFile(kDecliningWall);
  dial.replace(dial.find("17:30:00 'Heure 2"), 8, "14:00:00");
  dial.replace(dial.find("164.4 'x 2"), 5, "2.1");
  dial.replace(dial.find("-106.2 'y 2"), 6, "-181.8");
  test::writeFile(path("one.hvd"), dial);
  // The fit is refused with status 1, yet the JSON object is still printed with solved false, the
  // useless warning and the reason.
  const Run run = cli({"survey", path("one.hvd"), "--marks", csv, "--json"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(jsonValue(run.out, "solved"), "false");
  EXPECT_EQ(jsonValue(run.out, "warning"), "\"useless\"");
  EXPECT_EQ(jsonValue(run.out, "reason"), "\"Calcul impossible : Instants identiques\"");
  EXPECT_NE(run.err.find("Instants identiques"), std::string::npos) << run.err;
}

TEST_F(CliTest, ABadFileOfMarksIsRefusedWithItsReasonAndNothingWritten) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  std::string many = "date,time,x,y\n";
  for (int i = 0; i < 10000; ++i) many += "15/05/2025,15:00:00,10,-150\n";
  // 29 rows plus the file's 2 marks make 31, one more than the limit, so the limit counts the
  // file's marks too.
  std::string thirtyOne = "date,time,x,y\n";
  for (int i = 0; i < 29; ++i) thirtyOne += "15/05/2025,15:00:00,10,-150\n";
  const Case cases[] = {
      {"a missing column", "date,time,x,y\n15/05/2025,15:00:00,10\n", "ligne 2 : il faut quatre colonnes"},
      {"text in a number", "date,time,x,y\n15/05/2025,15:00:00,dix,-150\n", "ligne 2 : x ou y n'est pas"},
      {"a bad date", "date,time,x,y\n\n31/02/2025,15:00:00,10,-150\n", "ligne 3 : date illisible"},
      {"a bad time", "date,time,x,y\n15/05/2025,25:00,10,-150\n", "ligne 2 : heure illisible"},
      {"10,000 lines", many, "au plus 30 points"},
      {"31 marks", thirtyOne, "au plus 30 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeFile(path("bad.csv"), c.text);
    // Each bad file gives status 2, nothing on standard output and the reason, and the --save
    // output is never created.
    const Run run = cli({"survey", kDecliningWall, "--marks", path("bad.csv"), "--save", path("out.hvd")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(path("out.hvd")));
  }
  // Semicolons between the columns for numbers with a decimal comma.
  test::writeFile(path("comma.csv"), "date;heure;x;y\n15/05/2025;15:00:00;10,5;-150,25\n");
  // A semicolon separator allows decimal commas in the numbers; the header row's words are not
  // checked against fixed names.
  EXPECT_EQ(cli({"survey", kDecliningWall, "--marks", path("comma.csv")}).status, 0);
  // Other misuse gives status 2: a missing marks file, --marks with no value, --save to standard
  // output, a picture output for survey, and --fit-height for advise.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"survey", kDecliningWall, "--marks", path("none.csv")},
        {"survey", kDecliningWall, "--marks"},
        {"survey", kDecliningWall, "--save", "-"},
        {"survey", kDecliningWall, "--png", "x.png"},
        {"advise", kDecliningWall, "--fit-height"}}) {
    const Run run = cli(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace survey

namespace place {

using advice::jsonValue;

TEST_F(CliTest, PlaceListsTownsWithTheirPlaceAndZone) {
  // The JSON form gives the first town found; its place is checked within 0.05 degrees and its
  // zone with the standard offset.
  const Run paris = cli({"place", "Paris", "--json"});
  ASSERT_EQ(paris.status, 0) << paris.err;
  // The most populous Paris first, at its published place (48°51′24″ N, 2°21′08″ E).
  EXPECT_EQ(jsonValue(paris.out, "name"), "\"Paris\"");
  EXPECT_EQ(jsonValue(paris.out, "zone"), "\"Europe/Paris\"");
  EXPECT_EQ(jsonValue(paris.out, "standardOffsetHours"), "1.00");
  EXPECT_NEAR(std::stod(jsonValue(paris.out, "latitudeDeg")), 48.8567, 0.05);
  EXPECT_NEAR(std::stod(jsonValue(paris.out, "longitudeDeg")), 2.3522, 0.05);

  // The text form gives one line per town, with its region, country and coordinates, then its zone
  // and the current offset.
  const Run text = cli({"place", "Kathmandu"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Kathmandu, Bagmati Province, Nepal: 27.70"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Asia/Kathmandu, UTC+5:45 (now UTC+5:45)"), std::string::npos) << text.out;
}

TEST_F(CliTest, PlaceRefusesWhatNamesNoTown) {
  // A name that matches nothing gives status 1 with nothing on standard output.
  const Run none = cli({"place", "Xqzzyvillezz"});
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.out.empty());
  EXPECT_NE(none.err.find("no town"), std::string::npos) << none.err;
  // A 10,000-character name is also refused as matching nothing, with status 1, not as a usage
  // error.
  EXPECT_EQ(cli({"place", std::string(10000, 'a')}).status, 1);
  // Many matches: the first ten, and a word that more exist.
  const Run many = cli({"place", "a"});
  EXPECT_EQ(many.status, 0);
  // A single letter matches more than ten towns: exactly ten lines are printed, and the error
  // stream says more exist.
  EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'), 10);
  EXPECT_NE(many.err.find("more than 10 towns"), std::string::npos) << many.err;
  // No name, two names, --map or an empty name are usage errors.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"place"},
                                               {"place", "Paris", "Lyon"},
                                               {"place", "Paris", "--map"},
                                               {"place", ""}})
    EXPECT_EQ(cli(args).status, 2) << args.size();
}

}  // namespace place

// The coordinate table: one header row, then the points of every line drawn, the families
// asked among them, in dial millimetres with a decimal point; resampled, no two points of a line are further
// apart than the step.
TEST_F(CliTest, TheCoordinateTableListsEveryLineAskedInMillimetres) {
  // With --step 5, consecutive points of one line must lie no more than 5 mm apart.
  const Run csv = cli({"lines", kHorizontal, "--with", "babylonian,height", "--csv", "--step", "5"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream rows(csv.out);
  std::string row;
  // The first row is the header; every later row has six cells.
  std::getline(rows, row);
  EXPECT_EQ(row, "family,label,piece,point,x_mm,y_mm");
  std::set<std::string> families;
  std::string previousLine;
  double px = 0, py = 0;
  int points = 0;
  while (std::getline(rows, row)) {
    std::vector<std::string> cells;
    std::stringstream cellStream(row);
    // Cells are split on commas; x and y are written with a decimal point, never a comma.
    for (std::string cell; std::getline(cellStream, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 6u) << row;
    families.insert(cells[0]);
    const double x = std::stod(cells[4]), y = std::stod(cells[5]);
    EXPECT_NE(cells[4].find('.'), std::string::npos);
    // A line is identified by its family, label and piece together, so the distance check applies
    // only between consecutive rows of one piece. The 1e-3 margin allows for rounding in the
    // printed coordinates.
    const std::string line = cells[0] + cells[1] + cells[2];
    if (line == previousLine) {
      EXPECT_LE(std::hypot(x - px, y - py), 5 + 1e-3) << row;
    }
    previousLine = line;
    px = x;
    py = y;
    ++points;
  }
  // The families asked, and the classic lines of the drawing.
  for (const char* family : {"babylonian", "height", "hour", "foot", "substyle"})
    EXPECT_EQ(families.count(family), 1u) << family;
  // Italic hours were not asked for, so none appear.
  EXPECT_EQ(families.count("italic"), 0u);
  EXPECT_GT(points, 20);

  const Run json = cli({"lines", kHorizontal, "--with", "azimuth", "--azimuth-step", "30", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\"lines\": [", 0), 0u);
  EXPECT_NE(json.out.find("\"family\": \"azimuth\", \"label\": \"30\""), std::string::npos);
  // With a 30-degree azimuth step, the 30 line exists and the 10 line does not; the hour lines are
  // still present.
  EXPECT_EQ(json.out.find("\"family\": \"azimuth\", \"label\": \"10\""), std::string::npos);
  EXPECT_NE(json.out.find("\"family\": \"hour\", \"label\": \"12\""), std::string::npos);
}

// render --with ... --save writes the dial with its new settings, as version 7.
TEST_F(CliTest, RenderSavesTheDialWithTheSettingsGiven) {
  const Run run = cli({"render", kHorizontal, "--with", "italic,summer", "--dates", "14/07=Fête nationale",
                       "--height-step", "15", "--report", path("r.txt"), "--save", path("out.hvd")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The saved file takes version 7 because of the settings given.
  const std::string saved = test::readFile(path("out.hvd"));
  EXPECT_EQ(saved.rfind("Helvor7\n", 0), 0u);
  // Each setting given is written on its labelled line, and the report written in the same run
  // shows the italic hours.
  for (const char* line : {"\nOui 'Heures italiques\n", "\nOui 'Heures d'été\n",
                           "\n15 'Pas des lignes de hauteur\n", "\n14/07=Fête nationale 'Date choisie\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_NE(test::readFile(path("r.txt")).find("Heures italiques :"), std::string::npos);
}

}  // namespace
}  // namespace helvor
