#pragma once
// The options of helvor-cli that set the older hour systems, the lines of the sun's
// direction and height and the chosen dates on the dial read, before it is drawn:
//
//   --with italic,babylonian,temporary,azimuth,height,summer
//   --azimuth-step DEG  --height-step DEG  --dates DD/MM[=NAME],...
//
// and the coordinate table of `helvor-cli lines`: every line of these families as
// polylines in dial millimetres, in JSON or CSV, resampled every --step MM when asked.

#include <optional>
#include <string>
#include <vector>

#include "core/dial_state.h"
#include "drawing/line_families.h"

namespace helvor::cli {

struct LineOptions {
  std::vector<Toggle DisplayOptions::*> with;
  std::optional<int> azimuthStep;
  std::optional<int> heightStep;
  std::optional<std::vector<ChosenDate>> dates;
  bool json = false;
  bool csv = false;
  std::optional<double> step;  // mm
};

bool isLineOption(const std::string& option);
// Reads one option and its value; the reason when it is refused.
std::optional<std::string> readLineOption(const std::string& option, const std::optional<std::string>& value,
                                          LineOptions& out);
// Sets the options on the dial read; true when any was given.
bool applyLineOptions(const LineOptions& options, DialState& state);

}  // namespace helvor::cli
