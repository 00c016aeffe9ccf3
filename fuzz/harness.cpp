/*
 * Implements the checks every fuzz target shares. Finiteness is tested on numbers, positions and
 * the whole dial state. Written text is scanned for "nan" or "inf" words. `CheckingCanvas` and
 * `CheckingHost` apply these checks to everything drawn or shown. `Input` cuts the fuzzer's bytes
 * into choices and lines. One scratch folder per process is created with mkdtemp on first use and
 * removed when the process ends. Every failed check throws `FuzzFault`.
 */
#include "harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace helvor::fuzz {

namespace {

// Every check ends here, so each fault's message reads "what: detail".
void fault(std::string_view what, std::string_view detail) {
  throw FuzzFault(std::string(what) + ": " + std::string(detail));
}

// Bytes of 0x80 and above count as letters, so "nan" next to a UTF-8 letter forms a longer word
// and is not reported.
bool isWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || std::isalpha(u) != 0;
}

// The same word whatever the letter case of `text` (`lower` is in lower case).
bool sameLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  return true;
}

void requireFinitePoint(Point2 p, std::string_view what) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) fault(what, "a position is not a finite number");
}

void requireFinitePoints(std::span<const Point2> points, std::string_view what) {
  for (const Point2& p : points) requireFinitePoint(p, what);
}

// Removes the scratch folder when the process ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp rewrites the trailing XXXXXX in place, hence the writable copy of the pattern.
    std::string pattern = (std::filesystem::temp_directory_path() / "helvor-fuzz-XXXXXX").string();
    // A failure here throws `std::runtime_error`, not `FuzzFault`, so it is not reported as a
    // fault of the program.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    // The `error_code` overload keeps the destructor from throwing at process exit.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

void requireFinite(double value, std::string_view what) {
  if (!std::isfinite(value)) fault(what, "not a finite number");
}

// Splits the text into maximal runs of word bytes and compares each whole run. For example,
// "x=NaN" and "1e3inf" are caught, because digits, '=' and '.' end a word. "banana" and "info" are
// not caught.
bool hasNonFiniteNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isWordByte(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isWordByte(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    if (sameLetters(word, "nan") || sameLetters(word, "inf") || sameLetters(word, "infinity")) return true;
    i = end;
  }
  return false;
}

void requirePlainText(std::string_view text, std::string_view what) {
  if (hasNonFiniteNumber(text)) fault(what, "a number is written as nan or inf");
}

void requireFiniteState(const DialState& s) {
  const double values[] = {
      s.dialXMin,          s.dialXMax,     s.dialYMin,      s.dialYMax,     s.gnomonHeight,
      s.finalGnomonHeight, s.finalGnomonX, s.finalGnomonY,  s.latitude,     s.longitude,
      s.timeZone,          s.midDayTime,   s.clockOffset,   s.gridSide,     s.simDeclination,
      s.simInclination,    s.simRotation,  s.testLongitude, s.testLatitude, s.testDeclination,
      s.testInclination,   s.testRotation, s.testDecimals,  s.orientAlpha,  s.orientBeta,
      s.orientGamma,       s.zenithVec.x,  s.zenithVec.y,   s.zenithVec.z,  s.litHourFrom,
      s.litHourTo,         s.litHourFrom2, s.litHourTo2,
  };
  // Each of these plain values must be finite.
  for (const double v : values) requireFinite(v, "dial state");
  // Only entries 1 to 3 of the instant arrays and 1 to 2 of the shadow arrays are checked.
  for (int i = 1; i <= 3; ++i) {
    requireFinite(s.instantDate[i], "dial state: instant date");
    requireFinite(s.instantTime[i], "dial state: instant time");
  }
  for (int i = 1; i <= 2; ++i) {
    requireFinite(s.shadowX[i], "dial state: shadow x");
    requireFinite(s.shadowY[i], "dial state: shadow y");
  }
}

void CheckingCanvas::resize(int width, int height) {
  if (width < 0 || height < 0) fault("canvas", "a negative bitmap size");
  // The product is taken in long long so that, for example, 65536 × 65536 is compared rather than
  // overflowing int. With the default limit, 1920 × 1080 = 2,073,600 pixels pass and one more row
  // does not.
  if (static_cast<long long>(width) * height > maxPixels_) fault("canvas", "a bitmap larger than the screen");
  width_ = width;
  height_ = height;
}

TextExtent CheckingCanvas::textExtent(const std::string& text) {
  // A fixed measure that needs no font: "12:00" measures 35 × 12.
  return {7 * static_cast<int>(text.size()), 12};
}

void CheckingCanvas::fillFrame(Colour, const std::array<Point2, 4>& frameCorners) {
  requireFinitePoints(frameCorners, "frame fill");
}

void CheckingCanvas::line(const Pen&, Point2 a, Point2 b, Pixel, Pixel) {
  requireFinitePoint(a, "line");
  requireFinitePoint(b, "line");
}

void CheckingCanvas::polyline(const Pen&, std::span<const Point2> points, std::span<const Pixel>) {
  requireFinitePoints(points, "polyline");
}

void CheckingCanvas::polygon(Colour, std::span<const Point2> points, std::span<const Pixel>) {
  requireFinitePoints(points, "polygon");
}

void CheckingCanvas::point(const Pen&, Point2 at, Pixel) {
  requireFinitePoint(at, "point");
}

void CheckingCanvas::label(const std::string& text, Point2 at, Pixel) {
  requireFinitePoint(at, "label");
  requirePlainText(text, "label");
}

MsgResult CheckingHost::messageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                                   MsgButtons buttons, int helpContext) {
  // Only the text is checked, not the caption, and only when the fuzz input itself held no nan or
  // inf word.
  if (checkTexts) requirePlainText(text, "message box");
  // Recorded before the default answer, so a target can quote the last box in its own fault.
  lastMessage = text;
  return HeadlessHost::messageBox(caption, text, icon, buttons, helpContext);
}

void CheckingHost::showMessage(const std::string& text) {
  if (checkTexts) requirePlainText(text, "message");
}

void CheckingHost::setTitle(const std::string& title) {
  if (checkTexts) requirePlainText(title, "window title");
}

std::uint8_t Input::byte() {
  // Past the end this yields 0 without advancing, so targets keep reading without testing
  // `empty()`.
  return empty() ? 0 : bytes_[position_++];
}

// The line feed is consumed but not returned. At the end of the input, whatever is left is
// returned, possibly empty.
std::string Input::line() {
  std::string text;
  while (!empty()) {
    const char c = static_cast<char>(bytes_[position_++]);
    if (c == '\n') break;
    text += c;
  }
  return text;
}

const std::string& scratchFolder() {
  // A function-local static is built on first call and destroyed at exit, which removes the
  // folder.
  static const ScratchFolder folder;
  return folder.path();
}

std::string writeScratchFile(const std::string& name, std::string_view content) {
  const std::string path = (std::filesystem::path(scratchFolder()) / name).string();
  // The file is truncated, so a name written again holds only the new content. The folder part of
  // `name` must already exist.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return path;
}

std::string writeScratchFile(const std::string& name, Bytes content) {
  return writeScratchFile(name,
                          std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace helvor::fuzz
