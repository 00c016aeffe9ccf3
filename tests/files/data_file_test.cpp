/*
 * Tests writing and reading dial data files through DialFile. DialFile moves values between a
 * FakeDialog's fields and checks, the dial's display menus and state, and text lines of the form
 * value 'label, followed by comment and report lines after "---" separators. Writing builds the
 * lines with buildDataLines and replaces the file bound in held(). A successful read parses the
 * header, fills the dialog and state, and ends with a recompute in the dialog's log. The tests
 * compare snapshots of everything a file carries, over each option that adds or drops lines,
 * versions 1 to 7, and refusals that must leave the previous dial untouched.
 */
#include "files/data_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/format.h"
#include "files/fake_dialog.h"
#include "support/recording_host.h"

namespace helvor::test {
namespace {

// One dial with its dialog and its data file.
struct Bench {
  // Each member is built from those declared before it: the dial from the host, the dialog from
  // the dial, the file from both. Members initialise in declaration order, so reordering them
  // would hand references to objects not yet built.
  RecordingHost host;
  Dial dial{host};
  FakeDialog dialog{dial};
  DialFile file{dial, dialog};
};

using Menu = Toggle DisplayOptions::*;
// Pointer-to-member table of the version-6 menu toggles, keyed by their menu names, so loops can
// set or compare every toggle.
const std::vector<std::pair<const char*, Menu>> kMenus = {
    {"Lighor1", &DisplayOptions::Lighor1},
    {"LhLim", &DisplayOptions::LhLim},
    {"HiverPrintemps1", &DisplayOptions::HiverPrintemps1},
    {"EteAutomne1", &DisplayOptions::EteAutomne1},
    {"MenDat", &DisplayOptions::MenDat},
    {"HiverPrintemps2", &DisplayOptions::HiverPrintemps2},
    {"EteAutomne2", &DisplayOptions::EteAutomne2},
    {"N2points1", &DisplayOptions::N2points1},
    {"Axes1", &DisplayOptions::Axes1},
    {"Carreaux1", &DisplayOptions::Carreaux1},
    {"Horizon1", &DisplayOptions::Horizon1},
    {"Refrac1", &DisplayOptions::Refrac1},
    {"Ombre1", &DisplayOptions::Ombre1},
    {"Visible1", &DisplayOptions::Visible1},
    {"Style1", &DisplayOptions::Style1},
    {"Gnomon1", &DisplayOptions::Gnomon1},
    {"Demi", &DisplayOptions::Demi},
    {"Quart", &DisplayOptions::Quart},
    {"N10min", &DisplayOptions::N10min},
    {"SgEqu", &DisplayOptions::SgEqu},
    {"SgSol", &DisplayOptions::SgSol},
    {"SgTou", &DisplayOptions::SgTou},
};

// The menu options of version 7.
const std::vector<std::pair<const char*, Menu>> kLaterMenus = {
    {"Italiques1", &DisplayOptions::Italiques1},     {"Babyloniennes1", &DisplayOptions::Babyloniennes1},
    {"Temporaires1", &DisplayOptions::Temporaires1}, {"HeuresEte1", &DisplayOptions::HeuresEte1},
    {"Azimut1", &DisplayOptions::Azimut1},           {"Hauteur1", &DisplayOptions::Hauteur1},
};

// Every setting of version 7 away from its default.
void setLaterSettings(DialState& s) {
  // The dates include 29 February and one with an empty name, so both edge cases go through the
  // writer.
  for (const auto& [name, menu] : kLaterMenus) (s.display.*menu).checked = true;
  s.display.azimuthStep = 15;
  s.display.heightStep = 5;
  s.chosenDates = {{14, 7, "Fête nationale"}, {1, 5, ""}, {29, 2, "Bissextile"}};
}

// Everything a data file carries, as seen from outside.
std::map<std::string, std::string> snapshot(const Bench& b) {
  std::map<std::string, std::string> seen;
  // Keys are prefixed by kind, so a text field and a check of the same name cannot collide.
  // dataFields and dataChecks give the names a file carries.
  for (const auto& field : dataFields()) seen["text " + field] = b.dialog.text(field);
  for (const auto& check : dataChecks()) seen["check " + check] = b.dialog.checked(check) ? "1" : "0";
  for (const auto& [name, menu] : kMenus)
    seen["menu " + std::string(name)] = (b.dial.state.display.*menu).checked ? "1" : "0";
  seen["hourDivisions"] = std::to_string(b.dial.state.display.hourDivisions);
  seen["signArcs"] = std::to_string(b.dial.state.display.signArcs);
  // The clock type is stored as the dialog's selected item index.
  seen["TypeHeure"] = std::to_string(b.dialog.itemIndex());
  seen["lastCommand"] = std::to_string(b.dial.state.lastCommand);
  for (const auto& [name, menu] : kLaterMenus)
    seen["menu " + std::string(name)] = (b.dial.state.display.*menu).checked ? "1" : "0";
  seen["azimuthStep"] = std::to_string(b.dial.state.display.azimuthStep);
  seen["heightStep"] = std::to_string(b.dial.state.display.heightStep);
  // Dates are keyed by month × 100 + day: 14 July becomes "chosen 714". Two dates on one day would
  // share a key, so the last one wins.
  for (const ChosenDate& date : b.dial.state.chosenDates)
    seen["chosen " + std::to_string(date.month * 100 + date.day)] = date.name;
  // Comments are keyed by position, so their order counts as well as their text.
  for (std::size_t i = 0; i < b.dialog.comments.size(); ++i)
    seen["comment " + std::to_string(i)] = b.dialog.comments[i];
  return seen;
}

// The value of the line with this label in the buffer.
std::optional<std::string> lineValue(const std::vector<std::string>& lines, const std::string& label) {
  // Returns what precedes the label in the first line ending with it. With " 'Fuseau horaire",
  // "-5:30 'Fuseau horaire" gives "-5:30". A line holding the label alone gives "", which differs
  // from the nullopt of a missing line; the tests below rely on that difference.
  for (const auto& line : lines)
    if (line.size() >= label.size() && line.compare(line.size() - label.size(), label.size(), label) == 0)
      return line.substr(0, line.size() - label.size());
  return std::nullopt;
}

// The dial of the reduced fixtures: a square dial in New York, limited, in legal time.
void enterNewYorkDial(Bench& b) {
  // These values must match v6_reduced_expected.hvd byte for byte, so changing any of them changes
  // that fixture. Demi goes with hourDivisions 2, and SgEqu with SgSol goes with signArcs 3.
  FakeDialog& d = b.dialog;
  d.type("Cote", "150");
  d.type("Gnomon", "60");
  d.type("Date1", "21/03/2024");
  d.type("Heure1", "09:15:00");
  d.type("Mesx1", "-20");
  d.type("Mesy1", "35.5");
  d.type("Mesx2", "12");
  d.type("Mesy2", "-7");
  d.setChecked("Limite", true);
  d.type("Lat", "40°42°46");
  d.setChecked("Locc", true);
  d.type("Long", "74°0°21");
  d.setChecked("Ouest", true);
  d.type("FusHor", "-5:30");
  d.setItemIndex(1);
  DisplayOptions& menus = b.dial.state.display;
  menus.hourDivisions = 2;
  menus.Demi.checked = true;
  menus.signArcs = 3;
  menus.SgEqu.checked = menus.SgSol.checked = true;
  d.comments = {"comment 1", "  indented comment"};
  d.report = {"report 0", "report 1", "report 2"};
  // Set so the test can show a successful write clears it.
  b.dial.state.modified = true;
}

TEST(DataFileWriting, ReducedVersionSixMatchesTheLineTable) {
  Bench b;
  TempFolder folder;
  enterNewYorkDial(b);
  b.file.held().bind(folder.path("new york.hvd"));
  // The write goes to the file bound in held(), so the bind must come first.
  ASSERT_TRUE(b.file.writeDataFile(false));
  EXPECT_EQ(readFile(folder.path("new york.hvd")), readFile(fixture("v6_reduced_expected.hvd")));
  EXPECT_FALSE(b.dial.state.modified);
  // The window title is built from the bare file name.
  EXPECT_EQ(b.host.title, "Helvor   new york.hvd");
}

TEST(DataFileWriting, TimeZoneIsSignedHoursAndMinutesOrTheLabelAlone) {
  // Hours become signed h:mm: −5.5 gives "-5:30". −0.25 gives "-0:15", keeping the minus even with
  // zero hours.
  const std::vector<std::pair<double, std::string>> cases = {
      {-5.5, "-5:30"}, {1, "1:00"}, {-0.25, "-0:15"}, {12, "12:00"}};
  for (const auto& [hours, text] : cases) {
    Bench b;
    // Hvrai is checked so the time-zone line is written at all.
    b.dialog.setChecked("Hvrai", true);
    b.dial.state.timeZone = hours;
    b.dial.state.timeZoneSet = true;
    b.file.buildDataLines(false, true);
    EXPECT_EQ(lineValue(b.file.dataLines(), " 'Fuseau horaire"), text) << hours;
    // With timeZoneSet false the label is still written, with an empty value.
    b.dial.state.timeZoneSet = false;
    b.file.buildDataLines(false, true);
    EXPECT_EQ(lineValue(b.file.dataLines(), " 'Fuseau horaire"), "");
  }
}

// With only Limite checked, the latitude group is written and the longitude and time-zone lines
// are not.
TEST(DataFileWriting, ConditionalLinesFollowTheOptions) {
  Bench b;
  b.dialog.setChecked("Limite", true);
  b.file.buildDataLines(false, true);
  const auto& lines = b.file.dataLines();
  EXPECT_TRUE(lineValue(lines, " 'Latitude"));
  EXPECT_TRUE(lineValue(lines, " 'Hémisphère sud"));
  EXPECT_TRUE(lineValue(lines, " 'Mi-journée"));
  EXPECT_TRUE(lineValue(lines, " 'Localisation complète"));
  EXPECT_FALSE(lineValue(lines, " 'Heure à mi-journée"));
  EXPECT_FALSE(lineValue(lines, " 'Longitude"));
  EXPECT_FALSE(lineValue(lines, " 'Fuseau horaire"));
  EXPECT_EQ(lines.size(), 1u + 40u + 4u);  // header, the 40 lines of every file, the four of Limite

  // Once Hvrai is checked, the longitude, east-of-meridian and time-zone lines are written too.
  b.dialog.setChecked("Hvrai", true);  // checks Locc as well
  b.dialog.setChecked("Locc", false);
  b.file.buildDataLines(false, true);
  EXPECT_TRUE(lineValue(b.file.dataLines(), " 'Longitude"));
  EXPECT_TRUE(lineValue(b.file.dataLines(), " 'Est du méridien origine"));
  EXPECT_TRUE(lineValue(b.file.dataLines(), " 'Fuseau horaire"));
}

// With the first argument true, the lines form the short listing below, and the returned count is
// their number. Its header carries the 'd' suffix, and time zone 2 is written as "2:00".
TEST(DataFileWriting, ShortListingForPrinting) {
  Bench b;
  b.dialog.type("Cote", "100");
  b.dial.state.timeZone = 2;  // written although not set
  const int count = b.file.buildDataLines(true, false);
  const std::vector<std::string> expected = {"Helvor6d",
                                             "Non 'Cadran rectangulaire",
                                             "100 'Coté du cadran",
                                             " 'Hauteur du gnomon",
                                             "Non 'Gnomon final différent",
                                             " 'Latitude",
                                             "Non 'Hémisphère sud",
                                             " 'Longitude",
                                             "Oui 'Est du méridien origine",
                                             "2:00 'Fuseau horaire",
                                             "01/01/2010 'Date",
                                             "12:00:00 'Heure",
                                             " 'Déclinaison pour simulation",
                                             "Oui 'Déclinaison est pour simulation",
                                             " 'Inclinaison pour simulation",
                                             " 'Rotation pour simulation",
                                             "1 'Dernière commande"};
  EXPECT_EQ(b.file.dataLines(), expected);
  EXPECT_EQ(count, static_cast<int>(expected.size()));
}

TEST(DataFileWriting, ReducedFileAfterATestComputationLeavesOutReportLinesTwoToFour) {
  for (bool extended : {false, true}) {
    Bench b;
    TempFolder folder;
    b.dial.state.mapMode = true;
    b.dial.state.testComputed = true;
    b.dialog.report = {"r1", "r2", "r3", "r4", "r5", "r6"};
    b.file.held().bind(folder.path("d.hvd"));
    ASSERT_TRUE(b.file.writeDataFile(extended));
    const std::string text = readFile(folder.path("d.hvd"));
    // The report is what follows the last separator.
    const std::string tail = text.substr(text.rfind("---\n") + 4);
    EXPECT_EQ(tail, extended ? "r1\nr2\nr3\nr4\nr5\nr6\n" : "r1\nr5\nr6\n");
    EXPECT_EQ(text.substr(0, text.find('\n')), extended ? "Helvor6d" : "Helvor6");
  }
}

// In desktop mode the title is two spaces and the name without its extension.
TEST(DataFileWriting, DesktopModeTitleIsTheBareName) {
  Bench b;
  TempFolder folder;
  b.dial.state.desktopMode = true;
  b.file.held().bind(folder.path("bureau.hvd"));
  ASSERT_TRUE(b.file.writeDataFile(false));
  EXPECT_EQ(b.host.title, "  bureau");
}

// Puts a dial together as a user would, for one combination of the options.
struct RoundTripCase {
  const char* name;
  bool rect, final, limite, mijou, locc, hvrai, extended;
  bool later = false;  // the settings of version 7
};

// Every value differs from its default, so a field the reader skips would show in the snapshot
// comparison.
void enterDial(Bench& b, const RoundTripCase& c) {
  FakeDialog& d = b.dialog;
  if (c.rect) {
    d.setChecked("Rectg", true);
    d.type("Coteh", "80");
    d.type("Cotel", "200");
  } else {
    d.type("Cote", "120");
  }
  d.type("Gnomon", "45.5");
  if (c.final) {
    d.setChecked("Hautf", true);
    d.type("Gnomf", "70");
    d.type("Gnomx", "10");
    d.type("Gnomy", "-5");
  }
  d.type("Date1", "21/03/2024");
  d.type("Heure1", "09:15:30");
  d.type("Mesx1", "-20");
  d.type("Mesy1", "35.5");
  d.type("Date2", "22/03/2024");
  d.type("Heure2", "15:00:00");
  d.type("Mesx2", "12");
  d.type("Mesy2", "-7");
  if (c.limite) {
    d.setChecked("Limite", true);
    d.type("Lat", "33°52");
    d.setChecked("Sud", true);
  }
  if (c.hvrai) d.setChecked("Hvrai", true);
  if (c.mijou) {
    d.setChecked("Mijou", true);
    d.type("MiJour", "12:10:00");
  }
  if (c.locc) d.setChecked("Locc", true);
  // The longitude group is filled when either check is on, because checking Hvrai checks Locc as
  // well.
  if (d.checked("Locc") || d.checked("Hvrai")) {
    d.type("Long", "151°12");
    d.setChecked("Ouest", true);
    d.type("FusHor", "-9:45");
  }
  d.type("Carreau", "25");
  d.type("Dadiur", "15/08/2025");
  d.setItemIndex(2);
  d.type("Hediur", "17:45:10");
  d.type("DecEd", "12°30");
  d.setChecked("Douest", true);
  d.type("IncEd", "80");
  d.type("RotEd", "-3");
  if (c.extended) {
    b.dial.state.mapMode = true;
    b.dial.state.testComputed = true;
    // Edit20 to Edit26 get k − 30 followed by ".5": Edit20 is "-10.5" and Edit26 is "-4.5".
    for (int k = 20; k <= 26; ++k) d.type("Edit" + std::to_string(k), std::to_string(k - 30) + ".5");
    d.setChecked("Corref", true);
  }
  DisplayOptions& m = b.dial.state.display;
  int i = 0;
  // i is incremented before the test, so the 3rd, 6th, 9th … entries are checked. The lines after
  // it then make the hour and sign toggles agree with their counts: Quart alone with divisions 4,
  // SgSol alone with signArcs 2.
  for (const auto& [name, menu] : kMenus) (m.*menu).checked = ++i % 3 == 0;
  m.Demi.checked = m.N10min.checked = false;
  m.Quart.checked = true;
  m.hourDivisions = 4;
  m.SgEqu.checked = m.SgTou.checked = false;
  m.SgSol.checked = true;
  m.signArcs = 2;
  m.Gnomon1.checked = true;
  m.Style1.checked = false;
  b.dial.state.lastCommand = 3;
  if (c.later) setLaterSettings(b.dial.state);
  // An empty comment, leading spaces, an apostrophe and "---" must all survive the round trip.
  d.comments = {"Sur le mur sud", "", "  deux espaces, une apostrophe ' et ---"};
  d.report = {"report"};
}

class DataFileRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(DataFileRoundTrip, ReadingBackGivesTheSameDial) {
  const RoundTripCase& c = GetParam();
  TempFolder folder;
  Bench source;
  enterDial(source, c);
  source.file.held().bind(folder.path("dial.hvd"));
  ASSERT_TRUE(source.file.writeDataFile(c.extended));
  source.file.held().close();  // another instance holding the file would refuse it

  // Eight bytes: the seven of the version header, then 'd' for an extended file or the line end
  // otherwise.
  EXPECT_EQ(readFile(folder.path("dial.hvd")).substr(0, 8),
            std::string(c.later ? "Helvor7" : "Helvor6") + (c.extended ? "d" : "\n"));

  Bench target;
  // The target starts from a different dial: Axes1 on and, unless the source has them, the
  // version-7 settings set. The equal snapshots then prove the read overwrote them. Map mode
  // matches `extended`, because an extended file opens only in that mode.
  target.dial.state.mapMode = c.extended;
  target.dial.state.display.Axes1.checked = true;     // a previous dial's menu state
  if (!c.later) setLaterSettings(target.dial.state);  // ... and its settings of version 7
  ASSERT_TRUE(target.file.readDataFile(folder.path("dial.hvd")));
  EXPECT_TRUE(target.host.boxes.empty());
  EXPECT_EQ(snapshot(target), snapshot(source));
  EXPECT_EQ(target.dial.state.testComputed, c.extended);
  EXPECT_FALSE(target.dial.state.modified);
  EXPECT_EQ(target.dial.state.currentFileName, folder.path("dial.hvd"));
  EXPECT_EQ(target.host.title, "Helvor   dial.hvd");
  ASSERT_GE(target.dialog.log.size(), 2u);
  // Show comes just before the final recompute.
  EXPECT_EQ(target.dialog.log[target.dialog.log.size() - 2], "show");
  EXPECT_EQ(target.dialog.log.back(), "recompute");
}

// Each instance is named from its case's `name`, so a failing combination is named in the test
// output.
INSTANTIATE_TEST_SUITE_P(
    Options, DataFileRoundTrip,
    testing::Values(RoundTripCase{"Square", false, false, false, false, false, false, false},
                    RoundTripCase{"Rectangle", true, false, false, false, false, false, false},
                    RoundTripCase{"FinalCaster", false, true, false, false, false, false, false},
                    RoundTripCase{"RectangleFinalCaster", true, true, false, false, false, false, false},
                    RoundTripCase{"Limite", false, false, true, false, false, false, false},
                    RoundTripCase{"LimiteMijou", false, false, true, true, false, false, false},
                    RoundTripCase{"LimiteLocc", true, false, true, false, true, false, false},
                    RoundTripCase{"SolarHoursAlone", false, false, false, false, false, true, false},
                    RoundTripCase{"SolarHoursLimiteMijou", false, true, true, true, false, true, false},
                    RoundTripCase{"SolarHoursLocc", false, false, true, false, true, true, false},
                    RoundTripCase{"ExtendedForm", true, true, true, false, true, false, true},
                    RoundTripCase{"LaterSettings", false, false, true, true, false, false, false, true},
                    RoundTripCase{"ExtendedFormLaterSettings", true, true, true, false, true, false, true,
                                  true}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// After the round trip the middle comment comes back as "--- " with a trailing space. A comment
// can therefore no longer be taken for a separator.
TEST(DataFileReading, CommentLineOfThreeDashesNoLongerEndsTheComments) {
  TempFolder folder;
  Bench source;
  source.dialog.type("Cote", "100");
  source.dialog.comments = {"avant", "---", "après"};
  source.file.held().bind(folder.path("c.hvd"));
  ASSERT_TRUE(source.file.writeDataFile(false));
  source.file.held().close();
  Bench target;
  ASSERT_TRUE(target.file.readDataFile(folder.path("c.hvd")));
  EXPECT_EQ(target.dialog.comments, (std::vector<std::string>{"avant", "--- ", "après"}));
}

TEST(DataFileReading, VersionOneIsASquareDialWithTheDefaultsOfLaterLines) {
  Bench b;
  // Axes1 is kept while Refrac1 is cleared.
  b.dial.state.display.Axes1.checked = true;  // menu items of later lines keep their states
  b.dial.state.display.Refrac1.checked = true;
  b.dial.state.lastCommand = 3;
  b.dialog.type("DecEd", "40");
  b.dialog.setChecked("Douest", true);
  b.dialog.setChecked("Rectg", true);
  b.dialog.setChecked("Hvrai", true);
  b.dialog.type("Carreau", "10");
  // The dialog was set away from the version-1 defaults first, so each expectation below proves
  // the read wrote that field.
  ASSERT_TRUE(b.file.readDataFile(fixture("v1_square_location.hvd")));

  FakeDialog& d = b.dialog;
  EXPECT_FALSE(d.checked("Rectg"));
  EXPECT_FALSE(d.checked("Hautf"));
  EXPECT_FALSE(d.checked("Hvrai"));
  EXPECT_EQ(d.text("Cote"), "120");
  EXPECT_EQ(d.text("Gnomon"), "80");
  EXPECT_EQ(d.text("Date1"), "21/06/2009");
  EXPECT_EQ(d.text("Heure2"), "15:30:00");
  EXPECT_EQ(d.text("Mesx1"), "-12.5");
  EXPECT_TRUE(d.checked("Limite"));
  EXPECT_EQ(d.text("Lat"), "45°30");
  EXPECT_TRUE(d.checked("Nord"));
  EXPECT_TRUE(d.checked("Locc"));
  EXPECT_EQ(d.text("Long"), "2°20");
  EXPECT_TRUE(d.checked("Est"));
  EXPECT_EQ(d.text("FusHor"), "1:00");
  EXPECT_DOUBLE_EQ(b.dial.state.timeZone, 1.0);
  // Defaults of the lines that version 1 lacks.
  EXPECT_EQ(d.text("Carreau"), "50");
  EXPECT_EQ(d.text("Dadiur"), "01/01/2010");
  EXPECT_EQ(d.itemIndex(), 0);
  EXPECT_EQ(d.text("Hediur"), "12:00:00");
  EXPECT_EQ(d.text("DecEd"), "");
  EXPECT_TRUE(d.checked("Dest"));
  EXPECT_EQ(b.dial.state.lastCommand, 1);
  EXPECT_FALSE(b.dial.state.display.Refrac1.checked);
  EXPECT_TRUE(b.dial.state.display.Axes1.checked);
  EXPECT_EQ(d.comments, std::vector<std::string>{"Mon premier cadran"});
  EXPECT_FALSE(b.dial.state.testComputed);

  // The latitude's handler runs once its hemisphere is known; the current time's after the
  // block of the current instant.
  auto at = [&](const std::string& entry) {
    return std::find(d.log.begin(), d.log.end(), entry) - d.log.begin();
  };
  // The latitude text is typed before its exit handler runs, and that handler runs once.
  EXPECT_LT(at("text Lat=45°30"), at("exit Lat"));
  EXPECT_EQ(std::count(d.log.begin(), d.log.end(), "exit Lat"), 1);
  EXPECT_LT(at("exit Long"), at("text Carreau=50"));
}

// Menus set before the read stay as they were, since version 2 holds no menu lines.
TEST(DataFileReading, VersionTwoHasRectangleAndFinalCasterButKeepsTheMenus) {
  Bench b;
  b.dial.state.display.Demi.checked = true;
  b.dial.state.display.hourDivisions = 2;
  ASSERT_TRUE(b.file.readDataFile(fixture("v2_rect_final.hvd")));
  FakeDialog& d = b.dialog;
  EXPECT_TRUE(d.checked("Rectg"));
  EXPECT_EQ(d.text("Coteh"), "80");
  EXPECT_EQ(d.text("Cotel"), "200");
  EXPECT_EQ(d.text("Cote"), "");
  EXPECT_TRUE(d.checked("Hautf"));
  EXPECT_EQ(d.text("Gnomf"), "70");
  EXPECT_EQ(d.text("Gnomy"), "-5");
  EXPECT_TRUE(d.checked("Mijou"));
  EXPECT_EQ(d.text("MiJour"), "13:47:00");
  EXPECT_FALSE(d.checked("Locc"));
  EXPECT_EQ(d.text("Long"), "");
  EXPECT_EQ(d.text("Carreau"), "50");
  EXPECT_TRUE(b.dial.state.display.Demi.checked);
  EXPECT_EQ(b.dial.state.display.hourDivisions, 2);
  EXPECT_TRUE(d.comments.empty());
}

// The dial starts with the opposite visibility, gnomon and style, so the two yes/no values are
// shown to be read.
TEST(DataFileReading, VersionThreeStoredYesNoForHalfHoursSignsStyleAndGnomon) {
  Bench b;
  b.dial.state.display.Visible1.checked = false;
  b.dial.state.display.Gnomon1.checked = true;
  b.dial.state.display.Style1.checked = false;
  ASSERT_TRUE(b.file.readDataFile(fixture("v3_menus.hvd")));
  const DisplayOptions& m = b.dial.state.display;
  EXPECT_EQ(m.hourDivisions, 2);
  EXPECT_TRUE(m.Demi.checked);
  EXPECT_FALSE(m.Quart.checked);
  EXPECT_EQ(m.signArcs, 7);
  EXPECT_TRUE(m.SgTou.checked);
  EXPECT_FALSE(m.Lighor1.checked);
  EXPECT_TRUE(m.N2points1.checked);
  EXPECT_TRUE(m.Axes1.checked);
  EXPECT_TRUE(m.EteAutomne1.checked);
  EXPECT_FALSE(m.HiverPrintemps1.checked);
  // "Oui" then "Non": the style is drawn, the gnomon is not.
  EXPECT_TRUE(m.Visible1.checked);
  EXPECT_FALSE(m.Gnomon1.checked);
  EXPECT_TRUE(m.Style1.checked);
  EXPECT_EQ(b.dialog.text("Carreau"), "25");
  // Version 3 leaves Date1 empty and gives Dadiur its default.
  EXPECT_EQ(b.dialog.text("Date1"), "");
  EXPECT_EQ(b.dialog.text("Dadiur"), "01/01/2010");
  EXPECT_EQ(b.dialog.comments, (std::vector<std::string>{"ligne un", "ligne deux"}));
}

// Version 4 stores the hour divisions and sign arcs as integers, and each toggle follows from
// them: 4 checks Quart, and 3 checks SgEqu and SgSol but not SgTou.
TEST(DataFileReading, VersionFourHasTheCurrentInstantAndIntegerMenus) {
  Bench b;
  ASSERT_TRUE(b.file.readDataFile(fixture("v4_instant.hvd")));
  const DisplayOptions& m = b.dial.state.display;
  EXPECT_EQ(m.hourDivisions, 4);
  EXPECT_TRUE(m.Quart.checked);
  EXPECT_FALSE(m.Demi.checked);
  EXPECT_EQ(m.signArcs, 3);
  EXPECT_TRUE(m.SgEqu.checked);
  EXPECT_TRUE(m.SgSol.checked);
  EXPECT_FALSE(m.SgTou.checked);
  EXPECT_TRUE(m.MenDat.checked);
  EXPECT_TRUE(m.EteAutomne2.checked);
  EXPECT_TRUE(m.LhLim.checked);
  EXPECT_TRUE(m.Ombre1.checked);
  EXPECT_TRUE(m.Carreaux1.checked);
  EXPECT_FALSE(m.Visible1.checked);  // version 4 takes the profile's visibility as written
  EXPECT_TRUE(m.Gnomon1.checked);
  EXPECT_FALSE(m.Style1.checked);
  EXPECT_EQ(b.dialog.text("Dadiur"), "14/07/2012");
  EXPECT_EQ(b.dialog.itemIndex(), 2);
  EXPECT_DOUBLE_EQ(b.dial.state.clockOffset, 1.0 / 24);
  EXPECT_EQ(b.dialog.text("Hediur"), "16:20:00");
  EXPECT_TRUE(b.dial.state.timeSet[3]);
  EXPECT_EQ(b.dial.state.lastCommand, 1);
}

// The Latin-1 degree bytes and carriage-return line ends are read into the UTF-8 texts below.
TEST(DataFileReading, VersionFiveInLatin1WithCarriageReturns) {
  Bench b;
  ASSERT_TRUE(b.file.readDataFile(fixture("v5_latin1.hvd")));
  FakeDialog& d = b.dialog;
  EXPECT_EQ(d.text("Lat"), "48°51°24");
  EXPECT_EQ(d.text("Long"), "2°20°55");
  EXPECT_EQ(d.text("DecEd"), "10°");
  EXPECT_TRUE(d.checked("Douest"));
  EXPECT_EQ(d.text("RotEd"), "-5");
  EXPECT_EQ(b.dial.state.lastCommand, 3);
  EXPECT_TRUE(b.dial.state.display.Refrac1.checked);
  EXPECT_TRUE(b.dial.state.display.N10min.checked);
  EXPECT_EQ(b.dial.state.display.signArcs, 7);
  EXPECT_EQ(d.text("Date2"), "20/03/2011");
  EXPECT_FALSE(d.checked("Hvrai"));
  EXPECT_EQ(d.comments, std::vector<std::string>{"Cadran de la mairie"});
}

TEST(DataFileReading, Latin1CommentsAreKeptInUtf8) {
  TempFolder folder;
  Bench source;
  source.dialog.type("Cote", "100");
  source.file.held().bind(folder.path("c.hvd"));
  ASSERT_TRUE(source.file.writeDataFile(false));
  source.file.held().close();
  // The comments as an older program wrote them, in Latin-1.
  std::string bytes = readFile(folder.path("c.hvd"));
  // Inserted right after the first separator, so both lines become the file's first comments.
  const std::size_t comments = bytes.find("---\n") + 4;
  bytes.insert(comments, "C\xF4t\xE9 de l'\xE9glise\nd\xE9j\xE0 \xE0 l'heure\n");
  writeFile(folder.path("c.hvd"), bytes);

  Bench target;
  ASSERT_TRUE(target.file.readDataFile(folder.path("c.hvd")));
  const std::vector<std::string> utf8 = {"Côté de l'église", "déjà à l'heure"};
  EXPECT_EQ(target.dialog.comments, utf8);
  // The rewrite keeps the UTF-8 form between the two separators.
  ASSERT_TRUE(target.file.writeDataFile(false));
  EXPECT_NE(readFile(folder.path("c.hvd")).find("---\nCôté de l'église\ndéjà à l'heure\n---\n"),
            std::string::npos);
}

// The source writes yes and no as catalog messages 55 and 56 ("Ja" and "Nein"). The target, with
// its built-in texts, accepts "Ja" only because acceptYesWords offers it.
TEST(DataFileReading, BooleansInTheYesWordOfAnyOfferedLanguage) {
  TempFolder folder;
  Bench source;
  source.dial.catalog.setMessage(55, "Ja");
  source.dial.catalog.setMessage(56, "Nein");
  source.dialog.setChecked("Rectg", true);
  source.dialog.type("Coteh", "200");
  source.dialog.type("Cotel", "300");
  source.dialog.setChecked("Hautf", true);
  source.dialog.type("Gnomf", "40");
  source.dial.state.display.Axes1.checked = true;
  source.file.held().bind(folder.path("mur.hvd"));
  ASSERT_TRUE(source.file.writeDataFile(false));
  source.file.held().close();

  Bench target;  // the built-in French texts, German offered
  target.file.acceptYesWords({"Ja"});
  // On failure the message shows the box text to explain the refusal.
  ASSERT_TRUE(target.file.readDataFile(folder.path("mur.hvd"))) << target.host.boxTexts().front();
  EXPECT_TRUE(target.dialog.checked("Rectg"));
  EXPECT_EQ(target.dialog.text("Coteh"), "200");
  EXPECT_EQ(target.dialog.text("Cotel"), "300");
  EXPECT_TRUE(target.dialog.checked("Hautf"));
  EXPECT_EQ(target.dialog.text("Gnomf"), "40");
  EXPECT_TRUE(target.dial.state.display.Axes1.checked);
  EXPECT_FALSE(target.dial.state.display.Carreaux1.checked);  // "Nein" stays false
}

// The link stays a link, and its target gets the new content.
TEST(DataFileWriting, SavingThroughASymbolicLinkReplacesItsTarget) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path("cadrans"));
  folder.write("cadrans/mur.hvd", "Helvor6\n");
  std::filesystem::create_symlink("cadrans/mur.hvd", folder.path("mur.hvd"));
  Bench b;
  b.dialog.type("Cote", "100");
  b.file.held().bind(folder.path("mur.hvd"));
  ASSERT_TRUE(b.file.writeDataFile(false));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path("mur.hvd")));
  EXPECT_NE(readFile(folder.path("cadrans/mur.hvd")).find("100 'Coté du cadran\n"), std::string::npos);
}

// Message 203 gives the short date format in which dates are typed into the dialog.
TEST(DataFileReading, DatesTakeTheCatalogsShortFormat) {
  Bench b;
  b.dial.catalog.setMessage(203, "yyyy-mm-dd");
  ASSERT_TRUE(b.file.readDataFile(fixture("v1_square_location.hvd")));
  const auto& log = b.dialog.log;
  EXPECT_NE(std::find(log.begin(), log.end(), "text Date1=2009-06-21"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "text Dadiur=2010-01-01"), log.end());
}

// Read in map mode, the extended form sets testComputed and fills the hidden edit fields and
// checks.
TEST(DataFileReading, ExtendedFormOpensOnlyInTheHiddenPagesMode) {
  Bench b;
  b.dial.state.mapMode = true;
  ASSERT_TRUE(b.file.readDataFile(fixture("v6_extended.hvd")));
  EXPECT_TRUE(b.dial.state.testComputed);
  EXPECT_EQ(b.dialog.text("Edit20"), "-2.35");
  EXPECT_EQ(b.dialog.text("Edit25"), "2");
  EXPECT_TRUE(b.dialog.checked("Corref"));
  EXPECT_FALSE(b.dialog.checked("Pta12h"));
  EXPECT_EQ(b.dial.state.lastCommand, 2);
}

// A previous dial is on screen; each refusal leaves it, its file and the dialog untouched.
struct Refusal {
  // The file tried, the exact box text expected, and the box's help context.
  const char* name;
  std::string file;
  std::string text;
  int help;
};

TEST(DataFileReading, RefusalsChangeNothing) {
  const std::vector<Refusal> cases = {
      {"missing", "/nonexistent/folder/absent.hvd", "/nonexistent/folder/absent.hvd n'existe pas", 7},
      {"version 8", fixture("header_helvor8.hvd"), fixture("header_helvor8.hvd") + " : format incorrect", 15},
      {"no digit", fixture("header_helvor.hvd"), fixture("header_helvor.hvd") + " : format incorrect", 15},
      {"extended", fixture("v6_extended.hvd"), fixture("v6_extended.hvd") + " : format incorrect", 15},
  };
  for (const auto& c : cases) {
    Bench b;
    // A good file is read first, so there is a previous dial and held file to keep.
    ASSERT_TRUE(b.file.readDataFile(fixture("v4_instant.hvd")));
    const auto before = snapshot(b);
    const DialState state = b.dial.state;
    // The log and host are cleared, so only the refusal's effects are checked.
    b.dialog.log.clear();
    b.host.clear();

    EXPECT_FALSE(b.file.readDataFile(c.file)) << c.name;
    EXPECT_TRUE(b.dialog.log.empty()) << c.name;
    EXPECT_EQ(snapshot(b), before) << c.name;
    EXPECT_EQ(b.dial.state.currentFileName, state.currentFileName) << c.name;
    // The refused file must not replace the one held.
    EXPECT_TRUE(b.file.held().holds(fixture("v4_instant.hvd"))) << c.name;
    ASSERT_EQ(b.host.boxes.size(), 1u) << c.name;
    EXPECT_EQ(b.host.boxes[0].caption, "Erreur...");
    EXPECT_EQ(b.host.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(b.host.boxes[0].text, c.text);
    EXPECT_EQ(b.host.boxes[0].helpContext, c.help) << c.name;
  }
}

// A file larger than any dial is refused at once, before anything of it is read; the
// largest file accepted opens whole, even when made of nothing but empty comment lines.
TEST(DataFileReading, AFileLargerThanAnyDialIsRefusedAtOnceWithItsSize) {
  TempFolder folder;
  const std::string head = readFile(fixture("v4_instant.hvd"));
  const std::string tooLarge = folder.path("enorme.hvd");
  // Padding with line ends makes the file exactly one byte over kMaxDialFileBytes.
  writeFile(tooLarge, head + std::string(kMaxDialFileBytes + 1 - head.size(), '\n'));
  Bench b;
  ASSERT_TRUE(b.file.readDataFile(fixture("v4_instant.hvd")));
  const auto before = snapshot(b);
  b.host.clear();
  EXPECT_FALSE(b.file.readDataFile(tooLarge));
  EXPECT_EQ(b.host.boxTexts(),
            std::vector<std::string>{tooLarge + " : fichier trop grand : 3 Mo, au plus 2 Mo"});
  EXPECT_EQ(snapshot(b), before);

  // The largest accepted: the dial's lines, the separator, then empty comment lines.
  const std::size_t separator = head.find("\n---\n");
  ASSERT_NE(separator, std::string::npos);
  const std::string lines = head.substr(0, separator) + "\n---\n";
  const std::string largest = folder.path("plus-grand.hvd");
  // Exactly kMaxDialFileBytes. Each padding newline is one empty comment, so the comment count
  // equals the padding length.
  writeFile(largest, lines + std::string(kMaxDialFileBytes - lines.size(), '\n'));
  Bench c;
  ASSERT_TRUE(c.file.readDataFile(largest));
  EXPECT_EQ(c.dialog.comments.size(), kMaxDialFileBytes - lines.size());
}

// Both in exclusive mode and after shareWithOtherPrograms, the box text is the same while
// openFailure keeps the system's reason.
TEST(DataFileReading, AFolderOrADeviceIsRefusedWithTheSystemsReasonKept) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path("cadrans.hvd"));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {folder.path("cadrans.hvd"), "Is a directory"},
      {"/dev/null", "not a regular file"},
  };
  // Each file is tried once in exclusive mode and once shared.
  for (const bool exclusive : {true, false}) {
    for (const auto& [file, reason] : cases) {
      Bench b;
      if (!exclusive) b.file.shareWithOtherPrograms();
      EXPECT_FALSE(b.file.readDataFile(file));
      EXPECT_EQ(b.host.boxTexts(), std::vector<std::string>{file + " : déjà ouvert ou erreur d'ouverture"});
      EXPECT_EQ(b.file.openFailure(), reason) << file;
      // A file read afterwards clears the reason.
      ASSERT_TRUE(b.file.readDataFile(fixture("v4_instant.hvd")));
      EXPECT_EQ(b.file.openFailure(), "");
    }
  }
}

TEST(DataFileReading, AFileHeldByAnotherProgramIsRefusedButTheCurrentFileIsNot) {
  TempFolder folder;
  Bench b;
  b.dialog.type("Cote", "100");
  b.file.held().bind(folder.path("mine.hvd"));
  ASSERT_TRUE(b.file.writeDataFile(false));
  writeFile(folder.path("theirs.hvd"), readFile(folder.path("mine.hvd")));

  const int other = ::open(folder.path("theirs.hvd").c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  // A shared, non-blocking flock stands for another program holding the file.
  ASSERT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
  EXPECT_FALSE(b.file.readDataFile(folder.path("theirs.hvd")));
  EXPECT_EQ(b.host.boxTexts().back(), folder.path("theirs.hvd") + " : déjà ouvert ou erreur d'ouverture");
  ::close(other);
  // Once the other holder closes, the same file reads.
  EXPECT_TRUE(b.file.readDataFile(folder.path("theirs.hvd")));

  // Our own held file is read again and overwritten freely.
  ASSERT_TRUE(b.file.readDataFile(folder.path("mine.hvd")));
  // The file this dial holds itself is not refused, even when reached through another spelling of
  // its path.
  EXPECT_TRUE(b.file.readDataFile(folder.path("./mine.hvd")));
  EXPECT_TRUE(b.file.writeDataFile(false));
  EXPECT_TRUE(b.file.readDataFile(folder.path("mine.hvd")));
}

// A clock type that is not an integer or is out of range, and a last command that is fractional or
// empty, each refuse the whole file before the dialog logs anything.
TEST(DataFileReading, NonIntegerClockTypeOrLastCommandIsRefusedBeforeAnyChange) {
  TempFolder folder;
  const std::string good = readFile(fixture("v6_extended.hvd"));
  const std::vector<std::pair<std::string, std::string>> edits = {
      {"0 'Heures été/hiver", "x 'Heures été/hiver"},
      {"0 'Heures été/hiver", "3 'Heures été/hiver"},
      {"2 'Dernière commande", "2.5 'Dernière commande"},
      {"2 'Dernière commande", " 'Dernière commande"},
  };
  for (const auto& [from, to] : edits) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    writeFile(folder.path("bad.hvd"), text);
    Bench b;
    // Map mode is needed because the fixture is in the extended form.
    b.dial.state.mapMode = true;
    EXPECT_FALSE(b.file.readDataFile(folder.path("bad.hvd"))) << to;
    EXPECT_TRUE(b.dialog.log.empty()) << to;
    EXPECT_EQ(b.host.boxTexts(), std::vector<std::string>{folder.path("bad.hvd") + " : format incorrect"});
  }
}

TEST(DataFileWriting, AFailedWriteKeepsThePreviousFileAndTheModifiedState) {
  TempFolder folder;
  Bench b;
  b.dialog.type("Cote", "100");
  b.file.held().bind(folder.path("keep.hvd"));
  ASSERT_TRUE(b.file.writeDataFile(false));
  const std::string before = readFile(folder.path("keep.hvd"));

  // 200 comments of 100 bytes give the write enough bytes to fail on the full disk.
  b.dialog.comments.assign(200, std::string(100, 'x'));
  b.dial.state.modified = true;
  const bool written = writeOnAFullDisk([&] { return b.file.writeDataFile(false); });

  EXPECT_FALSE(written);
  EXPECT_EQ(readFile(folder.path("keep.hvd")), before);
  EXPECT_TRUE(b.dial.state.modified);
  ASSERT_FALSE(b.host.boxes.empty());
  EXPECT_EQ(b.host.boxes.back().caption, "Erreur...");
  // The box carries the system's reason after the path.
  EXPECT_EQ(b.host.boxes.back().text, folder.path("keep.hvd") + " : File too large");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.folder()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

// readValue takes the text before the first apostrophe and drops all spaces: "1 2 : 0 5 'Heure"
// gives "12:05". A line with no apostrophe keeps all its text without spaces. "It''s" stops at the
// first apostrophe.
TEST(DataFileValues, ReadValue) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"120 'Coté du cadran", "120"},
      {" 'Jour 1", ""},
      {"1 2 : 0 5 'Heure", "12:05"},
      {"no apostrophe here", "noapostrophehere"},
      {"48\xB0"
       "51\xB0"
       "24 'Latitude",
       "48°51°24"},                   // Latin-1 degree signs
      {"45°30\xB0 'x", "45°30\xB0"},  // UTF-8 degree present: kept as is
      {"\xC3\xB0"
       "a 'eth",
       "\xC3\xB0"
       "a"},  // 0xB0 inside a UTF-8 letter stays
      {"It''s 'x", "It"},
      {"", ""},
  };
  for (const auto& [line, value] : cases) EXPECT_EQ(readValue(line), value) << line;
}

// "Oui" and "Yes" always count as yes, compared case-sensitively. A further word, or a list of
// offered words, adds to them, but an empty word never counts even when offered.
TEST(DataFileValues, YesNo) {
  Catalog catalog;
  EXPECT_EQ(yesNoText(true, catalog), "Oui");
  EXPECT_EQ(yesNoText(false, catalog), "Non");
  EXPECT_TRUE(readYesNo("Oui"));
  EXPECT_TRUE(readYesNo("Yes"));
  EXPECT_FALSE(readYesNo("oui"));
  EXPECT_FALSE(readYesNo("Non"));
  EXPECT_FALSE(readYesNo(""));
  EXPECT_FALSE(readYesNo("Ja"));
  EXPECT_TRUE(readYesNo("Ja", "Ja"));  // the yes-word of the language the file was written in
  const std::vector<std::string> offered = {"Ja", "Sí"};
  EXPECT_TRUE(readYesNo("Oui", offered));
  EXPECT_TRUE(readYesNo("Yes", offered));
  EXPECT_TRUE(readYesNo("Sí", offered));
  EXPECT_FALSE(readYesNo("Non", offered));
  EXPECT_FALSE(readYesNo("", std::vector<std::string>{""}));
}

// The version-7 lines are compared byte for byte with their fixture.
TEST(DataFileVersionSeven, TheLabelledLinesFollowThoseOfVersionSix) {
  Bench b;
  TempFolder folder;
  enterNewYorkDial(b);
  setLaterSettings(b.dial.state);
  b.file.held().bind(folder.path("new york.hvd"));
  ASSERT_TRUE(b.file.writeDataFile(false));
  EXPECT_EQ(readFile(folder.path("new york.hvd")), readFile(fixture("v7_reduced_expected.hvd")));
}

// Each setting of version 7 alone makes a version-7 file holding its own lines only; back
// at its default, the file is version 6 again.
TEST(DataFileVersionSeven, EachSettingAloneMakesAVersionSevenFile) {
  struct Case {
    const char* name;
    void (*set)(DialState&);
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"italian", [](DialState& s) { s.display.Italiques1.checked = true; }, {"Oui 'Heures italiques"}},
      {"babylonian",
       [](DialState& s) { s.display.Babyloniennes1.checked = true; },
       {"Oui 'Heures babyloniennes"}},
      {"temporary", [](DialState& s) { s.display.Temporaires1.checked = true; }, {"Oui 'Heures temporaires"}},
      {"summer", [](DialState& s) { s.display.HeuresEte1.checked = true; }, {"Oui 'Heures d'été"}},
      {"azimuth", [](DialState& s) { s.display.Azimut1.checked = true; }, {"Oui 'Lignes d'azimut"}},
      {"azimuth step", [](DialState& s) { s.display.azimuthStep = 30; }, {"30 'Pas des lignes d'azimut"}},
      {"height", [](DialState& s) { s.display.Hauteur1.checked = true; }, {"Oui 'Lignes de hauteur"}},
      {"height step", [](DialState& s) { s.display.heightStep = 1; }, {"1 'Pas des lignes de hauteur"}},
      {"dates",
       [](DialState& s) {
         s.chosenDates = {{3, 11, "Anniversaire"}, {25, 12, ""}};
       },
       {"03/11=Anniversaire 'Date choisie", "25/12 'Date choisie"}},
  };
  // Each setting alone changes only the header and appends its own lines after all the version-6
  // lines.
  for (const Case& c : cases) {
    Bench b;
    b.dialog.type("Cote", "100");
    b.file.buildDataLines(false, true);
    const std::vector<std::string> plain = b.file.dataLines();
    ASSERT_EQ(plain.front(), "Helvor6");
    c.set(b.dial.state);
    b.file.buildDataLines(false, true);
    std::vector<std::string> expected = plain;
    expected.front() = "Helvor7";
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(b.file.dataLines(), expected) << c.name;
  }
  Bench b;
  // With the steps back at kDefaultLineStep and the toggle off, the file is version 6 again.
  b.dial.state.display.azimuthStep = b.dial.state.display.heightStep = kDefaultLineStep;
  b.dial.state.display.Italiques1.checked = false;
  b.file.buildDataLines(false, true);
  EXPECT_EQ(b.file.dataLines().front(), "Helvor6");
}

// A file of an older version gives the settings of version 7 their defaults, whatever the
// dial before had.
TEST(DataFileVersionSeven, AnOlderFileGivesTheLaterSettingsTheirDefaults) {
  Bench b;
  setLaterSettings(b.dial.state);
  ASSERT_TRUE(b.file.readDataFile(fixture("v4_instant.hvd")));
  const DisplayOptions plain;
  for (const auto& [name, menu] : kLaterMenus) EXPECT_FALSE((b.dial.state.display.*menu).checked) << name;
  EXPECT_EQ(b.dial.state.display.azimuthStep, plain.azimuthStep);
  EXPECT_EQ(b.dial.state.display.heightStep, plain.heightStep);
  EXPECT_TRUE(b.dial.state.chosenDates.empty());
}

// Lines that cannot be used are left out and named in one warning; the rest of the dial,
// its comments included, is read.
TEST(DataFileVersionSeven, UnreadableLabelledLinesAreLeftOutAndNamed) {
  // The fixture's bad lines are an azimuth step of 400, a height step of 0, 31 February, a name
  // too long, and a seventh date. The first six dates are kept and 06/01 is named, with a closing
  // mark after it. Named lines are joined by "\r\n", and the box is one warning.
  Bench b;
  ASSERT_TRUE(b.file.readDataFile(fixture("v7_left_out_lines.hvd")));
  const DialState& s = b.dial.state;
  EXPECT_TRUE(s.display.Babyloniennes1.checked);
  EXPECT_FALSE(s.display.Italiques1.checked);
  EXPECT_EQ(s.display.azimuthStep, kDefaultLineStep);
  EXPECT_EQ(s.display.heightStep, 30);
  const std::vector<ChosenDate> dates = {
      {21, 6, "Solstice d'été"}, {1, 1, ""}, {2, 1, ""}, {3, 1, ""}, {4, 1, ""}, {5, 1, ""}};
  EXPECT_EQ(s.chosenDates, dates);
  EXPECT_EQ(b.dialog.comments, std::vector<std::string>{"Mur du jardin"});
  EXPECT_EQ(s.lastCommand, 3);
  ASSERT_EQ(b.host.boxes.size(), 1u);
  EXPECT_EQ(b.host.boxes[0].icon, MsgIcon::Warning);
  EXPECT_EQ(b.host.boxes[0].helpContext, 15);
  EXPECT_EQ(b.host.boxes[0].text, fixture("v7_left_out_lines.hvd") +
                                      " : lignes illisibles laissées de côté, le reste du cadran est lu :"
                                      "\r\n400 'Pas des lignes d'azimut"
                                      "\r\n0 'Pas des lignes de hauteur"
                                      "\r\n31/02=Février 'Date choisie"
                                      "\r\n01/01=Un nom bien trop long pour une date 'Date choisie"
                                      "\r\n06/01 'Date choisie"
                                      "\r\n\xE2\x80\xA6");
}

// A version-7 file cut short before its comments still reads.
TEST(DataFileVersionSeven, AFileEndingInTheLabelledLinesReads) {
  TempFolder folder;
  std::string text = readFile(fixture("v7_reduced_expected.hvd"));
  // Cut just after the last labelled line's line end, so no separator or comment follows.
  text.erase(text.find("\n---\n") + 1);
  const std::string path = folder.path("cut.hvd");
  writeFile(path, text);
  Bench b;
  ASSERT_TRUE(b.file.readDataFile(path));
  EXPECT_TRUE(b.host.boxes.empty());
  EXPECT_EQ(b.dial.state.chosenDates.size(), 3u);
  EXPECT_EQ(b.dial.state.display.heightStep, 5);
}

// A header is accepted with leading text before it ("xyHelvor2") but not with trailing text, a
// second digit or the word repeated. Versions 1 to 7 are accepted. A trailing 'd' marks the
// extended form only in map mode; outside it the header is refused, and any other suffix is
// refused.
TEST(DataFileValues, Headers) {
  struct Case {
    std::string line;
    bool mapMode;
    std::optional<int> version;
    bool extended;
  };
  const std::vector<Case> cases = {
      {"Helvor1", false, 1, false},        {"Helvor6", false, 6, false},  {"Helvor6d", true, 6, true},
      {"Helvor6d", false, {}, false},      {"Helvor3d", true, 3, true},   {"Helvor6x", true, {}, false},
      {"Helvor7", false, 7, false},        {"Helvor7d", true, 7, true},   {"Helvor8", false, {}, false},
      {"Helvor0", false, {}, false},       {"Helvor", false, {}, false},  {"Helvor66", true, {}, false},
      {"xyHelvor2", false, 2, false},      {"helvor6", false, {}, false}, {"Helvor6 ", false, {}, false},
      {"HelvorHelvor6", false, {}, false}, {"", false, {}, false},
  };
  for (const auto& c : cases) {
    const auto header = parseDataHeader(c.line, c.mapMode);
    EXPECT_EQ(header.has_value(), c.version.has_value()) << c.line;
    if (header && c.version) {
      EXPECT_EQ(header->version, *c.version) << c.line;
      EXPECT_EQ(header->extended, c.extended) << c.line;
    }
  }
}

}  // namespace
}  // namespace helvor::test
