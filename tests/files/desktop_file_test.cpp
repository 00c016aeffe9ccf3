/*
 * Tests reading and writing the desktop file, a text file with a header line and then twelve
 * integer window-geometry values, one per line, each optionally followed by a quoted label. The
 * tests cover a round trip, writing through links, default values, which headers are accepted,
 * refusing a file with a non-integer value, deriving the file name from the data file, and the
 * minimum window size. Each test builds a Bench. Its dial reports to a RecordingHost, so the
 * message boxes it raises can be checked in host.boxes.
 */
#include "files/desktop_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "files/fake_dialog.h"
#include "support/recording_host.h"

namespace helvor::test {
namespace {

// The host is declared before the dial because the dial is given a reference to it when
// constructed. Each test makes its own Bench, so the box list starts empty.
struct Bench {
  RecordingHost host;
  Dial dial{host};
  TempFolder folder;
};

TEST(DesktopFile, TwelveLabelledValuesRoundTrip) {
  Bench b;
  WindowGeometry g;
  g.leftNormal = -1200;  // on a screen left of the main one
  g.topNormal = 30;
  g.widthNormal = 1024;
  g.heightNormal = 700;
  g.minWidthNormal = 400;
  g.minHeightNormal = 300;
  g.windowState = 7;
  g.leftDesktop = 1500;
  g.topDesktop = 20;
  g.widthDesktop = 223;
  g.heightDesktop = 126;
  g.stayOnTop = 1;
  const std::string path = b.folder.path("bureau.hvb");
  ASSERT_TRUE(writeGeometryFile(b.dial, path, g));
  // Each value is written as the number, a space, an apostrophe and a fixed label. The values
  // follow the field order of WindowGeometry and come after the header line.
  EXPECT_EQ(readFile(path),
            "HelvorBur1\n"
            "-1200 'Left normal\n"
            "30 'Top normal\n"
            "1024 'Width normal\n"
            "700 'Height normal\n"
            "400 'MinWidth normal\n"
            "300 'MinHeight normal\n"
            "7 'Maximized normal\n"
            "1500 'Left desktop\n"
            "20 'Top desktop\n"
            "223 'Width desktop\n"
            "126 'Height desktop\n"
            "1 'StayOnTop desktop\n");
  WindowGeometry read;
  EXPECT_EQ(readGeometryFile(b.dial, path, read), DesktopFileStatus::Read);
  EXPECT_EQ(read, g);
  // A successful write and read raise no message box.
  EXPECT_TRUE(b.host.boxes.empty());
}

// Writing through a symbolic link must update the linked file in place, not replace the link. A
// hard link to that file then sees the new text as well.
TEST(DesktopFile, ALinkedOrHardLinkedDesktopFileKeepsItsLinks) {
  Bench b;
  WindowGeometry g;
  g.widthDesktop = 223;
  b.folder.write("partage.hvb", "HelvorBur1\n");
  std::filesystem::create_symlink("partage.hvb", b.folder.path("lien.hvb"));
  // ::link returns 0 on success. This makes copie.hvb a second name for the same file as
  // partage.hvb.
  ASSERT_EQ(::link(b.folder.path("partage.hvb").c_str(), b.folder.path("copie.hvb").c_str()), 0);
  ASSERT_TRUE(writeGeometryFile(b.dial, b.folder.path("lien.hvb"), g));
  EXPECT_TRUE(std::filesystem::is_symlink(b.folder.path("lien.hvb")));
  EXPECT_EQ(readFile(b.folder.path("partage.hvb")), desktopFileText(g));
  EXPECT_EQ(readFile(b.folder.path("copie.hvb")), desktopFileText(g));
}

TEST(DesktopFile, StartValues) {
  const WindowGeometry g;
  EXPECT_EQ(g.leftNormal, 100);
  EXPECT_EQ(g.windowState, 100);
  EXPECT_EQ(g.widthDesktop, 160);
  EXPECT_EQ(g.heightDesktop, 160);
  EXPECT_EQ(g.stayOnTop, 100);
}

TEST(DesktopFile, HeaderWithoutDigitIsAcceptedAndOthersRefused) {
  Bench b;
  const std::string path = b.folder.path("x.hvb");
  // The file uses CRLF line ends and a header with no digit. Labels are optional. The last line, "
  // 1 2 'c", is expected to read as 12, so spaces before the apostrophe are dropped.
  writeFile(path, "HelvorBur\r\n1 'a\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n 1 2 'c\r\n");
  EXPECT_TRUE(checkDesktopFile(b.dial, path));
  WindowGeometry g;
  EXPECT_EQ(readGeometryFile(b.dial, path, g), DesktopFileStatus::Read);
  EXPECT_EQ(g.leftNormal, 1);
  EXPECT_EQ(g.heightDesktop, 11);
  EXPECT_EQ(g.stayOnTop, 12);

  // Each of these is refused: a different word, a truncated header, the right header in the wrong
  // case, and a header with a leading space.
  for (const std::string header : {"Helvor6", "HelvorBu", "helvorbur1", " HelvorBur1"}) {
    Bench r;
    writeFile(path, header + "\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n");
    EXPECT_FALSE(checkDesktopFile(r.dial, path)) << header;
    WindowGeometry unchanged;
    EXPECT_EQ(readGeometryFile(r.dial, path, unchanged), DesktopFileStatus::Refused);
    // A refused read leaves the geometry exactly as it was passed in.
    EXPECT_EQ(unchanged, WindowGeometry{});
    // A refused header raises two boxes. Only the first one's text, caption and help context are
    // checked.
    ASSERT_EQ(r.host.boxes.size(), 2u);
    EXPECT_EQ(r.host.boxes[0].text, path + " : format incorrect");
    EXPECT_EQ(r.host.boxes[0].caption, "Erreur...");
    EXPECT_EQ(r.host.boxes[0].helpContext, 15);
  }

  // A file that does not exist passes the check and reads as Missing, with no box.
  Bench missing;
  WindowGeometry g2;
  EXPECT_TRUE(checkDesktopFile(missing.dial, missing.folder.path("none.hvb")));
  EXPECT_EQ(readGeometryFile(missing.dial, missing.folder.path("none.hvb"), g2), DesktopFileStatus::Missing);
  EXPECT_TRUE(missing.host.boxes.empty());
}

TEST(DesktopFile, AValueThatIsNotAnIntegerRefusesTheWholeFile) {
  // These are a fraction, an empty value, letters, one above the largest 32-bit int, and a
  // hexadecimal form.
  for (const std::string bad : {"12.5", "", "abc", "2147483648", "0x10"}) {
    Bench b;
    const std::string path = b.folder.path("x.hvb");
    writeFile(path, "HelvorBur1\n1\n2\n3\n4\n5\n" + bad + " 'MinHeight normal\n7\n8\n9\n10\n11\n12\n");
    WindowGeometry g;
    g.leftNormal = 55;
    EXPECT_EQ(readGeometryFile(b.dial, path, g), DesktopFileStatus::Refused) << bad;
    // The first line holds 1. Its value still being 55 shows that nothing is stored when any line
    // fails.
    EXPECT_EQ(g.leftNormal, 55);
    EXPECT_EQ(b.host.boxTexts(), std::vector<std::string>{path + " : format incorrect"});
  }
}

TEST(DesktopFile, NameBesideTheDataFile) {
  // The text after the last dot of the name is replaced by hvb, or hvb is appended when the name
  // has no dot. The directory part is kept as is.
  EXPECT_EQ(desktopFileName("/home/x/Mes cadrans/sud.hvd"), "/home/x/Mes cadrans/sud.hvb");
  EXPECT_EQ(desktopFileName("/home/x/sud"), "/home/x/sud.hvb");
  EXPECT_EQ(desktopFileName("/home/x/sud.v2.txt"), "/home/x/sud.v2.hvb");
}

TEST(DesktopFile, MinimumSizeKeepsTheDialsProportions) {
  struct Case {
    double width, height;
    int margin;
    MinimumSize size;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The expected values fit one rule. The shorter side is nine margins (126 for margin 14). The
  // longer side is (7 × margin − 1) times the aspect ratio, rounded half to even, plus 2 × margin
  // + 1. For example, 200 × 100 with margin 14 gives 97 × 2 + 29 = 223.
  const std::vector<Case> cases = {
      {200, 100, 14, {97 * 2 + 29, 126}},  // 2:1 landscape
      {100, 200, 14, {126, 97 * 2 + 29}},  // portrait
      {150, 150, 14, {126, 126}},          // a square: nine margins each way
      {160, 100, 14, {155 + 29, 126}},     // 97 x 1.6 = 155.2
      {125, 100, 13, {112 + 27, 117}},     // 90 x 1.25 = 112.5, a tie: to even
      {100, 250, 14, {126, 242 + 29}},     // 97 x 2.5 = 242.5, a tie: to even
      {0, 100, 14, {126, 126}},            // degenerate dials
      {nan, 100, 14, {126, 126}},
      {1e300, 1e-300, 14, {100000, 126}},  // absurd proportions are capped
  };
  for (const auto& c : cases) {
    const MinimumSize size = desktopMinimumSize(c.width, c.height, c.margin);
    EXPECT_EQ(size.width, c.size.width) << c.width << " x " << c.height;
    EXPECT_EQ(size.height, c.size.height) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace helvor::test
