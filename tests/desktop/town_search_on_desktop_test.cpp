// The town search box on an X server with a window manager: "Ville..." clicked, letters
// typed with real key events, a town picked with the arrow keys and Enter, and the place
// fields of the dialog filled with it.

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <string>
#include <vector>

#include "desktop_fixture.h"

namespace helvor {
namespace {

using test::DesktopTest;

using TownSearchOnDesktop = DesktopTest;

// The rows of the town list.
std::vector<std::string> rowsOf(const QListWidget& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

bool beginsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

TEST_F(TownSearchOnDesktop, LettersTypedListTheTownsAndThePickedOneFillsThePlace) {
  start();
  bringUpDialog(kPagePlace);
  ASSERT_TRUE(waitActiveOnDesktop(form2()));

  // What the box showed, seen from inside its own event loop while it is open.
  struct Seen {
    bool inFront = false;
    bool keyboardInTheLine = false;
    std::vector<std::string> afterP, afterParis, afterParisT;
    int selectedAfterDown = -1;
  } seen;
  bool driven = false;
  QTimer watch;
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (driven || !box || !box->isVisible()) return;
    auto* line = box->findChild<QLineEdit*>(QStringLiteral("TownText"));
    auto* list = box->findChild<QListWidget*>(QStringLiteral("TownList"));
    if (!line || !list) return;
    driven = true;
    seen.inFront = waitActiveOnDesktop(*box) && above(*box, form2());
    seen.keyboardInTheLine = waitFor([&] { return QApplication::focusWidget() == line; });
    type("P");
    waitFor([&] { return line->text() == "P" && list->count() > 0; });
    seen.afterP = rowsOf(*list);
    type("aris");
    waitFor([&] { return line->text() == "Paris" && list->count() > 0; });
    seen.afterParis = rowsOf(*list);
    screenshot("town_search_paris");
    // Down moves to the second town while the keyboard stays in the line.
    key("Down");
    waitFor([&] { return list->currentRow() == 1; });
    seen.selectedAfterDown = list->currentRow();
    // A further word narrows to the region.
    type(" t");
    waitFor([&] { return line->text() == "Paris t" && list->count() > 0; });
    seen.afterParisT = rowsOf(*list);
    key("Return");
    // Whatever happened, the box does not stay open.
    if (!waitFor([&] { return !box->isVisible(); })) box->reject();
  });
  // The search sits with the longitude, under "Localisation complète".
  for (const char* box : {"Limite", "Locc"}) {
    click(named(box));
    ASSERT_TRUE(waitFor([&] { return widget<QCheckBox>(box)->isChecked(); })) << box;
  }
  ASSERT_TRUE(waitFor([&] { return named("Ville")->isVisible() && named("Ville")->isEnabled(); }));
  screenshot("town_search_place_page");
  watch.start();
  click(named("Ville"));
  ASSERT_TRUE(waitFor([&] { return driven && !QApplication::activeModalWidget(); }));
  watch.stop();

  EXPECT_TRUE(seen.inFront);
  EXPECT_TRUE(seen.keyboardInTheLine);
  // One letter lists towns already, the box's full list of 20.
  EXPECT_EQ(seen.afterP.size(), 20u);
  // Paris of France first (the most populous), then Paris of Texas.
  ASSERT_GE(seen.afterParis.size(), 2u);
  EXPECT_TRUE(beginsWith(seen.afterParis[0], "Paris, Île-de-France Region, France")) << seen.afterParis[0];
  EXPECT_TRUE(beginsWith(seen.afterParis[1], "Paris, Texas, United States of America")) << seen.afterParis[1];
  EXPECT_EQ(seen.selectedAfterDown, 1);
  ASSERT_EQ(seen.afterParisT.size(), 1u);
  EXPECT_TRUE(beginsWith(seen.afterParisT[0], "Paris, Texas")) << seen.afterParisT[0];

  // Paris, Texas: 33°40′ N, 95°33′ W, on the clocks of America/Chicago (UTC-6 standard).
  EXPECT_TRUE(waitActiveOnDesktop(form2()));
  EXPECT_NEAR(state().latitude, 33.66, 0.05);
  EXPECT_NEAR(state().longitude, 95.56, 0.05);  // west positive
  EXPECT_EQ(state().zoneName, "America/Chicago");
  EXPECT_EQ(field("Zone")->text().toStdString(), "America/Chicago");
  EXPECT_EQ(field("FusHor")->text().toStdString(), "-6:00");
  EXPECT_TRUE(field("Lat")->text().startsWith(QStringLiteral("33")));
  EXPECT_TRUE(field("Long")->text().startsWith(QStringLiteral("95")));
  EXPECT_TRUE(widget<QRadioButton>("Nord")->isChecked());
  EXPECT_TRUE(widget<QRadioButton>("Ouest")->isChecked());
  screenshot("town_search_picked");
}

}  // namespace
}  // namespace helvor
