#pragma once
// What the data-entry dialog, the compute driver and the rest of the main window share:
// the dial, the main window's drawing seen through a port, the two memo texts, and the
// change notification through which an accepted change of an input reaches them (the
// modified state with its window title, the blanking of a drawing that no longer matches
// the inputs, the report memo, the test page's results).

#include <string>
#include <vector>

#include "core/dial.h"

namespace helvor {

// The main window's drawing as the model drives it.  The drawing layer implements it;
// tests use a recorder.
class DrawingPort {
 public:
  virtual ~DrawingPort() = default;
  // Draws the dial into the bitmap.  text: also write report sections 2 to 8 and fill the
  // report memo with sections 0 to 10; show: copy the bitmap to the window and set
  // `solutionValid`; highlight: the outer frame in red.
  virtual void drawDial(bool text, bool show, bool highlight) = 0;
  // Fills the whole bitmap with white and paints it on the window.
  virtual void clearDrawing() = 0;
  // Resizes the bitmap to the free area of the window, redraws or clears it, repaints.
  virtual void fitDrawing() = 0;
  // Brings the main window to the front (after a dial was read from a file).
  virtual void showMainWindow() = 0;
};

// The computations the dialog and the driver start: the dial solution, the ephemerides and
// the test page.  The core engine implements it; tests may script it.
class EnginePort {
 public:
  virtual ~EnginePort() = default;
  virtual bool solveFromShadows() = 0;
  virtual bool simulateShadows() = 0;
  virtual bool orientFromSimulation() = 0;
  // The ephemerides of the current instant in a message box.
  virtual void ephemerisBox() = 0;
  // The complementary computations of the two observations (the report memo's text).
  virtual std::string complementaryReport() = 0;
  // The test page's "Calcule": the shadow points of the test plane written through the
  // dialog's fields; the number of points written.
  virtual int testShadows() = 0;
  // The test page's "Trace": the simplified dial of the test plane on the drawing.
  virtual void testDraw() = 0;
};

// Memo texts keep the CR LF line breaks of the report sections.
std::vector<std::string> memoLines(const std::string& text);
std::string joinMemoLines(const std::vector<std::string>& lines);

class Workspace {
 public:
  // `reportMemo` is the report memo's text, owned by the model beside the screen's
  // drawing, which composes it after each drawing with text.
  Workspace(Dial& dial, std::string& reportMemo, DrawingPort& drawing, EnginePort& engine)
      : dial_(dial), reportMemo_(reportMemo), drawing_(drawing), engine_(engine) {}
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  Dial& dial() { return dial_; }
  const Dial& dial() const { return dial_; }
  DialState& state() { return dial_.state; }
  const DialState& state() const { return dial_.state; }
  Host& host() { return dial_.host; }
  DrawingPort& drawing() { return drawing_; }
  EnginePort& engine() { return engine_; }

  // The report memo (`Memo1`) and the comments memo (`Memo2`).
  const std::string& reportMemo() const { return reportMemo_; }
  void setReportMemo(std::string text);
  const std::string& comments() const { return comments_; }
  // Sets the comments without marking the dial modified (a dial being read).
  void setComments(std::string text);
  // A change typed by the user: the dial is modified.
  void editComments(std::string text);

  // The dial differs from its file: `modified` and the modified title.
  void markModified();

  // An accepted change of an input.  keepTest false: the test page's results no longer
  // match.  clearSolution true: the drawing and the report memo no longer match.
  void fieldChanged(bool keepTest, bool clearSolution);

  // The drawing blanked: white bitmap, no valid solution, no drawing focus.
  void clearDrawing();

 private:
  Dial& dial_;
  std::string& reportMemo_;
  DrawingPort& drawing_;
  EnginePort& engine_;
  std::string comments_;
};

}  // namespace helvor
