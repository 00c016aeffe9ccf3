#pragma once
// The layouts of a dial file on disk that take different paths through a save (one name,
// several hard links, a symbolic link, a folder that takes no new file), a save run in a
// child process that a test may kill at any instant, and what a test checks afterwards.

#include <sys/types.h>

#include <string>
#include <vector>

namespace helvor::test {

enum class SaveLayout { SingleLink, HardLinked, Symlinked, ReadOnlyFolder };

struct SaveSubject {
  const char* layout = "";
  std::string folder;              // the folder that holds everything of the dial
  std::string saved;               // the name given to the save
  std::vector<std::string> names;  // every name that must show the file's content
  bool unprivileged = false;       // the save runs as "nobody": root would ignore folder rights
};

// Every layout, each in a fresh subfolder of `base` holding `content`.
std::vector<SaveSubject> layOutEverySubject(const std::string& base, const std::string& content);
SaveSubject layOut(SaveLayout layout, const std::string& folder, const std::string& content);
// A folder for the copies of old contents, usable by the user the saves run as.
std::string makeBackupFolder(const std::string& path);

// Starts a save of `content` in a child process; its process id.
pid_t startSave(const SaveSubject& subject, const std::string& content, const std::string& backupFolder);
// Waits for the child: true when it saved, false when it failed or was killed.
bool finishSave(pid_t child);
// The same, with the reason of a refusal.
enum class SaveOutcome { Saved, SystemRefused, NotRegular, NoBackup, Killed };
SaveOutcome finishSaveOutcome(pid_t child);

// A dial text of about `kilobytes` kB whose every line names the version, so that a file
// made of two versions shows it.
std::string dialText(char version, int kilobytes);

// What identifies a file on disk: its device and inode.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
};
FileIdentity identityOf(const std::string& path);
// The name of the copy a save in place keeps of a file's old content (in the cache folder;
// beside the file it starts with ".hv").
std::string keptCopyName(const FileIdentity& file);
// What a save in place killed half-way leaves of the file `path`: the copy of its whole
// old content, naming its file's identity, the old content's size and the file's name.
std::string keptCopy(const std::string& path, const FileIdentity& file, const std::string& old);

// The entries of a folder and of its subfolders, relative names sorted.
std::vector<std::string> folderEntries(const std::string& folder);
// The content every name of the subject shows, or a message saying which names differ.
std::string sharedContent(const SaveSubject& subject);

}  // namespace helvor::test
