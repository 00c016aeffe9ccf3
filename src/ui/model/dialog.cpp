#include "ui/model/dialog.h"

#include <cmath>
#include <numbers>

#include "core/test_page.h"
#include "files/file_commands.h"
#include "files/window_title.h"
#include "ui/model/driver.h"
#include "ui/model/fields.h"

namespace helvor {

namespace {

constexpr double kHalf = 2.0;
constexpr double kHoursPerDay = 24.0;
constexpr double kQuartersPerHour = 4.0;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr int kFootHelp = 8;

enum class Format { Number, Angle, Zone, Date, Time, Test, None };

struct FieldInfo {
  const char* name;
  int page;  // -1: below the pages, always shown
  Format format;
  const char* companion;  // the companion label, "" for none
};

// In the order of the enumeration.
constexpr FieldInfo kFields[] = {
    {"Cote", kPageDial, Format::Number, ""},
    {"Coteh", kPageDial, Format::Number, ""},
    {"Cotel", kPageDial, Format::Number, ""},
    {"Gnomon", kPageDial, Format::Number, ""},
    {"Gnomf", kPageDial, Format::Number, ""},
    {"Gnomx", kPageDial, Format::Number, ""},
    {"Gnomy", kPageDial, Format::Number, ""},
    {"Date1", kPagePoint1, Format::Date, "Adate1"},
    {"Heure1", kPagePoint1, Format::Time, "Aheure1"},
    {"Mesx1", kPagePoint1, Format::Number, ""},
    {"Mesy1", kPagePoint1, Format::Number, ""},
    {"Date2", kPagePoint2, Format::Date, "Adate2"},
    {"Heure2", kPagePoint2, Format::Time, "Aheure2"},
    {"Mesx2", kPagePoint2, Format::Number, ""},
    {"Mesy2", kPagePoint2, Format::Number, ""},
    {"Lat", kPagePlace, Format::Angle, ""},
    {"MiJour", kPagePlace, Format::Time, "Amijour"},
    {"Long", kPagePlace, Format::Angle, ""},
    {"FusHor", kPagePlace, Format::Zone, ""},
    {"Dadiur", kPageMisc, Format::Date, "Adadiur"},
    {"Hediur", kPageMisc, Format::Time, "Ahediur"},
    {"DecEd", kPageMisc, Format::Angle, ""},
    {"IncEd", kPageMisc, Format::Angle, ""},
    {"RotEd", kPageMisc, Format::Angle, ""},
    {"Carreau", -1, Format::Number, ""},
    {"NomFic", kPageOption, Format::None, ""},
    {"Edit20", kPageTest, Format::Test, ""},
    {"Edit21", kPageTest, Format::Test, ""},
    {"Edit22", kPageTest, Format::Test, ""},
    {"Edit23", kPageTest, Format::Test, ""},
    {"Edit24", kPageTest, Format::Test, ""},
    {"Edit25", kPageTest, Format::Test, ""},
    {"Edit26", kPageTest, Format::Test, ""},
};
static_assert(std::size(kFields) == static_cast<std::size_t>(Field::Count));

const FieldInfo& info(Field f) {
  return kFields[static_cast<std::size_t>(f)];
}

// What the companion label of a date or time field shows for its value: the long date, or
// the time with its seconds.
std::string companionLabel(Format format, double value, const Catalog& catalog) {
  return format == Format::Date ? showLongDate(value, catalog) : showTime(value);
}

bool isOneOf(Field f, std::initializer_list<Field> fields) {
  for (const Field g : fields)
    if (f == g) return true;
  return false;
}

// Which markers a date or time field knows.
bool knowsMarker(Field f, Marker m) {
  switch (m) {
    case Marker::None:
      return false;
    case Marker::Now:
      return isOneOf(f, {Field::Date1, Field::Date2, Field::Dadiur, Field::Hediur});
    case Marker::Point1:
      return isOneOf(f, {Field::Date2, Field::Dadiur, Field::Hediur});
    case Marker::Point2:
      return isOneOf(f, {Field::Date1, Field::Dadiur, Field::Hediur});
    case Marker::CurrentInstant:
      return isOneOf(f, {Field::Date1, Field::Heure1, Field::Date2, Field::Heure2});
  }
  return false;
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
  // Closed groups start in the button-face colour; the latitude field is disabled itself.
  for (const Field f : {Field::Coteh, Field::Cotel, Field::Gnomf, Field::Gnomx, Field::Gnomy, Field::Lat,
                        Field::MiJour, Field::Long, Field::FusHor})
    edit(f).windowColour = false;
  edit(Field::Lat).enabled = false;
  for (const CaptionEntry& c : kCaptions) {
    if (*c.caption) captions_[c.control] = c.caption;
    if (*c.hint) hints_[c.control] = c.hint;
  }
  for (std::size_t i = 0; i < typeHeureItems_.size(); ++i) typeHeureItems_[i] = kTypeHeureItems[i];
}

DialogModel::Group DialogModel::groupOf(Field f) {
  switch (f) {
    case Field::Lat:
      return Group::Box1;
    case Field::MiJour:
      return Group::Box2;
    case Field::Long:
    case Field::FusHor:
      return Group::Box3;
    case Field::Gnomf:
    case Field::Gnomx:
    case Field::Gnomy:
      return Group::Box4;
    case Field::Coteh:
    case Field::Cotel:
      return Group::Box5;
    case Field::DecEd:
    case Field::IncEd:
    case Field::RotEd:
      return Group::Box6;
    default:
      return Group::None;
  }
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
    setChecked(control, !checked(control));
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

void DialogModel::setCommentLines(const std::vector<std::string>& lines) {
  ws_.setComments(joinMemoLines(lines));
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
  if (fieldOfName(control, f)) return edit(f).enabled && groups_[static_cast<std::size_t>(groupOf(f))];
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
  constexpr int kDialogHelp = 11;
  constexpr int kPageHelp[kPageCount] = {1, 2, 2, 3, 6, kDialogHelp, kDialogHelp};
  static const std::pair<const char*, int> kControlHelp[] = {
      {"Carreau", 9}, {"Hautf", 8}, {"Gnomf", 8}, {"Gnomx", 8},  {"Gnomy", 8},  {"DecEd", 5},
      {"IncEd", 5},   {"RotEd", 5}, {"Dest", 5},  {"Douest", 5}, {"Caldir", 5}, {"Simul", 5},
  };
  for (const auto& [control, help] : kControlHelp)
    if (focused_ == control) return help;
  return pageVisible(activePage_) ? kPageHelp[activePage_] : kDialogHelp;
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
  DialState& s = ws_.state();
  switch (f) {
    case Field::Cote:
      return &s.sideSet;
    case Field::Coteh:
      return &s.heightSet;
    case Field::Cotel:
      return &s.widthSet;
    case Field::Gnomon:
      return &s.gnomonHeightSet;
    case Field::Gnomf:
      return &s.finalHeightSet;
    case Field::Gnomx:
      return &s.finalXSet;
    case Field::Gnomy:
      return &s.finalYSet;
    case Field::Date1:
      return &s.dateSet[1];
    case Field::Heure1:
      return &s.timeSet[1];
    case Field::Mesx1:
      return &s.shadowXSet[1];
    case Field::Mesy1:
      return &s.shadowYSet[1];
    case Field::Date2:
      return &s.dateSet[2];
    case Field::Heure2:
      return &s.timeSet[2];
    case Field::Mesx2:
      return &s.shadowXSet[2];
    case Field::Mesy2:
      return &s.shadowYSet[2];
    case Field::Lat:
      return &s.latitudeSet;
    case Field::MiJour:
      return &s.midDaySet;
    case Field::Long:
      return &s.longitudeSet;
    case Field::FusHor:
      return &s.timeZoneSet;
    case Field::Dadiur:
      return &s.dateSet[3];
    case Field::Hediur:
      return &s.timeSet[3];
    case Field::DecEd:
      return &s.simDeclinationSet;
    case Field::IncEd:
      return &s.simInclinationSet;
    case Field::RotEd:
      return &s.simRotationSet;
    case Field::Carreau:
      return &s.gridSideSet;
    default:
      return nullptr;
  }
}

// The value a field feeds, as the change test compares it.  The size fields feed the
// dial rectangle.
double DialogModel::storedValue(Field f) const {
  const DialState& s = ws_.state();
  switch (f) {
    case Field::Cote:
    case Field::Cotel:
      return s.dialXMax - s.dialXMin;
    case Field::Coteh:
      return s.dialYMax - s.dialYMin;
    case Field::Gnomon:
      return s.gnomonHeight;
    case Field::Gnomf:
      return s.finalGnomonHeight;
    case Field::Gnomx:
      return s.finalGnomonX;
    case Field::Gnomy:
      return s.finalGnomonY;
    case Field::Date1:
      return s.instantDate[1];
    case Field::Heure1:
      return s.instantTime[1];
    case Field::Mesx1:
      return s.shadowX[1];
    case Field::Mesy1:
      return s.shadowY[1];
    case Field::Date2:
      return s.instantDate[2];
    case Field::Heure2:
      return s.instantTime[2];
    case Field::Mesx2:
      return s.shadowX[2];
    case Field::Mesy2:
      return s.shadowY[2];
    case Field::Lat:
      return s.latitude;
    case Field::MiJour:
      return s.midDayTime;
    case Field::Long:
      return s.longitude;
    case Field::FusHor:
      return s.timeZone;
    case Field::Dadiur:
      return s.instantDate[3];
    case Field::Hediur:
      return s.instantTime[3];
    case Field::DecEd:
      return s.simDeclination;
    case Field::IncEd:
      return s.simInclination;
    case Field::RotEd:
      return s.simRotation;
    case Field::Carreau:
      return s.gridSide;
    default:
      return 0;
  }
}

// Number and angle fields store the number read even when it is refused (the flag tells
// it is unusable); the size fields and the date and time fields only an accepted value.
void DialogModel::store(Field f, double v, bool accepted) {
  DialState& s = ws_.state();
  const DialogOptions& o = s.options;
  switch (f) {
    case Field::Cote:
      if (accepted) s.setSquare(v);
      break;
    case Field::Coteh:
      if (accepted) s.setHeight(v);
      break;
    case Field::Cotel:
      if (accepted) s.setWidth(v);
      break;
    case Field::Gnomon:
      s.gnomonHeight = v;
      if (accepted && !o.Hautf.checked) s.finalGnomonHeight = v;
      break;
    case Field::Gnomf:
      s.finalGnomonHeight = v;
      break;
    case Field::Gnomx:
      s.finalGnomonX = v;
      break;
    case Field::Gnomy:
      s.finalGnomonY = v;
      break;
    case Field::Mesx1:
      s.shadowX[1] = v;
      break;
    case Field::Mesy1:
      s.shadowY[1] = v;
      break;
    case Field::Mesx2:
      s.shadowX[2] = v;
      break;
    case Field::Mesy2:
      s.shadowY[2] = v;
      break;
    case Field::Lat:
      s.latitude = o.Sud ? -v : v;
      break;
    case Field::Long:
      s.longitude = o.Est ? -v : v;
      break;
    case Field::FusHor:
      s.timeZone = v;
      break;
    case Field::DecEd:
      s.simDeclination = o.Dest ? -v : v;
      break;
    case Field::IncEd:
      s.simInclination = v;
      break;
    case Field::RotEd:
      s.simRotation = v;
      break;
    case Field::Carreau:
      s.gridSide = v;
      break;
    case Field::Date1:
    case Field::Heure1:
    case Field::Date2:
    case Field::Heure2:
    case Field::MiJour:
    case Field::Dadiur:
    case Field::Hediur:
      if (!accepted) break;
      if (f == Field::Date1) s.instantDate[1] = v;
      if (f == Field::Heure1) s.instantTime[1] = v;
      if (f == Field::Date2) s.instantDate[2] = v;
      if (f == Field::Heure2) s.instantTime[2] = v;
      if (f == Field::MiJour) s.midDayTime = v;
      if (f == Field::Dadiur) s.instantDate[3] = v;
      if (f == Field::Hediur) s.instantTime[3] = v;
      break;
    default:
      break;
  }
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
      inside = std::fabs(footCoordinate(true)) <= v / kHalf && std::fabs(footCoordinate(false)) <= v / kHalf;
      break;
    case Field::Coteh:
      inside = std::fabs(footCoordinate(false)) <= v / kHalf;
      break;
    case Field::Cotel:
      inside = std::fabs(footCoordinate(true)) <= v / kHalf;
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
  if (!inside) ws_.dial().errorBox(ws_.dial().catalog.dialogMessage(), kFootHelp);
  return inside;
}

bool DialogModel::accepts(Field f, double v) {
  switch (f) {
    case Field::Cote:
    case Field::Coteh:
    case Field::Cotel:
      return v > 0 && footFits(f, v);
    case Field::Gnomon:
    case Field::Gnomf:
    case Field::Carreau:
      return v > 0;
    case Field::Gnomx:
    case Field::Gnomy:
      return footFits(f, v);
    case Field::Lat:
      return v >= 0 && v <= 90;
    case Field::Long:
    case Field::DecEd:
    case Field::IncEd:
      return v >= 0 && v <= 180;
    case Field::RotEd:
      return v >= -180 && v <= 180;
    case Field::FusHor:
      return v >= -12 && v <= 12 && std::floor(v * kQuartersPerHour) == v * kQuartersPerHour;
    default:
      return true;
  }
}

bool DialogModel::keepTest() const {
  return ws_.state().testComputed;
}

bool DialogModel::clearsFor(std::initializer_list<int> commands) const {
  for (const int c : commands)
    if (ws_.state().lastCommand == c) return true;
  return false;
}

void DialogModel::notifyChange(Field f) {
  DialState& s = ws_.state();
  switch (f) {
    case Field::Cote:
    case Field::Coteh:
    case Field::Cotel:
      ws_.fieldChanged(false, true);
      if (*flagOf(f)) ws_.drawing().fitDrawing();
      break;
    case Field::Gnomon:
      ws_.fieldChanged(false, clearsFor({1, 2, 8}) || (s.lastCommand == 3 && !s.options.Hautf.checked));
      break;
    case Field::Gnomf:
    case Field::Gnomx:
    case Field::Gnomy:
      ws_.fieldChanged(keepTest(), true);
      break;
    case Field::Date1:
    case Field::Heure1:
    case Field::Date2:
    case Field::Heure2:
      ws_.fieldChanged(false, clearsFor({1, 2, 8}));
      break;
    case Field::Mesx1:
    case Field::Mesy1:
    case Field::Mesx2:
    case Field::Mesy2:
      ws_.fieldChanged(false, clearsFor({1, 8}));
      break;
    case Field::Lat:
    case Field::MiJour:
    case Field::Long:
    case Field::FusHor:
      ws_.fieldChanged(false, true);
      break;
    case Field::Dadiur:
    case Field::Hediur:
    case Field::Carreau:
      ws_.fieldChanged(keepTest(), clearsFor({1, 2, 3}));
      break;
    case Field::DecEd:
    case Field::IncEd:
    case Field::RotEd:
      ws_.fieldChanged(keepTest(), clearsFor({2, 3, 8}));
      break;
    default:
      break;
  }
}

// A marker the field knows is replaced by the text it stands for.
bool DialogModel::replaceMarker(Field f) {
  const Marker m = markerOf(edit(f).text);
  if (!knowsMarker(f, m)) return false;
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
  if (fi.format == Format::Test) return testFieldExit(f);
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
    case Format::Number: {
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
      if (const auto d = readDate(e.text, ws_.dial().catalog, ws_.host().nowLocal())) {
        value = *d;
        accepted = true;
        label = companionLabel(fi.format, value, ws_.dial().catalog);
      }
      break;
    case Format::Time:
      if (const auto t = readTime(e.text)) {
        value = *t;
        accepted = true;
        label = companionLabel(fi.format, value, ws_.dial().catalog);
      }
      break;
    default:
      return;
  }
  if (!accepted) e.text.clear();
  if (*fi.companion) e.companion = accepted ? label : std::string();
  noteRefusal(f, typed, accepted);
  store(f, value, accepted);
  *flag = !e.text.empty();
  if (inputChanged(oldValue, oldFlag, storedValue(f), *flag)) notifyChange(f);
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
    case Format::Test:
      example = f == Field::Edit22 || f == Field::Edit25 ? std::string(kWholeExample)
                                                         : decimalDegreesExample(catalog);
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
  const std::string typed = e.text;
  if (f == Field::Edit22) {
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
  switch (f) {
    case Field::Edit20:
      s.testLongitude = v * kRadiansPerDegree;
      break;
    case Field::Edit21:
      s.testLatitude = v * kRadiansPerDegree;
      break;
    case Field::Edit23:
      s.testDeclination = v * kRadiansPerDegree;
      break;
    case Field::Edit24:
      s.testInclination = v * kRadiansPerDegree;
      break;
    case Field::Edit25:
      s.testDecimals = v;
      break;
    case Field::Edit26:
      s.testRotation = v * kRadiansPerDegree;
      break;
    default:
      break;
  }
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
  if (s.clockOffset != old) ws_.fieldChanged(keepTest(), clearsFor({1, 2, 3}));
  ws_.host().refreshControls();
}

// --- Option check boxes ---

void DialogModel::setFieldOpen(Field f, bool open) {
  edit(f).enabled = open;
  edit(f).windowColour = open;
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
      s.finalHeightSet = true;
    }
    edit(Field::Gnomx).text = "0";
    s.finalXSet = true;
    edit(Field::Gnomy).text = "0";
    s.finalYSet = true;
    focus(Field::Gnomf);
  } else {
    if (s.finalGnomonHeight != s.gnomonHeight || s.finalGnomonX != 0 || s.finalGnomonY != 0)
      ws_.fieldChanged(keepTest(), true);
    // The final shadow-caster is the gnomon again.
    s.finalGnomonHeight = s.gnomonHeight;
    s.finalGnomonX = 0;
    s.finalGnomonY = 0;
    for (const Field f : {Field::Gnomf, Field::Gnomx, Field::Gnomy}) clearField(f);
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
    focus(Field::Lat);
    o.Mijou.enabled = true;
    o.Locc.enabled = true;
    if (o.Hvrai.checked) setChecked("Locc", true);
  } else {
    s.display.Horizon1.enabled = false;
    clearField(Field::Lat);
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
    focus(Field::MiJour);
    if (s.options.Locc.checked)
      setChecked("Locc", false);
    else
      ws_.fieldChanged(false, true);
    s.display.Refrac1.enabled = true;
  } else {
    s.display.Refrac1.enabled = false;
    clearField(Field::MiJour);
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
  focus(Field::Long);
}

void DialogModel::closeLongitudeGroup() {
  clearField(Field::Long);
  setChecked("Est", true);
  clearField(Field::FusHor);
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
    ws_.fieldChanged(false, clearsFor({1, 2, 3}));
    // The analemma halves carry no meaning on a dial of solar hours.
    s.display.HiverPrintemps1.enabled = false;
    s.display.EteAutomne1.enabled = false;
  } else {
    s.display.HiverPrintemps1.enabled = true;
    s.display.EteAutomne1.enabled = true;
    if (!o.Locc.checked) closeLongitudeGroup();
    ws_.fieldChanged(false, clearsFor({1, 2, 3}));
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
  signChanged(s.simDeclination, -std::fabs(s.simDeclination), keepTest(), clearsFor({2, 3, 8}));
}

void DialogModel::DouestClick() {
  DialState& s = ws_.state();
  signChanged(s.simDeclination, std::fabs(s.simDeclination), keepTest(), clearsFor({2, 3, 8}));
}

void DialogModel::SequClick() {
  if (!ws_.state().options.Sequ) sequenceCounter_ = 0;
}

// --- Buttons ---

void DialogModel::Button1Click() {
  FormDeactivate();
  if (driver_) driver_->runCommand(1);
}

void DialogModel::SimulClick() {
  if (driver_) driver_->runCommand(2);
}

void DialogModel::CaldirClick() {
  if (driver_) driver_->runCommand(3);
}

void DialogModel::OutilClick() {
  ws_.engine().ephemerisBox();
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
