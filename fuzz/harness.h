#pragma once
// What every fuzz target shares: the fault it raises when the program lets a non-finite
// number or a stray "nan" / "inf" through, a canvas and a host that check everything they
// are handed, a reader that cuts the fuzzer's bytes into the user's actions, and a
// scratch folder of the process for the files the program reads and writes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/dial_state.h"
#include "core/headless_host.h"
#include "drawing/canvas.h"
#ifdef HELVOR_FUZZ_PLACES
#include "place/system_places.h"
#endif

namespace helvor::fuzz {

using Bytes = std::span<const std::uint8_t>;

// A fault of the program found by a target; libFuzzer's entry turns it into a crash, the
// regression test into a failure.
class FuzzFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void requireFinite(double value, std::string_view what);
// A text the program wrote holds no number printed as "nan" or "inf" (any letter case,
// not part of a longer word).
void requirePlainText(std::string_view text, std::string_view what);
bool hasNonFiniteNumber(std::string_view text);
// Every number of the dial state is finite.
void requireFiniteState(const DialState& state);

// A canvas that keeps nothing and checks every position it is given; the bitmap may not
// exceed `maxPixels` pixels.  Texts measure 7 pixels a character, 12 high.
class CheckingCanvas : public Canvas {
 public:
  explicit CheckingCanvas(long long maxPixels = 1920LL * 1080LL) : maxPixels_(maxPixels) {}
  int width() const { return width_; }
  int height() const { return height_; }

  void resize(int width, int height) override;
  TextExtent textExtent(const std::string& text) override;
  void clear() override {}
  void fillFrame(Colour colour, const std::array<Point2, 4>& frameCorners) override;
  void line(const Pen& pen, Point2 a, Point2 b, Pixel pa, Pixel pb) override;
  void polyline(const Pen& pen, std::span<const Point2> points, std::span<const Pixel> pixels) override;
  void polygon(Colour colour, std::span<const Point2> points, std::span<const Pixel> pixels) override;
  void point(const Pen& pen, Point2 at, Pixel centre) override;
  void label(const std::string& text, Point2 at, Pixel centre) override;

 private:
  long long maxPixels_;
  int width_ = 0;
  int height_ = 0;
};

// A host without windows whose message boxes are checked (unless told not to: a language
// file may put any letters into them) and answered with their default button.
class CheckingHost : public HeadlessHost {
 public:
  bool checkTexts = true;
  std::string lastMessage;  // the text of the last message box
  MsgResult messageBox(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons,
                       int helpContext) override;
  void showMessage(const std::string& text) override;
  void setTitle(const std::string& title) override;
#ifdef HELVOR_FUZZ_PLACES
  // The towns and the time zones of the system: a zone's rules apply to the instants.
  const PlaceServices* places() override {
    return &places_;
  }

 private:
  SystemPlaces places_;
#endif
};

// The fuzzer's bytes read as a sequence of choices and texts.
class Input {
 public:
  explicit Input(Bytes bytes) : bytes_(bytes) {}
  bool empty() const { return position_ >= bytes_.size(); }
  // The next byte, 0 when none is left.
  std::uint8_t byte();
  // The text up to the next line feed (not included), or to the end.
  std::string line();

 private:
  Bytes bytes_;
  std::size_t position_ = 0;
};

// The process's own folder for the files the targets write, removed at exit.
const std::string& scratchFolder();
// A file of the scratch folder with the given content; its full path.
std::string writeScratchFile(const std::string& name, Bytes content);
std::string writeScratchFile(const std::string& name, std::string_view content);
// The whole content of a file, empty when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace helvor::fuzz
