#include "files/fake_dialog.h"

#include <sys/resource.h>

#include <csignal>

#include "core/format.h"
#include "support/temp_folder.h"

namespace helvor::test {

namespace {

// These are radio pairs: checking one side sets its partner to the opposite value.
const std::map<std::string, std::string> kRadioPartner = {{"Nord", "Sud"},    {"Sud", "Nord"},
                                                          {"Est", "Ouest"},   {"Ouest", "Est"},
                                                          {"Dest", "Douest"}, {"Douest", "Dest"}};

// Up to three numbers separated by `separator`, each of digits only.
bool numbers(const std::string& text, char separator, std::vector<int>& out) {
  // Each part must be one to four digits, which keeps stoi within int range. Empty text, an empty
  // part such as in "12::30", or any other character fails. More than three parts is rejected only
  // after the whole text has been scanned.
  out.clear();
  std::string part;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      if (part.empty() || part.size() > 4) return false;
      out.push_back(std::stoi(part));
      part.clear();
    } else if (text[i] >= '0' && text[i] <= '9') {
      part += text[i];
    } else {
      return false;
    }
  }
  return out.size() <= 3;
}

bool readDate(const std::string& text, double& day) {
  std::vector<int> n;
  // Exactly three numbers separated by slashes, as in the default "01/01/2010". They are passed to
  // isValidDate and dayNumber in reverse order.
  if (!numbers(text, '/', n) || n.size() != 3 || !isValidDate(n[2], n[1], n[0])) return false;
  day = dayNumber(n[2], n[1], n[0]);
  return true;
}

bool readTime(const std::string& text, double& fraction) {
  std::vector<int> n;
  // "12:30" is accepted and padded to 12:30:00.
  if (!numbers(text, ':', n) || n.size() < 2) return false;
  while (n.size() < 3) n.push_back(0);
  if (n[0] > 23 || n[1] > 59 || n[2] > 59) return false;
  // The result is a fraction of a day, so 12:00:00 gives 43200 / 86400 = 0.5.
  fraction = (n[0] * 3600 + n[1] * 60 + n[2]) / 86400.0;
  return true;
}

// An optional minus sign, then hours with optional minutes. For example, "-5:30" gives -5.5. The
// result must lie within ±12 inclusive.
bool readZone(const std::string& text, double& hours) {
  const bool negative = !text.empty() && text[0] == '-';
  std::vector<int> n;
  if (!numbers(negative ? text.substr(1) : text, ':', n) || n.size() > 2) return false;
  hours = n[0] + (n.size() == 2 ? n[1] / 60.0 : 0);
  if (negative) hours = -hours;
  return hours >= -12 && hours <= 12;
}

}  // namespace

// The defaults are typed through runExit so their set flags reach the state. The modified flag and
// the log are then reset so tests see only their own actions.
FakeDialog::FakeDialog(Dial& dial) : dial_(dial) {
  checks = {{"Nord", true}, {"Est", true}, {"Dest", true}};
  type("Carreau", "50");
  type("Dadiur", "01/01/2010");
  type("Hediur", "12:00:00");
  dial_.state.modified = false;
  log.clear();
}

// A control that was never set reads as empty, and the lookup does not add it to the map.
std::string FakeDialog::text(const std::string& control) const {
  const auto it = texts.find(control);
  return it == texts.end() ? std::string() : it->second;
}

// Unlike type, this only stores and logs the text; no exit step runs.
void FakeDialog::setText(const std::string& control, const std::string& value) {
  log.push_back("text " + control + "=" + value);
  texts[control] = value;
}

void FakeDialog::type(const std::string& control, const std::string& value) {
  texts[control] = value;
  runExit(control);
}

void FakeDialog::runExit(const std::string& control) {
  log.push_back("exit " + control);
  DialState& s = dial_.state;
  // Text that fails to parse is cleared, so the field then reads as empty and is marked unset.
  std::string& t = texts[control];
  auto reject = [&] { t.clear(); };

  if (control == "Date1" || control == "Date2" || control == "Dadiur") {
    // Date1 and Date2 use slots 1 and 2, and Dadiur uses slot 3.
    const int k = control == "Date1" ? 1 : control == "Date2" ? 2 : 3;
    double day = 0;
    if (!t.empty() && !readDate(t, day)) reject();
    // An emptied field keeps its previously stored day; only the set flag changes.
    if (!t.empty()) s.instantDate[k] = day;
    s.dateSet[k] = !t.empty();
    return;
  }
  if (control == "Heure1" || control == "Heure2" || control == "Hediur" || control == "MiJour") {
    double time = 0;
    if (!t.empty() && !readTime(t, time)) reject();
    const bool set = !t.empty();
    if (control == "MiJour") {
      if (set) s.midDayTime = time;
      s.midDaySet = set;
    } else {
      const int k = control == "Heure1" ? 1 : control == "Heure2" ? 2 : 3;
      if (set) s.instantTime[k] = time;
      s.timeSet[k] = set;
    }
    return;
  }
  if (control == "FusHor") {
    double hours = 0;
    if (!t.empty() && !readZone(t, hours)) reject();
    s.timeZone = hours;
    s.timeZoneSet = !t.empty();
    return;
  }
  if (control == "TypeHeure") {
    // The value comes from the item index, not the text. Index 1 gives minus one hour and index 2
    // plus one hour, as fractions of a day; any other index gives 0.
    s.clockOffset = index_ == 1 ? -1.0 / 24 : index_ == 2 ? 1.0 / 24 : 0;
    return;
  }
  // The remaining fields count as set whenever their text is non-empty. Text that is not a number
  // still counts as set, and strtod makes it 0. Names not matched below, such as Edit20, only get
  // logged.
  const double value = std::strtod(t.c_str(), nullptr);
  const bool set = !t.empty();
  if (control == "Cote") {
    s.sideSet = set;
    if (set) s.setSquare(value);
  } else if (control == "Coteh") {
    s.heightSet = set;
    if (set) s.setHeight(value);
  } else if (control == "Cotel") {
    s.widthSet = set;
    if (set) s.setWidth(value);
  } else if (control == "Gnomon") {
    s.gnomonHeightSet = set;
  } else if (control == "Gnomf") {
    s.finalHeightSet = set;
  } else if (control == "Gnomx") {
    s.finalXSet = set;
  } else if (control == "Gnomy") {
    s.finalYSet = set;
  } else if (control == "Mesx1" || control == "Mesx2") {
    // The last digit of the name, 1 or 2, picks the slot.
    s.shadowXSet[control.back() - '0'] = set;
  } else if (control == "Mesy1" || control == "Mesy2") {
    s.shadowYSet[control.back() - '0'] = set;
  } else if (control == "Lat") {
    s.latitudeSet = set;
  } else if (control == "Long") {
    s.longitudeSet = set;
  } else if (control == "Carreau") {
    s.gridSideSet = set;
  } else if (control == "DecEd") {
    s.simDeclinationSet = set;
  } else if (control == "IncEd") {
    s.simInclinationSet = set;
  } else if (control == "RotEd") {
    s.simRotationSet = set;
  }
}

// A control that was never set counts as unchecked.
bool FakeDialog::checked(const std::string& control) const {
  const auto it = checks.find(control);
  return it != checks.end() && it->second;
}

void FakeDialog::clear(const std::string& control) {
  texts[control].clear();
  runExit(control);
}

void FakeDialog::setChecked(const std::string& control, bool on) {
  // Skipping an unchanged state also stops the mutual calls in the cascade below from recursing
  // forever.
  if (checked(control) == on) return;
  log.push_back("check " + control + "=" + (on ? "1" : "0"));
  checks[control] = on;
  // The partner is set directly, without logging or running its own cascade.
  if (const auto partner = kRadioPartner.find(control); partner != kRadioPartner.end())
    checks[partner->second] = !on;

  // Every option flag is recomputed from the maps after each change, including changes made inside
  // the cascade.
  DialogOptions& o = dial_.state.options;
  o.Rectg.checked = checked("Rectg");
  o.Hautf.checked = checked("Hautf");
  o.Limite.checked = checked("Limite");
  o.Mijou.checked = checked("Mijou");
  o.Locc.checked = checked("Locc");
  o.Hvrai.checked = checked("Hvrai");
  o.Sud = checked("Sud");
  o.Est = checked("Est");
  o.Dest = checked("Dest");
  o.Corref = checked("Corref");
  o.Pta12h = checked("Pta12h");

  // Clears the longitude and time zone and returns the east/west choice to Est.
  auto closeLongitude = [&] {
    clear("Long");
    setChecked("Est", true);
    clear("FusHor");
  };
  // Longitude is kept only while Locc or Hvrai is checked. Mijou and Locc exclude each other.
  // Unchecking Limite clears the latitude and unchecks Mijou and Locc.
  if (control == "Limite") {
    if (on && checked("Hvrai")) setChecked("Locc", true);
    if (!on) {
      clear("Lat");
      setChecked("Nord", true);
      setChecked("Mijou", false);
      setChecked("Locc", false);
    }
  } else if (control == "Mijou") {
    if (on && checked("Locc")) setChecked("Locc", false);
    if (!on) clear("MiJour");
  } else if (control == "Locc") {
    if (on && checked("Mijou")) setChecked("Mijou", false);
    if (!on && !checked("Hvrai")) closeLongitude();
  } else if (control == "Hvrai") {
    if (on && !checked("Locc") && checked("Limite") && !checked("Mijou")) setChecked("Locc", true);
    if (!on && !checked("Locc")) closeLongitude();
  } else if (control == "Hautf" && !on) {
    for (const char* field : {"Gnomf", "Gnomx", "Gnomy"}) clear(field);
  } else if (control == "Rectg" && !on) {
    clear("Coteh");
    clear("Cotel");
  }
}

// The index is kept for the TypeHeure exit step and copied into the options. No exit step runs
// here.
void FakeDialog::setItemIndex(int index) {
  log.push_back("index " + std::to_string(index));
  index_ = index;
  dial_.state.options.TypeHeure = index;
}

void FakeDialog::setCommentLines(const std::vector<std::string>& lines) {
  log.push_back("comments");
  comments = lines;
}

// The text is split on CRLF. Empty text gives no lines, and a trailing CRLF gives a final empty
// line: "a\r\n" becomes "a" and "".
void FakeDialog::setCommentText(std::string text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; !text.empty();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  setCommentLines(lines);
}

const std::vector<std::string>& dataFields() {
  // These are static, so the returned reference stays valid for the whole run.
  static const std::vector<std::string> fields = {
      "Cote",   "Coteh",  "Cotel",  "Gnomon",  "Gnomf",  "Gnomx",  "Gnomy",  "Date1",
      "Heure1", "Mesx1",  "Mesy1",  "Date2",   "Heure2", "Mesx2",  "Mesy2",  "Lat",
      "MiJour", "Long",   "FusHor", "Carreau", "Dadiur", "Hediur", "DecEd",  "IncEd",
      "RotEd",  "Edit20", "Edit21", "Edit22",  "Edit23", "Edit24", "Edit25", "Edit26"};
  return fields;
}

const std::vector<std::string>& dataChecks() {
  static const std::vector<std::string> checks = {"Rectg", "Hautf",  "Limite", "Hvrai", "Mijou",
                                                  "Locc",  "Nord",   "Sud",    "Est",   "Ouest",
                                                  "Dest",  "Douest", "Corref", "Pta12h"};
  return checks;
}

// Lowers the soft file-size limit to 4096 bytes so larger writes fail as on a full disk. SIGXFSZ
// is ignored so the process is not killed by it. Both are restored after the write.
bool writeOnAFullDisk(const std::function<bool()>& write) {
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const bool written = write();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  return written;
}

std::string fixture(const std::string& name) {
  // A private copy: a dial file read by a test stays held and marked in use by it, and
  // the tests run side by side in several processes.
  static const TempFolder copies;
  // A copy is made once per process. It is made again only while the copy reads as empty.
  const std::string copy = copies.path(name);
  if (readFile(copy).empty())
    writeFile(copy, readFile(std::string(HELVOR_SOURCE_DIR) + "/tests/files/fixtures/" + name));
  return copy;
}

}  // namespace helvor::test
