#pragma once
// The further shadow marks of a survey as text: one mark a line, "date,time,x,y" (or with
// ";" between the columns, for numbers written with a decimal comma), after a header line.
// Each column is read with the format of the field it matches on the pages "Point 1" and
// "Point 2": a date in the short date format, a clock time, two plain numbers of mm.

#include <string>
#include <string_view>
#include <vector>

#include "core/dial_state.h"

namespace helvor {

class Catalog;

struct MarkTextReading {
  std::vector<FurtherMark> marks;  // complete marks, in the order of the lines
  std::string error;               // the first refusal, from the catalog; empty when read
  bool ok() const { return error.empty(); }
};

// Reads the mark lines of `text`: the first line is skipped when it is not a mark (the
// header), blank lines are skipped.  At most `room` marks are taken; more is refused, so is
// a line with other than four columns or a column that does not read, with the line's
// number.  `now` (a day number) completes a date given without its year.
MarkTextReading readMarkText(std::string_view text, int room, const Catalog& catalog, double now);

}  // namespace helvor
