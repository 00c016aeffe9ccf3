#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace helvor::test {
namespace {

namespace fs = std::filesystem;

nlink_t linkCount(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_nlink : 0;
}

int regularFiles(const std::string& folder) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
  return files;
}

TEST(FileReplacement, ASymbolicLinkStaysAndItsTargetTakesTheNewContent) {
  struct Case {
    const char* name;
    std::string link;    // the name saved to
    std::string target;  // relative to the folder of the link, or absolute
    std::string real;    // the file that must hold the new content, in the test folder
  };
  TempFolder folder;
  fs::create_directory(folder.path("autres"));
  const std::vector<Case> cases = {
      {"beside", "lien.hvd", "cadran.hvd", "cadran.hvd"},
      {"in another folder", "lien2.hvd", "autres/mur.hvd", "autres/mur.hvd"},
      {"absolute", "lien3.hvd", folder.path("autres/abs.hvd"), "autres/abs.hvd"},
      {"link to a link", "lien4.hvd", "lien.hvd", "cadran.hvd"},
      {"dangling", "lien5.hvd", "nouveau.hvd", "nouveau.hvd"},
  };
  for (const auto& c : cases) {
    if (std::string(c.name) != "dangling") folder.write(c.real, "ancien\n");
    fs::create_symlink(c.target, folder.path(c.link));
    ASSERT_FALSE(replaceFileContent(folder.path(c.link), "nouveau\n")) << c.name;
    EXPECT_TRUE(fs::is_symlink(folder.path(c.link))) << c.name;
    EXPECT_EQ(readFile(folder.path(c.real)), "nouveau\n") << c.name;
  }
  EXPECT_EQ(followLinks(folder.path("lien4.hvd")), folder.path("cadran.hvd"));
  EXPECT_EQ(followLinks(folder.path("cadran.hvd")), folder.path("cadran.hvd"));
}

TEST(FileReplacement, AHardLinkedFileIsWrittenInPlaceForEveryLink) {
  TempFolder folder;
  folder.write("cadran.hvd", "un contenu plus long que le nouveau\n");
  ASSERT_EQ(::link(folder.path("cadran.hvd").c_str(), folder.path("copie.hvd").c_str()), 0);
  ASSERT_FALSE(replaceFileContent(folder.path("cadran.hvd"), "court\n"));
  EXPECT_EQ(readFile(folder.path("cadran.hvd")), "court\n");
  EXPECT_EQ(readFile(folder.path("copie.hvd")), "court\n");
  EXPECT_EQ(linkCount(folder.path("copie.hvd")), 2u);
  EXPECT_EQ(regularFiles(folder.folder()), 2);  // no temporary file left behind
}

TEST(FileReplacement, AFileWithoutRoomForATemporaryNameIsWrittenInPlace) {
  // The temporary file's name is longer than the file's own: for a name near the system's
  // limit no temporary file can be created beside it.
  TempFolder folder;
  const std::string name = std::string(250, 'c') + ".hvd";
  folder.write(name, "ancien contenu\n");
  ASSERT_FALSE(replaceFileContent(folder.path(name), "nouveau\n"));
  EXPECT_EQ(readFile(folder.path(name)), "nouveau\n");
  EXPECT_EQ(regularFiles(folder.folder()), 1);
}

TEST(FileReplacement, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  TempFolder folder;
  fs::create_directory(folder.path("lecture"));
  const std::string path = folder.path("lecture/cadran.hvd");
  writeFile(path, "ancien\n");
  ::chmod(folder.path("lecture").c_str(), 0555);
  if (::access(folder.path("lecture").c_str(), W_OK) == 0) {
    ::chmod(folder.path("lecture").c_str(), 0755);
    GTEST_SKIP() << "the folder stays writable for this user";
  }
  const auto error = replaceFileContent(path, "nouveau\n");
  const auto refused = replaceFileContent(folder.path("lecture/autre.hvd"), "nouveau\n");
  ::chmod(folder.path("lecture").c_str(), 0755);
  EXPECT_FALSE(error) << *error;
  EXPECT_EQ(readFile(path), "nouveau\n");
  // A new file cannot be created there: the system's reason is given.
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, "Permission denied");
}

TEST(FileReplacement, TheCommonCaseReplacesTheFileAtomicallyAndKeepsItsPermissions) {
  TempFolder folder;
  folder.write("cadran.hvd", "ancien\n");
  ::chmod(folder.path("cadran.hvd").c_str(), 0640);
  struct stat before {};
  ::stat(folder.path("cadran.hvd").c_str(), &before);
  ASSERT_FALSE(replaceFileContent(folder.path("cadran.hvd"), "nouveau\n"));
  struct stat after {};
  ::stat(folder.path("cadran.hvd").c_str(), &after);
  EXPECT_EQ(readFile(folder.path("cadran.hvd")), "nouveau\n");
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file renamed over the old one
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(regularFiles(folder.folder()), 1);
  EXPECT_EQ(replaceFileContent(folder.folder(), "x"), std::optional<std::string>("Is a directory"));
}

TEST(TextEncoding, TextThatIsNotUtf8IsReadAsLatin1) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Cadran de la mairie", "Cadran de la mairie"},
      {"Cadran de l'\xC3\xA9glise", "Cadran de l'\xC3\xA9glise"},  // already UTF-8
      {"Cadran de l'\xE9glise", "Cadran de l'\xC3\xA9glise"},      // é in Latin-1
      {"C\xF4t\xE9 sud, 48\xB0", "C\xC3\xB4t\xC3\xA9 sud, 48\xC2\xB0"},
      {"\xFF", "\xC3\xBF"},
      {"coup\xC3", "coup\xC3\x83"},  // a UTF-8 sequence cut short is Latin-1
      {"", ""},
  };
  for (const auto& [text, utf8] : cases) EXPECT_EQ(utf8FromLatin1WhenInvalid(text), utf8) << text;
}

}  // namespace
}  // namespace helvor::test
