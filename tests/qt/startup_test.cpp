// The start-up with a dial file named: only the main window is built and painted; the
// dialog is built when it is first shown, and no image-format plugin is loaded before the
// drawing is first painted.

#include <QProxyStyle>
#include <QStyle>
#include <fstream>
#include <string>

#include "qt_fixture.h"
#include "ui/qt/lazy_icon_style.h"

namespace helvor::test {
namespace {

// Whether any image-format plugin of Qt is mapped into this process.
bool imagePluginLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("/imageformats/") != std::string::npos) return true;
  return false;
}

TEST_F(QtProgramTest, WithAFileNamedTheDialogWaitsUntilItIsShown) {
  // Each test runs in a process of its own under ctest; run together, an earlier test may
  // have loaded the plugins already.
  const bool pluginsBefore = imagePluginLoaded();
  start({horizontalDialFileCopy()});
  ASSERT_TRUE(QTest::qWaitFor([&] { return form1().drawing()->paintCount() > 0; }, 5000));
  EXPECT_TRUE(somethingDrawn());
  EXPECT_FALSE(program().dialogBuilt());
  if (!pluginsBefore) {
    EXPECT_FALSE(imagePluginLoaded()) << "an image plugin before the first paint";
  }

  bringUpDialog();
  EXPECT_TRUE(program().dialogBuilt());
  EXPECT_TRUE(form2().isVisible());
  // The dialog shows the dial that was read before it existed.
  for (const char* name : {"Lat", "Cote"}) {
    EXPECT_FALSE(model().dialog().text(name).empty()) << name;
    EXPECT_EQ(field(name)->text().toStdString(), model().dialog().text(name)) << name;
  }
}

TEST(LazyIconStyle, IconsLookAsTheStylesOwn) {
  QProxyStyle plain;
  qt::useLazyIconStyle();
  QStyle* lazy = QApplication::style();
  ASSERT_NE(qobject_cast<qt::LazyIconStyle*>(lazy), nullptr);
  QWidget widget;
  for (const QStyle::StandardPixmap icon : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
    const QIcon made = lazy->standardIcon(icon, nullptr, &widget);
    const QIcon own = plain.standardIcon(icon, nullptr, &widget);
    EXPECT_EQ(made.availableSizes(), own.availableSizes()) << icon;
    for (const int side : {16, 32})
      EXPECT_EQ(made.pixmap(side).toImage(), own.pixmap(side).toImage()) << icon << " " << side;
  }
}

}  // namespace
}  // namespace helvor::test
