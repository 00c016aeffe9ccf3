#pragma once
// How good a dial solved from two shadow marks is, and when to mark the second shadow.
//
// The quality of the two-shadow solution is set by the angle between the two sun
// directions: the closer they are, the more a marking error turns the plane.  The dial is
// solved again with each shadow coordinate and the gnomon height moved by plus and minus
// the user's marking accuracy; the largest changes of the plane's reduced declination and
// inclination, of the time read on the dial and of the hour lines where they reach the
// dial's edge say what the marks are worth.  An edge error above 2 % of the dial's smaller
// side makes a poor dial, above 10 % a useless one; a time error above 5 minutes makes a
// poor dial, above 15 minutes a useless one.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog.h"
#include "core/dial.h"
#include "core/survey_fit.h"
#include "core/two_shadow_fit.h"

namespace helvor {

// Edge errors, as fractions of the dial's smaller side, above which the dial is poor and
// useless.
inline constexpr double kPoorEdgeFraction = 0.02;
inline constexpr double kUselessEdgeFraction = 0.10;
// Time errors, in minutes, above which the dial is poor and useless whatever its edge error.
inline constexpr double kPoorTimeMinutes = 5;
inline constexpr double kUselessTimeMinutes = 15;
// A survey whose suns all lie within this angle of each other (radians, 5 degrees) turns the
// plane about them on lever arms too short to trust: a useless dial, whatever its errors.
inline constexpr double kCloseSurveySuns = 0.0872664625997164788;

// The largest marking accuracy accepted, in mm (the one used when none is chosen is
// `kDefaultMarkingAccuracy`).
inline constexpr double kMaxMarkingAccuracy = 50;
// A marking accuracy written as a decimal number of millimetres ("0.5", "0,5"), above 0 and at
// most `kMaxMarkingAccuracy`; nothing otherwise.
std::optional<double> readMarkingAccuracy(std::string_view text);

// The place the plane's declination and inclination refer to: the latitude and the hour
// angle of the place's meridian in the clock's hour frame (radians).  Without a place, the
// plane is described as the horizontal dial it is equivalent to.
struct ReferencePlace {
  bool known = false;
  double latitude = 0;
  double meridian = 0;
};

// What the hour lines are drawn from: the tip of the shadow-caster in the dial frame, the
// dial's edges and the place.
struct DialGeometry {
  Vec3 nodus;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  ReferencePlace place;
};
// The geometry of the dial in the state; `placeMeridian` is the hour angle of the place's
// meridian used by the solution (0 without a place).
DialGeometry dialGeometry(const DialState& s, double placeMeridian);

// Two marks with the suns that cast them, on a dial.
struct MarkingSetup {
  ShadowMarks marks;
  SunPosition sun1, sun2;
  DialGeometry dial;
};

// The accuracy of the dial solved as `solved` from the setup, for marks good to
// `markingAccuracy` mm.  A moved mark that no longer gives a plane makes the dial useless.
DialAccuracy dialAccuracy(const MarkingSetup& setup, const Orientation& solved, double markingAccuracy);

// The accuracy of a dial fitted to more than two marks: the standard errors of the reduced
// declination, inclination and fitted gnomon height from the fit's covariance scaled by the
// marking accuracy, the time and dial-edge errors they imply (the largest over the hour
// lines' ends at the edge), the residuals, and the marks whose residual exceeds three times
// the marking accuracy.  `nodusOnGnomon`: the hour lines are drawn from the measuring
// gnomon's tip, which moves with a fitted height.
DialAccuracy surveyAccuracy(const SurveyFit& fit, const DialGeometry& dial, bool nodusOnGnomon,
                            double markingAccuracy);
// The residuals of the fit's marks, the mark of the largest and the flags of those above
// three times the accuracy's marking accuracy, into `a`.
void takeMarkResiduals(DialAccuracy& a, const SurveyFit& fit);
// The plane fitted again without one mark, as the report offers it: its reduced declination
// and inclination (relative to the same place as `fit`) and its RMS residual.
DialAccuracy::WithoutMark fitWithoutMark(const SurveyFit& fit, const SurveyFit& refit, int mark,
                                         const DialGeometry& dial);

// The warning level of an edge error on a dial whose smaller side is `smallerSide`, and of
// a time error (radians of hour angle); the dial's level is the worse of the two.
AccuracyWarning edgeWarning(double edgeError, double smallerSide);
AccuracyWarning timeWarning(double timeError);
AccuracyWarning accuracyWarning(double edgeError, double smallerSide, double timeError);

// The last section of the report: the angle between the two sun directions, the marking
// accuracy, the four errors and, for a poor or useless dial, a warning line.
std::string accuracySection(const Catalog& catalog, const DialAccuracy& accuracy);
// The warning lines of the accuracy section of a poor or useless dial: what makes it so.
std::string accuracyWarningText(const Catalog& catalog, const DialAccuracy& accuracy);
// The report's line of a mark (from 0) flagged by the survey's fit: "point 5 : 4.2 mm,
// probablement mal relevé", with its line break.
std::string flaggedMarkLine(const Catalog& catalog, const DialAccuracy& accuracy, int mark);
// The text of the warning box shown after drawing a useless dial.
std::string uselessDialWarning(const Catalog& catalog, const DialAccuracy& accuracy);
// Shows that box (caption and text from the catalog, warning icon, OK) for a useless dial.
void warnUselessDial(const Dial& dial);

// ---- Advice before marking ----

// The predicted edge error of a second mark taken some hours after the first, the same
// day; not possible when the sun is down, the plane is not lit or the shadow falls off
// the dial at either instant.
struct SeparationAdvice {
  double hours = 0;
  bool possible = false;
  DialAccuracy accuracy;
};

struct MarkingAdvice {
  bool planeKnown = false;  // false: neither a solution nor a complete simulation to plan with
  double date = 0;          // day of the marks
  double firstTime = 0;     // clock time of the first mark, fraction of day
  bool firstPossible = false;
  double markingAccuracy = 0;
  double smallerSide = 0;
  std::vector<SeparationAdvice> table;  // 1, 2, 4 and 6 hours
  bool earliestFound = false;
  double earliestTime = 0;  // clock time of the earliest good second mark
  DialAccuracy earliest;
};

// Separations of the advice table, in hours.
inline constexpr double kAdviceSeparations[] = {1, 2, 4, 6};
// Step of the search for the earliest good second mark, in minutes.
inline constexpr int kAdviceStepMinutes = 5;

// Advice for the plane of the dial (the current solution, or else the simulated plane at a
// complete place) and the first mark: point 1 when its date and time are given, else the
// current instant.
MarkingAdvice markingAdvice(Dial& dial);
// The advice as the batch tool writes it.
std::string adviceText(const Catalog& catalog, const MarkingAdvice& advice);

// The advice as its window shows it: a title, the first mark and the marking accuracy
// above a table of one row per separation (the separation, the predicted error at the
// dial's edge or why it is impossible, the warning of a poor or useless dial), and the
// earliest good second mark below.
struct AdviceTable {
  std::string title;
  std::string above;
  std::array<std::string, 3> columns;
  std::vector<std::array<std::string, 3>> rows;
  std::string below;
};
AdviceTable adviceTable(const Catalog& catalog, const MarkingAdvice& advice);
// The error box of advice asked for a dial whose plane is unknown: what to give.
void refuseAdviceWithoutPlane(const Dial& dial);

}  // namespace helvor
