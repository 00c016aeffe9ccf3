/*
 * Builds the bit-compared inputs of a sampled curve and hands out a drawing's curves in call
 * order, keeping a slot's suns only when its sample count and all its input bits match the
 * request.
 */
#include "drawing/curve_suns.h"

#include <cstring>

namespace helvor {

CurveInputs CurveInputs::of(const DialState& s, bool refract, std::array<double, 5> curve) {
  CurveInputs inputs;
  inputs.curve = curve;
  const Vec3& z = s.zenithVec;
  inputs.sky = {s.orientAlpha, s.orientBeta, s.orientGamma, z.x, z.y, z.z, refract ? 1.0 : 0.0};
  return inputs;
}

bool CurveInputs::sameBits(const CurveInputs& other) const {
  return std::memcmp(curve.data(), other.curve.data(), sizeof curve) == 0 &&
         std::memcmp(sky.data(), other.sky.data(), sizeof sky) == 0;
}

std::span<CurveSun> CurveSunCache::next(const CurveInputs& inputs, int samples, bool& reused) {
  const auto count = static_cast<std::size_t>(samples > 0 ? samples : 0);
  // A drawing with more curves than the last adds an empty slot at the end.
  if (next_ == curves_.size()) curves_.emplace_back();
  Curve& curve = curves_[next_++];
  reused = curve.suns.size() == count && curve.inputs.sameBits(inputs);
  if (!reused) {
    curve.inputs = inputs;
    curve.suns.resize(count);
  }
  return curve.suns;
}

}  // namespace helvor
