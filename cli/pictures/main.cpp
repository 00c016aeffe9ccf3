// helvor-cli-pictures: the half of the batch tool that makes pictures, on Qt Gui.  `helvor-cli`
// starts it in its own place for a command that asks for a PNG, SVG or PDF output or
// printing, with the same command line; it runs that whole command on the drawing bitmap
// and the vector canvas, in a QGuiApplication of the offscreen platform, never a window.

#include <QGuiApplication>
#include <cstdio>

#include "commands.h"
#include "drawing/raster/raster_canvas.h"
#include "qt_pictures.h"

namespace {

// Qt's own notices (a missing runtime folder of the offscreen platform) are not the
// tool's messages; only its critical errors are passed on.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "helvor-cli: %s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace helvor::cli;
  const CommandLine line = readCommandLine(argc, argv);
  if (!line.arguments) return line.status;
  // The drawing font needs a GUI application; the offscreen platform never opens a window.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(qtMessages);
  QGuiApplication app(argc, argv);
  helvor::RasterCanvas canvas;
  QtPictures pictures(canvas);
  return runCommand(*line.arguments, canvas, toolFolder(), &pictures);
}
