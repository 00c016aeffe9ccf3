#include "ui/model/dialog.h"

#include "core/place.h"
#include "core/zone_clock.h"

#include <cmath>
#include <limits>

#include "core/command.h"
#include "core/help_page.h"
#include "core/test_page.h"
#include "core/units.h"
#include "files/file_commands.h"
#include "files/window_title.h"
#include "ui/model/driver.h"
#include "ui/model/fields.h"

namespace helvor {

namespace {

constexpr double kQuartersPerHour = 4.0;
// The most towns the search box lists.
constexpr std::size_t kTownsListed = 20;

// How a field's text is read and shown.
enum class Format {
  Number,       // a plain number
  Size,         // a plain number, a side of the dial's rectangle
  Angle,        // degrees and their sixtieths
  Zone,         // hours and minutes of a time zone
  Date,         // a date, shown in full by the companion label
  Time,         // a clock time, shown with its seconds by the companion label
  TestDegrees,  // test page: decimal degrees, stored in radians
  TestNumber,   // test page: a number stored as typed
  TestZone,     // test page: a whole time zone
  ZoneName,     // the IANA name of a time zone ("Europe/Paris")
  None,         // a text only
};

// The values a number, size or angle field accepts.
struct Range {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool aboveLow = false;  // `low` itself is refused
  double perUnit = 0;     // when not 0: a whole number of 1/perUnit

  bool holds(double v) const {
    if (aboveLow ? v <= low : v < low) return false;
    return v <= high && (perUnit == 0 || std::floor(v * perUnit) == v * perUnit);
  }
};
constexpr Range kAnyValue{};
constexpr Range kPositive{.low = 0, .aboveLow = true};
constexpr Range kLatitude{.low = 0, .high = 90};
constexpr Range kHalfTurn{.low = 0, .high = 180};
constexpr Range kRotation{.low = -180, .high = 180};
constexpr Range kTimeZone{.low = -12, .high = 12, .perUnit = kQuartersPerHour};

// A set of small enumerators (commands, markers).
template <typename E>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> members) {
    for (const E m : members) bits_ |= 1u << static_cast<unsigned>(m);
  }
  constexpr bool contains(E m) const { return (bits_ >> static_cast<unsigned>(m)) & 1u; }

 private:
  unsigned bits_ = 0;
};

// The commands whose result a change of a field makes stale: after one of them, the
// change clears the drawing and the solution.
struct StaleFor {
  bool everyCommand = false;
  EnumSet<Command> commands{};

  bool includes(int lastCommand) const {
    constexpr int kBits = 32;
    return everyCommand ||
           (lastCommand >= 0 && lastCommand < kBits && commands.contains(static_cast<Command>(lastCommand)));
  }
};
constexpr StaleFor kEveryCommand{.everyCommand = true};
// The commands that read the instants of the two observations.
constexpr StaleFor kUsingInstants{.commands = {Command::Solve, Command::Simulate, Command::Complementary}};
// The commands that read the measured shadow positions.
constexpr StaleFor kUsingShadows{.commands = {Command::Solve, Command::Complementary}};
// The commands that draw the dial.
constexpr StaleFor kDrawing{.commands = {Command::Solve, Command::Simulate, Command::Trace}};
// The commands that read the simulated orientation.
constexpr StaleFor kUsingSimulation{.commands = {Command::Simulate, Command::Trace, Command::Complementary}};

using ValueOf = double& (*)(DialState&);
using FlagOf = bool& (*)(DialState&);

// Accessors of a member of the dial state, and of an element of an array member.
template <auto member>
constexpr auto& in(DialState& s) {
  return s.*member;
}
template <auto array, std::size_t i>
constexpr auto& at(DialState& s) {
  return (s.*array)[i];
}

// A field: where it stands, how it reads, what it feeds in the dial state, what it
// accepts and what a change of it makes stale.  Number and angle fields store the number
// read even when it is refused (the flag tells it is unusable); the size fields and the
// date and time fields only an accepted value.
struct FieldInfo {
  const char* name;
  int page;  // -1: below the pages, always shown
  Format format;
  const char* companion = "";  // the companion label, "" for none
  DialogModel::Group group = DialogModel::Group::None;
  ValueOf value = nullptr;                   // the value it feeds (a size feeds the dial's rectangle instead)
  FlagOf flag = nullptr;                     // its validity flag
  bool DialogOptions::*negatedBy = nullptr;  // the radio button that makes the value negative
  Range accepts = kAnyValue;
  EnumSet<Marker> markers{};  // the markers it replaces by the text they stand for
  StaleFor stale{};
  bool keepsTest = false;  // a change keeps the test page's computation
};

using S = DialState;
using G = DialogModel::Group;
using M = Marker;

// In the order of the enumeration.
// clang-format off
constexpr FieldInfo kFields[] = {
    {.name = "Cote", .page = kPageDial, .format = Format::Size, .flag = in<&S::sideSet>,
     .accepts = kPositive, .stale = kEveryCommand},
    {.name = "Coteh", .page = kPageDial, .format = Format::Size, .group = G::Box5, .flag = in<&S::heightSet>,
     .accepts = kPositive, .stale = kEveryCommand},
    {.name = "Cotel", .page = kPageDial, .format = Format::Size, .group = G::Box5, .flag = in<&S::widthSet>,
     .accepts = kPositive, .stale = kEveryCommand},
    {.name = "Gnomon", .page = kPageDial, .format = Format::Number,
     .value = in<&S::gnomonHeight>, .flag = in<&S::gnomonHeightSet>,
     .accepts = kPositive, .stale = kUsingInstants},
    {.name = "Gnomf", .page = kPageDial, .format = Format::Number, .group = G::Box4,
     .value = in<&S::finalGnomonHeight>, .flag = in<&S::finalHeightSet>,
     .accepts = kPositive, .stale = kEveryCommand, .keepsTest = true},
    {.name = "Gnomx", .page = kPageDial, .format = Format::Number, .group = G::Box4,
     .value = in<&S::finalGnomonX>, .flag = in<&S::finalXSet>, .stale = kEveryCommand, .keepsTest = true},
    {.name = "Gnomy", .page = kPageDial, .format = Format::Number, .group = G::Box4,
     .value = in<&S::finalGnomonY>, .flag = in<&S::finalYSet>, .stale = kEveryCommand, .keepsTest = true},
    {.name = "Date1", .page = kPagePoint1, .format = Format::Date, .companion = "Adate1",
     .value = at<&S::instantDate, 1>, .flag = at<&S::dateSet, 1>,
     .markers = {M::Now, M::Point2, M::CurrentInstant}, .stale = kUsingInstants},
    {.name = "Heure1", .page = kPagePoint1, .format = Format::Time, .companion = "Aheure1",
     .value = at<&S::instantTime, 1>, .flag = at<&S::timeSet, 1>,
     .markers = {M::CurrentInstant}, .stale = kUsingInstants},
    {.name = "Mesx1", .page = kPagePoint1, .format = Format::Number,
     .value = at<&S::shadowX, 1>, .flag = at<&S::shadowXSet, 1>, .stale = kUsingShadows},
    {.name = "Mesy1", .page = kPagePoint1, .format = Format::Number,
     .value = at<&S::shadowY, 1>, .flag = at<&S::shadowYSet, 1>, .stale = kUsingShadows},
    {.name = "Date2", .page = kPagePoint2, .format = Format::Date, .companion = "Adate2",
     .value = at<&S::instantDate, 2>, .flag = at<&S::dateSet, 2>,
     .markers = {M::Now, M::Point1, M::CurrentInstant}, .stale = kUsingInstants},
    {.name = "Heure2", .page = kPagePoint2, .format = Format::Time, .companion = "Aheure2",
     .value = at<&S::instantTime, 2>, .flag = at<&S::timeSet, 2>,
     .markers = {M::CurrentInstant}, .stale = kUsingInstants},
    {.name = "Mesx2", .page = kPagePoint2, .format = Format::Number,
     .value = at<&S::shadowX, 2>, .flag = at<&S::shadowXSet, 2>, .stale = kUsingShadows},
    {.name = "Mesy2", .page = kPagePoint2, .format = Format::Number,
     .value = at<&S::shadowY, 2>, .flag = at<&S::shadowYSet, 2>, .stale = kUsingShadows},
    {.name = "Lat", .page = kPagePlace, .format = Format::Angle, .group = G::Box1,
     .value = in<&S::latitude>, .flag = in<&S::latitudeSet>, .negatedBy = &DialogOptions::Sud,
     .accepts = kLatitude, .stale = kEveryCommand},
    {.name = "MiJour", .page = kPagePlace, .format = Format::Time, .companion = "Amijour", .group = G::Box2,
     .value = in<&S::midDayTime>, .flag = in<&S::midDaySet>, .stale = kEveryCommand},
    {.name = "Long", .page = kPagePlace, .format = Format::Angle, .group = G::Box3,
     .value = in<&S::longitude>, .flag = in<&S::longitudeSet>, .negatedBy = &DialogOptions::Est,
     .accepts = kHalfTurn, .stale = kEveryCommand},
    {.name = "FusHor", .page = kPagePlace, .format = Format::Zone, .group = G::Box3,
     .value = in<&S::timeZone>, .flag = in<&S::timeZoneSet>, .accepts = kTimeZone, .stale = kEveryCommand},
    {.name = "Zone", .page = kPagePlace, .format = Format::ZoneName, .companion = "Azone", .group = G::Box3,
     .stale = kEveryCommand},
    {.name = "Dadiur", .page = kPageMisc, .format = Format::Date, .companion = "Adadiur",
     .value = at<&S::instantDate, 3>, .flag = at<&S::dateSet, 3>,
     .markers = {M::Now, M::Point1, M::Point2}, .stale = kDrawing, .keepsTest = true},
    {.name = "Hediur", .page = kPageMisc, .format = Format::Time, .companion = "Ahediur",
     .value = at<&S::instantTime, 3>, .flag = at<&S::timeSet, 3>,
     .markers = {M::Now, M::Point1, M::Point2}, .stale = kDrawing, .keepsTest = true},
    {.name = "DecEd", .page = kPageMisc, .format = Format::Angle, .group = G::Box6,
     .value = in<&S::simDeclination>, .flag = in<&S::simDeclinationSet>, .negatedBy = &DialogOptions::Dest,
     .accepts = kHalfTurn, .stale = kUsingSimulation, .keepsTest = true},
    {.name = "IncEd", .page = kPageMisc, .format = Format::Angle, .group = G::Box6,
     .value = in<&S::simInclination>, .flag = in<&S::simInclinationSet>,
     .accepts = kHalfTurn, .stale = kUsingSimulation, .keepsTest = true},
    {.name = "RotEd", .page = kPageMisc, .format = Format::Angle, .group = G::Box6,
     .value = in<&S::simRotation>, .flag = in<&S::simRotationSet>,
     .accepts = kRotation, .stale = kUsingSimulation, .keepsTest = true},
    {.name = "Carreau", .page = -1, .format = Format::Number,
     .value = in<&S::gridSide>, .flag = in<&S::gridSideSet>,
     .accepts = kPositive, .stale = kDrawing, .keepsTest = true},
    {.name = "NomFic", .page = kPageOption, .format = Format::None},
    {.name = "Edit20", .page = kPageTest, .format = Format::TestDegrees, .value = in<&S::testLongitude>},
    {.name = "Edit21", .page = kPageTest, .format = Format::TestDegrees, .value = in<&S::testLatitude>},
    {.name = "Edit22", .page = kPageTest, .format = Format::TestZone},
    {.name = "Edit23", .page = kPageTest, .format = Format::TestDegrees, .value = in<&S::testDeclination>},
    {.name = "Edit24", .page = kPageTest, .format = Format::TestDegrees, .value = in<&S::testInclination>},
    {.name = "Edit25", .page = kPageTest, .format = Format::TestNumber, .value = in<&S::testDecimals>},
    {.name = "Edit26", .page = kPageTest, .format = Format::TestDegrees, .value = in<&S::testRotation>},
};
// clang-format on
static_assert(std::size(kFields) == static_cast<std::size_t>(Field::Count));

const FieldInfo& info(Field f) {
  return kFields[static_cast<std::size_t>(f)];
}

bool isTestFormat(Format format) {
  return format == Format::TestDegrees || format == Format::TestNumber || format == Format::TestZone;
}

// What the companion label of a date or time field shows for its value: the long date, or
// the time with its seconds.
std::string companionLabel(Format format, double value, const Catalog& catalog) {
  return format == Format::Date ? showLongDate(value, catalog) : showTime(value);
}

// Captions, labels and hints of the dialog in the built-in language.  An edit field's
// caption is the text of the label beside it when that label has no name of its own.
struct CaptionEntry {
  const char* control;
  const char* caption;
  const char* hint;
};
constexpr CaptionEntry kCaptions[] = {
    {"Form2", "Saisies", ""},
    {"TabSheet1", "&Cadran", ""},
    {"TabSheet2", "Point &1", ""},
    {"TabSheet3", "Point &2", ""},
    {"TabSheet4", "&Lieu", ""},
    {"TabSheet5", "&Divers", ""},
    {"TabSheet6", "&Option", ""},
    {"TabSheet7", "&Test", ""},
    {"Label1", "Côté du cadran", ""},
    {"Label43", "Hauteur du gnomon", ""},
    {"Rectg", "Cadran &rectangulaire  ", ""},
    {"Label5", "Hauteur", ""},
    {"Label20", "Largeur", ""},
    {"Hautf", "&Porte-ombre final  ", ""},
    {"Label46", "Hauteur", ""},
    {"Gnomx", "X", ""},
    {"Gnomy", "Y", ""},
    {"Label7", "Date", ""},
    {"Label21", "Date", ""},
    {"Label8", "Heure", ""},
    {"Label22", "Heure", ""},
    {"Date1", "", "Format : jj/mm/aaaa"},
    {"Date2", "", "Format : jj/mm/aaaa"},
    {"Heure1", "", "Format : hh:mm:ss"},
    {"Heure2", "", "Format : hh:mm:ss"},
    {"Mesx1", "X", ""},
    {"Mesy1", "Y", ""},
    {"Mesx2", "X", ""},
    {"Mesy2", "Y", ""},
    {"Limite", "L&imiter le tracé à la partie utile  ", ""},
    {"Label3", "Latitude", ""},
    {"Lat", "", "Format : dd°mm°ss"},
    {"Nord", "&Nord", ""},
    {"Sud", "&Sud", ""},
    {"Mijou", "&Mi-journée  ", ""},
    {"Label4", "Heure à mi-journée", ""},
    {"MiJour", "", "Format : hh:mm"},
    {"Locc", "L&ocalisation complète  ", ""},
    {"Label25", "Longitude", ""},
    {"Long", "", "Format : dd°mm°ss"},
    {"Est", "&Est", ""},
    {"Ouest", "&Ouest", ""},
    {"Label35", "Fuseau horaire", ""},
    {"Label37", "h (mesure du cadran)", ""},
    {"FusHor", "", "Format : hh:mm"},
    {"Zone", "Zone", "Fuseau horaire avec ses heures d'été, par exemple Europe/Paris"},
    {"Ville", "&Ville...", "Chercher une ville : latitude, longitude et fuseau horaire"},
    {"Hvrai", "&Heures solaires  ", ""},
    {"Label16", "Date", ""},
    {"Dadiur", "", "Format : jj/mm/aaaa"},
    {"Outil", "E&phémérides", "Raccourci : Ctrl+J"},
    {"Hediur", "", "Format : hh:mm:ss"},
    {"GroupBox6", "  Simulation  ", ""},
    {"Label17", "Déclinaison", ""},
    {"DecEd", "", "Format : dd°mm°ss"},
    {"Dest", "&Est", ""},
    {"Douest", "&Ouest", ""},
    {"Label39", "Inclinaison", ""},
    {"IncEd", "", "Format : dd°mm°ss"},
    {"Label42", "Rotation", ""},
    {"RotEd", "", "Format : dd°mm°ss"},
    {"Caldir", "&Tracer", "Raccourci : Ctrl+K"},
    {"Simul", "&Simuler", "Raccourci : Ctrl+L"},
    {"Label15", "Carreaux", ""},
    {"Button1", "C&alculer", "Raccourci : Ctrl+M"},
    {"Sequ", "Séquence", ""},
    {"Edit20", "Long:", "Degré décimal, négatif à l'est"},
    {"Edit21", "Lat:", "Degré décimal, négatif au sud"},
    {"Edit22", "Fuseau h", "Négatif vers l'ouest"},
    {"Corref", "Correction réfraction", ""},
    {"Edit23", "Decl:", "Degré décimal, négatif à l'est"},
    {"Edit24", "Incl:", "Degré décimal, vertical = 90"},
    {"Edit25", "Arrondi", "Nombre de parties décimales"},
    {"Edit26", "Rotation", "0: x \"bibi\" vers la droite, 90: vers le bas"},
    {"Pta12h", "Pts à 12h TU", "Déclinaison/EdT calculés à 12h TU"},
    {"Button2", "Calcule", ""},
    {"Button3", "Trace", ""},
};

constexpr const char* kTypeHeureItems[3] = {"Heure de mesure du cadran", "Heure d'été / cadran d'hiver",
                                            "Heure d'hiver / cadran d'été"};

// The targets of the dialog's language table: number, control, and what is replaced.
enum class Target { Caption, Hint, Item };
struct LanguageTarget {
  int number;
  const char* control;
  Target kind;
  int item;
};
constexpr LanguageTarget kLanguageTargets[] = {
    {0, "Form2", Target::Caption, 0},      {1, "TabSheet1", Target::Caption, 0},
    {2, "TabSheet2", Target::Caption, 0},  {3, "TabSheet3", Target::Caption, 0},
    {4, "TabSheet4", Target::Caption, 0},  {5, "TabSheet5", Target::Caption, 0},
    {6, "Label1", Target::Caption, 0},     {7, "Label43", Target::Caption, 0},
    {8, "Rectg", Target::Caption, 0},      {9, "Label5", Target::Caption, 0},
    {10, "Label20", Target::Caption, 0},   {11, "Hautf", Target::Caption, 0},
    {12, "Label46", Target::Caption, 0},   {13, "Label7", Target::Caption, 0},
    {13, "Label21", Target::Caption, 0},   {14, "Label8", Target::Caption, 0},
    {14, "Label22", Target::Caption, 0},   {15, "Limite", Target::Caption, 0},
    {16, "Label3", Target::Caption, 0},    {17, "Nord", Target::Caption, 0},
    {18, "Sud", Target::Caption, 0},       {19, "Mijou", Target::Caption, 0},
    {20, "Label4", Target::Caption, 0},    {21, "Locc", Target::Caption, 0},
    {22, "Label25", Target::Caption, 0},   {23, "Est", Target::Caption, 0},
    {24, "Ouest", Target::Caption, 0},     {25, "Label35", Target::Caption, 0},
    {26, "Label37", Target::Caption, 0},   {27, "Hvrai", Target::Caption, 0},
    {28, "Label16", Target::Caption, 0},   {29, "Outil", Target::Caption, 0},
    {30, "GroupBox6", Target::Caption, 0}, {31, "Label17", Target::Caption, 0},
    {32, "Dest", Target::Caption, 0},      {33, "Douest", Target::Caption, 0},
    {34, "Label39", Target::Caption, 0},   {35, "Label42", Target::Caption, 0},
    {36, "Caldir", Target::Caption, 0},    {37, "Simul", Target::Caption, 0},
    {38, "Label15", Target::Caption, 0},   {39, "Button1", Target::Caption, 0},
    {40, "TypeHeure", Target::Item, 0},    {41, "TypeHeure", Target::Item, 1},
    {42, "TypeHeure", Target::Item, 2},    {43, "Outil", Target::Hint, 0},
    {44, "Caldir", Target::Hint, 0},       {45, "Simul", Target::Hint, 0},
    {46, "Button1", Target::Hint, 0},      {47, "Date1", Target::Hint, 0},
    {47, "Date2", Target::Hint, 0},        {47, "Dadiur", Target::Hint, 0},
    {48, "Lat", Target::Hint, 0},          {48, "Long", Target::Hint, 0},
    {48, "DecEd", Target::Hint, 0},        {48, "IncEd", Target::Hint, 0},
    {48, "RotEd", Target::Hint, 0},        {49, "MiJour", Target::Hint, 0},
    {49, "FusHor", Target::Hint, 0},       {50, "Hediur", Target::Hint, 0},
};

// Check boxes with a click handler, and those without.
struct CheckBoxEntry {
  const char* name;
  Toggle DialogOptions::*toggle;
  void (DialogModel::*click)();
};
constexpr CheckBoxEntry kCheckBoxes[] = {
    {"Rectg", &DialogOptions::Rectg, &DialogModel::RectgClick},
    {"Hautf", &DialogOptions::Hautf, &DialogModel::HautfClick},
    {"Limite", &DialogOptions::Limite, &DialogModel::LimiteClick},
    {"Mijou", &DialogOptions::Mijou, &DialogModel::MijouClick},
    {"Locc", &DialogOptions::Locc, &DialogModel::LoccClick},
    {"Hvrai", &DialogOptions::Hvrai, &DialogModel::HvraiClick},
};
struct PlainCheckEntry {
  const char* name;
  bool DialogOptions::*state;
};
constexpr PlainCheckEntry kPlainChecks[] = {
    {"Corref", &DialogOptions::Corref},
    {"Pta12h", &DialogOptions::Pta12h},
    {"Sequ", &DialogOptions::Sequ},
};

// Radio pairs: the option holds whether the second button is the checked one ... or the
// first, as `firstIsFlag` says.
struct RadioEntry {
  const char* name;
  bool DialogOptions::*flag;
  bool flagWhenChecked;  // the value of the flag while this button is checked
  void (DialogModel::*click)();
  const char* group;
};
constexpr RadioEntry kRadios[] = {
    {"Nord", &DialogOptions::Sud, false, &DialogModel::NordClick, "GroupBox1"},
    {"Sud", &DialogOptions::Sud, true, &DialogModel::SudClick, "GroupBox1"},
    {"Est", &DialogOptions::Est, true, &DialogModel::EstClick, "GroupBox3"},
    {"Ouest", &DialogOptions::Est, false, &DialogModel::OuestClick, "GroupBox3"},
    {"Dest", &DialogOptions::Dest, true, &DialogModel::DestClick, "GroupBox6"},
    {"Douest", &DialogOptions::Dest, false, &DialogModel::DouestClick, "GroupBox6"},
};

template <typename Entry, std::size_t N>
const Entry* findEntry(const Entry (&entries)[N], const std::string& name) {
  for (const Entry& e : entries)
    if (name == e.name) return &e;
  return nullptr;
}

struct ButtonEntry {
  const char* name;
  void (DialogModel::*click)();
};
constexpr ButtonEntry kButtons[] = {
    {"Button1", &DialogModel::Button1Click}, {"Simul", &DialogModel::SimulClick},
    {"Caldir", &DialogModel::CaldirClick},   {"Outil", &DialogModel::OutilClick},
    {"Button2", &DialogModel::Button2Click}, {"Button3", &DialogModel::Button3Click},
    {"Ville", &DialogModel::VilleClick},
};

int groupIndexOfName(const std::string& name) {
  static const char* const kGroups[] = {"GroupBox1", "GroupBox2", "GroupBox3",
                                        "GroupBox4", "GroupBox5", "GroupBox6"};
  for (int i = 0; i < 6; ++i)
    if (name == kGroups[i]) return i;
  return -1;
}

}  // namespace

const char* fieldName(Field f) {
  return f < Field::Count ? info(f).name : "";
}

namespace {

// The field whose name, or companion label, is `name` (the empty name belongs to none).
bool fieldWhere(const char* FieldInfo::*column, const std::string& name, Field& f) {
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    if (!name.empty() && name == kFields[i].*column) {
      f = static_cast<Field>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

bool fieldOfName(const std::string& name, Field& f) {
  return fieldWhere(&FieldInfo::name, name, f);
}

bool fieldOfCompanion(const std::string& label, Field& f) {
  return fieldWhere(&FieldInfo::companion, label, f);
}

DialogModel::DialogModel(Workspace& workspace) : ws_(workspace) {
  groups_.fill(false);
  groupState(Group::Box6) = true;
  groupState(Group::None) = true;
  // The fields of closed groups start in the button-face colour; the latitude field is
  // disabled itself.
  for (std::size_t i = 0; i < edits_.size(); ++i) edits_[i].windowColour = groupOpen(kFields[i].group);
  edit(Field::Lat).enabled = false;
  for (const CaptionEntry& c : kCaptions) {
    if (*c.caption) captions_[c.control] = c.caption;
    if (*c.hint) hints_[c.control] = c.hint;
  }
  for (std::size_t i = 0; i < typeHeureItems_.size(); ++i) typeHeureItems_[i] = kTypeHeureItems[i];
}

// --- Texts and states by name ---

std::string DialogModel::text(const std::string& control) const {
  Field f;
  if (fieldOfName(control, f)) return edit(f).text;
  if (fieldOfCompanion(control, f)) return edit(f).companion;
  return {};
}

void DialogModel::setText(const std::string& control, const std::string& text) {
  Field f;
  if (!fieldOfName(control, f)) return;
  edit(f).text = text;
  edit(f).refusal.clear();
}

std::string DialogModel::refusal(const std::string& control) const {
  Field f;
  return fieldOfName(control, f) ? edit(f).refusal : std::string();
}

void DialogModel::runExit(const std::string& control) {
  Field f;
  if (fieldOfName(control, f))
    exitField(f);
  else if (control == "TypeHeure")
    TypeHeureExit();
}

void DialogModel::enterText(const std::string& control, const std::string& text) {
  setText(control, text);
  runExit(control);
}

bool DialogModel::checked(const std::string& control) const {
  const DialogOptions& o = ws_.state().options;
  if (const auto* c = findEntry(kCheckBoxes, control)) return (o.*(c->toggle)).checked;
  if (const auto* p = findEntry(kPlainChecks, control)) return o.*(p->state);
  if (const auto* r = findEntry(kRadios, control)) return o.*(r->flag) == r->flagWhenChecked;
  return false;
}

void DialogModel::setChecked(const std::string& control, bool state) {
  DialogOptions& o = ws_.state().options;
  if (const auto* c = findEntry(kCheckBoxes, control)) {
    Toggle& t = o.*(c->toggle);
    if (t.checked == state) return;
    t.checked = state;
    (this->*(c->click))();
  } else if (const auto* p = findEntry(kPlainChecks, control)) {
    if (o.*(p->state) == state) return;
    o.*(p->state) = state;
    if (control == "Sequ") SequClick();
  } else if (const auto* r = findEntry(kRadios, control)) {
    // Unchecking a radio button checks the other one of its pair.
    const bool flag = state ? r->flagWhenChecked : !r->flagWhenChecked;
    if (o.*(r->flag) == flag) return;
    o.*(r->flag) = flag;
    const RadioEntry* chosen = r;
    if (!state)
      for (const RadioEntry& other : kRadios)
        if (other.flag == r->flag && &other != r) chosen = &other;
    (this->*(chosen->click))();
  } else {
    return;
  }
  ws_.host().refreshControls();
}

void DialogModel::click(const std::string& control) {
  if (!enabled(control)) return;
  if (findEntry(kCheckBoxes, control) || findEntry(kPlainChecks, control)) {
    // The groups that the user's click opens give back what they held when they closed.
    const bool wasClicking = clicking_;
    clicking_ = true;
    setChecked(control, !checked(control));
    clicking_ = wasClicking;
  } else if (findEntry(kRadios, control)) {
    setChecked(control, true);
  } else if (const auto* b = findEntry(kButtons, control)) {
    (this->*(b->click))();
  }
}

int DialogModel::itemIndex() const {
  return ws_.state().options.TypeHeure;
}

void DialogModel::setItemIndex(int index) {
  ws_.state().options.TypeHeure = index >= 0 && index < static_cast<int>(typeHeureItems_.size()) ? index : -1;
  ws_.host().refreshControls();
}

std::vector<std::string> DialogModel::commentLines() const {
  return memoLines(ws_.comments());
}

const std::string& DialogModel::commentText() const {
  return ws_.comments();
}

void DialogModel::setCommentLines(const std::vector<std::string>& lines) {
  ws_.setComments(joinMemoLines(lines));
}

void DialogModel::setCommentText(std::string text) {
  ws_.setComments(std::move(text));
}

std::vector<std::string> DialogModel::reportLines() const {
  return memoLines(ws_.reportMemo());
}

void DialogModel::showMainWindow() {
  ws_.drawing().showMainWindow();
}

void DialogModel::recompute() {
  if (driver_) driver_->computeAndDraw();
}

void DialogModel::setShadowPosition(int point, const std::string& xText, const std::string& yText) {
  if (point != 1 && point != 2) return;
  const Field x = point == 1 ? Field::Mesx1 : Field::Mesx2;
  const Field y = point == 1 ? Field::Mesy1 : Field::Mesy2;
  edit(x).text = xText;
  exitField(x);
  edit(y).text = yText;
  exitField(y);
}

// --- Appearance ---

bool DialogModel::enabled(const std::string& control) const {
  const DialogOptions& o = ws_.state().options;
  Field f;
  if (fieldOfName(control, f)) return edit(f).enabled && groupOpen(info(f).group);
  if (const auto* c = findEntry(kCheckBoxes, control)) return (o.*(c->toggle)).enabled;
  if (const auto* r = findEntry(kRadios, control)) return groupEnabled(r->group);
  return true;
}

bool DialogModel::windowColour(const std::string& control) const {
  Field f;
  return fieldOfName(control, f) && edit(f).windowColour;
}

bool DialogModel::groupEnabled(const std::string& group) const {
  const int i = groupIndexOfName(group);
  return i >= 0 && groups_[static_cast<std::size_t>(i)];
}

bool DialogModel::pageVisible(int page) const {
  return page >= 0 && page < kPageCount && pageVisible_[static_cast<std::size_t>(page)];
}

// --- Window, page and focus ---

void DialogModel::selectPage(int page) {
  if (pageVisible(page)) activePage_ = page;
}

void DialogModel::show(int page) {
  visible_ = true;
  active_ = true;
  hasBeenShown_ = true;
  ++frontRequests_;
  selectPage(page);
  ws_.host().showDialog(page);
}

void DialogModel::focus(const std::string& control) {
  Field f;
  if (fieldOfName(control, f)) focus(f);
}

void DialogModel::focus(Field f) {
  const int page = info(f).page;
  if (!active_ || (page >= 0 && page != activePage_)) return;
  focused_ = info(f).name;
  ws_.host().focusControl(focused_);
}

int DialogModel::helpContext() const {
  using namespace help;
  constexpr help::Page kPageHelp[kPageCount] = {Preparation, ShadowMarks, ShadowMarks, Place,
                                                Ephemerides, DataEntry,   DataEntry};
  static const std::pair<const char*, help::Page> kControlHelp[] = {
      {"Carreau", Grid},      {"Hautf", FinalCaster}, {"Gnomf", FinalCaster}, {"Gnomx", FinalCaster},
      {"Gnomy", FinalCaster}, {"DecEd", Simulation},  {"IncEd", Simulation},  {"RotEd", Simulation},
      {"Dest", Simulation},   {"Douest", Simulation}, {"Caldir", Simulation}, {"Simul", Simulation},
  };
  for (const auto& [control, page] : kControlHelp)
    if (focused_ == control) return page;
  return pageVisible(activePage_) ? kPageHelp[activePage_] : help::DataEntry;
}

// --- Captions ---

std::string DialogModel::caption(const std::string& control) const {
  const auto it = captions_.find(control);
  return it == captions_.end() ? std::string() : it->second;
}

std::string DialogModel::hint(const std::string& control) const {
  const auto it = hints_.find(control);
  return it == hints_.end() ? std::string() : it->second;
}

std::string DialogModel::typeHeureItem(int index) const {
  return index >= 0 && index < static_cast<int>(typeHeureItems_.size())
             ? typeHeureItems_[static_cast<std::size_t>(index)]
             : std::string();
}

void DialogModel::setLanguageText(int number, const std::string& value) {
  for (const LanguageTarget& t : kLanguageTargets) {
    if (t.number != number) continue;
    switch (t.kind) {
      case Target::Caption:
        captions_[t.control] = value;
        break;
      case Target::Hint:
        hints_[t.control] = value;
        break;
      case Target::Item:
        typeHeureItems_[static_cast<std::size_t>(t.item)] = value;
        break;
    }
  }
}

std::vector<int> DialogModel::languageTextNumbers() {
  std::vector<int> numbers;
  for (const LanguageTarget& t : kLanguageTargets)
    if (numbers.empty() || numbers.back() != t.number) numbers.push_back(t.number);
  return numbers;
}

// --- Whole-dialog queries ---

bool DialogModel::hasInformation(bool withTest) const {
  return helvor::hasInformation(ws_.dial(), *this, withTest);
}

void DialogModel::enableTestPages() {
  ws_.state().mapMode = true;
  pageVisible_[kPageOption] = true;
  pageVisible_[kPageTest] = true;
}

// --- Field handlers ---

bool* DialogModel::flagOf(Field f) {
  const FlagOf flag = info(f).flag;
  return flag ? &flag(ws_.state()) : nullptr;
}

// The value a field feeds, as the change test compares it.  The size fields feed the
// dial rectangle: the height its height, the side and the width its width.
double DialogModel::storedValue(Field f) {
  DialState& s = ws_.state();
  if (const ValueOf value = info(f).value) return value(s);
  return f == Field::Coteh ? s.dialYMax - s.dialYMin : s.dialXMax - s.dialXMin;
}

void DialogModel::store(Field f, double v, bool accepted) {
  DialState& s = ws_.state();
  const FieldInfo& fi = info(f);
  const bool keepsRefused =
      fi.format == Format::Number || fi.format == Format::Angle || fi.format == Format::Zone;
  if (!accepted && !keepsRefused) return;
  switch (f) {
    case Field::Cote:  // the side makes the dial a square
      return s.setSquare(v);
    case Field::Coteh:
      return s.setHeight(v);
    case Field::Cotel:
      return s.setWidth(v);
    default:
      break;
  }
  fi.value(s) = fi.negatedBy && s.options.*fi.negatedBy ? -v : v;
  // Without a final shadow-caster of its own, the gnomon is the final one.
  if (f == Field::Gnomon && accepted && !s.options.Hautf.checked) s.finalGnomonHeight = v;
}

// A coordinate of the final shadow-caster's foot, as the size checks see it: a refused
// coordinate (flag cleared) is no foot.
double DialogModel::footCoordinate(bool isX) const {
  const DialState& s = ws_.state();
  if (isX) return s.finalXSet ? s.finalGnomonX : 0;
  return s.finalYSet ? s.finalGnomonY : 0;
}

// The gnomon-foot check of a size or foot field; shows the error box when the foot falls
// off the dial.
bool DialogModel::footFits(Field f, double v) {
  const DialState& s = ws_.state();
  const DialogOptions& o = s.options;
  bool inside = true;
  switch (f) {
    case Field::Cote:
      inside = std::fabs(footCoordinate(true)) <= v / 2 && std::fabs(footCoordinate(false)) <= v / 2;
      break;
    case Field::Coteh:
      inside = std::fabs(footCoordinate(false)) <= v / 2;
      break;
    case Field::Cotel:
      inside = std::fabs(footCoordinate(true)) <= v / 2;
      break;
    case Field::Gnomx:
      if (o.Rectg.checked ? s.widthSet : s.sideSet) inside = std::fabs(v) <= s.dialXMax;
      break;
    case Field::Gnomy:
      if (o.Rectg.checked ? s.heightSet : s.sideSet) inside = std::fabs(v) <= s.dialYMax;
      break;
    default:
      break;
  }
  if (!inside) ws_.dial().errorBox(ws_.dial().catalog.dialogMessage(), help::FinalCaster);
  return inside;
}

bool DialogModel::accepts(Field f, double v) {
  return info(f).accepts.holds(v) && footFits(f, v);
}

bool DialogModel::keepTest() const {
  return ws_.state().testComputed;
}

void DialogModel::notifyChange(Field f) {
  const DialState& s = ws_.state();
  const FieldInfo& fi = info(f);
  bool clear = fi.stale.includes(s.lastCommand);
  // The gnomon is the final shadow-caster that a trace draws, unless it has one of its own.
  if (f == Field::Gnomon)
    clear = clear || (s.lastCommand == commandNumber(Command::Trace) && !s.options.Hautf.checked);
  ws_.fieldChanged(fi.keepsTest && keepTest(), clear);
  if (fi.format == Format::Size && *flagOf(f)) ws_.drawing().fitDrawing();
}

// A marker the field knows is replaced by the text it stands for.
bool DialogModel::replaceMarker(Field f) {
  const Marker m = markerOf(edit(f).text);
  if (!info(f).markers.contains(m)) return false;
  const bool isDate = info(f).format == Format::Date;
  switch (m) {
    case Marker::Now: {
      const double now = ws_.host().nowLocal();
      edit(f).text = isDate ? showDate(std::floor(now), ws_.dial().catalog) : showTime(now - std::floor(now));
      break;
    }
    case Marker::Point1:
      edit(f).text = edit(isDate ? Field::Date1 : Field::Heure1).text;
      break;
    case Marker::Point2:
      edit(f).text = edit(isDate ? Field::Date2 : Field::Heure2).text;
      break;
    case Marker::CurrentInstant:
      edit(f).text = edit(isDate ? Field::Dadiur : Field::Hediur).text;
      break;
    case Marker::None:
      return false;
  }
  return true;
}

void DialogModel::showStepValue(Field f, double value) {
  if (f >= Field::Count) return;
  const FieldInfo& fi = info(f);
  const Catalog& catalog = ws_.dial().catalog;
  EditState& e = edit(f);
  switch (fi.format) {
    case Format::Date:
      e.text = showDate(value, catalog);
      break;
    case Format::Time:
      e.text = showTime(value);
      break;
    default:
      e.text = showNumber(value);
      break;
  }
  if (*fi.companion) e.companion = companionLabel(fi.format, value, catalog);
  e.refusal.clear();
  if (bool* flag = flagOf(f)) *flag = true;
}

void DialogModel::exitField(Field f) {
  if (f >= Field::Count) return;
  runHandler(f, 0);
  ws_.host().refreshControls();
}

// One run of a field's handler.  A marker is replaced once and the handler runs again on
// the copied text; a copied text that is itself a marker then reads as an invalid text,
// which ends any chain of markers.
void DialogModel::runHandler(Field f, int run) {
  const FieldInfo& fi = info(f);
  if (isTestFormat(fi.format)) return testFieldExit(f);
  if (fi.format == Format::ZoneName) return zoneFieldExit();
  bool* flag = flagOf(f);
  if (!flag) return;
  if (run == 0 && replaceMarker(f)) return runHandler(f, run + 1);

  EditState& e = edit(f);
  const std::string typed = e.text;
  const double oldValue = storedValue(f);
  const bool oldFlag = *flag;
  double value = 0;
  bool accepted = false;
  std::string label;
  switch (fi.format) {
    case Format::Number:
    case Format::Size: {
      const NumberReading r = readPlainNumber(e.text);
      value = r.value;
      accepted = r.ok && accepts(f, value);
      break;
    }
    case Format::Angle:
    case Format::Zone: {
      const SexagesimalReading r =
          parseSexagesimal(e.text, fi.format == Format::Angle ? kDegreeSign : kHourSeparator);
      value = r.value;
      accepted = !r.failed && accepts(f, value);
      break;
    }
    case Format::Date:
    case Format::Time: {
      const Catalog& catalog = ws_.dial().catalog;
      const std::optional<double> read =
          fi.format == Format::Date ? readDate(e.text, catalog, ws_.host().nowLocal()) : readTime(e.text);
      if (read) {
        value = *read;
        accepted = true;
        label = companionLabel(fi.format, value, catalog);
      }
      break;
    }
    default:
      return;
  }
  if (!accepted) e.text.clear();
  if (*fi.companion) e.companion = accepted ? label : std::string();
  noteRefusal(f, typed, accepted);
  store(f, value, accepted);
  *flag = !e.text.empty();
  const bool changed = inputChanged(oldValue, oldFlag, storedValue(f), *flag);
  if (changed && f == Field::FusHor) leaveZoneForFixedOffset();
  if (changed && instantOf(f) != 0) readInstantByZone(instantOf(f));
  if (changed) notifyChange(f);
}

// The instant (1 to 3) whose date or clock time a field holds; 0 for any other field.
int DialogModel::instantOf(Field f) {
  switch (f) {
    case Field::Date1:
    case Field::Heure1:
      return 1;
    case Field::Date2:
    case Field::Heure2:
      return 2;
    case Field::Dadiur:
    case Field::Hediur:
      return 3;
    default:
      return 0;
  }
}

// The named time zone: the dial's offset and its instants' clocks follow the zone's rules.
// A name the system's database does not know is refused; an empty one goes back to the
// fixed offset alone.
void DialogModel::zoneFieldExit() {
  DialState& s = ws_.state();
  EditState& e = edit(Field::Zone);
  const std::string typed = e.text;
  const PlaceServices* places = ws_.host().places();
  const bool known = !typed.empty() && places && places->knowsZone(typed);
  if (!known) e.text.clear();
  noteRefusal(Field::Zone, typed, known);
  const std::string zone = known ? typed : std::string();
  if (zone == s.zoneName) return;
  s.zoneName = zone;
  s.clockLater = {};
  followZone();
  notifyChange(Field::Zone);
}

// A fixed offset typed over the zone's: the zone is left, its clocks no longer apply.
void DialogModel::leaveZoneForFixedOffset() {
  DialState& s = ws_.state();
  if (s.zoneName.empty()) return;
  s.zoneName.clear();
  edit(Field::Zone).text.clear();
  followZone();
}

// The zone's clocks on the instants' dates: the standard offset in "Fuseau horaire", and
// beside each clock time the offset it was read with.  Without a zone, the instants read
// with the fixed offset and their labels show the time alone.
void DialogModel::followZone() {
  DialState& s = ws_.state();
  const PlaceServices* places = ws_.host().places();
  ZoneClockReading reading;
  if (s.zoneName.empty() || !places) {
    s.markClockShift = {};
    if (!s.zoneName.empty() || edit(Field::Zone).companion.size()) s.clockOffset = 0;
  } else {
    reading = followZoneClock(s, *places, ws_.host().nowLocal());
    if (reading.zoneKnown) edit(Field::FusHor).text = showZoneHours(s.timeZone);
  }
  edit(Field::Zone).companion = reading.zoneKnown ? utcOffsetText(s.timeZone) : std::string();
  for (const Field f : {Field::Heure1, Field::Heure2, Field::Hediur}) {
    const int i = instantOf(f);
    EditState& e = edit(f);
    if (!s.timeSet[static_cast<std::size_t>(i)]) continue;
    e.companion = showTime(s.instantTime[static_cast<std::size_t>(i)]);
    if (const auto& clock = reading.instant[static_cast<std::size_t>(i)])
      e.companion += " (" + zoneClockLabel(*clock, s.clockLater[static_cast<std::size_t>(i)]) + ")";
  }
}

// "heure d'été, UTC+2" or "heure d'hiver, UTC+1": the clock an instant was read with.
std::string DialogModel::zoneClockLabel(const ClockReading& clock, bool later) const {
  const bool second = clock.kind == ClockTimeKind::Repeated && later;
  const double offset = second ? clock.laterOffset : clock.offset;
  const bool summer = second ? false : clock.summer;
  const Catalog& catalog = ws_.dial().catalog;
  return formatMessage(catalog.message(summer ? Msg::SummerClock : Msg::WinterClock), utcOffsetText(offset));
}

// A date or clock time just typed, read by the zone: a time that occurs twice that day
// asks which of the two was meant.
void DialogModel::readInstantByZone(int i) {
  DialState& s = ws_.state();
  const PlaceServices* places = ws_.host().places();
  const auto k = static_cast<std::size_t>(i);
  s.clockLater[k] = false;
  if (s.zoneName.empty() || !places) return;
  if (s.dateSet[k] && s.timeSet[k]) {
    const auto clock = places->readClock(s.zoneName, s.instantDate[k] + s.instantTime[k]);
    if (clock && clock->kind == ClockTimeKind::Repeated) {
      const std::string question =
          formatMessage(ws_.dial().catalog.message(Msg::RepeatedClockTime), s.zoneName);
      const std::string caption = ws_.dial().catalog.message(Msg::RepeatedClockTimeCaption);
      s.clockLater[k] = ws_.host().messageBox(caption, question, MsgIcon::Confirmation, MsgButtons::YesNo,
                                              help::Place) == MsgResult::No;
    }
  }
  followZone();
}

// A text refused is said beside the field with an example of what the field accepts; an
// accepted or empty text says nothing.
void DialogModel::noteRefusal(Field f, const std::string& typed, bool accepted) {
  EditState& e = edit(f);
  if (accepted || typed.empty()) {
    e.refusal.clear();
    return;
  }
  const Catalog& catalog = ws_.dial().catalog;
  std::string example;
  switch (info(f).format) {
    case Format::Number:
    case Format::Size:
      example = numberExample(catalog);
      break;
    case Format::Angle:
      example = kAngleExample;
      break;
    case Format::Zone:
      example = kZoneExample;
      break;
    case Format::Date:
      example = dateExample(catalog);
      break;
    case Format::Time:
      example = kTimeExample;
      break;
    case Format::TestZone:
    case Format::TestNumber:
      example = kWholeExample;
      break;
    case Format::TestDegrees:
      example = decimalDegreesExample(catalog);
      break;
    case Format::ZoneName:
      example = kZoneNameExample;
      break;
    case Format::None:
      break;
  }
  e.refusal = refusalNotice(typed, example, catalog);
}

// Test page: decimal degrees stored in radians, a whole time zone, the rounding as typed.
// An unreadable text empties the field and stores 0.
void DialogModel::testFieldExit(Field f) {
  DialState& s = ws_.state();
  EditState& e = edit(f);
  const FieldInfo& fi = info(f);
  const std::string typed = e.text;
  if (fi.format == Format::TestZone) {
    const auto zone = readWholeNumber(e.text);
    if (!zone) e.text.clear();
    noteRefusal(f, typed, zone.has_value());
    s.testTimeZone = zone.value_or(0);
    return;
  }
  const NumberReading r = readPlainNumber(e.text);
  if (!r.ok) e.text.clear();
  noteRefusal(f, typed, r.ok);
  const double v = r.ok ? r.value : 0;
  fi.value(s) = fi.format == Format::TestDegrees ? v * kRadiansPerDegree : v;
}

void DialogModel::TypeHeureExit() {
  DialState& s = ws_.state();
  const double old = s.clockOffset;
  switch (s.options.TypeHeure) {
    case 0:
      s.clockOffset = 0;
      break;
    case 1:
      s.clockOffset = -1.0 / kHoursPerDay;
      break;
    case 2:
      s.clockOffset = 1.0 / kHoursPerDay;
      break;
    default:  // no item selected: the selection follows the value
      s.options.TypeHeure = s.clockOffset == 0 ? 0 : (s.clockOffset < 0 ? 1 : 2);
      break;
  }
  if (s.clockOffset != old) ws_.fieldChanged(keepTest(), kDrawing.includes(s.lastCommand));
  ws_.host().refreshControls();
}

// --- Option check boxes ---

void DialogModel::setFieldOpen(Field f, bool open) {
  edit(f).enabled = open;
  edit(f).windowColour = open;
}

// A field closed with its group keeps its text (and the side of its angle) for the user's
// next opening of the group.
void DialogModel::keepAndClear(Field f) {
  EditState& e = edit(f);
  e.kept = e.text;
  const DialogOptions& o = ws_.state().options;
  e.keptOtherSide = (f == Field::Lat && o.Sud) || (f == Field::Long && !o.Est);
  clearField(f);
}

// The text a field kept when its group closed comes back when the user opens the group
// again, read as if typed; a group opened by the program starts empty.
void DialogModel::giveBack(Field f) {
  EditState& e = edit(f);
  if (!clicking_ || e.kept.empty()) return;
  if (f == Field::Lat) setChecked(e.keptOtherSide ? "Sud" : "Nord", true);
  if (f == Field::Long) setChecked(e.keptOtherSide ? "Ouest" : "Est", true);
  e.text = e.kept;
  e.kept.clear();
  runHandler(f, 0);
}

void DialogModel::forgetClosedValues() {
  for (EditState& e : edits_) e.kept.clear();
  survey_.showMarks();
}

void DialogModel::clearField(Field f) {
  edit(f).text.clear();
  edit(f).refusal.clear();
  if (bool* flag = flagOf(f)) *flag = false;
  edit(f).windowColour = false;
}

void DialogModel::RectgClick() {
  DialState& s = ws_.state();
  if (s.options.Rectg.checked) {
    groupState(Group::Box5) = true;
    setFieldOpen(Field::Coteh, true);
    setFieldOpen(Field::Cotel, true);
    if (s.sideSet) {
      edit(Field::Coteh).text = showNumber(s.dialYMax - s.dialYMin);
      s.heightSet = true;
      edit(Field::Cotel).text = showNumber(s.dialXMax - s.dialXMin);
      s.widthSet = true;
      edit(Field::Cote).text.clear();
      s.sideSet = false;
    }
    setFieldOpen(Field::Cote, false);
    focus(Field::Coteh);
  } else {
    setFieldOpen(Field::Cote, true);
    const double height = s.dialYMax - s.dialYMin;
    const double width = s.dialXMax - s.dialXMin;
    if (height == width && s.heightSet && s.widthSet) {
      edit(Field::Cote).text = showNumber(width);
      s.sideSet = true;
    } else {
      // The dial becomes the square of its width.
      s.dialYMin = s.dialXMin;
      s.dialYMax = s.dialXMax;
      ws_.fieldChanged(false, true);
      ws_.drawing().fitDrawing();
    }
    clearField(Field::Coteh);
    clearField(Field::Cotel);
    groupState(Group::Box5) = false;
    focus(Field::Cote);
  }
}

void DialogModel::HautfClick() {
  DialState& s = ws_.state();
  if (s.options.Hautf.checked) {
    groupState(Group::Box4) = true;
    for (const Field f : {Field::Gnomf, Field::Gnomx, Field::Gnomy}) setFieldOpen(f, true);
    if (s.gnomonHeightSet) {
      edit(Field::Gnomf).text = showNumber(s.gnomonHeight);
      s.finalGnomonHeight = s.gnomonHeight;
      s.finalHeightSet = true;
    }
    edit(Field::Gnomx).text = "0";
    s.finalXSet = true;
    edit(Field::Gnomy).text = "0";
    s.finalYSet = true;
    for (const Field f : {Field::Gnomf, Field::Gnomx, Field::Gnomy}) giveBack(f);
    focus(Field::Gnomf);
  } else {
    if (s.finalGnomonHeight != s.gnomonHeight || s.finalGnomonX != 0 || s.finalGnomonY != 0)
      ws_.fieldChanged(keepTest(), true);
    // The final shadow-caster is the gnomon again.
    s.finalGnomonHeight = s.gnomonHeight;
    s.finalGnomonX = 0;
    s.finalGnomonY = 0;
    for (const Field f : {Field::Gnomf, Field::Gnomx, Field::Gnomy}) keepAndClear(f);
    groupState(Group::Box4) = false;
  }
}

void DialogModel::LimiteClick() {
  DialState& s = ws_.state();
  DialogOptions& o = s.options;
  if (o.Limite.checked) {
    s.display.Horizon1.enabled = true;
    groupState(Group::Box1) = true;
    setFieldOpen(Field::Lat, true);
    giveBack(Field::Lat);
    focus(Field::Lat);
    o.Mijou.enabled = true;
    o.Locc.enabled = true;
    if (o.Hvrai.checked) setChecked("Locc", true);
  } else {
    s.display.Horizon1.enabled = false;
    keepAndClear(Field::Lat);
    setChecked("Nord", true);
    setChecked("Mijou", false);
    o.Mijou.enabled = false;
    setChecked("Locc", false);
    o.Locc.enabled = false;
    groupState(Group::Box1) = false;
    edit(Field::Lat).enabled = false;
  }
  ws_.fieldChanged(false, true);
}

void DialogModel::MijouClick() {
  DialState& s = ws_.state();
  if (s.options.Mijou.checked) {
    groupState(Group::Box2) = true;
    setFieldOpen(Field::MiJour, true);
    giveBack(Field::MiJour);
    focus(Field::MiJour);
    if (s.options.Locc.checked)
      setChecked("Locc", false);
    else
      ws_.fieldChanged(false, true);
    s.display.Refrac1.enabled = true;
  } else {
    s.display.Refrac1.enabled = false;
    keepAndClear(Field::MiJour);
    edit(Field::MiJour).companion.clear();
    groupState(Group::Box2) = false;
    ws_.fieldChanged(false, true);
  }
}

// The longitude and time zone group serves both the complete location and the solar
// hours: it opens with the first of the two and closes with the last.
void DialogModel::openLongitudeGroup() {
  groupState(Group::Box3) = true;
  setFieldOpen(Field::Long, true);
  setFieldOpen(Field::FusHor, true);
  setFieldOpen(Field::Zone, true);
  giveBack(Field::Long);
  giveBack(Field::FusHor);
  giveBack(Field::Zone);
  focus(Field::Long);
}

void DialogModel::closeLongitudeGroup() {
  keepAndClear(Field::Long);
  setChecked("Est", true);
  keepAndClear(Field::FusHor);
  keepAndClear(Field::Zone);
  if (!ws_.state().zoneName.empty()) {
    ws_.state().zoneName.clear();
    followZone();
  }
  groupState(Group::Box3) = false;
}

void DialogModel::LoccClick() {
  DialState& s = ws_.state();
  const DialogOptions& o = s.options;
  if (o.Locc.checked) {
    if (!o.Hvrai.checked) openLongitudeGroup();
    if (o.Mijou.checked)
      setChecked("Mijou", false);
    else
      ws_.fieldChanged(false, true);
    s.display.Refrac1.enabled = true;
  } else {
    s.display.Refrac1.enabled = false;
    if (!o.Hvrai.checked) closeLongitudeGroup();
    ws_.fieldChanged(false, true);
  }
}

void DialogModel::HvraiClick() {
  DialState& s = ws_.state();
  const DialogOptions& o = s.options;
  if (o.Hvrai.checked) {
    if (!o.Locc.checked) {
      openLongitudeGroup();
      if (o.Limite.checked && !o.Mijou.checked) setChecked("Locc", true);
    }
    ws_.fieldChanged(false, kDrawing.includes(s.lastCommand));
    // The analemma halves carry no meaning on a dial of solar hours.
    s.display.HiverPrintemps1.enabled = false;
    s.display.EteAutomne1.enabled = false;
  } else {
    s.display.HiverPrintemps1.enabled = true;
    s.display.EteAutomne1.enabled = true;
    if (!o.Locc.checked) closeLongitudeGroup();
    ws_.fieldChanged(false, kDrawing.includes(s.lastCommand));
  }
}

// --- Radio buttons: the sign of the value follows the choice; the texts stay ---

void DialogModel::signChanged(double& value, double newValue, bool keep, bool clear) {
  if (newValue == value) return;
  value = newValue;
  ws_.fieldChanged(keep, clear);
}

void DialogModel::NordClick() {
  DialState& s = ws_.state();
  signChanged(s.latitude, std::fabs(s.latitude), false, true);
}

void DialogModel::SudClick() {
  DialState& s = ws_.state();
  signChanged(s.latitude, -std::fabs(s.latitude), false, true);
}

void DialogModel::EstClick() {
  DialState& s = ws_.state();
  signChanged(s.longitude, -std::fabs(s.longitude), false, true);
}

void DialogModel::OuestClick() {
  DialState& s = ws_.state();
  signChanged(s.longitude, std::fabs(s.longitude), false, true);
}

void DialogModel::DestClick() {
  DialState& s = ws_.state();
  signChanged(s.simDeclination, -std::fabs(s.simDeclination), keepTest(),
              kUsingSimulation.includes(s.lastCommand));
}

void DialogModel::DouestClick() {
  DialState& s = ws_.state();
  signChanged(s.simDeclination, std::fabs(s.simDeclination), keepTest(),
              kUsingSimulation.includes(s.lastCommand));
}

void DialogModel::SequClick() {
  if (!ws_.state().options.Sequ) sequenceCounter_ = 0;
}

// --- Buttons ---

void DialogModel::Button1Click() {
  FormDeactivate();
  if (driver_) driver_->runCommand(Command::Solve);
}

void DialogModel::SimulClick() {
  if (driver_) driver_->runCommand(Command::Simulate);
}

void DialogModel::CaldirClick() {
  if (driver_) driver_->runCommand(Command::Trace);
}

void DialogModel::OutilClick() {
  ws_.engine().ephemerisBox();
}

namespace {
// "2 138 551": a population with its thousands apart.
std::string groupedThousands(unsigned n) {
  std::string digits = std::to_string(n);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), " ");
  return digits;
}
}  // namespace

std::vector<TownChoice> DialogModel::townsNamed(std::string_view text) const {
  const PlaceServices* places = ws_.host().places();
  std::vector<TownChoice> choices;
  if (!places) return choices;
  const Catalog& catalog = ws_.dial().catalog;
  for (Town& town : places->findTowns(text, kTownsListed)) {
    std::string row = town.name;
    for (const std::string* part : {&town.region, &town.country})
      if (!part->empty()) row += ", " + *part;
    row += " \xE2\x80\x94 " +
           formatMessage(catalog.message(Msg::Inhabitants), groupedThousands(town.population));
    choices.push_back({std::move(town), std::move(row)});
  }
  return choices;
}

void DialogModel::VilleClick() {
  const std::string& title = ws_.dial().catalog.message(Msg::TownSearchTitle);
  if (const auto town =
          ws_.host().townSearchDialog(title, [this](std::string_view text) { return townsNamed(text); }))
    chooseTown(*town);
}

void DialogModel::chooseTown(const Town& town) {
  const DialogOptions& o = ws_.state().options;
  setChecked("Sud", town.latitude < 0);
  enterText("Lat", showSexagesimal(town.latitude));
  if (!o.Locc.checked && !o.Hvrai.checked) setChecked("Locc", true);
  setChecked("Ouest", town.longitude < 0);
  enterText("Long", showSexagesimal(town.longitude));
  enterText("Zone", town.zone);
  ws_.host().refreshControls();
}

void DialogModel::Button2Click() {
  DialState& s = ws_.state();
  if (!s.dialSizeKnown() || !s.gnomonHeightSet) {
    ws_.host().showMessage(test_page::kGiveMeasuringGeometry);
    return;
  }
  const int written = ws_.engine().testShadows();
  if (s.options.Limite.checked) copyTestPlace();
  if (written == 2) s.testComputed = true;
}

// The test place typed into the place fields that "Limiter" opened, each field then left.
void DialogModel::copyTestPlace() {
  const DialogOptions& o = ws_.state().options;
  const TestPlace place = testPlace(ws_.state());
  enterText("Lat", showNumber(place.latitudeDegrees));
  setChecked(place.south ? "Sud" : "Nord", true);
  if (o.Mijou.checked) enterText("MiJour", showTime(place.midDayTime));
  if (o.Locc.checked) {
    enterText("Long", showNumber(place.longitudeDegrees));
    setChecked(place.east ? "Est" : "Ouest", true);
    enterText("FusHor", std::to_string(place.timeZone));
  }
}

void DialogModel::Button3Click() {
  DialState& s = ws_.state();
  const bool casterKnown =
      s.options.Hautf.checked ? s.finalHeightSet && s.finalXSet && s.finalYSet : s.gnomonHeightSet;
  if (!s.dialSizeKnown() || !casterKnown) {
    ws_.host().showMessage(test_page::kGiveDialGeometry);
    return;
  }
  testLitHours(s);
  ws_.engine().testDraw();
  // The lit hours are now the test plane's: a redraw must solve the dial again.
  s.solutionValid = false;
}

// --- Window events ---

void DialogModel::FormDeactivate() {
  Field f;
  if (fieldOfName(focused_, f))
    exitField(f);
  else if (focused_ == "TypeHeure")
    TypeHeureExit();
}

void DialogModel::FormCreate() {
  const Catalog& catalog = ws_.dial().catalog;
  enterText("Dadiur", newDialDateText(catalog));
  ws_.state().options.TypeHeure = 0;
  TypeHeureExit();
  enterText("Hediur", kNewDialTime);
  enterText("Carreau", kNewDialGridSide);
  ws_.state().modified = false;
  ws_.host().setTitle(windowTitle(catalog, false, ""));
  activePage_ = kPageDial;
}

}  // namespace helvor
