#include "files/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/catalog.h"

namespace helvor {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkDepth = 40;  // as the system's own limit on followed links
constexpr char kTemporaryPrefix[] = ".hv";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr std::size_t kTemporaryRandom = 6;
constexpr int kNameTries = 100;
constexpr char kBackupMagic[] = "HVSAVE2";
constexpr char kFirstBackupMagic[] = "HVSAVE1";  // copies written before they named their file
// A copy whose file no longer has its name is kept this long (its file may have another
// hard link, restored when it is opened), then removed.
constexpr auto kOrphanCopyLife = std::chrono::hours(24 * 30);
// Catalog texts of the refusals.

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    reset(std::exchange(other.fd_, -1));
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now; the system's error number, 0 on success.
  int close() {
    if (fd_ < 0) return 0;
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int openFile(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A lock on the whole file held by this open file (not by the process): two saves of one
// file never interleave, and a kept copy whose lock is free belongs to no running save.
bool lockWhole(int fd, bool wait) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int result;
  do {
    result = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// Writes every byte at the offset; the system's error number, 0 on success.
int writeAllAt(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return 0;
}

// The whole content of an open file; the system's error number, 0 on success.
int readAll(int fd, std::string& content) {
  content.clear();
  char chunk[64 * 1024];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    content.append(chunk, static_cast<std::size_t>(n));
    offset += n;
  }
}

// Writes the content over the whole file and syncs it; 0 on success.
int overwrite(int fd, const std::string& content) {
  if (const int error = writeAllAt(fd, content.data(), content.size(), 0)) return error;
  if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) return errno;
  if (::fsync(fd) != 0) return errno;
  return 0;
}

// Reserves the blocks of a file of `size` bytes without changing its length, so that a
// write within them cannot run out of space; 0 also where the file system cannot reserve.
int reserveSpace(int fd, std::size_t size, bool keepSize) {
  if (size == 0) return 0;
  int result;
  do {
    result = ::fallocate(fd, keepSize ? FALLOC_FL_KEEP_SIZE : 0, 0, static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  if (result == 0 || errno == EOPNOTSUPP || errno == ENOSYS) return 0;
  return errno;
}

void syncFolder(const std::string& folder) {
  Descriptor fd(openFile(folder, O_RDONLY | O_DIRECTORY));
  if (fd.valid()) ::fsync(fd.get());
}

std::string folderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

std::string canonicalFolder(const std::string& folder, int& error) {
  char resolved[PATH_MAX];
  if (::realpath(folder.c_str(), resolved)) return resolved;
  error = errno;
  return {};
}

bool isTemporaryName(const std::string& name) {
  const std::size_t prefix = sizeof kTemporaryPrefix - 1;
  const std::size_t suffix = sizeof kTemporarySuffix - 1;
  if (name.size() != prefix + kTemporaryRandom + suffix) return false;
  if (name.compare(0, prefix, kTemporaryPrefix) != 0) return false;
  if (name.compare(prefix + kTemporaryRandom, suffix, kTemporarySuffix) != 0) return false;
  for (std::size_t i = prefix; i < prefix + kTemporaryRandom; ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// A short temporary name in the folder, whatever the length of the file's own name.
std::string temporaryName(const std::string& folder, std::mt19937& random) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = kTemporaryPrefix;
  for (std::size_t i = 0; i < kTemporaryRandom; ++i) name += kLetters[pick(random)];
  return folder + "/" + name + kTemporarySuffix;
}

std::mt19937 seededRandom() {
  std::random_device device;
  return std::mt19937(device());
}

// A new file in the folder, locked, unnamed when the system allows it (so that a kill
// leaves nothing behind), else under a short temporary name.
struct NewFile {
  Descriptor fd;
  std::string name;  // empty while the file has no name
  int error = 0;
};

bool canNameUnnamedFiles() {
  return ::access("/proc/self/fd", X_OK) == 0;
}

NewFile createNewFile(const std::string& folder, std::mt19937& random) {
  NewFile file;
  if (canNameUnnamedFiles()) {
    file.fd.reset(openFile(folder, O_TMPFILE | O_RDWR, 0600));
    if (file.fd.valid()) {
      lockWhole(file.fd.get(), false);
      return file;
    }
    // Only a file system without unnamed files gives a named one a chance.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      file.error = errno;
      return file;
    }
  }
  for (int i = 0; i < kNameTries; ++i) {
    const std::string name = temporaryName(folder, random);
    file.fd.reset(openFile(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    if (file.fd.valid()) {
      lockWhole(file.fd.get(), false);
      file.name = name;
      return file;
    }
    if (errno != EEXIST) break;
  }
  file.error = errno;
  return file;
}

// Gives the unnamed file the name; 0 on success, else the system's error number.
int nameUnnamedFile(const NewFile& file, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.fd.get());
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
  return 0;
}

// Gives the new file a temporary name beside the target, when it has none yet.
int nameTemporary(NewFile& file, const std::string& folder, std::mt19937& random) {
  if (!file.name.empty()) return 0;
  for (int i = 0; i < kNameTries; ++i) {
    const std::string name = temporaryName(folder, random);
    const int error = nameUnnamedFile(file, name);
    if (error == 0) {
      file.name = name;
      return 0;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

void discard(NewFile& file) {
  if (!file.name.empty()) ::unlink(file.name.c_str());
  file.name.clear();
  file.fd.reset();
}

// --- The copy of the old content kept during a save in place ---------------------------

std::string backupFileName(dev_t device, ino_t inode) {
  char name[64];
  std::snprintf(name, sizeof name, "%llx-%llx.old", static_cast<unsigned long long>(device),
                static_cast<unsigned long long>(inode));
  return name;
}

// Where the copy of a file's old content may be: the backup folder first, beside it then.
std::vector<std::string> backupCandidates(const std::string& target, const struct stat& info,
                                          const std::string& backupFolder) {
  const std::string name = backupFileName(info.st_dev, info.st_ino);
  std::vector<std::string> candidates;
  if (!backupFolder.empty()) candidates.push_back(backupFolder + "/" + name);
  candidates.push_back(folderOf(target) + "/" + kTemporaryPrefix + name);
  return candidates;
}

// The copy starts with a line naming the file it belongs to (device, inode, size of the
// old content, length of the file's path), then the path, then the old content.  The
// path lets the program's start put back a file it has not been asked to open; a copy
// of the first form, without path, is restored when its file is opened or saved.
std::string backupHeader(const std::string& target, const struct stat& info, std::size_t size) {
  char header[160];
  std::snprintf(header, sizeof header, "%s %llx %llx %zu %zu\n", kBackupMagic,
                static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                size, target.size());
  return header + target;
}

// A kept copy read back.
struct KeptCopy {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  std::string path;  // empty in a copy of the first form
  std::string old;
  bool ours = false;      // it starts as the program's copies start
  bool complete = false;  // its whole old content is there (else its save never changed the file)
};

KeptCopy parseKeptCopy(const std::string& content) {
  KeptCopy copy;
  const std::size_t headerEnd = content.find('\n');
  if (headerEnd == std::string::npos) return copy;
  const std::string header = content.substr(0, headerEnd);
  char magic[16] = {};
  std::size_t size = 0;
  std::size_t pathSize = 0;
  const int fields = std::sscanf(header.c_str(), "%15s %llx %llx %zu %zu", magic, &copy.device, &copy.inode,
                                 &size, &pathSize);
  std::size_t start = headerEnd + 1;
  if (fields == 5 && std::string(magic) == kBackupMagic) {
    if (pathSize > content.size() - start) return copy;
    copy.path = content.substr(start, pathSize);
    start += pathSize;
  } else if (fields != 4 || std::string(magic) != kFirstBackupMagic) {
    return copy;
  }
  copy.ours = true;
  copy.old = content.substr(start);
  copy.complete = copy.old.size() == size;
  return copy;
}

// "<device>-<inode>.old" in the cache folder, ".hv<device>-<inode>.old" beside the file.
bool isKeptCopyName(std::string_view rest, bool beside) {
  constexpr std::string_view kPrefix = kTemporaryPrefix;
  if (beside) {
    if (rest.substr(0, kPrefix.size()) != kPrefix) return false;
    rest.remove_prefix(kPrefix.size());
  }
  constexpr std::string_view kSuffix = ".old";
  if (rest.size() <= kSuffix.size() || rest.substr(rest.size() - kSuffix.size()) != kSuffix) return false;
  rest.remove_suffix(kSuffix.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (i != dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Opens a kept copy that no running save holds; it stays locked while it is open.
Descriptor openIdleCopy(const std::string& name, struct stat& kept) {
  Descriptor copy(openFile(name, O_RDWR | O_NOFOLLOW | O_NONBLOCK));
  // A save still running holds the lock; a copy already dropped has no name left.
  if (!copy.valid() || !lockWhole(copy.get(), false) || ::fstat(copy.get(), &kept) != 0 ||
      kept.st_nlink == 0 || !S_ISREG(kept.st_mode))
    return Descriptor();
  return copy;
}

// Puts the old content of a complete copy back into the file `target` if it still is the
// file the copy belongs to, and drops the copy; false when the file could not be written.
bool putBack(const KeptCopy& copy, const std::string& target, const std::string& copyName) {
  Descriptor file(openFile(target, O_RDWR | O_NONBLOCK));
  if (!file.valid()) return false;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != copy.device ||
      info.st_ino != copy.inode)
    return false;
  lockWhole(file.get(), true);
  if (overwrite(file.get(), copy.old) != 0) return false;
  ::unlink(copyName.c_str());
  return true;
}

struct Backup {
  Descriptor fd;
  std::string name;
  int error = 0;
};

// Writes, syncs and names a complete copy of the old content; it stays locked while the
// save lasts.
Backup keepOldContent(const std::string& target, const struct stat& info, const std::string& old,
                      const std::string& backupFolder, std::mt19937& random) {
  Backup backup;
  backup.error = ENOENT;
  if (!backupFolder.empty()) {
    std::error_code ignored;
    fs::create_directories(backupFolder, ignored);
    ::chmod(backupFolder.c_str(), 0700);
  }
  const std::string content = backupHeader(target, info, old.size()) + old;
  for (const std::string& candidate : backupCandidates(target, info, backupFolder)) {
    const std::string folder = folderOf(candidate);
    NewFile file = createNewFile(folder, random);
    int error = file.fd.valid() ? 0 : file.error;
    if (error == 0) error = reserveSpace(file.fd.get(), content.size(), false);
    if (error == 0) error = overwrite(file.fd.get(), content);
    if (error == 0) {
      if (file.name.empty()) {
        error = nameUnnamedFile(file, candidate);
      } else if (::link(file.name.c_str(), candidate.c_str()) != 0) {
        error = errno;
      }
    }
    if (!file.name.empty()) ::unlink(file.name.c_str());
    if (error == 0) {
      syncFolder(folder);
      backup.fd = std::move(file.fd);
      backup.name = candidate;
      backup.error = 0;
      return backup;
    }
    backup.error = error;
  }
  return backup;
}

void dropBackup(Backup& backup) {
  ::unlink(backup.name.c_str());
  backup.fd.reset();
}

// Writes the content over the existing regular file, so that every hard link keeps
// seeing it; the old content is kept until the new one is on disk.
std::optional<SaveFailure> writeInPlace(const std::string& target, const std::string& content,
                                        const std::string& backupFolder, std::mt19937& random) {
  auto system = [](int error) { return SaveFailure{SaveFailure::Reason::System, error}; };
  Descriptor fd(openFile(target, O_RDWR | O_NONBLOCK));
  if (!fd.valid()) return system(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return system(errno);
  if (!S_ISREG(info.st_mode)) return SaveFailure{SaveFailure::Reason::NotRegular, EINVAL};
  lockWhole(fd.get(), true);

  std::string old;
  if (const int error = readAll(fd.get(), old)) return system(error);
  if (old == content) return std::nullopt;
  if (const int error = reserveSpace(fd.get(), content.size(), true)) return system(error);
  Backup backup = keepOldContent(target, info, old, backupFolder, random);
  if (!backup.fd.valid()) return SaveFailure{SaveFailure::Reason::NoBackup, backup.error};

  if (const int error = overwrite(fd.get(), content)) {
    // The old content goes back; when even that fails, the kept copy stays for the next
    // opening of the file.
    if (overwrite(fd.get(), old) == 0) dropBackup(backup);
    return system(error);
  }
  dropBackup(backup);
  return std::nullopt;
}

enum class Replaced { Done, Failed, InPlace };

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes the content to a new file beside the target and renames it over the target.
// InPlace when the folder takes no new file or the new file could not keep the old
// file's owner: the caller then writes in place.
Replaced replaceByRename(const std::string& target, bool exists, const struct stat& info,
                         const std::string& content, std::mt19937& random, int& error) {
  const std::string folder = folderOf(target);
  NewFile file = createNewFile(folder, random);
  if (!file.fd.valid()) {
    error = file.error;
    return exists && error != ENOENT ? Replaced::InPlace : Replaced::Failed;
  }
  const int fd = file.fd.get();
  if (exists && (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) &&
      ::fchown(fd, info.st_uid, info.st_gid) != 0) {
    discard(file);
    return Replaced::InPlace;
  }
  auto fail = [&](int why) {
    error = why;
    discard(file);
    return Replaced::Failed;
  };
  if (::fchmod(fd, exists ? info.st_mode & 07777 : newFileMode()) != 0) return fail(errno);
  if (const int why = reserveSpace(fd, content.size(), false)) return fail(why);
  if (const int why = overwrite(fd, content)) return fail(why);

  // A new name takes the file at once; an existing one is replaced in one rename.
  if (!exists && file.name.empty() && nameUnnamedFile(file, target) == 0) {
    syncFolder(folder);
    return Replaced::Done;
  }
  if (const int why = nameTemporary(file, folder, random)) return fail(why);
  if (::rename(file.name.c_str(), target.c_str()) != 0) {
    error = errno;
    discard(file);
    // A file that cannot be replaced (a mount point, a folder that allows no renaming)
    // may still be written where it is.
    return exists ? Replaced::InPlace : Replaced::Failed;
  }
  file.name.clear();
  syncFolder(folder);
  return Replaced::Done;
}

}  // namespace

std::string saveFailureText(const Catalog& catalog, const SaveFailure& failure) {
  const std::string reason = std::generic_category().message(failure.error);
  switch (failure.reason) {
    case SaveFailure::Reason::NotRegular:
      return catalog.message(Msg::NotARegularFile);
    case SaveFailure::Reason::NoBackup:
      return formatMessage(catalog.message(Msg::NoCopyOfOldContent), reason);
    case SaveFailure::Reason::System:
      break;
  }
  return " : " + reason;
}

std::string saveBackupFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/helvor";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.cache/helvor";
  return {};
}

std::optional<std::string> saveTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return std::string(resolved);
  if (errno == ELOOP) return std::nullopt;
  std::string current = path;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat link {};
    if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
    std::vector<char> text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : PATH_MAX) + 1);
    const ssize_t length = ::readlink(current.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size()) return current;
    const fs::path target(std::string(text.data(), static_cast<std::size_t>(length)));
    const fs::path joined = target.is_absolute() ? target : fs::path(folderOf(current)) / target;
    const fs::path name = joined.filename();
    // A link to a folder: the save refuses it.
    if (name.empty() || name == "." || name == "..") return joined.string();
    // The folder part is resolved as the system resolves it, links first, ".." after.
    int error = 0;
    const std::string folder = canonicalFolder(folderOf(joined.string()), error);
    if (folder.empty()) return error == ELOOP ? std::nullopt : std::optional<std::string>(joined.string());
    current = (fs::path(folder) / name).string();
  }
  return std::nullopt;
}

void removeStaleTemporaries(const std::string& folder) {
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(directory))
    if (isTemporaryName(entry->d_name)) names.emplace_back(entry->d_name);
  ::closedir(directory);
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    Descriptor fd(openFile(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened {};
    struct stat named {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
    // A running save holds the lock on its temporary file.
    if (!lockWhole(fd.get(), false)) continue;
    if (::lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
      ::unlink(path.c_str());
  }
}

bool restoreInterruptedSave(const std::string& path, const std::string& backupFolder) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const std::optional<std::string> target = saveTarget(path);
  if (!target) return false;
  for (const std::string& candidate : backupCandidates(*target, info, backupFolder)) {
    struct stat kept {};
    const Descriptor backup = openIdleCopy(candidate, kept);
    if (!backup.valid()) continue;
    std::string content;
    if (readAll(backup.get(), content) != 0) continue;
    const KeptCopy copy = parseKeptCopy(content);
    if (!copy.ours || copy.device != info.st_dev || copy.inode != info.st_ino) continue;
    if (!copy.complete) {
      // A copy cut short: its save never reached the file itself.
      ::unlink(candidate.c_str());
      continue;
    }
    return putBack(copy, *target, candidate);
  }
  return false;
}

namespace {

// The kept copies in one folder; the number of files put back.
int finishCopiesIn(const std::string& folder, bool beside) {
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return 0;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(directory))
    if (isKeptCopyName(entry->d_name, beside)) names.emplace_back(entry->d_name);
  ::closedir(directory);
  const auto now = std::chrono::system_clock::now();
  int restored = 0;
  for (const std::string& name : names) {
    const std::string candidate = folder + "/" + name;
    struct stat kept {};
    const Descriptor backup = openIdleCopy(candidate, kept);
    std::string content;
    if (!backup.valid() || readAll(backup.get(), content) != 0) continue;
    const KeptCopy copy = parseKeptCopy(content);
    if (!copy.ours) continue;
    if (!copy.complete) {
      ::unlink(candidate.c_str());
      continue;
    }
    if (!copy.path.empty() && putBack(copy, copy.path, candidate)) {
      ++restored;
      continue;
    }
    // The file is gone or is another one now: the copy waits a while for another link of
    // its file to be opened.
    if (now - std::chrono::system_clock::from_time_t(kept.st_mtime) > kOrphanCopyLife)
      ::unlink(candidate.c_str());
  }
  return restored;
}

}  // namespace

int finishInterruptedSaves(const std::string& backupFolder, const std::string& dialsFolder) {
  int restored = 0;
  if (!backupFolder.empty()) restored += finishCopiesIn(backupFolder, false);
  if (!dialsFolder.empty()) {
    restored += finishCopiesIn(dialsFolder, true);
    removeStaleTemporaries(dialsFolder);
  }
  return restored;
}

bool restoreInterruptedSave(const std::string& path) {
  return restoreInterruptedSave(path, saveBackupFolder());
}

std::optional<SaveFailure> replaceFileContent(const std::string& path, const std::string& content,
                                              const std::string& backupFolder) {
  const std::optional<std::string> target = saveTarget(path);
  if (!target) return SaveFailure{SaveFailure::Reason::NotRegular, ELOOP};
  removeStaleTemporaries(folderOf(*target));
  restoreInterruptedSave(*target, backupFolder);

  struct stat info {};
  const bool exists = ::stat(target->c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return SaveFailure{SaveFailure::Reason::System, errno};
  if (exists && !S_ISREG(info.st_mode)) return SaveFailure{SaveFailure::Reason::NotRegular, EINVAL};
  std::mt19937 random = seededRandom();
  if (exists && info.st_nlink > 1) return writeInPlace(*target, content, backupFolder, random);

  int error = 0;
  switch (replaceByRename(*target, exists, info, content, random, error)) {
    case Replaced::Done:
      return std::nullopt;
    case Replaced::InPlace:
      return writeInPlace(*target, content, backupFolder, random);
    case Replaced::Failed:
      break;
  }
  return SaveFailure{SaveFailure::Reason::System, error};
}

std::optional<SaveFailure> replaceFileContent(const std::string& path, const std::string& content) {
  return replaceFileContent(path, content, saveBackupFolder());
}

}  // namespace helvor
