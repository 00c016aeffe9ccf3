// The menu commands by component name: every item of the menus runs a display toggle or a
// command, and the marking advice reaches its window only when it was given.

#include "ui/model/menu_commands.h"

#include <gtest/gtest.h>

#include "model/program_fixture.h"
#include "ui/model/print_commands.h"

namespace helvor {
namespace {

// A printer that is never reached: the tests run no print job.
class UnusedPrinter : public PrinterPort, public DrawingImageWriter {
 public:
  bool beginDocument(const std::string&, PageOrientation) override { return false; }
  PageSize pageSize() override { return {}; }
  TextExtent textExtent(const std::string&, int) override { return {}; }
  void newPage() override {}
  void printText(int, int, const std::string&) override {}
  void printDrawing(const BitmapSize&, const BitmapPart&, const PageRect&) override {}
  bool endDocument() override { return false; }
  bool printTrueSize(const std::string&, bool) override { return false; }
  std::string failure() const override { return {}; }
  std::optional<std::string> writeDrawingPng(const std::string&) override { return std::nullopt; }
  std::optional<std::string> writeDrawingSvg(const std::string&, bool) override { return std::nullopt; }
  std::optional<std::string> writeDrawingPdf(const std::string&, bool) override { return std::nullopt; }
  std::optional<std::string> writeTemplate(const std::string&, TemplateFormat) override {
    return std::nullopt;
  }
};

struct MenuCommandsTest : ::testing::Test {
  test::Program p;
  UnusedPrinter printer;
  PrintCommands print{*p.model, printer, printer};
  int advicesShown = 0;
  MenuCommands commands = menuCommands(*p.model, print, {[this] { ++advicesShown; }, {}});
};

TEST_F(MenuCommandsTest, EveryItemRunsADisplayToggleOrACommandAndEveryCommandHasItsItem) {
  p.start();
  MenuModel& menus = p.model->menus();
  for (const MenuItem& item : menus.items()) {
    SCOPED_TRACE(item.name);
    // Menus that open a list of items run nothing themselves; "&Langue" lists the
    // configured languages.
    if (!menus.children(item.name).empty() || item.name == "Langage1") {
      EXPECT_EQ(commands.count(item.name), 0u);
      continue;
    }
    const bool toggles = menus.toggleClick(item.name);
    EXPECT_NE(toggles, commands.count(item.name) == 1);
  }
  for (const auto& [name, command] : commands) EXPECT_NE(menus.find(name), nullptr) << name;
}

TEST_F(MenuCommandsTest, TheAdviceReachesItsWindowOnlyWhenItWasGiven) {
  p.start();
  commands.at("Conseil1")();
  EXPECT_EQ(advicesShown, 0);
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_EQ(p.host.boxes[0].caption, "Erreur...");
  p.typeHorizontalDial();
  p.dialog().Button1Click();
  commands.at("Conseil1")();
  EXPECT_EQ(advicesShown, 1);
  EXPECT_EQ(p.host.boxes.size(), 1u);
}

}  // namespace
}  // namespace helvor
