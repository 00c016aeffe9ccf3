#include "core/zone_clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace helvor {

namespace {

constexpr double kHoursPerDay = 24;

// Hours the clock of instant i runs ahead of the zone's standard time.
double summerShift(const ClockReading& reading, bool later, double standard) {
  const double offset =
      reading.kind == ClockTimeKind::Repeated && later ? reading.laterOffset : reading.offset;
  return offset - standard;
}

}  // namespace

double standardOffsetDay(const DialState& s, double today) {
  if (s.dateSet[3]) return s.instantDate[3];
  if (s.dateSet[1]) return s.instantDate[1];
  return today;
}

ZoneClockReading followZoneClock(DialState& s, const PlaceServices& places, double today) {
  ZoneClockReading result;
  if (s.zoneName.empty()) return result;
  const std::optional<double> standard = places.standardOffset(s.zoneName, standardOffsetDay(s, today));
  if (!standard) return result;
  result.zoneKnown = true;
  s.timeZone = *standard;
  s.timeZoneSet = true;
  for (std::size_t i = 1; i <= 3; ++i) {
    double shift = 0;
    if (s.dateSet[i] && s.timeSet[i]) {
      result.instant[i] = places.readClock(s.zoneName, s.instantDate[i] + s.instantTime[i]);
      if (result.instant[i]) shift = summerShift(*result.instant[i], s.clockLater[i], *standard);
    }
    if (i < 3)
      s.markClockShift[i] = shift;
    else
      s.clockOffset = -shift / kHoursPerDay;
  }
  // The further marks are read as the points are, each with the clock of its own date (the
  // first of a clock time that occurs twice).
  for (FurtherMark& m : s.furtherMarks) {
    std::optional<ClockReading> reading;
    if (m.dateSet && m.timeSet) reading = places.readClock(s.zoneName, m.date + m.time);
    m.clockShift = reading ? summerShift(*reading, false, *standard) : 0;
  }
  s.options.TypeHeure = s.clockOffset == 0 ? 0 : (s.clockOffset < 0 ? 1 : 2);
  s.clockOffsetByZone = true;
  return result;
}

std::string utcOffsetText(double hours) {
  const long minutes = std::lround(hours * 60);
  if (minutes == 0) return "UTC";
  const long whole = std::labs(minutes);
  std::string text = std::string("UTC") + (minutes < 0 ? "-" : "+") + std::to_string(whole / 60);
  if (whole % 60 != 0) {
    char rest[8];
    std::snprintf(rest, sizeof rest, ":%02ld", whole % 60);
    text += rest;
  }
  return text;
}

}  // namespace helvor
