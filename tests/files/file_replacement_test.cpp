/*
 * Checks how the dial file is replaced on disk and how half-done saves are undone.
 * replaceFileContent returns an empty result on success and a failure with a reason otherwise. It
 * follows symbolic links to the file they end at, and refuses anything that is not a regular file.
 * A file shared by several hard links, or in a folder that cannot be written, is rewritten in
 * place after its old content is kept as a copy (`HVSAVE1` header, device, inode, size, then the
 * content). Any other file gets a temporary file renamed over it. restoreInterruptedSave (on
 * opening) and finishInterruptedSaves (at start) use those copies to put back a file that a killed
 * save left half written. startSave and finishSave run one save in a child process, so it can be
 * killed at any instant.
 */
#include "files/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "core/catalog.h"
#include "files/text_file.h"
#include "support/save_subject.h"
#include "support/temp_folder.h"

namespace helvor::test {
namespace {

namespace fs = std::filesystem;

// Returns 0 when stat fails, for example when the name is gone.
nlink_t linkCount(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_nlink : 0;
}

// Counts only regular files, so the cache folder is left out and a leftover temporary file shows
// up.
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
  fs::create_directories(folder.path("autres/x/y"));
  fs::create_directory(folder.path("travail"));
  fs::create_directory(folder.path("travail/y"));
  // "lnk/../y" leads out of the folder that lnk points to, as the system resolves it:
  // lnk -> ../autres/x/y, so lnk/.. is autres/x and lnk/../y is autres/x/y, not travail/y.
  fs::create_symlink("../autres/x/y", folder.path("travail/lnk"));
  folder.write("travail/y/reel.hvd", "sans rapport\n");
  // Columns: the link saved to, its target, and the file that must end up holding the new content.
  // The cases share one folder and run in order: "link to a link" points at lien.hvd from the
  // first case.
  const std::vector<Case> cases = {
      {"beside", "lien.hvd", "cadran.hvd", "cadran.hvd"},
      {"in another folder", "lien2.hvd", "autres/mur.hvd", "autres/mur.hvd"},
      {"absolute", "lien3.hvd", folder.path("autres/abs.hvd"), "autres/abs.hvd"},
      {"link to a link", "lien4.hvd", "lien.hvd", "cadran.hvd"},
      {"dangling", "lien5.hvd", "nouveau.hvd", "nouveau.hvd"},
      {"dot-dot after a linked folder", "travail/cadran.hvd", "lnk/../y/reel.hvd", "autres/x/y/reel.hvd"},
      {"dangling, dot-dot after a linked folder", "travail/neuf.hvd", "lnk/../neuf.hvd", "autres/x/neuf.hvd"},
  };
  for (const auto& c : cases) {
    // Dangling links get no old file, so the save must create the target.
    if (std::string(c.name).find("dangling") == std::string::npos) folder.write(c.real, "ancien\n");
    fs::create_symlink(c.target, folder.path(c.link));
    ASSERT_FALSE(replaceFileContent(folder.path(c.link), "nouveau\n", folder.path("cache"))) << c.name;
    EXPECT_TRUE(fs::is_symlink(folder.path(c.link))) << c.name;
    EXPECT_EQ(readFile(folder.path(c.real)), "nouveau\n") << c.name;
    EXPECT_EQ(readFile(folder.path(c.link)), "nouveau\n") << c.name;
  }
  EXPECT_EQ(readFile(folder.path("travail/y/reel.hvd")), "sans rapport\n");
  // saveTarget gives the canonical path of the file finally written, whether the name is a link
  // chain or a plain file.
  EXPECT_EQ(saveTarget(folder.path("lien4.hvd")), fs::canonical(folder.path("cadran.hvd")).string());
  EXPECT_EQ(saveTarget(folder.path("cadran.hvd")), fs::canonical(folder.path("cadran.hvd")).string());
}

TEST(FileReplacement, AHardLinkedFileIsWrittenInPlaceForEveryLink) {
  TempFolder folder;
  folder.write("cadran.hvd", "un contenu plus long que le nouveau\n");
  ASSERT_EQ(::link(folder.path("cadran.hvd").c_str(), folder.path("copie.hvd").c_str()), 0);
  // Both names share one inode, so a rename would cut the link. The file is rewritten in place
  // instead, and truncated to the shorter content. Afterwards the link count is still 2, and
  // neither a temporary file nor the kept copy remains.
  ASSERT_FALSE(replaceFileContent(folder.path("cadran.hvd"), "court\n", folder.path("cache")));
  EXPECT_EQ(readFile(folder.path("cadran.hvd")), "court\n");
  EXPECT_EQ(readFile(folder.path("copie.hvd")), "court\n");
  EXPECT_EQ(linkCount(folder.path("copie.hvd")), 2u);
  EXPECT_EQ(regularFiles(folder.folder()), 2);      // no temporary file left behind
  EXPECT_TRUE(fs::is_empty(folder.path("cache")));  // nor a copy of the old content
}

TEST(FileReplacement, ALongNameIsReplacedAtomicallyUnderAShortTemporaryName) {
  TempFolder folder;
  // 251 + 4 = 255 bytes. A suffix added to this name would go past the limit, yet the save still
  // goes through a renamed temporary file, as the new inode shows.
  const std::string name = std::string(251, 'c') + ".hvd";  // 255 bytes, the system's limit
  folder.write(name, "ancien contenu\n");
  struct stat before {};
  ::stat(folder.path(name).c_str(), &before);
  ASSERT_FALSE(replaceFileContent(folder.path(name), "nouveau\n", folder.path("cache")));
  struct stat after {};
  ::stat(folder.path(name).c_str(), &after);
  EXPECT_EQ(readFile(folder.path(name)), "nouveau\n");
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_EQ(regularFiles(folder.folder()), 1);
}

TEST(FileReplacement, AWritableFileInAReadOnlyFolderIsWrittenInPlaceWithItsOldContentKeptAside) {
  TempFolder folder;
  const std::string cache = makeBackupFolder(folder.path("cache"));
  // layOut leaves the folder read-only. The file is written in place, and its kept copy is removed
  // once the save has finished.
  const SaveSubject subject = layOut(SaveLayout::ReadOnlyFolder, folder.path("lecture"), "ancien\n");
  EXPECT_TRUE(finishSave(startSave(subject, "nouveau\n", cache)));
  EXPECT_EQ(readFile(subject.saved), "nouveau\n");
  EXPECT_TRUE(fs::is_empty(cache));
  // A new file cannot be created there: the system's reason is given.
  SaveSubject newFile = subject;
  newFile.saved = folder.path("lecture/autre.hvd");
  EXPECT_FALSE(finishSave(startSave(newFile, "nouveau\n", cache)));
  EXPECT_FALSE(fs::exists(newFile.saved));
  // Without any place for a copy of the old content the file is left as it was.
  EXPECT_FALSE(finishSave(startSave(subject, "autre\n", folder.path("absent/cache"))));
  EXPECT_EQ(readFile(subject.saved), "nouveau\n");
  ::chmod(folder.path("lecture").c_str(), 0755);
}

TEST(FileReplacement, TheCommonCaseReplacesTheFileAtomicallyAndKeepsItsPermissionsAndOwner) {
  TempFolder folder;
  folder.write("cadran.hvd", "ancien\n");
  ::chmod(folder.path("cadran.hvd").c_str(), 0640);
  const bool root = ::geteuid() == 0;
  // Only root can give the file to another user, so the owner check means most when the test runs
  // as root.
  if (root) ::chown(folder.path("cadran.hvd").c_str(), 65534, 65534);  // another user's dial
  struct stat before {};
  ::stat(folder.path("cadran.hvd").c_str(), &before);
  ASSERT_FALSE(replaceFileContent(folder.path("cadran.hvd"), "nouveau\n", folder.path("cache")));
  struct stat after {};
  ::stat(folder.path("cadran.hvd").c_str(), &after);
  EXPECT_EQ(readFile(folder.path("cadran.hvd")), "nouveau\n");
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file renamed over the old one
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(regularFiles(folder.folder()), 1);
}

TEST(FileReplacement, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
  TempFolder folder;
  // The catalog supplies the text of the failure message.
  const Catalog catalog;
  ASSERT_EQ(::mkfifo(folder.path("tube.hvd").c_str(), 0644), 0);
  fs::create_symlink("boucle2.hvd", folder.path("boucle1.hvd"));
  fs::create_symlink("boucle1.hvd", folder.path("boucle2.hvd"));
  fs::create_symlink("/dev/null", folder.path("nul.hvd"));
  fs::create_directory(folder.path("dossier.hvd"));
  // A fifo, a loop of links, a link to a character device and a folder are each refused with
  // NotRegular and the same message, and are left as they were.
  for (const char* name : {"tube.hvd", "boucle1.hvd", "nul.hvd", "dossier.hvd"}) {
    const auto failure = replaceFileContent(folder.path(name), "nouveau\n", folder.path("cache"));
    ASSERT_TRUE(failure) << name;
    EXPECT_EQ(failure->reason, SaveFailure::Reason::NotRegular) << name;
    EXPECT_EQ(saveFailureText(catalog, *failure),
              " : n'est pas un fichier ordinaire (tube, périphérique, dossier ou boucle de liens), il "
              "n'est pas remplacé")
        << name;
  }
  EXPECT_EQ(fs::status(folder.path("tube.hvd")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(folder.path("boucle1.hvd")));
  EXPECT_EQ(fs::status(folder.path("nul.hvd")).type(), fs::file_type::character);
  EXPECT_TRUE(fs::is_directory(folder.path("dossier.hvd")));
}

TEST(FileReplacement, TemporariesOfAKilledSaveAreRemovedButNotThoseOfARunningOne) {
  TempFolder folder;
  folder.write("cadran.hvd", "ancien\n");
  // A temporary file of the program's naming left by a killed save is removed during the next
  // save. The .txt file and ".hv1234567.tmp" differ in extension or middle part and stay.
  folder.write(".hvAb12Cd.tmp", "orphelin\n");  // a save killed between writing and renaming
  folder.write(".hvAb12Cd.txt", "autre chose\n");
  folder.write(".hv1234567.tmp", "autre chose\n");
  // A running save holds its temporary file locked.
  folder.write(".hvRunnin.tmp", "en cours\n");
  const int running = ::open(folder.path(".hvRunnin.tmp").c_str(), O_RDWR);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  // An open-file-description lock conflicts even with locks taken in this same process, so
  // replaceFileContent, running here, sees it as held by a running save and keeps that file.
  ASSERT_EQ(::fcntl(running, F_OFD_SETLK, &lock), 0);
  ASSERT_FALSE(replaceFileContent(folder.path("cadran.hvd"), "nouveau\n", folder.path("cache")));
  ::close(running);
  EXPECT_EQ(folderEntries(folder.folder()),
            (std::vector<std::string>{".hv1234567.tmp", ".hvAb12Cd.txt", ".hvRunnin.tmp", "cadran.hvd"}));
}

TEST(FileReplacement, AnInterruptedSaveInPlaceIsUndoneWhenTheFileIsNextOpened) {
  TempFolder folder;
  const std::string cache = makeBackupFolder(folder.path("cache"));
  const std::string old = dialText('A', 8);
  folder.write("cadran.hvd", old);
  struct stat info {};
  ::stat(folder.path("cadran.hvd").c_str(), &info);
  // What a save killed half-way leaves: the complete copy, and a file half new.
  char name[64];
  // The kept copy's name is built from the file's device and inode in hex, and its header repeats
  // them along with the old content's size.
  std::snprintf(name, sizeof name, "/%llx-%llx.old", static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  char header[128];
  std::snprintf(header, sizeof header, "HVSAVE1 %llx %llx %zu\n",
                static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                old.size());
  writeFile(cache + name, header + old);
  // The file's start is new content and its rest is old, as a save killed half-way leaves it.
  writeFile(folder.path("cadran.hvd"), dialText('B', 4) + old.substr(4096));
  // Returns true when the copy was put back. The copy is then removed, so the cache is empty.
  ASSERT_TRUE(restoreInterruptedSave(folder.path("cadran.hvd"), cache));
  EXPECT_EQ(readFile(folder.path("cadran.hvd")), old);
  EXPECT_TRUE(fs::is_empty(cache));
  // A copy cut short belongs to a save that never reached the file: it is dropped.
  writeFile(cache + name, header + old.substr(0, 100));
  EXPECT_FALSE(restoreInterruptedSave(folder.path("cadran.hvd"), cache));
  EXPECT_EQ(readFile(folder.path("cadran.hvd")), old);
  EXPECT_TRUE(fs::is_empty(cache));
}

void makeOlderByDays(const std::string& path, int days) {
  // Moves the modification time back by `days` whole days.
  const auto then = fs::last_write_time(path) - std::chrono::hours(24 * days);
  fs::last_write_time(path, then);
}

TEST(FileReplacement, SavesKilledHalfWayAreUndoneAtTheNextStart) {
  TempFolder folder;
  const std::string cache = makeBackupFolder(folder.path("cache"));
  fs::create_directory(folder.path("cadrans"));
  const std::string old = dialText('A', 8);
  const std::string halfNew = dialText('B', 4) + old.substr(4096);
  // A dial whose copy went to the cache folder, another whose copy lies beside it.
  const std::string first = fs::canonical(folder.path("cadrans")).string() + "/mur.hvd";
  const std::string second = fs::canonical(folder.path("cadrans")).string() + "/terrasse.hvd";
  writeFile(first, halfNew);
  writeFile(second, halfNew);
  writeFile(cache + "/" + keptCopyName(identityOf(first)), keptCopy(first, identityOf(first), old));
  // A copy kept beside the dial carries the ".hv" prefix.
  writeFile(folder.path("cadrans/.hv" + keptCopyName(identityOf(second))),
            keptCopy(second, identityOf(second), old));
  // A temporary file of a save killed before its rename.
  folder.write("cadrans/.hvAb12Cd.tmp", halfNew);

  // Returns how many files were restored: both dials, one from each place. The orphan temporary
  // file is removed too.
  EXPECT_EQ(finishInterruptedSaves(cache, folder.path("cadrans")), 2);
  EXPECT_EQ(readFile(first), old);
  EXPECT_EQ(readFile(second), old);
  EXPECT_TRUE(fs::is_empty(cache));
  EXPECT_EQ(folderEntries(folder.path("cadrans")), (std::vector<std::string>{"mur.hvd", "terrasse.hvd"}));
  // Nothing is left to do at the start after.
  EXPECT_EQ(finishInterruptedSaves(cache, folder.path("cadrans")), 0);
}

TEST(FileReplacement, AtTheStartACopyThatCannotRestoreItsFileIsRemovedOnlyWhenUseless) {
  struct Case {
    const char* name;
    const char* content;  // "cut", "another file", "first form", "not ours"
    int ageDays;
    bool copyStays;
  };
  // Columns: what the copy holds, its age in days, and whether it must survive the start. Only a
  // cut-short copy, or one whose name now holds another file and that is older than the 31-day
  // case, is removed. A copy of the first form, which names no file, and unrecognised text are
  // kept at any age. The dial is never changed.
  const std::vector<Case> cases = {
      {"cut short: its save never changed the file", "cut", 0, false},
      {"its name now holds another file, written yesterday", "another file", 1, true},
      {"its name holds another file since 31 days", "another file", 31, false},
      {"a copy of the first form, without its file's name", "first form", 0, true},
      {"a file of the same name that the program did not write", "not ours", 40, true},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string cache = makeBackupFolder(folder.path("cache"));
    const std::string old = dialText('A', 8);
    const std::string dial = fs::canonical(folder.folder()).string() + "/cadran.hvd";
    writeFile(dial, dialText('B', 8));
    const FileIdentity file = identityOf(dial);
    const std::string copyName = cache + "/" + keptCopyName(file);
    const std::string content = c.content;
    if (content == "cut") {
      writeFile(copyName, keptCopy(dial, file, old).substr(0, 300));
    } else if (content == "another file") {
      // The inode is off by one, so the copy describes another file than the one now at that name.
      writeFile(copyName, keptCopy(dial, {file.device, file.inode + 1}, old));
    } else if (content == "first form") {
      char header[128];
      std::snprintf(header, sizeof header, "HVSAVE1 %llx %llx %zu\n", file.device, file.inode, old.size());
      writeFile(copyName, header + old);
    } else {
      writeFile(copyName, "notes du 12 mars\n");
    }
    // The age is 0 for the cases where it does not matter.
    makeOlderByDays(copyName, c.ageDays);
    EXPECT_EQ(finishInterruptedSaves(cache, folder.folder()), 0) << c.name;
    EXPECT_EQ(readFile(dial), dialText('B', 8)) << c.name;
    EXPECT_EQ(fs::exists(copyName), c.copyStays) << c.name;
  }
}

TEST(FileReplacement, AtTheStartACopyHeldByARunningSaveIsLeftAlone) {
  TempFolder folder;
  const std::string cache = makeBackupFolder(folder.path("cache"));
  const std::string old = dialText('A', 8);
  const std::string dial = fs::canonical(folder.folder()).string() + "/cadran.hvd";
  writeFile(dial, dialText('B', 4) + old.substr(4096));
  const std::string copyName = cache + "/" + keptCopyName(identityOf(dial));
  writeFile(copyName, keptCopy(dial, identityOf(dial), old));
  const int running = ::open(copyName.c_str(), O_RDWR);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  // Holding an OFD write lock on the copy stands in for a save that is still running: the start
  // must neither restore the file from that copy nor remove it.
  ASSERT_EQ(::fcntl(running, F_OFD_SETLK, &lock), 0);
  EXPECT_EQ(finishInterruptedSaves(cache, folder.folder()), 0);
  EXPECT_EQ(readFile(dial), dialText('B', 4) + old.substr(4096));
  EXPECT_TRUE(fs::exists(copyName));
  ::close(running);
}

// Kills saves at random instants, on every layout: whatever the instant, every name of
// the dial then shows either the complete old content or the complete new one, the
// folder holds nothing else, and the copy of an old content is gone once the file has
// been opened again.  In memory when the machine offers it, so that syncing to disk does
// not make each round last.
class KilledSave : public testing::TestWithParam<SaveLayout> {};

TEST_P(KilledSave, LeavesTheOldOrTheNewContentWhateverTheInstant) {
  // A RAM folder is used when /dev/shm is writable. The seed is fixed so that the kill instants
  // repeat from run to run.
  constexpr int kRounds = 200;
  TempFolder folder(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path().string());
  const std::string cache = makeBackupFolder(folder.path("cache"));
  const std::string versions[2] = {dialText('A', 256), dialText('B', 320)};
  std::mt19937 random(20261217);
  const SaveSubject subject = layOut(GetParam(), folder.path("cadran"), versions[0]);
  const std::vector<std::string> entries = folderEntries(subject.folder);
  // Entries and link count are taken once; each round must find them unchanged.
  const nlink_t links = linkCount(subject.names.back());
  // The time a save takes here sets the range of the instants of the kills.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_FALSE(replaceFileContent(subject.saved, versions[1], cache));
  ASSERT_FALSE(replaceFileContent(subject.saved, versions[0], cache));
  // Half the time of a save there and back gives one save's time. Kills are drawn from 0 to 1.5
  // times that, in microseconds, so some land after the save has finished.
  const auto whole = (std::chrono::steady_clock::now() - start) / 2;
  std::uniform_int_distribution<long long> instant(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count() * 3 / 2);
  int current = 0;
  int killedHalfWay = 0;
  for (int round = 0; round < kRounds; ++round) {
    // Each round saves the version not on disk now, so every round changes the file.
    const pid_t child = startSave(subject, versions[1 - current], cache);
    std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
    ::kill(child, SIGKILL);
    // True when the child finished its save before the kill.
    const bool saved = finishSave(child);
    // What the program does before it reads or saves the file again, or at its next
    // start, every other round.
    const std::string target = saveTarget(subject.saved).value();
    // Even rounds recover the way opening the file does, odd rounds the way the next start does.
    if (round % 2 == 0) {
      restoreInterruptedSave(subject.saved, cache);
      removeStaleTemporaries(fs::path(target).parent_path());
    } else {
      finishInterruptedSaves(cache, fs::path(target).parent_path());
    }
    const std::string content = sharedContent(subject);
    ASSERT_TRUE(content == versions[0] || content == versions[1])
        << "round " << round << ": " << content.substr(0, 60);
    // A save that finished must have left its new version.
    if (saved) {
      ASSERT_EQ(content, versions[1 - current]);
    }
    killedHalfWay += !saved;
    current = content == versions[1] ? 1 : 0;
    ASSERT_EQ(folderEntries(subject.folder), entries) << "round " << round;
    ASSERT_TRUE(fs::is_empty(cache)) << "round " << round;
    ASSERT_EQ(linkCount(subject.names.back()), links);
  }
  // At least one kill must have cut a save short, or the test proved nothing.
  EXPECT_GT(killedHalfWay, 0);
  ::chmod(subject.folder.c_str(), 0755);
}

// Gives each instance a readable name, since gtest accepts only alphanumeric names. The return
// after the switch covers values outside the enumeration.
std::string layoutName(const testing::TestParamInfo<SaveLayout>& info) {
  switch (info.param) {
    case SaveLayout::SingleLink:
      return "SingleLink";
    case SaveLayout::HardLinked:
      return "HardLinked";
    case SaveLayout::Symlinked:
      return "Symlinked";
    case SaveLayout::ReadOnlyFolder:
      return "ReadOnlyFolder";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, KilledSave,
                         testing::Values(SaveLayout::SingleLink, SaveLayout::HardLinked,
                                         SaveLayout::Symlinked, SaveLayout::ReadOnlyFolder),
                         layoutName);

TEST(FileReplacement, TwoSavesOfAHardLinkedFileAtOnceNeverMix) {
  TempFolder folder;
  const std::string cache = makeBackupFolder(folder.path("cache"));
  const std::string versions[3] = {dialText('A', 128), dialText('B', 160), dialText('C', 96)};
  const SaveSubject subject = layOut(SaveLayout::HardLinked, folder.path("liens"), versions[0]);
  SaveSubject other = subject;
  // Both saves write the same inode through different names.
  other.saved = subject.names[1];
  for (int round = 0; round < 30; ++round) {
    const pid_t first = startSave(subject, versions[1], cache);
    const pid_t second = startSave(other, versions[2], cache);
    // Both saves succeed, and the file ends holding one whole version, never a mix of the two.
    EXPECT_TRUE(finishSave(first));
    EXPECT_TRUE(finishSave(second));
    const std::string content = sharedContent(subject);
    ASSERT_TRUE(content == versions[1] || content == versions[2]) << "round " << round;
  }
}

}  // namespace
}  // namespace helvor::test
