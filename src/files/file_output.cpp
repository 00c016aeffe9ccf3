#include "files/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>

namespace helvor {

namespace {

// A file written through a buffer straight to the system, which keeps the system's
// error of the first write that failed.
class FileOutput : public std::streambuf {
 public:
  FileOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  ~FileOutput() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  // Creates or truncates the file.  A pipe without a reader is refused at once instead
  // of waiting for one.
  bool open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) return fail();
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) return fail();
    return true;
  }
  // Writes what is left and closes; false when anything could not be written.
  bool close() {
    const bool flushed = flushBuffer();
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    return flushed && error_ == 0;
  }
  std::string errorText() const { return std::strerror(error_ != 0 ? error_ : EIO); }

 protected:
  int_type overflow(int_type c) override {
    if (!flushBuffer()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return flushBuffer() ? 0 : -1; }

 private:
  bool fail() {
    if (error_ == 0) error_ = errno;
    return false;
  }
  bool flushBuffer() {
    if (error_ != 0 || fd_ < 0) return false;
    const char* p = pbase();
    while (p < pptr()) {
      const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        return fail();
      }
      p += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  int fd_ = -1;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_{};
};

}  // namespace

bool fileNameTaken(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> writeFile(const std::string& path,
                                     const std::function<bool(std::ostream&)>& produce) {
  FileOutput file;
  if (!file.open(path)) return file.errorText();
  std::ostream out(&file);
  const bool produced = produce(out) && static_cast<bool>(out.flush());
  if (!file.close() || !produced) return file.errorText();
  return std::nullopt;
}

}  // namespace helvor
