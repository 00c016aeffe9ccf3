#include "pictures.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace helvor::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPictureProgram = "helvor-cli-pictures";
// The environment variable by which helvor-cli names its folder to the picture program.
constexpr const char* kToolFolderVariable = "HELVOR_CLI_FOLDER";

fs::path executableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

// Beside helvor-cli in the build tree; installed, in its own folder of the program
// executables (HELVOR_PICTURES_FOLDER, relative to the folder of helvor-cli).
fs::path pictureProgram(const fs::path& folder) {
  const fs::path beside = folder / kPictureProgram;
  std::error_code error;
  if (fs::exists(beside, error)) return beside;
#ifdef HELVOR_PICTURES_FOLDER
  return (folder / HELVOR_PICTURES_FOLDER / kPictureProgram).lexically_normal();
#else
  return beside;
#endif
}

}  // namespace

bool asksForPictures(const Arguments& a) {
  switch (a.verb) {
    case Verb::Render:
      return a.png || a.svg || a.pdf;
    case Verb::Test:
      return a.png.has_value();
    case Verb::Print:
    case Verb::Template:
      return true;
    default:
      return false;
  }
}

std::string toolFolder() {
  if (const char* named = std::getenv(kToolFolderVariable); named != nullptr && *named != '\0') return named;
  return executableFolder().string();
}

int runPictureProgram(char** argv) {
  const fs::path folder = executableFolder();
  const std::string program = pictureProgram(folder).string();
  if (::setenv(kToolFolderVariable, folder.c_str(), 1) == 0) {
    argv[0] = const_cast<char*>(program.c_str());
    ::execv(program.c_str(), argv);
  }
  std::fprintf(stderr, "helvor-cli: the picture program %s cannot be started: %s\n", program.c_str(),
               std::strerror(errno));
  return 2;
}

}  // namespace helvor::cli
