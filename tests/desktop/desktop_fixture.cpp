/*
 * Drives and inspects the running X desktop for the desktop tests by starting the xdotool and
 * xprop tools and reading what they print. Input helpers send keys, text, clicks and minimizing
 * through xdotool. Query helpers read the root window's stacking list and active window, or one
 * window's allowed actions and title, through xprop, and pull the ids or names out with regular
 * expressions. Each call blocks until its tool ends or kPatience runs out, and widgets reach the
 * tools through the X id that xWindow gives.
 */
#include "desktop_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

namespace helvor::test {

namespace {

// Runs a tool of the X server's and returns what it wrote.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A tool that hangs fails the test instead of blocking it; it is killed and reaped, and whatever
  // it printed before that is still returned.
  if (!process.waitForFinished(DesktopTest::kPatience)) {
    ADD_FAILURE() << program.toStdString() << " did not finish";
    process.kill();
    process.waitForFinished();
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Every hexadecimal number in the text becomes an id, in the order written; text with none gives
// an empty list.
std::vector<WId> windowIds(const QString& xpropOutput) {
  std::vector<WId> ids;
  static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto it = id.globalMatch(xpropOutput); it.hasNext();)
    ids.push_back(it.next().captured().toULongLong(nullptr, 16));
  return ids;
}

}  // namespace

void DesktopTest::key(const char* keys) {
  run(QStringLiteral("xdotool"),
      {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(keys)});
}

void DesktopTest::type(const std::string& text) {
  run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"),
                                  QStringLiteral("--"), QString::fromStdString(text)});
}

WId DesktopTest::xWindow(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  // The native window's id when the widget has one, else the widget's own winId().
  return handle ? handle->winId() : window.winId();
}

void DesktopTest::minimize(const QWidget& window) {
  run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(xWindow(window))});
}

void DesktopTest::click(QWidget* widget, QPoint at) {
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(waitFor([&] { return widget->isVisible(); })) << widget->objectName().toStdString();
  // A check box or radio button is clicked on its box, the rest of its row being no part of it.
  if (at.x() < 0)
    at = qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QPushButton*>(widget)
             ? QPoint(8, widget->height() / 2)
             : widget->rect().center();
  // xdotool moves the pointer in screen coordinates, so the widget-relative point is mapped to
  // global first.
  const QPoint global = widget->mapToGlobal(at);
  run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                  QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void DesktopTest::clickTab(int page) {
  QTabBar* bar = form2().pages()->tabBar();
  click(bar, bar->tabRect(page).center());
}

std::vector<WId> DesktopTest::stacking() {
  // Only the text after the first '#' is searched, so the ids come after xprop's property name.
  return windowIds(
      run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")})
          .section(QLatin1Char('#'), 1));
}

WId DesktopTest::activeOnDesktop() {
  const std::vector<WId> ids =
      windowIds(run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                    .section(QLatin1Char('#'), 1));
  // 0 stands for no active window when xprop prints no id.
  return ids.empty() ? 0 : ids.front();
}

bool DesktopTest::above(const QWidget& upper, const QWidget& lower) {
  const std::vector<WId> order = stacking();
  // A window missing from the list gets order.size(), which makes above() false. With order {A, B,
  // C}, C above A gives 2 > 0, so true.
  const auto at = [&](WId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  const auto u = at(xWindow(upper));
  const auto l = at(xWindow(lower));
  const auto size = static_cast<std::ptrdiff_t>(order.size());
  return u < size && l < size && u > l;
}

QStringList DesktopTest::allowedActions(const QWidget& window) {
  const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(xWindow(window)),
                                                    QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
  QStringList actions;
  static const QRegularExpression name(QStringLiteral("_NET_WM_ACTION_[A-Z_]+"));
  for (auto it = name.globalMatch(out); it.hasNext();) actions << it.next().captured();
  return actions;
}

std::string DesktopTest::shownTitle(const QWidget& window) {
  const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(xWindow(window)),
                                                    QStringLiteral("_NET_WM_NAME")});
  // The title is taken between the first and last double quote, so quotes inside it survive; with
  // no such pair the result is empty.
  const qsizetype open = out.indexOf(QLatin1Char('"'));
  const qsizetype close = out.lastIndexOf(QLatin1Char('"'));
  return open >= 0 && close > open ? out.mid(open + 1, close - open - 1).toStdString() : std::string();
}

void DesktopTest::screenshot(const std::string& name) {
  const QByteArray folder = qgetenv("HELVOR_DESKTOP_SHOTS");
  // Screenshots are taken only when HELVOR_DESKTOP_SHOTS names a folder; otherwise this does
  // nothing.
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(folder));
  // Pending events are handled first so the latest painting is on screen before the whole screen
  // is grabbed.
  QApplication::processEvents();
  QScreen* screen = QGuiApplication::primaryScreen();
  screen->grabWindow(0).save(QString::fromLocal8Bit(folder) + QLatin1Char('/') +
                             QString::fromStdString(name) + QStringLiteral(".png"));
}

}  // namespace helvor::test
