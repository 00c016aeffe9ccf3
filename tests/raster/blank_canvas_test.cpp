// The canvas that paints nothing, on which helvor-cli computes the report and the DXF
// without Qt: the same margin, so the same scale, report and DXF as on the bitmap.

#include "drawing/blank_canvas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "drawing/dial_fixture.h"
#include "drawing/dxf_export.h"
#include "drawing/raster/raster_canvas.h"
#include "support/plane_sweep.h"

namespace helvor {
namespace {

using test::Plane;

TEST(BlankCanvas, MeasuresTheMarginsFiguresAsTheDrawingFont) {
  RasterCanvas raster;
  BlankCanvas blank;
  for (const int points : {9, 7}) {
    raster.setFontPoints(points);
    blank.setFontPoints(points);
    for (const char* figures : {"2", "22"})
      EXPECT_EQ(blank.textExtent(figures).width, raster.textExtent(figures).width)
          << points << " " << figures;
  }
}

// A dial with every option fitted into a drawing area, on the given canvas; its report
// memo and its DXF.
struct Output {
  std::string memo;
  std::string dxf;
  int marginPx = 0;
};

Output drawnOn(Canvas& canvas, const Plane& plane, bool gnomon) {
  test::RecordingHost host;
  Dial dial(host);
  std::string memo;
  DialDrawing drawing(dial, canvas, memo);
  DialState& s = dial.state;
  s.setSquare(180);
  s.sideSet = s.gnomonHeightSet = s.latitudeSet = true;
  test::solvePlane(dial, plane, 40);
  test::showEveryElementWithItsInputs(s, gnomon);
  s.instantDate[3] = 42907;
  s.instantTime[3] = 10.5 / 24;
  s.gridSide = 30;
  EXPECT_TRUE(drawing.fitBitmap(629, 629));
  drawing.drawDial(true, true, false);
  std::ostringstream dxf;
  EXPECT_TRUE(writeDxf(drawing, dial, dxf));
  return {memo, dxf.str(), drawing.view().marginPx()};
}

TEST(BlankCanvas, ReportAndDxfAsOnTheBitmap) {
  const Plane planes[] = {
      {45, 0, 0, 0}, {48, 30, 90, 0}, {-33, -60, 60, 15}, {20, 180, 75, 0}, {45, 0, 45, 0}};
  for (const Plane& plane : planes) {
    for (const bool gnomon : {false, true}) {
      RasterCanvas raster;
      BlankCanvas blank;
      const Output onBitmap = drawnOn(raster, plane, gnomon);
      const Output onBlank = drawnOn(blank, plane, gnomon);
      const std::string which = std::to_string(plane.latitude) + " " + std::to_string(plane.declination);
      EXPECT_EQ(onBlank.marginPx, onBitmap.marginPx) << which;
      EXPECT_FALSE(onBitmap.memo.empty()) << which;
      EXPECT_EQ(onBlank.memo, onBitmap.memo) << which;
      EXPECT_EQ(onBlank.dxf, onBitmap.dxf) << which;
    }
  }
}

}  // namespace
}  // namespace helvor
