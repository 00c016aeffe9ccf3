// The accuracy of a dial solved from two typed shadow marks as the program shows it: the
// last report section, the warning box after the drawing of a useless dial, the marking
// accuracy of the configuration, and the advice of the "&Divers" menu.

#include <gtest/gtest.h>

#include <string>

#include "model/program_fixture.h"

namespace helvor::test {
namespace {

constexpr double kGnomon = 50;

// A 300 mm horizontal dial at 45 N with a 50 mm gnomon, its marks typed as observed.
void typeDial(Program& p, const Observation& first, const Observation& second) {
  p.type("Cote", "300");
  p.type("Gnomon", "50");
  p.type("Date1", first.date);
  p.type("Heure1", first.time);
  p.type("Mesx1", first.x);
  p.type("Mesy1", first.y);
  p.type("Date2", second.date);
  p.type("Heure2", second.time);
  p.type("Mesx2", second.x);
  p.type("Mesy2", second.y);
}

// Four hours apart on one day: a good dial.
void typeGoodDial(Program& p) {
  typeDial(p, horizontalDialObservation(2021, 6, 21, 8, 0, kGnomon),
           horizontalDialObservation(2021, 6, 21, 12, 0, kGnomon));
}
// The same clock time a week either side of the June solstice: the two suns almost
// coincide and the dial is useless.
void typeUselessDial(Program& p) {
  typeDial(p, horizontalDialObservation(2021, 6, 14, 10, 0, kGnomon),
           horizontalDialObservation(2021, 6, 28, 10, 0, kGnomon));
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(DialAccuracyShown, AUselessDialIsDrawnThenAWarningBoxSaysWhatToDo) {
  Program p;
  p.start();
  typeUselessDial(p);
  p.dialog().Button1Click();
  ASSERT_TRUE(p.state().solutionValid);
  ASSERT_EQ(p.host.boxes.size(), 1u);
  const RecordedBox& box = p.host.boxes[0];
  EXPECT_EQ(box.caption, "Précision du cadran...");
  EXPECT_EQ(box.icon, MsgIcon::Warning);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(box.text.rfind("Les deux instants sont trop proches en direction du soleil", 0), 0u);
  EXPECT_NE(box.text.find("Marquez la seconde ombre plus tard dans la même journée"), std::string::npos);
  // The report ends with the new section and its warning line, after the reduced parameters.
  const std::string& memo = p.model->reportMemo();
  EXPECT_LT(memo.find("Paramètres réduits du cadran"), memo.find("Précision du cadran :"));
  // The edge's line, then the time's: the time read may be off by over 15 minutes too.
  EXPECT_TRUE(endsWith(memo,
                       "Attention : cadran inutilisable, l'écart au bord dépasse 10 % du plus petit "
                       "côté.\r\nAttention : cadran inutilisable, l'écart d'heure dépasse 15 min.\r\n"))
      << memo.substr(memo.size() - 200);

  // A redraw of the same solution says nothing more.
  p.model->menus().Axes1Click();
  EXPECT_EQ(p.host.boxes.size(), 1u);
}

TEST(DialAccuracyShown, AGoodDialHasItsSectionAndNoBox) {
  Program p;
  p.start();
  typeGoodDial(p);
  p.dialog().Button1Click();
  ASSERT_TRUE(p.state().solutionValid);
  EXPECT_TRUE(p.host.boxes.empty());
  const std::string& memo = p.model->reportMemo();
  EXPECT_NE(memo.find("\r\nPrécision du cadran :\r\n"), std::string::npos);
  EXPECT_NE(memo.find(" - Précision du marquage : ± 1 mm\r\n"), std::string::npos);
  EXPECT_EQ(memo.find("Attention"), std::string::npos);
  // The old sections are still there, the precision index first.
  EXPECT_NE(memo.find("Indice de précision : "), std::string::npos);
}

TEST(DialAccuracyShown, TheMarkingAccuracyComesFromTheConfiguration) {
  struct Case {
    const char* value;
    double accuracy;
    const char* shown;
  };
  for (const Case& c : {Case{"0.5", 0.5, "± 0.5 mm"}, Case{"2", 2, "± 2 mm"}, Case{"0", 1, "± 1 mm"},
                        Case{"deux", 1, "± 1 mm"}}) {
    SCOPED_TRACE(c.value);
    Program p;
    p.folder.write("Helvor.ini", std::string("[GENE]\nMarquage=") + c.value + "\n");
    p.start();
    EXPECT_EQ(p.state().markingAccuracy, c.accuracy);
    typeGoodDial(p);
    p.dialog().Button1Click();
    EXPECT_NE(p.model->reportMemo().find(c.shown), std::string::npos);
  }
}

TEST(DialAccuracyShown, ALanguageFileTranslatesTheNewTexts) {
  Program p;
  p.folder.write("Helvor.ini", "[LANG]\nNb_lng=1\nLng1=English\nExt1=EN\n");
  p.folder.write("LangageEN.lng",
                 "MUn1_204='\\Dial accuracy:\\'\nMUn1_210=' - Hour-line error at the dial''s edge: '\n");
  p.start();
  typeGoodDial(p);
  p.dialog().Button1Click();
  const std::string& memo = p.model->reportMemo();
  EXPECT_NE(memo.find("\r\nDial accuracy:\r\n"), std::string::npos);
  EXPECT_NE(memo.find(" - Hour-line error at the dial's edge: "), std::string::npos);
  // The first table keeps its range.
  EXPECT_EQ(p.model->dial().msg(204), "");
}

TEST(MarkingAdviceMenu, TheItemAfterTheDesktopDialGivesTheAdviceInAWindowOfItsOwn) {
  Program p;
  p.start();
  // After the desktop dial, before the lines of the sun's direction and height added since.
  const auto items = p.model->menus().children("Op1");
  ASSERT_GE(items.size(), 8u);
  EXPECT_EQ(items[6]->name, "CadBur1");
  EXPECT_EQ(items[7]->name, "Conseil1");
  EXPECT_EQ(items[7]->caption, "Co&nseil de marquage");
  EXPECT_EQ(MenuModel::level(7)[7], "Conseil1");

  // No plane yet: an error box says what to give.
  EXPECT_FALSE(p.model->Conseil1Click());
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_EQ(p.host.boxes[0].caption, "Erreur...");
  EXPECT_EQ(p.host.boxes[0].text.rfind("Orientation du plan inconnue", 0), 0u);

  typeGoodDial(p);
  p.dialog().Button1Click();
  const std::string report = p.model->reportMemo();
  ASSERT_TRUE(p.model->Conseil1Click());
  EXPECT_EQ(p.host.boxes.size(), 1u);
  const AdviceTable& advice = p.model->advice();
  EXPECT_EQ(advice.title, "Conseil de marquage");
  EXPECT_EQ(advice.above.rfind("Premier point : 21/06/2021 à 08:00\r\nPrécision du marquage : ± ", 0), 0u)
      << advice.above;
  EXPECT_EQ(advice.columns,
            (std::array<std::string, 3>{"Second point", "Écart prévu au bord", "Avertissement"}));
  ASSERT_EQ(advice.rows.size(), 4u);
  const char* const separations[] = {"1 h après", "2 h après", "4 h après", "6 h après"};
  for (std::size_t i = 0; i < advice.rows.size(); ++i) {
    const auto& row = advice.rows[i];
    EXPECT_EQ(row[0], separations[i]);
    // A predicted error in millimetres, or why there is none.
    EXPECT_TRUE(row[1].ends_with(" mm") || row[1].starts_with("impossible")) << row[1];
    EXPECT_TRUE(row[2].empty() || row[2] == "cadran peu précis" || row[2] == "cadran inutilisable") << row[2];
  }
  EXPECT_EQ(advice.below.rfind("Second point au plus tôt à ", 0), 0u) << advice.below;
  // The report memo, and so what "&Imprimer" prints, stays the dial's; the dial stays drawn.
  EXPECT_EQ(p.model->reportMemo(), report);
  EXPECT_TRUE(p.state().solutionValid);
}

TEST(MarkingAdviceMenu, TheAdviceTakesATimeStillBeingTyped) {
  Program p;
  p.start();
  typeGoodDial(p);
  p.dialog().Button1Click();
  ASSERT_TRUE(p.state().solutionValid);
  // 9:00 typed over 8:00 as the first mark's time, the field not yet left.
  p.dialog().show(kPagePoint1);
  p.dialog().enterControl("Heure1");
  p.dialog().setText("Heure1", "09:00:00");
  p.model->Conseil1Click();
  // The time is committed first: no advice is given for the old mark at 8:00.
  EXPECT_EQ(p.state().instantTime[1], 9.0 / 24);
  EXPECT_EQ(p.model->reportMemo().find("Premier point : 21/06/2021 à 08:00"), std::string::npos)
      << p.model->reportMemo();
}

TEST(MarkingAdviceMenu, ALanguageListRenamesTheNewItemWithoutDisturbingTheOthers) {
  Program p;
  p.start();
  // A list written before the item existed still names the seven first items.
  ASSERT_TRUE(
      p.model->menus().applyMenuList(7, menuPieces("&2 points|&Axes|&Grid|&Horizon|&Refraction|&Shadow|"
                                                   "&Desk dial_H")));
  EXPECT_EQ(p.model->menus().find("CadBur1")->caption, "&Desk dial");
  EXPECT_EQ(p.model->menus().find("Conseil1")->caption, "Co&nseil de marquage");
  ASSERT_TRUE(p.model->menus().applyMenuList(
      7, menuPieces("&2 points|&Axes|&Grid|&Horizon|&Refraction|&Shadow|&Desk dial_H|Marking &advice")));
  EXPECT_EQ(p.model->menus().find("Conseil1")->caption, "Marking &advice");
}

}  // namespace
}  // namespace helvor::test
