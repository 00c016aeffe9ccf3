/*
 * Checks the two window titles built from a file path: the normal one, whose leading catalog words
 * change with the modified flag, and the compact desktop one, which keeps just the name without
 * folder or extension, marked "*" when modified.
 */
#include "files/window_title.h"

#include <gtest/gtest.h>

namespace helvor {
namespace {

TEST(WindowTitle, TheNormalWindowNamesTheFileWithoutItsFolder) {
  Catalog catalog;
  EXPECT_EQ(windowTitle(catalog, false, "/home/a/Mes cadrans/sud.hvd"), "Helvor   sud.hvd");
  EXPECT_EQ(windowTitle(catalog, true, "/home/a/Mes cadrans/sud.hvd"), "Helvorf * sud.hvd");
  EXPECT_EQ(windowTitle(catalog, false, ""), "Helvor   ");
  EXPECT_EQ(windowTitle(catalog, true, ""), "Helvorf * ");
  // The leading words are the catalog's, which a language file may replace.
  catalog.setMessage(107, "Helvor (changed) ");
  // Message 107 supplies the leading words of the modified title, so its new text appears as is.
  EXPECT_EQ(windowTitle(catalog, true, "nord.hvd"), "Helvor (changed) nord.hvd");
}

TEST(WindowTitle, TheCompactTitleShowsTheNameWithoutFolderAndExtension) {
  EXPECT_EQ(desktopTitle(false, "/home/a/Mes cadrans/sud.hvd"), "  sud");
  EXPECT_EQ(desktopTitle(true, "/home/a/sud.hvd"), "* sud");
  EXPECT_EQ(desktopTitle(true, ""), "* ");
}

}  // namespace
}  // namespace helvor
