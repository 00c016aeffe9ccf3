#pragma once
// Replacing a file's whole content so that its name always holds either the complete old
// content or the complete new one, whatever happens during the save: a full disk, no free
// inode, a folder that takes no new file, a kill, another save of the same file.

#include <optional>
#include <string>

namespace helvor {

class Catalog;

// Why a save was refused.  Nothing was changed on disk in any of these cases.
struct SaveFailure {
  enum class Reason {
    System,      // the system refused an operation: `error` says which (full disk, no right)
    NotRegular,  // the name is a pipe, a device, a folder or a loop of links
    NoBackup,    // the file must be written in place and no copy of its old content could be made
  };
  Reason reason = Reason::System;
  int error = 0;  // the system's error number
};

// The text shown after the file name when a save fails (" : " and the reason), from the
// catalog; the system's own reason for a refusal of the system.
std::string saveFailureText(const Catalog& catalog, const SaveFailure& failure);

// Replaces the content of the file `path` with `content`.  A symbolic link is followed as
// the system follows it and its target replaced, the link staying as it is; anything but a
// regular file (or a name that will become one) is refused.
//
// Usually the content goes to an unnamed file in the target's folder, is synced to disk
// and then takes the target's name in one rename, with the old file's owner, group and
// permissions.  A file with several hard links, or one whose folder takes no new file, or
// whose owner a new file could not keep, is written in place instead, so that every link
// keeps seeing it: the space is reserved first, and a complete copy of the old content is
// kept (in `backupFolder`, else beside the file) until the new content is on disk; any
// failure puts the old content back, and a save killed half-way is undone the next time
// the file is opened or saved (`restoreInterruptedSave`).  When no copy can be made the
// save is refused.
std::optional<SaveFailure> replaceFileContent(const std::string& path, const std::string& content,
                                              const std::string& backupFolder);
// The same with the user's cache folder as `backupFolder` (`saveBackupFolder`).
std::optional<SaveFailure> replaceFileContent(const std::string& path, const std::string& content);

// The folder that keeps the old content of a file written in place during its save:
// "helvor" in $XDG_CACHE_HOME, else in $HOME/.cache; empty when neither is set.
std::string saveBackupFolder();

// When a save of the file `path` written in place was interrupted (the saving process was
// killed, or the machine stopped), puts its complete old content back.  A save still in
// progress in another process is left alone.  True when something was restored.
bool restoreInterruptedSave(const std::string& path, const std::string& backupFolder);
bool restoreInterruptedSave(const std::string& path);

// At the program's start: puts back the old content of every file whose save in place was
// interrupted and whose kept copy lies in `backupFolder` (the cache folder of saves) or
// beside its file in `dialsFolder`, as long as the file still has the name it was saved
// under; removes the copies that can restore nothing (cut short, or orphaned for 30 days)
// and, in `dialsFolder`, the temporary files of killed saves.  What a running save holds
// is left alone.  The number of files put back.
int finishInterruptedSaves(const std::string& backupFolder, const std::string& dialsFolder);

// Removes the temporary files that saves killed between writing and renaming left in
// `folder` (named ".hv" + six characters + ".tmp"); a save in progress keeps its own.
void removeStaleTemporaries(const std::string& folder);

// The file that a save of `path` replaces: every symbolic link followed as the system
// follows it (a ".." after a linked folder leads out of the folder the link points to),
// with the folders in their canonical form; a dangling link gives the file it would
// create.  Nothing when the links loop.
std::optional<std::string> saveTarget(const std::string& path);

}  // namespace helvor
