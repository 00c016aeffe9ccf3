#pragma once
// Line-oriented text files as the dial files use them: bounded line reading that never
// hangs on a pipe or a device (writing is in file_replacement.h), and the path forms shown
// in titles and messages.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace helvor {

class Catalog;

// Reads a regular file line by line.  A line ends at a line feed; a carriage return just
// before it is dropped, so CR LF files read like LF files.  A line longer than the limit is
// skipped (Status::TooLong, the next call reads the line after it); a file longer than the
// total limit ends with Status::Error.  Nothing is ever read whole into memory.
class LineReader {
 public:
  enum class Status { Line, End, TooLong, Error };

  static constexpr std::size_t kMaxLine = 1 << 20;     // 1 MiB
  static constexpr std::size_t kMaxTotal = 64u << 20;  // 64 MiB

  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens a regular file for reading; false (and errorText set) for a missing file, a
  // directory, a device, a pipe, a file that cannot be opened, or a file larger than
  // `maxSize` bytes (`tooLarge`).
  bool open(const std::string& path, std::size_t maxSize = kMaxTotal);
  // The file was refused for its size, and that size in bytes.
  bool tooLarge() const { return tooLarge_; }
  std::size_t fileSize() const { return fileSize_; }
  bool isOpen() const { return fd_ >= 0; }
  void close();

  // The next line without its line end.  At the end of the file: Status::End with an
  // empty line; after an error: Status::Error.  A first line starting with UTF-8
  // byte-order marks loses them.
  Status next(std::string& line);

  const std::string& errorText() const { return errorText_; }
  // True once a line ending in CR LF was read.
  bool sawCrLf() const { return sawCrLf_; }

 private:
  bool fill();

  int fd_ = -1;
  std::string buffer_;
  std::size_t start_ = 0;
  std::size_t total_ = 0;
  bool eof_ = false;
  bool first_ = true;
  bool sawCrLf_ = false;
  bool tooLarge_ = false;
  std::size_t fileSize_ = 0;
  std::string errorText_;
};

// Length of the valid UTF-8 sequence starting at text[i], 0 when the byte starts none.
std::size_t utf8Length(const std::string& text, std::size_t i);
// The text as it is when it is valid UTF-8; otherwise read as Latin-1, as older files
// were written, and given in UTF-8.
std::string utf8FromLatin1WhenInvalid(const std::string& text);

// The refusal of a file larger than its reader takes: " : fichier trop grand : N Mo, au
// plus M Mo" (1 Mo = 1,048,576 bytes; N rounded up, so that it is always above M).
std::string fileTooLargeText(const Catalog& catalog, std::size_t size, std::size_t limit);

// Joins lines, each followed by a line feed.
std::string joinLines(const std::vector<std::string>& lines);

// The expanded absolute form of a file name, as the current file is remembered.
std::string expandedPath(const std::string& fileName);
// The file name without its folder ("cadran.hvd"), and without its extension too ("cadran").
std::string fileNameOnly(const std::string& path);
std::string fileStemOnly(const std::string& path);
// The extension with its dot (".hvd"), empty when there is none.
std::string fileExtension(const std::string& path);
// The path with its extension replaced (or added) by `extension` (".hvb").
std::string changeExtension(const std::string& path, const std::string& extension);
// True when the path names an existing file system entry.
bool fileExists(const std::string& path);

// The text without leading and trailing characters whose code is 32 or below.
std::string trimBlanks(const std::string& text);
// The letters a to z in upper case; every other byte stays as it is.
char asciiUpper(char c);
std::string asciiUpper(std::string text);
// Equal texts when a letter a to z and its upper case are taken as the same.
bool equalIgnoringCase(const std::string& a, const std::string& b);

}  // namespace helvor
