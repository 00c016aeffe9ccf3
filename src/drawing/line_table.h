#pragma once
// The coordinate table of the line families: every line as polylines in dial millimetres
// (x to the right, y up, origin at the caster's foot as in the report), with its family,
// its label (the hour, or the angle in degrees) and its pieces, for a maker who marks a
// dial on a wall by measuring.  CSV has one header row and a decimal point, so that it
// opens cleanly in a spreadsheet; JSON has a list "lines".

#include <optional>
#include <string>

#include "drawing/line_families.h"

namespace helvor {

enum class LineTableFormat { Csv, Json };

// The table; with `step`, each piece resampled every `step` mm along its length, its ends kept.
std::string linesTable(const LineFamilies& lines, LineTableFormat format,
                       std::optional<double> step = std::nullopt);

}  // namespace helvor
