/*
 * Reads dial files line by line through a small buffered reader over a raw descriptor, and gathers
 * helpers for text and paths used around them. open checks the file and resets all state. Each
 * next call then scans the buffer for a line feed, calling fill for another chunk when none is
 * there. A line that is too long is skipped, reading past kMaxTotal ends with an error, and the
 * first line loses its byte-order marks. The free functions convert encodings, format the size
 * refusal, and shape paths and ASCII text.
 */
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/catalog.h"
#include "files/file_replacement.h"

namespace helvor {

namespace fs = std::filesystem;

namespace {
// Bytes asked of each read; fill drops the consumed front first, so the buffer holds at most the
// unread tail plus one chunk.
constexpr std::size_t kChunk = 64 * 1024;

std::string systemMessage(int error) {
  return std::generic_category().message(error);
}
}  // namespace

LineReader::~LineReader() {
  close();
}

// Every field is cleared first, so one reader can open file after file; each refusal closes the
// descriptor and leaves isOpen false.
bool LineReader::open(const std::string& path, std::size_t maxSize) {
  close();
  buffer_.clear();
  start_ = total_ = 0;
  eof_ = false;
  first_ = true;
  sawCrLf_ = false;
  tooLarge_ = false;
  fileSize_ = 0;
  errorText_.clear();
  // A save of this file killed half-way is undone before anything reads it.
  restoreInterruptedSave(path);
  // Non-blocking, so that a named pipe without a writer cannot hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    errorText_ = systemMessage(errno);
    return false;
  }
  struct stat info {};
  // When fstat fails, info stays zeroed and is no directory, so the text becomes "not a regular
  // file".
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // A device or a pipe is no dial file, whatever it would give when read.
    errorText_ = S_ISDIR(info.st_mode) ? systemMessage(EISDIR) : "not a regular file";
    ::close(fd);
    return false;
  }
  fileSize_ = static_cast<std::size_t>(info.st_size);
  if (fileSize_ > maxSize) {
    // Refused at once: nothing of it is read.
    tooLarge_ = true;
    errorText_ = systemMessage(EFBIG);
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
  // Erasing the consumed front here keeps the buffer from growing with the file.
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
  // A read error also ends the file, so later calls return false at once; callers tell it from a
  // plain end by a non-empty errorText_.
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
    // Starting at start_ + scanned avoids searching again the bytes that held no line feed before
    // the last fill.
    const std::size_t end = buffer_.find('\n', start_ + scanned);
    if (end != std::string::npos) {
      if (!tooLong) line.assign(buffer_, start_, end - start_);
      start_ = end + 1;
      break;
    }
    // This counts every byte read, so a file that grows past the limit after open still stops
    // here.
    if (total_ > kMaxTotal) {
      errorText_ = systemMessage(EFBIG);
      close();
      return Status::Error;
    }
    scanned = buffer_.size() - start_;
    if (scanned > kMaxLine) {
      // Too long to keep: the rest of the line is read and dropped.
      tooLong = true;
      // Moving start_ to the end makes the next fill erase the kept bytes; the skip lasts until a
      // line feed or the end of the file.
      start_ = buffer_.size();
      scanned = 0;
    }
    if (!fill()) {
      if (!errorText_.empty()) return Status::Error;
      // A last line with no line feed is still returned; an empty file gives End at once.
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
  // A skipped line also clears first_, so marks are removed only when the file's first line is
  // read.
  if (first_) {
    first_ = false;
    // Some editors add a mark to a file that already has one: every leading mark goes.
    while (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  }
  return Status::Line;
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
  // A sequence cut off by the end of the text counts as invalid.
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
  // Example: the bytes 63 61 66 E9 fail at E9, and E9 becomes C3 A9 (0xC0 | 3, then 0x80 | 0x29).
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

std::string fileTooLargeText(const Catalog& catalog, std::size_t size, std::size_t limit) {
  constexpr std::size_t kMegabyte = 1 << 20;
  // Rounded up: 70,000,000 bytes give 67 against a 64 MiB limit, while the limit itself is divided
  // down.
  const std::size_t shown = (size + kMegabyte - 1) / kMegabyte;
  return formatMessage(formatMessage(catalog.message(Msg::FileTooLarge), std::to_string(shown)),
                       std::to_string(limit / kMegabyte));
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
  // If the current folder cannot be read, the name is kept as given; lexically_normal then folds
  // "." and ".." without touching the disk.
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
  // The error_code overload makes a failure read as absent instead of throwing.
  return !path.empty() && fs::exists(fs::path(path), error);
}

std::string trimBlanks(const std::string& text) {
  // Bytes of 0x80 and above count as non-blank because of the unsigned cast, so UTF-8 letters are
  // kept.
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
