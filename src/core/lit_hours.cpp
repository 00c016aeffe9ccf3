#include "core/lit_hours.h"

#include <algorithm>
#include <cmath>

#include "core/sun.h"
#include "core/units.h"

namespace helvor {

namespace {
constexpr double kNoGap = 5.0;  // gap start meaning "no gap": outside (-pi, pi]

// Semi-diurnal arc of a sun at the solstice declination for latitude b; a whole day
// (pi) inside the polar circle, where the sun does not set on the longest day.
double longestSemiArc(double b) {
  return std::acos(std::clamp(-std::fabs(std::tan(b)) * std::tan(sun::kObliquity), -1.0, 1.0));
}

double hourOf(double L, double h) {
  return static_cast<double>(sun::kNoonHours + (L + h) / kRadPerHour);
}

struct HourRange {
  double from = 0;
  double to = 0;
};

// The interval of lit hour angles and the gap inside it (gap.from = kNoGap: none).
struct LitRange {
  HourRange lit;
  HourRange gap{kNoGap, 0};
};

LitRange litRange(double D, double I, double phi) {
  const long double S = sun::kSinObliquity;
  // The equivalent horizontal dial: the latitude at which the plane is horizontal and
  // the hour angle of its meridian.
  const double phiR = std::asin(
      std::clamp(std::cos(I) * std::sin(phi) - std::sin(I) * std::cos(D) * std::cos(phi), -1.0, 1.0));
  const double hR = std::atan2(std::sin(I) * std::sin(D),
                               std::cos(I) * std::cos(phi) + std::sin(I) * std::cos(D) * std::sin(phi));
  const double s3 = std::cos(D) * (std::sin(I) * std::sin(phi) + std::cos(I) * std::cos(D) * std::cos(phi));
  const double t1 = std::atan2(-1.0, std::sin(phi) * std::tan(D));
  const double t2 = std::atan2(1.0, -std::sin(phi) * std::tan(D));
  const HourRange placeDay{arcStart(0, phi), arcEnd(0, phi)};
  const HourRange planeDay{arcStart(hR, phiR), arcEnd(hR, phiR)};
  const HourRange planeNight{planeDay.to, planeDay.from};
  const double cosPhi = std::cos(phi);
  const double cosPhiR = std::cos(phiR);

  LitRange r;
  if (std::fabs(std::sin(D) * cosPhi) >= S) {
    r.lit = hR <= 0 ? HourRange{placeDay.from, planeDay.to} : HourRange{planeDay.from, placeDay.to};
  } else if (phiR * phi >= 0) {
    // Plane and place on the same side of the equator.
    if (cosPhi > S || cosPhiR > S) {
      if (cosPhi <= S || cosPhiR <= S || s3 >= 0) {
        r.lit = std::fabs(phiR) <= std::fabs(phi) ? planeDay : placeDay;
      } else {
        r.lit = placeDay;
        r.gap = planeNight;
      }
    } else {
      r.lit = {-kPi, kPi};  // inside both polar circles: lit at every hour
    }
  } else if (cosPhi > S) {
    if (cosPhiR <= S || s3 >= 0) {
      r.lit = {t1, t2};
    } else if (std::fabs(phi) <= std::fabs(phiR)) {
      r.lit = {t1, t2};
      r.gap = planeNight;
    } else {
      r.lit = placeDay;
      r.gap = {t1, t2};
    }
  } else {
    r.lit = {std::atan2(-std::cos(D) / std::sin(phi), std::sin(D)),
             std::atan2(std::cos(D) / std::sin(phi), -std::sin(D))};
  }
  return r;
}
}  // namespace

double arcStart(double a, double b) {
  return wrapAngle(a - longestSemiArc(b));
}

double arcEnd(double a, double b) {
  return wrapAngle(a + longestSemiArc(b));
}

void litHours(DialState& s, double D, double I, double L, double phi) {
  LitRange r = litRange(D, I, phi);
  if (r.lit.to < r.lit.from) r.lit.to += 2 * kPi;
  // A dial in solar hours carries no longitude or time-zone shift.
  if (s.options.Hvrai.checked) L = 0;
  if (L + r.lit.from < -kPi) L += 2 * kPi;
  s.litHourFrom = hourOf(L, r.lit.from);
  s.litHourTo = hourOf(L, r.lit.to);
  s.litHourFrom2 = 0;
  s.litHourTo2 = 0;
  if (r.gap.from != kNoGap) {
    s.litHourFrom2 = hourOf(L, r.gap.from);
    s.litHourTo2 = hourOf(L, r.gap.to);
  }
}

}  // namespace helvor
