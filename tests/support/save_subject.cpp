/*
 * Builds the on-disk layouts that save tests use, runs one save in a forked child that a test may
 * kill, and decodes how that save ended. startSave's parent waits on a pipe until the child has
 * set its user and is about to call replaceFileContent. A kill sent after startSave returns
 * therefore lands in the save itself. finishSaveOutcome reads the child's exit status back into a
 * SaveOutcome. Under root, the read-only folder and the backup folder are prepared for nobody,
 * because root ignores folder rights.
 */
#include "support/save_subject.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "files/file_replacement.h"
#include "support/temp_folder.h"

namespace helvor::test {

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
// Base of the exit statuses that carry a refusal: the child exits with 10 plus the reason's value,
// and finishSaveOutcome maps it back.
constexpr int kRefusedStatus = 10;

bool runningAsRoot() {
  return ::geteuid() == 0;
}

// Every folder above `path` lets "nobody" through.
void letNobodyThrough(const std::string& path) {
  // Walks from the parent folder up toward the root; has_relative_path turns false at "/", which
  // ends the loop. Adding 0011 grants search rights to group and others so that nobody can reach
  // the file.
  for (fs::path up = fs::path(path).parent_path(); up.has_relative_path(); up = up.parent_path()) {
    struct stat info {};
    if (::stat(up.c_str(), &info) == 0 && (info.st_mode & 0011) != 0011)
      ::chmod(up.c_str(), (info.st_mode & 07777) | 0011);
  }
}
}  // namespace

SaveSubject layOut(SaveLayout layout, const std::string& folder, const std::string& content) {
  fs::create_directories(folder);
  SaveSubject subject;
  subject.folder = folder;
  switch (layout) {
    case SaveLayout::SingleLink:
      subject.layout = "single link";
      subject.saved = folder + "/cadran.hvd";
      writeFile(subject.saved, content);
      subject.names = {subject.saved};
      break;
    case SaveLayout::HardLinked:
      subject.layout = "hard-linked";
      subject.saved = folder + "/cadran.hvd";
      writeFile(subject.saved, content);
      fs::create_hard_link(subject.saved, folder + "/copie.hvd");
      subject.names = {subject.saved, folder + "/copie.hvd"};
      break;
    case SaveLayout::Symlinked:
      subject.layout = "symlinked";
      fs::create_directories(folder + "/murs");
      writeFile(folder + "/murs/sud.hvd", content);
      fs::create_symlink("murs/sud.hvd", folder + "/lien.hvd");
      subject.saved = folder + "/lien.hvd";
      subject.names = {subject.saved, folder + "/murs/sud.hvd"};
      break;
    case SaveLayout::ReadOnlyFolder:
      subject.layout = "read-only folder";
      subject.saved = folder + "/cadran.hvd";
      writeFile(subject.saved, content);
      subject.names = {subject.saved};
      // Only root runs the save as nobody; any other user is already bound by the folder's 0555
      // rights.
      subject.unprivileged = runningAsRoot();
      if (subject.unprivileged) {
        // Giving the file to nobody lets the unprivileged child own what it saves, while the
        // folder's 0555 still forbids creating a new name beside it.
        letNobodyThrough(folder);
        ::chown(subject.saved.c_str(), kNobody, kNogroup);
      }
      ::chmod(folder.c_str(), 0555);
      break;
  }
  return subject;
}

std::vector<SaveSubject> layOutEverySubject(const std::string& base, const std::string& content) {
  return {layOut(SaveLayout::SingleLink, base + "/simple", content),
          layOut(SaveLayout::HardLinked, base + "/liens", content),
          layOut(SaveLayout::Symlinked, base + "/symbolique", content),
          layOut(SaveLayout::ReadOnlyFolder, base + "/lecture", content)};
}

std::string makeBackupFolder(const std::string& path) {
  fs::create_directories(path);
  ::chmod(path.c_str(), 0700);
  // The backup folder is 0700, so under root it must belong to nobody for the unprivileged child
  // to use it.
  if (runningAsRoot()) {
    ::chown(path.c_str(), kNobody, kNogroup);
    letNobodyThrough(path);
  }
  return path;
}

pid_t startSave(const SaveSubject& subject, const std::string& content, const std::string& backupFolder) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child != 0) {
    // Returns once the child is about to save, so that a kill lands in the save itself.
    ::close(ready[1]);
    char byte;
    // Blocks until the child writes its byte. read also returns 0 if the child exits before
    // writing, so startSave returns in both cases.
    while (::read(ready[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    return child;
  }
  ::close(ready[0]);
  // Order matters: supplementary groups and the group go first, the user last. Once setuid leaves
  // root, setgroups and setgid would be refused.
  if (subject.unprivileged &&
      (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0))
    ::_exit(2);
  const char byte = 1;
  if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
  const auto failure = replaceFileContent(subject.saved, content, backupFolder);
  ::_exit(failure ? kRefusedStatus + static_cast<int>(failure->reason) : 0);
}

SaveOutcome finishSaveOutcome(pid_t child) {
  int status = 0;
  // A wait that fails with anything but EINTR counts as Killed. So does a child ended by a signal,
  // or one exiting with a status not listed, such as 2 or 3.
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return SaveOutcome::Killed;
  if (!WIFEXITED(status)) return SaveOutcome::Killed;
  switch (WEXITSTATUS(status)) {
    case 0:
      return SaveOutcome::Saved;
    case kRefusedStatus + static_cast<int>(SaveFailure::Reason::System):
      return SaveOutcome::SystemRefused;
    case kRefusedStatus + static_cast<int>(SaveFailure::Reason::NotRegular):
      return SaveOutcome::NotRegular;
    case kRefusedStatus + static_cast<int>(SaveFailure::Reason::NoBackup):
      return SaveOutcome::NoBackup;
    default:
      return SaveOutcome::Killed;
  }
}

bool finishSave(pid_t child) {
  return finishSaveOutcome(child) == SaveOutcome::Saved;
}

std::string dialText(char version, int kilobytes) {
  std::string text = "Helvor6\n";
  const std::string line = std::string("commentaire de la version ") + version + " ----------------------\n";
  while (text.size() < static_cast<std::size_t>(kilobytes) * 1024) text += line;
  return text;
}

FileIdentity identityOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

std::string keptCopyName(const FileIdentity& file) {
  char name[64];
  // Device and inode in lowercase hex joined by a dash; for example, device 0x803 and inode 0x1a2b
  // give "803-1a2b.old".
  std::snprintf(name, sizeof name, "%llx-%llx.old", file.device, file.inode);
  return name;
}

std::string keptCopy(const std::string& path, const FileIdentity& file, const std::string& old) {
  char header[160];
  // The header holds the tag, device and inode in hex, then the old content's size and the path's
  // size in decimal. The path and the old bytes follow with no separator, so only the two sizes
  // split them.
  std::snprintf(header, sizeof header, "HVSAVE2 %llx %llx %zu %zu\n", file.device, file.inode, old.size(),
                path.size());
  return header + path + old;
}

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> entries;
  // The error_code overload keeps a missing folder from throwing; the listing is then just empty.
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    entries.push_back(fs::relative(entry.path(), folder).string());
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string sharedContent(const SaveSubject& subject) {
  // Every layout sets at least one name, which front() relies on.
  const std::string first = readFile(subject.names.front());
  for (const std::string& name : subject.names)
    if (readFile(name) != first) return "the names differ: " + name;
  return first;
}

}  // namespace helvor::test
