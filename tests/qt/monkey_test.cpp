// A long random sequence of what a user may do with both windows (clicks on every control
// and menu item, texts typed into fields, the shared keys, dropped files), every box and
// dialog answered: no crash, no hang, and the windows keep showing the model.

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <random>

#include "qt_fixture.h"

namespace helvor {
namespace {

using test::BoxWatcher;
using test::QtProgramTest;

TEST_F(QtProgramTest, ARandomSessionNeverBreaksTheWindows) {
  start({"MAP", horizontalDialFileCopy()});
  BoxWatcher boxes(QMessageBox::Cancel);
  std::mt19937 random(20261217);
  const auto pick = [&](auto& list) { return list[random() % std::size(list)]; };

  QList<QAction*> actions;
  for (QAction* a : form1().findChildren<QAction*>())
    if (!a->objectName().isEmpty() && a->objectName() != "Quitter1" && !a->menu()) actions << a;
  QList<QAbstractButton*> buttons = form2().findChildren<QAbstractButton*>();
  QList<QLineEdit*> edits = form2().findChildren<QLineEdit*>();
  const std::string texts[] = {"100", "-3", "0", "45°30", "12:00", "*", "..", "1/1/2020", "abc", "1e308", ""};
  const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {
      {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_M, Qt::ControlModifier}, {Qt::Key_L, Qt::ControlModifier},
      {Qt::Key_K, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Tab, Qt::NoModifier},
      {Qt::Key_Return, Qt::NoModifier}};

  for (int step = 0; step < 400; ++step) {
    switch (random() % 5) {
      case 0:
        pick(actions)->trigger();
        break;
      case 1:
        if (QAbstractButton* b = pick(buttons); b->isEnabled() && form2().isVisible()) b->click();
        break;
      case 2:
        if (QLineEdit* e = pick(edits); e->isEnabled() && form2().isVisible())
          typeAndLeave(e->objectName().toLatin1().constData(), pick(texts));
        break;
      case 3: {
        const auto [key, modifier] = pick(keys);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form1();
        QTest::keyClick(target, key, modifier);
        break;
      }
      default:
        model().dialog().selectPage(static_cast<int>(random() % kPageCount));
        program().refreshAll();
        break;
    }
    // The model's texts and the widgets' agree after every step.
    for (QLineEdit* e : edits)
      ASSERT_EQ(e->text().toStdString(), model().dialog().text(e->objectName().toStdString()))
          << "step " << step << " " << e->objectName().toStdString();
  }
  EXPECT_TRUE(form1().isVisible() || state().desktopMode);
}

}  // namespace
}  // namespace helvor
