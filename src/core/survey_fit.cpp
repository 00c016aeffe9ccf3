#include "core/survey_fit.h"

#include <cmath>
#include <limits>

namespace helvor {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Damping of the Gauss-Newton steps: the start, its bounds, and the factor by which a
// refused step raises it and an accepted one lowers it.
constexpr double kFirstDamping = 1e-6;
constexpr double kLeastDamping = 1e-15;
constexpr double kMostDamping = 1e8;
constexpr double kDampingFactor = 10;
constexpr int kMostIterations = 200;
// A step under this (radians, or a fraction of the gnomon's height) changes nothing a user
// can see: the plane is found.
constexpr double kSmallestStep = 1e-13;

using Vector = std::array<double, kMaxSurveyParameters>;
using Matrix = SurveyCovariance;

// The plane being fitted.
struct Estimate {
  Matrix3 rotation{};
  double g = 0;
};

// The normal equations of the fit at an estimate: J^T J and J^T r, and the sum of the
// squared distances.
struct NormalEquations {
  Matrix jtj{};
  Vector jtr{};
  double cost = 0;
  int unlitMark = -1;
};

// The derivatives of the predicted tip with respect to the parameters: the turns about
// the dial's axes (the direction v moves by e_k x v), then the gnomon's height.
void tipDerivatives(const Vec3& v, double g, std::array<Point2, kMaxSurveyParameters>& d) {
  const Vec3 moved[kTurnParameters] = {{0, -v.z, v.y}, {v.z, 0, -v.x}, {-v.y, v.x, 0}};
  const double zz = v.z * v.z;
  for (int k = 0; k < kTurnParameters; ++k) {
    const Vec3& dv = moved[k];
    d[k] = {-g * (dv.x * v.z - v.x * dv.z) / zz, -g * (dv.y * v.z - v.y * dv.z) / zz};
  }
  d[kTurnParameters] = {-v.x / v.z, -v.y / v.z};
}

NormalEquations normalEquations(const SurveyInput& input, const Estimate& e, int n) {
  NormalEquations eq;
  std::array<Point2, kMaxSurveyParameters> d{};
  for (std::size_t i = 0; i < input.marks.size(); ++i) {
    const SurveyMark& mark = input.marks[i];
    const Vec3 v = applied(e.rotation, sunDirectionOf(mark.sun));
    if (!(v.z > 0)) {
      eq.unlitMark = static_cast<int>(i);
      eq.cost = kInfinity;
      return eq;
    }
    const Point2 predicted{-e.g * v.x / v.z, -e.g * v.y / v.z};
    const Point2 r = minus(mark.tip, predicted);
    eq.cost += dot(r, r);
    tipDerivatives(v, e.g, d);
    for (int a = 0; a < n; ++a) {
      eq.jtr[a] += dot(d[a], r);
      for (int b = 0; b <= a; ++b) eq.jtj[a][b] += dot(d[a], d[b]);
    }
  }
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) eq.jtj[a][b] = eq.jtj[b][a];
  if (!std::isfinite(eq.cost)) eq.cost = kInfinity;
  return eq;
}

double costAt(const SurveyInput& input, const Estimate& e) {
  if (!(e.g > 0)) return kInfinity;
  double cost = 0;
  for (const SurveyMark& mark : input.marks) {
    const PredictedTip p = predictedTip(e.rotation, e.g, mark.sun);
    if (!p.lit) return kInfinity;
    const Point2 r = minus(mark.tip, p.tip);
    cost += dot(r, r);
  }
  return std::isfinite(cost) ? cost : kInfinity;
}

// The lower triangle L of a symmetric positive definite matrix, L L^T = A; false when A
// is not positive definite to working precision.
bool cholesky(const Matrix& a, int n, Matrix& l) {
  l = {};
  for (int j = 0; j < n; ++j) {
    double diagonal = a[j][j];
    for (int k = 0; k < j; ++k) diagonal -= l[j][k] * l[j][k];
    if (!(diagonal > a[j][j] * 1e-14) || !std::isfinite(diagonal)) return false;
    l[j][j] = std::sqrt(diagonal);
    for (int i = j + 1; i < n; ++i) {
      double v = a[i][j];
      for (int k = 0; k < j; ++k) v -= l[i][k] * l[j][k];
      l[i][j] = v / l[j][j];
    }
  }
  return true;
}

Vector choleskySolve(const Matrix& l, int n, const Vector& b) {
  Vector y{};
  for (int i = 0; i < n; ++i) {
    double v = b[i];
    for (int k = 0; k < i; ++k) v -= l[i][k] * y[k];
    y[i] = v / l[i][i];
  }
  Vector x{};
  for (int i = n - 1; i >= 0; --i) {
    double v = y[i];
    for (int k = i + 1; k < n; ++k) v -= l[k][i] * x[k];
    x[i] = v / l[i][i];
  }
  return x;
}

// (J^T J)^-1, or every entry infinite when the marks do not pin the parameters down.
Matrix inverse(const Matrix& a, int n) {
  Matrix l{};
  Matrix r{};
  if (!cholesky(a, n, l)) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) r[i][j] = kInfinity;
    return r;
  }
  for (int j = 0; j < n; ++j) {
    Vector unitColumn{};
    unitColumn[j] = 1;
    const Vector column = choleskySolve(l, n, unitColumn);
    for (int i = 0; i < n; ++i) r[i][j] = column[i];
  }
  return r;
}

Estimate stepped(const Estimate& e, const Vector& step, int n) {
  Estimate next;
  next.rotation = matrixProduct(axisTurn({step[0], step[1], step[2]}), e.rotation);
  next.g = n > kTurnParameters ? e.g + step[kTurnParameters] : e.g;
  return next;
}

bool smallStep(const Vector& step, int n, double g) {
  const double turn = std::sqrt(step[0] * step[0] + step[1] * step[1] + step[2] * step[2]);
  return turn <= kSmallestStep &&
         (n == kTurnParameters || std::fabs(step[kTurnParameters]) <= kSmallestStep * g);
}

// Levenberg-Marquardt: Gauss-Newton steps, damped towards the steepest descent while they
// do not lower the sum of squares.
Estimate leastSquares(const SurveyInput& input, Estimate e, int n, int& iterations) {
  NormalEquations eq = normalEquations(input, e, n);
  double damping = kFirstDamping;
  for (iterations = 0; iterations < kMostIterations && damping <= kMostDamping; ++iterations) {
    Matrix damped = eq.jtj;
    for (int a = 0; a < n; ++a) damped[a][a] += damping * eq.jtj[a][a];
    Matrix l{};
    if (!cholesky(damped, n, l)) {
      damping *= kDampingFactor;
      continue;
    }
    const Vector step = choleskySolve(l, n, eq.jtr);
    const Estimate trial = stepped(e, step, n);
    if (costAt(input, trial) <= eq.cost) {
      e = trial;
      eq = normalEquations(input, e, n);
      damping = std::max(damping / kDampingFactor, kLeastDamping);
      if (smallStep(step, n, e.g)) break;
    } else {
      damping *= kDampingFactor;
    }
  }
  return e;
}

}  // namespace

double SurveyFit::residual(int mark) const {
  const Point2 r = residuals[static_cast<std::size_t>(mark)];
  return std::hypot(r.x, r.y);
}

Vec3 sunDirectionOf(const SunPosition& sun) {
  return {std::cos(sun.declination) * std::cos(sun.hourAngle),
          -std::cos(sun.declination) * std::sin(sun.hourAngle), std::sin(sun.declination)};
}

PredictedTip predictedTip(const Matrix3& rotation, double g, const SunPosition& sun) {
  const Vec3 v = applied(rotation, sunDirectionOf(sun));
  PredictedTip p;
  p.lit = v.z > 0;
  if (p.lit) p.tip = {-g * v.x / v.z, -g * v.y / v.z};
  return p;
}

MarkPair bestSeparatedPair(const std::vector<SurveyMark>& marks, double g) {
  MarkPair best;
  const int count = static_cast<int>(marks.size());
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j) {
      const ShadowMarks pair =
          scaledMarks({g, marks[i].tip.x, marks[i].tip.y, marks[j].tip.x, marks[j].tip.y});
      if (!(rayAngle(pair) > kIdenticalDirections)) continue;
      const double B = sunAngle(marks[i].sun, marks[j].sun);
      if (best.first < 0 || B > best.sunAngle) best = {i, j, B};
    }
  return best;
}

SurveyFit fitSurvey(const SurveyInput& input) {
  SurveyFit fit;
  fit.parameters = input.fitHeight ? kMaxSurveyParameters : kTurnParameters;
  const MarkPair pair = bestSeparatedPair(input.marks, input.gnomonHeight);
  if (pair.first < 0) {
    fit.failure = SurveyFailure::IdenticalShadows;
    return fit;
  }
  fit.startFirst = pair.first;
  fit.startSecond = pair.second;
  fit.startSunAngle = pair.sunAngle;
  if (!(pair.sunAngle > kIdenticalDirections)) {
    fit.failure = SurveyFailure::IdenticalInstants;
    return fit;
  }

  // The solution from the two shadows of that pair.
  const SurveyMark& a = input.marks[static_cast<std::size_t>(pair.first)];
  const SurveyMark& b = input.marks[static_cast<std::size_t>(pair.second)];
  const ShadowMarks scaled = scaledMarks({input.gnomonHeight, a.tip.x, a.tip.y, b.tip.x, b.tip.y});
  const Orientation start = fitOrientation(scaled, rayAngle(scaled), pair.sunAngle, a.sun, b.sun);
  if (!start.finite()) {
    fit.failure = SurveyFailure::NoPlane;
    return fit;
  }

  Estimate e{orientationMatrix(start), input.gnomonHeight};
  const NormalEquations first = normalEquations(input, e, fit.parameters);
  if (first.unlitMark >= 0) {
    fit.failure = SurveyFailure::SunBehindPlane;
    fit.failingMark = first.unlitMark;
    return fit;
  }
  if (!std::isfinite(first.cost)) {
    fit.failure = SurveyFailure::NoPlane;
    return fit;
  }
  e = leastSquares(input, e, fit.parameters, fit.iterations);

  const NormalEquations last = normalEquations(input, e, fit.parameters);
  fit.rotation = e.rotation;
  fit.orientation = matrixOrientation(e.rotation);
  fit.gnomonHeight = e.g;
  fit.unitCovariance = inverse(last.jtj, fit.parameters);
  for (const SurveyMark& mark : input.marks)
    fit.residuals.push_back(minus(mark.tip, predictedTip(e.rotation, e.g, mark.sun).tip));
  fit.rmsResidual = std::sqrt(last.cost / static_cast<double>(input.marks.size()));
  if (!fit.orientation.finite() || !std::isfinite(fit.rmsResidual)) fit.failure = SurveyFailure::NoPlane;
  return fit;
}

}  // namespace helvor
