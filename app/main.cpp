// Helvor, the desktop program: helvor [MAP] [FILE].

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/qt/program.h"

int main(int argc, char* argv[]) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Helvor"));
  QApplication::setApplicationDisplayName(QStringLiteral("Helvor"));
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

  helvor::qt::Program program(QCoreApplication::applicationDirPath().toStdString());
  // Start-up measurement: with HELVOR_STARTUP_PROBE set, the program reports the time to
  // its first painted drawing of a drawn dial and ends.
  if (qEnvironmentVariableIsSet("HELVOR_STARTUP_PROBE")) {
    helvor::qt::DrawingView* view = program.mainWindow().drawing();
    view->painted = [&program, &sinceStart, view] {
      if (view->paintCount() == 0 || !program.model().state().solutionValid) return;
      std::printf("first drawing painted after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
      std::fflush(stdout);
      view->painted = nullptr;
      QCoreApplication::exit(0);
    };
  }
  program.start(arguments);
  return QApplication::exec();
}
