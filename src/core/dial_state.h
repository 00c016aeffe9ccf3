#pragma once
// The one record of a sundial design: what the user entered (geometry, two shadow
// observations, place and time, simulated orientation, the current instant), the
// validity flag of each input, the option states of the dialog and the display options
// of the menus, the last compute command, and the results of the last solution.
//
// Lengths are millimetres in the dial frame (origin at the gnomon foot, x to the right,
// y up, z along the gnomon); entered angles are degrees, results radians; dates are day
// numbers (days since 1899-12-30, time of day as a fraction); clock times are fractions
// of a day; the time zone is in hours, east positive.  Arrays of the three instants and
// the two observations are indexed from 1, as the dialog numbers them; index 0 is unused.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/rotation.h"
#include "core/vectors.h"

namespace helvor {

// A check box, radio button or menu item: its tick and whether it can be used.
struct Toggle {
  bool checked = false;
  bool enabled = true;
  // A display option counts only while its item is both ticked and enabled.
  bool on() const { return checked && enabled; }
};

// Option controls of the data-entry dialog, mirrored here so that the engine reads them
// without a window.  The names are those of the controls.
struct DialogOptions {
  Toggle Rectg;                // rectangular dial (height and width)
  Toggle Hautf;                // final shadow-caster with its own height and foot
  Toggle Limite;               // limit the drawing to the useful part
  Toggle Mijou{false, false};  // the mid-day time is given
  Toggle Locc{false, false};   // complete location: longitude and time zone
  Toggle Hvrai;                // dial in solar hours
  bool Sud = false;            // radio pair Nord/Sud: latitude south
  bool Est = true;             // radio pair Est/Ouest: longitude east
  bool Dest = true;            // radio pair Dest/Douest: plane declination east
  int TypeHeure = 0;           // item index of the clock-type combo box, -1 none
  bool Corref = false;         // test page: refraction correction
  bool Pta12h = false;         // test page: declination and equation at 12 h UT
  bool Sequ = false;           // option page: save an image at each keyboard step
};

// The step of the azimuth and height lines, whole degrees: 10 unless chosen, the menus
// offer 5, 10, 15 and 30; any step from 1 to 90 is taken.
inline constexpr int kDefaultLineStep = 10;
inline constexpr int kMinLineStep = 1;
inline constexpr int kMaxLineStep = 90;
constexpr bool acceptsLineStep(int degrees) {
  return degrees >= kMinLineStep && degrees <= kMaxLineStep;
}

// A date of the owner's choosing ("Anniversaire" on 14 June), drawn as a date arc like
// the current date's, with its name as the label.  The year is the current instant's.
struct ChosenDate {
  int day = 1;       // 1 to 31, within the month (29 February taken)
  int month = 1;     // 1 to 12
  std::string name;  // at most kChosenDateNameLength characters, may be empty
  friend bool operator==(const ChosenDate&, const ChosenDate&) = default;
};
inline constexpr std::size_t kMaxChosenDates = 6;
inline constexpr std::size_t kChosenDateNameLength = 20;

// Display options: the check marks of the main window's menu items.
struct DisplayOptions {
  Toggle Lighor1{true, true};        // hour lines
  Toggle LhLim;                      // hour lines limited to their useful part
  Toggle HiverPrintemps1;            // analemma half January-June
  Toggle EteAutomne1;                // analemma half July-December
  Toggle MenDat;                     // arc of the current date
  Toggle HiverPrintemps2;            // month arcs January-June
  Toggle EteAutomne2;                // month arcs July-December
  Toggle N2points1;                  // the two observation points
  Toggle Axes1;                      // axes
  Toggle Carreaux1;                  // grid
  Toggle Horizon1{false, false};     // horizon line (enabled while Limite is on)
  Toggle Refrac1{false, false};      // refraction (enabled while Mijou or Locc is on)
  Toggle Ombre1;                     // shadow at the current instant
  Toggle Visible1{true, true};       // shadow-caster profile
  Toggle Style1{true, true};         // the shadow-caster is a polar style ...
  Toggle Gnomon1;                    // ... or a straight gnomon
  Toggle Demi, Quart, N10min;        // hour subdivisions
  Toggle SgEqu, SgSol, SgTou;        // sign arcs
  Toggle TjsVisible1;                // desktop dial kept on top
  Toggle RegleEchelle1{true, true};  // the scale check on true-size drawings (not saved with the dial)
  int hourDivisions = 1;             // hour lines per hour: 1, 2, 4 or 6
  int signArcs = 0;                  // 0 none, 1 equinoctial, 2 solstices, 3 both, 7 all

  // The older hour systems and the lines of the sun's direction and height.
  Toggle Italiques1;      // Italian hours: n hours after the previous sunset
  Toggle Babyloniennes1;  // Babylonian hours: n hours after the day's sunrise
  Toggle Temporaires1;    // temporary hours: the day from sunrise to sunset in twelve
  Toggle HeuresEte1;      // summer-time numbers: a second set one hour later (legal time)
  Toggle Azimut1;         // azimuth lines, every `azimuthStep` degrees
  Toggle Hauteur1;        // height lines (almucantars), every `heightStep` degrees
  int azimuthStep = kDefaultLineStep;
  int heightStep = kDefaultLineStep;

  // The refraction option as the drawing reads it.
  bool refraction() const { return Refrac1.on(); }
};

// The marking accuracy the user works to, in mm, when none is chosen.
inline constexpr double kDefaultMarkingAccuracy = 1;

// How good a dial solved from two shadows is: the largest changes of the solution when
// each shadow coordinate and the gnomon height are moved by the marking accuracy.
enum class AccuracyWarning { None, Poor, Useless };
struct DialAccuracy {
  bool computed = false;
  double sunAngle = 0;          // radians between the two sun directions
  double markingAccuracy = 0;   // mm
  double declinationError = 0;  // radians, reduced declination of the plane
  double inclinationError = 0;  // radians, reduced inclination of the plane
  double timeError = 0;         // radians of hour angle read on the dial
  double edgeError = 0;         // mm, hour lines at the dial's edge
  double smallerSide = 0;       // mm
  AccuracyWarning warning = AccuracyWarning::None;

  // More than two marks: the least-squares survey.  The errors above are then standard
  // errors (one standard deviation) from the fit's covariance, and the sun angle is the
  // widest between two marks.
  int markCount = 2;
  double declination = 0, inclination = 0, rotation = 0;  // radians: the plane as the report gives it
  bool heightFitted = false;
  double gnomonHeight = 0;        // mm, fitted
  double heightError = 0;         // mm, standard error of the fitted height
  double rmsResidual = 0;         // mm
  std::vector<double> residuals;  // mm, one per mark in the order of the points
  std::vector<bool> flagged;      // residual above three times the marking accuracy
  int largestMark = -1;           // the mark of the largest residual, from 0
  // The fit without the flagged mark of the largest residual, when one is flagged.
  struct WithoutMark {
    bool offered = false;
    int mark = -1;                            // from 0
    double declination = 0, inclination = 0;  // radians, reduced
    double rmsResidual = 0;                   // mm
  } withoutFlagged;
  bool survey() const { return markCount > 2; }
};

// The further marks a dial can hold: 30 marks in all, points 1 and 2 included.
inline constexpr int kMaxFurtherMarks = 28;

// A date (day number) and a clock time (fraction of a day).
struct ClockInstant {
  double date = 0;
  double dayFraction = 0;
};

// A date and clock time read on a clock `shift` hours ahead of the dial's standard clock
// (summer time), as the standard clock reads them.
ClockInstant onStandardClock(double date, double dayFraction, double shift);

// A shadow mark beyond the dialog's two points: date and clock time as the points have
// them, and where the tip of the shadow fell (mm); each with its validity flag.  With a
// named time zone, its clock runs `clockShift` hours ahead of the zone's standard time on
// its date (its summer time), as the points' clocks do.
struct FurtherMark {
  double date = 0, time = 0, x = 0, y = 0;
  bool dateSet = false, timeSet = false, xSet = false, ySet = false;
  double clockShift = 0;
  bool complete() const { return dateSet && timeSet && xSet && ySet; }
  ClockInstant standardInstant() const { return onStandardClock(date, time, clockShift); }
};

struct DialState {
  // Geometry of the dial; the rectangle is always symmetric about the gnomon foot.
  double dialXMin = -50, dialXMax = 50, dialYMin = -50, dialYMax = 50;
  double gnomonHeight = 0;
  double finalGnomonHeight = 0;
  double finalGnomonX = 0, finalGnomonY = 0;

  // Observations 1 and 2 and the current instant 3.
  std::array<double, 4> instantDate{};
  std::array<double, 4> instantTime{};
  std::array<double, 3> shadowX{}, shadowY{};
  // The marks after points 1 and 2 (at most 28), and whether the survey also fits the
  // gnomon's height.
  std::vector<FurtherMark> furtherMarks;
  bool fitGnomonHeight = false;

  // Place and time.
  double latitude = 0;     // degrees, north positive
  double longitude = 0;    // degrees, west positive
  double timeZone = 0;     // hours, east positive, a multiple of 0.25
  double midDayTime = 0;   // clock time of the mean sun's meridian transit
  double clockOffset = 0;  // days: 0, -1/24 or +1/24 added to the current instant's clock time
  // The IANA time zone whose legal clock read the instants ("Europe/Paris"); empty: the
  // fixed offset timeZone alone.  With a zone, timeZone is its standard offset, each mark's
  // clock runs markClockShift hours ahead of it (its summer time) and clockOffset follows
  // the current instant's date.
  std::string zoneName;
  std::array<double, 3> markClockShift{};
  // clockOffset and the clock type were set by the zone's rules (not chosen by hand): leaving
  // the zone puts them back to the standard clock.
  bool clockOffsetByZone = false;
  // A clock time that occurs twice (summer time ending) is its second occurrence.
  std::array<bool, 4> clockLater{};
  double gridSide = 0;  // mm

  // Simulated orientation, degrees.
  double simDeclination = 0, simInclination = 0, simRotation = 0;

  // Test page values (angles in radians).
  double testLongitude = 0, testLatitude = 0;
  int testTimeZone = 0;
  double testDeclination = 0, testInclination = 0, testRotation = 0;
  double testDecimals = 0;

  // Validity flags.
  bool sideSet = false, heightSet = false, widthSet = false;
  bool gnomonHeightSet = false, finalHeightSet = false, finalXSet = false, finalYSet = false;
  std::array<bool, 4> dateSet{}, timeSet{};
  std::array<bool, 3> shadowXSet{}, shadowYSet{};
  bool latitudeSet = false, longitudeSet = false, timeZoneSet = false, midDaySet = false;
  bool gridSideSet = false;
  bool simDeclinationSet = false, simInclinationSet = false, simRotationSet = false;

  // Commands and status.
  int lastCommand = 1;
  bool modified = false;
  bool solutionValid = false;
  bool mapMode = false;
  bool testComputed = false;
  std::string currentFileName;
  bool drawingFocused = false;
  bool desktopMode = false;

  // Results of the solution.
  double orientAlpha = 0, orientBeta = 0, orientGamma = 0;
  Vec3 zenithVec{0, 0, 1};
  double litHourFrom = 0, litHourTo = 0, litHourFrom2 = 0, litHourTo2 = 0;
  // Sections 0 to 9, then the accuracy of a dial solved from two shadows, then the lines
  // of the older hour systems, of the sun's direction and height and the chosen dates.
  std::array<std::string, 12> reportSection;
  DialAccuracy accuracy;
  // mm: how well the user marks a shadow tip and measures the gnomon.
  double markingAccuracy = kDefaultMarkingAccuracy;

  DialogOptions options;
  DisplayOptions display;
  // Dates of the owner's choosing, at most kMaxChosenDates, drawn as date arcs.
  std::vector<ChosenDate> chosenDates;

  // Sets the rectangle from a square side or from a height and a width.
  void setSquare(double side);
  void setHeight(double height);
  void setWidth(double width);
  // The dial's size is given: its side, or its height and width for a rectangular dial.
  bool dialSizeKnown() const { return options.Rectg.checked ? heightSet && widthSet : sideSet; }
  // The point (mm) lies on the dial rectangle, edges included.
  bool onDial(double x, double y) const {
    return !(x < dialXMin || x > dialXMax || y < dialYMin || y > dialYMax);
  }
  // The solved orientation as one value.
  Orientation orientation() const { return {orientAlpha, orientBeta, orientGamma}; }
  // The offset (hours east) of the clock that read instant i.
  double clockZoneOf(int i) const {
    return i == 3 ? timeZone - clockOffset * 24 : timeZone + markClockShift[static_cast<std::size_t>(i)];
  }
  // Mark i's date and clock time as the dial's standard clock reads them.
  ClockInstant markOnStandardClock(int i) const;
  // Complete location or mid-day given: the sun is taken with refraction.
  bool placeRefracts() const { return options.Mijou.checked || options.Locc.checked; }
};

}  // namespace helvor
