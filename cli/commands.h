#pragma once
// The commands of helvor-cli run on one dial file, with or without the picture program's
// half (`pictures`, null in `helvor-cli` itself, which hands every command that asks for a
// picture to the picture program).

#include <optional>
#include <string>

#include "arguments.h"
#include "drawing/canvas.h"
#include "pictures.h"

namespace helvor::cli {

// The command line read: the arguments of a command on a dial file; or none, with the exit
// status, once a usage error, --help or --version has been answered.
struct CommandLine {
  std::optional<Arguments> arguments;
  int status = 0;
};
CommandLine readCommandLine(int argc, char** argv);

// Opens the file of the arguments on a model drawing on `canvas`, the program's files
// taken from `programFolder`, and runs the command; the exit status.
int runCommand(const Arguments& a, Canvas& canvas, const std::string& programFolder, Pictures* pictures);

// helvor-cli place NAME: the towns of the gazetteer with their place and zone; no dial.
int placeCommand(const Arguments& a);

}  // namespace helvor::cli
