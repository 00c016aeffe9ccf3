#pragma once
// The dial data file (".hvd"): one dial as the texts of the data-entry dialog's fields, the
// option controls, the display options of the menus, the last command, the comments and,
// for information only, the report.  One value per line, each followed by its label; the
// reader knows a line by its position, so the order of the lines and the conditions under
// which a line is present are the format.  Version 6 is written (reduced or extended with
// the test page's data), or version 7 with the labelled lines of later settings after
// them; versions 1 to 7 are read.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/dial.h"
#include "files/dialog_access.h"

namespace helvor {

class SettingLinesRead;

// The newest version read and written: 7 adds labelled lines after those of version 6
// (setting_lines.h), written only for a dial that uses one of their settings.
inline constexpr int kNewestDataVersion = 7;
inline constexpr int kSettingLinesVersion = 7;

// What "&Nouveau" puts into the current instant and the grid side, and what a file of a
// version without these lines reads as: 1 January 2010 (a day number, shown in the short
// date format) at noon, and squares of 50 mm.
inline constexpr double kNewDialDate = 40179;
inline constexpr const char* kNewDialTime = "12:00:00";
inline constexpr const char* kNewDialGridSide = "50";
// The new dial's date in the short date format of the catalog (message 203).
std::string newDialDateText(const Catalog& catalog);

// The largest dial data file read: 2 Mo.  A dial with long comments takes a few hundred
// kilobytes; a larger file is refused at once ("fichier trop grand").
inline constexpr std::size_t kMaxDialFileBytes = std::size_t{2} << 20;

// The value part of a data-file line: the text before the first apostrophe, without its
// spaces; a Latin-1 degree sign (byte 0xB0 of older files) becomes the UTF-8 "°".
std::string readValue(const std::string& line);
// True for "Oui", "Yes" and, when given, the yes-word of the current language.
bool readYesNo(const std::string& text, const std::string& yesWord = {});
// True for "Oui", "Yes" and any of the given yes-words.
bool readYesNo(const std::string& text, const std::vector<std::string>& yesWords);
// Message 55 ("Oui") for true, message 56 ("Non") for false.
std::string yesNoText(bool value, const Catalog& catalog);

// The header line of a data file: "Helvor1" to "Helvor7", or the extended form with "d"
// after the digit (accepted only in the hidden-pages mode).
struct DataHeader {
  int version = 0;
  bool extended = false;
};
std::optional<DataHeader> parseDataHeader(const std::string& line, bool mapMode);

// Probes a file for exclusive use: it opens as a regular file and no other program holds
// an advisory lock on it.  The current dial's own file is never probed.
bool probeExclusive(const std::string& path);

// The data file of the current dial, held open for reading between operations with a
// shared advisory lock, so that another instance probing it finds it in use.
class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Binds the handle to a file name, closing what it held.
  void bind(const std::string& path);
  // Opens the bound file for reading; false when it cannot be opened.
  bool open();
  // Whether the held file takes the shared advisory lock (the program's own use).
  void setLocking(bool locking) { locking_ = locking; }
  void close();
  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // True when `path` names the very file held open (same device and inode).
  bool holds(const std::string& path) const;

 private:
  int fd_ = -1;
  std::string path_;
  bool locking_ = true;
};

// Every dial-file operation on one dial: the dial object, the dialog it is read into and
// written from, and the held data file.
class DialFile {
 public:
  DialFile(Dial& dial, DialogAccess& dialog) : dial_(dial), dialog_(dialog) {}

  // Fills the line buffer with the header and the value lines and returns their number.
  // `extended` adds the "d" to the header and, with `full`, the test page's lines; the
  // short listing (full false) is the one printed with a drawing.
  int buildDataLines(bool extended, bool full);
  const std::vector<std::string>& dataLines() const { return lines_; }

  // Writes the whole current dial to the bound file, replacing it only once the new
  // content is safely written; then holds it open for reading again, clears `modified`
  // and shows the file in the title.  On a write error the previous file stays as it was,
  // an error box gives the system's message, and false is returned.
  bool writeDataFile(bool extended);

  // Reads a dial data file into the dialog and makes it current.  The file is checked and
  // read whole before the dialog is touched: a missing file, a file in use, a bad header
  // or unreadable content is refused with its error box and changes nothing.
  bool readDataFile(const std::string& fileName);
  // Why the last refused file could not be opened or read, in the system's words ("Is a
  // directory"); empty when it was read, or refused for its format or another program's use.
  const std::string& openFailure() const { return openFailure_; }

  HeldFile& held() { return held_; }
  const HeldFile& held() const { return held_; }

  // The yes-words of the other languages offered: a file written under any of them reads
  // its booleans as written, besides "Oui", "Yes" and the current language's word.
  void acceptYesWords(std::vector<std::string> words) { otherYesWords_ = std::move(words); }

  // Reading that takes no part in the exclusive use of dial files: no probe for another
  // program's use and no lock held.  The batch tool reads dials this way, so that it runs
  // beside the program, or several times at once, on the same file.
  void shareWithOtherPrograms() {
    exclusive_ = false;
    held_.setLocking(false);
  }

 private:
  // The labelled lines of a file read that were left out, named in a warning box.
  void showLeftOutLines(const std::string& fileName, const SettingLinesRead& settings) const;

  Dial& dial_;
  DialogAccess& dialog_;
  HeldFile held_;
  bool exclusive_ = true;
  std::vector<std::string> lines_;
  std::vector<std::string> otherYesWords_;
  std::string openFailure_;
};

}  // namespace helvor
