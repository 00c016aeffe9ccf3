// What a user types: the field formats, and the data-entry dialog driven field by field.

#include <array>

#include "core/catalog.h"
#include "core/command.h"
#include "core/format.h"
#include "program.h"
#include "targets.h"
#include "ui/model/fields.h"

namespace helvor::fuzz {

namespace {

// One fixed instant, so date readings that depend on the current day repeat from run to run.
constexpr double kNow = HeadlessHost::kFixedNow;

// A failed reading may leave any value; only a successful one must be finite.
void requireReading(double value, bool ok, std::string_view what) {
  if (ok) requireFinite(value, what);
}

// Clickable controls of the dialog: check boxes, radio buttons, then the buttons.
constexpr std::array<const char*, 15> kOptions{"Rectg", "Hautf",  "Limite", "Mijou", "Locc",
                                               "Hvrai", "Corref", "Pta12h", "Sequ",  "Nord",
                                               "Sud",   "Est",    "Ouest",  "Dest",  "Douest"};
constexpr std::array<const char*, 6> kButtons{"Button1", "Simul", "Caldir", "Outil", "Button2", "Button3"};
constexpr std::array<const char*, 10> kDisplayToggles{"Demi",  "N10min", "SgTou",  "Gnomon1",  "Style1",
                                                      "LhLim", "MenDat", "Ombre1", "Horizon1", "Refrac1"};
// More actions than this only repeat what shorter inputs already do.
constexpr int kMaxActions = 48;

}  // namespace

// The same bytes are given to every field parser, and the sexagesimal one is tried with both the
// degree and the hour separators. Each successful reading must be finite, and each shown date or
// time must be plain text.
void fieldParsers(Bytes data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  const Catalog catalog;
  const NumberReading number = readPlainNumber(text);
  requireReading(number.value, number.ok, "plain number");
  for (const std::string_view separator : {kDegreeSign, kHourSeparator}) {
    const SexagesimalReading angle = parseSexagesimal(text, separator);
    requireReading(angle.value, !angle.failed, "sexagesimal");
  }
  if (const auto date = readDate(text, catalog, kNow)) {
    requireFinite(*date, "date");
    requirePlainText(showDate(*date, catalog), "date shown");
    requirePlainText(showLongDate(*date, catalog), "long date shown");
  }
  if (const auto time = readTime(text)) {
    requireFinite(*time, "time");
    requirePlainText(showTime(*time), "time shown");
  }
  // The first line as a short date pattern, the rest as the date.
  Input input(data);
  // Only the first two lines are used: the pattern and then the date. Later lines are ignored.
  const std::string pattern = input.line();
  const std::string rest = input.line();
  if (const auto date = readDayMonthYear(rest, pattern, kNow)) requireFinite(*date, "date of a pattern");
  (void)readWholeNumber(text);
  (void)markerOf(text);
}

void typedDialog(Bytes data) {
  FuzzProgram p("typed_dialog", data);
  // Starting with "MAP" opens the hidden pages, so the test-page buttons also act.
  p.start({"MAP"});
  DialogModel& d = p.model().dialog();
  Input input(data);
  constexpr int kFieldCount = static_cast<int>(Field::Count);
  // Each action takes one byte for its kind and usually a byte or a line for its argument. Input
  // past `kMaxActions` actions is ignored.
  for (int action = 0; action < kMaxActions && !input.empty(); ++action) {
    // Values below `kFieldCount` type the next line into that field. The four after it select an
    // option click, a list index, a button, or a display toggle.
    const int choice = input.byte() % (kFieldCount + 4);
    if (choice < kFieldCount) {
      d.enterText(fieldName(static_cast<Field>(choice)), input.line());
    } else if (choice == kFieldCount) {
      d.click(kOptions[input.byte() % kOptions.size()]);
    } else if (choice == kFieldCount + 1) {
      // The list index ranges from -1 to 6, and the time-type field's exit handler then acts on
      // it.
      d.setItemIndex(input.byte() % 8 - 1);
      d.TypeHeureExit();
    } else if (choice == kFieldCount + 2) {
      d.click(kButtons[input.byte() % kButtons.size()]);
      p.check();
    } else {
      p.model().menus().toggleClick(kDisplayToggles[input.byte() % kDisplayToggles.size()]);
      p.check();
    }
  }
  // Every input ends by pressing each button in order, so the state left by any typing is computed
  // and checked.
  for (const char* button : kButtons) {
    d.click(button);
    p.check();
  }
  p.checkDxf();
  // The complementary command runs last, on whatever dial the actions left.
  p.model().runCommand(Command::Complementary);
  p.check();
}

}  // namespace helvor::fuzz
