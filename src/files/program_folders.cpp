/*
 * Decides from the program's folder and the user's HOME and XDG_CONFIG_HOME whether the program
 * runs beside its own files or from an installed layout, and fills a ProgramFolders to match.
 * prepareDialsFolder then uses that result to pick the folder the file dialogs open first. When
 * installed and given the desktop's documents folder, it also creates and seeds that folder. Every
 * filesystem test uses the error_code overloads, so a path that cannot be examined counts as
 * absent and nothing throws.
 */
#include "files/program_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace helvor {

namespace fs = std::filesystem;

namespace {

constexpr const char* kConfigurationName = "Helvor.ini";

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable becomes an empty string, which callers treat as unset; an empty HOME keeps
  // every file beside the program.
  return value ? value : "";
}

bool isFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool isFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The installed layout: <prefix>/bin/helvor beside <prefix>/share/helvor.
fs::path sharedFolderOf(const fs::path& programFolder) {
  return programFolder.parent_path() / "share" / "helvor";
}

fs::path userConfigurationFolder(const UserEnvironment& environment) {
  // HOME=/home/u with no XDG_CONFIG_HOME gives /home/u/.config/helvor.
  if (!environment.configHome.empty()) return fs::path(environment.configHome) / "helvor";
  return fs::path(environment.home) / ".config" / "helvor";
}

fs::path userDocumentsFolder(const UserEnvironment& environment) {
  const fs::path documents = fs::path(environment.home) / "Documents";
  // With no Documents folder under HOME, HOME itself is the documents folder.
  return isFolder(documents) ? documents : fs::path(environment.home);
}

void copyExampleDials(const fs::path& examples, const fs::path& dials) {
  std::error_code error;
  // The loop stops at the first iteration error, but a failed copy of one file is ignored so the
  // others are still tried; skip_existing leaves a file the user already has untouched.
  for (fs::directory_iterator it(examples, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::error_code copyError;
    fs::copy_file(it->path(), dials / it->path().filename(), fs::copy_options::skip_existing, copyError);
  }
}

}  // namespace

UserEnvironment UserEnvironment::fromProcess() {
  return {environmentValue("HOME"), environmentValue("XDG_CONFIG_HOME")};
}

// The configuration is read from and written to the same file beside the program; examples stays
// empty and installed false, so prepareDialsFolder never creates or seeds anything.
ProgramFolders::ProgramFolders(const std::string& programFolder)
    : shared(programFolder),
      configurationRead((fs::path(programFolder) / kConfigurationName).string()),
      configurationWrite(configurationRead),
      documents(programFolder) {}

ProgramFolders locateProgramFolders(const std::string& programFolder, const UserEnvironment& environment) {
  const fs::path program(programFolder);
  const fs::path shared = sharedFolderOf(program);
  // The installed layout needs all four: a named folder, no "Helvor.ini" beside the program, one
  // in <prefix>/share/helvor, and a HOME; e.g. /usr/bin with /usr/share/helvor/Helvor.ini.
  if (programFolder.empty() || isFile(program / kConfigurationName) || !isFile(shared / kConfigurationName) ||
      environment.home.empty())
    return ProgramFolders(programFolder);
  ProgramFolders folders;
  folders.installed = true;
  folders.shared = shared.lexically_normal().string();
  const fs::path userConfiguration = userConfigurationFolder(environment) / kConfigurationName;
  folders.configurationWrite = userConfiguration.string();
  // Until the "&Langue" menu has written the user's copy, the shared file is read.
  folders.configurationRead =
      isFile(userConfiguration) ? userConfiguration.string() : (shared / kConfigurationName).string();
  folders.documents = userDocumentsFolder(environment).string();
  folders.examples = (shared / "examples").string();
  return folders;
}

std::string prepareDialsFolder(const ProgramFolders& folders, const std::string& desktopDocuments,
                               const std::string& dialsName) {
  // Not installed: the path is returned whether or not it exists, and nothing is created.
  if (!folders.installed) return (fs::path(folders.documents) / dialsName).string();
  if (desktopDocuments.empty()) {
    const fs::path dials = fs::path(folders.documents) / dialsName;
    return isFolder(dials) ? dials.string() : folders.documents;
  }
  const fs::path dials = fs::path(desktopDocuments) / dialsName;
  if (isFolder(dials)) return dials.string();
  std::error_code error;
  fs::create_directories(dials, error);
  // When the folder cannot be created, the dialogs open the desktop's documents folder and nothing
  // is copied.
  if (error) return desktopDocuments;
  // Seeding follows creation only, so an existing "Mes cadrans" is never filled again.
  copyExampleDials(folders.examples, dials);
  return dials.string();
}

}  // namespace helvor
