#pragma once
// The plane from many shadow marks: a least-squares fit.  Each mark is the tip of the
// shadow of a gnomon of height g standing perpendicular to the plane at the origin, cast by
// a known sun.  The fit looks for the rotation of the plane (and, on request, the gnomon's
// height) that makes the sum of the squared distances between the marks and the shadow
// tips the plane predicts for their suns the smallest.  It starts from the solution from
// two shadows of the pair of marks whose suns are the furthest apart and improves it by
// damped Gauss-Newton steps: small turns of the plane about the dial's axes.  Pure: no
// state, no message; the solution turns its failures into messages.

#include <array>
#include <vector>

#include "core/matrix3.h"
#include "core/two_shadow_fit.h"

namespace helvor {

// The number of marks a survey takes, the two points of the dialog included.
inline constexpr int kMinSurveyMarks = 2;
inline constexpr int kMaxSurveyMarks = 30;

// One mark: the sun that cast it (clock's hour frame) and where the shadow tip fell (mm).
struct SurveyMark {
  SunPosition sun;
  Point2 tip;
};

struct SurveyInput {
  std::vector<SurveyMark> marks;
  double gnomonHeight = 0;  // as typed, mm
  bool fitHeight = false;   // also fit the gnomon's height
};

// Why no plane was fitted.
enum class SurveyFailure {
  None,
  IdenticalShadows,   // every pair of marks has the same ray to the gnomon tip
  IdenticalInstants,  // every sun of the marks is the same direction
  SunBehindPlane,     // the sun of a mark lights the other side of the best plane
  NoPlane,            // the marks are too far out of proportion for any plane
};

// The parameters of the fit: the three small turns about the dial's x, y and z axes, then
// the gnomon's height when it is fitted.
inline constexpr int kTurnParameters = 3;
inline constexpr int kMaxSurveyParameters = 4;
using SurveyCovariance = std::array<std::array<double, kMaxSurveyParameters>, kMaxSurveyParameters>;

struct SurveyFit {
  SurveyFailure failure = SurveyFailure::None;
  int failingMark = -1;  // the mark behind the plane, from 0
  Matrix3 rotation{};    // hour frame to dial frame
  Orientation orientation;
  double gnomonHeight = 0;
  int parameters = kTurnParameters;
  // (J^T J)^-1 of the residuals' Jacobian at the solution: the covariance of the
  // parameters for marks good to 1 mm in each coordinate.
  SurveyCovariance unitCovariance{};
  std::vector<Point2> residuals;        // observed minus predicted tip, mm, in input order
  double rmsResidual = 0;               // sqrt of the mean squared distance, mm
  int startFirst = 0, startSecond = 1;  // the best-separated pair the fit started from
  double startSunAngle = 0;             // the angle between the suns of that pair
  int iterations = 0;
  bool ok() const { return failure == SurveyFailure::None; }
  double residual(int mark) const;  // distance, mm
};

// The shadow tip of the gnomon's top (height g) for a sun, and whether the sun lights the
// dial's face.
struct PredictedTip {
  bool lit = false;
  Point2 tip;
};
PredictedTip predictedTip(const Matrix3& rotation, double g, const SunPosition& sun);

// A direction of the hour frame given by its hour angle (west positive) and declination.
Vec3 sunDirectionOf(const SunPosition& sun);

// The pair of marks whose suns are the furthest apart among those whose rays differ, and
// that angle; -1 for both marks when every ray is the same.
struct MarkPair {
  int first = -1, second = -1;
  double sunAngle = 0;
};
MarkPair bestSeparatedPair(const std::vector<SurveyMark>& marks, double g);

// The least-squares plane of 2 or more marks.  Two marks are fitted too (the result is the
// solution from two shadows, polished); the dial's solution keeps today's closed form for
// them.
SurveyFit fitSurvey(const SurveyInput& input);

}  // namespace helvor
