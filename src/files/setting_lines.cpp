/*
 * Writes and reads the version-7 setting lines through one table, kSettingLines, whose rows pair a
 * label and a maximum count with write, accepts and apply functions. Writing walks the rows in
 * table order, and each row appends zero or more values that become "VALUE 'Label" lines. Reading
 * feeds each line to SettingLinesRead::take, which finds the row whose label ends the line, checks
 * the count and accepts, and stores the value. apply then runs every row's apply, even a row with
 * no values, so settings the file does not name return to their defaults. The apply functions take
 * parser results with value() because take has already passed each value through the row's
 * accepts.
 */
#include "files/setting_lines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/catalog.h"
#include "core/chosen_date.h"
#include "core/format.h"
#include "core/help_page.h"
#include "core/numbers.h"
#include "files/data_file.h"

namespace helvor {

namespace {

using D = DisplayOptions;
using Values = std::vector<std::string>;

constexpr const char* kMarkDatePattern = "dd/mm/yyyy";
constexpr const char* kMarkTimePattern = "hh:nn:ss";

// A menu option: its line, "Oui", is written while it is ticked.
template <Toggle D::*option>
void writeToggle(const Dial& dial, const DialogAccess&, Values& values) {
  // Nothing is written while unticked, so an untouched option leaves the file as version 6 wrote
  // it.
  if ((dial.state.display.*option).checked) values.push_back(yesNoText(true, dial.catalog));
}
template <Toggle D::*option>
void applyToggle(const SettingTarget& target, const Values& values) {
  (target.dial.state.display.*option).checked = !values.empty() && target.yes(values.back());
}
bool anyText(const std::string&) {
  return true;
}

// A step of lines in whole degrees, written when it is not the default.
template <int D::*step>
void writeStep(const Dial& dial, const DialogAccess&, Values& values) {
  // The default step writes no line, and reading no line restores kDefaultLineStep, so the setting
  // survives a round trip.
  if (dial.state.display.*step != kDefaultLineStep)
    values.push_back(std::to_string(dial.state.display.*step));
}
template <int D::*step>
void applyStep(const SettingTarget& target, const Values& values) {
  target.dial.state.display.*step =
      values.empty() ? kDefaultLineStep : readWholeNumber(values.back()).value();
}
bool stepAccepted(const std::string& value) {
  const auto degrees = readWholeNumber(value);
  return degrees && acceptsLineStep(*degrees);
}

// The chosen dates: one line each, "DD/MM=NAME".
void writeChosenDates(const Dial& dial, const DialogAccess&, Values& values) {
  for (const ChosenDate& date : dial.state.chosenDates) values.push_back(chosenDateText(date));
}
void applyChosenDates(const SettingTarget& target, const Values& values) {
  auto& dates = target.dial.state.chosenDates;
  dates.clear();
  // Clearing first drops the previous dial's dates; the file's order is kept.
  for (const std::string& value : values) dates.push_back(readChosenDate(value).value());
}
bool chosenDateAccepted(const std::string& value) {
  return readChosenDate(value).has_value();
}

// The time zone whose legal clock read the instants: its IANA name ("Europe/Paris"), as
// the Zone field takes it.  A name the system does not know is said, and the file's fixed
// offset is kept.
void writeZone(const Dial& dial, const DialogAccess&, Values& values) {
  if (!dial.state.zoneName.empty()) values.push_back(dial.state.zoneName);
}
bool zoneNameAccepted(const std::string& value) {
  constexpr std::size_t kLongestZoneName = 64;
  // At most 64 characters of letters, digits and "/_-+", e.g. "America/Port-au-Prince" or
  // "Etc/GMT+5".
  if (value.empty() || value.size() > kLongestZoneName) return false;
  return std::all_of(value.begin(), value.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '_' || c == '-' || c == '+';
  });
}
void applyZone(const SettingTarget& target, const Values& values) {
  const std::string zone = values.empty() ? std::string() : values.back();
  // The name goes through the dialog's Zone field and its exit handler, as a typed one would; if
  // the dial's zone name then differs, the system did not accept it and an error box names it. An
  // empty value only clears the field.
  target.dialog.setText("Zone", zone);
  target.dialog.runExit("Zone");
  if (!zone.empty() && target.dial.state.zoneName != zone)
    target.dial.errorBox(formatMessage(target.dial.catalog.message(Msg::UnknownZone), zone), help::Place);
}

// The instants (1, 2, 3) whose clock time, repeated when summer time ends, is the second.
void writeSecondOccurrences(const Dial& dial, const DialogAccess&, Values& values) {
  // clockLater is indexed by instant number 1 to 3; this code leaves slot 0 unused.
  for (std::size_t i = 1; i <= 3; ++i)
    if (dial.state.clockLater[i]) values.push_back(std::to_string(i));
}
bool instantNumberAccepted(const std::string& value) {
  return value == "1" || value == "2" || value == "3";
}
void applySecondOccurrences(const SettingTarget& target, const Values& values) {
  auto& later = target.dial.state.clockLater;
  later = {};
  // instantNumberAccepted let through only "1" to "3", so value[0] - '0' is 1 to 3; a repeated
  // number only sets its flag again.
  for (const std::string& value : values) later[static_cast<std::size_t>(value[0] - '0')] = true;
}

// The further shadow marks: one line each, "DD/MM/YYYY;HH:NN:SS;X;Y", a part left empty
// while the table's cell is.
constexpr char kMarkSeparator = ';';
std::vector<std::string_view> markParts(std::string_view value) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Empty parts are kept: "a;;b;" gives "a", "", "b", "", and a value with no separator gives one
  // part.
  for (std::size_t end; (end = value.find(kMarkSeparator, start)) != std::string_view::npos; start = end + 1)
    parts.push_back(value.substr(start, end - start));
  parts.push_back(value.substr(start));
  return parts;
}
std::optional<double> readMarkTime(std::string_view text) {
  const auto colon1 = text.find(':');
  // The second colon is looked for after the first only; "12:30" has none and is refused.
  const auto colon2 = colon1 == std::string_view::npos ? colon1 : text.find(':', colon1 + 1);
  if (colon2 == std::string_view::npos) return std::nullopt;
  const auto h = readDigits(text.substr(0, colon1));
  const auto m = readDigits(text.substr(colon1 + 1, colon2 - colon1 - 1));
  const auto sec = readDigits(text.substr(colon2 + 1));
  if (!h || !m || !sec || *h > 23 || *m > 59 || *sec > 59) return std::nullopt;
  // A fraction of a day: 06:00:00 gives 21600 / 86400 = 0.25.
  return ((static_cast<double>(*h) * 60 + static_cast<double>(*m)) * 60 + static_cast<double>(*sec)) / 86400;
}
std::optional<FurtherMark> readMark(std::string_view value) {
  const std::vector<std::string_view> parts = markParts(value);
  // Exactly three separators are required, even when every part is empty.
  if (parts.size() != 4) return std::nullopt;
  FurtherMark m;
  if (!parts[0].empty()) {
    const auto date = readDayMonthYear(parts[0], kMarkDatePattern, 0);
    if (!date) return std::nullopt;
    m.date = *date;
    m.dateSet = true;
  }
  if (!parts[1].empty()) {
    const auto time = readMarkTime(parts[1]);
    if (!time) return std::nullopt;
    m.time = *time;
    m.timeSet = true;
  }
  // Parts 2 and 3 are x and y; an empty part leaves its Set flag false.
  for (int i = 0; i < 2; ++i) {
    if (parts[2 + i].empty()) continue;
    const auto v = readDecimalNumber(parts[2 + i]);
    if (!v) return std::nullopt;
    (i == 0 ? m.x : m.y) = *v;
    (i == 0 ? m.xSet : m.ySet) = true;
  }
  return m;
}
void writeMarks(const Dial& dial, const DialogAccess&, Values& values) {
  for (const FurtherMark& m : dial.state.furtherMarks) {
    // Each unset part is written empty, so every line has three separators and readMark gives back
    // the same Set flags.
    std::string v = m.dateSet ? formatDateTime(kMarkDatePattern, m.date, dial.catalog) : "";
    v += kMarkSeparator;
    if (m.timeSet) v += formatDateTime(kMarkTimePattern, m.time, dial.catalog);
    v += kMarkSeparator;
    if (m.xSet) v += showNumber(m.x);
    v += kMarkSeparator;
    if (m.ySet) v += showNumber(m.y);
    values.push_back(v);
  }
}
bool markAccepted(const std::string& value) {
  return readMark(value).has_value();
}
void applyMarks(const SettingTarget& target, const Values& values) {
  auto& marks = target.dial.state.furtherMarks;
  marks.clear();
  for (const std::string& value : values) marks.push_back(readMark(value).value());
}
void writeFitHeight(const Dial& dial, const DialogAccess&, Values& values) {
  if (dial.state.fitGnomonHeight) values.push_back(yesNoText(true, dial.catalog));
}
void applyFitHeight(const SettingTarget& target, const Values& values) {
  target.dial.state.fitGnomonHeight = !values.empty() && target.yes(values.back());
}

// clang-format off
const std::array kSettingLines = {
    SettingLine{" 'Heures italiques", 1, writeToggle<&D::Italiques1>, anyText, applyToggle<&D::Italiques1>},
    SettingLine{" 'Heures babyloniennes", 1, writeToggle<&D::Babyloniennes1>, anyText, applyToggle<&D::Babyloniennes1>},
    SettingLine{" 'Heures temporaires", 1, writeToggle<&D::Temporaires1>, anyText, applyToggle<&D::Temporaires1>},
    SettingLine{" 'Heures d'été", 1, writeToggle<&D::HeuresEte1>, anyText, applyToggle<&D::HeuresEte1>},
    SettingLine{" 'Lignes d'azimut", 1, writeToggle<&D::Azimut1>, anyText, applyToggle<&D::Azimut1>},
    SettingLine{" 'Pas des lignes d'azimut", 1, writeStep<&D::azimuthStep>, stepAccepted, applyStep<&D::azimuthStep>},
    SettingLine{" 'Lignes de hauteur", 1, writeToggle<&D::Hauteur1>, anyText, applyToggle<&D::Hauteur1>},
    SettingLine{" 'Pas des lignes de hauteur", 1, writeStep<&D::heightStep>, stepAccepted, applyStep<&D::heightStep>},
    SettingLine{" 'Date choisie", kMaxChosenDates, writeChosenDates, chosenDateAccepted, applyChosenDates},
    SettingLine{" 'Fuseau IANA", 1, writeZone, zoneNameAccepted, applyZone},
    SettingLine{" 'Seconde heure répétée", 3, writeSecondOccurrences, instantNumberAccepted, applySecondOccurrences},
    SettingLine{" 'Relevé", kMaxFurtherMarks, writeMarks, markAccepted, applyMarks},
    SettingLine{" 'Ajuster la hauteur du gnomon", 1, writeFitHeight, anyText, applyFitHeight},
};
// clang-format on

std::string_view trimmed(std::string_view text) {
  // Only spaces and tabs are trimmed; an all-blank text gives an empty view.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool SettingTarget::yes(const std::string& value) const {
  return readYesNo(value, yesWords);
}

std::span<const SettingLine> settingLines() {
  return kSettingLines;
}

std::vector<std::string> settingLineTexts(const Dial& dial, const DialogAccess& dialog) {
  std::vector<std::string> lines;
  Values values;
  // Lines come out in table order, one per value, and the value list is emptied before each row.
  for (const SettingLine& row : kSettingLines) {
    values.clear();
    row.write(dial, dialog, values);
    // A value never carries a line break: it would end the line early.
    for (std::string& value : values) {
      std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
      // The label begins with its space and apostrophe, so a step of 15 gives "15 'Pas des lignes
      // d'azimut".
      lines.push_back(value + row.label);
    }
  }
  return lines;
}

// One list of values per row, at the same index as in kSettingLines.
SettingLinesRead::SettingLinesRead() : values_(kSettingLines.size()) {}

void SettingLinesRead::take(const std::string& line) {
  const std::string_view text = trimmed(line);
  for (std::size_t i = 0; i < kSettingLines.size(); ++i) {
    const SettingLine& row = kSettingLines[i];
    // The first row whose label ends the trimmed line takes it.
    if (!endsWith(text, row.label)) continue;
    // The value is what precedes the label, trimmed: "  15 'Pas des lignes d'azimut" gives "15".
    const std::string value(trimmed(text.substr(0, text.size() - std::string_view(row.label).size())));
    // break rather than continue: a line whose row is full or whose value is refused is set aside,
    // and no other row is tried.
    if (values_[i].size() >= row.maxCount || !row.accepts(value)) break;
    values_[i].push_back(value);
    return;
  }
  // Also reached when no label ends the line.
  refuse(line);
}

void SettingLinesRead::refuse(const std::string& line) {
  // Every refusal is counted but only the first kShownRefusals lines are kept: 7 refusals give a
  // count of 7 and 5 lines.
  if (refusedCount_++ < kShownRefusals) refused_.push_back(line);
}

void SettingLinesRead::apply(const SettingTarget& target) const {
  // Rows with no values are applied too, which puts their settings back to the default.
  for (std::size_t i = 0; i < kSettingLines.size(); ++i) kSettingLines[i].apply(target, values_[i]);
}

}  // namespace helvor
