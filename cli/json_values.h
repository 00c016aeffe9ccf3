#pragma once
// The values of the batch tool's JSON outputs: numbers rounded as the report rounds them,
// strings escaped, and the names of the accuracy warnings.

#include <string>

#include "core/dial_state.h"

namespace helvor::cli {

// A number to two decimals as the report writes it; null when not finite.
std::string jsonNumber(double value);
// An angle given in radians, in degrees to two decimals.
std::string jsonDegrees(double radians);
// A string in quotes, with quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text);
// "none", "poor" or "useless".
const char* warningName(AccuracyWarning warning);

}  // namespace helvor::cli
