#pragma once
// The display-free program: the dial, the two memo texts, the data-entry dialog and the
// compute driver, wired together.  The drawing, the menus and the file commands plug in
// through the drawing port and the dialog's access interface.
//
//   Model model(host, drawing);         // the core's solution and ephemerides
//   model.dialog().FormCreate();        // after the language texts are in place
//   model.dialog().enterText("Cote", "200");
//   model.dialog().Button1Click();

#include <memory>
#include <string>

#include "core/dial.h"
#include "ui/model/dialog.h"
#include "ui/model/driver.h"
#include "ui/model/workspace.h"

namespace helvor {

class Model {
 public:
  // With the computations of the core.
  Model(Host& host, DrawingPort& drawing);
  // With other computations (tests script them).
  Model(Host& host, DrawingPort& drawing, EnginePort& engine);
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  Dial& dial() { return dial_; }
  DialState& state() { return dial_.state; }
  const DialState& state() const { return dial_.state; }
  Workspace& workspace() { return workspace_; }
  DialogModel& dialog() { return dialog_; }
  const DialogModel& dialog() const { return dialog_; }
  Driver& driver() { return driver_; }

  // The report memo and the comments memo.
  const std::string& reportMemo() const { return workspace_.reportMemo(); }
  const std::string& comments() const { return workspace_.comments(); }
  // The user changed the comments: the dial is modified.
  void editComments(std::string text) { workspace_.editComments(std::move(text)); }

  void markModified() { workspace_.markModified(); }
  std::string modifiedTitle() const { return workspace_.modifiedTitle(); }
  std::string savedTitle() const { return workspace_.savedTitle(); }
  bool hasInformation(bool withTest) const { return dialog_.hasInformation(withTest); }

  void runCommand(int command) { driver_.runCommand(command); }
  bool computeAndDraw() { return driver_.computeAndDraw(); }

 private:
  Model(Host& host, DrawingPort& drawing, EnginePort* engine);

  Dial dial_;
  std::unique_ptr<CoreEngine> coreEngine_;  // when no other engine is given
  Workspace workspace_;
  DialogModel dialog_;
  Driver driver_;
};

}  // namespace helvor
