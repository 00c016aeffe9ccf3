#include "test_command.h"

#include <cstdio>

#include "files/file_commands.h"
#include "outputs.h"

namespace helvor::cli {

namespace {

// "Calcule" and then "C&alculer" through the dialog's buttons; true when both points were
// written and the dial was solved from them.
bool computeTestAndSolve(Session& session) {
  DialogModel& dialog = session.model().dialog();
  const DialState& s = session.state();
  dialog.Button2Click();
  if (!s.testComputed) return false;
  dialog.Button1Click();
  return s.solutionValid;
}

}  // namespace

int testCommand(const Arguments& a, Session& session, Pictures* pictures) {
  // Without the test page's plane the points would be those of an unrelated dial.
  if (!hasTestPageData(session.model().dialog())) {
    std::fprintf(stderr,
                 "helvor-cli: the dial holds no test-page data: save it in the extended form (\"Helvor6d\") "
                 "from the program's test page first\n");
    return kRefused;
  }
  if (!computeTestAndSolve(session)) return kRefused;
  const std::string report = memoText(session.model().reportMemo());
  if (!a.report && !a.png && !a.save) return writeText(kStandardOutput, report) ? kResult : kUsageOrFile;
  if (a.report && !writeText(*a.report, report)) return kUsageOrFile;
  if (a.save) {
    if (const int status = convert(session, *a.save, true); status != kResult) return status;
  }
  if (a.png) {
    if (pictures == nullptr) return kUsageOrFile;  // helvor-cli hands --png to the picture program
    // The dial and its shadow-caster are known, since the dial was solved: "Trace" draws.
    session.model().dialog().Button3Click();
    if (!pictures->writePng(*a.png)) return kUsageOrFile;
  }
  return kResult;
}

}  // namespace helvor::cli
