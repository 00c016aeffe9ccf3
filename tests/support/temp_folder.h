#pragma once
// A fresh folder for the files a test writes, removed with its content at the end, and the
// whole content of a file read or written at once.

#include <string>

namespace helvor::test {

class TempFolder {
 public:
  TempFolder();
  // A folder inside `base` instead of the system's temporary folder.
  explicit TempFolder(const std::string& base);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder itself, and a file in it.
  const std::string& folder() const { return folder_; }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  // Writes a file in the folder.
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string folder_;
};

// The bytes of a file (empty when it cannot be read), and a file made of these bytes.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace helvor::test
