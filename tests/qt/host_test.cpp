// The file commands' filters as Qt's file dialogs take them, and the extension that a file
// type chosen in a save dialog gives a name typed without one.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "qt_fixture.h"
#include "ui/qt/qt_host.h"

namespace helvor {
namespace {

TEST(FileDialogFilters, EachLabelKeepsItsPatterns) {
  const QStringList filters = qt::nameFilters(
      "Données Helvor (*.hvd)|*.hvd|Données Helvor (*.hvd ; *.txt)|*.hvd;*.txt|Cadran de bureau "
      "(*.hvb)|*.hvb");
  EXPECT_EQ(filters, (QStringList{"Données Helvor (*.hvd)", "Données Helvor (*.hvd *.txt)",
                                  "Cadran de bureau (*.hvb)"}));
  // A label without its patterns in brackets, a last label without patterns.
  EXPECT_EQ(qt::nameFilters("Images|*.png|Orphelin"), QStringList{"Images (*.png)"});
  EXPECT_TRUE(qt::nameFilters("").isEmpty());
}

TEST(FileDialogFilters, TheChosenTypeGivesItsExtension) {
  struct Case {
    const char* filter;
    const char* extension;
  };
  for (const Case c :
       {Case{"Graphique Helvor (*.svg)", "svg"}, Case{"Données Helvor (*.hvd *.txt)", "hvd"},
        Case{"Tous (*)", ""}, Case{"Tous (*.*)", ""}, Case{"Sans motif", ""}, Case{"Vide ()", ""}}) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(qt::filterExtension(QString::fromUtf8(c.filter)).toStdString(), c.extension);
  }
}

// In the real save dialog, a user picks a file type in the list and types a name: a name
// without an extension takes the chosen type's, a name with one keeps it.
using SaveDialog = test::QtProgramTest;

TEST_F(SaveDialog, TheFileTypeChosenInTheSaveDialogEndsANameTypedWithoutOne) {
  start();
  const FileDialogRequest request{"Enregistrer sous",
                                  "Graphique Helvor (*.png)|*.png|Graphique Helvor (*.svg)|*.svg|"
                                  "Graphique Helvor (*.pdf)|*.pdf",
                                  ".png", folder.folder(), ""};
  struct Case {
    int typesDown;  // steps down the list of file types
    const char* typed;
    const char* saved;
  };
  for (const Case c : {Case{0, "cadran", "cadran.png"}, Case{1, "cadran", "cadran.svg"},
                       Case{2, "cadran", "cadran.pdf"}, Case{1, "cadran.png", "cadran.png"}}) {
    SCOPED_TRACE(std::string(c.typed) + " after " + std::to_string(c.typesDown) + " steps");
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (answered || !dialog || !dialog->isVisible()) return;
      answered = true;
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!types || !name) {
        dialog->reject();
        return;
      }
      for (int i = 0; i < c.typesDown; ++i) QTest::keyClick(types, Qt::Key_Down);
      name->setText(QString::fromUtf8(c.typed));
      static_cast<QDialog*>(dialog)->accept();
    });
    poll.start(5);
    const std::optional<std::string> saved = program().host().saveFileDialog(request);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, folder.path(c.saved));
  }
}

TEST(EngineTexts, LineBreaksGoBothWays) {
  EXPECT_EQ(qt::toQt("a\r\nb\rc"), QString("a\nb\nc"));
  EXPECT_EQ(qt::fromQt(QString("a\nb")), "a\r\nb");
  EXPECT_EQ(qt::toQt("Côté"), QString::fromUtf8("Côté"));
}

}  // namespace
}  // namespace helvor
