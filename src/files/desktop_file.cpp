/*
 * Reads, checks and writes the desktop file beside a dial data file (the ".hvb" extension): the
 * header "HelvorBur1", then twelve whole numbers of window geometry, each followed by its label.
 * The writer and the reader both walk kGeometryLines, so its order is the file's layout. Reading
 * fills a copy and commits it only when every line parses. desktopMinimumSize derives a window's
 * minimum size from the dial's proportions.
 */
#include "files/desktop_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/help_page.h"
#include "core/numbers.h"
#include "files/data_file.h"
#include "files/file_replacement.h"
#include "files/text_file.h"

namespace helvor {

namespace {
constexpr int kMaxWindowPixels = 100000;

struct GeometryLine {
  int WindowGeometry::*value;
  const char* label;
};
using G = WindowGeometry;
// Reordering or inserting entries changes the file format and misreads existing files.
const std::array<GeometryLine, 12> kGeometryLines = {{
    {&G::leftNormal, " 'Left normal"},
    {&G::topNormal, " 'Top normal"},
    {&G::widthNormal, " 'Width normal"},
    {&G::heightNormal, " 'Height normal"},
    {&G::minWidthNormal, " 'MinWidth normal"},
    {&G::minHeightNormal, " 'MinHeight normal"},
    {&G::windowState, " 'Maximized normal"},
    {&G::leftDesktop, " 'Left desktop"},
    {&G::topDesktop, " 'Top desktop"},
    {&G::widthDesktop, " 'Width desktop"},
    {&G::heightDesktop, " 'Height desktop"},
    {&G::stayOnTop, " 'StayOnTop desktop"},
}};

void refuse(Dial& dial, const std::string& path) {
  dial.errorBox(path + dial.msg(Msg::IncorrectFormat), help::DialFiles);
}

// The long side of the minimum size: (7m - 1) scaled by the proportion, ties to even.
int longSide(double proportion, int margin) {
  // Example with margin 10 and proportion 1.5: (70 - 1) * 1.5 = 103.5 rounds to 104 under the
  // default rounding mode, giving 104 + 21 = 125.
  const double scaled = std::nearbyint((7.0 * margin - 1) * proportion);
  // The negated comparison also catches NaN, which would fail a plain "scaled > kMaxWindowPixels"
  // test.
  if (!(scaled <= kMaxWindowPixels)) return kMaxWindowPixels;
  return static_cast<int>(scaled) + 2 * margin + 1;
}

}  // namespace

bool isDesktopFileHeader(const std::string& line) {
  // A prefix test at position 0, so any version after "HelvorBur" is accepted.
  return line.rfind("HelvorBur", 0) == 0;
}

std::string desktopFileName(const std::string& dataFileName) {
  return changeExtension(dataFileName, ".hvb");
}

std::string desktopFileText(const WindowGeometry& geometry) {
  std::string text = "HelvorBur1\n";
  for (const auto& line : kGeometryLines) text += std::to_string(geometry.*line.value) + line.label + "\n";
  return text;
}

bool checkDesktopFile(Dial& dial, const std::string& path) {
  // A missing file passes, since there is nothing to refuse.
  if (!fileExists(path)) return true;
  LineReader reader;
  std::string first;
  if (reader.open(path, kMaxDesktopFileBytes) && reader.next(first) == LineReader::Status::Line &&
      isDesktopFileHeader(first))
    return true;
  refuse(dial, path);
  return false;
}

DesktopFileStatus readGeometryFile(Dial& dial, const std::string& path, WindowGeometry& geometry) {
  if (!fileExists(path)) return DesktopFileStatus::Missing;
  LineReader reader;
  std::string line;
  bool readable = reader.open(path, kMaxDesktopFileBytes) && reader.next(line) == LineReader::Status::Line &&
                  isDesktopFileHeader(line);
  // Values go into a copy so that a refused file leaves the caller's geometry unchanged.
  WindowGeometry read = geometry;
  for (std::size_t i = 0; readable && i < kGeometryLines.size(); ++i) {
    const auto value =
        reader.next(line) == LineReader::Status::Line ? readWholeNumber(readValue(line)) : std::nullopt;
    if (value)
      read.*kGeometryLines[i].value = *value;
    else
      readable = false;
  }
  if (!readable) {
    refuse(dial, path);
    return DesktopFileStatus::Refused;
  }
  geometry = read;
  return DesktopFileStatus::Read;
}

bool writeGeometryFile(Dial& dial, const std::string& path, const WindowGeometry& geometry) {
  if (const auto error = replaceFileContent(path, desktopFileText(geometry))) {
    dial.errorBox(path + saveFailureText(dial.catalog, *error), help::FileMenu);
    return false;
  }
  return true;
}

MinimumSize desktopMinimumSize(double dialWidthMm, double dialHeightMm, int marginPx) {
  // The clamp keeps the 9-margin square within kMaxWindowPixels.
  marginPx = std::clamp(marginPx, 0, kMaxWindowPixels / 9);
  const int square = 9 * marginPx;
  // A zero, negative, NaN or infinite size gives the plain square.
  if (!(dialWidthMm > 0) || !(dialHeightMm > 0) || !std::isfinite(dialWidthMm) ||
      !std::isfinite(dialHeightMm))
    return {square, square};
  // The longer dial side takes the scaled length, and the other stays at the square's side.
  if (dialHeightMm > dialWidthMm) return {square, longSide(dialHeightMm / dialWidthMm, marginPx)};
  return {longSide(dialWidthMm / dialHeightMm, marginPx), square};
}

}  // namespace helvor
