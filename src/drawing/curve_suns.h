#pragma once
// The suns of the sampled curves of the last drawing (day arcs, analemma halves,
// refraction-bent hour lines), kept with the inputs they were computed from, so that a
// redraw whose curve has bit-identical inputs takes its suns back instead of working them
// out, and refracting them, again.  A redraw while the foot, the size or the drawn instant
// changes finds every curve's suns unchanged; a change of date, place, clock, refraction or
// orientation changes the inputs of the curves it moves, and those are computed afresh.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "core/dial_state.h"

namespace helvor {

// What the suns of one curve depend on, compared bit for bit.
struct CurveInputs {
  enum Kind { DayArc = 1, Analemma, RefractedHourLine };

  // The curve's own numbers: the kind, then its mean sun (a day arc) or its hour, half
  // and the clock's time zone (an analemma), or its hour (a bent hour line).
  std::array<double, 5> curve{};
  // The turn into the dial frame (alpha, beta, gamma), the zenith in the dial frame, and
  // 1 when the suns are refracted.
  std::array<double, 7> sky{};

  static CurveInputs of(const DialState& s, bool refract, std::array<double, 5> curve);
  bool sameBits(const CurveInputs& other) const;
};

// One sample of a curve: the sun in the dial frame, refracted when the curve is, except
// while `pending`: a sun so far below the horizon that only a step towards a higher sun
// needs its refracted direction.
struct CurveSun {
  Vec3 sun;
  bool pending = false;
};

class CurveSunCache {
 public:
  // A new drawing: its curves are taken again in order from the first.
  void beginDrawing() { next_ = 0; }
  // The suns of the drawing's next curve, `samples` of them.  True in `reused` when the
  // last drawing computed them from the same inputs; otherwise they are to be filled.
  std::span<CurveSun> next(const CurveInputs& inputs, int samples, bool& reused);
  // Everything forgotten: the next drawing computes every sun.
  void clear() { curves_.clear(); }

 private:
  struct Curve {
    CurveInputs inputs;
    std::vector<CurveSun> suns;
  };
  std::vector<Curve> curves_;
  std::size_t next_ = 0;
};

}  // namespace helvor
