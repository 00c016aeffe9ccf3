// The older hour systems, the lines of the sun's direction and height, the chosen dates and
// the summer-time numbers as the drawing shows and reports them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "drawing/dial_fixture.h"

namespace helvor::test {
namespace {

const Plane kSouthWall{45, 0, 90, 0};

// Turns on only the five families drawn in their own colours; chosen dates and summer-time numbers
// stay off, so the tests that need them set them up on their own.
void allFamilies(DialState& s) {
  DisplayOptions& d = s.display;
  d.Italiques1.checked = d.Babyloniennes1.checked = d.Temporaires1.checked = true;
  d.Azimut1.checked = d.Hauteur1.checked = true;
}

// A set, so a number drawn more than once counts once; plain labels are recorded in black and
// coloured ones carry their colour in the pen, which is what the filter matches.
std::set<std::string> labelsIn(const RecordingCanvas& canvas, Colour colour) {
  std::set<std::string> texts;
  for (const CanvasCall& c : canvas.of(CanvasCall::Kind::Label, colour)) texts.insert(c.text);
  return texts;
}

TEST(FamilyDrawing, EachFamilyIsDrawnInItsColourWithItsNumbersAndReported) {
  DialFixture f;
  // A side of 400 and a caster 40 high on the default 600-pixel bitmap, at latitude 45 on a
  // vertical plane of declination 0.
  f.setUp(kSouthWall, 400, 40);
  allFamilies(f.state());
  f.drawing.drawDial(true, false, false);
  for (Colour colour :
       {colours::kItalian, colours::kBabylonian, colours::kTemporary, colours::kAzimuth, colours::kHeight})
    EXPECT_FALSE(f.canvas.of(CanvasCall::Kind::Line, colour).empty()) << std::hex << colour;
  // On a south wall at 45 degrees the Babylonian hours of the morning reach the dial.
  const auto babylonian = labelsIn(f.canvas, colours::kBabylonian);
  // Both hour numbers must appear; the set's size is printed to help when one is missing.
  EXPECT_TRUE(babylonian.count("3") && babylonian.count("6")) << babylonian.size();
  const auto heights = labelsIn(f.canvas, colours::kHeight);
  EXPECT_TRUE(heights.count("20\xC2\xB0") && heights.count("40\xC2\xB0"));
  const std::string report = f.section(kFamilySection);
  for (const char* heading :
       {"\r\nHeures italiques :\r\n", "\r\nHeures babyloniennes :\r\n", "\r\nHeures temporaires :\r\n",
        "\r\nLignes d'azimut :\r\n", "\r\nLignes de hauteur :\r\n"})
    EXPECT_NE(report.find(heading), std::string::npos) << heading;
  EXPECT_NE(report.find(" - 3 : de ("), std::string::npos);
  EXPECT_NE(f.memo.find("Heures babyloniennes"), std::string::npos);
}

// The test relies on everyOption leaving every family, chosen date and summer-time option off; the
// empty report section follows from that.
TEST(FamilyDrawing, WithoutTheNewOptionsNothingOfThemIsDrawnOrReported) {
  DialFixture f;
  f.setUp(kSouthWall, 400, 40);
  f.everyOption();
  f.drawing.drawDial(true, false, false);
  for (Colour colour : {colours::kItalian, colours::kBabylonian, colours::kTemporary, colours::kAzimuth,
                        colours::kHeight, colours::kChosenDate, colours::kSummerTime}) {
    EXPECT_TRUE(f.canvas.of(CanvasCall::Kind::Line, colour).empty());
    EXPECT_TRUE(f.canvas.of(CanvasCall::Kind::Polyline, colour).empty());
    EXPECT_TRUE(f.canvas.of(CanvasCall::Kind::Label, colour).empty());
  }
  EXPECT_EQ(f.section(kFamilySection), "");
}

TEST(FamilyDrawing, AChosenDateIsADateArcWithItsName) {
  DialFixture f;
  f.setUp(kSouthWall, 400, 40);
  // The second date has an empty name, so its label falls back to the zero-padded day and month,
  // "01/11".
  f.state().chosenDates = {{14, 6, "Anniversaire"}, {1, 11, ""}};
  f.drawing.drawDial(true, false, false);
  EXPECT_FALSE(f.canvas.of(CanvasCall::Kind::Polyline, colours::kChosenDate).empty());
  const auto names = labelsIn(f.canvas, colours::kChosenDate);
  EXPECT_TRUE(names.count("Anniversaire"));
  EXPECT_TRUE(names.count("01/11"));
  EXPECT_NE(f.section(kFamilySection).find(" - Anniversaire : arc du 14 juin 2010"), std::string::npos)
      << f.section(kFamilySection);
}

// The summer-time numbers are the hour numbers one hour later, in their own colour; a dial
// in solar hours has none.
TEST(FamilyDrawing, SummerTimeNumbersAreOneHourLater) {
  DialFixture f;
  f.setUp(kSouthWall, 400, 40);
  f.state().display.HeuresEte1.checked = true;
  // The first argument is false here, unlike the other tests, and the hour numbers are read from
  // the black labels.
  f.drawing.drawDial(false, false, false);
  const auto hours = labelsIn(f.canvas, colours::kBlack);
  const auto summer = labelsIn(f.canvas, colours::kSummerTime);
  ASSERT_FALSE(summer.empty());
  // Each summer-time label must be a number, since std::stoi throws otherwise; for example, "13"
  // requires a black "12" among the hour numbers.
  for (const std::string& text : summer)
    EXPECT_TRUE(hours.count(std::to_string(std::stoi(text) - 1))) << text;

  DialFixture solar;
  solar.setUp(kSouthWall, 400, 40);
  solar.state().display.HeuresEte1.checked = true;
  // With Hvrai also checked, no summer-time label may appear even though HeuresEte1 is on.
  solar.state().options.Hvrai.checked = true;
  solar.drawing.drawDial(false, false, false);
  EXPECT_TRUE(labelsIn(solar.canvas, colours::kSummerTime).empty());
}

}  // namespace
}  // namespace helvor::test
