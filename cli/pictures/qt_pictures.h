#pragma once
// The pictures of the batch tool on Qt Gui: the drawing bitmap of the raster canvas the
// session draws on, the vector canvas's true-scale SVG and PDF, and printing.

#include "drawing/raster/raster_canvas.h"
#include "pictures.h"

namespace helvor::cli {

class QtPictures : public Pictures {
 public:
  explicit QtPictures(RasterCanvas& canvas) : canvas_(canvas) {}

  bool writePng(const std::string& out) override;
  bool writeTrueScale(const Arguments& a, Session& session) override;
  int print(const Arguments& a, Session& session) override;

 private:
  RasterCanvas& canvas_;
};

}  // namespace helvor::cli
