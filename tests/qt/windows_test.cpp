// The two windows driven as a user drives them, through the real widgets: typing and
// leaving fields, Enter and Ctrl+M in the dialog, Esc between the windows, a display
// toggle, a dropped file, "&Saisies" and a refused input check.

#include <QAction>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <filesystem>

#include "core/format.h"
#include "model/program_fixture.h"
#include "qt_fixture.h"

namespace helvor {
namespace {

using test::BoxWatcher;
using test::QtProgramTest;

bool startsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

class Windows : public QtProgramTest {
 protected:
  // The horizontal dial of the model's tests, typed field by field into the dialog.
  // The horizontal dial of the model's tests, typed field by field into the dialog; the last
  // field is not left.
  void typeHorizontalDial() {
    typeAndLeave("Cote", "200");
    const auto texts = test::horizontalDialObservationTexts();
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) typeAndLeave(texts[i].first.c_str(), texts[i].second);
    typeOnly(texts.back().first.c_str(), texts.back().second);
  }

  void drop(const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form1(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form1(), &dropped);
  }

  std::string title() { return form1().windowTitle().toStdString(); }
};

TEST_F(Windows, TheDialogComesUpAtStartWithTheFocusInTheSide) {
  // The start shows the main window; the dialog comes with the start-up tick, which a slow
  // machine may already have run by the time the main window is exposed.
  program().start({});
  EXPECT_FALSE(form2().isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form2().isVisible(); }, 2000));
  EXPECT_TRUE(waitActive(form2()));
  EXPECT_EQ(focusName(), "Cote");
  EXPECT_EQ(title(), "Helvor   ");
  // The start values of the "&Divers" page, with their companion labels.
  EXPECT_EQ(field("Dadiur")->text(), "01/01/2010");
  EXPECT_EQ(widget<QLabel>("Adadiur")->text(), "1 janvier 2010");
  EXPECT_EQ(field("Hediur")->text(), "12:00:00");
  EXPECT_EQ(field("Carreau")->text(), "50");
}

TEST_F(Windows, AFieldIsReadWhenLeftAndShowsItsCompanionLabel) {
  start();
  bringUpDialog(1);
  typeOnly("Date1", "1/3/2020");
  // Typing alone stores nothing.
  EXPECT_FALSE(state().dateSet[1]);
  EXPECT_TRUE(widget<QLabel>("Adate1")->text().isEmpty());
  QTest::keyClick(field("Date1"), Qt::Key_Tab);
  EXPECT_TRUE(state().dateSet[1]);
  EXPECT_EQ(state().instantDate[1], dayNumber(2020, 3, 1));
  EXPECT_EQ(widget<QLabel>("Adate1")->text(), "1 mars 2020");
  EXPECT_TRUE(startsWith(title(), "Helvorf * "));

  // An impossible date empties the field; its label says in red, without a box, which
  // text was refused, until the field is edited again.
  BoxWatcher boxes;
  typeAndLeave("Date1", "31/02/2020");
  EXPECT_TRUE(field("Date1")->text().isEmpty());
  EXPECT_EQ(widget<QLabel>("Adate1")->text().toStdString(), "« 31/02/2020 » refusé ; exemple : 21/06/2026");
  EXPECT_TRUE(widget<QLabel>("Adate1")->styleSheet().contains(QStringLiteral("red")));
  EXPECT_FALSE(state().dateSet[1]);
  EXPECT_TRUE(boxes.texts.empty());
  typeOnly("Date1", "1");
  EXPECT_TRUE(widget<QLabel>("Adate1")->text().isEmpty());
}

// A field without a companion label says what it refused in the red label of its row.
TEST_F(Windows, ANumberFieldSaysWhatItRefusedBesideIt) {
  start();
  bringUpDialog(0);
  BoxWatcher boxes;
  typeAndLeave("Cote", "30 cm");
  EXPECT_TRUE(field("Cote")->text().isEmpty());
  QLabel* said = nullptr;
  for (QLabel* l : form2().findChildren<QLabel*>())
    if (l->property("refusalOf").toString() == QStringLiteral("Cote")) said = l;
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->text().toStdString(), "« 30 cm » refusé ; exemple : 300,5");
  EXPECT_TRUE(boxes.texts.empty());
  typeAndLeave("Cote", "300,5");
  EXPECT_TRUE(said->text().isEmpty());
  EXPECT_EQ(state().dialXMax, 150.25);
}

TEST_F(Windows, EnterInTheDialogDrawsTheDial) {
  start();
  bringUpDialog(0);
  typeHorizontalDial();
  EXPECT_FALSE(state().solutionValid);
  BoxWatcher boxes;
  QTest::keyClick(field("Mesy2"), Qt::Key_Return);
  ASSERT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_TRUE(state().solutionValid);
  EXPECT_TRUE(somethingDrawn());
  EXPECT_FALSE(form1().reportMemo()->toPlainText().isEmpty());
}

TEST_F(Windows, CtrlMInTheDialogUsesTheValueStillBeingTyped) {
  start();
  bringUpDialog(0);
  typeHorizontalDial();
  QTest::keyClick(field("Mesy2"), Qt::Key_Tab);
  // A new side typed and not left.
  typeOnly("Cote", "300");
  EXPECT_EQ(state().dialXMax, 100);
  BoxWatcher boxes;
  QTest::keyClick(field("Cote"), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_EQ(state().dialXMax, 150);
  EXPECT_TRUE(state().solutionValid);
}

TEST_F(Windows, EscapeSwitchesBetweenTheWindows) {
  start({horizontalDialFileCopy()});
  ASSERT_TRUE(waitActive(form1()));
  // The dialog hidden: Esc brings it up as "&Saisies" does.
  QTest::keyClick(&form1(), Qt::Key_Escape);
  ASSERT_TRUE(waitActive(form2()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(waitActive(form1()));
  EXPECT_TRUE(form2().isVisible());
  QTest::keyClick(&form1(), Qt::Key_Escape);
  EXPECT_TRUE(waitActive(form2()));
}

TEST_F(Windows, AMenuToggleRedrawsAndMarksTheTitleModified) {
  start({horizontalDialFileCopy()});
  ASSERT_TRUE(state().solutionValid);
  EXPECT_EQ(title(), "Helvor   horizontal45.hvd");
  const QImage before = program().canvas().image().copy();
  QAction* grid = program().menus().action("Carreaux1");
  ASSERT_NE(grid, nullptr);
  const bool wasChecked = grid->isChecked();
  grid->trigger();
  EXPECT_EQ(grid->isChecked(), !wasChecked);
  EXPECT_EQ(title(), "Helvorf * horizontal45.hvd");
  EXPECT_TRUE(state().solutionValid);
  EXPECT_NE(program().canvas().image(), before);
}

// The steps of the azimuth lines are radio items: the one chosen is ticked, the others not.
TEST_F(Windows, AStepItemIsTickedAloneAndRedraws) {
  start({horizontalDialFileCopy()});
  QAction* fifteen = program().menus().action("PasAzimut15");
  QAction* ten = program().menus().action("PasAzimut10");
  ASSERT_TRUE(fifteen && ten);
  EXPECT_TRUE(ten->isChecked());
  fifteen->trigger();
  EXPECT_EQ(state().display.azimuthStep, 15);
  EXPECT_TRUE(fifteen->isChecked());
  EXPECT_FALSE(ten->isChecked());
  EXPECT_EQ(title(), "Helvorf * horizontal45.hvd");
  fifteen->trigger();
  EXPECT_TRUE(fifteen->isChecked()) << "choosing the step chosen keeps it";
}

// "Dates &choisies...": a refused row keeps the window open on that cell and the dial as it
// was; "OK" on good rows closes it and redraws the dial with the dates.
TEST_F(Windows, TheChosenDatesWindowTakesGoodRowsAndStaysOnARefusedOne) {
  start({horizontalDialFileCopy()});
  ASSERT_TRUE(state().solutionValid);
  program().menus().action("DatesChoisies1")->trigger();
  QPointer<qt::ChosenDatesWindow> window = program().chosenDatesWindow();
  ASSERT_TRUE(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->windowTitle().toStdString(), "Dates choisies");
  QPushButton* ok = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  window->cell(0, ChosenDatesForm::Date)->setText("31/02");
  {
    BoxWatcher boxes;
    ok->click();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("31/02"), std::string::npos) << boxes.texts[0];
  }
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(state().chosenDates.empty());
  EXPECT_EQ(title(), "Helvor   horizontal45.hvd");
  EXPECT_EQ(window->focusWidget(), window->cell(0, ChosenDatesForm::Date))
      << "the refused cell takes the focus";

  window->cell(0, ChosenDatesForm::Date)->setText("14/07");
  window->cell(0, ChosenDatesForm::Name)->setText("Fête nationale");
  const QImage before = program().canvas().image().copy();
  ok->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); })) << "closed and deleted";
  EXPECT_EQ(state().chosenDates, (std::vector<ChosenDate>{{14, 7, "Fête nationale"}}));
  EXPECT_EQ(title(), "Helvorf * horizontal45.hvd");
  EXPECT_NE(program().canvas().image(), before);
}

TEST_F(Windows, ADroppedFileIsOpenedAndABadOneLeavesTheDialAsItWas) {
  start();
  BoxWatcher boxes;
  drop({horizontalDialFileCopy()});
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_TRUE(state().solutionValid);
  EXPECT_EQ(title(), "Helvor   horizontal45.hvd");
  const QString report = form1().reportMemo()->toPlainText();

  // A folder, a binary file and an empty file: a message each, the dial on screen stays.
  folder.write("binary.hvd", std::string("\x7f"
                                         "ELF\x01\x02\x00\xff\xfe",
                                         9));
  folder.write("empty.hvd", "");
  std::filesystem::create_directory(folder.path("folder.hvd"));
  for (const std::string name : {"binary.hvd", "empty.hvd", "folder.hvd"}) {
    SCOPED_TRACE(name);
    const std::size_t shown = boxes.texts.size();
    drop({folder.path(name)});
    EXPECT_GT(boxes.texts.size(), shown);
    EXPECT_TRUE(state().solutionValid);
    EXPECT_EQ(form1().reportMemo()->toPlainText(), report);
    EXPECT_TRUE(somethingDrawn());
  }
}

TEST_F(Windows, SaisiesFocusesTheFieldOfTheActivePage) {
  start();
  struct Case {
    int page;
    const char* field;
  };
  for (const Case c : {Case{2, "Date2"}, Case{1, "Date1"}, Case{4, "Dadiur"}, Case{0, "Cote"}}) {
    SCOPED_TRACE(c.field);
    form2().pages()->setCurrentIndex(c.page);
    model().dialog().hide();
    program().refreshAll();
    ASSERT_FALSE(form2().isVisible());
    program().menus().action("Saisies1")->trigger();
    ASSERT_TRUE(waitActive(form2()));
    EXPECT_EQ(form2().pages()->currentIndex(), c.page);
    EXPECT_EQ(focusName(), c.field);
  }
}

TEST_F(Windows, ARefusedInputCheckBringsUpTheDialogOnItsPageWithTheFieldFocused) {
  start();
  bringUpDialog(0);
  typeAndLeave("Cote", "200");
  typeAndLeave("Gnomon", "20");
  model().dialog().hide();
  program().refreshAll();
  ASSERT_TRUE(waitActive(form1()));
  BoxWatcher boxes;
  QTest::keyClick(&form1(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.captions.front(), "Erreur...");
  ASSERT_TRUE(waitActive(form2()));
  EXPECT_EQ(form2().pages()->currentIndex(), 1);
  EXPECT_EQ(focusName(), "Date1");
  EXPECT_FALSE(state().solutionValid);
}

TEST_F(Windows, MinimizingTheMainWindowHidesTheDialog) {
  start();
  bringUpDialog(0);
  form1().showMinimized();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form2().isVisible(); }, 1000));
  EXPECT_FALSE(model().dialog().visible());
}

TEST_F(Windows, TheHelpKeyAsksThePageOfThePlaceItIsPressedIn) {
  start();
  bringUpDialog(1);
  BoxWatcher boxes;
  // No help folder beside this program: the box names the page that was asked for.
  QTest::keyClick(field("Date1"), Qt::Key_F1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts.back().find("/html/points.htm"), std::string::npos) << boxes.texts.back();
  form2().pages()->setCurrentIndex(3);
  QTest::keyClick(form2().pages()->currentWidget(), Qt::Key_F1);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts.back().find("/html/limi.htm"), std::string::npos) << boxes.texts.back();
  // The report memo of the main window has its own page.
  form1().activateWindow();
  ASSERT_TRUE(waitActive(form1()));
  form1().reportMemo()->setFocus();
  QTest::keyClick(form1().reportMemo(), Qt::Key_F1);
  ASSERT_EQ(boxes.texts.size(), 3u);
  EXPECT_NE(boxes.texts.back().find("/html/indic.htm"), std::string::npos) << boxes.texts.back();
}

TEST_F(Windows, TabMovesBetweenTheMemosWithoutADrawnDial) {
  start();
  form1().activateWindow();
  ASSERT_TRUE(waitActive(form1()));
  form1().reportMemo()->setFocus();
  QTest::keyClick(form1().reportMemo(), Qt::Key_Tab);
  EXPECT_EQ(focusName(), "Memo2");
  QTest::keyClick(form1().commentsMemo(), Qt::Key_Tab);
  EXPECT_EQ(focusName(), "Memo1");
  EXPECT_FALSE(state().modified);
}

// Whatever is typed into whatever field: no crash, no hang, and an unreadable text leaves
// the field empty (or, for the gnomon-foot check, an error box first).
TEST_F(QtProgramTest, AnyTextInAnyFieldIsReadOrEmptied) {
  start({"MAP"});
  bringUpDialog(0);
  // Open every group so that every field takes typing.
  for (const char* option : {"Rectg", "Hautf", "Limite", "Locc", "Hvrai"})
    if (!model().dialog().checked(option)) model().dialog().click(option);
  program().refreshAll();
  const std::string junk[] = {"abc", "1,5",        "12.5 ", "--4",  "1e999", "°°",
                              "::",  "**",         "..",    ".",    "*",     std::string(300, '9'),
                              "\t",  "31/02/2020", "25:61", "-200°"};
  BoxWatcher boxes;
  for (QLineEdit* edit : form2().findChildren<QLineEdit*>()) {
    const std::string name = edit->objectName().toStdString();
    Field f;
    if (!fieldOfName(name, f) || !edit->isEnabled()) continue;
    for (const std::string& text : junk) {
      SCOPED_TRACE(name + " <- " + text);
      typeAndLeave(name.c_str(), text);
      // The companion labels and the texts come from the model after every leaving.
      EXPECT_EQ(edit->text().toStdString(), model().dialog().text(name));
      // Letters are no number, angle, date or time: the field is emptied.
      if (text == "abc" && name != "NomFic") {
        EXPECT_TRUE(edit->text().isEmpty());
      }
    }
  }
  EXPECT_TRUE(form2().isVisible());
}

// The configuration's languages and a language file, shown on the real widgets.
TEST_F(QtProgramTest, ALanguageFileRenamesTheWidgets) {
  folder.write("Helvor.ini", "[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nLng_ind=2\nExt1=\nExt2=EN\n");
  folder.write("LangageEN.lng",
               "OUn1_0 = '&File|&Inputs'\n"
               "OUn1_15 = 'My comments:'\n"
               "OUn2_0 = 'Inputs'\n"
               "OUn2_39 = 'C&ompute'\n"
               "OUn2_46 = 'Shortcut: Ctrl+M'\n");
  start();
  EXPECT_EQ(widget<QPushButton>("Button1")->text(), "C&ompute");
  EXPECT_EQ(widget<QPushButton>("Button1")->toolTip(), "Shortcut: Ctrl+M");
  EXPECT_EQ(form2().windowTitle(), "Inputs");
  EXPECT_EQ(form1().commentsLabel()->text(), "My comments:");
  EXPECT_EQ(program().menus().action("Fichier1")->text(), "&File");
  EXPECT_EQ(program().menus().action("Saisies1")->text(), "&Inputs");
  // The "&Langue" menu lists both languages, the chosen one ticked.
  QAction* languages = program().menus().action("Langage1");
  ASSERT_NE(languages, nullptr);
  EXPECT_TRUE(languages->isVisible());
  const QList<QAction*> items = languages->menu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "Français");
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_TRUE(items[1]->isChecked());
}

// In English with the hidden pages shown, "Map" and "My comments:" keep apart.
TEST_F(QtProgramTest, TheMapMarkDoesNotRunIntoTheCommentsLabel) {
  folder.write("Helvor.ini", "[LANG]\nNb_lng=1\nLng1=English\nLng_ind=1\nExt1=EN\n[GENE]\nMap=1\n");
  folder.write("LangageEN.lng", "OUn1_15 = 'My comments:'\n");
  start();
  const QLabel* comments = form1().commentsLabel();
  const QLabel* map = form1().mapLabel();
  ASSERT_EQ(map->text(), "Map");
  const QRect commentsText =
      comments->fontMetrics()
          .boundingRect(comments->rect(), Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, comments->text())
          .translated(comments->pos());
  const QRect mapText = map->fontMetrics()
                            .boundingRect(map->rect(), Qt::AlignLeft | Qt::AlignTop, map->text())
                            .translated(map->pos());
  EXPECT_FALSE(commentsText.intersects(mapText));
}

TEST_F(QtProgramTest, AMissingLanguageFileIsToldOnceTheWindowIsShown) {
  folder.write("Helvor.ini", "[LANG]\nNb_lng=1\nLng1=Deutsch\nLng_ind=1\nExt1=DE\n");
  BoxWatcher boxes;
  start({horizontalDialFileCopy()});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.empty(); }, 2000));
  EXPECT_EQ(boxes.captions.front(), "Attention...");
  EXPECT_EQ(boxes.texts.front(), "Fichier LangageDE.lng non trouvé");
  QTest::qWait(50);
  EXPECT_EQ(boxes.texts.size(), 1u);
}

// The print commands and the PNG export from the main window's keys.
TEST_F(QtProgramTest, CtrlGSavesTheDrawingAsShownAndCtrl1PrintsItOnAPage) {
  start({horizontalDialFileCopy()});
  form1().activateWindow();
  ASSERT_TRUE(waitActive(form1()));
  const QSize shown = program().canvas().image().size();
  BoxWatcher boxes;
  boxes.fileAnswer = folder.path("dial.png");
  QTest::keyClick(&form1(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  const QImage png(QString::fromStdString(folder.path("dial.png")));
  EXPECT_EQ(png.size(), shown);
  // The name's extension chooses the true-scale drawing instead.
  for (const char* name : {"dial.svg", "dial.pdf"}) {
    SCOPED_TRACE(name);
    boxes.fileAnswer = folder.path(name);
    form1().activateWindow();
    ASSERT_TRUE(waitActive(form1()));
    QTest::keyClick(&form1(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    const std::string written = test::readFile(folder.path(name));
    EXPECT_NE(written.find(std::string(name) == "dial.svg" ? "<svg" : "%PDF"), std::string::npos);
  }
  EXPECT_EQ(boxes.fileDialogs, 3);

  boxes.printAnswer = folder.path("page.pdf");
  // The offscreen platform has no window manager to give the keyboard back after a dialog.
  form1().activateWindow();
  ASSERT_TRUE(waitActive(form1()));
  QTest::keyClick(&form1(), Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(boxes.printDialogs, 1);
  ASSERT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_EQ(program().printCommands().lastOutcome(), PrintOutcome::Printed);
  EXPECT_EQ(test::readFile(folder.path("page.pdf")).rfind("%PDF", 0), 0u);
  // The screen's drawing is back as it was, the dial not modified.
  EXPECT_EQ(program().canvas().image().size(), shown);
  EXPECT_FALSE(state().modified);
}

// The binder ties widgets to the model by name: every field of the model has its widget in
// the dialog, every named field widget is a field of the model, and every named button is
// a control the model gives a caption (the tab bar's own scroll buttons are Qt's).
TEST_F(QtProgramTest, EveryFieldHasItsWidgetOfTheSameNameAndEveryNamedWidgetIsTheModels) {
  start({"MAP"});
  bringUpDialog(0);
  for (int i = 0; i < static_cast<int>(Field::Count); ++i) {
    const char* name = fieldName(static_cast<Field>(i));
    SCOPED_TRACE(name);
    EXPECT_NE(form2().findChild<QWidget*>(QString::fromLatin1(name)), nullptr);
  }
  const auto named = [](const QObject* o) {
    return !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"));
  };
  for (const QLineEdit* edit : form2().findChildren<QLineEdit*>()) {
    if (!named(edit)) continue;
    Field f;
    EXPECT_TRUE(fieldOfName(edit->objectName().toStdString(), f)) << edit->objectName().toStdString();
  }
  for (const QAbstractButton* button : form2().findChildren<QAbstractButton*>()) {
    if (!named(button) || qobject_cast<const QTabBar*>(button->parent())) continue;
    EXPECT_FALSE(model().dialog().caption(button->objectName().toStdString()).empty())
        << button->objectName().toStdString();
  }
}

// Every item that can be chosen does something: a display toggle of the menu model or a
// command of the program.
TEST_F(QtProgramTest, EveryMenuItemRunsAToggleOrACommand) {
  start();
  const MenuModel& menus = model().menus();
  for (const MenuItem& item : menus.items()) {
    const bool submenu = !menus.children(item.name).empty() || item.name == "Langage1";
    if (submenu) continue;
    SCOPED_TRACE(item.name);
    EXPECT_TRUE(item.checkable() || program().menus().hasCommand(item.name));
    EXPECT_NE(program().menus().action(item.name), nullptr);
  }
}

}  // namespace
}  // namespace helvor
