#pragma once
// The drawing of a dial: the style geometry, the curves and hour lines sampled from the
// sun model, the folded shadow-caster and the shadow of the instant, all in dial
// millimetres, drawn through a canvas, and the report sections that describe them.
//
// One DialDrawing lives as long as the dial it draws.  It owns the view mapping, the point
// buffer of the sampled curves and the style geometry; the report memo text belongs to
// the window model and is handed in by reference.  A DXF export swaps the canvas for the
// time of one drawing and reads the style geometry and the scales afterwards.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/dial.h"
#include "drawing/canvas.h"
#include "drawing/clip.h"
#include "drawing/curve_suns.h"
#include "drawing/description.h"
#include "drawing/line_families.h"
#include "drawing/sun_samples.h"
#include "drawing/view.h"

namespace helvor {

// The pen of the gnomon's rod, folded on the plane, and of its shadow, in pixels.
inline constexpr int kRodPenWidth = 3;

// Where the polar style stands with respect to the plane.
struct StyleGeometry {
  static constexpr double kTolerance = kPerpendicular;

  int dialType = 0;       // 0 polar, +2/-2 equatorial (north/south pole), +1/-1 boreal/austral
  Point2 centreOffset;    // the dial centre minus the gnomon foot
  Point2 styleStart;      // where the style's first end lies on the dial: the foot, or where
                          // the sub-style from the foot enters the dial
  double styleSlope = 0;  // tangent of the angle between the style and the plane
  double styleEndX = 0;   // where the style leaves the dial, or the centre when it lies on it
  double styleEndY = 0;
  double styleEndHeight = 0;  // height of the style above that point (0 at the centre)
  double solarShift = 0;      // hours added to every hour of a dial in solar hours
  double substyleAngle = 0;   // direction of the folded caster, radians

  bool centreOnDial() const;
  Point2 styleEnd() const { return {styleEndX, styleEndY}; }
};

// Hour-line indices n = first..last stand for the clock hours n / divisions; the lines
// strictly between gapAfter and gapBefore are never lit and are left out.
struct HourLineRange {
  long long first = 0;
  long long last = -1;
  long long gapAfter = 0;
  long long gapBefore = 0;
  bool skipped(long long n) const { return gapAfter < n && n < gapBefore; }
};

// The daylight on the plane at the instant of the drawn shadow.
enum class Daylight { Night, Shade, Lit };

struct ShadowOutline {
  // The style plate's four corners, each edge clipped to the frame with a frame corner
  // between an exit and an entry: at most 1 + 3 * 3 points.
  static constexpr int kMostPoints = 10;

  Daylight light = Daylight::Night;
  Vec3 sun;       // the sun direction in the dial frame
  Point2 offset;  // shadow of the tip per unit height, when lit
  int last = -1;  // style type: last index of the polygon in `points`
  std::array<Point2, kMostPoints> points{};

  std::span<const Point2> polygon() const { return {points.data(), static_cast<std::size_t>(last + 1)}; }
};

// The folded shadow-caster: up to three segments (start, delta), clipped to the frame
// when drawn.
struct CasterProfile {
  int count = 0;
  std::array<Point2, 3> start{};
  std::array<Point2, 3> delta{};
};

class DialDrawing {
 public:
  static constexpr int kPolyPoints = 98;

  DialDrawing(Dial& dial, Canvas& canvas, std::string& reportMemo);
  DialDrawing(const DialDrawing&) = delete;
  DialDrawing& operator=(const DialDrawing&) = delete;

  // The dial drawn: its state and texts.
  const Dial& dial() const { return dial_; }

  // --- Canvas and bitmap ---------------------------------------------------------------
  Canvas& canvas() { return *canvas_; }
  // Draw on another canvas from now on (the DXF export swaps and restores it).
  void setCanvas(Canvas& canvas) { canvas_ = &canvas; }
  // The margin: the width of "22" in the drawing font, plus 6.
  void measureMargin();
  ViewMapping& view() { return view_; }
  const ViewMapping& view() const { return view_; }
  // A new bitmap size: the canvas and the scales follow.
  void resizeBitmap(int width, int height);
  // Fits the bitmap into an area of the given pixels (margins already taken off); false,
  // and nothing changed, while a rectangular dial has only one side.
  bool fitBitmap(double availableWidth, double availableHeight);
  // The bitmap painted white.
  void clearBitmap();

  // --- The whole drawing ---------------------------------------------------------------
  // text: rewrite report sections 2 to 8 and the report memo; show: repaint the window
  // and mark the solution valid; highlight: the outer frame in red.
  void drawDial(bool text, bool show, bool highlight);

  // --- Style geometry ------------------------------------------------------------------
  // Dial type, centre, style slope and style end.
  void styleGeometry();
  const StyleGeometry& style() const { return style_; }
  Point2 foot() const;          // G, the foot of the shadow-caster
  double casterHeight() const;  // H
  Point2 centre() const;        // C = G + centreOffset

  // --- Clipping to the dial rectangle ---------------------------------------------------
  std::optional<Segment> clipLine(double px, double py, double dx, double dy) const;
  std::optional<Segment> clipRay(double x0, double y0, double dx, double dy) const;
  std::optional<Segment> clipSegment(double x0, double y0, double dx, double dy) const;
  // The same against the frame rectangle (the dial grown by the margin).
  std::optional<Segment> clipSegmentToFrame(double x0, double y0, double dx, double dy) const;

  // The visible piece of the tip's shadow while the sun goes from `previous` to `current`,
  // in the order of time.
  std::optional<Segment> shadowPiece(const Vec3& previous, const Vec3& current) const;

  // --- Hour lines, caster and shadow ---------------------------------------------------
  HourLineRange hourLineRange() const;
  // Direction of the hour line of clock hour u, from the centre.
  Point2 hourDirection(double u);
  // The stretch of an hour line that the shadow covers between the solstices; a = +1 or
  // -1 for the pole the style points to.
  std::optional<Segment> limitHourLine(int a, bool styleType, double hours);
  // The folded caster; updates substyleAngle.
  CasterProfile styleProfile();
  // The sun of the drawn instant and, when it lights the plane, the shadow: for a style,
  // its polygon.
  ShadowOutline shadowOutline();

  // --- Older hour systems, the sun's direction and height, the owner's dates -------------
  // The inputs of the line families the display options ask for (none: no family).
  LineFamilyInputs lineFamilyInputs() const;
  // The families' lines of the last drawing, kept while their inputs do not change.
  const LineFamilies& lineFamilies() const { return lineFamilies_; }
  // The day number of a chosen date in the year of the current instant (2010 when unset).
  double chosenDay(const ChosenDate& date) const;

  // --- Primitives ----------------------------------------------------------------------
  // A new drawing on the canvas: cleared, the plain pen of width 1.
  void beginDrawing();
  // The dial's outline and the outer frame, in red when highlighted.
  void drawOutlineAndFrame(bool highlight);
  void setPenWidth(int width) { penWidth_ = width; }
  void drawLine(Colour colour, Point2 a, Point2 b);
  // A polyline through at most kPolyPoints points.
  void drawPolyline(std::span<const Point2> points, Colour colour);
  void drawPoint(Colour colour, Point2 at);
  bool drawClippedSegment(Colour colour, Point2 start, Point2 delta);
  bool drawClippedToFrame(Colour colour, Point2 start, Point2 delta);
  // A filled polygon through at most kPolyPoints points.
  void fillPolygon(std::span<const Point2> points, Colour colour);
  void fillFrame(Colour colour);
  // A label at the anchor, moved outwards along the direction by half the margin: inside
  // the dial when there is room, otherwise in the middle of the margin.
  void placeLabel(const std::string& text, Point2 anchor, Point2 direction, Colour colour = colours::kBlack);

 private:
  struct Run {
    bool open = false;
    int last = 0;
  };

  static constexpr int kDaySamples = 97;        // one every 15 minutes, midnight to midnight
  static constexpr int kAnalemmaSamples = 27;   // one a week over half a year
  static constexpr int kRefractedSamples = 31;  // every 6 degrees of solar longitude

  DialState& state() { return dial_.state; }
  const DialState& state() const { return dial_.state; }
  bool refraction() const;
  bool refractedHourLines() const;
  Pen pen(Colour colour) const { return {colour, penStyle_, penWidth_}; }

  // Sampled curves: sample(i) returns the sun of sample i, before refraction;
  // with `refract` every sample is then raised by refraction; consecutive visible pieces
  // are joined into polylines of the colour.  True when any piece was visible.  `curve`
  // holds the curve's own inputs (see CurveInputs): when they, the dial frame and the
  // zenith are those of the same curve in the last drawing, its suns are taken back.
  template <class Sample>
  bool traceCurve(const std::array<double, 5>& curve, int samples, Colour colour, bool refract,
                  Sample&& sample);
  // The refracted direction of a sun, through the sun model.
  Vec3 refracted(const Vec3& sun);
  // A sun so far below the horizon that refraction cannot lift it above: a step between
  // two such suns casts no shadow, whatever their exact refracted directions.
  bool farBelowHorizon(const Vec3& sun) const;
  bool extendRun(Run& run, const Vec3& previous, const Vec3& current, Colour colour);
  void closeRun(Run& run, Colour colour);
  void drawRun(const Run& run, Colour colour);
  // A day's path of a sun prepared in the mean-sun frame.
  bool traceDayArc(const Vec3& meanSun, Colour colour);
  // The sun on a date at the noon of the dial's clock, in the mean-sun frame.
  Vec3 noonSun(double date);

  void drawShadow(bool text);
  void drawGrid();
  void drawAxes();
  void drawSignArcs(bool text);
  std::optional<Segment> equinoctialLine() const;
  void drawDateArc(bool text);
  void drawChosenDates(bool text);
  void drawLineFamilies(bool text);
  // The label of a family's line or of a chosen date's arc at the end `end` of its line,
  // which runs from there towards `towards`: beyond the end inside the dial, or, where the
  // line meets the dial's edge, beside the line far enough in for the whole text (the
  // margin holds the hour numbers).
  void placeFamilyLabel(const std::string& text, Point2 end, Point2 towards, Colour colour);
  // The summer-time number of a full hour u at the other end of its line, drawn from
  // `start` to `end` (the end carrying the first number).
  void placeSummerNumber(double u, Point2 start, Point2 end, Point2 direction);
  void drawMonthArcs();
  void drawHorizon(bool text);
  void drawHourLines(bool text);
  void drawHourLine(long long n, bool text);
  // The dial frame that every sampled curve of one drawing shares.
  void prepareSampling();
  // The hour turns of the day arcs and the suns of the analemmas and of the bent hour
  // lines before their turn into the dial frame: the sun model's alone, worked out once.
  void prepareSampleSuns();
  bool traceAnalemma(const AxisTurn& hour, double hours, int half, Colour colour);
  bool traceRefractedHourLine(const AxisTurn& hour, double hours);
  void drawObservationPoints();

  Dial& dial_;
  Canvas* canvas_;
  DialDescription description_;
  ViewMapping view_;
  std::array<Point2, kPolyPoints> polyPoints_{};  // the polyline of a sampled curve being traced
  std::array<Pixel, kPolyPoints> polyPixels_{};
  StyleGeometry style_;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;

  // Prepared by prepareSampling at the start of each drawing.
  Rotation frame_;
  // Prepared once by prepareSampleSuns.
  std::array<AxisTurn, kDaySamples> dayTurns_{};
  std::array<Vec3, 2 * kAnalemmaSamples> analemmaSuns_{};  // mean-sun frame, noon UT of each date
  std::array<Vec3, kRefractedSamples> refractedSuns_{};
  // The suns of the last drawing's sampled curves.
  CurveSunCache curveSuns_;
  // The line families, worked out once per orientation.
  LineFamilies lineFamilies_;
  // The last two points of the last polyline run drawn: where a day arc's label goes.
  Point2 lastRunEnd_, lastRunBefore_;
  bool runDrawn_ = false;
};

}  // namespace helvor

namespace helvor {

template <class Sample>
bool DialDrawing::traceCurve(const std::array<double, 5>& curve, int samples, Colour colour, bool refract,
                             Sample&& sample) {
  bool reused = false;
  const std::span<CurveSun> suns = curveSuns_.next(CurveInputs::of(state(), refract, curve), samples, reused);
  if (!reused) {
    // A sun far below the horizon is refracted only when a step needs its direction.
    for (int i = 0; i < samples; ++i) {
      const Vec3 sun = sample(i);
      const bool pending = refract && farBelowHorizon(sun);
      suns[i] = {refract && !pending ? refracted(sun) : sun, pending};
    }
  }
  const auto settle = [this](CurveSun& sample) {
    if (!sample.pending) return;
    sample.sun = refracted(sample.sun);
    sample.pending = false;
  };
  Run run;
  bool visible = false;
  for (int i = 1; i < samples; ++i) {
    CurveSun& previous = suns[i - 1];
    CurveSun& current = suns[i];
    if (previous.pending && current.pending) {
      closeRun(run, colour);
      continue;
    }
    settle(previous);
    settle(current);
    if (extendRun(run, previous.sun, current.sun, colour)) visible = true;
  }
  closeRun(run, colour);
  return visible;
}

}  // namespace helvor
