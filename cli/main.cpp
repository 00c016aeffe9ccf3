// helvor-cli: the batch tool.  Opens a dial data file as the program's "Ouvrir" does and
// runs the same engine without a window.

#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const helvor::cli::Parsed parsed = helvor::cli::parseArguments(args);
  if (!parsed.arguments) {
    std::fprintf(stderr, "helvor-cli: %s\n%s", parsed.error.c_str(), helvor::cli::usageText().c_str());
    return 2;
  }
  if (parsed.arguments->verb == helvor::cli::Verb::Help) {
    std::fputs(helvor::cli::usageText().c_str(), stdout);
    return 0;
  }
  // The drawing font needs a GUI application; the offscreen platform never opens a window.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::fprintf(stderr, "helvor-cli: not available yet\n");
  return 2;
}
