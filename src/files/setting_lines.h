#pragma once
// The settings that version 7 of the dial file adds after the lines of version 6.  Each is
// a line "VALUE 'Label" in the style of the others, but known by its label, not by its
// position: the label is fixed and never translated.  A line is written only while the
// dial uses its setting, so a dial that uses none is written as version 6, byte for byte.
// A setting that a file does not name (every file of versions 1 to 6) takes its default.
//
// To add a setting: one row in `kSettingLines` (setting_lines.cpp) with its label, how
// many lines it may have, and its three functions; nothing else in the file code changes.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/dial.h"
#include "files/dialog_access.h"

namespace helvor {

// Where a setting read from a file goes, with the yes-words the file may use.
struct SettingTarget {
  Dial& dial;
  DialogAccess& dialog;
  const std::vector<std::string>& yesWords;
  bool yes(const std::string& value) const;
};

struct SettingLine {
  const char* label;     // " 'Heures italiques", the apostrophe and the space before it included
  std::size_t maxCount;  // 1 for one value; the length of a list (six chosen dates)
  // Appends the values of the current dial: none while the dial does not use the setting.
  void (*write)(const Dial& dial, const DialogAccess& dialog, std::vector<std::string>& values);
  // Whether a value read can be used; a refused one is left out and named to the user.
  bool (*accepts)(const std::string& value);
  // Puts the values read back, in file order, as the user would set them; with none, the
  // setting's default.
  void (*apply)(const SettingTarget& target, const std::vector<std::string>& values);
};

// The rows, in the order in which their lines are written.
std::span<const SettingLine> settingLines();

// The version-7 lines of the current dial, each value followed by its label; empty for a
// dial that uses none of these settings.
std::vector<std::string> settingLineTexts(const Dial& dial, const DialogAccess& dialog);

// The version-7 lines of a file as they are read, before anything of the dial changes.
class SettingLinesRead {
 public:
  SettingLinesRead();
  // One line of the block between the version-6 lines and the comments.  A line with no
  // known label, a value refused, or a line beyond its setting's count is set aside.
  void take(const std::string& line);
  // The lines set aside, as they were in the file (at most kShownRefusals of them kept).
  const std::vector<std::string>& refused() const { return refused_; }
  std::size_t refusedCount() const { return refusedCount_; }
  // Every setting of the table takes its values, or its default when the file had none.
  void apply(const SettingTarget& target) const;

  static constexpr std::size_t kShownRefusals = 5;

 private:
  void refuse(const std::string& line);
  std::vector<std::vector<std::string>> values_;
  std::vector<std::string> refused_;
  std::size_t refusedCount_ = 0;
};

}  // namespace helvor
