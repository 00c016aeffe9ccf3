#pragma once
// "Enregistrer le &Graphique" (`Sauverlimage1`) offers, besides the PNG image of the
// screen's bitmap, the drawing at true scale as an SVG or a PDF: one millimetre of the
// dial on one millimetre of paper, for a wall, a plotter, a laser cutter or a print shop.
// The save dialog lists the three file types and the name's extension chooses the file
// written; the texts, the refusal and the overwrite question stay those of the PNG export.
//
// The window's command, after committing the field being edited:
//
//   if (!state.solutionValid) { dial.errorBox(dial.msg(106), 7); return; }
//   name = host.saveFileDialog({title, graphicSaveFilter(dial), ".png", folder,
//                               proposedExportName(state.currentFileName, ".png")});
//   if (!name || name->empty()) return;
//   if (the name exists && !confirmReplacingFile(dial)) return;
//   switch (graphicFileType(*name)) {
//     case GraphicFileType::Png: the raster canvas's writePng(*name) (the screen's bitmap);
//     case GraphicFileType::Svg: error = writeSvgFile(model.drawing(), *name);
//     case GraphicFileType::Pdf: error = writePdfFile(model.drawing(), *name, PdfPaper::DialSize);
//   }   // writeSvgFile and writePdfFile: drawing/vector/vector_export.h
//   if (error) dial.errorBox(*name + " : " + *error, 7);
//
// The vector files leave the screen's bitmap as it was: no redraw is needed.

#include <string>

#include "core/dial.h"

namespace helvor {

enum class GraphicFileType { Png, Svg, Pdf };

// The type chosen by the name's extension, in any letter case; any other name is a PNG
// image, as the command always wrote.
GraphicFileType graphicFileType(const std::string& name);

// The save dialog's filter: message 105 ("Graphique Helvor (*.png)|*.png") followed by
// the same text for "svg" and for "pdf", so that a language file's wording carries over.
std::string graphicSaveFilter(const Dial& dial);

}  // namespace helvor
