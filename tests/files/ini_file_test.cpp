// The configuration file: which value a key reads when a file holds it more than once,
// in any letter case, and what writing a value changes.

#include "files/ini_file.h"

#include <gtest/gtest.h>

namespace helvor {
namespace {

TEST(IniFile, AKeyReadsItsFirstValueInTheFirstSectionOfItsName) {
  const IniFile ini = IniFile::parse(
      "Langue=avant toute section\n"
      "[GENE]\n"
      "; Langue=commentaire\n"
      "# Langue=commentaire\n"
      "  langue = FR  \n"
      "LANGUE=EN\n"
      "[lang]\n"
      "Nb_lng=2\n"
      "[Gene]\n"
      "Langue=IT\n"
      "Marquage=0.5\n");
  EXPECT_EQ(ini.value("GENE", "Langue"), "FR");
  EXPECT_EQ(ini.value("gene", "LANGUE"), "FR");
  EXPECT_EQ(ini.readInteger("LANG", "nb_LNG", 0), 2);
  // A key of a later section of the same name is not read; nor one before any section.
  EXPECT_EQ(ini.value("GENE", "Marquage"), std::nullopt);
  EXPECT_EQ(ini.value("", "Langue"), std::nullopt);
  EXPECT_EQ(ini.value("GENE", "Absente"), std::nullopt);
  EXPECT_EQ(ini.value("AUTRE", "Langue"), std::nullopt);
  EXPECT_EQ(ini.readString("AUTRE", "Langue", "défaut"), "défaut");
}

TEST(IniFile, WritingAValueChangesOnlyItsLineAndIsReadBack) {
  IniFile ini = IniFile::parse("[GENE]\r\nlangue=FR\r\n; note\r\n\r\n[LANG]\r\nNb_lng=1\r\n");
  ini.writeString("GENE", "Langue", "EN");
  ini.writeString("GENE", "Marquage", "2");
  ini.writeString("FENETRE", "Haut", "10");
  EXPECT_EQ(ini.value("GENE", "langue"), "EN");
  EXPECT_EQ(ini.readInteger("GENE", "Marquage", 1), 2);
  EXPECT_EQ(ini.readInteger("FENETRE", "Haut", 0), 10);
  EXPECT_EQ(ini.readInteger("LANG", "Nb_lng", 0), 1);
  EXPECT_EQ(
      ini.text(),
      "[GENE]\r\nLangue=EN\r\n; note\r\nMarquage=2\r\n\r\n[LANG]\r\nNb_lng=1\r\n[FENETRE]\r\nHaut=10\r\n");
}

}  // namespace
}  // namespace helvor
