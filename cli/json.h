#pragma once
// The pieces of the JSON the batch tool writes.

#include <string>

namespace helvor::cli {

// A number rounded to hundredths; null when it is not finite.
std::string jsonNumber(double value);
// A number with the given count of decimals; null when it is not finite.
std::string jsonNumber(double value, int decimals);
// A string in quotes, with quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text);

}  // namespace helvor::cli
