/*
 * Keeps an INI file as its raw lines, so writing one value leaves every other line, comment and
 * blank as it was, plus an index from the upper-case section and key to the line of the value.
 * load and parse fill the lines and build the index; the readers look a key up and re-parse its
 * line; writeString edits the lines and re-indexes whenever lines move.
 */
#include "files/ini_file.h"

#include <set>

#include "core/numbers.h"
#include "files/text_file.h"

namespace helvor {

namespace {

// The section named by a header line "[NAME]", when the line is one.
std::optional<std::string> sectionName(const std::string& line) {
  // Text after the closing bracket is ignored and the name trimmed: "  [ Gene ] x" gives "Gene"; a
  // "[" without "]" is no header.
  const std::string trimmed = trimBlanks(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string::npos) return std::nullopt;
  return trimBlanks(trimmed.substr(1, close - 1));
}

bool isComment(const std::string& trimmed) {
  return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The key and value of a line "key=value".
std::optional<std::pair<std::string, std::string>> keyValue(const std::string& line) {
  const std::string trimmed = trimBlanks(line);
  if (isComment(trimmed)) return std::nullopt;
  // The first '=' splits: "a=b=c" gives key "a" and value "b=c".
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return std::make_pair(trimBlanks(trimmed.substr(0, equals)), trimBlanks(trimmed.substr(equals + 1)));
}

// The look-up name of a key in a section, both compared without regard to letter case.
std::string lookupName(const std::string& section, const std::string& key) {
  std::string name;
  name.reserve(section.size() + key.size() + 1);
  for (const char c : section) name += asciiUpper(c);
  // A newline cannot occur inside a line, so section "AB" with key "C" and section "A" with key
  // "BC" get different names.
  name += '\n';
  for (const char c : key) name += asciiUpper(c);
  return name;
}

}  // namespace

IniFile IniFile::load(const std::string& path) {
  IniFile ini;
  LineReader reader;
  // A missing file gives an empty, complete IniFile; only a file over kMaxBytes is marked
  // incomplete, its size kept for the message.
  if (!reader.open(path, kMaxBytes)) {
    if (reader.tooLarge()) {
      ini.complete_ = false;
      ini.refusedSize_ = reader.fileSize();
    }
    return ini;
  }
  std::string line;
  for (;;) {
    const auto status = reader.next(line);
    if (status == LineReader::Status::End) break;
    if (status != LineReader::Status::Line) {
      ini.complete_ = false;
      // An over-long line is left out and reading goes on; any other status stops it. Either way
      // complete_ turns false, so callers can refuse to write back a text missing lines.
      if (status == LineReader::Status::TooLong) continue;
      break;
    }
    ini.lines_.push_back(line);
  }
  if (reader.sawCrLf()) ini.lineEnd_ = "\r\n";
  ini.indexKeys();
  return ini;
}

IniFile IniFile::parse(const std::string& text) {
  IniFile ini;
  std::size_t start = 0;
  // A final '\n' ends the loop without an empty last line: "a\nb\n" gives "a" and "b"; empty text
  // gives no line.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // One line ending in '\r' makes the whole text CRLF.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      ini.lineEnd_ = "\r\n";
    }
    ini.lines_.push_back(line);
    start = end + 1;
  }
  ini.indexKeys();
  return ini;
}

void IniFile::indexKeys() {
  keyLines_.clear();
  std::set<std::string> sections;
  bool firstOfItsName = false;  // the lines below belong to the first section of its name
  std::string section;
  // Lines before the first header belong to no section and are never indexed.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = sectionName(lines_[i])) {
      section = *name;
      // Names go in the set in capitals, so "[Gene]" after "[GENE]" is a repeat whose keys are not
      // indexed.
      firstOfItsName = sections.insert(asciiUpper(section)).second;
      continue;
    }
    if (!firstOfItsName) continue;
    // emplace keeps an existing entry, so a repeated key keeps its first line.
    if (const auto entry = keyValue(lines_[i])) keyLines_.emplace(lookupName(section, entry->first), i);
  }
}

std::size_t IniFile::findSection(const std::string& section) const {
  // The first header of the name wins, as in indexKeys, so writeString changes the section that
  // value reads.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = sectionName(lines_[i]);
    if (name && equalIgnoringCase(*name, section)) return i;
  }
  return lines_.size();
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && !sectionName(lines_[i])) ++i;
  return i;
}

std::optional<std::string> IniFile::value(const std::string& section, const std::string& key) const {
  const auto found = keyLines_.find(lookupName(section, key));
  if (found == keyLines_.end()) return std::nullopt;
  // The indexed line is a key line, so keyValue gives a value here.
  return keyValue(lines_[found->second])->second;
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  return value(section, key).value_or(fallback);
}

int IniFile::readInteger(const std::string& section, const std::string& key, int fallback) const {
  const auto text = value(section, key);
  if (!text) return fallback;
  return readWholeNumber(*text).value_or(fallback);
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool fallback) const {
  const auto text = value(section, key);
  if (!text || text->empty()) return fallback;
  // "10" reads as true; "0" or "yes" as false.
  return text->front() == '1';
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
  const std::string entry = key + "=" + value;
  std::size_t header = findSection(section);
  if (header == lines_.size()) {
    lines_.push_back("[" + section + "]");
    lines_.push_back(entry);
    indexKeys();
    return;
  }
  const std::size_t end = sectionEnd(header);
  std::size_t last = header;  // the section's last non-blank line
  for (std::size_t i = header + 1; i < end; ++i) {
    const auto kv = keyValue(lines_[i]);
    if (kv && equalIgnoringCase(kv->first, key)) {
      // No re-index: the line keeps the same key and no line moves.
      lines_[i] = entry;
      return;
    }
    if (!trimBlanks(lines_[i]).empty()) last = i;
  }
  // Inserting after the last non-blank line keeps blank lines before the next header: with "[A]",
  // "a=1", "", "[B]", last is 1 and the entry goes in at 2; the shift needs indexKeys.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), entry);
  indexKeys();
}

std::string IniFile::text() const {
  std::string out;
  // The last line gets a line end too, so parse then text turns "a\nb" into "a\nb\n".
  for (const auto& line : lines_) out += line + lineEnd_;
  return out;
}

}  // namespace helvor
