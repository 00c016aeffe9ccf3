/*
 * Paints the dial into a white RGB32 QImage at 96 dpi. A lazily begun QPainter draws thick
 * strokes, circles, polygons and text, while one-pixel lines are written straight into the same
 * bits through a PixelBuffer view. painter() begins the painter and fills that view. finish() ends
 * the painter, clears the view and forgets the last thin line, and it must run before the image is
 * read or replaced, which image(), resize() and the destructor do. Every export goes through
 * image(), so files hold finished pixels, and PNG is first tried as an indexed copy.
 */
#include "drawing/raster/raster_canvas.h"

#include "drawing/qt/colour.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPen>
#include <QString>
#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>

namespace helvor {

namespace {
QImage blankBitmap(int width, int height) {
  // Negative sizes become zero, which gives a null image; painter() then refuses it, and every
  // drawing call does nothing.
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  if (!image.isNull()) {
    image.setDotsPerMeterX(RasterCanvas::kDotsPerMetre);
    image.setDotsPerMeterY(RasterCanvas::kDotsPerMetre);
    image.fill(Qt::white);
  }
  return image;
}

// The bitmap in indexed colours, the colour table in the order the colours first appear;
// none when it has more than 256 colours.
std::optional<QImage> indexedCopy(const QImage& image) {
  constexpr int kMaxColours = 256;
  QList<QRgb> table;
  QImage indexed(image.size(), QImage::Format_Indexed8);
  if (indexed.isNull()) return std::nullopt;
  QRgb last = 0;
  uchar lastIndex = 0;
  bool any = false;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      // The alpha byte is forced opaque so that one colour never splits into two table entries.
      const QRgb colour = row[x] | 0xFF000000u;
      // Only a change of colour searches the table, which is linear but holds at most 256 entries.
      // Runs of the same colour reuse the last index.
      if (!any || colour != last) {
        qsizetype index = table.indexOf(colour);
        if (index < 0) {
          // At the 257th distinct colour the copy is abandoned and pngBytes writes the full-colour
          // image.
          if (table.size() == kMaxColours) return std::nullopt;
          index = table.size();
          table.push_back(colour);
        }
        last = colour;
        lastIndex = static_cast<uchar>(index);
        any = true;
      }
      out[x] = lastIndex;
    }
  }
  indexed.setColorTable(table);
  // Keeps the 96-dpi resolution in the indexed file.
  indexed.setDotsPerMeterX(image.dotsPerMeterX());
  indexed.setDotsPerMeterY(image.dotsPerMeterY());
  return indexed;
}

QFont drawingFont() {
  QFont font(QStringLiteral("Arial"), RasterCanvas::kFontPoints);
  font.setStyleHint(QFont::SansSerif);
  // Labels in plain pixels of the text colour, like every other element.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}
}  // namespace

RasterCanvas::RasterCanvas(int width, int height)
    : image_(blankBitmap(width, height)), font_(drawingFont()), metrics_(font_, &image_) {}

RasterCanvas::~RasterCanvas() {
  finish();
}

std::uint32_t RasterCanvas::pixelValue(Colour colour) {
  return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

const QImage& RasterCanvas::image() {
  finish();
  return image_;
}

QByteArray RasterCanvas::pngBytes() {
  const std::optional<QImage> indexed = indexedCopy(image());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // image() has already finished painting, so image_ can be used directly as the fallback. A
  // failure gives an empty array, which writePng reports as false.
  if (!buffer.open(QIODevice::WriteOnly) || !(indexed ? *indexed : image_).save(&buffer, "PNG")) return {};
  return bytes;
}

bool RasterCanvas::writePng(const std::string& path) {
  const QByteArray bytes = pngBytes();
  if (bytes.isEmpty()) return false;
  std::ofstream out(path, std::ios::binary);
  // True only when both the write and the flush succeed.
  return static_cast<bool>(out.write(bytes.constData(), bytes.size())) && static_cast<bool>(out.flush());
}
bool RasterCanvas::writeBmp(const std::string& path) {
  return image().save(QString::fromStdString(path), "BMP");
}
bool RasterCanvas::writeBmp(std::ostream& out) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image().save(&buffer, "BMP")) return false;
  return static_cast<bool>(out.write(bytes.constData(), bytes.size()));
}

QPainter* RasterCanvas::painter() {
  // A null image has no painter, and callers test for null.
  if (image_.isNull()) return nullptr;
  if (!painter_.isActive()) {
    if (!painter_.begin(&image_)) return nullptr;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setFont(font_);
    // The painter holds the only reference to the pixels now: writing them directly
    // does not detach the image.
    pixels_ = {reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
               image_.bytesPerLine() / 4};
  }
  return &painter_;
}

void RasterCanvas::finish() {
  lastThinLine_.reset();
  if (painter_.isActive()) painter_.end();
  pixels_ = {};
}

void RasterCanvas::resize(int width, int height) {
  // Keeping the same size keeps the content. Any other size discards the drawing for a new white
  // bitmap, after the painter has ended.
  if (width == image_.width() && height == image_.height()) return;
  finish();
  image_ = blankBitmap(width, height);
}

TextExtent RasterCanvas::textExtent(const std::string& text) {
  // Width is the horizontal advance and height is the font height, in the metrics of the current
  // point size.
  return {metrics_.horizontalAdvance(QString::fromStdString(text)), metrics_.height()};
}

void RasterCanvas::beginDrawing() {
  // Only begins the painter early, so the first call of the drawing does not pay for it.
  painter();
}
void RasterCanvas::endDrawing() {
  finish();
}

void RasterCanvas::fillAll(Colour colour) {
  lastThinLine_.reset();
  // The fill covers any earlier thin line, so that line can no longer be skipped as a repeat.
  if (QPainter* p = painter()) p->fillRect(image_.rect(), toQColor(colour));
}

void RasterCanvas::clear() {
  fillAll(colours::kWhite);
}

void RasterCanvas::fillFrame(Colour colour, const std::array<Point2, 4>&) {
  // The frame corners are ignored, and the whole bitmap is filled.
  fillAll(colour);
}

void RasterCanvas::usePen(const Pen& pen) {
  QPen qpen(toQColor(pen.colour));
  // Width 0 or less is drawn as 1 pixel.
  qpen.setWidth(std::max(pen.width, 1));
  qpen.setStyle(pen.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  qpen.setCapStyle(Qt::RoundCap);
  qpen.setJoinStyle(Qt::RoundJoin);
  painter_.setPen(qpen);
}

const QPoint* RasterCanvas::toPoints(std::span<const Pixel> pixels) {
  // Reuses one buffer, whose data stays valid only until the next call.
  points_.resize(static_cast<qsizetype>(pixels.size()));
  for (std::size_t k = 0; k < pixels.size(); ++k)
    points_[static_cast<qsizetype>(k)] = QPoint(pixels[k].x, pixels[k].y);
  return points_.constData();
}

void RasterCanvas::line(const Pen& pen, Point2, Point2, Pixel pa, Pixel pb) {
  QPainter* p = painter();
  if (!p) return;
  const std::uint32_t value = pixelValue(pen.colour);
  if (pen.width <= 1) {
    // A thin line on the very pixels of the line drawn just before (dense grid lines
    // closer than a pixel) changes nothing.
    const ThinLine thin{pa, pb, value, pen.style == PenStyle::Dotted};
    if (lastThinLine_ == thin) return;
    drawThinLine(pixels_, pa, pb, value, thin.dotted);
    lastThinLine_ = thin;
  } else {
    lastThinLine_.reset();
    usePen(pen);
    p->drawLine(pa.x, pa.y, pb.x, pb.y);
  }
  // drawThinLine leaves out the end pixel, so it is set here. Set ignores an end outside the
  // bitmap.
  pixels_.set(pb.x, pb.y, value);
}

void RasterCanvas::polyline(const Pen& pen, std::span<const Point2>, std::span<const Pixel> pixels) {
  lastThinLine_.reset();
  QPainter* p = painter();
  if (!p || pixels.empty()) return;
  const std::uint32_t value = pixelValue(pen.colour);
  if (pen.width <= 1) {
    const bool dotted = pen.style == PenStyle::Dotted;
    // Carrying the phase keeps the dots regular across vertices. After a 4-step segment with dots
    // at 0 and 3, the next dot falls at step 2 of the following segment, which is overall step 6.
    long long phase = 0;
    for (std::size_t k = 1; k < pixels.size(); ++k)
      phase = drawThinLine(pixels_, pixels[k - 1], pixels[k], value, dotted, phase);
  } else {
    usePen(pen);
    p->drawPolyline(toPoints(pixels), static_cast<int>(pixels.size()));
  }
  // Only the final vertex needs setting, because each inner vertex is the first step of the next
  // segment.
  pixels_.set(pixels.back().x, pixels.back().y, value);
}

void RasterCanvas::polygon(Colour colour, std::span<const Point2>, std::span<const Pixel> pixels) {
  lastThinLine_.reset();
  QPainter* p = painter();
  if (!p || pixels.empty()) return;
  // A one-pixel outline in the fill colour makes the edge match the interior.
  usePen({colour, PenStyle::Solid, 1});
  p->setBrush(toQColor(colour));
  p->drawPolygon(toPoints(pixels), static_cast<int>(pixels.size()), Qt::OddEvenFill);
  // The brush is reset so that no later painter call fills with it.
  p->setBrush(Qt::NoBrush);
}

void RasterCanvas::point(const Pen& pen, Point2, Pixel centre) {
  lastThinLine_.reset();
  QPainter* p = painter();
  if (!p) return;
  usePen(pen);
  p->setBrush(Qt::NoBrush);
  // The circle inscribed in the box (x - 2, y - 2)-(x + 3, y + 3): 5 pixels across.
  p->drawEllipse(QRect(centre.x - 2, centre.y - 2, 4, 4));
}

void RasterCanvas::setFontPoints(int points) {
  // Zero, negative or unchanged sizes are ignored, which keeps the cached layouts.
  if (points <= 0 || points == font_.pointSize()) return;
  font_.setPointSize(points);
  // The metrics and the layout cache both depend on the size, so both are rebuilt.
  metrics_ = QFontMetrics(font_, &image_);
  texts_.clear();
  if (painter_.isActive()) painter_.setFont(font_);
}

const QStaticText& RasterCanvas::laidOut(const std::string& text) {
  auto found = texts_.find(text);
  if (found == texts_.end()) {
    found = texts_.emplace(text, QStaticText(QString::fromStdString(text))).first;
    // Each text is prepared once per font size and reused by every later label with the same text.
    found->second.prepare(QTransform(), font_);
  }
  return found->second;
}

void RasterCanvas::label(const std::string& text, Point2 at, Pixel centre) {
  colouredLabel(text, at, centre, colours::kBlack);
}

void RasterCanvas::colouredLabel(const std::string& text, Point2, Pixel centre, Colour colour) {
  lastThinLine_.reset();
  QPainter* p = painter();
  if (!p) return;
  // Centres the text's extent on the pixel.
  const Pixel origin = centredTextOrigin(centre, textExtent(text));
  p->setPen(toQColor(colour));
  p->drawStaticText(QPoint(origin.x, origin.y), laidOut(text));
}

}  // namespace helvor
