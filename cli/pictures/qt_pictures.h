#pragma once
// The pictures of the batch tool on Qt Gui: the drawing bitmap of the raster canvas the
// session draws on, the vector canvas's true-scale SVG and PDF, and printing.

#include <string>

#include "drawing/raster/raster_canvas.h"
#include "drawing/vector/vector_export.h"
#include "pictures.h"

namespace helvor::cli {

// A true-size document (an SVG or a PDF) to its output; its reason on standard error when
// it could not be made.
bool writeDocument(const std::string& out, const VectorDocument& doc);

class QtPictures : public Pictures {
 public:
  explicit QtPictures(RasterCanvas& canvas) : canvas_(canvas) {}

  bool writePng(const std::string& out) override;
  bool writeTrueScale(const Arguments& a, Session& session) override;
  int print(const Arguments& a, Session& session) override;
  int writeTemplate(const Arguments& a, Session& session) override;

 private:
  RasterCanvas& canvas_;
};

}  // namespace helvor::cli
