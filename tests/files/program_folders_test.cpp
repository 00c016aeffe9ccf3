/*
 * Tests how locateProgramFolders picks the shared, configuration and documents folders from the
 * program's folder and the user's environment, how prepareDialsFolder seeds the user's dials, and
 * that choosing a language writes the user's configuration. Installation builds a prefix tree with
 * usr/bin, a shared Helvor.ini, two example dials and a home; folders() recomputes the locations
 * on each call, so tests can change files or the environment in between.
 */
#include "files/program_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/ini_file.h"
#include "files/language.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace helvor::test {
namespace {

namespace fs = std::filesystem;

// An installed program: <prefix>/bin and <prefix>/share/helvor, and a user's home.
struct Installation {
  TempFolder root;
  std::string bin = root.path("usr/bin");
  std::string shared = root.path("usr/share/helvor");
  std::string home = root.path("home");
  // The second field is the XDG_CONFIG_HOME value; left empty, the configuration goes under the
  // home's .config.
  UserEnvironment environment{home, ""};
  Installation() {
    fs::create_directories(bin);
    fs::create_directories(shared + "/examples");
    fs::create_directories(home + "/Documents");
    writeFile(shared + "/Helvor.ini", "[LANG]\nNb_lng=2\nLng1=Français\nLng2=English\nExt2=EN\n");
    writeFile(shared + "/examples/Cadran horizontal.hvd", "Helvor6\n");
    writeFile(shared + "/examples/Mur plein sud.hvd", "Helvor6\n");
  }
  ProgramFolders folders() const { return locateProgramFolders(bin, environment); }
};

TEST(ProgramFolders, BesideTheProgramWhenItsFolderHoldsTheConfiguration) {
  TempFolder folder;
  folder.write("Helvor.ini", "[GENE]\nMap=1\n");
  // Both a folder holding Helvor.ini and an empty temporary folder count as not installed, with
  // every location in the program's own folder.
  for (const std::string& program : {folder.folder(), std::string(TempFolder().folder())}) {
    const ProgramFolders f = locateProgramFolders(program, {"/home/someone", ""});
    EXPECT_FALSE(f.installed) << program;
    EXPECT_EQ(f.shared, program);
    EXPECT_EQ(f.configurationRead, program + "/Helvor.ini");
    EXPECT_EQ(f.configurationWrite, program + "/Helvor.ini");
    EXPECT_EQ(f.documents, program);
  }
}

TEST(ProgramFolders, InstalledReadsSharedFilesAndWritesTheUsersConfiguration) {
  Installation i;
  ProgramFolders f = i.folders();
  EXPECT_TRUE(f.installed);
  // Compared with fs::equivalent, so a differently spelled path to the same folder passes.
  EXPECT_TRUE(fs::equivalent(f.shared, i.shared));
  // Until the user has a configuration of their own, the shared one is read while writes go to the
  // user's.
  EXPECT_EQ(f.configurationRead, i.shared + "/Helvor.ini");
  EXPECT_EQ(f.configurationWrite, i.home + "/.config/helvor/Helvor.ini");
  EXPECT_EQ(f.documents, i.home + "/Documents");

  // The user's own configuration is read first once it exists; XDG_CONFIG_HOME is honoured.
  i.environment = {i.home, i.root.path("config")};
  fs::create_directories(i.root.path("config/helvor"));
  writeFile(i.root.path("config/helvor/Helvor.ini"), "[GENE]\nMap=1\n");
  f = i.folders();
  EXPECT_EQ(f.configurationRead, i.root.path("config/helvor/Helvor.ini"));
  EXPECT_EQ(f.configurationWrite, f.configurationRead);
  // This overload reads the configurationRead file.
  EXPECT_TRUE(readConfiguration(f).mapMode);
}

// The desktop names the documents folder (here a German desktop's "Dokumente").
TEST(ProgramFolders, FirstStartSeedsMesCadransAndNeverOverwritesTheUsersDials) {
  Installation i;
  const ProgramFolders f = i.folders();
  const std::string documents = i.home + "/Dokumente";
  // The dials folder is created inside the documents folder given by the desktop, not in
  // f.documents, and the example dials are copied into it.
  const std::string dials = prepareDialsFolder(f, documents, "Mes cadrans");
  EXPECT_EQ(dials, i.home + "/Dokumente/Mes cadrans");
  EXPECT_EQ(readFile(dials + "/Cadran horizontal.hvd"), "Helvor6\n");
  EXPECT_EQ(readFile(dials + "/Mur plein sud.hvd"), "Helvor6\n");
  EXPECT_FALSE(fs::exists(i.home + "/Documents/Mes cadrans"));

  // A dial the user changed, and one they removed, stay as they are at the next start.
  writeFile(dials + "/Cadran horizontal.hvd", "Helvor6\nmine\n");
  fs::remove(dials + "/Mur plein sud.hvd");
  // Once the folder exists, examples are not copied again, so a changed dial stays changed and a
  // removed one stays removed.
  EXPECT_EQ(prepareDialsFolder(f, documents, "Mes cadrans"), dials);
  EXPECT_EQ(readFile(dials + "/Cadran horizontal.hvd"), "Helvor6\nmine\n");
  EXPECT_FALSE(fs::exists(dials + "/Mur plein sud.hvd"));
}

// The batch tool knows no desktop: it never creates nor seeds the folder, and opens an
// existing one.
TEST(ProgramFolders, WithoutADesktopNothingIsCreated) {
  Installation i;
  const ProgramFolders f = i.folders();
  // With no desktop folder the documents folder is returned and nothing is created.
  EXPECT_EQ(prepareDialsFolder(f, "", "Mes cadrans"), i.home + "/Documents");
  EXPECT_FALSE(fs::exists(i.home + "/Documents/Mes cadrans"));
  fs::create_directories(i.home + "/Documents/Mes cadrans");
  EXPECT_EQ(prepareDialsFolder(f, "", "Mes cadrans"), i.home + "/Documents/Mes cadrans");
  EXPECT_TRUE(fs::is_empty(i.home + "/Documents/Mes cadrans"));
}

TEST(ProgramFolders, AFolderThatCannotBeCreatedLeavesTheDocumentsFolder) {
  Installation i;
  writeFile(i.home + "/Documents/Mes cadrans", "a file, not a folder");
  // A file already holding the name keeps the folder from being made, so the documents folder
  // passed in is returned.
  EXPECT_EQ(prepareDialsFolder(i.folders(), i.home + "/Documents", "Mes cadrans"), i.home + "/Documents");
  // Beside the program nothing is created.
  TempFolder folder;
  // A ProgramFolders built from one folder is the beside-the-program case: the path is returned
  // though the folder is not created.
  EXPECT_EQ(prepareDialsFolder(ProgramFolders(folder.folder()), folder.folder(), "Mes cadrans"),
            folder.path("Mes cadrans"));
  EXPECT_FALSE(fs::exists(folder.path("Mes cadrans")));
}

TEST(ProgramFolders, ChoosingALanguageWritesTheUsersConfigurationAndLeavesTheSharedOne) {
  Installation i;
  const std::string shared = readFile(i.shared + "/Helvor.ini");
  RecordingHost host;
  Dial dial{host};
  // Choice 1 is recorded as language 2 in the user's file; the shared file keeps its text.
  ASSERT_TRUE(changeLanguage(dial, i.folders(), 1));
  EXPECT_EQ(readFile(i.shared + "/Helvor.ini"), shared);
  const ProgramFolders after = i.folders();
  EXPECT_EQ(after.configurationRead, i.home + "/.config/helvor/Helvor.ini");
  const Configuration c = readConfiguration(after);
  EXPECT_EQ(c.checkedLanguage, 2);
  EXPECT_EQ(c.languageSuffix, "EN");
  // Only the user's file is now read first, yet the names and the EN suffix still come through.
  EXPECT_EQ(c.languageNames, (std::vector<std::string>{"Français", "English"}));
}

}  // namespace
}  // namespace helvor::test
