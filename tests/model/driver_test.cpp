#include "ui/model/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "model_fixture.h"

namespace helvor {
namespace {

using test::StartedModel;

const std::string kDeg = "\xC2\xB0";
constexpr double kQuarterTurn = std::numbers::pi / 4;

// A horizontal dial at latitude 45° N on the day of the March equinox, with a 100 mm
// gnomon: at noon the sun stands 45° high in the south and the shadow tip lies 100 mm to
// the north; three hours later (hour angle 45°) the sun is 30° high, its direction in
// (east, north, up) is (-sin 45°, -1/2, 1/2) and the tip lies at (141.4, 100).
void typeEquinoxObservations(StartedModel& m) {
  m.type("Cote", "300");
  m.type("Gnomon", "100");
  m.type("Date1", "20/03/2024");
  m.type("Heure1", "12:00");
  m.type("Mesx1", "0");
  m.type("Mesy1", "100");
  m.type("Date2", "20/03/2024");
  m.type("Heure2", "15:00");
  m.type("Mesx2", "141.42");
  m.type("Mesy2", "100");
}

// A place and a simulated plane: horizontal, at latitude 45° N, 2° east, zone time + 1 h.
void typeHorizontalPlaneAtTheSamePlace(StartedModel& m) {
  m.dialog().click("Limite");
  m.type("Lat", "45");
  m.dialog().click("Locc");
  m.type("Long", "2");
  m.type("FusHor", "1");
  m.type("DecEd", "0");
  m.type("IncEd", "0");
  m.type("RotEd", "0");
}

// Runs the last command on an incomplete dial and checks that it stops on the missing
// input: its message, page and field, a blank drawing and report, no computation.
void expectRefused(StartedModel& m, int code, const std::string& message, int help, int page,
                   const std::string& focus) {
  DialState& s = m.state();
  EXPECT_EQ(m.model->driver().missingInput().code, code);
  m.host.clear();
  const int clears = m.drawing.clears;
  const std::size_t draws = m.drawing.draws.size();
  const int solves = m.engine.solves, simulations = m.engine.simulations;
  s.solutionValid = true;
  m.model->workspace().setReportMemo("old report");
  EXPECT_FALSE(m.model->computeAndDraw());
  ASSERT_EQ(m.host.boxes.size(), 1u);
  EXPECT_EQ(m.host.boxes[0].caption, "Erreur...");
  EXPECT_EQ(m.host.boxes[0].text, message);
  EXPECT_EQ(m.host.boxes[0].icon, MsgIcon::Error);
  EXPECT_EQ(m.host.boxes[0].helpContext, help);
  ASSERT_FALSE(m.host.dialogPages.empty());
  EXPECT_EQ(m.host.dialogPages.back(), page);
  if (page >= 0) {
    EXPECT_EQ(m.dialog().activePage(), page);
  }
  EXPECT_TRUE(m.dialog().visible());
  EXPECT_EQ(m.dialog().focusedControl(), focus);
  EXPECT_EQ(m.drawing.clears, clears + 1);
  EXPECT_FALSE(s.solutionValid);
  EXPECT_EQ(m.model->reportMemo(), "");
  EXPECT_EQ(m.drawing.draws.size(), draws);
  EXPECT_EQ(m.engine.solves, solves);
  EXPECT_EQ(m.engine.simulations, simulations);
}

class Commands : public test::StartedModelTest {};

TEST_F(Commands, WithEveryFieldEmptyTheDialsGeometryIsAskedFirst) {
  dialog.Button1Click();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Donner la géométrie du cadran");
  EXPECT_EQ(host.boxes[0].helpContext, 1);
  EXPECT_EQ(host.dialogPages, std::vector<int>{kPageDial});
  EXPECT_EQ(host.focused, std::vector<std::string>{"Cote"});
  EXPECT_EQ(m.engine.solves, 0);
}

struct CheckCase {
  int code;
  std::function<void(DialogModel&)> remove;
  std::string message;
  int help;
  int page;
  std::string focus;
};

TEST_F(Commands, SolvingNamesTheFirstMissingInputOfTheShadowPoints) {
  const CheckCase cases[] = {
      {11, [](DialogModel& d) { d.enterText("Cote", ""); }, "Donner la géométrie du cadran", 1, 0, "Cote"},
      {12,
       [](DialogModel& d) {
         d.click("Rectg");
         d.enterText("Coteh", "");
       },
       "Donner la géométrie du cadran", 1, 0, "Coteh"},
      {13,
       [](DialogModel& d) {
         d.click("Rectg");
         d.enterText("Cotel", "");
       },
       "Donner la géométrie du cadran", 1, 0, "Cotel"},
      {14, [](DialogModel& d) { d.enterText("Gnomon", ""); }, "Donner la géométrie du cadran", 1, 0,
       "Gnomon"},
      {15,
       [](DialogModel& d) {
         d.click("Hautf");
         d.enterText("Gnomf", "");
       },
       "Donner la géométrie du cadran", 1, 0, "Gnomf"},
      {16,
       [](DialogModel& d) {
         d.click("Hautf");
         d.enterText("Gnomx", "");
       },
       "Donner la géométrie du cadran", 1, 0, "Gnomx"},
      {17,
       [](DialogModel& d) {
         d.click("Hautf");
         d.enterText("Gnomy", "");
       },
       "Donner la géométrie du cadran", 1, 0, "Gnomy"},
      {21, [](DialogModel& d) { d.enterText("Date1", ""); }, "Définir l'instant 1", 2, 1, "Date1"},
      {22, [](DialogModel& d) { d.enterText("Heure1", ""); }, "Définir l'instant 1", 2, 1, "Heure1"},
      {23, [](DialogModel& d) { d.enterText("Mesx1", ""); }, "Donner la position du point d'ombre 1", 2, 1,
       "Mesx1"},
      {24, [](DialogModel& d) { d.enterText("Mesy1", ""); }, "Donner la position du point d'ombre 1", 2, 1,
       "Mesy1"},
      {31, [](DialogModel& d) { d.enterText("Date2", ""); }, "Définir l'instant 2", 2, 2, "Date2"},
      {32, [](DialogModel& d) { d.enterText("Heure2", "x"); }, "Définir l'instant 2", 2, 2, "Heure2"},
      {33, [](DialogModel& d) { d.enterText("Mesx2", ""); }, "Donner la position du point d'ombre 2", 2, 2,
       "Mesx2"},
      {34, [](DialogModel& d) { d.enterText("Mesy2", ""); }, "Donner la position du point d'ombre 2", 2, 2,
       "Mesy2"},
      {41, [](DialogModel& d) { d.click("Limite"); }, "Compléter les champs activés", 3, 3, "Lat"},
      {42,
       [](DialogModel& d) {
         d.click("Limite");
         d.enterText("Lat", "45");
         d.click("Mijou");
       },
       "Compléter les champs activés", 3, 3, "MiJour"},
      {43, [](DialogModel& d) { d.click("Hvrai"); }, "Compléter les champs activés", 3, 3, "Long"},
      {44,
       [](DialogModel& d) {
         d.click("Hvrai");
         d.enterText("Long", "2");
       },
       "Compléter les champs activés", 3, 3, "FusHor"},
      {51, [](DialogModel& d) { d.enterText("Dadiur", ""); }, "Définir l'instant courant", 13, 4, "Dadiur"},
      {52, [](DialogModel& d) { d.enterText("Hediur", ""); }, "Définir l'instant courant", 13, 4, "Hediur"},
      {61, [](DialogModel& d) { d.enterText("Carreau", ""); }, "Donner la taille des carreaux", 9, -1,
       "Carreau"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.code);
    StartedModel fresh;
    typeEquinoxObservations(fresh);
    c.remove(fresh.dialog());
    fresh.state().lastCommand = 1;
    // Only the simulated plane's commands tick the place's options themselves.
    const bool limits = fresh.dialog().checked("Limite"), zoneClock = fresh.dialog().checked("Locc");
    expectRefused(fresh, c.code, c.message, c.help, c.page, c.focus);
    EXPECT_EQ(fresh.dialog().checked("Limite"), limits);
    EXPECT_EQ(fresh.dialog().checked("Locc"), zoneClock);
  }
}

// A dial for the commands of the simulated plane: its size and gnomon, the two instants,
// the place and the plane.
void typeSimulation(StartedModel& m) {
  m.type("Cote", "400");
  m.type("Gnomon", "50");
  m.type("Date1", "20/03/2024");
  m.type("Heure1", "10:00");
  m.type("Date2", "20/03/2024");
  m.type("Heure2", "14:00");
  typeHorizontalPlaneAtTheSamePlace(m);
}

TEST_F(Commands, TheSimulatedPlaneNamesItsOwnMissingInputs) {
  const CheckCase tracing[] = {
      {14, [](DialogModel& d) { d.enterText("Gnomon", ""); }, "Donner la géométrie du cadran", 5, 0,
       "Gnomon"},
      {15,
       [](DialogModel& d) {
         d.click("Hautf");
         d.enterText("Gnomon", "");  // the final caster's height is what counts here
         d.enterText("Gnomf", "");
       },
       "Donner la géométrie du cadran", 5, 0, "Gnomf"},
      {53, [](DialogModel& d) { d.enterText("DecEd", "200"); }, "Compléter les données de simulation", 5, 4,
       "DecEd"},
      {54, [](DialogModel& d) { d.enterText("IncEd", ""); }, "Compléter les données de simulation", 5, 4,
       "IncEd"},
      {55, [](DialogModel& d) { d.enterText("RotEd", ""); }, "Compléter les données de simulation", 5, 4,
       "RotEd"},
      {51, [](DialogModel& d) { d.enterText("Dadiur", "0/0"); }, "Définir l'instant courant", 13, 4,
       "Dadiur"},
  };
  for (const CheckCase& c : tracing) {
    SCOPED_TRACE(c.code);
    StartedModel fresh;
    typeSimulation(fresh);
    c.remove(fresh.dialog());
    fresh.state().lastCommand = 3;
    expectRefused(fresh, c.code, c.message, c.help, c.page, c.focus);
  }
  const CheckCase simulating[] = {
      {21, [](DialogModel& d) { d.enterText("Date1", ""); }, "Définir l'instant 1", 5, 1, "Date1"},
      {32, [](DialogModel& d) { d.enterText("Heure2", ""); }, "Définir l'instant 2", 5, 2, "Heure2"},
  };
  for (const CheckCase& c : simulating) {
    SCOPED_TRACE(c.code);
    StartedModel fresh;
    typeSimulation(fresh);
    c.remove(fresh.dialog());
    fresh.state().lastCommand = 2;
    expectRefused(fresh, c.code, c.message, c.help, c.page, c.focus);
  }
}

TEST_F(Commands, TheSimulatedPlaneNeedsTheWholePlaceAndTicksItsOptions) {
  typeSimulation(m);
  dialog.click("Limite");  // empties the latitude, the longitude and the zone
  EXPECT_FALSE(dialog.checked("Locc"));
  s.lastCommand = 3;
  expectRefused(m, 41, "Donner la localisation complète", 5, kPagePlace, "Lat");
  EXPECT_TRUE(dialog.checked("Limite"));
  EXPECT_TRUE(dialog.checked("Locc"));
  m.type("Lat", "45");
  expectRefused(m, 43, "Donner la localisation complète", 5, kPagePlace, "Long");
  m.type("Long", "2");
  dialog.click("Locc");  // unticked again: the zone is asked for and the option ticked
  m.type("Lat", "45");
  EXPECT_EQ(m.model->driver().missingInput().code, 43);
  m.type("Long", "2");
  expectRefused(m, 44, "Donner la localisation complète", 5, kPagePlace, "FusHor");
  EXPECT_TRUE(dialog.checked("Locc"));
  m.type("FusHor", "1");
  EXPECT_TRUE(m.model->computeAndDraw());
  EXPECT_EQ(m.engine.orientations, 1);
}

TEST_F(Commands, SolarHourDataAreTakenForTheCompleteLocation) {
  StartedModel core(true);
  typeSimulation(core);
  DialogModel& d = core.dialog();
  d.click("Hvrai");
  d.click("Mijou");  // the mid-day choice unticks the complete location; solar hours keep the place
  EXPECT_FALSE(d.checked("Locc"));
  EXPECT_TRUE(core.state().longitudeSet && core.state().timeZoneSet);
  d.show(kPageMisc);
  core.host.clear();
  d.SimulClick();
  ASSERT_EQ(core.host.boxes.size(), 1u);
  EXPECT_EQ(core.host.boxes[0].text,
            "Utilisation des données 'Heures solaires' pour la localisation complète");
  EXPECT_EQ(core.host.boxes[0].helpContext, 5);
  EXPECT_EQ(core.host.dialogPages.back(), kPagePlace);
  EXPECT_TRUE(d.checked("Locc"));
  EXPECT_FALSE(d.checked("Mijou"));
  EXPECT_TRUE(core.drawing.draws.empty());

  core.host.clear();
  d.SimulClick();
  EXPECT_TRUE(core.host.boxes.empty());
  ASSERT_EQ(core.drawing.draws.size(), 1u);
  // The simulated shadows went through the shadow fields and their handlers.
  EXPECT_FALSE(d.text("Mesx1").empty());
  EXPECT_FALSE(d.text("Mesy2").empty());
  EXPECT_TRUE(core.state().shadowXSet[1] && core.state().shadowYSet[2]);
  // A horizontal plane at latitude 45°: the pole stands 45° from its normal.
  EXPECT_NEAR(core.state().orientBeta, kQuarterTurn, 0.005);
  EXPECT_EQ(core.state().reportSection[0], "   ** Simulation **\r\n\r\n");
}

TEST_F(Commands, ADialTypedFieldByFieldIsSolvedAndDrawn) {
  StartedModel core(true);
  typeEquinoxObservations(core);
  core.dialog().show(kPagePoint2);
  core.dialog().enterControl("Mesy2");
  core.dialog().setText("Mesy2", "100");  // typed, not yet left: the button commits it
  core.dialog().Button1Click();
  EXPECT_TRUE(core.host.boxes.empty()) << core.host.boxes[0].text;
  ASSERT_EQ(core.drawing.draws.size(), 1u);
  EXPECT_TRUE(core.drawing.draws[0].text);
  EXPECT_TRUE(core.drawing.draws[0].show);
  EXPECT_FALSE(core.drawing.draws[0].highlight);
  EXPECT_TRUE(core.state().solutionValid);
  EXPECT_NEAR(core.state().orientBeta, kQuarterTurn, 0.01);
  EXPECT_EQ(core.state().reportSection[0], "");
  EXPECT_EQ(core.state().lastCommand, 1);
}

TEST_F(Commands, CommandOneNeedsThePlaceOnlyWhenAnOptionAsksForIt) {
  typeEquinoxObservations(m);
  m.model->runCommand(Command::Solve);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(m.engine.solves, 1);
  EXPECT_EQ(m.drawing.draws.size(), 1u);
}

TEST_F(Commands, RunningTheLastCommandAgainOnlyRedraws) {
  typeEquinoxObservations(m);
  m.model->runCommand(Command::Solve);
  EXPECT_TRUE(m.model->computeAndDraw());
  EXPECT_EQ(m.engine.solves, 1);
  EXPECT_EQ(m.drawing.draws.size(), 2u);
  m.model->runCommand(Command::Solve);  // a command always solves anew
  EXPECT_EQ(m.engine.solves, 2);
  m.type("Heure2", "15:30");  // an input of the solution changed
  EXPECT_FALSE(s.solutionValid);
  EXPECT_TRUE(m.model->computeAndDraw());
  EXPECT_EQ(m.engine.solves, 3);
}

TEST_F(Commands, AFailedSolutionDrawsNothing) {
  typeEquinoxObservations(m);
  m.engine.solveAnswer = false;
  m.model->runCommand(Command::Solve);
  EXPECT_TRUE(m.drawing.draws.empty());
  EXPECT_FALSE(s.solutionValid);
  typeSimulation(m);
  m.engine.simulateAnswer = false;
  m.model->runCommand(Command::Simulate);
  EXPECT_EQ(m.engine.solves, 1);
  EXPECT_TRUE(m.drawing.draws.empty());
}

TEST_F(Commands, TracingDrawsTheGivenPlaneWithItsHeading) {
  typeSimulation(m);
  dialog.click("Hautf");
  m.type("Gnomf", "60");
  m.type("Gnomon", "");  // command 3 draws the final caster: no gnomon needed
  s.drawingFocused = true;
  dialog.CaldirClick();
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(m.engine.orientations, 1);
  ASSERT_EQ(m.drawing.draws.size(), 1u);
  EXPECT_TRUE(m.drawing.draws[0].highlight);
  EXPECT_EQ(s.reportSection[0], "   ** Tracé (simulation) **\r\n\r\n");
}

TEST_F(Commands, ComplementaryComputationsReplaceTheDrawingByText) {
  s.solutionValid = true;
  m.model->runCommand(Command::Complementary);  // no input is checked
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(m.engine.complementaries, 1);
  EXPECT_EQ(m.model->reportMemo(), m.engine.complementaryText);
  EXPECT_EQ(m.drawing.clears, 1);
  EXPECT_TRUE(m.drawing.draws.empty());
  EXPECT_FALSE(s.solutionValid);
  EXPECT_EQ(s.lastCommand, 8);
}

TEST_F(Commands, ChangingTheCommandMarksOnlyADialWithData) {
  m.model->runCommand(Command::Trace);
  EXPECT_FALSE(s.modified);
  m.type("Gnomon", "50");
  s.modified = false;
  m.model->runCommand(Command::Trace);
  EXPECT_FALSE(s.modified);
  m.model->runCommand(Command::Complementary);
  EXPECT_TRUE(s.modified);
  EXPECT_EQ(host.title, "Helvorf * ");
}

// A command whose inputs are missing is refused before it becomes the last command: the
// drawing, the report, the solution and the modified state stay as they were; the
// message, the page and the focus say what is missing.
TEST_F(Commands, ARefusedCommandLeavesTheDialAsItWas) {
  typeEquinoxObservations(m);
  dialog.click("Limite");
  m.type("Lat", "45");
  dialog.click("Locc");
  m.type("Long", "2");
  m.type("FusHor", "1");
  m.model->runCommand(Command::Solve);
  ASSERT_TRUE(s.solutionValid);
  m.model->workspace().setReportMemo("report of the solved dial");
  s.modified = false;
  host.clear();
  const int clears = m.drawing.clears;
  const std::size_t draws = m.drawing.draws.size();

  for (const Command command : {Command::Simulate, Command::Trace}) {
    SCOPED_TRACE(commandNumber(command));
    m.model->runCommand(command);  // no simulated plane
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.boxes.back().text, "Compléter les données de simulation");
    EXPECT_EQ(dialog.focusedControl(), "DecEd");
    EXPECT_EQ(s.lastCommand, 1);
    EXPECT_FALSE(s.modified);
    EXPECT_TRUE(s.solutionValid);
    EXPECT_EQ(m.model->reportMemo(), "report of the solved dial");
    EXPECT_EQ(m.drawing.clears, clears);
    EXPECT_EQ(m.drawing.draws.size(), draws);
    EXPECT_EQ(m.engine.simulations + m.engine.orientations, 0);
  }
}

TEST_F(Commands, TheGridSideIsAskedForWithoutChangingThePage) {
  typeEquinoxObservations(m);
  m.type("Carreau", "");
  dialog.show(kPagePoint2);
  m.model->runCommand(Command::Solve);
  EXPECT_EQ(host.dialogPages.back(), -1);
  EXPECT_EQ(dialog.activePage(), kPagePoint2);
  EXPECT_EQ(dialog.focusedControl(), "Carreau");
}

TEST_F(Commands, AShadowTypedDuringASimulationLeavesTheDrawing) {
  typeSimulation(m);
  m.model->runCommand(Command::Simulate);
  ASSERT_TRUE(s.solutionValid);
  s.modified = false;
  const int clears = m.drawing.clears;
  m.model->workspace().setReportMemo("report");
  m.type("Mesx1", "12");
  EXPECT_TRUE(s.modified);
  EXPECT_TRUE(s.solutionValid);
  EXPECT_EQ(m.drawing.clears, clears);
  EXPECT_EQ(m.model->reportMemo(), "report");
  s.lastCommand = 1;
  m.type("Mesx1", "13");
  EXPECT_FALSE(s.solutionValid);
  EXPECT_EQ(m.model->reportMemo(), "");
}

TEST_F(Commands, TheEphemeridesButtonAsksTheEngine) {
  dialog.click("Outil");
  EXPECT_EQ(m.engine.ephemerides, 1);
  EXPECT_EQ(s.lastCommand, 1);
}

}  // namespace
}  // namespace helvor
