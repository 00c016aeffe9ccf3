#pragma once
// The desktop-dial file (".hvb"): beside the dial data file of the same name, the window
// geometry of the normal mode and of the compact desktop mode, carried from one run to the
// next.  Its header is "HelvorBur1", then twelve integers, each followed by its label.

#include <cstddef>
#include <string>

#include "core/dial.h"

namespace helvor {

// The largest desktop-dial file read: 64 kB (the program writes about 300 bytes); a
// larger one is refused as a file of the wrong format.
inline constexpr std::size_t kMaxDesktopFileBytes = std::size_t{64} << 10;

// The twelve geometry values, in the order of the file lines, with their start values.
struct WindowGeometry {
  int leftNormal = 100;
  int topNormal = 100;
  int widthNormal = 100;
  int heightNormal = 100;
  int minWidthNormal = 100;
  int minHeightNormal = 100;
  // +1 main window maximized, +4 data-entry dialog visible, +2 (with 4) dialog active.
  int windowState = 100;
  int leftDesktop = 100;
  int topDesktop = 100;
  int widthDesktop = 160;
  int heightDesktop = 160;
  int stayOnTop = 100;  // only 1 means "Toujours visible"

  bool operator==(const WindowGeometry&) const = default;
};

// A first line beginning with "HelvorBur" marks a desktop-dial file.
bool isDesktopFileHeader(const std::string& line);
// The desktop-dial file of a dial data file: the same name with the extension ".hvb".
std::string desktopFileName(const std::string& dataFileName);
// The whole file: the header and the twelve labelled lines.
std::string desktopFileText(const WindowGeometry& geometry);

enum class DesktopFileStatus { Missing, Read, Refused };

// Before entering desktop mode: an existing ".hvb" file must be a desktop-dial file;
// otherwise an error box gives its name followed by " : format incorrect" (help 15) and
// false is returned.  A missing file is fine.
bool checkDesktopFile(Dial& dial, const std::string& path);
// Reads the twelve values of an existing file into `geometry`.  A file that is not a
// desktop-dial file, or whose values are not all integers, is refused with the same error
// box and leaves `geometry` unchanged.
DesktopFileStatus readGeometryFile(Dial& dial, const std::string& path, WindowGeometry& geometry);
// Writes the file, replacing the old one only once the new content is written; a write
// error gives an error box with the system's message and returns false.
bool writeGeometryFile(Dial& dial, const std::string& path, const WindowGeometry& geometry);

// Minimum client size of the desktop dial, in pixels, keeping the dial's proportions:
// nine margins on the short side, and on the long side the drawing's seven margins less
// one pixel scaled by the proportion, plus two margins and one pixel.
struct MinimumSize {
  int width = 0;
  int height = 0;
};
MinimumSize desktopMinimumSize(double dialWidthMm, double dialHeightMm, int marginPx);

}  // namespace helvor
