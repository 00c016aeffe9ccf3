// helvor-cli: the batch tool.  Opens a dial data file as the program's "&Ouvrir" does and
// runs the same engine without a window: renders the dial with its report, PNG image, DXF
// drawing and true-scale SVG and PDF drawings, prints the ephemerides or the complementary
// computations, converts the file to the current version, or prints the dial to a PDF
// file or a printer queue.
//
// This program has no Qt: the report, the DXF drawing, the ephemerides, the complementary
// computations, the conversion and the advice are computed on a canvas that paints
// nothing.  A command that asks for a picture (PNG, SVG, PDF, printing) runs whole in the
// picture program, started in this process's place (pictures.h).
//
// Exit status: 0 the result was produced; 1 an input check or a computation refused (its
// message on standard error); 2 a usage error, a file that cannot be read or an output
// that cannot be written.

#include "commands.h"
#include "drawing/blank_canvas.h"
#include "pictures.h"

int main(int argc, char** argv) {
  using namespace helvor::cli;
  const CommandLine line = readCommandLine(argc, argv);
  if (!line.arguments) return line.status;
  if (line.arguments->verb == Verb::Place) return placeCommand(*line.arguments);
  if (asksForPictures(*line.arguments)) return runPictureProgram(argv);
  helvor::BlankCanvas canvas;
  return runCommand(*line.arguments, canvas, toolFolder(), nullptr);
}
