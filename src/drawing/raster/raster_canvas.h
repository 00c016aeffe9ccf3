#pragma once
// The drawing bitmap: a 32-bit QImage.  One-pixel lines are rasterised straight into it
// (nearest pixel at every step, antialiasing off); thick lines, circles, the shadow
// polygon and the labels are painted with QPainter, antialiasing off.  Nothing is ever
// written outside the bitmap.  Needs a running QGuiApplication (an offscreen one will do)
// for its font.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QStaticText>
#include <QVarLengthArray>
#include <map>
#include <optional>
#include <string>

#include "drawing/canvas.h"
#include "drawing/raster/thin_lines.h"

namespace helvor {

class RasterCanvas : public Canvas {
 public:
  // The drawing font: "Arial" at 9 points on a 96-dpi bitmap.
  static constexpr int kFontPoints = 9;
  static constexpr int kDotsPerMetre = 3780;  // 96 dpi

  explicit RasterCanvas(int width = 1, int height = 1);
  ~RasterCanvas() override;
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  // The bitmap, with every painting finished.
  const QImage& image();
  // The bitmap as a PNG file: in indexed colours when it has at most 256 colours (the same
  // pixels, a smaller file written faster), else in 24-bit colour; empty when it cannot be
  // encoded.
  QByteArray pngBytes();
  // PNG and BMP files of the bitmap; false when the file cannot be written.
  bool writePng(const std::string& path);
  bool writeBmp(const std::string& path);
  bool writeBmp(std::ostream& out) override;
  const QFont& font() const { return font_; }

  // The 32-bit pixel value of a colour.
  static std::uint32_t pixelValue(Colour colour);

  void resize(int width, int height) override;
  TextExtent textExtent(const std::string& text) override;
  void setFontPoints(int points) override;
  void beginDrawing() override;
  void endDrawing() override;
  void clear() override;
  void fillFrame(Colour colour, const std::array<Point2, 4>& frameCorners) override;
  void line(const Pen& pen, Point2 a, Point2 b, Pixel pa, Pixel pb) override;
  void polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel> pixels) override;
  void polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel> pixels) override;
  void point(const Pen& pen, Point2 at, Pixel centre) override;
  void label(const std::string& text, Point2 at, Pixel centre) override;
  void colouredLabel(const std::string& text, Point2 at, Pixel centre, Colour colour) override;

 private:
  // The painter on the bitmap, begun when needed; null for an empty bitmap.
  QPainter* painter();
  void finish();
  void usePen(const Pen& pen);
  void fillAll(Colour colour);
  const QPoint* toPoints(std::span<const Pixel> pixels);
  // A label text laid out once and kept.
  const QStaticText& laidOut(const std::string& text);

  QImage image_;
  QFont font_;
  QFontMetrics metrics_;
  QPainter painter_;
  PixelBuffer pixels_;  // the bitmap's pixels while the painter is active
  QVarLengthArray<QPoint, 128> points_;
  // The last thing painted, when it was a thin line.
  struct ThinLine {
    Pixel from;
    Pixel to;
    std::uint32_t value = 0;
    bool dotted = false;
    friend bool operator==(const ThinLine&, const ThinLine&) = default;
  };
  std::optional<ThinLine> lastThinLine_;
  std::map<std::string, QStaticText, std::less<>> texts_;
};

}  // namespace helvor
