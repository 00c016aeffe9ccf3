// The file commands' filters as Qt's file dialogs take them, and the extension that a file
// type chosen in a save dialog gives a name typed without one.

#include <gtest/gtest.h>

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

TEST(EngineTexts, LineBreaksGoBothWays) {
  EXPECT_EQ(qt::toQt("a\r\nb\rc"), QString("a\nb\nc"));
  EXPECT_EQ(qt::fromQt(QString("a\nb")), "a\r\nb");
  EXPECT_EQ(qt::toQt("Côté"), QString::fromUtf8("Côté"));
}

}  // namespace
}  // namespace helvor
