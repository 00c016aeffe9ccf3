#pragma once
// The geometry of the printed pages, from plain numbers: the printer's page in printer
// pixels, its text metrics and the drawing's margin.  The dial's bitmap is drawn at a size
// derived from the printer's resolution and stretched onto the page by a whole factor k,
// so that every bitmap pixel becomes a k x k square of printer pixels.
//
// Two kinds of job:
// - the listing ("&Imprimer"): the dial's data lines, the comments and the report, page
//   after page under a header, with the drawing at the top right of the first page;
// - the drawing alone, fitted to half a page ("&Demi format"), to a page ("&Plein
//   format"), or enlarged over two or four sheets that the user assembles ("&2 formats",
//   "&4 formats"); neighbouring sheets share one bitmap column or row.

#include <string>
#include <string_view>
#include <vector>

#include "drawing/view.h"

namespace helvor {

enum class PageOrientation { Portrait, Landscape };

enum class DrawingLayout { Half, Page, Two, Four };

// A page of the printer, in printer pixels, in the job's orientation.
struct PageSize {
  int width = 0;
  int height = 0;
};

// A rectangle on the page, in printer pixels.
struct PageRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

// A rectangle of the drawing bitmap, in bitmap pixels.
struct BitmapPart {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const BitmapPart&, const BitmapPart&) = default;
};

// One sheet of a drawing layout: the part of the bitmap and where it lands, k times larger.
struct PrintedPart {
  BitmapPart source;
  PageRect target;
};

// The text sizes of a job, in points: the printed text, and the size whose text height
// sets the enlargement of the drawing.
inline constexpr int kPrintTextPoints = 10;
inline constexpr int kListingScalingPoints = 10;
inline constexpr int kLargeScalingPoints = 14;

// The catalog's pattern of the date printed under the page number.

// Bitmap sides are kept between what holds the dial inside its margins and what can be
// allocated safely, whatever the dial's proportions or the printer's resolution.
inline constexpr int kMaxPrintBitmapSide = 8192;

// The whole factor by which a bitmap pixel is enlarged on paper: the text height of "X" at
// the job's scaling size over the drawing's margin, to the nearest, and at least 1 (a
// printer of very low resolution would give 0).
int enlargementFactor(int scalingTextHeight, int marginPx);

// The size whose text height sets k: 10 points for "&Demi format", 14 for the others.
int scalingPoints(DrawingLayout layout);
// "_0", "_1", "_2", "_4".
std::string_view layoutSuffix(DrawingLayout layout);
// Portrait or landscape, from the dial's width w and height h in millimetres.
PageOrientation layoutOrientation(DrawingLayout layout, double w, double h);

// The job title: the file-name part of the dial's file without its extension, followed by
// the layout's suffix (empty for the listing).  A dial without a file gives the suffix alone.
std::string jobTitle(const std::string& currentFileName, std::string_view suffix);

// The page header: the file-name part of the dial's file, four blanks, the page number,
// "/", the number of pages.
std::string pageHeaderText(const std::string& currentFileName, int page, int pageCount);
// The left edge of a header text of this width, right-aligned so that it ends three "X"
// widths before the end of its column.
int headerLeft(int pageWidth, int columns, int charWidth, int textWidth);

// What a drawing layout prints.
struct DrawingPlan {
  int enlargement = 1;     // k
  double pixelsPerMm = 0;  // s, printer pixels per millimetre
  BitmapSize bitmap;       // the drawing bitmap while the job lasts
  int columns = 1;         // the header ends at page width / columns
  std::vector<PrintedPart> pages;
};

// The plan of a drawing layout for a dial of w x h millimetres on a page (in the layout's
// orientation) with the text height L at 10 points, the factor k and the drawing's margin.
DrawingPlan planDrawing(DrawingLayout layout, double w, double h, PageSize page, int lineHeight,
                        int enlargement, int marginPx);

// What the listing prints.
struct ListingPlan {
  int linesPerPage = 1;
  int drawLines = 1;  // empty lines after the data lines
  int pageCount = 1;
  bool withDrawing = false;
  BitmapSize bitmap;  // with the drawing only
  PageRect image;     // where the drawing lands on page 1
};

// The quantities a listing needs besides the page.
struct ListingText {
  int dataLines = 0;     // count: the header line and the value lines
  int commentLines = 0;  // lines of the comments memo
  int reportLines = 0;   // lines of the report memo
};

// The plan of the listing: `withDrawing` when the dial has a valid drawing, w x h its
// rectangle in millimetres; L the text height and M6 six "X" widths at 10 points.
ListingPlan planListing(const ListingText& text, bool withDrawing, double w, double h, PageSize page,
                        int lineHeight, int textMargin, int enlargement, int marginPx);

// The top of listing line `lineNo` (counted from 1 over the whole job) on its page: four
// lines down, below the header.
int listingLineTop(int lineNo, int linesPerPage, int lineHeight);

}  // namespace helvor
