#include "files/data_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "core/command.h"
#include "core/format.h"
#include "core/help_page.h"
#include "core/numbers.h"
#include "files/file_replacement.h"
#include "files/setting_lines.h"
#include "files/text_file.h"
#include "files/window_title.h"

namespace helvor {

namespace {

const std::string kDegree = "\xC2\xB0";
const std::string kSeparator = "---";
constexpr const char* kFileDateFormat = "dd/mm/yyyy";
constexpr const char* kFileTimeFormat = "hh:nn:ss";
constexpr std::size_t kShownLineBytes = 80;

// A line as the user is shown it: at most kShownLineBytes bytes, cut before a character.
std::string shortenedLine(const std::string& line) {
  if (line.size() <= kShownLineBytes) return line;
  std::size_t end = kShownLineBytes;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  return line.substr(0, end) + "\xE2\x80\xA6";
}

// When a line is present: on which option states (and whether the listing is full and of
// the extended form) its presence depends.
enum class Presence {
  Always,
  Rect,             // rectangular dial: height and width
  Square,           // square dial: side
  Final,            // final shadow-caster of its own
  Full,             // every file; only the short printed listing lacks it
  FullLimite,       // limited drawing
  FullLimiteMijou,  // limited drawing with the mid-day time
  FullLongitude,    // complete location or solar hours: longitude and time zone
  FullExtended,     // the test page's data of the extended form
};

enum class Kind {
  Check,          // yes/no: a check box of the dialog
  Field,          // the text of a field, put back and then its exit handler (if any) runs
  Date,           // a date of an instant: "dd/mm/yyyy", or nothing when unset
  Time,           // a clock time of an instant (0: the mid-day time): "hh:nn:ss"
  Zone,           // the time zone in "h:nn" form
  Radio,          // yes/no: `control` checked for yes, `other` for no
  Menu,           // yes/no: a check mark of the main window's menus
  HourDivisions,  // integer (older files: yes/no for half hours)
  SignArcs,       // integer (older files: yes/no for all signs)
  ClockType,      // integer: item of the clock-type combo box
  LastCommand,    // integer: the last compute command
  CasterVisible,  // yes/no: the shadow-caster's profile is drawn
  CasterGnomon,   // yes/no: the shadow-caster is a gnomon rather than a polar style
};

struct LineRule {
  int number;  // the line's number in the full listing (the square side shares 3)
  Presence presence;
  int since;  // first file version that has the line
  Kind kind;
  const char* control = nullptr;  // field, check box or radio button
  const char* exit = nullptr;     // exit handler run after the value is put back
  const char* other = nullptr;    // radio: the button checked for "no"
  int instant = 0;                // date and time lines: instant 1 to 3 (0: mid-day)
  int labelMessage = -1;          // label from the catalog ...
  int labelArgument = 0;          // ... formatted with this number when not 0
  const char* fixedLabel = "";    // ... or a fixed label
  Toggle DisplayOptions::*menu = nullptr;
  bool inShortListing = false;  // unconditional in the short listing
};

using D = DisplayOptions;
// clang-format off
const std::array<LineRule, 62> kLines = {{
    {.number = 2, .presence = Presence::Always, .since = 2, .kind = Kind::Check,
     .control = "Rectg", .labelMessage = 57},
    {.number = 3, .presence = Presence::Rect, .since = 2, .kind = Kind::Field,
     .control = "Coteh", .exit = "Coteh", .labelMessage = 58},
    {.number = 4, .presence = Presence::Rect, .since = 2, .kind = Kind::Field,
     .control = "Cotel", .exit = "Cotel", .labelMessage = 59},
    {.number = 3, .presence = Presence::Square, .since = 1, .kind = Kind::Field,
     .control = "Cote", .exit = "Cote", .labelMessage = 60},
    {.number = 5, .presence = Presence::Always, .since = 1, .kind = Kind::Field,
     .control = "Gnomon", .exit = "Gnomon", .labelMessage = 61},
    {.number = 6, .presence = Presence::Always, .since = 2, .kind = Kind::Check,
     .control = "Hautf", .labelMessage = 62},
    {.number = 7, .presence = Presence::Final, .since = 2, .kind = Kind::Field,
     .control = "Gnomf", .exit = "Gnomf", .labelMessage = 63},
    {.number = 8, .presence = Presence::Final, .since = 2, .kind = Kind::Field,
     .control = "Gnomx", .exit = "Gnomx", .labelMessage = 64},
    {.number = 9, .presence = Presence::Final, .since = 2, .kind = Kind::Field,
     .control = "Gnomy", .exit = "Gnomy", .labelMessage = 65},
    {.number = 10, .presence = Presence::Full, .since = 1, .kind = Kind::Date,
     .control = "Date1", .exit = "Date1", .instant = 1, .labelMessage = 66, .labelArgument = 1},
    {.number = 11, .presence = Presence::Full, .since = 1, .kind = Kind::Time,
     .control = "Heure1", .exit = "Heure1", .instant = 1, .labelMessage = 67, .labelArgument = 1},
    {.number = 12, .presence = Presence::Full, .since = 1, .kind = Kind::Field,
     .control = "Mesx1", .exit = "Mesx1", .fixedLabel = " 'x 1"},
    {.number = 13, .presence = Presence::Full, .since = 1, .kind = Kind::Field,
     .control = "Mesy1", .exit = "Mesy1", .fixedLabel = " 'y 1"},
    {.number = 14, .presence = Presence::Full, .since = 1, .kind = Kind::Date,
     .control = "Date2", .exit = "Date2", .instant = 2, .labelMessage = 66, .labelArgument = 2},
    {.number = 15, .presence = Presence::Full, .since = 1, .kind = Kind::Time,
     .control = "Heure2", .exit = "Heure2", .instant = 2, .labelMessage = 67, .labelArgument = 2},
    {.number = 16, .presence = Presence::Full, .since = 1, .kind = Kind::Field,
     .control = "Mesx2", .exit = "Mesx2", .fixedLabel = " 'x 2"},
    {.number = 17, .presence = Presence::Full, .since = 1, .kind = Kind::Field,
     .control = "Mesy2", .exit = "Mesy2", .fixedLabel = " 'y 2"},
    {.number = 18, .presence = Presence::Full, .since = 1, .kind = Kind::Check,
     .control = "Limite", .labelMessage = 68},
    {.number = 19, .presence = Presence::Full, .since = 6, .kind = Kind::Check,
     .control = "Hvrai", .labelMessage = 176},
    // The latitude's handler runs once its hemisphere is known, and so does the longitude's.
    {.number = 20, .presence = Presence::FullLimite, .since = 1, .kind = Kind::Field,
     .control = "Lat", .labelMessage = 69, .inShortListing = true},
    {.number = 21, .presence = Presence::FullLimite, .since = 1, .kind = Kind::Radio,
     .control = "Sud", .exit = "Lat", .other = "Nord", .labelMessage = 70, .inShortListing = true},
    {.number = 22, .presence = Presence::FullLimite, .since = 1, .kind = Kind::Check,
     .control = "Mijou", .labelMessage = 71},
    {.number = 23, .presence = Presence::FullLimiteMijou, .since = 1, .kind = Kind::Time,
     .control = "MiJour", .exit = "MiJour", .labelMessage = 72},
    {.number = 24, .presence = Presence::FullLimite, .since = 1, .kind = Kind::Check,
     .control = "Locc", .labelMessage = 73},
    {.number = 25, .presence = Presence::FullLongitude, .since = 1, .kind = Kind::Field,
     .control = "Long", .labelMessage = 74, .inShortListing = true},
    {.number = 26, .presence = Presence::FullLongitude, .since = 1, .kind = Kind::Radio,
     .control = "Est", .exit = "Long", .other = "Ouest", .labelMessage = 75, .inShortListing = true},
    {.number = 27, .presence = Presence::FullLongitude, .since = 1, .kind = Kind::Zone,
     .control = "FusHor", .exit = "FusHor", .labelMessage = 76, .inShortListing = true},
    {.number = 28, .presence = Presence::Full, .since = 3, .kind = Kind::Field,
     .control = "Carreau", .exit = "Carreau", .labelMessage = 77},
    {.number = 29, .presence = Presence::Full, .since = 3, .kind = Kind::HourDivisions, .labelMessage = 78},
    {.number = 30, .presence = Presence::Full, .since = 3, .kind = Kind::Menu,
     .labelMessage = 79, .menu = &D::Lighor1},
    {.number = 31, .presence = Presence::Full, .since = 3, .kind = Kind::Menu,
     .labelMessage = 80, .menu = &D::N2points1},
    {.number = 32, .presence = Presence::Full, .since = 3, .kind = Kind::Menu,
     .labelMessage = 81, .menu = &D::Axes1},
    {.number = 33, .presence = Presence::Full, .since = 3, .kind = Kind::Menu,
     .labelMessage = 82, .menu = &D::Carreaux1},
    {.number = 34, .presence = Presence::Full, .since = 3, .kind = Kind::Menu,
     .labelMessage = 83, .menu = &D::Horizon1},
    {.number = 35, .presence = Presence::Full, .since = 3, .kind = Kind::SignArcs, .labelMessage = 84},
    {.number = 36, .presence = Presence::Full, .since = 4, .kind = Kind::Menu,
     .labelMessage = 85, .menu = &D::MenDat},
    {.number = 37, .presence = Presence::Always, .since = 4, .kind = Kind::Date,
     .control = "Dadiur", .exit = "Dadiur", .instant = 3, .labelMessage = 86},
    {.number = 38, .presence = Presence::Full, .since = 4, .kind = Kind::Menu,
     .labelMessage = 87, .menu = &D::EteAutomne2},
    {.number = 39, .presence = Presence::Full, .since = 4, .kind = Kind::Menu,
     .labelMessage = 88, .menu = &D::HiverPrintemps2},
    {.number = 40, .presence = Presence::Full, .since = 4, .kind = Kind::Menu,
     .labelMessage = 89, .menu = &D::LhLim},
    {.number = 41, .presence = Presence::Full, .since = 4, .kind = Kind::Menu,
     .labelMessage = 90, .menu = &D::Ombre1},
    {.number = 42, .presence = Presence::Full, .since = 4, .kind = Kind::ClockType,
     .control = "TypeHeure", .exit = "TypeHeure", .labelMessage = 91},
    // The current instant's time: its handler runs once the whole block 36 to 43 is read.
    {.number = 43, .presence = Presence::Always, .since = 4, .kind = Kind::Time,
     .control = "Hediur", .instant = 3, .labelMessage = 92},
    {.number = 44, .presence = Presence::Full, .since = 3, .kind = Kind::Menu,
     .labelMessage = 93, .menu = &D::EteAutomne1},
    {.number = 45, .presence = Presence::Full, .since = 3, .kind = Kind::Menu,
     .labelMessage = 94, .menu = &D::HiverPrintemps1},
    {.number = 46, .presence = Presence::Full, .since = 3, .kind = Kind::CasterVisible, .labelMessage = 95},
    {.number = 47, .presence = Presence::Full, .since = 3, .kind = Kind::CasterGnomon, .labelMessage = 96},
    {.number = 48, .presence = Presence::Full, .since = 5, .kind = Kind::Menu,
     .labelMessage = 124, .menu = &D::Refrac1},
    {.number = 49, .presence = Presence::Always, .since = 5, .kind = Kind::Field,
     .control = "DecEd", .exit = "DecEd", .labelMessage = 125},
    {.number = 50, .presence = Presence::Always, .since = 5, .kind = Kind::Radio,
     .control = "Dest", .other = "Douest", .labelMessage = 126},
    {.number = 51, .presence = Presence::Always, .since = 5, .kind = Kind::Field,
     .control = "IncEd", .exit = "IncEd", .labelMessage = 127},
    {.number = 52, .presence = Presence::Always, .since = 5, .kind = Kind::Field,
     .control = "RotEd", .exit = "RotEd", .labelMessage = 128},
    {.number = 53, .presence = Presence::Always, .since = 5, .kind = Kind::LastCommand, .labelMessage = 129},
    {.number = 54, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Field,
     .control = "Edit20", .exit = "Edit20", .fixedLabel = " 'Longitude"},
    {.number = 55, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Field,
     .control = "Edit21", .exit = "Edit21", .fixedLabel = " 'Latitude"},
    {.number = 56, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Field,
     .control = "Edit22", .exit = "Edit22", .fixedLabel = " 'Fuseau horaire"},
    {.number = 57, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Field,
     .control = "Edit23", .exit = "Edit23", .fixedLabel = " 'Déclinaison"},
    {.number = 58, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Field,
     .control = "Edit24", .exit = "Edit24", .fixedLabel = " 'Inclinaison"},
    {.number = 59, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Field,
     .control = "Edit25", .exit = "Edit25", .fixedLabel = " 'Arrondi"},
    {.number = 60, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Field,
     .control = "Edit26", .exit = "Edit26", .fixedLabel = " 'Rotation"},
    {.number = 61, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Check,
     .control = "Corref", .fixedLabel = " 'Correction de la réfraction"},
    {.number = 62, .presence = Presence::FullExtended, .since = 6, .kind = Kind::Check,
     .control = "Pta12h", .fixedLabel = " 'Points à 12 h TU"},
}};
// clang-format on

// The option states on which the presence of lines depends.
struct OptionStates {
  bool Rectg = false, Hautf = false, Limite = false, Mijou = false, Locc = false, Hvrai = false;

  bool* find(const std::string& control) {
    if (control == "Rectg") return &Rectg;
    if (control == "Hautf") return &Hautf;
    if (control == "Limite") return &Limite;
    if (control == "Mijou") return &Mijou;
    if (control == "Locc") return &Locc;
    if (control == "Hvrai") return &Hvrai;
    return nullptr;
  }
};

bool present(const LineRule& rule, const OptionStates& s, bool full, bool extended) {
  switch (rule.presence) {
    case Presence::Always:
      return true;
    case Presence::Rect:
      return s.Rectg;
    case Presence::Square:
      return !s.Rectg;
    case Presence::Final:
      return s.Hautf;
    case Presence::Full:
      return full;
    case Presence::FullLimite:
      return full ? s.Limite : rule.inShortListing;
    case Presence::FullLimiteMijou:
      return full && s.Limite && s.Mijou;
    case Presence::FullLongitude:
      return full ? (s.Locc || s.Hvrai) : rule.inShortListing;
    case Presence::FullExtended:
      return full && extended;
  }
  return false;
}

bool isOneLine(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos;
}

// A value never carries a line break: it would shift every following line.
std::string oneLine(std::string text) {
  if (isOneLine(text)) return text;
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

std::string label(const LineRule& rule, const Catalog& catalog) {
  if (rule.labelMessage < 0) return rule.fixedLabel;
  const std::string& text = catalog.message(rule.labelMessage);
  return rule.labelArgument ? formatMessage(text, rule.labelArgument) : text;
}

// Day/month/year with "/" separators as a day number; a year of one or two digits is
// taken within 50 years before and 49 after the current year.
// A data file read whole, before anything of the dial is changed.
struct ParsedDial {
  DataHeader header;
  std::array<std::optional<std::string>, kLines.size()> values;
  SettingLinesRead settings;  // the labelled lines of version 7
  std::string comments;       // the memo's text, lines separated by CR LF
  std::string failure;        // the system's reason when the file could not be read
  std::size_t size = 0;       // of a file refused for its size
};

enum class ParseOutcome { Read, CannotOpen, TooLarge, BadFormat };

bool isExtendedLine(const LineRule& rule) {
  return rule.presence == Presence::FullExtended;
}

// The integer lines that the dialog cannot take otherwise.
bool acceptable(const LineRule& rule, const std::string& value) {
  const auto n = readWholeNumber(value);
  if (rule.kind == Kind::ClockType) return n && *n >= 0 && *n <= 2;
  if (rule.kind == Kind::LastCommand) return n.has_value();
  return true;
}

ParseOutcome parseDialFile(const std::string& path, bool mapMode, const std::vector<std::string>& yesWords,
                           ParsedDial& parsed) {
  LineReader reader;
  const auto cannotOpen = [&] {
    parsed.failure = reader.errorText();
    return ParseOutcome::CannotOpen;
  };
  if (!reader.open(path, kMaxDialFileBytes)) {
    if (!reader.tooLarge()) return cannotOpen();
    parsed.size = reader.fileSize();
    return ParseOutcome::TooLarge;
  }
  std::string line;
  auto status = reader.next(line);
  if (status == LineReader::Status::Error) return cannotOpen();
  if (status != LineReader::Status::Line) return ParseOutcome::BadFormat;
  const auto header = parseDataHeader(line, mapMode);
  if (!header) return ParseOutcome::BadFormat;
  parsed.header = *header;

  // Missing lines at the end of a short file read as empty values.  A line too long or a
  // read error ends the parsing.
  auto nextLine = [&]() -> std::optional<std::string> {
    status = reader.next(line);
    if (status == LineReader::Status::TooLong || status == LineReader::Status::Error) return std::nullopt;
    return line;
  };
  auto failure = [&] { return status == LineReader::Status::Error ? cannotOpen() : ParseOutcome::BadFormat; };

  // The presence of a line follows the options the file itself has restored so far.
  OptionStates states;
  auto readLine = [&](std::size_t i) {
    const auto text = nextLine();
    if (!text) return false;
    const LineRule& rule = kLines[i];
    std::string value = readValue(*text);
    if (!acceptable(rule, value)) return false;
    if (rule.kind == Kind::Check)
      if (bool* option = states.find(rule.control)) *option = readYesNo(value, yesWords);
    parsed.values[i] = std::move(value);
    return true;
  };
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    const LineRule& rule = kLines[i];
    if (isExtendedLine(rule) || rule.since > parsed.header.version) continue;
    if (present(rule, states, true, false) && !readLine(i)) return failure();
  }
  if (parsed.header.extended)
    for (std::size_t i = 0; i < kLines.size(); ++i)
      if (isExtendedLine(kLines[i]) && !readLine(i)) return failure();

  // Version 7 adds labelled lines before the first "---"; the comments lie between two
  // "---" lines; the report after them is not read.
  for (;;) {
    const auto text = nextLine();
    if (!text) return failure();
    if (parsed.header.version < kSettingLinesVersion || status == LineReader::Status::End ||
        *text == kSeparator)
      break;
    parsed.settings.take(*text);
  }
  std::size_t commentLines = 0;
  for (;;) {
    const auto text = nextLine();
    if (!text) return failure();
    if (status == LineReader::Status::End || *text == kSeparator) break;
    // Older files wrote their comments in Latin-1; they are kept in UTF-8.
    if (commentLines++ > 0) parsed.comments += "\r\n";
    parsed.comments += utf8FromLatin1WhenInvalid(*text);
  }
  return ParseOutcome::Read;
}

// A field's text put back, then its exit handler when it has one.
void putField(DialogAccess& dialog, const char* control, const std::string& text, const char* exit) {
  dialog.setText(control, text);
  if (exit) dialog.runExit(exit);
}

// The hour subdivisions of a line 29: a count, or in older files yes for half hours.
void applyHourDivisions(DisplayOptions& d, std::optional<int> count, bool yes) {
  int divisions = count ? *count : (yes ? 2 : 1);
  d.Demi.checked = divisions == 2;
  d.Quart.checked = divisions == 4;
  d.N10min.checked = divisions == 6;
  if (divisions != 2 && divisions != 4 && divisions != 6) divisions = 1;
  d.hourDivisions = divisions;
}

// The sign arcs of a line 35: a code, or in older files yes for all signs.
void applySignArcs(DisplayOptions& d, std::optional<int> code, bool yes) {
  int arcs = code ? *code : (yes ? 7 : 0);
  d.SgEqu.checked = arcs == 1 || arcs == 3;
  d.SgSol.checked = arcs == 2 || arcs == 3;
  d.SgTou.checked = arcs == 7;
  if (arcs != 1 && arcs != 2 && arcs != 3 && arcs != 7) arcs = 0;
  d.signArcs = arcs;
}

// Puts the values of a parsed file back into the dialog and the display options, line
// by line, as a user would enter them.
class LineApplier {
 public:
  LineApplier(Dial& dial, DialogAccess& dialog, const std::vector<std::string>& yesWords, int version)
      : dial_(dial),
        dialog_(dialog),
        yesWords_(yesWords),
        version_(version),
        now_(dial.host.nowLocal()),
        shortDateFormat_(dial.msg(Msg::ShortDateFormat)) {}

  // The lines of the listing, in its order; the option states that decide the presence
  // of later lines start unchecked.
  void applyListing(const ParsedDial& parsed) {
    dialog_.setChecked("Rectg", false);
    dialog_.setChecked("Hautf", false);
    for (std::size_t i = 0; i < kLines.size(); ++i) {
      const LineRule& rule = kLines[i];
      if (isExtendedLine(rule)) continue;
      if (rule.number == 18) {
        dialog_.setChecked("Limite", false);
        dialog_.setChecked("Hvrai", false);
      }
      if (parsed.values[i]) apply(rule, *parsed.values[i]);
      if (rule.number == 43) dialog_.runExit("Hediur");
    }
  }

  // The test page's lines of the extended form.
  void applyTestPage(const ParsedDial& parsed) {
    for (std::size_t i = 0; i < kLines.size(); ++i)
      if (isExtendedLine(kLines[i]) && parsed.values[i]) apply(kLines[i], *parsed.values[i]);
  }

  void apply(const LineRule& rule, const std::string& value) {
    DisplayOptions& d = dial_.state.display;
    const bool yes = readYesNo(value, yesWords_);
    switch (rule.kind) {
      case Kind::Check:
        dialog_.setChecked(rule.control, yes);
        break;
      case Kind::Field:
      case Kind::Time:
      case Kind::Zone:
        putField(dialog_, rule.control, value, rule.exit);
        break;
      case Kind::Date: {
        const auto day = readDayMonthYear(value, kFileDateFormat, now_);
        putField(dialog_, rule.control, day ? formatDateTime(shortDateFormat_, *day, dial_.catalog) : "",
                 rule.exit);
        break;
      }
      case Kind::Radio:
        dialog_.setChecked(yes ? rule.control : rule.other, true);
        if (rule.exit) dialog_.runExit(rule.exit);
        break;
      case Kind::Menu:
        (d.*rule.menu).checked = yes;
        break;
      case Kind::HourDivisions:
        applyHourDivisions(d, readWholeNumber(value), yes);
        break;
      case Kind::SignArcs:
        applySignArcs(d, readWholeNumber(value), yes);
        break;
      case Kind::ClockType:
        dialog_.setItemIndex(readWholeNumber(value).value_or(0));
        dialog_.runExit(rule.exit);
        break;
      case Kind::LastCommand:
        dial_.state.lastCommand = readWholeNumber(value).value_or(commandNumber(Command::Solve));
        break;
      case Kind::CasterVisible:
        d.Visible1.checked = yes;
        break;
      case Kind::CasterGnomon:
        // Version 3 stored whether the style is drawn and whether the gnomon is.
        d.Gnomon1.checked = yes;
        d.Style1.checked = !yes;
        if (version_ == 3) d.Visible1.checked = d.Visible1.checked || yes;
        break;
    }
  }

 private:
  Dial& dial_;
  DialogAccess& dialog_;
  const std::vector<std::string>& yesWords_;
  int version_;
  double now_;
  std::string shortDateFormat_;
};

// What older versions lack takes the values of a new dial.
void applyNewDialValues(Dial& dial, DialogAccess& dialog, int version) {
  DialState& s = dial.state;
  if (version < 3) putField(dialog, "Carreau", kNewDialGridSide, "Carreau");
  if (version < 4) {
    putField(dialog, "Dadiur", newDialDateText(dial.catalog), "Dadiur");
    dialog.setItemIndex(0);
    dialog.runExit("TypeHeure");
    putField(dialog, "Hediur", kNewDialTime, "Hediur");
  }
  if (version < 5) {
    s.display.Refrac1.checked = false;
    putField(dialog, "DecEd", "", "DecEd");
    dialog.setChecked("Dest", true);
    putField(dialog, "IncEd", "", "IncEd");
    putField(dialog, "RotEd", "", "RotEd");
    s.lastCommand = commandNumber(Command::Solve);
  }
}

// Appends the comments line by line, each ended by a line break, split as the memo splits
// them (a final line break ends the last line).  A comment line reading exactly "---"
// would end the comments when the file is read again and lose the lines after it: it is
// written with a trailing space.
void appendCommentLines(std::string& out, const std::string& comments) {
  std::size_t start = 0;
  while (start < comments.size()) {
    std::size_t end = comments.find('\n', start);
    if (end == std::string::npos) end = comments.size();
    std::size_t stop = end;
    if (stop > start && comments[stop - 1] == '\r') --stop;
    const std::string_view line(comments.data() + start, stop - start);
    if (line == kSeparator)
      out += "--- ";
    else
      out += line;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace

std::string newDialDateText(const Catalog& catalog) {
  return formatDateTime(catalog.message(Msg::ShortDateFormat), kNewDialDate, catalog);
}

std::string readValue(const std::string& line) {
  const std::string kept = line.substr(0, line.find('\''));
  const bool hasUtf8Degree = kept.find(kDegree) != std::string::npos;
  std::string value;
  value.reserve(kept.size());
  for (std::size_t i = 0; i < kept.size();) {
    const std::size_t n = utf8Length(kept, i);
    if (n > 1) {
      value.append(kept, i, n);
      i += n;
      continue;
    }
    const char c = kept[i++];
    if (c == ' ') continue;
    if (static_cast<unsigned char>(c) == 0xB0 && !hasUtf8Degree)
      value += kDegree;
    else
      value += c;
  }
  return value;
}

bool readYesNo(const std::string& text, const std::string& yesWord) {
  return text == "Oui" || text == "Yes" || (!yesWord.empty() && text == yesWord);
}

bool readYesNo(const std::string& text, const std::vector<std::string>& yesWords) {
  return readYesNo(text) || std::any_of(yesWords.begin(), yesWords.end(), [&](const std::string& word) {
           return !word.empty() && text == word;
         });
}

std::string yesNoText(bool value, const Catalog& catalog) {
  return catalog.message(value ? Msg::YesWord : Msg::NoWord);
}

std::optional<DataHeader> parseDataHeader(const std::string& line, bool mapMode) {
  const std::size_t p = line.find("Helvor");
  if (p == std::string::npos) return std::nullopt;
  const std::string rest = line.substr(p + 6);
  if (rest.empty() || rest.size() > 2 || rest[0] < '1' || rest[0] > '0' + kNewestDataVersion)
    return std::nullopt;
  DataHeader header{rest[0] - '0', rest.size() == 2};
  if (header.extended && (rest[1] != 'd' || !mapMode)) return std::nullopt;
  return header;
}

bool probeExclusive(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  const bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return usable;
}

HeldFile::~HeldFile() {
  close();
}

void HeldFile::bind(const std::string& path) {
  close();
  path_ = path;
}

bool HeldFile::open() {
  close();
  if (path_.empty()) return false;
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  if (locking_) ::flock(fd, LOCK_SH | LOCK_NB);  // advisory: another instance's probe then sees it in use
  fd_ = fd;
  return true;
}

void HeldFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool HeldFile::holds(const std::string& path) const {
  if (fd_ < 0) return false;
  struct stat mine {
  }, theirs{};
  return ::fstat(fd_, &mine) == 0 && ::stat(path.c_str(), &theirs) == 0 && mine.st_dev == theirs.st_dev &&
         mine.st_ino == theirs.st_ino;
}

int DialFile::buildDataLines(bool extended, bool full) {
  const DialState& s = dial_.state;
  const Catalog& catalog = dial_.catalog;
  OptionStates states;
  for (const char* name : {"Rectg", "Hautf", "Limite", "Mijou", "Locc", "Hvrai"})
    *states.find(name) = dialog_.checked(name);

  auto yesNo = [&](bool value) { return yesNoText(value, catalog); };
  auto date = [&](int k) {
    return s.dateSet[k] ? formatDateTime(kFileDateFormat, s.instantDate[k], catalog) : "";
  };
  auto time = [&](int k) {
    const bool set = k == 0 ? s.midDaySet : s.timeSet[k];
    const double value = k == 0 ? s.midDayTime : s.instantTime[k];
    return set ? formatDateTime(kFileTimeFormat, value, catalog) : "";
  };
  auto value = [&](const LineRule& rule) -> std::string {
    switch (rule.kind) {
      case Kind::Check:
      case Kind::Radio:
        return yesNo(dialog_.checked(rule.control));
      case Kind::Field:
        return oneLine(dialog_.text(rule.control));
      case Kind::Date:
        return date(rule.instant);
      case Kind::Time:
        return time(rule.instant);
      case Kind::Zone:
        return s.timeZoneSet || !full ? showZoneHours(s.timeZone) : "";
      case Kind::Menu:
        return yesNo((s.display.*rule.menu).checked);
      case Kind::HourDivisions:
        return std::to_string(s.display.hourDivisions);
      case Kind::SignArcs:
        return std::to_string(s.display.signArcs);
      case Kind::ClockType:
        return std::to_string(dialog_.itemIndex());
      case Kind::LastCommand:
        return std::to_string(s.lastCommand);
      case Kind::CasterVisible:
        return yesNo(s.display.Visible1.checked);
      case Kind::CasterGnomon:
        return yesNo(s.display.Gnomon1.checked);
    }
    return {};
  };

  // A dial that uses none of the settings of version 7 is written as version 6.
  const std::vector<std::string> settings = settingLineTexts(dial_, dialog_);
  const int version = settings.empty() ? kSettingLinesVersion - 1 : kSettingLinesVersion;
  lines_.clear();
  lines_.push_back("Helvor" + std::to_string(version) + (extended ? "d" : ""));
  for (const LineRule& rule : kLines)
    if (present(rule, states, full, extended)) lines_.push_back(value(rule) + label(rule, catalog));
  lines_.insert(lines_.end(), settings.begin(), settings.end());
  return static_cast<int>(lines_.size());
}

bool DialFile::writeDataFile(bool extended) {
  DialState& s = dial_.state;
  buildDataLines(extended, true);
  std::string text = joinLines(lines_);
  text += kSeparator + '\n';
  appendCommentLines(text, dialog_.commentText());
  text += kSeparator + '\n';
  const std::vector<std::string> report = dialog_.reportLines();
  if (!report.empty()) {
    std::vector<std::string> out{report.front()};
    // After a test-page computation a reduced file leaves out the report's lines 2 to 4.
    const std::size_t from = s.testComputed && !extended ? 4 : 1;
    for (std::size_t i = from; i < report.size(); ++i) out.push_back(report[i]);
    text += joinLines(out);
  }

  const std::string path = held_.path();
  if (path.empty()) return false;
  if (const auto error = replaceFileContent(path, text)) {
    dial_.errorBox(path + saveFailureText(dial_.catalog, *error), help::FileMenu);
    return false;
  }
  held_.open();
  s.modified = false;
  dial_.host.setTitle(s.desktopMode ? desktopTitle(false, path) : windowTitle(dial_.catalog, false, path));
  return true;
}

bool DialFile::readDataFile(const std::string& fileName) {
  DialState& s = dial_.state;
  const std::string path = expandedPath(fileName);
  const bool current = !s.currentFileName.empty() && (path == s.currentFileName || held_.holds(path));

  // Every check comes before the first change: a refused file leaves the dial as it was.
  openFailure_.clear();
  if (!fileExists(path)) {
    dial_.errorBox(fileName + dial_.msg(Msg::DoesNotExist), help::FileMenu);
    return false;
  }
  if (exclusive_ && !current && !probeExclusive(path)) {
    // Another program's lock needs no reason; a file that cannot be read has one.
    LineReader reader;
    if (!reader.open(path)) openFailure_ = reader.errorText();
    dial_.errorBox(fileName + dial_.msg(Msg::AlreadyOpen), help::FileMenu);
    return false;
  }
  // A file may have been written under any language offered, not only the current one.
  std::vector<std::string> yesWords = otherYesWords_;
  yesWords.push_back(dial_.msg(Msg::YesWord));
  ParsedDial parsed;
  switch (parseDialFile(path, s.mapMode, yesWords, parsed)) {
    case ParseOutcome::Read:
      break;
    case ParseOutcome::CannotOpen:
      openFailure_ = parsed.failure;
      dial_.errorBox(fileName + dial_.msg(Msg::AlreadyOpen), help::FileMenu);
      return false;
    case ParseOutcome::TooLarge:
      dial_.errorBox(fileName + fileTooLargeText(dial_.catalog, parsed.size, kMaxDialFileBytes),
                     help::FileMenu);
      return false;
    case ParseOutcome::BadFormat:
      dial_.errorBox(fileName + dial_.msg(Msg::IncorrectFormat), help::DialFiles);
      return false;
  }

  held_.bind(path);
  held_.open();
  s.currentFileName = path;
  LineApplier applier(dial_, dialog_, yesWords, parsed.header.version);
  applier.applyListing(parsed);
  applyNewDialValues(dial_, dialog_, parsed.header.version);
  if (parsed.header.extended) applier.applyTestPage(parsed);
  parsed.settings.apply({dial_, dialog_, yesWords});

  dialog_.setCommentText(std::move(parsed.comments));
  s.modified = false;
  dial_.host.setTitle(windowTitle(dial_.catalog, false, path));
  dialog_.showMainWindow();
  s.testComputed = parsed.header.extended;
  s.solutionValid = false;
  // The dial is drawn again from what the file holds (a simulation works its shadows out
  // anew): what that fills in is the file's dial, still unmodified, with its last command.
  const int lastCommand = s.lastCommand;
  dialog_.recompute();
  s.lastCommand = lastCommand;
  if (s.modified) {
    s.modified = false;
    dial_.host.setTitle(windowTitle(dial_.catalog, false, path));
  }
  if (parsed.settings.refusedCount() > 0) showLeftOutLines(fileName, parsed.settings);
  return true;
}

void DialFile::showLeftOutLines(const std::string& fileName, const SettingLinesRead& settings) const {
  std::string text = fileName + dial_.catalog.message(Msg::LinesLeftOut);
  for (const std::string& line : settings.refused()) text += "\r\n" + shortenedLine(line);
  if (settings.refusedCount() > settings.refused().size()) text += "\r\n\xE2\x80\xA6";
  dial_.host.messageBox(dial_.msg(Msg::ErrorCaption), text, MsgIcon::Warning, MsgButtons::Ok,
                        help::DialFiles);
}

}  // namespace helvor
