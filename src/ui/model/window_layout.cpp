#include "ui/model/window_layout.h"

#include <algorithm>

namespace helvor {

namespace {
constexpr int kEdgeGap = 5;   // between a memo and the window's edge
constexpr int kMemoGap = 12;  // the least room between the two memos side by side
constexpr int kRoomForGrowth = 35;
constexpr int kGrowthBorder = 7;
constexpr int kMaxWindowSide = 1 << 20;  // pixels, far beyond any screen

// The memos of their present sizes moved to the edges of a window of `width` by
// `clientHeight` pixels (already within range).
WindowLayout memosAlongTheEdges(WindowLayout layout, int width, int clientHeight) {
  layout.width = width;
  layout.clientHeight = clientHeight;
  MemoBox& report = layout.report;
  MemoBox& comments = layout.comments;
  const bool memosMeet = width - report.width - comments.width - comments.left < kMemoGap;
  const int reportBottomGap = memosMeet ? comments.height + kMemoGap : kEdgeGap;
  report.left = width - report.width - kEdgeGap;
  report.height = clientHeight - reportBottomGap;
  comments.top = clientHeight - comments.height - kEdgeGap;
  return withLabelText(layout, layout.labelText);
}

// A size no window can have (a negative one, or beyond any screen) is the nearest one a
// window can, so that the arithmetic stays within the int range.
int windowSide(int pixels) {
  return std::clamp(pixels, 0, kMaxWindowSide);
}

}  // namespace

WindowLayout arrangeNormalLayout(WindowLayout layout, int width, int clientHeight) {
  width = windowSide(width);
  clientHeight = windowSide(clientHeight);
  // The drawing's area is the largest square the memos of their designed sizes leave; the
  // report memo takes the width it leaves, the comments memo the height.
  const int side = std::max(0, std::min(width - WindowLayout::kReportWidth - kEdgeGap,
                                        clientHeight - WindowLayout::kCommentsHeight - kEdgeGap));
  layout.report.width = std::max(WindowLayout::kReportWidth, width - side - kEdgeGap);
  layout.comments.height = std::max(WindowLayout::kCommentsHeight, clientHeight - side - kEdgeGap);
  return memosAlongTheEdges(layout, width, clientHeight);
}

WindowLayout withLabelText(WindowLayout layout, const LabelText& text) {
  layout.labelText = text;
  const MemoBox& comments = layout.comments;
  const int width = std::max(0, comments.left - 2 * WindowLayout::kLabelGap);
  layout.commentsLabel = {WindowLayout::kLabelGap, comments.top, width, comments.height};
  const bool oneLine = text.commentsWidth <= width;
  layout.mapLabel = {WindowLayout::kLabelGap, comments.top + (oneLine ? text.lineSpacing : 0), width,
                     text.mapHeight};
  return layout;
}

StartWindow startWindow(int screenWidth, int screenHeight) {
  const WindowLayout designed;
  const int minWidth = designed.comments.left + designed.comments.width + kEdgeGap;
  const int minHeight =
      minWidth - designed.report.width + designed.comments.height + WindowLayout::kMenuBarHeight;
  const int growth = designed.report.width;
  const bool roomToGrow =
      minWidth + growth + kRoomForGrowth < screenWidth && minHeight + growth + kRoomForGrowth < screenHeight;
  StartWindow start;
  start.minWidth = minWidth;
  start.minHeight = minHeight;
  start.bounds.width = roomToGrow ? minWidth + growth + kGrowthBorder : minWidth;
  start.bounds.height = roomToGrow ? minHeight + growth + kGrowthBorder : minHeight;
  start.bounds.left = (screenWidth - start.bounds.width) / 2;
  start.bounds.top = (screenHeight - start.bounds.height) / 2;
  return start;
}

WindowLayout startLayout(int screenWidth, int screenHeight) {
  const WindowBounds bounds = startWindow(screenWidth, screenHeight).bounds;
  return arrangeNormalLayout(WindowLayout{}, bounds.width, bounds.height - WindowLayout::kMenuBarHeight);
}

namespace {
// One side of the bounds: its length between the minimum and the screen's, its start on the
// screen.
void keepSideOnScreen(int& start, int& length, int screenStart, int screenLength, int minimum) {
  length = std::min(std::max({length, minimum, 1}), std::max(screenLength, 1));
  start = std::clamp(start, screenStart, screenStart + std::max(screenLength, 1) - length);
}
}  // namespace

WindowBounds keepOnScreen(WindowBounds bounds, const WindowBounds& screen, int minWidth, int minHeight) {
  keepSideOnScreen(bounds.left, bounds.width, screen.left, screen.width, minWidth);
  keepSideOnScreen(bounds.top, bounds.height, screen.top, screen.height, minHeight);
  return bounds;
}

WindowLayout layoutForDrawingArea(int width, int height) {
  const WindowLayout designed;
  return memosAlongTheEdges(designed, windowSide(windowSide(width) + designed.report.width + kEdgeGap),
                            windowSide(windowSide(height) + designed.comments.height + kEdgeGap));
}

}  // namespace helvor
