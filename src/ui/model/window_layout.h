#pragma once
// The main window's layout without a display: the report memo at the right, the comment
// memo at the bottom and the drawing in the free area left of the one and above the
// other; the size and place of the window at its first start; and the arithmetic that
// keeps the memos along the edges when the window is resized.  The Qt layer places its
// widgets from these numbers, the batch tool sizes its drawing from them.

#include "ui/model/window_frame.h"

namespace helvor {

// A memo's place in the client area, in pixels.
struct MemoBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const MemoBox&) const = default;
};

// The room the texts of the comment memo's labels take in the window's font, in pixels.
struct LabelText {
  int commentsWidth = 0;  // "Mes commentaires :" on one line
  int lineSpacing = 16;   // from one line of it to the next
  int mapHeight = 16;     // "Map"
  bool operator==(const LabelText&) const = default;
};

struct WindowLayout {
  // The height the minimum size gives the menu bar above the client area: with it the
  // drawing area of the minimum window is square.
  static constexpr int kMenuBarHeight = 24;
  static constexpr int kReportWidth = 200;
  static constexpr int kCommentsLeft = 112;
  static constexpr int kCommentsWidth = 510;
  static constexpr int kCommentsHeight = 33;
  static constexpr int kLabelGap = 6;  // between a label and the window's edge or the memo

  int width = 0;                            // the window's width
  int clientHeight = 0;                     // the client area's height, below the menu bar
  MemoBox report{0, 0, kReportWidth, 329};  // Memo1
  MemoBox comments{kCommentsLeft, 336, kCommentsWidth, kCommentsHeight};  // Memo2
  LabelText labelText;
  // "Mes commentaires :" right-aligned beside the comment memo, as high as it, on two lines
  // when it needs them.
  MemoBox commentsLabel{kLabelGap, 336, kCommentsLeft - 2 * kLabelGap, kCommentsHeight};  // Label1
  // "Map" at the left of the first line of `Label1`, or of the second when the text of
  // `Label1` holds on one line (it would run over it).
  MemoBox mapLabel{kLabelGap, 352, kCommentsLeft - 2 * kLabelGap, 16};  // Label2

  bool operator==(const WindowLayout&) const = default;
};

// The memos arranged in a window of `width` by `clientHeight` pixels.  The drawing's area
// at the top left is the largest square that memos of the designed sizes leave; the
// report memo takes the width it leaves (at least its designed width) along the right
// edge over the whole height, or stopping above the comment memo when the two would
// meet; the comment memo takes the height it leaves (at least its designed height) along
// the bottom edge, with its labels.
WindowLayout arrangeNormalLayout(WindowLayout layout, int width, int clientHeight);

// The layout with its labels placed for texts that take this room.
WindowLayout withLabelText(WindowLayout layout, const LabelText& text);

// The main window at its first start on a screen of the given size: the minimum size that
// makes the drawing area square, the window grown by the report memo's width in both
// directions when the screen has room for it, centred on the screen.
struct StartWindow {
  WindowBounds bounds;
  int minWidth = 0;
  int minHeight = 0;
};
StartWindow startWindow(int screenWidth, int screenHeight);

// The layout of the first start: the start window's size, memos arranged.
WindowLayout startLayout(int screenWidth, int screenHeight);

// The layout of a normal window whose free area, left of the report memo and above the
// comment memo, is `width` by `height` pixels: the area the drawing is fitted into.
WindowLayout layoutForDrawingArea(int width, int height);

// Window bounds kept usable on a screen area (the desktop's, across its screens): at least
// the minimum size and one pixel, at most the area, and wholly inside it.  Bounds read
// from a file may lie off every screen or have no size.
WindowBounds keepOnScreen(WindowBounds bounds, const WindowBounds& screen, int minWidth, int minHeight);

// The screen the model assumes until the window layer tells it its own.
inline constexpr int kDefaultScreenWidth = 1920;
inline constexpr int kDefaultScreenHeight = 1080;

}  // namespace helvor
