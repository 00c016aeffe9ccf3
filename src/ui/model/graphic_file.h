#pragma once
// "Enregistrer le &Graphique" (`Sauverlimage1`) offers, besides the PNG image of the
// screen's bitmap, the drawing at true scale as an SVG or a PDF: one millimetre of the
// dial on one millimetre of paper, for a wall, a plotter, a laser cutter or a print shop.
// The save dialog lists the three file types and the name's extension chooses the file
// written; the texts, the refusal and the overwrite question stay those of the PNG export.
//
// The command is `PrintCommands::Sauverlimage1Click` (ui/model/print_commands.h): it offers
// `graphicSaveFilter`, and by `graphicFileType` of the chosen name asks its image writer
// for the PNG, the SVG or the PDF.  The window needs nothing new: its Ctrl+G item calls
// `printing.commands().Sauverlimage1Click()` (print/printing.h), whose port writes the SVG
// and PDF with drawing/vector/vector_export.h.  Its save dialog should keep the extension
// the user typed and, when the user picks the SVG or PDF filter and types no extension,
// add that filter's.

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
// The save dialog's filter of the shadow-caster's template: the same text for "svg",
// "pdf" and "dxf".
std::string templateSaveFilter(const Dial& dial);

}  // namespace helvor
