#pragma once
// The compute driver: where a command of the user becomes a drawn dial.  It records the
// command, checks that every input the command needs is present (reporting the first
// missing one with its message, its dialog page and its field), runs the matching
// computation and asks the drawing to draw.
//
// Commands: 1 solve from the two shadow points ("C&alculer"), 2 simulate the shadow points
// of the given plane then solve ("&Simuler"), 3 draw the given plane directly ("&Tracer"),
// 8 the complementary computations of the two observations in the report memo.

#include <string>

#include "core/command.h"
#include "core/help_page.h"
#include "ui/model/dialog.h"
#include "ui/model/workspace.h"

namespace helvor {

class DialDrawing;

// The computations of the core: the dial solution, the ephemerides, the test page.  The
// test page's dial is drawn by the drawing attached, when there is one.
class CoreEngine final : public EnginePort {
 public:
  explicit CoreEngine(Dial& dial) : dial_(dial) {}
  void attachDrawing(DialDrawing& drawing) { drawing_ = &drawing; }
  bool solveFromShadows() override;
  bool simulateShadows() override;
  bool orientFromSimulation() override;
  void ephemerisBox() override;
  std::string complementaryReport() override;
  int testShadows() override;
  void testDraw() override;

 private:
  Dial& dial_;
  DialDrawing* drawing_ = nullptr;
};

// A missing input: the check code (tens digit: the dialog page, 61 the grid side), with
// what the user is told and shown.
struct MissingInput {
  int code = 0;         // 0: nothing is missing
  std::string message;  // the text of the error box
  int helpContext = help::Contents;
  int page = -1;      // the dialog page shown, -1 keeps the page
  std::string focus;  // the field that gets the focus, "" for none
};

class Driver {
 public:
  Driver(Workspace& workspace, DialogModel& dialog) : ws_(workspace), dialog_(dialog) {}
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Records the command (marking a dial with data modified when the command changes) and
  // runs it.  A command whose inputs are incomplete is refused with its message, page and
  // field, and leaves the dial as it was.
  // False when the input checks refused the command (the dial left as it was).
  bool runCommand(Command command);
  // Runs the last command again; true when a dial was drawn.
  bool computeAndDraw();

  // The first input the last command (or a command) misses (the lowest check code), code 0
  // when none.
  MissingInput missingInput() const;
  MissingInput missingInput(int command) const;

 private:
  void reportMissing(const MissingInput& missing, int mode);
  bool followZoneClock();
  bool solveAndRedraw(const std::string& heading);
  void redraw();

  Workspace& ws_;
  DialogModel& dialog_;
};

}  // namespace helvor
