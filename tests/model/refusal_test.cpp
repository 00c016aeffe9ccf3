// A field that cannot read or accept a text empties itself as before, and says beside it,
// without a message box, which text it refused and what it would take.

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "ui/model/dialog.h"

namespace helvor {
namespace {

class Refusal : public test::StartedModelTest {
 protected:
  void SetUp() override {
    dialog.click("Limite");
    dialog.click("Locc");
    dialog.enableTestPages();
  }
};

struct RefusalCase {
  const char* field;
  const char* typed;
  const char* notice;  // what the field says beside it
};

// One case per field format: plain number, angle, time zone, date, time, the test page's
// decimal degrees and whole number.
TEST_F(Refusal, EachFormatSaysTheTextItRefusedAndAnExampleWithoutABox) {
  const RefusalCase cases[] = {
      {"Cote", "12 cm", "« 12 cm » refusé ; exemple : 300,5"},
      {"Gnomon", "-40", "« -40 » refusé ; exemple : 300,5"},  // read, but out of range
      {"Lat", "95", "« 95 » refusé ; exemple : 43°36'12\""},
      {"Lat", "N43", "« N43 » refusé ; exemple : 43°36'12\""},
      {"FusHor", "5:40", "« 5:40 » refusé ; exemple : 5:45"},
      {"Date1", "31/02/2020", "« 31/02/2020 » refusé ; exemple : 21/06/2026"},
      {"Heure1", "25:00", "« 25:00 » refusé ; exemple : 14:30:00"},
      {"Edit20", "1°30", "« 1°30 » refusé ; exemple : 43,6"},
      {"Edit22", "1.5", "« 1.5 » refusé ; exemple : 2"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.field);
    m.type(c.field, c.typed);
    EXPECT_EQ(dialog.text(c.field), "");  // still emptied
    EXPECT_EQ(dialog.refusal(c.field), c.notice);
  }
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(dialog.text("Adate1"), "");
  EXPECT_EQ(dialog.text("Aheure1"), "");
}

TEST_F(Refusal, LastsUntilTheFieldIsEditedOrAcceptsAText) {
  m.type("Cote", "abc");
  ASSERT_FALSE(dialog.refusal("Cote").empty());
  m.type("Gnomon", "80");  // another field leaves it alone
  EXPECT_FALSE(dialog.refusal("Cote").empty());
  dialog.setText("Cote", "3");  // the user types into the field again
  EXPECT_EQ(dialog.refusal("Cote"), "");

  m.type("Cote", "abc");
  m.type("Cote", "300,5");
  EXPECT_EQ(dialog.refusal("Cote"), "");
  EXPECT_EQ(dialog.text("Cote"), "300,5");

  m.type("Date1", "1/13/2020");
  m.type("Date1", "");  // an empty field refuses nothing
  EXPECT_EQ(dialog.refusal("Date1"), "");
}

TEST_F(Refusal, ClosingTheGroupTakesTheNoticeAway) {
  m.type("Lat", "100");
  ASSERT_FALSE(dialog.refusal("Lat").empty());
  dialog.click("Limite");
  EXPECT_EQ(dialog.refusal("Lat"), "");
}

TEST_F(Refusal, ALongTextIsShortenedOnACharacterBoundary) {
  const std::string typed = "abcdefghijklmnopqrstuvw\xC3\xA9\xC3\xA9\xC3\xA9";  // 23 letters, then é é é
  m.type("Mesx1", typed);
  EXPECT_EQ(dialog.refusal("Mesx1"), "« abcdefghijklmnopqrstuvw… » refusé ; exemple : 300,5");
}

TEST_F(Refusal, TheNoticeFollowsTheLanguage) {
  Catalog& catalog = m.model->dial().catalog;
  catalog.setAddedMessage(224, "\xE2\x80\x9C%s\xE2\x80\x9D refused; for example: ");
  catalog.setAddedMessage(225, "300.5");
  m.type("Carreau", "x");
  EXPECT_EQ(dialog.refusal("Carreau"), "“x” refused; for example: 300.5");
}

}  // namespace
}  // namespace helvor
