// The report sections that describe the drawn dial, compared with the program's texts.

#include "drawing/description.h"

#include <gtest/gtest.h>

#include "core/catalog.h"
#include "drawing/dial_fixture.h"

namespace helvor {
namespace {

using test::DialFixture;
using test::Plane;

const std::string kStyleAt0 =
    "\r\nPremière extrémité du style :\r\n - Position : (0, 0)\r\n - Hauteur : 30\r\n";
const std::string kMeeting = "\r\nLe centre du cadran, point de rencontre des lignes horaires et du style";

TEST(DescriptionFormats, LengthsCoordinatesTimesAndDates) {
  Catalog catalog;
  EXPECT_EQ(lengthText(12.34), "12.3");
  EXPECT_EQ(lengthText(40), "40");
  EXPECT_EQ(lengthText(-0.04), "0");
  EXPECT_EQ(coordinateText(-50, -50, 50), "-L");
  EXPECT_EQ(coordinateText(50, -50, 50), "L");
  EXPECT_EQ(coordinateText(49.99, -50, 50), "50");
  EXPECT_EQ(timeText(9.5 / 24, catalog), "9 h 30");
  EXPECT_EQ(dateText(42907, catalog), "21 juin 2017");
}

TEST(DialDescription, EachKindOfDial) {
  struct Case {
    const char* name;
    Plane plane;
    double side;
    std::string type;
    std::string casterAndCentre;
  };
  const Case cases[] = {
      {"boreal horizontal",
       {45, 0, 0, 0},
       200,
       "Le cadran est de type boréal, le style s'élève au-dessus de la surface du cadran en direction du "
       "pôle "
       "nord céleste.\r\n",
       kStyleAt0 + kMeeting +
           ", est à l'intérieur du cadran.\r\n\r\nPosition du centre : (0, -30)\r\n\r\nLongueur du style : "
           "42.4\r\n"},
      // 30 / tan 35 = 42.8 north of the foot; the style is 52.3 long.
      {"austral horizontal",
       {-35, 0, 0, 0},
       200,
       "Le cadran est de type austral, le style s'élève au-dessus de la surface du cadran en direction du "
       "pôle "
       "sud céleste.\r\n",
       kStyleAt0 + kMeeting +
           ", est à l'intérieur du cadran.\r\n\r\nPosition du centre : (0, 42.8)\r\n\r\nLongueur du style : "
           "52.3\r\n"},
      // The style runs parallel to the plane, 30 mm high, down to the lower edge.
      {"polar",
       {45, 0, 45, 0},
       100,
       "Le cadran est de type polaire. Les lignes horaires sont parallèles entre elles et le style est "
       "parallèle à la surface du cadran.\r\n",
       kStyleAt0 + "\r\nSeconde extrémité du style :\r\n - Position : (0, -L)\r\n - Hauteur : 30\r\n" +
           "\r\nLongueur du style : 50\r\n"},
      // The style stands on the foot, which is the centre.
      {"equatorial",
       {45, 180, 45, 0},
       100,
       "Le cadran est de type équatorial. Le style s'élève perpendiculairement à la surface du cadran en "
       "direction du pôle nord céleste. Les lignes horaires sont régulièrement espacées de 15°.\r\n",
       kStyleAt0 + kMeeting + ", a pour position : (0, 0)\r\n"},
      // A south wall on a dial too small for the centre, 30 tan 45 = 30 above the foot.
      {"south wall",
       {45, 0, 90, 0},
       40,
       "Le cadran est de type austral, le style s'élève au-dessus de la surface du cadran en direction du "
       "pôle "
       "sud céleste.\r\n",
       kStyleAt0 + kMeeting +
           ", est à l'extérieur du cadran.\r\n\r\nSeconde extrémité du style :\r\n - Position : (0, L)\r\n"
           " - Hauteur : 10\r\n\r\nLongueur du style : 28.3\r\n"},
  };
  for (const Case& c : cases) {
    DialFixture f;
    f.setUp(c.plane, c.side, 30);
    f.drawing.drawDial(true, true, false);
    EXPECT_EQ(f.section(2), c.type) << c.name;
    EXPECT_EQ(f.section(4), c.casterAndCentre) << c.name;
  }
}

TEST(DialDescription, SolarHoursCorrection) {
  struct Case {
    double longitude, zone;
    std::string ending;
  };
  // 2.35 degrees west of the meridian of zone 1: 1.1567 h; 20 degrees east in zone 0:
  // -1.3333 h.
  const Case cases[] = {{2.35, 1, "+ 1 h 09\r\n"}, {-20, 0, "- 1 h 20\r\n"}};
  for (const Case& c : cases) {
    DialFixture f;
    f.state().options.Hvrai.checked = true;
    f.state().longitude = c.longitude;
    f.state().timeZone = c.zone;
    f.setUp({45, 0, 0, 0});
    f.drawing.drawDial(true, false, false);
    EXPECT_EQ(
        f.section(2),
        "Le cadran est de type boréal, le style s'élève au-dessus de la surface du cadran en direction du "
        "pôle nord céleste.\r\n\r\nCadran à heures solaires, correction supplémentaire pour obtenir l'heure "
        "légale : " +
            c.ending);
  }
}

TEST(DialDescription, CentreParagraphNeedsStyleOrHourLines) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.state().display.Lighor1.checked = false;
  f.state().display.Style1.checked = false;
  f.state().display.Gnomon1.checked = true;
  f.drawing.drawDial(true, false, false);
  EXPECT_EQ(f.section(4), "\r\nGnomon :\r\n - Position : (0, 0)\r\n - Hauteur : 30\r\n");

  f.state().display.Lighor1.checked = true;
  f.drawing.drawDial(true, false, false);
  EXPECT_EQ(f.section(4),
            "\r\nGnomon :\r\n - Position : (0, 0)\r\n - Hauteur : 30\r\n" +
                std::string("\r\nLe centre du cadran, point de rencontre des lignes horaires, est à "
                            "l'intérieur du cadran.\r\n\r\nPosition du centre : (0, -30)\r\n"));
}

TEST(DialDescription, HourLinesFromTheCentreToTheEdges) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.drawing.drawDial(true, false, false);
  const std::string lines = f.section(5);
  EXPECT_EQ(lines.rfind("\r\nLignes horaires :\r\n", 0), 0u);
  // Noon runs north to the top edge; 6 h west along the centre's row to the left edge.
  EXPECT_NE(lines.find(" - Pour 12 h 00 : du centre\r\n     jusqu'à (0, L)\r\n"), std::string::npos);
  EXPECT_NE(lines.find(" - Pour 6 h 00 : du centre\r\n     jusqu'à (-L, -30)\r\n"), std::string::npos);
  EXPECT_NE(lines.find(" - Pour 18 h 00 : du centre\r\n     jusqu'à (L, -30)\r\n"), std::string::npos);
}

TEST(DialDescription, LimitedNoonLineOfAStyleWhoseCentreIsOffTheDial) {
  // H 50 on a 60 mm dial: the style leaves the dial at (0, -30), 20 mm high; in June
  // its shadow there lies 20 / tan(68.44) = 7.9 mm further north, in December the tip's
  // shadow lies beyond the top edge.
  DialFixture f;
  f.setUp({45, 0, 0, 0}, 60, 50);
  f.state().display.LhLim.checked = true;
  f.drawing.drawDial(true, false, false);
  EXPECT_NE(f.section(5).find(" - Pour 12 h 00 : de (0, -22.1)\r\n     jusqu'à (0, L)\r\n"),
            std::string::npos)
      << f.section(5);
}

TEST(DialDescription, ShadowInstantAndClock) {
  struct Case {
    double offset;
    std::string clock;
  };
  const Case cases[] = {{0, " heure du cadran\r\n"},
                        {-1.0 / 24, " heure d'été sur cadran d'hiver\r\n"},
                        {1.0 / 24, " heure d'hiver sur cadran d'été\r\n"}};
  for (const Case& c : cases) {
    DialFixture f;
    f.setUp({45, 0, 0, 0});
    f.state().display.Ombre1.checked = true;
    f.state().instantDate[3] = 42907;
    f.state().instantTime[3] = 10.5 / 24;
    f.state().clockOffset = c.offset;
    f.drawing.drawDial(true, false, false);
    EXPECT_EQ(f.section(3), "\r\nL'ombre est dessinée pour le :\r\n 21 juin 2017 à 10 h 30,\r\n" + c.clock);
  }
}

TEST(DialDescription, EquinoctialLine) {
  // The equinox noon shadow of a horizontal dial at 45 degrees lies H north of the foot,
  // and the whole line runs east-west.
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.state().display.signArcs = 1;
  f.drawing.drawDial(true, false, false);
  EXPECT_EQ(f.section(7), "\r\nEquinoxiale : de (-L, 30)\r\n     jusqu'à (L, 30)\r\n");

  DialFixture small;
  small.setUp({45, 0, 0, 0}, 40);
  small.state().display.signArcs = 1;
  small.drawing.drawDial(true, false, false);
  EXPECT_EQ(small.section(7), "\r\nL'équinoxiale ne passe pas sur le cadran.\r\n");
}

TEST(DialDescription, HorizonLine) {
  struct Case {
    Plane plane;
    double side;
    std::string text;
  };
  const Case cases[] = {
      {{45, 0, 0, 0}, 200, "\r\nIl n'y a pas de ligne d'horizon.\r\n"},
      // On a wall the horizon is level with the tip: through the foot.
      {{45, 0, 90, 0}, 200, "\r\nLigne d'horizon : de (-L, 0)\r\n     jusqu'à (L, 0)\r\n"},
      // On a polar plane facing south it lies 30 mm up the slope.
      {{45, 0, 45, 0}, 200, "\r\nLigne d'horizon : de (-L, 30)\r\n     jusqu'à (L, 30)\r\n"},
      {{45, 0, 45, 0}, 40, "\r\nLa ligne d'horizon ne passe pas sur le cadran.\r\n"},
  };
  for (const Case& c : cases) {
    DialFixture f;
    f.setUp(c.plane, c.side);
    f.state().options.Limite.checked = true;
    f.state().display.Horizon1 = {true, true};
    f.drawing.drawDial(true, false, false);
    EXPECT_EQ(f.section(6), c.text) << c.plane.inclination << " " << c.side;
  }
}

TEST(DialDescription, DateArc) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  f.state().display.MenDat.checked = true;
  f.state().instantDate[3] = 42907;
  f.drawing.drawDial(true, false, false);
  EXPECT_EQ(f.section(8), "\r\nL'arc diurne est tracé pour la date du : 21 juin 2017\r\n");
}

TEST(DialDescription, MemoShowsTheTenSectionsInOrder) {
  DialFixture f;
  f.setUp({45, 0, 0, 0});
  DialState& s = f.state();
  s.reportSection[0] = "[0]";
  s.reportSection[1] = "[1]";
  s.reportSection[9] = "[9]";
  s.reportSection[6] = "stale horizon";
  s.display.Ombre1.checked = true;
  s.display.MenDat.checked = true;
  f.drawing.drawDial(true, false, false);
  EXPECT_TRUE(f.section(6).empty());
  std::string joined;
  for (const auto& section : s.reportSection) joined += section;
  EXPECT_EQ(f.memo, joined);
  EXPECT_EQ(f.memo.rfind("[0][1]Le cadran est de type boréal", 0), 0u);
  EXPECT_LT(f.memo.find("L'ombre est dessinée"), f.memo.find("Première extrémité"));
  EXPECT_LT(f.memo.find("Lignes horaires"), f.memo.find("L'arc diurne"));
  EXPECT_EQ(f.memo.substr(f.memo.size() - 3), "[9]");
}

}  // namespace
}  // namespace helvor
