#include "core/two_shadow_fit.h"

#include <algorithm>
#include <cmath>

#include "core/sun.h"

namespace helvor {

ShadowMarks scaledMarks(const ShadowMarks& marks) {
  ShadowMarks r = marks;
  const double largest =
      std::max({std::fabs(r.g), std::fabs(r.x1), std::fabs(r.y1), std::fabs(r.x2), std::fabs(r.y2)});
  if (largest > 0 && std::isfinite(largest)) {
    int exponent = 0;
    std::frexp(largest, &exponent);
    for (double* v : {&r.g, &r.x1, &r.y1, &r.x2, &r.y2}) *v = std::ldexp(*v, -exponent);
  }
  return r;
}

double rayAngle(const ShadowMarks& m) {
  const double g = m.g;
  const double r1 = std::sqrt(g * g + m.y1 * m.y1 + m.x1 * m.x1);
  const double r2 = std::sqrt(g * g + m.y2 * m.y2 + m.x2 * m.x2);
  const double c = (g * g + m.y2 * m.y1 + m.x2 * m.x1) / r1 / r2;
  return c < 1 ? safeAcos(c) : 0;
}

double sunAngle(const SunPosition& sun1, const SunPosition& sun2) {
  return safeAcos(std::sin(sun1.declination) * std::sin(sun2.declination) +
                  std::cos(sun2.hourAngle - sun1.hourAngle) * std::cos(sun1.declination) *
                      std::cos(sun2.declination));
}

Orientation fitOrientation(const ShadowMarks& m, double A, double B, const SunPosition& sun1,
                           const SunPosition& sun2) {
  const double g = m.g;
  const double r1 = std::sqrt(g * g + m.y1 * m.y1 + m.x1 * m.x1);
  const double r2 = std::sqrt(g * g + m.y2 * m.y2 + m.x2 * m.x2);

  // The first ray turned by half the disagreement within the plane of the two rays.
  const double k = std::sin((B - A) / 2) * r1 / (r2 * std::sin((A + B) / 2));
  const Vec3 w{k * m.x2 - m.x1, k * m.y2 - m.y1, (1 - k) * g};

  // Provisional orientation, from the dial side: the frame of the sun pair onto the
  // frame of the ray pair.
  const double rayPairSine = r1 * r2 * std::sin(A);
  Orientation provisional;
  provisional.alpha = std::atan2(((m.x1 - m.x2) * w.x + (m.y1 - m.y2) * w.y) * g / rayPairSine, w.z);
  provisional.beta = safeAcos((m.y1 * m.x2 - m.y2 * m.x1) / rayPairSine);
  provisional.gamma = std::atan2(m.x2 - m.x1, m.y2 - m.y1);

  // North celestial pole in the sun-pair frame, then in the dial frame.
  const double sinB = std::sin(B);
  const Vec3 pole{std::sin(sun1.declination),
                  (std::sin(sun1.declination) * std::cos(B) - std::sin(sun2.declination)) / sinB,
                  std::cos(sun1.declination) * std::cos(sun2.declination) *
                      std::sin(sun2.hourAngle - sun1.hourAngle) / sinB};
  const Vec3 p = dialFromHour(provisional, pole);

  Orientation solved;
  if (std::hypot(p.x, p.y) >= kPerpendicular) {
    solved.gamma = std::atan2(p.y, -p.x);
    solved.beta = safeAcos(p.z);
    solved.alpha =
        std::atan2(w.y * p.x - p.y * w.x, w.z - (w.x * p.x + w.y * p.y + w.z * p.z) * p.z) - sun1.hourAngle;
  } else if (p.z > 0) {
    // The pole stands perpendicular to the plane: an equatorial dial, facing north.
    solved.beta = 0;
    solved.gamma = std::atan2(-w.y, w.x) - sun1.hourAngle;
  } else {
    // Equatorial, facing the south celestial pole.
    solved.beta = kPi;
    solved.gamma = std::atan2(w.y, -w.x) + sun1.hourAngle;
  }
  return solved;
}

}  // namespace helvor
