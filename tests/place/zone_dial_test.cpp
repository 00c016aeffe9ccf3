// A dial whose instants are read by a named time zone's legal clock: the marks typed in
// summer time give the plane of the same instants typed in the zone's standard time, each
// mark is read with the offset in force on its own date, and a clock time the zone skips
// is refused.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/zone_clock.h"
#include "model/program_fixture.h"
#include "place/system_places.h"

namespace helvor {
namespace {

const std::string kDecliningWall = std::string(HELVOR_SOURCE_DIR) + "/examples/Mur déclinant ouest.hvd";
// A wall leaning back at Paris on the test page (test zone UTC+1), complete location.
const std::string kTestPageDial = std::string(HELVOR_SOURCE_DIR) + "/tests/cli/fixtures/test_page.hvd";

class ZonedHost : public test::RecordingHost {
 public:
  const PlaceServices* places() override { return &places_; }

 private:
  SystemPlaces places_;
};

// The program on a host that knows the towns and the time zones.
struct ZonedProgram {
  test::TempFolder folder;
  ZonedHost host;
  test::RecordingCanvas canvas;
  Model model{host, canvas, folder.folder()};
  // `map`: the hidden test page shown.
  explicit ZonedProgram(bool map = false) {
    model.start(map ? std::vector<std::string>{"MAP"} : std::vector<std::string>{});
    model.dialog().FormCreate();
    // Several programs read the same example.
    model.dialFile().shareWithOtherPrograms();
  }
  bool open(const std::string& path) { return model.dialFile().readDataFile(path); }
  void type(const std::string& field, const std::string& text) { model.dialog().enterText(field, text); }
  DialState& state() { return model.state(); }
};

void expectSamePlane(const DialState& a, const DialState& b) {
  EXPECT_NEAR(a.orientAlpha, b.orientAlpha, 1e-12);
  EXPECT_NEAR(a.orientBeta, b.orientBeta, 1e-12);
  EXPECT_NEAR(a.orientGamma, b.orientGamma, 1e-12);
}

// The reduced parameters of the report after its time-zone line.
std::string afterZoneLine(const std::string& section) {
  const auto zone = section.find("Fuseau horaire");
  if (zone == std::string::npos) return "";
  const auto next = section.find('\n', zone);
  return next == std::string::npos ? "" : section.substr(next);
}

TEST(ZonedDial, MarksTypedInSummerTimeGiveThePlaneOfTheirStandardTime) {
  // The example's marks of 15 May 2025, 14:00 and 17:30 at the fixed offset UTC+1, are
  // 15:00 and 18:30 on the clocks of Bordeaux, which were on summer time (UTC+2).
  ZonedProgram standard;
  ASSERT_TRUE(standard.open(kDecliningWall));
  standard.model.runCommand(Command::Solve);
  ASSERT_TRUE(standard.state().solutionValid);

  ZonedProgram summer;
  ASSERT_TRUE(summer.open(kDecliningWall));
  summer.state().zoneName = "Europe/Paris";
  summer.type("Heure1", "15:00");
  summer.type("Heure2", "18:30");
  summer.model.runCommand(Command::Solve);
  ASSERT_TRUE(summer.state().solutionValid);
  expectSamePlane(summer.state(), standard.state());
  EXPECT_EQ(summer.state().reportSection[9], standard.state().reportSection[9]);
  // The dial is still drawn for the zone's standard offset.
  EXPECT_EQ(summer.state().timeZone, 1);
  EXPECT_EQ(summer.state().markClockShift[1], 1);
  EXPECT_EQ(summer.state().markClockShift[2], 1);

  // The same clock readings at a fixed offset of UTC+2 are the same instants: same plane.
  ZonedProgram fixed;
  ASSERT_TRUE(fixed.open(kDecliningWall));
  fixed.type("FusHor", "2:00");
  fixed.type("Heure1", "15:00");
  fixed.type("Heure2", "18:30");
  fixed.model.runCommand(Command::Solve);
  ASSERT_TRUE(fixed.state().solutionValid);
  // Its clock frame is an hour off, but the wall is the same: the reduced parameters after
  // the time zone (longitude, latitude, declination, inclination, rotation) are printed alike.
  EXPECT_EQ(afterZoneLine(fixed.state().reportSection[9]), afterZoneLine(standard.state().reportSection[9]));
  EXPECT_NE(afterZoneLine(standard.state().reportSection[9]), "");
}

TEST(ZonedDial, ASurveysMarksAreReadWithTheZonesClockAsThePointsAre) {
  // The example's two points and two further marks the next day, 16 May 2025, at the same
  // instants: 14:00 and 17:30 at UTC+1 are 15:00 and 18:30 on the summer clocks of Paris.
  const auto solveSurvey = [](ZonedProgram& p, const char* first, const char* second) {
    SurveyTable& table = p.model.dialog().survey();
    const char* times[] = {first, second};
    for (int row = 0; row < 2; ++row) {
      ASSERT_TRUE(table.addRow());
      const std::string point = std::to_string(row + 1);
      table.enterCell(row, SurveyTable::Date, "16/05/2025");
      table.enterCell(row, SurveyTable::Time, times[row]);
      table.enterCell(row, SurveyTable::X, p.model.dialog().text("Mesx" + point));
      table.enterCell(row, SurveyTable::Y, p.model.dialog().text("Mesy" + point));
    }
    p.type("Heure1", first);
    p.type("Heure2", second);
    p.model.runCommand(Command::Solve);
    ASSERT_TRUE(p.state().solutionValid);
    ASSERT_EQ(p.state().accuracy.markCount, 4);
  };
  ZonedProgram standard;
  ASSERT_TRUE(standard.open(kDecliningWall));
  solveSurvey(standard, "14:00", "17:30");
  ZonedProgram summer;
  ASSERT_TRUE(summer.open(kDecliningWall));
  summer.state().zoneName = "Europe/Paris";
  solveSurvey(summer, "15:00", "18:30");
  EXPECT_EQ(summer.state().furtherMarks[0].clockShift, 1);
  EXPECT_EQ(summer.state().furtherMarks[1].clockShift, 1);
  expectSamePlane(summer.state(), standard.state());
  ASSERT_EQ(summer.state().accuracy.residuals.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(summer.state().accuracy.residuals[i], standard.state().accuracy.residuals[i], 1e-9) << i;
  // Another fixed offset typed leaves the zone and its clocks: the marks read as typed.
  summer.type("FusHor", "2:00");
  EXPECT_TRUE(summer.state().zoneName.empty());
  EXPECT_EQ(summer.state().furtherMarks[0].clockShift, 0);
}

TEST(ZonedDial, ASurveyReadsEveryMarkWithTheClockOfItsDate) {
  // The example's marks, 14:00 and 17:30 at UTC+1 on 15 May 2025, and a further mark at
  // 17:20 where the second shadow was: on the clocks of Paris, in summer time, 15:00,
  // 18:30 and 18:20.  Both surveys read the same instants: the same plane.
  auto surveyed = [](const std::string& zone, const char* time1, const char* time2, double further) {
    auto program = std::make_unique<ZonedProgram>();
    EXPECT_TRUE(program->open(kDecliningWall));
    if (!zone.empty()) program->type("Zone", zone);
    program->type("Heure1", time1);
    program->type("Heure2", time2);
    DialState& s = program->state();
    s.furtherMarks.push_back({.date = s.instantDate[2],
                              .time = further / 24,
                              .x = s.shadowX[2],
                              .y = s.shadowY[2],
                              .dateSet = true,
                              .timeSet = true,
                              .xSet = true,
                              .ySet = true});
    program->model.runCommand(Command::Solve);
    EXPECT_TRUE(s.solutionValid);
    return program;
  };
  const auto standard = surveyed("", "14:00", "17:30", 17 + 20.0 / 60);
  const auto summer = surveyed("Europe/Paris", "15:00", "18:30", 18 + 20.0 / 60);
  expectSamePlane(summer->state(), standard->state());
  // Read on the standard clock as typed, the summer marks give another plane.
  const auto unshifted = surveyed("", "15:00", "18:30", 18 + 20.0 / 60);
  EXPECT_GT(std::fabs(unshifted->state().orientAlpha - standard->state().orientAlpha) +
                std::fabs(unshifted->state().orientBeta - standard->state().orientBeta) +
                std::fabs(unshifted->state().orientGamma - standard->state().orientGamma),
            1e-3);
}

TEST(ZonedDial, EachMarkIsReadWithTheOffsetOfItsOwnDate) {
  ZonedProgram program;
  ASSERT_TRUE(program.open(kDecliningWall));
  program.state().zoneName = "Europe/Paris";
  program.type("Date1", "14/01/2021");
  program.type("Heure1", "15:00");
  program.type("Date2", "14/07/2021");
  program.type("Heure2", "15:00");
  const SystemPlaces places;
  followZoneClock(program.state(), places, 0);
  EXPECT_EQ(program.state().markClockShift[1], 0);
  EXPECT_EQ(program.state().markClockShift[2], 1);
  // 15:00 in July is 13:00 UT: 14:00 on the dial's standard clock.
  const ClockInstant july = program.state().markOnStandardClock(2);
  EXPECT_EQ(july.date, dayNumber(2021, 7, 14));
  EXPECT_NEAR(july.dayFraction, 14.0 / 24, 1e-12);
  EXPECT_EQ(program.state().clockZoneOf(2), 2);
}

TEST(ZonedDial, AClockTimeTheZoneSkipsIsRefusedAndNoZoneChangesNothing) {
  ZonedProgram program;
  ASSERT_TRUE(program.open(kDecliningWall));
  program.state().zoneName = "Europe/Paris";
  program.type("Date2", "28/03/2021");
  program.type("Heure2", "02:30");
  program.host.clear();
  program.model.runCommand(Command::Solve);
  ASSERT_FALSE(program.host.boxes.empty());
  EXPECT_NE(program.host.boxes.back().text.find("n'existe pas dans le fuseau Europe/Paris"),
            std::string::npos);

  // Without a zone the instants read as before: no shift, whatever the dates.
  ZonedProgram plain;
  ASSERT_TRUE(plain.open(kDecliningWall));
  plain.type("Date2", "14/07/2021");
  plain.model.runCommand(Command::Solve);
  EXPECT_EQ(plain.state().markClockShift[2], 0);
  EXPECT_EQ(plain.state().timeZone, 1);
}

TEST(ZonedDial, TheZoneIsKeptWithTheDialAndAnUnknownOneIsSaid) {
  ZonedProgram program;
  ASSERT_TRUE(program.open(kDecliningWall));
  program.type("Zone", "Europe/Paris");
  program.type("Date2", "31/10/2021");
  program.host.answers.push_back(MsgResult::No);  // 2:30 that day: the second, in winter time
  program.type("Heure2", "02:30");
  ASSERT_EQ(program.host.boxes.size(), 1u);
  EXPECT_EQ(program.host.boxes[0].buttons, MsgButtons::YesNo);
  EXPECT_TRUE(program.state().clockLater[2]);
  EXPECT_EQ(program.model.dialog().text("Aheure2"), "02:30:00 (heure d'hiver, UTC+1)");
  const std::string saved = program.folder.path("zone.hvd");
  program.model.dialFile().held().bind(saved);
  ASSERT_TRUE(program.model.dialFile().writeDataFile(false));
  const std::string text = test::readFile(saved);
  EXPECT_EQ(text.rfind("Helvor7", 0), 0u);
  EXPECT_NE(text.find("\nEurope/Paris 'Fuseau IANA\n"), std::string::npos);
  EXPECT_NE(text.find("\n2 'Seconde heure répétée\n"), std::string::npos);

  ZonedProgram reopened;
  ASSERT_TRUE(reopened.open(saved));
  EXPECT_EQ(reopened.state().zoneName, "Europe/Paris");
  EXPECT_TRUE(reopened.state().clockLater[2]);
  EXPECT_EQ(reopened.model.dialog().text("Zone"), "Europe/Paris");

  // A zone the system does not know: said, and the file's fixed offset kept.
  std::string unknown = text;
  unknown.replace(unknown.find("Europe/Paris 'Fuseau"), std::string("Europe/Paris").size(),
                  "Europe/Atlantis");
  const std::string atlantis = program.folder.path("atlantis.hvd");
  test::writeFile(atlantis, unknown);
  ZonedProgram third;
  ASSERT_TRUE(third.open(atlantis));
  EXPECT_TRUE(third.state().zoneName.empty());
  EXPECT_EQ(third.state().timeZone, 1);
  // Which occurrence of a repeated hour is a choice of the zone's clock alone.
  EXPECT_FALSE(third.state().clockLater[2]);
  bool said = false;
  for (const std::string& box : third.host.boxTexts())
    said = said || box.find("Europe/Atlantis") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST(ZonedDial, ADialThatLeftItsZoneIsWrittenAsBeforeZonesExisted) {
  ZonedProgram program;
  ASSERT_TRUE(program.open(kDecliningWall));
  program.type("Zone", "Europe/Paris");
  program.type("Date2", "31/10/2021");
  program.host.answers.push_back(MsgResult::No);
  program.type("Heure2", "02:30");
  ASSERT_TRUE(program.state().clockLater[2]);
  // Another fixed offset leaves the zone: the file is of version 6, without the zone's lines.
  program.type("FusHor", "2:00");
  ASSERT_TRUE(program.state().zoneName.empty());
  const std::string saved = program.folder.path("left.hvd");
  program.model.dialFile().held().bind(saved);
  ASSERT_TRUE(program.model.dialFile().writeDataFile(false));
  const std::string text = test::readFile(saved);
  EXPECT_EQ(text.rfind("Helvor6\n", 0), 0u) << text.substr(0, 20);
  EXPECT_EQ(text.find("Seconde heure"), std::string::npos);
}

TEST(ZonedDial, ATownFillsThePlaceAndTheZone) {
  ZonedProgram program;
  const auto towns = program.model.dialog().townsNamed("Sydney");
  ASSERT_FALSE(towns.empty());
  EXPECT_NE(towns.front().row.find("Sydney, New South Wales, Australia"), std::string::npos)
      << towns.front().row;
  program.model.dialog().chooseTown(towns.front().town);
  const DialState& s = program.state();
  // 33°52′ S, 151°13′ E; the state counts longitude west positive.
  EXPECT_NEAR(s.latitude, -33.87, 0.02);
  EXPECT_NEAR(s.longitude, -151.21, 0.02);
  EXPECT_TRUE(s.options.Sud);
  EXPECT_TRUE(s.options.Locc.checked);
  EXPECT_EQ(s.zoneName, "Australia/Sydney");
  EXPECT_EQ(program.model.dialog().text("FusHor"), "10:00");
}

// The shadow points that the test page's "Calcule" writes for a January and a July instant,
// both read on the clocks of a zone (empty: the fixed offset alone).
struct TestPagePoints {
  std::array<std::string, 4> fields;
  std::string report;  // after "C&alculer" on the points
};
TestPagePoints testPagePoints(const std::string& zone, const std::string& januaryTime,
                              const std::string& julyTime) {
  ZonedProgram program(true);
  EXPECT_TRUE(program.open(kTestPageDial));
  if (!zone.empty()) program.type("Zone", zone);
  program.type("Date1", "14/01/2021");
  program.type("Heure1", januaryTime);
  program.type("Date2", "14/07/2021");
  program.type("Heure2", julyTime);
  program.model.dialog().Button2Click();
  EXPECT_EQ(program.state().zoneName, zone);
  TestPagePoints points;
  std::size_t k = 0;
  for (const char* field : {"Mesx1", "Mesy1", "Mesx2", "Mesy2"})
    points.fields[k++] = program.model.dialog().text(field);
  program.model.dialog().Button1Click();
  points.report = program.model.reportMemo();
  return points;
}

TEST(ZonedDial, TheTestPageReadsEachInstantWithTheClockOfItsDate) {
  // On Paris clocks 15:00 on 14 January is 15:00 at UTC+1 (winter time), and 15:00 on
  // 14 July is 14:00 at UTC+1 (summer time, UTC+2): the test zone UTC+1 is the standard one.
  const TestPagePoints zoned = testPagePoints("Europe/Paris", "15:00", "15:00");
  const TestPagePoints fixed = testPagePoints("", "15:00", "14:00");
  EXPECT_EQ(zoned.fields, fixed.fields);
  for (const std::string& field : zoned.fields) EXPECT_FALSE(field.empty());
  // Read at the fixed offset, 15:00 in July is an hour later: another shadow.
  const TestPagePoints unshifted = testPagePoints("", "15:00", "15:00");
  EXPECT_EQ(unshifted.fields[0], zoned.fields[0]);
  EXPECT_NE(unshifted.fields[2], zoned.fields[2]);
  // The solution reads the marks with the same clocks: the test plane again, with no error.
  for (const char* error : {"Erreur polaire: 0°", "Erreur équatoriale: 0°", "Erreur temporelle: 0 min"})
    EXPECT_NE(zoned.report.find(error), std::string::npos) << error << "\n" << zoned.report;
}

TEST(ZonedDial, AClockTimeTheZoneSkipsIsRefusedOnTheTestPage) {
  ZonedProgram program(true);
  ASSERT_TRUE(program.open(kTestPageDial));
  program.type("Zone", "Europe/Paris");
  program.type("Date2", "28/03/2021");
  program.type("Heure2", "02:30");
  program.host.clear();
  program.model.dialog().Button2Click();
  ASSERT_EQ(program.host.boxes.size(), 1u);
  EXPECT_NE(program.host.boxes[0].text.find("n'existe pas dans le fuseau Europe/Paris"), std::string::npos);
  EXPECT_TRUE(program.model.dialog().text("Mesx1").empty());
  EXPECT_FALSE(program.state().testComputed);
}

TEST(ZonedDial, LeavingTheZonePutsBackTheClockItSetButNotOneChosenByHand) {
  ZonedProgram program;
  ASSERT_TRUE(program.open(kDecliningWall));
  DialogModel& dialog = program.model.dialog();
  // The zone sets the current instant's clock: 14 July is on summer time in Paris.
  program.type("Zone", "Europe/Paris");
  program.type("Dadiur", "14/07/2021");
  program.type("Hediur", "15:00");
  EXPECT_EQ(program.state().options.TypeHeure, 1);
  EXPECT_NEAR(program.state().clockOffset, -1.0 / 24, 1e-15);
  // Another fixed offset leaves the zone, and the clock it set.
  program.type("FusHor", "2:00");
  EXPECT_TRUE(program.state().zoneName.empty());
  EXPECT_EQ(program.state().options.TypeHeure, 0);
  EXPECT_EQ(program.state().clockOffset, 0);

  // A clock chosen by hand without a zone stays when the fixed offset changes again.
  dialog.setItemIndex(2);
  dialog.runExit("TypeHeure");
  EXPECT_NEAR(program.state().clockOffset, 1.0 / 24, 1e-15);
  program.type("FusHor", "1:00");
  program.type("Zone", "");
  EXPECT_EQ(program.state().options.TypeHeure, 2);
  EXPECT_NEAR(program.state().clockOffset, 1.0 / 24, 1e-15);

  // Closing the longitude group leaves the zone and its clock too.
  program.type("Zone", "Europe/Paris");
  EXPECT_EQ(program.state().options.TypeHeure, 1);
  dialog.click("Locc");
  EXPECT_TRUE(program.state().zoneName.empty());
  EXPECT_EQ(program.state().options.TypeHeure, 0);
  EXPECT_EQ(program.state().clockOffset, 0);
}

}  // namespace
}  // namespace helvor
