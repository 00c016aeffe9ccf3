// The file commands' filters as Qt's file dialogs take them, and the extension that a file
// type chosen in a save dialog gives a name typed without one.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>

#include "qt_fixture.h"
#include "ui/model/menus.h"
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

// The documents folder is the one the user's desktop names in ~/.config/user-dirs.dirs
// (here a German desktop's "Dokumente"), not a guess from the home folder.
using DocumentsFolder = test::QtProgramTest;

TEST_F(DocumentsFolder, IsTheOneTheDesktopNames) {
  const QByteArray home = qgetenv("HOME"), configHome = qgetenv("XDG_CONFIG_HOME");
  const std::string user = folder.path("home");
  std::filesystem::create_directories(user + "/.config");
  test::writeFile(user + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  qputenv("HOME", QByteArray::fromStdString(user));
  qunsetenv("XDG_CONFIG_HOME");
  const std::string documents = program().host().documentsFolder();
  qputenv("HOME", home);
  if (configHome.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", configHome);
  EXPECT_EQ(documents, user + "/Dokumente");
}

// Qt's own texts (standard buttons, the file dialog) and the message boxes' help button
// speak the language chosen in the configuration, whatever the system's language.
struct QtTextsCase {
  const char* configuration;  // Helvor.ini
  const char* system;         // LANG and LC_ALL
  const char* yes;            // the Yes button
  const char* help;           // the help button
  const char* cancel;         // the file dialog's Cancel button
};

class QtTexts : public test::QtProgramTest, public ::testing::WithParamInterface<QtTextsCase> {};

TEST_P(QtTexts, FollowTheChosenLanguage) {
  const QtTextsCase c = GetParam();
  const QByteArray lang = qgetenv("LANG"), all = qgetenv("LC_ALL");
  qputenv("LANG", c.system);
  qputenv("LC_ALL", c.system);
  folder.write("Helvor.ini", c.configuration);
  std::filesystem::copy_file(std::string(HELVOR_SOURCE_DIR) + "/share/LangageEN.lng",
                             folder.path("LangageEN.lng"));
  start();
  // A help page of context 0 beside the program, so that boxes offer their help button.
  const std::string page = helpPagePath(model().dial().catalog, folder.folder(), 0);
  std::filesystem::create_directories(std::filesystem::path(page).parent_path());
  test::writeFile(page, "<html></html>");

  {
    test::BoxWatcher boxes(QMessageBox::No);
    std::string yes, help;
    boxes.onBox = [&](QMessageBox& box) {
      if (QAbstractButton* b = box.button(QMessageBox::Yes)) yes = b->text().toStdString();
      if (QAbstractButton* b = box.button(QMessageBox::Help)) help = b->text().toStdString();
    };
    program().host().messageBox("Helvor", "?", MsgIcon::Confirmation, MsgButtons::YesNo, 0);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(help, c.help);
  }

  std::string cancel;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
      if (QPushButton* b = buttons->button(QDialogButtonBox::Cancel)) cancel = b->text().toStdString();
    dialog->reject();
  });
  poll.start(5);
  program().host().openFileDialog({"?", "Helvor (*.hvd)|*.hvd", ".hvd", folder.folder(), ""});
  EXPECT_EQ(cancel, c.cancel);

  qputenv("LANG", lang);
  if (all.isNull())
    qunsetenv("LC_ALL");
  else
    qputenv("LC_ALL", all);
}

constexpr const char* kEnglishChosen = "[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nExt2=EN\nLng_ind=2\n";
constexpr const char* kFrenchChosen = "[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nExt2=EN\nLng_ind=1\n";

INSTANTIATE_TEST_SUITE_P(
    Languages, QtTexts,
    ::testing::Values(QtTextsCase{kEnglishChosen, "fr_FR.UTF-8", "&Yes", "Help", "Cancel"},
                      QtTextsCase{kEnglishChosen, "C.UTF-8", "&Yes", "Help", "Cancel"},
                      QtTextsCase{kFrenchChosen, "en_US.UTF-8", "&Oui", "Aide", "Annuler"},
                      QtTextsCase{kFrenchChosen, "C.UTF-8", "&Oui", "Aide", "Annuler"}));

// Where the user left the dialog, it comes back at the next start, if that place is on a
// screen; elsewhere it is placed as at a first start.
using DialogPlace = test::QtProgramTest;

TEST_F(DialogPlace, ComesBackWhereTheUserLeftIt) {
  start();
  bringUpDialog();
  const QPoint firstPlace = form2().pos();
  const QPoint moved = firstPlace + QPoint(37, 23);
  form2().move(moved);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form2().pos() == moved; }));
  form1().close();
  restart({});
  bringUpDialog();
  EXPECT_EQ(form2().pos(), moved);

  // A place on no screen (another monitor, since unplugged).
  form1().close();
  test::writeFile(folder.path("Helvor.ini"), "[GENE]\nSaisiesX=-30000\nSaisiesY=40000\n");
  restart({});
  bringUpDialog();
  EXPECT_EQ(form2().pos(), firstPlace);
}

// The report memo's lines wrap at spaces only, never inside a number or an end such as
// "-L", whatever its width.
using ReportLines = test::QtProgramTest;

TEST_F(ReportLines, WrapAtSpacesOnly) {
  start();
  const QString report = QStringLiteral(
      "Lignes horaires :\n - Pour 6 h 30 : du centre\n     jusqu'à (-149.2, -L) puis (-L, -138.5)\n"
      "Le cadran est de type boréal, le style s'élève au-dessus de la surface du cadran.");
  form1().showReport(report);
  QPlainTextEdit* memo = form1().reportMemo();
  int wrapped = 0;
  // No event runs between a width and its layout: a refresh of the window (the start-up
  // tick on a slow machine) would give the memo back its place in the window.
  for (int width = 60; width <= 400; width += 3) {
    memo->resize(width, 300);
    ASSERT_EQ(memo->width(), width);
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
      // Lays the block out at the memo's width, as painting it would.
      memo->document()->documentLayout()->blockBoundingRect(block);
      const QTextLayout* layout = block.layout();
      for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        ++wrapped;
        EXPECT_EQ(block.text().at(start - 1), QLatin1Char(' '))
            << width << " px: \"" << block.text().left(start).toStdString() << "\" / \""
            << block.text().mid(start).toStdString() << "\"";
      }
    }
  }
  EXPECT_GT(wrapped, 0);
}

TEST(EngineTexts, LineBreaksGoBothWays) {
  EXPECT_EQ(qt::toQt("a\r\nb\rc"), QString("a\nb\nc"));
  EXPECT_EQ(qt::fromQt(QString("a\nb")), "a\r\nb");
  EXPECT_EQ(qt::toQt("Côté"), QString::fromUtf8("Côté"));
}

}  // namespace
}  // namespace helvor
