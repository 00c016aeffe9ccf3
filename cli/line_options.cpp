/*
 * Parses the line options of helvor-cli into a LineOptions, and later copies them onto a
 * DialState. readLineOption picks a reader by option name: the step options go to readStep,
 * --dates to readDates, and any other name is read as --with, so callers must filter with
 * isLineOption first. List values are split on commas and each part is checked; a refusal returns
 * its reason instead of a value. applyLineOptions overwrites only what was given and leaves the
 * dial's other settings as they were read.
 */
#include "line_options.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/chosen_date.h"
#include "core/numbers.h"

namespace helvor::cli {

namespace {

using D = DisplayOptions;

// Each --with name maps to the Toggle member of DisplayOptions that it checks. The six names match
// the list in the --with message, and since each name appears once, a part matches at most one
// entry.
constexpr std::array<std::pair<std::string_view, Toggle D::*>, 6> kFamilies = {{
    {"italic", &D::Italiques1},
    {"babylonian", &D::Babyloniennes1},
    {"temporary", &D::Temporaires1},
    {"azimuth", &D::Azimut1},
    {"height", &D::Hauteur1},
    {"summer", &D::HeuresEte1},
}};
constexpr std::array<const char*, kLineFamilyCount> kFamilyNames = {"italic", "babylonian", "temporary",
                                                                    "azimuth", "height"};
constexpr double kLargestStep = 1000;  // mm

// Always returns at least one part. An empty text gives one empty string, and "a,,b" gives "a",
// "", "b"; an empty part then fails the check that follows.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // On the last part comma is npos, and npos - start still reaches past the end, so substr takes
    // the rest of the text.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

std::optional<std::string> readStep(const std::string& option, const std::optional<std::string>& value,
                                    std::optional<int>& out) {
  // A missing value and an unreadable number both become nullopt, so both get the same range
  // message; out is untouched on refusal.
  const auto degrees = value ? readWholeNumber(*value) : std::nullopt;
  if (!degrees || !acceptsLineStep(*degrees))
    return option + " takes whole degrees from " + std::to_string(kMinLineStep) + " to " +
           std::to_string(kMaxLineStep);
  out = *degrees;
  return std::nullopt;
}

std::optional<std::string> readDates(const std::optional<std::string>& value, LineOptions& out) {
  if (!value) return "--dates takes DD/MM[=NAME],... (at most " + std::to_string(kMaxChosenDates) + ")";
  std::vector<ChosenDate> dates;
  for (const std::string& part : split(*value)) {
    ChosenDateFault fault = ChosenDateFault::None;
    const auto date = readChosenDate(part, &fault);
    if (!date) {
      // readChosenDate reports through fault why a part was refused; the part is cut to 40
      // characters so a long input keeps the message short.
      if (fault == ChosenDateFault::Name)
        return "--dates: the name of \"" + part.substr(0, 40) + "\" is longer than " +
               std::to_string(kChosenDateNameLength) + " characters or not plain text";
      return "--dates: \"" + part.substr(0, 40) + "\" is no day of the year (DD/MM)";
    }
    dates.push_back(*date);
  }
  // The count is checked only after every part is read, so a malformed part is reported before an
  // over-long list.
  if (dates.size() > kMaxChosenDates)
    return "--dates takes at most " + std::to_string(kMaxChosenDates) + " dates";
  // The dates are stored only once the whole list is accepted; a second --dates replaces the first
  // list.
  out.dates = std::move(dates);
  return std::nullopt;
}

}  // namespace

bool isLineOption(const std::string& option) {
  return option == "--with" || option == "--azimuth-step" || option == "--height-step" || option == "--dates";
}

std::optional<std::string> readLineOption(const std::string& option, const std::optional<std::string>& value,
                                          LineOptions& out) {
  if (option == "--azimuth-step") return readStep(option, value, out.azimuthStep);
  if (option == "--height-step") return readStep(option, value, out.heightStep);
  if (option == "--dates") return readDates(value, out);
  // Every option not matched above falls through to here and is read as --with.
  const std::string known = "italic, babylonian, temporary, azimuth, height or summer";
  if (!value) return "--with takes a list of " + known;
  for (const std::string& name : split(*value)) {
    bool found = false;
    // No break is needed, since each name appears once. A repeated name, as in "italic,italic",
    // pushes the same toggle twice, which only sets the same flag twice.
    for (const auto& [family, toggle] : kFamilies)
      if (name == family) {
        out.with.push_back(toggle);
        found = true;
      }
    if (!found) return "--with: \"" + name.substr(0, 40) + "\" is none of " + known;
  }
  return std::nullopt;
}

bool applyLineOptions(const LineOptions& options, DialState& state) {
  DisplayOptions& d = state.display;
  // Toggles are only ever checked here, never cleared, so --with adds families to those the dial
  // file already shows.
  for (Toggle D::*toggle : options.with) (d.*toggle).checked = true;
  if (options.azimuthStep) d.azimuthStep = *options.azimuthStep;
  if (options.heightStep) d.heightStep = *options.heightStep;
  if (options.dates) state.chosenDates = *options.dates;
  // True when anything was given, even if the values equal what the dial already had.
  return !options.with.empty() || options.azimuthStep || options.heightStep || options.dates;
}

}  // namespace helvor::cli
