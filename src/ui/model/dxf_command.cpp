/*
 * Handles the DXF export and the coordinate table of the Fichier menu. Each command first commits
 * the field being edited and refuses in desktop mode or without a valid solution. It then takes a
 * name from the host's save dialog, confirms replacing an existing file and writes through
 * writeFile. The DXF export also redraws the screen, which the table export leaves untouched.
 */
#include "ui/model/dxf_command.h"

#include <exception>
#include <filesystem>

#include "core/help_page.h"
#include "drawing/dxf_export.h"
#include "drawing/line_table.h"

namespace helvor {

// Only the last path component is kept, so "plans/site.dat" with ".dxf" gives "site.dxf"; an empty
// current name offers no name at all.
std::string proposedExportName(const std::string& currentFileName, const std::string& extension) {
  if (currentFileName.empty()) return {};
  return std::filesystem::path(currentFileName).filename().replace_extension(extension).string();
}

std::optional<std::string> writeDxfFile(DialDrawing& drawing, Dial& dial, const std::string& path) {
  return writeFile(path, [&](std::ostream& out) { return writeDxf(drawing, dial, out); });
}

void DxfCommand::FichierDxf1Click() {
  // Runs before any test so that a value still being typed reaches the dial's state before
  // solutionValid is read.
  if (commitEditedField_) commitEditedField_();
  DialState& s = dial_.state;
  if (s.desktopMode) return;
  if (!s.solutionValid) {
    dial_.errorBox(dial_.msg(Msg::NothingToExport), help::FileMenu);
    return;
  }
  const FileDialogRequest request{dialogs_.saveTitle, dial_.msg(Msg::DxfFilter), ".dxf",
                                  dialogs_.initialFolder, proposedExportName(s.currentFileName, ".dxf")};
  const std::optional<std::string> name = dial_.host.saveFileDialog(request);
  // A cancelled dialog or an empty name returns with nothing written and no redraw.
  if (!name || name->empty()) return;
  if (fileNameTaken(*name) && !confirmReplacingFile(dial_)) return;

  std::optional<std::string> error;
  try {
    error = writeDxfFile(drawing_, dial_, *name);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // The screen is redrawn after every write attempt, before any error box appears.
  drawing_.drawDial(false, true, s.drawingFocused);
  if (error) dial_.errorBox(*name + " : " + *error, help::FileMenu);
}

void DxfCommand::TableCoord1Click() {
  if (commitEditedField_) commitEditedField_();
  const DialState& s = dial_.state;
  if (s.desktopMode) return;
  if (!s.solutionValid) {
    dial_.errorBox(dial_.msg(Msg::NothingToExport), help::FileMenu);
    return;
  }
  const FileDialogRequest request{dialogs_.saveTitle, dial_.catalog.message(Msg::CoordinateTableFilter),
                                  ".csv", dialogs_.initialFolder,
                                  proposedExportName(s.currentFileName, ".csv")};
  const std::optional<std::string> name = dial_.host.saveFileDialog(request);
  if (!name || name->empty()) return;
  if (fileNameTaken(*name) && !confirmReplacingFile(dial_)) return;
  const std::string table = linesTable(dialLines(drawing_), LineTableFormat::Csv);
  const auto error = writeFile(*name, [&](std::ostream& out) { return static_cast<bool>(out << table); });
  if (error) dial_.errorBox(*name + " : " + *error, help::FileMenu);
}

}  // namespace helvor
