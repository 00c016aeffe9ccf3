#pragma once
// The lines of the older hour systems and of the sun's direction and height, in dial
// millimetres: Italian hours (n hours after the previous sunset), Babylonian hours (n
// hours after the day's sunrise), temporary hours (the day from sunrise to sunset in
// twelve equal hours), azimuth lines (the sun in one azimuth) and height lines (the sun at
// one height).  Each line is the path of the gnomon tip's shadow while the sun's
// declination goes over the year, between the solstices, or over every declination the
// sky allows when the hour lines are not limited.  The sun of a day keeps that day's
// declination; sunrise and sunset are its centre on the horizon, with refraction when
// asked.  A line is kept as runs of points within the dial rectangle, each run within
// kLineTolerance of the true curve there.
//
// The lines depend on the orientation, the place's zenith, the caster and the dial only:
// they are worked out once for these inputs and kept until one of them changes.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/rotation.h"
#include "core/vectors.h"
#include "drawing/view.h"

namespace helvor {

enum class LineFamily : std::uint8_t { Italian, Babylonian, Temporary, Azimuth, Height };
inline constexpr int kLineFamilyCount = 5;

// How far a drawn line may lie from the true curve, mm.
inline constexpr double kLineTolerance = 0.1;

// The hours each family draws where the dial is lit.
inline constexpr int kFirstItalianHour = 9, kLastItalianHour = 23;
inline constexpr int kFirstBabylonianHour = 1, kLastBabylonianHour = 15;
inline constexpr int kFirstTemporaryHour = 1, kLastTemporaryHour = 11;

// Everything the lines depend on.
struct LineFamilyInputs {
  Orientation orientation;    // hour frame to dial frame
  Vec3 zenith;                // the place's zenith in the dial frame
  Point2 foot;                // G, the caster's foot
  double height = 0;          // H, the caster's height
  ClipRect dial;              // the dial rectangle
  bool refraction = false;    // sunrise, sunset and the shadows with refraction
  bool limited = true;        // between the solstices ("Li&mitation"), else every declination
  int azimuthStep = 10;       // degrees
  int heightStep = 10;        // degrees
  std::uint8_t families = 0;  // bit (1 << family) for each family wanted

  friend bool operator==(const LineFamilyInputs&, const LineFamilyInputs&);
};

// The family's name in the coordinate table: "italic", "babylonian", "temporary",
// "azimuth", "height".
std::string_view lineFamilyName(LineFamily family);

inline constexpr std::uint8_t familyBit(LineFamily f) {
  return static_cast<std::uint8_t>(1u << static_cast<int>(f));
}

// One visible run of a line: its points, in order along the line.
struct FamilyRun {
  LineFamily family;
  int value;            // the hour n, or the azimuth or height in whole degrees
  std::uint32_t first;  // index of its first point
  std::uint32_t count;  // at least 2
};

class LineFamilies {
 public:
  // Works the lines out unless the inputs are those of the last call.  True when they
  // were worked out again.
  bool update(const LineFamilyInputs& inputs);

  std::span<const FamilyRun> runs() const { return runs_; }
  std::span<const Point2> points(const FamilyRun& run) const {
    return {points_.data() + run.first, run.count};
  }
  const LineFamilyInputs& inputs() const { return inputs_; }

 private:
  LineFamilyInputs inputs_;
  bool computed_ = false;
  std::vector<Point2> points_;
  std::vector<FamilyRun> runs_;
};

}  // namespace helvor
