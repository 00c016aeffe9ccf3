#pragma once
// A configuration file in the usual INI form: section names in square brackets, then one
// key, an equals sign and the value per line.  Section and key names compare without regard
// to letter case; values are trimmed.  Writing a value keeps every other line as it was.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace helvor {

class IniFile {
 public:
  // The largest configuration file read: 1 Mo (the program's own takes a few hundred
  // bytes); a larger one reads as an empty, incomplete file.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

  // A missing or unreadable file reads as an empty one; `complete` tells whether every
  // line was read (an over-long line or a read error stops the reading).
  static IniFile load(const std::string& path);
  static IniFile parse(const std::string& text);

  bool complete() const { return complete_; }
  // The size of a file refused for being larger than kMaxBytes; 0 otherwise.
  std::size_t refusedSize() const { return refusedSize_; }

  // The first value of the key in the section, when there is one.
  std::optional<std::string> value(const std::string& section, const std::string& key) const;
  std::string readString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // A decimal integer, else the fallback.
  int readInteger(const std::string& section, const std::string& key, int fallback) const;
  // True when the value begins with "1", false when it begins with anything else, the
  // fallback when it is missing or empty.
  bool readBool(const std::string& section, const std::string& key, bool fallback) const;

  // Sets the key in the section, adding the key or the section when they are missing.
  void writeString(const std::string& section, const std::string& key, const std::string& value);
  // The whole text, with the line ends the file had.
  std::string text() const;

 private:
  // Index of the section's header line, or lines_.size() when it is missing.
  std::size_t findSection(const std::string& section) const;
  // End of the section starting at its header: the index of the next header or the end.
  std::size_t sectionEnd(std::size_t header) const;
  // Indexes every key of the first section of each name (its first line of that key), so
  // that reading a value costs a look-up, not a pass over the file.
  void indexKeys();

  std::vector<std::string> lines_;
  // "SECTION\nKEY" in capitals -> the line of its first value.
  std::map<std::string, std::size_t> keyLines_;
  std::string lineEnd_ = "\n";
  bool complete_ = true;
  std::size_t refusedSize_ = 0;
};

}  // namespace helvor
