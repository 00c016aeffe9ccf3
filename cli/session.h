#pragma once
// One dial opened by the batch tool: the model of the program (dialog, driver, dial) on a
// host without windows, its drawing on a raster canvas sized like the main window's
// drawing area, and the data file it was read from.

#include <memory>
#include <string>

#include "batch_host.h"
#include "drawing/dial_drawing.h"
#include "drawing/raster/raster_canvas.h"
#include "files/data_file.h"
#include "ui/model/model.h"

namespace helvor::cli {

// The main window's drawing as the model drives it: the dial drawn into the raster
// canvas, fitted into the drawing area, its report composed into the report memo.
class WindowDrawing : public DrawingPort {
 public:
  WindowDrawing(int areaWidth, int areaHeight) : areaWidth_(areaWidth), areaHeight_(areaHeight) {}
  // The model the drawing belongs to; the drawing is created for its dial.
  void attach(Model& model);

  DialDrawing& drawing() { return *drawing_; }
  RasterCanvas& canvas() { return canvas_; }

  void drawDial(bool text, bool show, bool highlight) override;
  void clearDrawing() override;
  void fitDrawing() override;
  void showMainWindow() override {}

 private:
  int areaWidth_;
  int areaHeight_;
  Model* model_ = nullptr;
  RasterCanvas canvas_;
  std::string memo_;
  std::unique_ptr<DialDrawing> drawing_;
};

class Session {
 public:
  // The program as it starts: the dialog's start values, the drawing fitted to the area,
  // and, with `map`, the hidden pages.
  Session(bool map, int areaWidth, int areaHeight);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Reads a dial data file as "&Ouvrir" does, recomputing its last command; false (with
  // the error box on standard error) when the file is refused.
  bool open(const std::string& path);

  BatchHost& host() { return host_; }
  Model& model() { return model_; }
  Dial& dial() { return model_.dial(); }
  DialState& state() { return model_.state(); }
  WindowDrawing& window() { return window_; }
  DialFile& file() { return file_; }

 private:
  BatchHost host_;
  WindowDrawing window_;
  Model model_;
  DialFile file_;
};

}  // namespace helvor::cli
