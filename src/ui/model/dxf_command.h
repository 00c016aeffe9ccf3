#pragma once
// "E&xport dxf" of the Fichier menu (`FichierDxf1`): asks for a file name and writes the
// dial on screen as a DXF drawing, then redraws the screen.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "core/dial.h"
#include "drawing/dial_drawing.h"
#include "files/file_commands.h"
#include "files/file_output.h"

namespace helvor {

// Writes the DXF drawing of the dial to the file `path`, creating or replacing it.  The
// system's message when the file cannot be opened or written (a missing folder, no
// permission, a name too long, a full disk), nothing on success.  The screen is not
// redrawn.
std::optional<std::string> writeDxfFile(DialDrawing& drawing, Dial& dial, const std::string& path);

// The name a save dialog offers for an export of the dial: the file-name part of the
// current data file with the export's extension (".dxf"), or nothing without a file.
std::string proposedExportName(const std::string& currentFileName, const std::string& extension);

class DxfCommand {
 public:
  // `commitEditedField` runs the exit handler of the field being edited in the data-entry
  // dialog; `dialogs` gives the save dialog's title and start folder.
  DxfCommand(Dial& dial, DialDrawing& drawing, const FileDialogTexts& dialogs,
             std::function<void()> commitEditedField)
      : dial_(dial), drawing_(drawing), dialogs_(dialogs), commitEditedField_(std::move(commitEditedField)) {}

  void FichierDxf1Click();
  // "Table des coordonnées..." (`TableCoord1`): the coordinate table of every line drawn,
  // as CSV, to a file the user names.
  void TableCoord1Click();

 private:
  Dial& dial_;
  DialDrawing& drawing_;
  const FileDialogTexts& dialogs_;
  std::function<void()> commitEditedField_;
};

}  // namespace helvor
