#pragma once
// "helvor-cli test": the hidden test page run on a dial file, as a tester does it in the
// program: "Calcule", then "C&alculer" on the shadow points it wrote, and "Trace".

#include "arguments.h"
#include "pictures.h"
#include "session.h"

namespace helvor::cli {

// Runs "Calcule" and command 1, then writes the report (which carries the orientation
// errors against the test plane) to --report, or to standard output when no output is
// named; the test dial of "Trace" to --png (through `pictures`); the dial, extended form, to --save.  Exit
// status as for "render": 0 done, 1 a check or a computation refused (its message on
// standard error), 2 an output that cannot be written.
int testCommand(const Arguments& a, Session& session, Pictures* pictures);

}  // namespace helvor::cli
