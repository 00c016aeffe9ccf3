#pragma once
// "helvor-cli print": the program's print commands on a QPrinter that writes a PDF file
// or sends the job to a CUPS queue, without any window.

#include "arguments.h"
#include "drawing/raster/raster_canvas.h"
#include "session.h"

namespace helvor::cli {

// The resolution of the PDF output, in dots per inch: the program's printers'.
inline constexpr int kPdfResolution = 600;

// The session draws on `canvas`.  Exit status as for "render": 0 printed, 1 nothing to
// print (its message), 2 a queue that does not exist or an output that cannot be written.
int printCommand(const Arguments& a, Session& session, RasterCanvas& canvas);

}  // namespace helvor::cli
