#pragma once
// The pictures of the batch tool: the PNG bitmap, the true-scale SVG and PDF drawings and
// printing.  They need Qt Gui, whose loading costs more than any command without a picture
// takes; so `helvor-cli` itself has no Qt, and a command that asks for a picture runs whole
// in the picture program, `helvor-cli-pictures`, which it starts in its own place with the
// same command line (the same process, the same outputs and exit status).

#include <optional>
#include <string>

#include "arguments.h"
#include "session.h"

namespace helvor::cli {

// What a command asks of the picture program; each writes its reason on standard error
// when it fails.
class Pictures {
 public:
  virtual ~Pictures() = default;
  // The drawing bitmap as a PNG image.
  virtual bool writePng(const std::string& out) = 0;
  // The true-scale SVG and PDF drawings that the command line names.
  virtual bool writeTrueScale(const Arguments& a, Session& session) = 0;
  // "print": an exit status.
  virtual int print(const Arguments& a, Session& session) = 0;
  // "template": the shadow-caster's template as the command line names it; an exit status.
  virtual int writeTemplate(const Arguments& a, Session& session) = 0;
};

// The command needs the picture program: a PNG, SVG or PDF output, printing or the
// shadow-caster's template.
bool asksForPictures(const Arguments& a);

// The folder that holds the program's files for `helvor-cli`: its own, which it passes on
// to the picture program it starts.
std::string toolFolder();

// Replaces this process with the picture program on the same command line; returns only
// when it could not be started (the reason on standard error), with the exit status.
int runPictureProgram(char** argv);

}  // namespace helvor::cli
