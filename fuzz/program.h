#pragma once
// The whole program as the fuzz targets drive it: the model on a checking host and a
// checking canvas, in a folder of the scratch folder of its own, and the check of
// everything it shows or writes.

#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "ui/model/model.h"

namespace helvor::fuzz {

class FuzzProgram {
 public:
  // The program folder is `folderName` in the scratch folder.  Texts are checked unless
  // the input itself holds a "nan" or "inf" word that the program may copy.
  FuzzProgram(const std::string& folderName, Bytes input);
  FuzzProgram(const FuzzProgram&) = delete;
  FuzzProgram& operator=(const FuzzProgram&) = delete;

  void start(const std::vector<std::string>& arguments = {});
  Model& model() { return model_; }
  DialState& state() { return model_.state(); }
  const std::string& folder() const { return folder_; }
  std::string path(const std::string& name) const;
  // A text the program wrote; ignored when the input may have put those words there.
  void checkText(std::string_view text, std::string_view what) const;
  // The dial state and the report memo, after each action.
  void check();
  // For a drawn dial, its DXF drawing: it draws the whole dial again, so a target checks
  // it once, on the dial it ends with.
  void checkDxf();
  // A dial worked out from a simulated orientation ("&Tracer"): a 200 mm square wall
  // facing south-west at 45 degrees north, 2 degrees east, one hour east of Greenwich.
  void traceWall();

  CheckingHost host;
  CheckingCanvas canvas;

 private:
  std::string folder_;
  bool checkTexts_;
  Model model_;
};

}  // namespace helvor::fuzz
