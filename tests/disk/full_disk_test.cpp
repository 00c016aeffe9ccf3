// Saves on a full disk and on a disk without a free inode: a small file system in memory
// mounted by the test itself.  Without the right to mount (not root, or a container that
// forbids it) the whole program reports itself skipped (exit status 77).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "files/file_replacement.h"
#include "support/save_subject.h"
#include "support/temp_folder.h"

namespace helvor::test {
namespace {

namespace fs = std::filesystem;

constexpr int kSkipped = 77;

// A small file system in memory, unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& options) {
    mounted_ = ::mount("helvor-test", point_.folder().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                       ("mode=0755," + options).c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(point_.folder().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  std::string path(const std::string& name) const { return point_.path(name); }

  // Takes every free block.
  void fillSpace() const {
    const int fd = ::open(path("remplissage").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string chunk(4096, 'x');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
  }
  // Takes every free inode.
  void fillInodes() const {
    fs::create_directory(path("inodes"));
    for (int i = 0;; ++i) {
      const int fd = ::open(path("inodes/" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd < 0) break;
      ::close(fd);
    }
  }

 private:
  TempFolder point_;
  bool mounted_ = false;
};

struct Attempt {
  SaveOutcome outcome;
  std::string content;  // what every name of the dial shows afterwards
};

// Saves `content` over every layout, the disk filled again before each, checking that
// each name shows the old content or the new one as the outcome says, and that the dial's
// folder holds nothing new.
std::vector<Attempt> saveEveryLayout(const SmallDisk& disk, void (SmallDisk::*fill)() const,
                                     const std::vector<SaveSubject>& subjects, const std::string& old,
                                     const std::string& content, const std::string& backupFolder) {
  std::vector<Attempt> attempts;
  for (const SaveSubject& subject : subjects) {
    (disk.*fill)();
    const std::vector<std::string> entries = folderEntries(subject.folder);
    const SaveOutcome outcome = finishSaveOutcome(startSave(subject, content, backupFolder));
    const std::string shown = sharedContent(subject);
    EXPECT_EQ(shown, outcome == SaveOutcome::Saved ? content : old) << subject.layout;
    EXPECT_EQ(folderEntries(subject.folder), entries) << subject.layout;
    attempts.push_back({outcome, shown});
  }
  return attempts;
}

bool writtenInPlace(const SaveSubject& subject) {
  return std::string(subject.layout) == "hard-linked" || std::string(subject.layout) == "read-only folder";
}

// One situation of a nearly exhausted disk and what the save of each layout gives in it.
struct DiskCase {
  const char* name;
  const char* options;              // of the small file system
  void (SmallDisk::*fill)() const;  // what runs out
  bool copiesOnTheSameDisk;         // the folder for the old contents is on the exhausted disk
  int newKilobytes;                 // the old content has 96 kB
  SaveOutcome inPlace;              // outcome for the layouts written in place
  SaveOutcome renamed;              // outcome for the others
};

const DiskCase kDiskCases[] = {
    // A larger content finds no block: nothing changes anywhere.
    {"larger content, full disk", "size=1m,nr_inodes=200", &SmallDisk::fillSpace, false, 160,
     SaveOutcome::SystemRefused, SaveOutcome::SystemRefused},
    // A smaller content fits in the file's own blocks when written in place, the old
    // content going to another disk; a new file finds no free block.
    {"smaller content, full disk", "size=1m,nr_inodes=200", &SmallDisk::fillSpace, false, 32,
     SaveOutcome::Saved, SaveOutcome::SystemRefused},
    {"smaller content, full disk, no room for a copy", "size=1m,nr_inodes=200", &SmallDisk::fillSpace, true,
     32, SaveOutcome::NoBackup, SaveOutcome::SystemRefused},
    // Without a free inode no new file can be made: every layout is written in place.
    {"no free inode", "size=4m,nr_inodes=64", &SmallDisk::fillInodes, false, 160, SaveOutcome::Saved,
     SaveOutcome::Saved},
    {"no free inode, no room for a copy", "size=4m,nr_inodes=64", &SmallDisk::fillInodes, true, 160,
     SaveOutcome::NoBackup, SaveOutcome::NoBackup},
};

TEST(NearlyExhaustedDisk, EveryLayoutIsSavedWholeOrLeftAsItWas) {
  for (const DiskCase& c : kDiskCases) {
    SmallDisk disk(c.options);
    ASSERT_TRUE(disk.mounted()) << c.name;
    TempFolder outside;
    const std::string old = dialText('A', 96);
    const std::vector<SaveSubject> subjects = layOutEverySubject(disk.path("dials"), old);
    const std::string cache =
        makeBackupFolder(c.copiesOnTheSameDisk ? disk.path("cache") : outside.path("cache"));
    const std::vector<Attempt> attempts =
        saveEveryLayout(disk, c.fill, subjects, old, dialText('B', c.newKilobytes), cache);
    for (std::size_t i = 0; i < subjects.size(); ++i)
      EXPECT_EQ(attempts[i].outcome, writtenInPlace(subjects[i]) ? c.inPlace : c.renamed)
          << c.name << ", " << subjects[i].layout;
    EXPECT_TRUE(fs::is_empty(cache)) << c.name;
  }
}

bool canMount() {
  if (::geteuid() != 0) return false;
  TempFolder point;
  if (::mount("helvor-test", point.folder().c_str(), "tmpfs", 0, "size=64k") != 0) return false;
  ::umount2(point.folder().c_str(), MNT_DETACH);
  return true;
}

}  // namespace
}  // namespace helvor::test

int main(int argc, char** argv) {
  if (!helvor::test::canMount()) {
    std::printf("skipped: mounting a small file system needs root and a system that allows it\n");
    return helvor::test::kSkipped;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
