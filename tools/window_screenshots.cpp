// Development tool: screenshots of the desktop program's windows, for looking at them as a
// user would.  Run under a display (xvfb-run):
//   window_screenshots DIAL.hvd OUTFOLDER
// writes main.png (the main window with the dial), page1.png to page7.png (the dialog on
// each page, the hidden pages shown), error.png (an error box) and desktop.png (the
// desktop dial over the main window).

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>

#include "ui/qt/program.h"

namespace {

void settle() {
  QTest::qWait(400);
}

// Takes the whole screen and says where the main window stands.
void shoot(const QWidget& mainWindow, const QString& path) {
  settle();
  const QRect g = mainWindow.geometry();
  std::printf("%s: main window at %d,%d size %dx%d%s\n", qPrintable(path), g.x(), g.y(), g.width(),
              g.height(), mainWindow.isVisible() ? "" : " (hidden)");
  QScreen* screen = QGuiApplication::primaryScreen();
  const QPixmap shot = screen->grabWindow(0);
  if (!shot.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_screenshots DIAL.hvd OUTFOLDER\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[2]);
  helvor::qt::Program program(QCoreApplication::applicationDirPath().toStdString());
  const QWidget& mainWindow = program.mainWindow();
  program.start({"MAP", argv[1]});
  shoot(mainWindow, out + "/main.png");

  // The "&Fichier" menu and the "&Heures" menu opened, with their shortcuts and marks.
  for (const char* name : {"Fichier1", "Tracer1"}) {
    QMenu* menu = program.mainWindow().findChild<QMenu*>(QString::fromLatin1(name));
    if (!menu) continue;
    QAction* title = menu->menuAction();
    const QRect at = program.mainWindow().menuBar()->actionGeometry(title);
    menu->popup(program.mainWindow().menuBar()->mapToGlobal(at.bottomLeft()));
    shoot(mainWindow, out + QStringLiteral("/menu_%1.png").arg(QString::fromLatin1(name)));
    menu->hide();
  }

  // The "&Arcs" and "&Divers" menus with the step submenu of the azimuth lines open, and the
  // window of "Dates &choisies...".
  for (const char* name : {"Arcs1", "Op1"}) {
    QMenu* menu = program.mainWindow().findChild<QMenu*>(QString::fromLatin1(name));
    if (!menu) continue;
    const QRect at = program.mainWindow().menuBar()->actionGeometry(menu->menuAction());
    menu->popup(program.mainWindow().menuBar()->mapToGlobal(at.bottomLeft()));
    if (QMenu* steps = menu->findChild<QMenu*>(QStringLiteral("PasAzimut1"))) {
      settle();
      menu->setActiveAction(steps->menuAction());
      steps->popup(menu->mapToGlobal(menu->actionGeometry(steps->menuAction()).topRight()));
    }
    shoot(mainWindow, out + QStringLiteral("/menu_%1.png").arg(QString::fromLatin1(name)));
    menu->hide();
  }
  program.menus().trigger("DatesChoisies1");
  shoot(mainWindow, out + "/chosen_dates.png");
  if (QWidget* dates = program.chosenDatesWindow()) dates->close();

  helvor::Model& model = program.model();
  for (int page = 0; page < helvor::kPageCount; ++page) {
    model.dialog().selectPage(page);
    model.Saisies1Click();
    program.refreshAll();
    shoot(mainWindow, out + QStringLiteral("/page%1.png").arg(page + 1));
  }

  // Texts the fields refused, said in red beside them: a date on "Point 1", a side on
  // "Cadran".
  model.dialog().selectPage(1);
  model.Saisies1Click();
  const std::string date = model.dialog().text("Date1");
  model.dialog().enterText("Date1", "31/02/2025");
  program.refreshAll();
  shoot(mainWindow, out + "/refusal_date.png");
  model.dialog().enterText("Date1", date);
  model.dialog().selectPage(0);
  model.Saisies1Click();
  const std::string typedSide = model.dialog().text("Cote");
  model.dialog().enterText("Cote", "30 cm");
  program.refreshAll();
  shoot(mainWindow, out + "/refusal_side.png");
  model.dialog().enterText("Cote", typedSide);
  program.refreshAll();

  // An error box: the desktop dial of a dial that is not drawn.
  model.dialog().selectPage(0);
  const std::string side = model.dialog().text("Cote");
  model.dialog().enterText("Cote", "");
  program.refreshAll();
  QTimer::singleShot(600, [&] {
    shoot(mainWindow, out + "/error.png");
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  model.CadBur1Click();
  program.refreshAll();

  // The desktop dial over another program's window.
  model.dialog().enterText("Cote", side);
  model.driver().computeAndDraw();
  program.refreshAll();
  QPlainTextEdit other;
  other.setWindowTitle(QStringLiteral("Another program"));
  other.setPlainText(QStringLiteral("Another program's window, under the desktop dial.\n").repeated(30));
  other.setGeometry(300, 120, 900, 600);
  other.show();
  settle();
  model.CadBur1Click();
  program.refreshAll();
  program.mainWindow().setGeometry(700, 300, 300, 300);
  shoot(mainWindow, out + "/desktop.png");
  other.hide();
  model.RetHelvor1Click();
  program.refreshAll();
  shoot(mainWindow, out + "/back.png");
  return 0;
}
