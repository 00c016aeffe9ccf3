#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace helvor {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kChunk = 64 * 1024;

std::string systemMessage(int error) {
  return std::generic_category().message(error);
}
}  // namespace

LineReader::~LineReader() {
  close();
}

bool LineReader::open(const std::string& path) {
  close();
  buffer_.clear();
  start_ = total_ = 0;
  eof_ = false;
  first_ = true;
  sawCrLf_ = false;
  errorText_.clear();
  // Non-blocking, so that a named pipe without a writer cannot hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    errorText_ = systemMessage(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // A device or a pipe is no dial file, whatever it would give when read.
    errorText_ = S_ISDIR(info.st_mode) ? systemMessage(EISDIR) : "not a regular file";
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void LineReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool LineReader::fill() {
  if (eof_ || fd_ < 0) return false;
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data() + old, kChunk);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    errorText_ = systemMessage(errno);
    buffer_.resize(old);
    eof_ = true;
    return false;
  }
  buffer_.resize(old + static_cast<std::size_t>(n));
  total_ += static_cast<std::size_t>(n);
  if (n == 0) eof_ = true;
  return n > 0;
}

LineReader::Status LineReader::next(std::string& line) {
  line.clear();
  if (fd_ < 0) return errorText_.empty() ? Status::End : Status::Error;
  bool tooLong = false;     // the line is being skipped
  std::size_t scanned = 0;  // bytes after start_ already searched for a line feed
  for (;;) {
    const std::size_t end = buffer_.find('\n', start_ + scanned);
    if (end != std::string::npos) {
      if (!tooLong) line.assign(buffer_, start_, end - start_);
      start_ = end + 1;
      break;
    }
    if (total_ > kMaxTotal) {
      errorText_ = systemMessage(EFBIG);
      close();
      return Status::Error;
    }
    scanned = buffer_.size() - start_;
    if (scanned > kMaxLine) {
      // Too long to keep: the rest of the line is read and dropped.
      tooLong = true;
      start_ = buffer_.size();
      scanned = 0;
    }
    if (!fill()) {
      if (!errorText_.empty()) return Status::Error;
      if (start_ >= buffer_.size()) return tooLong ? Status::TooLong : Status::End;
      if (!tooLong) line.assign(buffer_, start_, std::string::npos);
      start_ = buffer_.size();
      break;
    }
  }
  if (tooLong) {
    first_ = false;
    return Status::TooLong;
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
    sawCrLf_ = true;
  }
  if (first_) {
    first_ = false;
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  }
  return Status::Line;
}

namespace {

constexpr int kMaxLinkDepth = 40;  // as the system's own limit on followed links

// Writes every byte to the descriptor; the system's error number, 0 on success.
int writeAll(int fd, const std::string& content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Writes the content over the existing regular file: every hard link keeps seeing it.
std::optional<std::string> writeInPlace(const std::string& path, const std::string& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return systemMessage(errno);
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0)
    error = errno;
  else if (!S_ISREG(info.st_mode))
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  if (error == 0) error = writeAll(fd, content);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(content.size())) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return systemMessage(error);
  return std::nullopt;
}

// A temporary file beside the target; its descriptor and name, or the system's error.
struct Temporary {
  int fd = -1;
  std::string name;
  int error = 0;
};

Temporary createTemporary(const fs::path& target) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  Temporary temporary;
  temporary.fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (temporary.fd < 0)
    temporary.error = errno;
  else
    temporary.name = name.data();
  return temporary;
}

}  // namespace

std::string followLinks(const std::string& path) {
  fs::path current(path);
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) break;
    const fs::path target = fs::read_symlink(current, error);
    if (error) break;
    current = (target.is_absolute() ? target : current.parent_path() / target).lexically_normal();
  }
  return current.string();
}

std::optional<std::string> replaceFileContent(const std::string& path, const std::string& content) {
  const std::string target = followLinks(path);
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return systemMessage(EISDIR);
  if (exists && S_ISREG(info.st_mode) && info.st_nlink > 1) return writeInPlace(target, content);

  Temporary temporary = createTemporary(fs::path(target));
  if (temporary.fd < 0) {
    if (exists) return writeInPlace(target, content);
    return systemMessage(temporary.error);
  }
  auto fail = [&](int error) -> std::optional<std::string> {
    ::close(temporary.fd);
    ::unlink(temporary.name.c_str());
    return systemMessage(error);
  };

  // The new file takes the old file's permissions, or the usual ones of a new file.
  mode_t mode;
  if (exists) {
    mode = info.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(temporary.fd, mode) != 0) return fail(errno);
  if (const int error = writeAll(temporary.fd, content)) return fail(error);
  if (::fsync(temporary.fd) != 0) return fail(errno);
  if (::close(temporary.fd) != 0) {
    const int error = errno;
    ::unlink(temporary.name.c_str());
    return systemMessage(error);
  }
  if (::rename(temporary.name.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.name.c_str());
    // A file that cannot be replaced (a mount point, a folder that allows no renaming)
    // may still be written where it is.
    if (exists) return writeInPlace(target, content);
    return systemMessage(error);
  }
  return std::nullopt;
}

std::size_t utf8Length(const std::string& text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  std::size_t n;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  else
    return 0;
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

std::string utf8FromLatin1WhenInvalid(const std::string& text) {
  bool valid = true;
  for (std::size_t i = 0; i < text.size() && valid;) {
    const std::size_t n = utf8Length(text, i);
    valid = n > 0;
    i += n;
  }
  if (valid) return text;
  std::string converted;
  converted.reserve(text.size() * 2);
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      converted += c;
    } else {
      converted += static_cast<char>(0xC0 | (code >> 6));
      converted += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return converted;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::string expandedPath(const std::string& fileName) {
  if (fileName.empty()) return {};
  std::error_code error;
  fs::path absolute = fs::absolute(fs::path(fileName), error);
  if (error) absolute = fs::path(fileName);
  return absolute.lexically_normal().string();
}

std::string fileNameOnly(const std::string& path) {
  return fs::path(path).filename().string();
}

std::string fileStemOnly(const std::string& path) {
  return fs::path(path).stem().string();
}

std::string fileExtension(const std::string& path) {
  return fs::path(path).extension().string();
}

std::string changeExtension(const std::string& path, const std::string& extension) {
  return fs::path(path).replace_extension(extension).string();
}

bool fileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(fs::path(path), error);
}

std::string trimBlanks(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string asciiUpper(std::string text) {
  for (char& c : text) c = asciiUpper(c);
  return text;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  return true;
}

}  // namespace helvor
