#pragma once
// The one set of rules by which every number is read from a text: the fields of the
// dialog, the dial data file, the configuration and language files, the desktop-dial
// file and the options of the batch tool.  The rules hold in every locale.

#include <optional>
#include <string_view>

namespace helvor {

// A decimal number: optional leading blanks and tabs, an optional "+" or "-", digits with
// at most one decimal separator, a point or a comma ("300.5" and "300,5"), and an
// optional exponent ("e" or "E", an optional sign, digits).  At least one digit comes
// before the exponent and nothing follows the number.  No hexadecimal, no "inf" or "nan";
// a text of 256 bytes or more, or a value beyond the range of a double, is no number.
std::optional<double> readDecimalNumber(std::string_view text);

// A whole number by the same rules: optional leading blanks and tabs, an optional sign and
// decimal digits only, within the range of an int.
std::optional<int> readWholeNumber(std::string_view text);

}  // namespace helvor
