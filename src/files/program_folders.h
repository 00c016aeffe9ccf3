#pragma once
// Where the program's files are.  Run from its own folder (the build tree, or a folder
// that holds "Helvor.ini"), everything is beside the program: the configuration, the
// language files, the help folder, the manual and "Mes cadrans".  Installed (the program
// in <prefix>/bin, its files in <prefix>/share/helvor), the read-only files come from
// share/helvor, the configuration that the "&Langue" menu writes goes to the user's
// configuration folder (and is read first when present), and "Mes cadrans" is a folder
// of the documents folder the desktop knows, which the desktop program creates and seeds
// with the example dials at its first start.

#include <string>

namespace helvor {

// The parts of the process environment that place a user's files.
struct UserEnvironment {
  std::string home;        // HOME
  std::string configHome;  // XDG_CONFIG_HOME, may be empty
  static UserEnvironment fromProcess();
};

struct ProgramFolders {
  ProgramFolders() = default;
  // Everything beside the program.
  ProgramFolders(const std::string& programFolder);  // NOLINT: a folder is the common layout

  std::string shared;              // language files, help folder, manual, example dials
  std::string configurationRead;   // the "Helvor.ini" that is read
  std::string configurationWrite;  // the "Helvor.ini" that the "&Langue" menu writes
  std::string documents;           // the folder that holds "Mes cadrans" when no desktop names one
  std::string examples;            // example dials that seed a new "Mes cadrans"; empty: none
  bool installed = false;
};

// The folders of a program whose executable lies in `programFolder`.
ProgramFolders locateProgramFolders(const std::string& programFolder, const UserEnvironment& environment);

// The folder the file dialogs open first: "Mes cadrans" (`dialsName`) in the documents
// folder.  `desktopDocuments` is the documents folder the desktop knows (the user's
// ~/.config/user-dirs.dirs), given by the desktop program; installed, a missing "Mes
// cadrans" there is created and seeded with copies of the example dials, and when it
// cannot be created the documents folder itself is used.  Without it (a program with no
// desktop, such as the batch tool) nothing is created: an existing "Mes cadrans" of the
// documents folder, else that folder.  Never overwrites a user's file.
std::string prepareDialsFolder(const ProgramFolders& folders, const std::string& desktopDocuments,
                               const std::string& dialsName);

}  // namespace helvor
