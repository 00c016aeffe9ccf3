#pragma once
// helvor-cli survey FILE [--marks CSV] [--sigma MM] [--fit-height] [--json] [--save OUT]:
// the plane fitted by least squares to every shadow mark of the file and of the CSV (one
// "date,time,x,y" a line after a header line), with its standard errors, each mark's
// residual and the marks flagged as probably misplaced; --save writes the dial with every
// mark.

#include "arguments.h"
#include "session.h"

namespace helvor::cli {

// The exit status: 0 the result was written; 1 the dial's checks or the fit refused (the
// reason on standard error, and in the JSON with --json); 2 an unreadable or refused CSV,
// or an output that cannot be written.
int surveyCommand(const Arguments& a, Session& session);

}  // namespace helvor::cli
