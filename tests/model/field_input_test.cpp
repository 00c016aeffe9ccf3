// Whatever a user types (or a damaged file holds), every field either accepts the text or
// empties itself as its format says: no crash, no hang, no unusable value marked valid.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/format.h"
#include "model_fixture.h"
#include "ui/model/dialog.h"

namespace helvor {
namespace {

using test::StartedModel;

// These inputs target the parsers: empty and very long texts, numbers beyond a double, NaN and
// infinity spellings, stray high bytes, lone signs and separators, embedded null characters,
// out-of-range times and dates, and repeated separators. Texts holding a null character are built
// with an explicit length, because a plain literal would stop at the null.
std::vector<std::string> nastyTexts() {
  const std::string deg = "\xC2\xB0";
  return {
      "",
      std::string(300, '7'),
      std::string(255, '9'),
      std::string(10000, '9'),
      "1e999",
      "-1e999",
      "1e-999",
      "9e99999999999999999999",
      "1e308",
      "-1e308",
      "nan",
      "NaN",
      "inf",
      "-inf",
      "\xff\xfe",
      "\xc2",
      deg + deg + deg,
      std::string(1000, '\xb0'),
      "-",
      "+",
      "--1",
      "+-1",
      "::::",
      ":",
      "/",
      "//",
      ".",
      "..",
      "*",
      "**",
      "***",
      std::string("12\0 34", 6),
      std::string("\0", 1),
      std::string("*\0", 2),
      "45" + deg + "30" + deg + "15" + deg + "10" + deg + "5",
      "1.79e308" + deg + "1.79e308",
      "1e308" + deg + "-1e308",
      "-0",
      "-0:0",
      "12:15",
      "-12:15",
      "99:99",
      "24:00",
      "23:59:59:999",
      "12:00:00:999:1",
      "12 PM",
      "13 PM",
      "31/02/2020",
      "29/02/2000",
      "0/0/0",
      "1/1/1",
      "31/12/9999",
      "1/1/10000",
      "99999999999999/1/1",
      "1/99999999999999",
      "1/1/-5",
      "\xef\xbc\x91\xef\xbc\x92",  // full-width digits
      " ",
      "\t",
      "\r\n",
      "0x10",
      "1,5",
      "1.2.3",
      "e",
      "1e",
      "1e1" + deg + "2",
      "0.000001",
      "180" + deg + "0" + deg + "0.0001",
      "-180",
  };
}

// False for both infinities and NaN.
bool finite(double v) {
  return std::isfinite(v);
}

// A day number is valid only when it is finite, whole, and survives the round trip to a civil date
// and back. A fraction fails the floor test; a value whose civil date is invalid, or maps back to
// another number, fails the last test.
bool isValidDayNumber(double d) {
  if (!finite(d) || d != std::floor(d)) return false;
  const CivilDate c = civilDate(d);
  return isValidDate(c.year, c.month, c.day) && dayNumber(c.year, c.month, c.day) == d;
}

// What must hold after any handler ran, whatever the texts were.
void expectSoundState(StartedModel& m, const std::string& context) {
  SCOPED_TRACE(context);
  const DialState& s = m.state();
  const DialogModel& d = m.dialog();
  // Every numeric field of the state. The shadow arrays are read at slots 1 and 2 and the instant
  // arrays at slots 1 to 3; slot 0 is not checked.
  const double numbers[] = {
      s.dialXMin,          s.dialXMax,       s.dialYMin,       s.dialYMax,       s.gnomonHeight,
      s.finalGnomonHeight, s.finalGnomonX,   s.finalGnomonY,   s.shadowX[1],     s.shadowX[2],
      s.shadowY[1],        s.shadowY[2],     s.instantDate[1], s.instantDate[2], s.instantDate[3],
      s.instantTime[1],    s.instantTime[2], s.instantTime[3], s.latitude,       s.longitude,
      s.timeZone,          s.midDayTime,     s.clockOffset,    s.gridSide,       s.simDeclination,
      s.simInclination,    s.simRotation,    s.testLongitude,  s.testLatitude,   s.testDeclination,
      s.testInclination,   s.testRotation,   s.testDecimals};
  // ASSERT leaves this helper at the first non-finite value; the callers then test HasFatalFailure
  // to stop their loops.
  for (const double v : numbers) ASSERT_TRUE(finite(v));
  // The dial stays centred: each minimum is the exact negation of its maximum.
  EXPECT_EQ(s.dialXMin, -s.dialXMax);
  EXPECT_EQ(s.dialYMin, -s.dialYMax);

  // A flag is set exactly when its field holds a text.
  const std::pair<const char*, bool> flags[] = {
      {"Cote", s.sideSet},
      {"Coteh", s.heightSet},
      {"Cotel", s.widthSet},
      {"Gnomon", s.gnomonHeightSet},
      {"Gnomf", s.finalHeightSet},
      {"Gnomx", s.finalXSet},
      {"Gnomy", s.finalYSet},
      {"Date1", s.dateSet[1]},
      {"Heure1", s.timeSet[1]},
      {"Mesx1", s.shadowXSet[1]},
      {"Mesy1", s.shadowYSet[1]},
      {"Date2", s.dateSet[2]},
      {"Heure2", s.timeSet[2]},
      {"Mesx2", s.shadowXSet[2]},
      {"Mesy2", s.shadowYSet[2]},
      {"Lat", s.latitudeSet},
      {"MiJour", s.midDaySet},
      {"Long", s.longitudeSet},
      {"FusHor", s.timeZoneSet},
      {"Dadiur", s.dateSet[3]},
      {"Hediur", s.timeSet[3]},
      {"DecEd", s.simDeclinationSet},
      {"IncEd", s.simInclinationSet},
      {"RotEd", s.simRotationSet},
      {"Carreau", s.gridSideSet},
  };
  for (const auto& [field, flag] : flags) {
    EXPECT_EQ(flag, !d.text(field).empty()) << field;
  }
  // An emptied date or time field must also empty its label, so no stale display is left beside
  // it.
  for (const auto& [field, label] : {std::pair{"Date1", "Adate1"},
                                     {"Heure1", "Aheure1"},
                                     {"Date2", "Adate2"},
                                     {"Heure2", "Aheure2"},
                                     {"MiJour", "Amijour"},
                                     {"Dadiur", "Adadiur"},
                                     {"Hediur", "Ahediur"}})
    if (d.text(field).empty()) {
      EXPECT_EQ(d.text(label), "") << label;
    }

  // A valid value lies in its field's range.
  if (s.sideSet || s.widthSet) {
    EXPECT_GT(s.dialXMax, 0);
  }
  if (s.sideSet || s.heightSet) {
    EXPECT_GT(s.dialYMax, 0);
  }
  if (s.gnomonHeightSet) {
    EXPECT_GT(s.gnomonHeight, 0);
  }
  if (s.finalHeightSet) {
    EXPECT_GT(s.finalGnomonHeight, 0);
  }
  // Slots 1 to 3 pair with Date1/Heure1, Date2/Heure2 and Dadiur/Hediur in the flag table above.
  for (int i = 1; i <= 3; ++i) {
    if (s.dateSet[i]) {
      EXPECT_TRUE(isValidDayNumber(s.instantDate[i])) << i;
    }
    if (s.timeSet[i]) {
      // Times are fractions of a day, so a valid one lies in [0, 1).
      EXPECT_TRUE(s.instantTime[i] >= 0 && s.instantTime[i] < 1) << i;
    }
  }
  if (s.midDaySet) {
    EXPECT_TRUE(s.midDayTime >= 0 && s.midDayTime < 1);
  }
  if (s.latitudeSet) {
    EXPECT_LE(std::fabs(s.latitude), 90);
  }
  if (s.longitudeSet) {
    EXPECT_LE(std::fabs(s.longitude), 180);
  }
  if (s.timeZoneSet) {
    // The zone must also be a whole number of quarter hours: 5.75 times 4 is 23 and passes, while
    // 5.6 times 4 is 22.4 and fails.
    EXPECT_LE(std::fabs(s.timeZone), 12);
    EXPECT_EQ(s.timeZone * 4, std::floor(s.timeZone * 4));
  }
  if (s.simDeclinationSet) {
    EXPECT_LE(std::fabs(s.simDeclination), 180);
  }
  if (s.simInclinationSet) {
    EXPECT_TRUE(s.simInclination >= 0 && s.simInclination <= 180);
  }
  if (s.simRotationSet) {
    EXPECT_LE(std::fabs(s.simRotation), 180);
  }
  if (s.gridSideSet) {
    EXPECT_GT(s.gridSide, 0);
  }
}

// The foot of the final shadow-caster stays on the dial while only fields are typed.
void expectFootOnTheDial(StartedModel& m) {
  const DialState& s = m.state();
  // With Rectg ticked, width and height come from their own fields; otherwise both come from the
  // square side.
  const bool widthKnown = s.options.Rectg.checked ? s.widthSet : s.sideSet;
  const bool heightKnown = s.options.Rectg.checked ? s.heightSet : s.sideSet;
  // The foot is compared only when its coordinate and the matching size are both set. For example,
  // with dialXMax at 50, finalGnomonX may range from -50 to 50.
  if (s.finalXSet && widthKnown) {
    EXPECT_LE(std::fabs(s.finalGnomonX), s.dialXMax);
  }
  if (s.finalYSet && heightKnown) {
    EXPECT_LE(std::fabs(s.finalGnomonY), s.dialYMax);
  }
}

// Walks the Field enumeration from 0 to Count - 1, so a field added before Count is covered
// without changing the tests.
std::vector<std::string> allFields() {
  std::vector<std::string> names;
  for (int f = 0; f < static_cast<int>(Field::Count); ++f)
    names.emplace_back(fieldName(static_cast<Field>(f)));
  return names;
}

// Every option ticked, so that every group is open and every sign reversed.
void openEveryOption(StartedModel& m) {
  DialogModel& d = m.dialog();
  for (const char* option : {"Rectg", "Hautf", "Limite", "Locc", "Hvrai", "Sud", "Ouest", "Douest"})
    d.setChecked(option, true);
  // Typed after Rectg is ticked, so the rectangle's own height and width fields hold values.
  m.type("Coteh", "100");
  m.type("Cotel", "100");
}

TEST(FieldInput, NastyTextsInEveryFieldLeaveASoundDial) {
  // Runs once with default options and once with every option ticked, each time on a fresh model.
  for (const bool options : {false, true}) {
    StartedModel m;
    m.dialog().enableTestPages();
    if (options) openEveryOption(m);
    for (const std::string& field : allFields()) {
      for (const std::string& text : nastyTexts()) {
        // Each text overwrites the previous one in the same field, and the state carries over from
        // field to field, so combinations are exercised too.
        m.type(field, text);
        // Only the first 40 bytes go into the trace, which keeps the 10000-character texts
        // readable.
        expectSoundState(m, field + " <- " + text.substr(0, 40));
        expectFootOnTheDial(m);
        // A fatal failure inside a helper only leaves that helper; this check stops the whole test
        // instead of repeating the failure.
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

TEST(FieldInput, TypingAndClickingAtRandomLeavesASoundDial) {
  const std::vector<std::string> pieces = {
      "0",  "1",   "9",  "12", "45",   "90", "180", "-",  "+",    ".",     "..",       "*",
      "**", ":",   "/",  " ",  "\t",   ",",  "e",   "E",  "e999", "\xff",  "\xc2\xb0", "\xc2",
      "AM", "pm",  "31", "02", "2020", "60", "59",  "24", "nan",  "1e308", "0.25",     std::string("\0", 1),
      "15", "-12",
  };
  const std::vector<std::string> options = {"Rectg", "Hautf", "Limite", "Mijou", "Locc",   "Hvrai", "Nord",
                                            "Sud",   "Est",   "Ouest",  "Dest",  "Douest", "Sequ"};
  const std::vector<std::string> fields = allFields();
  // A fixed seed makes the 4000 steps identical on every run, so a failure reproduces.
  std::mt19937 random(20240320);
  StartedModel m;
  for (int step = 0; step < 4000; ++step) {
    std::string what;
    // About one step in eight toggles an option. Of the rest, about one in forty picks an item
    // index from -1 to 3 and runs TypeHeureExit. The remaining steps type a random text into a
    // random field; each condition draws its own random number.
    if (random() % 8 == 0) {
      what = options[random() % options.size()];
      m.dialog().setChecked(what, random() % 2 == 0);
    } else if (random() % 40 == 0) {
      m.dialog().setItemIndex(static_cast<int>(random() % 5) - 1);
      m.dialog().TypeHeureExit();
      what = "TypeHeure";
    } else {
      std::string text;
      // From zero to six pieces; zero gives an empty text, which must empty the field.
      const int count = static_cast<int>(random() % 7);
      for (int k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
      what = fields[random() % fields.size()];
      m.type(what, text);
      what += " <- " + text;
    }
    expectSoundState(m, "step " + std::to_string(step) + ": " + what);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace helvor
