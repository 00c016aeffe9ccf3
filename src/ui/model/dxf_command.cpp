#include "ui/model/dxf_command.h"

#include <exception>
#include <filesystem>

#include "drawing/dxf_export.h"
#include "drawing/line_table.h"

namespace helvor {

namespace {

constexpr int kHelpContext = 7;
constexpr int kMsgDxfFilter = 123;
constexpr int kMsgNothingToExport = 135;
constexpr int kMsgTableFilter = 269;

}  // namespace

std::string proposedExportName(const std::string& currentFileName, const std::string& extension) {
  if (currentFileName.empty()) return {};
  return std::filesystem::path(currentFileName).filename().replace_extension(extension).string();
}

std::optional<std::string> writeDxfFile(DialDrawing& drawing, Dial& dial, const std::string& path) {
  return writeFile(path, [&](std::ostream& out) { return writeDxf(drawing, dial, out); });
}

void DxfCommand::FichierDxf1Click() {
  if (commitEditedField_) commitEditedField_();
  DialState& s = dial_.state;
  if (s.desktopMode) return;
  if (!s.solutionValid) {
    dial_.errorBox(dial_.msg(kMsgNothingToExport), kHelpContext);
    return;
  }
  const FileDialogRequest request{dialogs_.saveTitle, dial_.msg(kMsgDxfFilter), ".dxf",
                                  dialogs_.initialFolder, proposedExportName(s.currentFileName, ".dxf")};
  const std::optional<std::string> name = dial_.host.saveFileDialog(request);
  if (!name || name->empty()) return;
  if (fileNameTaken(*name) && !confirmReplacingFile(dial_)) return;

  std::optional<std::string> error;
  try {
    error = writeDxfFile(drawing_, dial_, *name);
  } catch (const std::exception& e) {
    error = e.what();
  }
  drawing_.drawDial(false, true, s.drawingFocused);
  if (error) dial_.errorBox(*name + " : " + *error, kHelpContext);
}

void DxfCommand::TableCoord1Click() {
  if (commitEditedField_) commitEditedField_();
  const DialState& s = dial_.state;
  if (s.desktopMode) return;
  if (!s.solutionValid) {
    dial_.errorBox(dial_.msg(kMsgNothingToExport), kHelpContext);
    return;
  }
  const FileDialogRequest request{dialogs_.saveTitle, dial_.catalog.addedMessage(kMsgTableFilter), ".csv",
                                  dialogs_.initialFolder, proposedExportName(s.currentFileName, ".csv")};
  const std::optional<std::string> name = dial_.host.saveFileDialog(request);
  if (!name || name->empty()) return;
  if (fileNameTaken(*name) && !confirmReplacingFile(dial_)) return;
  const std::string table = linesTable(dialLines(drawing_), LineTableFormat::Csv);
  const auto error = writeFile(*name, [&](std::ostream& out) { return static_cast<bool>(out << table); });
  if (error) dial_.errorBox(*name + " : " + *error, kHelpContext);
}

}  // namespace helvor
