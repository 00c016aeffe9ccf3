#pragma once
// The coordinate table: every line the drawing holds (the hour lines, the analemmas, the
// sign, date and month arcs, the chosen dates, the horizon, the sub-style, the caster's
// foot and the line families) as polylines in dial millimetres (x to the right, y up,
// origin at the caster's foot as in the report), with its family, its label (the hour, the
// date, the declination or the angle in degrees) and its pieces, for a maker who marks a
// dial on a wall by measuring.  CSV has one header row and a decimal point, so that it
// opens cleanly in a spreadsheet; JSON has a list "lines".

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/dial_drawing.h"

namespace helvor {

enum class LineTableFormat { Csv, Json };

// One piece of a line of the dial: the points drawn one after the other without a break.
struct DrawnLine {
  std::string family;
  std::string label;
  std::vector<Point2> points;
};

// A canvas that paints nothing and keeps the lines of the dial drawn on it (those drawn
// under a family's tag), consecutive strokes that meet end to start joined into one piece.
class LineRecorder final : public Canvas {
 public:
  const std::vector<DrawnLine>& lines() const { return lines_; }

  void resize(int, int) override {}
  TextExtent textExtent(const std::string&) override { return {}; }
  void beginDrawing() override;
  void tagLines(const LineTag& tag) override;
  void clear() override {}
  void fillFrame(Colour, const std::array<Point2, 4>&) override {}
  void line(const Pen& pen, Point2 a, Point2 b, Pixel pa, Pixel pb) override;
  void polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel> pixels) override;
  void polygon(Colour, std::span<const Point2>, std::span<const Pixel>) override {}
  void point(const Pen& pen, Point2 at, Pixel centre) override;
  void label(const std::string&, Point2, Pixel) override {}

 private:
  // The points continue the open piece, or start a new one.
  void stroke(std::span<const Point2> points);

  std::vector<DrawnLine> lines_;
  std::string family_;  // empty: what is drawn is no line of the dial
  std::string label_;
  bool open_ = false;  // the last piece may go on
};

// A tag's label as the table writes it: "14", "14:30", "21/06", "23.44", "-40" or the name.
std::string lineLabel(const LineTag& tag);

// The lines of the dial as the drawing holds them: the dial drawn once more on a recorder,
// then the drawing's own canvas given back (nothing is painted, no report is written).
std::vector<DrawnLine> dialLines(DialDrawing& drawing);

// The table; with `step`, each piece resampled every `step` mm along its length, its ends kept.
std::string linesTable(std::span<const DrawnLine> lines, LineTableFormat format,
                       std::optional<double> step = std::nullopt);

}  // namespace helvor
