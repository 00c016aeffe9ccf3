#pragma once
// One dial opened by the batch tool: the program's model on a host without windows,
// drawing on the canvas it is given (a raster bitmap when a picture is asked, else a canvas
// that paints nothing) fitted into the main window's free area.

#include <optional>
#include <string>

#include "arguments.h"
#include "batch_host.h"
#include "drawing/canvas.h"
#include "ui/model/model.h"

namespace helvor::cli {

class Session {
 public:
  // The program started from `programFolder` as its command line starts it ("MAP" with
  // `map`), its main window's drawing area `area` when given, else the one of the first
  // start; with `language`, the texts of that language file instead of the configured ones.
  Session(Canvas& canvas, const std::string& programFolder, bool map, const std::optional<DrawingArea>& area,
          const std::optional<std::string>& language = std::nullopt);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Reads a dial data file as "&Ouvrir" does, recomputing its last command; false (with
  // the error box on standard error) when the file is refused.  Any name, one ending in
  // ".hvb" too, is read as a dial data file: the desktop dial, which would rewrite the
  // window geometry beside the dial, is not entered.
  bool open(const std::string& path);

  BatchHost& host() { return host_; }
  Model& model() { return model_; }
  Dial& dial() { return model_.dial(); }
  DialState& state() { return model_.state(); }

 private:
  BatchHost host_;
  Model model_;
};

}  // namespace helvor::cli
