/*
 * Drives the input dialog model the way a user would: it types into named fields, clicks option
 * boxes and leaves the dialog, then checks what the dialog shows against the dial state s, the
 * host's title and message boxes, and the drawing's counters. Each TEST_F runs on a freshly
 * started dial from test::StartedModelTest, so values such as 01/01/2010, 12:00:00 and a grid of
 * 50 are start-up values. The helpers saved() and drawn() clear the modified mark and fake a drawn
 * solution. The next step's effect on modified, solutionValid and the report memo can then be seen
 * on its own.
 */
#include "ui/model/dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/format.h"
#include "files/window_title.h"

#include "model_fixture.h"

namespace helvor {
namespace {

using test::StartedModel;

// Tests build angles as degrees + kDeg + minutes: "-45" + kDeg + "30" reads as -45.5.
const std::string kDeg = "\xC2\xB0";
// The text of the error box that refuses a gnomon foot lying outside the dial;
// TheGnomonFootMustStayOnTheDial checks every such box against it.
const std::string kFootMessage = "Le pied du gnomon doit être à l'intérieur du cadran";

// Fixture with short helpers for typing into a field and for putting the dial in a saved or drawn
// state; m, s, host and dialog come from test::StartedModelTest.
class Dialog : public test::StartedModelTest {
 protected:
  // Typing runs the field's handler, as leaving the field does; dialog.setText alone only changes
  // the text, as LeavingTheDialogCommitsTheFieldBeingEdited shows.
  void type(const std::string& field, const std::string& text) { m.type(field, text); }
  // Forget what the start-up did, as after the user's last save.
  void saved() {
    s.modified = false;
    // Clearing host as well means later checks on its title, boxes or focus see only what the test
    // does next.
    host.clear();
  }
  // A drawing on screen, as after a successful command.
  void drawn() {
    // Both marks are set because later checks expect a change to reset solutionValid and empty the
    // report memo, which can only be seen if both held something first.
    s.solutionValid = true;
    m.model->workspace().setReportMemo("report");
  }
};

// The start values pair each text with its stored form: 01/01/2010 is day number 40179 and
// 12:00:00 is 0.5, half of a day. Index 3 of the instant arrays holds the current instant shown in
// Dadiur and Hediur.
TEST_F(Dialog, StartsWithTheCurrentInstantOfANewDial) {
  EXPECT_EQ(dialog.text("Dadiur"), "01/01/2010");
  EXPECT_EQ(dialog.text("Adadiur"), "1 janvier 2010");
  EXPECT_EQ(dialog.text("Hediur"), "12:00:00");
  EXPECT_EQ(dialog.text("Ahediur"), "12:00:00");
  EXPECT_EQ(dialog.text("Carreau"), "50");
  EXPECT_EQ(dialog.itemIndex(), 0);
  EXPECT_EQ(s.instantDate[3], 40179);
  EXPECT_EQ(s.instantTime[3], 0.5);
  EXPECT_TRUE(s.dateSet[3] && s.timeSet[3] && s.gridSideSet);
  EXPECT_EQ(s.gridSide, 50);
  EXPECT_FALSE(s.modified);
  // No file name and no modified mark yet; a change turns this title into "Helvorf * ".
  EXPECT_EQ(host.title, "Helvor   ");
  EXPECT_EQ(dialog.activePage(), kPageDial);
  EXPECT_FALSE(dialog.hasInformation(true));
}

// Of the size fields only Cote starts open; the others sit in groups whose boxes start unchecked.
TEST_F(Dialog, StartsWithTheGroupsOfTheOptionsClosed) {
  EXPECT_TRUE(dialog.enabled("Cote"));
  EXPECT_TRUE(dialog.windowColour("Cote"));
  for (const char* closed :
       {"Coteh", "Cotel", "Gnomf", "Gnomx", "Gnomy", "Lat", "MiJour", "Long", "FusHor"}) {
    SCOPED_TRACE(closed);
    EXPECT_FALSE(dialog.enabled(closed));
    EXPECT_FALSE(dialog.windowColour(closed));
  }
  EXPECT_FALSE(dialog.enabled("Mijou"));
  EXPECT_FALSE(dialog.enabled("Locc"));
  EXPECT_TRUE(dialog.enabled("Limite"));
  EXPECT_TRUE(dialog.checked("Nord"));
  EXPECT_TRUE(dialog.checked("Est"));
  EXPECT_TRUE(dialog.checked("Dest"));
  EXPECT_TRUE(dialog.enabled("DecEd"));
  EXPECT_FALSE(dialog.pageVisible(kPageTest));
}

// --- Reading the fields ---

TEST_F(Dialog, AngleFieldsReadACommaAndTheLatitudeRefusesANegativeValue) {
  // A comma and a point give the same number, and the field keeps the text exactly as typed.
  type("Lat", "45,25");  // the French decimal comma
  EXPECT_EQ(dialog.text("Lat"), "45,25");
  EXPECT_EQ(s.latitude, 45.25);
  type("Lat", "45.5");
  EXPECT_EQ(dialog.text("Lat"), "45.5");
  EXPECT_TRUE(s.latitudeSet);
  EXPECT_EQ(s.latitude, 45.5);

  // A negative latitude is refused, while RotEd takes the same text: 45 degrees and 30 minutes
  // give -45.5.
  type("Lat", "-45" + kDeg + "30");
  EXPECT_FALSE(s.latitudeSet);
  type("RotEd", "-45" + kDeg + "30");
  EXPECT_EQ(dialog.text("RotEd"), "-45" + kDeg + "30");  // the text stays as typed
  EXPECT_TRUE(s.simRotationSet);
  EXPECT_EQ(s.simRotation, -45.5);
}

struct RangeCase {
  const char* field;
  std::string text;
  bool accepted;
};

// The cases are typed in order into one dial, so each case sees what the earlier ones left behind.
// The last FusHor case is the one that sets timeZone for the check after the loop.
TEST_F(Dialog, FieldsAcceptOnlyTheirRange) {
  const RangeCase cases[] = {
      {"FusHor", "5:40", false},  // not a quarter hour
      {"FusHor", "5:45", true},
      {"FusHor", "-12", true},
      {"FusHor", "12:15", false},
      {"Lat", "90", true},
      {"Lat", "90" + kDeg + "1", false},
      {"Long", "180", true},
      {"Long", "180.5", false},
      {"Long", "-1", false},
      {"DecEd", "180", true},
      {"IncEd", "0", true},
      {"IncEd", "181", false},
      {"RotEd", "-180", true},
      {"RotEd", "180" + kDeg + "1", false},
      {"Cote", "0", false},
      {"Cote", "-10", false},
      {"Cote", "0.1", true},
      {"Gnomon", "0", false},
      {"Gnomon", "12.5", true},
      {"Gnomon", "12.5 ", false},
      {"Carreau", "0", false},
      {"Carreau", "5", true},
      {"Mesx1", "-300", true},
      {"Mesy2", "1e3", true},
      {"Heure2", "23:59:59", true},
      {"Heure2", "24:00", false},
      {"MiJour", "12:10", true},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    type(c.field, c.text);
    // A refused text empties the field, and an accepted one stays exactly as typed (12.5 with a
    // trailing space is refused).
    EXPECT_EQ(dialog.text(c.field), c.accepted ? c.text : "");
  }
  // A refused number still stores what it read; only the flag says it is unusable.
  EXPECT_FALSE(s.timeZoneSet);
  // The last FusHor text, 12:15, is 12.25 hours, past the accepted 12; it is stored even though
  // timeZoneSet stays false.
  EXPECT_EQ(s.timeZone, 12.25);
}

TEST_F(Dialog, AnImpossibleDateEmptiesTheFieldAndItsLabel) {
  type("Date1", "14/7/2020");
  EXPECT_EQ(dialog.text("Adate1"), "14 juillet 2020");
  // No 31 February exists, so both Date1 and its label empty, dateSet[1] drops, and instantDate[1]
  // keeps the previous 14 July.
  type("Date1", "31/02/2020");
  EXPECT_EQ(dialog.text("Date1"), "");
  EXPECT_EQ(dialog.text("Adate1"), "");
  EXPECT_FALSE(s.dateSet[1]);
  EXPECT_EQ(s.instantDate[1], dayNumber(2020, 7, 14));  // dates keep their last value
}

// Each date and time field shows its value in its own companion label, and only there.
TEST_F(Dialog, ATypedDateOrTimeShowsInItsOwnCompanionLabelOnly) {
  const char* const labels[] = {"Adate1", "Aheure1", "Adate2", "Aheure2", "Amijour", "Adadiur", "Ahediur"};
  struct Case {
    const char* field;
    const char* text;
    const char* label;
    const char* shown;
  };
  const Case cases[] = {
      {"Date1", "14/7/2020", "Adate1", "14 juillet 2020"}, {"Heure1", "9:05", "Aheure1", "09:05:00"},
      {"Date2", "2/3/2021", "Adate2", "2 mars 2021"},      {"Heure2", "14:30", "Aheure2", "14:30:00"},
      {"Dadiur", "1/5/2022", "Adadiur", "1 mai 2022"},     {"Hediur", "7:45:10", "Ahediur", "07:45:10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The labels are taken before each typing, so any label besides the field's own must be left
    // unchanged.
    std::vector<std::string> before;
    for (const char* label : labels) before.push_back(dialog.text(label));
    type(c.field, c.text);
    for (std::size_t i = 0; i < std::size(labels); ++i)
      EXPECT_EQ(dialog.text(labels[i]), labels[i] == std::string(c.label) ? c.shown : before[i]) << labels[i];
  }
}

// Each companion label belongs to its date or time field; no other name is a companion.
TEST(DialogCompanions, EachCompanionLabelNamesItsField) {
  const std::pair<const char*, const char*> companions[] = {
      {"Adate1", "Date1"},   {"Aheure1", "Heure1"}, {"Adate2", "Date2"},   {"Aheure2", "Heure2"},
      {"Amijour", "MiJour"}, {"Adadiur", "Dadiur"}, {"Ahediur", "Hediur"},
  };
  for (const auto& [label, field] : companions) {
    Field f;
    // fieldOfCompanion fills f only when it returns true, so each lookup gets a fresh Field.
    ASSERT_TRUE(fieldOfCompanion(label, f)) << label;
    EXPECT_STREQ(fieldName(f), field) << label;
  }
  for (const char* other : {"Date1", "MiJour", "Label1", "Label37", "Cote", ""}) {
    Field f;
    EXPECT_FALSE(fieldOfCompanion(other, f)) << other;
  }
}

TEST_F(Dialog, DatesTakeTheMissingYearFromThePresent) {
  // With no year typed, the date takes the year the model treats as the present, the same year
  // that "*" yields in MarkersCopyTheirSourceOrTakeThePresent.
  type("Date2", "1/3");
  EXPECT_EQ(dialog.text("Date2"), "1/3");
  EXPECT_EQ(s.instantDate[2], dayNumber(2025, 3, 1));
  EXPECT_EQ(dialog.text("Adate2"), "1 mars 2025");
}

TEST_F(Dialog, MarkersCopyTheirSourceOrTakeThePresent) {
  type("Date2", "5/6/2021");
  // ".." in Date1 copies Date2's text and reads it, so the label and instantDate[1] follow it.
  type("Date1", "..");
  EXPECT_EQ(dialog.text("Date1"), "5/6/2021");
  EXPECT_EQ(dialog.text("Adate1"), "5 juin 2021");
  EXPECT_EQ(s.instantDate[1], dayNumber(2021, 6, 5));

  type("Dadiur", "*");
  EXPECT_EQ(dialog.text("Dadiur"), "17/12/2025");
  EXPECT_EQ(dialog.text("Adadiur"), "17 décembre 2025");
  type("Hediur", "*");
  EXPECT_EQ(dialog.text("Hediur"), "12:00:00");
  type("Hediur", "8:15");
  // "**" in Heure2 copies Hediur's text as typed: it shows 8:15, not 08:15:00. The time is stored
  // as 495 minutes out of 1440.
  type("Heure2", "**");
  EXPECT_EQ(dialog.text("Heure2"), "8:15");
  EXPECT_EQ(s.instantTime[2], (8 * 60 + 15) / 1440.0);

  // A copied empty text empties the field.
  type("Heure1", "7:00");
  // setText empties Hediur without running its handler. The copy that follows brings an empty
  // text, and that unsets Heure1.
  dialog.setText("Hediur", "");
  type("Heure1", "**");
  EXPECT_EQ(dialog.text("Heure1"), "");
  EXPECT_FALSE(s.timeSet[1]);
}

TEST_F(Dialog, EachFieldKnowsOnlyItsOwnMarkers) {
  const std::pair<const char*, const char*> unknown[] = {
      {"Heure1", "*"}, {"Heure1", "."},  {"Heure1", ".."}, {"Date1", "."},
      {"Date2", ".."}, {"Dadiur", "**"}, {"MiJour", "*"},  {"Mesx1", "*"},
  };
  // Both dates hold valid values first, so a refused marker cannot be blamed on a missing source.
  type("Date1", "1/1/2020");
  type("Date2", "2/2/2020");
  // Each marker is typed where it is not accepted, so every field ends empty.
  for (const auto& [field, marker] : unknown) {
    SCOPED_TRACE(std::string(field) + " " + marker);
    type(field, marker);
    EXPECT_EQ(dialog.text(field), "");
  }
}

TEST_F(Dialog, AChainOfCopiedMarkersEndsAsAnInvalidText) {
  // Texts set without their handler, as a hand-edited data file can leave them.
  dialog.setText("Dadiur", ".");
  dialog.setText("Hediur", "..");
  // The comments name which markers each copy brings. Every chain ends with an empty field rather
  // than an endless run of copies.
  type("Date1", "**");  // copies "." which Date1 does not know
  EXPECT_EQ(dialog.text("Date1"), "");
  type("Date2", "**");  // copies "." which Date2 knows: not followed a second time
  EXPECT_EQ(dialog.text("Date2"), "");
  type("Heure2", "**");
  EXPECT_EQ(dialog.text("Heure2"), "");
  dialog.setText("Date1", "..");
  dialog.setText("Date2", ".");
  type("Dadiur", ".");
  // After the texts set just above, Dadiur's "." ends empty as well, and the current instant loses
  // its date.
  EXPECT_EQ(dialog.text("Dadiur"), "");
  EXPECT_FALSE(s.dateSet[3]);
}

struct SameValueCase {
  const char* field;
  std::string first;
  std::string again;
};

TEST_F(Dialog, AValueRetypedInAnotherFormIsNoChange) {
  // Limite is checked so that Lat is open and its case can be typed.
  dialog.setChecked("Limite", true);
  const SameValueCase cases[] = {
      {"Cote", "45.5", "45.50"},        {"Gnomon", "80", "8e1"},
      {"Lat", "45", "45" + kDeg + "0"}, {"Date1", "1/3/2020", "01/03/2020"},
      {"Heure1", "12", "12:00:00"},     {"DecEd", "10", " 10" + kDeg},
      {"Carreau", "50", "50.0"},        {"Dadiur", "01/01/2010", "1/1/2010"},
  };
  for (const SameValueCase& c : cases) {
    SCOPED_TRACE(c.field);
    // Each round types, fakes a drawing, then forgets the modified mark before retyping. The
    // retyped value must then leave all three untouched: 45.5 and 45.50, or 80 and 8e1, are one
    // number.
    type(c.field, c.first);
    drawn();
    saved();
    type(c.field, c.again);
    EXPECT_FALSE(s.modified);
    EXPECT_TRUE(s.solutionValid);
    EXPECT_EQ(m.model->reportMemo(), "report");
    type(c.field, c.again);  // leaving it again changes nothing either
    EXPECT_FALSE(s.modified);
  }
}

TEST_F(Dialog, AChangedInputMarksTheDialModifiedAndBlanksWhatNoLongerMatches) {
  dialog.setChecked("Limite", true);
  type("Lat", "45");
  drawn();
  saved();
  // The clear count is taken before the change, so exactly one clear is expected from it.
  const int clears = m.drawing.clears;
  type("Lat", "46");
  EXPECT_TRUE(s.modified);
  // The title now carries the modified mark, "Helvorf * " in place of "Helvor   ".
  EXPECT_EQ(host.title, "Helvorf * ");
  EXPECT_FALSE(s.solutionValid);
  EXPECT_EQ(m.drawing.clears, clears + 1);
  EXPECT_EQ(m.model->reportMemo(), "");
}

TEST_F(Dialog, TheCurrentInstantBlanksOnlyTheCommandsThatDrawIt) {
  // Command 8 is a command whose drawing does not show the current instant, and command 3 is one
  // whose drawing does, as the checks that follow show.
  s.lastCommand = 8;
  s.testComputed = true;
  drawn();
  saved();
  type("Dadiur", "2/1/2010");
  EXPECT_TRUE(s.modified);
  EXPECT_TRUE(s.solutionValid);  // the complementary computations have no drawing
  EXPECT_TRUE(s.testComputed);   // the test page's points still hold
  s.lastCommand = 3;
  type("Hediur", "13:00");
  EXPECT_FALSE(s.solutionValid);
  // Date1 is not part of the current instant, yet it invalidates the test page's computed points,
  // unlike Dadiur and Hediur above.
  type("Date1", "1/1/2020");
  EXPECT_FALSE(s.testComputed);  // an observation changed
}

TEST_F(Dialog, SouthStoresNegativeLatitudesAndNorthTurnsThemBack) {
  dialog.setChecked("Limite", true);
  // With Sud chosen, the field still shows 45 but the stored latitude is negative.
  dialog.click("Sud");
  type("Lat", "45");
  EXPECT_EQ(s.latitude, -45);
  EXPECT_EQ(dialog.text("Lat"), "45");
  drawn();
  saved();
  // Switching back flips the sign and counts as a change, so the solution and report are blanked.
  dialog.click("Nord");
  EXPECT_EQ(s.latitude, 45);
  EXPECT_TRUE(s.modified);
  EXPECT_FALSE(s.solutionValid);
  EXPECT_EQ(m.model->reportMemo(), "");
  dialog.click("Nord");  // already north: nothing changes
  saved();
  // Unchecking an already unchecked Sud is no change either.
  dialog.setChecked("Sud", false);
  EXPECT_FALSE(s.modified);
}

TEST_F(Dialog, EastAndWestChoicesSignTheLongitudeAndTheDeclination) {
  dialog.setChecked("Hvrai", true);
  // East stores the longitude as a negative value: 2 degrees 30 minutes become -2.5.
  type("Long", "2" + kDeg + "30");
  EXPECT_EQ(s.longitude, -2.5);  // east is negative
  dialog.click("Ouest");
  EXPECT_EQ(s.longitude, 2.5);
  type("DecEd", "20");
  EXPECT_EQ(s.simDeclination, -20);
  // Unchecking Dest checks Douest, so the two work as a pair of exclusive choices, and the
  // declination changes sign.
  dialog.setChecked("Dest", false);
  EXPECT_TRUE(dialog.checked("Douest"));
  EXPECT_EQ(s.simDeclination, 20);
}

// --- The options ---

TEST_F(Dialog, ARectangularDialTakesTheSideAndGivesItBack) {
  type("Cote", "120");
  saved();
  // Moving the side into both rectangle fields keeps the dial's size, so modified stays false.
  dialog.click("Rectg");
  EXPECT_EQ(dialog.text("Coteh"), "120");
  EXPECT_EQ(dialog.text("Cotel"), "120");
  EXPECT_EQ(dialog.text("Cote"), "");
  EXPECT_TRUE(s.heightSet && s.widthSet);
  EXPECT_FALSE(s.sideSet);
  EXPECT_TRUE(dialog.enabled("Coteh") && dialog.windowColour("Coteh"));
  EXPECT_FALSE(dialog.enabled("Cote") || dialog.windowColour("Cote"));
  EXPECT_FALSE(s.modified);

  // Going back gives Cote the side again; the dial spans half the side on each side of the centre,
  // 60 for a side of 120.
  dialog.click("Rectg");
  EXPECT_EQ(dialog.text("Cote"), "120");
  EXPECT_TRUE(s.sideSet);
  EXPECT_EQ(dialog.text("Coteh"), "");
  EXPECT_FALSE(s.heightSet || s.widthSet);
  EXPECT_FALSE(dialog.enabled("Coteh"));
  EXPECT_EQ(s.dialXMax, 60);
  EXPECT_EQ(s.dialYMin, -60);
  EXPECT_FALSE(s.modified);
}

TEST_F(Dialog, UncheckingARectangleMakesTheSquareOfItsWidth) {
  dialog.click("Rectg");
  // Coteh is the height and Cotel the width: the x bounds are ±100 for 200, and the y bounds ±40
  // for 80.
  type("Coteh", "80");
  type("Cotel", "200");
  EXPECT_EQ(s.dialXMin, -100);
  EXPECT_EQ(s.dialYMax, 40);
  drawn();
  saved();
  const int fits = m.drawing.fits;
  // The square takes the width, so the dial grows to ±100 in y. That is a real change: the dial is
  // marked modified, its solution is blanked and the view is fitted once more.
  dialog.click("Rectg");
  EXPECT_EQ(s.dialYMin, -100);
  EXPECT_EQ(s.dialYMax, 100);
  EXPECT_EQ(s.dialXMax, 100);
  EXPECT_TRUE(s.modified);
  EXPECT_FALSE(s.solutionValid);
  EXPECT_EQ(m.drawing.fits, fits + 1);
  EXPECT_EQ(dialog.text("Cote"), "");
}

TEST_F(Dialog, TheFinalShadowCasterStartsAsTheGnomon) {
  type("Gnomon", "75");
  saved();
  // Checking the option copies the gnomon's height and puts the foot at 0, 0, so the dial is
  // unchanged and not marked modified.
  dialog.click("Hautf");
  EXPECT_EQ(dialog.text("Gnomf"), "75");
  EXPECT_EQ(dialog.text("Gnomx"), "0");
  EXPECT_EQ(dialog.text("Gnomy"), "0");
  EXPECT_TRUE(s.finalHeightSet && s.finalXSet && s.finalYSet);
  EXPECT_TRUE(dialog.enabled("Gnomy") && dialog.windowColour("Gnomy"));
  EXPECT_FALSE(s.modified);

  type("Gnomf", "60");
  saved();
  // Without the option, the gnomon's 75 is the final caster again. Because 60 differed, the dial
  // is marked modified.
  dialog.click("Hautf");
  EXPECT_EQ(s.finalGnomonHeight, 75);
  EXPECT_TRUE(s.modified);
  EXPECT_EQ(dialog.text("Gnomf"), "");
  EXPECT_FALSE(s.finalHeightSet || s.finalXSet || s.finalYSet);
  EXPECT_FALSE(dialog.enabled("Gnomf"));
  // Checked again: the final shadow-caster typed before comes back.
  saved();
  dialog.click("Hautf");
  EXPECT_EQ(dialog.text("Gnomf"), "60");
  EXPECT_EQ(s.finalGnomonHeight, 60);
  EXPECT_TRUE(s.modified);
  // Unchanged caster: unchecking changes nothing.
  type("Gnomf", "75");
  saved();
  dialog.click("Hautf");
  EXPECT_FALSE(s.modified);
}

TEST_F(Dialog, RetypingTheGnomonLeavesAFinalShadowCasterOfItsOwnAsItIs) {
  type("Gnomon", "30");
  EXPECT_EQ(s.finalGnomonHeight, 30);  // no final caster of its own: the gnomon is the one
  dialog.click("Hautf");
  EXPECT_EQ(dialog.text("Gnomf"), "30");
  // While Hautf is checked, the final caster keeps its own 30 and only gnomonHeight follows the
  // typing.
  type("Gnomon", "25");
  EXPECT_EQ(s.gnomonHeight, 25);
  EXPECT_EQ(s.finalGnomonHeight, 30);
  EXPECT_EQ(dialog.text("Gnomf"), "30");
  // Without it again, the gnomon is the final caster once more.
  dialog.click("Hautf");
  EXPECT_EQ(s.finalGnomonHeight, 25);
  type("Gnomon", "40");
  EXPECT_EQ(s.finalGnomonHeight, 40);
}

// Unchecking an option box empties its fields; checking it again gives back what they
// held, read as if typed, the side of an angle included.
TEST_F(Dialog, CheckingAnOptionAgainGivesBackItsValues) {
  dialog.click("Limite");
  // Angles with minutes come back as typed: 43 degrees 36 minutes read as 43.6, negative once Sud
  // is restored.
  type("Lat", "43" + kDeg + "36'");
  dialog.click("Sud");
  dialog.click("Mijou");
  type("MiJour", "12:10");
  // Unchecking Mijou empties MiJour, and checking it again reads the held 12:10 as if typed, which
  // fills Amijour.
  dialog.click("Mijou");
  EXPECT_EQ(dialog.text("MiJour"), "");
  dialog.click("Mijou");
  EXPECT_EQ(dialog.text("MiJour"), "12:10");
  EXPECT_EQ(dialog.text("Amijour"), "12:10:00");
  EXPECT_TRUE(s.midDaySet);

  dialog.click("Locc");  // unticks the mid-day, which keeps its time
  type("Long", "1" + kDeg + "26");
  dialog.click("Ouest");
  type("FusHor", "-5:45");
  // Unchecking Locc empties Long and resets the side to Est; checking it again brings back both
  // the text and the Ouest choice.
  dialog.click("Locc");
  EXPECT_EQ(dialog.text("Long"), "");
  EXPECT_TRUE(dialog.checked("Est"));
  dialog.click("Locc");
  EXPECT_EQ(dialog.text("Long"), "1" + kDeg + "26");
  EXPECT_TRUE(dialog.checked("Ouest"));
  // One degree and 26 minutes: 1 + 26/60, compared with a tolerance.
  EXPECT_NEAR(s.longitude, 1 + 26.0 / 60, 1e-12);
  EXPECT_EQ(dialog.text("FusHor"), "-5:45");
  EXPECT_EQ(s.timeZone, -5.75);
  EXPECT_TRUE(s.longitudeSet && s.timeZoneSet);

  dialog.click("Limite");
  EXPECT_EQ(dialog.text("Lat"), "");
  EXPECT_TRUE(dialog.checked("Nord"));
  drawn();
  saved();
  dialog.click("Limite");
  EXPECT_EQ(dialog.text("Lat"), "43" + kDeg + "36'");
  EXPECT_TRUE(dialog.checked("Sud"));
  EXPECT_EQ(s.latitude, -43.6);
  EXPECT_TRUE(s.latitudeSet);
  EXPECT_TRUE(s.modified);
  EXPECT_FALSE(s.solutionValid);

  // Locc is unchecked here, and Hvrai then opens the same longitude group with the held values.
  dialog.click("Locc");  // the solar hours option shares the longitude group
  dialog.click("Hvrai");
  EXPECT_EQ(dialog.text("Long"), "1" + kDeg + "26");
  EXPECT_EQ(dialog.text("FusHor"), "-5:45");
}

// Only the user's click gives values back: a group the program opens (a refused command
// ticking the place) starts empty, and a new dial forgets what the old one's groups held.
TEST_F(Dialog, OnlyTheUsersClickGivesValuesBack) {
  dialog.click("Limite");
  type("Lat", "45");
  dialog.click("Limite");
  // setChecked opens the group without restoring, so Lat stays empty.
  dialog.setChecked("Limite", true);
  EXPECT_EQ(dialog.text("Lat"), "");

  type("Lat", "45");
  dialog.click("Limite");
  s.modified = false;  // nothing to save first
  // A new dial drops the held values, so the next click opens Lat empty.
  m.model->Nouveau1Click();
  dialog.click("Limite");
  EXPECT_EQ(dialog.text("Lat"), "");
  EXPECT_FALSE(s.latitudeSet);
}

TEST_F(Dialog, TheGnomonFootMustStayOnTheDial) {
  type("Cote", "100");
  type("Gnomon", "50");
  dialog.click("Hautf");
  // Side 100 lets the foot reach 50 from the centre; an x of 30 is inside, so no box appears.
  type("Gnomx", "30");
  EXPECT_TRUE(host.boxes.empty());
  // Side 50 puts the edge at 25, short of the foot's 30. The side is refused with an error box,
  // and the field empties.
  type("Cote", "50");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Erreur...");
  EXPECT_EQ(host.boxes[0].text, kFootMessage);
  EXPECT_EQ(host.boxes[0].icon, MsgIcon::Error);
  EXPECT_EQ(host.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(host.boxes[0].helpContext, 8);
  EXPECT_EQ(dialog.text("Cote"), "");
  EXPECT_FALSE(s.sideSet);
  // Side 60 puts the edge at exactly 30, which the foot may touch, so it is accepted.
  type("Cote", "60");
  EXPECT_EQ(host.boxes.size(), 1u);
  EXPECT_TRUE(s.sideSet);

  type("Gnomy", "31");  // beyond 60 / 2
  EXPECT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(dialog.text("Gnomy"), "");
  // A refused foot coordinate is no foot: it does not refuse the next size.
  type("Cote", "40");
  EXPECT_EQ(host.boxes.size(), 3u);  // Gnomx 30 still counts
  type("Gnomx", "0");
  type("Cote", "40");
  EXPECT_EQ(host.boxes.size(), 3u);
  EXPECT_TRUE(s.sideSet);
}

TEST_F(Dialog, TheFootOfARectangularDialIsCheckedOnEachSide) {
  dialog.click("Rectg");
  dialog.click("Hautf");
  // With no width typed yet, any x is accepted.
  type("Gnomx", "70");  // no width yet: nothing to check against
  EXPECT_TRUE(s.finalXSet);
  // Width 100 puts the edge at 50, short of the foot's 70, so it is refused. Width 140 puts it at
  // 70 and passes.
  type("Cotel", "100");
  EXPECT_EQ(dialog.text("Cotel"), "");
  EXPECT_EQ(host.boxes.size(), 1u);
  type("Cotel", "140");
  type("Coteh", "20");  // the foot's y is 0
  EXPECT_TRUE(s.widthSet && s.heightSet);
  // Height 20 puts the top edge at 10, so a y of 11 is refused.
  type("Gnomy", "11");
  EXPECT_EQ(dialog.text("Gnomy"), "");
  EXPECT_EQ(host.boxes.size(), 2u);
}

TEST_F(Dialog, LimitingOpensThePlaceAndItsTwoExclusiveChoices) {
  // Checking Limite opens Lat and both exclusive choices, enables the Horizon1 display and marks
  // the dial modified.
  dialog.click("Limite");
  EXPECT_TRUE(dialog.enabled("Lat") && dialog.windowColour("Lat"));
  EXPECT_TRUE(dialog.enabled("Mijou") && dialog.enabled("Locc"));
  EXPECT_TRUE(s.display.Horizon1.enabled);
  EXPECT_TRUE(s.modified);

  dialog.click("Mijou");
  EXPECT_TRUE(dialog.enabled("MiJour"));
  EXPECT_TRUE(s.display.Refrac1.enabled);
  type("MiJour", "12:10");
  EXPECT_EQ(dialog.text("Amijour"), "12:10:00");
  // Choosing Locc unchecks Mijou and clears its field, label and flag; Refrac1 stays enabled.
  dialog.click("Locc");
  EXPECT_FALSE(dialog.checked("Mijou"));
  EXPECT_EQ(dialog.text("MiJour"), "");
  EXPECT_EQ(dialog.text("Amijour"), "");
  EXPECT_FALSE(s.midDaySet);
  EXPECT_TRUE(dialog.enabled("Long") && dialog.enabled("FusHor"));
  EXPECT_TRUE(s.display.Refrac1.enabled);

  type("Long", "3");
  dialog.click("Ouest");
  type("FusHor", "1");
  // The reverse choice clears the longitude and time zone the same way and puts the side back to
  // Est.
  dialog.click("Mijou");
  EXPECT_FALSE(dialog.checked("Locc"));
  EXPECT_EQ(dialog.text("Long"), "");
  EXPECT_EQ(dialog.text("FusHor"), "");
  EXPECT_FALSE(s.longitudeSet || s.timeZoneSet);
  EXPECT_TRUE(dialog.checked("Est"));
  EXPECT_FALSE(dialog.enabled("Long"));

  type("Lat", "45");
  dialog.click("Sud");
  // Unchecking Limite closes everything under it: latitude, both choices and their displays.
  dialog.click("Limite");
  EXPECT_EQ(dialog.text("Lat"), "");
  EXPECT_FALSE(s.latitudeSet);
  EXPECT_TRUE(dialog.checked("Nord"));
  EXPECT_FALSE(dialog.checked("Mijou") || dialog.enabled("Mijou"));
  EXPECT_FALSE(dialog.checked("Locc") || dialog.enabled("Locc"));
  EXPECT_FALSE(s.display.Horizon1.enabled);
  EXPECT_FALSE(s.display.Refrac1.enabled);
  EXPECT_FALSE(dialog.enabled("Lat"));
}

TEST_F(Dialog, SolarHoursKeepTheLongitudeGroupOpen) {
  // Solar hours open the longitude group alone, without Locc, and disable the two season displays.
  dialog.click("Hvrai");
  EXPECT_TRUE(dialog.enabled("Long"));
  EXPECT_FALSE(dialog.checked("Locc"));
  EXPECT_FALSE(s.display.HiverPrintemps1.enabled || s.display.EteAutomne1.enabled);
  type("Long", "2");
  type("FusHor", "1");
  // With solar hours on, checking Limite also checks Locc.
  dialog.click("Limite");  // with solar hours, limiting takes the complete location
  EXPECT_TRUE(dialog.checked("Locc"));
  // Unchecking Locc leaves the longitude open and filled, because Hvrai still needs it.
  dialog.click("Locc");
  EXPECT_TRUE(dialog.enabled("Long"));
  EXPECT_EQ(dialog.text("Long"), "2");
  dialog.click("Ouest");
  // Only unchecking Hvrai as well clears the group and brings the season displays back.
  dialog.click("Hvrai");
  EXPECT_EQ(dialog.text("Long"), "");
  EXPECT_EQ(dialog.text("FusHor"), "");
  EXPECT_TRUE(dialog.checked("Est"));
  EXPECT_FALSE(dialog.enabled("Long"));
  EXPECT_TRUE(s.display.HiverPrintemps1.enabled && s.display.EteAutomne1.enabled);
}

TEST_F(Dialog, DisabledOptionsDoNotReactToClicks) {
  // Mijou and Sud are disabled at start, so a user's click leaves them unchecked.
  dialog.click("Mijou");
  EXPECT_FALSE(dialog.checked("Mijou"));
  dialog.click("Sud");  // inside the closed latitude group
  EXPECT_FALSE(dialog.checked("Sud"));
  dialog.setChecked("Sud", true);  // the program still can
  EXPECT_TRUE(dialog.checked("Sud"));
}

TEST_F(Dialog, TheClockTypeSetsTheOffsetOfTheCurrentInstant) {
  saved();
  // The clock type is read when the combo box is left; item 1 gives an offset of minus one hour,
  // as a fraction of a day.
  dialog.setItemIndex(1);
  dialog.runExit("TypeHeure");
  EXPECT_DOUBLE_EQ(s.clockOffset, -1.0 / 24);
  EXPECT_TRUE(s.modified);
  // An index of -1 does not change the offset; the exit puts the list back on item 1, the last
  // valid item.
  dialog.setItemIndex(-1);  // a text typed into the combo box
  dialog.TypeHeureExit();
  EXPECT_EQ(dialog.itemIndex(), 1);
  dialog.setItemIndex(2);
  dialog.TypeHeureExit();
  EXPECT_DOUBLE_EQ(s.clockOffset, 1.0 / 24);
  saved();
  // Leaving again on the same item is no change. The offset still differs from a new dial's, so
  // the dial holds information.
  dialog.TypeHeureExit();
  EXPECT_FALSE(s.modified);
  EXPECT_TRUE(dialog.hasInformation(false));
}

TEST_F(Dialog, TheProgramFocusesOnlyAFieldOfThePageShownInTheActiveDialog) {
  // Until the dialog is shown and active, the program moves no focus.
  dialog.click("Rectg");  // the dialog is not the active window
  EXPECT_TRUE(host.focused.empty());
  EXPECT_EQ(dialog.focusedControl(), "");
  dialog.click("Rectg");
  dialog.show(kPageDial);
  // With the page shown, checking Rectg focuses Coteh, the first rectangle field.
  dialog.click("Rectg");
  EXPECT_EQ(dialog.focusedControl(), "Coteh");
  EXPECT_EQ(host.focused.back(), "Coteh");
  dialog.selectPage(kPageMisc);
  // Selecting another page does not move the focus set before.
  dialog.click("Hautf");
  EXPECT_EQ(dialog.focusedControl(), "Coteh");
  dialog.selectPage(kPageTest);  // hidden: the page stays
  EXPECT_EQ(dialog.activePage(), kPageMisc);
}

TEST_F(Dialog, HelpFollowsTheFocusedControlThenThePage) {
  // The help context comes from the page until a control is entered; from then on, the entered
  // control sets it.
  EXPECT_EQ(dialog.helpContext(), 1);
  dialog.selectPage(kPagePlace);
  EXPECT_EQ(dialog.helpContext(), 3);
  dialog.enterControl("Carreau");
  EXPECT_EQ(dialog.helpContext(), 9);
  dialog.selectPage(kPageMisc);
  dialog.enterControl("IncEd");
  EXPECT_EQ(dialog.helpContext(), 5);
  dialog.enterControl("Dadiur");
  EXPECT_EQ(dialog.helpContext(), 6);
  dialog.selectPage(kPageDial);
  dialog.enterControl("Gnomx");
  EXPECT_EQ(dialog.helpContext(), 8);
}

TEST_F(Dialog, LeavingTheDialogCommitsTheFieldBeingEdited) {
  dialog.enterControl("Gnomon");
  // setText alone does not commit, so the gnomon is still unset until the form is deactivated.
  dialog.setText("Gnomon", "40");
  EXPECT_FALSE(s.gnomonHeightSet);
  dialog.FormDeactivate();
  EXPECT_TRUE(s.gnomonHeightSet);
  EXPECT_EQ(s.gnomonHeight, 40);
  // The combo box is committed the same way: its item becomes the clock offset.
  dialog.enterControl("TypeHeure");
  dialog.setItemIndex(2);
  dialog.FormDeactivate();
  EXPECT_DOUBLE_EQ(s.clockOffset, 1.0 / 24);
}

TEST_F(Dialog, TestPageFieldsStoreRadiansAndWholeZones) {
  saved();
  // The test page stores angles in radians: 90 becomes pi/2.
  type("Edit20", "90");
  EXPECT_DOUBLE_EQ(s.testLongitude, std::numbers::pi / 2);
  type("Edit21", "abc");
  EXPECT_EQ(dialog.text("Edit21"), "");
  EXPECT_EQ(s.testLatitude, 0);
  type("Edit22", "-5");
  EXPECT_EQ(s.testTimeZone, -5);
  // Edit22 takes whole zones only. A refused 1.5 leaves 0 here, unlike FusHor, which keeps the
  // number it read.
  type("Edit22", "1.5");
  EXPECT_EQ(dialog.text("Edit22"), "");
  EXPECT_EQ(s.testTimeZone, 0);
  type("Edit25", "2");
  EXPECT_EQ(s.testDecimals, 2);
  type("Edit26", "-90");
  EXPECT_DOUBLE_EQ(s.testRotation, -std::numbers::pi / 2);
  // The test page's fields count only when hasInformation is asked with true, and they never mark
  // the dial modified.
  EXPECT_FALSE(s.modified);
  EXPECT_FALSE(dialog.hasInformation(false));
  EXPECT_TRUE(dialog.hasInformation(true));
}

TEST_F(Dialog, InformationWorthSavingIsAnyInputBeyondTheNewDial) {
  const std::function<void(DialogModel&, Model&)> changes[] = {
      [](DialogModel& d, Model&) { d.enterText("Cote", "10"); },
      [](DialogModel& d, Model&) { d.enterText("Gnomon", "10"); },
      [](DialogModel& d, Model&) { d.enterText("Mesy2", "0"); },
      [](DialogModel& d, Model&) { d.enterText("Carreau", "40"); },
      [](DialogModel& d, Model&) { d.enterText("Hediur", "12:00"); },  // another text, same time
      [](DialogModel& d, Model&) { d.enterText("RotEd", "0"); },
      [](DialogModel& d, Model&) {
        d.setChecked("Limite", true);
        d.enterText("Lat", "0");
      },
      [](DialogModel&, Model& model) { model.editComments("Mur sud"); },
  };
  // Each change runs on its own fresh StartedModel, so no change can lend information to the next.
  for (const auto& change : changes) {
    StartedModel fresh;
    change(fresh.dialog(), *fresh.model);
    EXPECT_TRUE(fresh.dialog().hasInformation(false));
  }
  // Rectg, Limite and Hvrai alone add no values, but Hautf fills in the final caster's height and
  // its foot at 0, 0.
  StartedModel options;
  options.dialog().click("Rectg");
  options.dialog().click("Limite");
  options.dialog().click("Hvrai");
  EXPECT_FALSE(options.dialog().hasInformation(false));  // these options alone are no data
  options.dialog().click("Hautf");                       // the final caster's foot is given: 0, 0
  EXPECT_TRUE(options.dialog().hasInformation(false));
}

TEST_F(Dialog, TitlesNameTheCurrentFile) {
  s.currentFileName = "/home/u/Mes cadrans/sud.hvd";
  // The title shows only the file's name, without its folder.
  EXPECT_EQ(windowTitle(m.model->dial().catalog, false, s.currentFileName), "Helvor   sud.hvd");
  m.model->markModified();
  EXPECT_TRUE(s.modified);
  EXPECT_EQ(host.title, "Helvorf * sud.hvd");
  s.modified = false;
  m.model->editComments("Mur sud");
  EXPECT_TRUE(s.modified);
}

TEST_F(Dialog, LanguageTextsReplaceCaptionsHintsAndItems) {
  EXPECT_EQ(dialog.caption("Button1"), "C&alculer");
  EXPECT_EQ(dialog.hint("Button1"), "Raccourci : Ctrl+M");
  EXPECT_EQ(dialog.caption("TabSheet4"), "&Lieu");
  // Language text 13 replaces the captions of Label7 and Label21 but not of Label16.
  dialog.setLanguageText(13, "Date:");
  EXPECT_EQ(dialog.caption("Label7"), "Date:");
  EXPECT_EQ(dialog.caption("Label21"), "Date:");
  EXPECT_EQ(dialog.caption("Label16"), "Date");
  dialog.setLanguageText(47, "Format: dd/mm/yyyy");
  // One text sets the hint of all three date fields.
  for (const char* f : {"Date1", "Date2", "Dadiur"}) EXPECT_EQ(dialog.hint(f), "Format: dd/mm/yyyy");
  dialog.setLanguageText(41, "Summer time");
  EXPECT_EQ(dialog.typeHeureItem(1), "Summer time");
  EXPECT_EQ(dialog.typeHeureItem(0), "Heure de mesure du cadran");
  // An index with no text, 51 or -1, changes nothing, so Form2 keeps its caption.
  dialog.setLanguageText(51, "nothing");  // no such text: nothing changes
  dialog.setLanguageText(-1, "nothing");
  EXPECT_EQ(dialog.caption("Form2"), "Saisies");
}

TEST_F(Dialog, TheDataFileReachesFieldsOptionsAndMemosByName) {
  // DialogAccess is how a data file reaches fields, option boxes and memos by name, running the
  // same exit handlers as the user.
  DialogAccess& access = dialog;
  access.setText("Gnomon", "33");
  access.runExit("Gnomon");
  EXPECT_EQ(s.gnomonHeight, 33);
  access.setChecked("Limite", true);
  EXPECT_TRUE(access.checked("Limite"));
  EXPECT_TRUE(dialog.enabled("Lat"));
  access.setCommentLines({"Mur sud", "2 m"});
  // The comment lines are joined with a CRLF pair.
  EXPECT_EQ(m.model->comments(), "Mur sud\r\n2 m");
  EXPECT_EQ(access.commentLines(), (std::vector<std::string>{"Mur sud", "2 m"}));
  // A name with no control is ignored: it holds no text and is never checked.
  access.setText("Nothing", "1");
  access.runExit("Nothing");
  access.setChecked("Nothing", true);
  EXPECT_EQ(access.text("Nothing"), "");
  EXPECT_FALSE(access.checked("Nothing"));
  access.showMainWindow();
  EXPECT_EQ(m.drawing.mainWindowShown, 1);
}

}  // namespace
}  // namespace helvor
