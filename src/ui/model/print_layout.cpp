#include "ui/model/print_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace helvor {

namespace {

// Lines above the first listing line: the header's two lines and a blank one.
constexpr int kHeaderLines = 3;

// The smallest bitmap side that leaves one dial pixel between the two margins.
int smallestSide(int marginPx) {
  return 2 * std::max(marginPx, 0) + 2;
}

// A bitmap side of about `pixels`, kept within the sides a bitmap may have.
int bitmapSide(double pixels, int marginPx) {
  return std::clamp(nearestPixel(pixels), smallestSide(marginPx), kMaxPrintBitmapSide);
}

// The side 2n - 1 of a bitmap enlarged over two sheets in one direction, n being about
// `pixels`: odd, so that the two parts of n pixels share the middle one.
int sharedSide(double pixels, int marginPx) {
  const int n =
      std::clamp(nearestPixel(pixels), smallestSide(marginPx) / 2 + 1, (kMaxPrintBitmapSide + 1) / 2);
  return 2 * n - 1;
}

bool halfLandscape(DrawingLayout layout, PageOrientation orientation) {
  return layout == DrawingLayout::Half && orientation == PageOrientation::Landscape;
}

double printerPixelsPerMm(DrawingLayout layout, PageOrientation orientation, double w, double h,
                          PageSize page, int lineHeight) {
  const double pw = page.width;
  const double ph = page.height;
  const double l = lineHeight;
  switch (layout) {
    case DrawingLayout::Half:
      if (orientation == PageOrientation::Portrait) return std::min((ph / 2 - 4 * l) / h, (pw - l) / w);
      return std::min((ph - 4 * l) / h, (pw / 2 - l) / w);
    case DrawingLayout::Two:
      if (w >= h) return std::min((ph - 4 * l) / h / 2, (pw - l) / w);
      return std::min((ph - 4 * l) / h, (pw - l) / w / 2);
    case DrawingLayout::Page:
    case DrawingLayout::Four:
      break;
  }
  return std::min((ph - 4 * l) / h, (pw - l) / w);
}

// The parts of the bitmap, one per sheet, in the order of the sheets.
std::vector<BitmapPart> sheetParts(DrawingLayout layout, BitmapSize bitmap, double w, double h) {
  const int wide = bitmap.width / 2 + 1;
  const int high = bitmap.height / 2 + 1;
  const int column = bitmap.width / 2;
  const int row = bitmap.height / 2;
  switch (layout) {
    case DrawingLayout::Two:
      if (w >= h) return {{0, 0, wide, bitmap.height}, {column, 0, wide, bitmap.height}};
      return {{0, 0, bitmap.width, high}, {0, row, bitmap.width, high}};
    case DrawingLayout::Four:
      return {{0, 0, wide, high}, {column, 0, wide, high}, {0, row, wide, high}, {column, row, wide, high}};
    case DrawingLayout::Half:
    case DrawingLayout::Page:
      break;
  }
  return {{0, 0, bitmap.width, bitmap.height}};
}

// Where a part lands: centred below the header, in the upper half of a portrait page or
// the left half of a landscape page for "&Demi format".
PageRect placePart(DrawingLayout layout, PageOrientation orientation, const BitmapPart& part, PageSize page,
                   int lineHeight, int k) {
  const double pw = page.width;
  const double ph = page.height;
  const int header = kHeaderLines * lineHeight;
  const int width = k * part.width;
  const int height = k * part.height;
  double areaWidth = pw;
  double areaHeight = ph;
  if (layout == DrawingLayout::Half) {
    if (orientation == PageOrientation::Portrait)
      areaHeight = ph / 2;
    else
      areaWidth = pw / 2;
  }
  return {nearestPixel((areaWidth - width) / 2), header + nearestPixel((areaHeight - header - height) / 2),
          width, height};
}

}  // namespace

int enlargementFactor(int scalingTextHeight, int marginPx) {
  if (marginPx <= 0) return 1;
  return std::max(1, nearestPixel(static_cast<double>(scalingTextHeight) / marginPx));
}

int scalingPoints(DrawingLayout layout) {
  return layout == DrawingLayout::Half ? kListingScalingPoints : kLargeScalingPoints;
}

std::string_view layoutSuffix(DrawingLayout layout) {
  switch (layout) {
    case DrawingLayout::Half:
      return "_0";
    case DrawingLayout::Page:
      return "_1";
    case DrawingLayout::Two:
      return "_2";
    case DrawingLayout::Four:
      return "_4";
  }
  return "";
}

PageOrientation layoutOrientation(DrawingLayout layout, double w, double h) {
  bool portrait = true;
  switch (layout) {
    case DrawingLayout::Half:
      portrait = w >= h;
      break;
    case DrawingLayout::Page:
    case DrawingLayout::Four:
      portrait = !(w > h);
      break;
    case DrawingLayout::Two:
      // The sheet holds half the dial: a tile wider than high goes on a landscape page.
      portrait = w >= h ? h >= w / 2 : !(w > h / 2);
      break;
  }
  return portrait ? PageOrientation::Portrait : PageOrientation::Landscape;
}

std::string jobTitle(const std::string& currentFileName, std::string_view suffix) {
  std::string title = std::filesystem::path(currentFileName).filename().replace_extension().string();
  title += suffix;
  return title;
}

std::string pageHeaderText(const std::string& currentFileName, int page, int pageCount) {
  return std::filesystem::path(currentFileName).filename().string() + "    " + std::to_string(page) + "/" +
         std::to_string(pageCount);
}

int headerLeft(int pageWidth, int columns, int charWidth, int textWidth) {
  return pageWidth / std::max(columns, 1) - 3 * charWidth - textWidth;
}

DrawingPlan planDrawing(DrawingLayout layout, double w, double h, PageSize page, int lineHeight,
                        int enlargement, int marginPx) {
  const PageOrientation orientation = layoutOrientation(layout, w, h);
  DrawingPlan plan;
  plan.enlargement = std::max(enlargement, 1);
  const int k = plan.enlargement;
  plan.pixelsPerMm = printerPixelsPerMm(layout, orientation, w, h, page, lineHeight);
  const double s = plan.pixelsPerMm;
  if (layout == DrawingLayout::Two || layout == DrawingLayout::Four)
    plan.bitmap = {sharedSide(w * s / k, marginPx), sharedSide(h * s / k, marginPx)};
  else
    plan.bitmap = {bitmapSide(w * s / k, marginPx), bitmapSide(h * s / k, marginPx)};
  plan.columns = halfLandscape(layout, orientation) ? 2 : 1;
  for (const BitmapPart& part : sheetParts(layout, plan.bitmap, w, h))
    plan.pages.push_back({part, placePart(layout, orientation, part, page, lineHeight, k)});
  return plan;
}

ListingPlan planListing(const ListingText& text, bool withDrawing, double w, double h, PageSize page,
                        int lineHeight, int textMargin, int enlargement, int marginPx) {
  ListingPlan plan;
  const int l = std::max(lineHeight, 1);
  const int k = std::max(enlargement, 1);
  // Five lines of each page are the header's and the bottom margin's; a page too small for
  // them still takes one line.
  plan.linesPerPage = std::max(page.height / l - 5, 1);
  const int count = text.dataLines;
  if (withDrawing) {
    plan.withDrawing = true;
    // The drawing fills at most the right half of the page width and the height below the
    // header.
    const double s = std::min((page.height - 5.0 * l) / h, (page.width - 2.0 * textMargin) / w / 2);
    plan.bitmap = {bitmapSide(w * s / k, marginPx), bitmapSide(h * s / k, marginPx)};
    // Blank lines so that the comments start below the drawing, unless that overflows the
    // first page.
    const int drawingHeight = k * plan.bitmap.height;
    if (count - 1 < static_cast<double>(drawingHeight) / l)
      plan.drawLines = (drawingHeight + l - 1) / l - count + 2;
    const int excess = count - 1 + plan.drawLines - plan.linesPerPage;
    if (excess > 0 && plan.drawLines > excess) plan.drawLines -= excess;
    plan.image = {page.width - k * plan.bitmap.width - textMargin, 4 * lineHeight, k * plan.bitmap.width,
                  drawingHeight};
  }
  const int lines = count + plan.drawLines + text.commentLines + text.reportLines;
  plan.pageCount = std::max((lines + plan.linesPerPage - 1) / plan.linesPerPage, 1);
  return plan;
}

int listingLineTop(int lineNo, int linesPerPage, int lineHeight) {
  return ((lineNo - 1) % std::max(linesPerPage, 1) + 4) * lineHeight;
}

}  // namespace helvor
