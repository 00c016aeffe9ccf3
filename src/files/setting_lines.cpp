#include "files/setting_lines.h"

#include <array>

#include "core/chosen_date.h"
#include "core/numbers.h"
#include "files/data_file.h"

namespace helvor {

namespace {

using D = DisplayOptions;
using Values = std::vector<std::string>;

// A menu option: its line, "Oui", is written while it is ticked.
template <Toggle D::*option>
void writeToggle(const Dial& dial, const DialogAccess&, Values& values) {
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
  for (const std::string& value : values) dates.push_back(readChosenDate(value).value());
}
bool chosenDateAccepted(const std::string& value) {
  return readChosenDate(value).has_value();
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
};
// clang-format on

std::string_view trimmed(std::string_view text) {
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
  for (const SettingLine& row : kSettingLines) {
    values.clear();
    row.write(dial, dialog, values);
    // A value never carries a line break: it would end the line early.
    for (std::string& value : values) {
      std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
      lines.push_back(value + row.label);
    }
  }
  return lines;
}

SettingLinesRead::SettingLinesRead() : values_(kSettingLines.size()) {}

void SettingLinesRead::take(const std::string& line) {
  const std::string_view text = trimmed(line);
  for (std::size_t i = 0; i < kSettingLines.size(); ++i) {
    const SettingLine& row = kSettingLines[i];
    if (!endsWith(text, row.label)) continue;
    const std::string value(trimmed(text.substr(0, text.size() - std::string_view(row.label).size())));
    if (values_[i].size() >= row.maxCount || !row.accepts(value)) break;
    values_[i].push_back(value);
    return;
  }
  refuse(line);
}

void SettingLinesRead::refuse(const std::string& line) {
  if (refusedCount_++ < kShownRefusals) refused_.push_back(line);
}

void SettingLinesRead::apply(const SettingTarget& target) const {
  for (std::size_t i = 0; i < kSettingLines.size(); ++i) kSettingLines[i].apply(target, values_[i]);
}

}  // namespace helvor
