// Helvor, the desktop program: helvor [MAP] [FILE].

#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ui/qt/program.h"

namespace {

// Milliseconds since this process was started by the system (Linux: its start time in
// clock ticks after boot), or -1 when unknown.
long long millisecondsSinceProcessStart() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  // The fields after the command name in parentheses; the start time is field 22.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 20) return -1;
  const double startSeconds = fields[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<long long>((now.tv_sec + now.tv_nsec / 1e9 - startSeconds) * 1000);
}

// Drag measurement: with HELVOR_DRAG_PROBE set, every drawing painted after the mouse moved
// over it with a button down prints the time from that move's event (the first one not yet
// painted) to the drawing painted and handed to the window system.
class DragProbe final : public QObject {
 public:
  explicit DragProbe(helvor::qt::DrawingView& view) : QObject(&view) {
    view.installEventFilter(this);
    view.painted = [this] { drawingPainted(); };
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton &&
        !moved_) {
      moved_ = true;
      sinceMove_.start();
    }
    return false;
  }

 private:
  void drawingPainted() {
    if (!moved_) return;
    moved_ = false;
    const qint64 painted = sinceMove_.nsecsElapsed();
    // The window system gets the painted drawing before the event loop runs again.
    QTimer::singleShot(0, this, [painted, since = sinceMove_] {
      std::printf("drag step painted %.3f ms, flushed %.3f ms after its mouse event\n", painted / 1e6,
                  since.nsecsElapsed() / 1e6);
      std::fflush(stdout);
    });
  }

  QElapsedTimer sinceMove_;
  bool moved_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Helvor"));
  // No display name: the window system would add it to every title.
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

  helvor::qt::Program program(QCoreApplication::applicationDirPath().toStdString());
  // Start-up measurement: with HELVOR_STARTUP_PROBE set, the program reports the time to
  // its first painted drawing of a drawn dial and ends.
  if (qEnvironmentVariableIsSet("HELVOR_STARTUP_PROBE")) {
    helvor::qt::DrawingView* view = program.mainWindow().drawing();
    view->painted = [&program, &sinceStart, view] {
      if (view->paintCount() == 0 || !program.model().state().solutionValid) return;
      timespec cpu{};
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
      std::printf(
          "first drawing painted %lld ms after the process started (%lld ms after main, %lld ms of CPU)\n",
          millisecondsSinceProcessStart(), static_cast<long long>(sinceStart.elapsed()),
          static_cast<long long>(cpu.tv_sec * 1000 + cpu.tv_nsec / 1000000));
      std::fflush(stdout);
      view->painted = nullptr;
      QCoreApplication::exit(0);
    };
  }
  if (qEnvironmentVariableIsSet("HELVOR_DRAG_PROBE")) new DragProbe(*program.mainWindow().drawing());
  program.start(arguments);
  return QApplication::exec();
}
