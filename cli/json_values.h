#pragma once
// The values of the batch tool's JSON outputs that read the dial's accuracy: angles in
// degrees and the names of the accuracy warnings (the numbers and strings are json.h's).

#include <string>

#include "core/dial_state.h"
#include "json.h"

namespace helvor::cli {

// An angle given in radians, in degrees to two decimals; null when not finite.
std::string jsonDegrees(double radians);
// "none", "poor" or "useless".
const char* warningName(AccuracyWarning warning);

}  // namespace helvor::cli
