#pragma once
// The legal clock of a named time zone applied to a dial: the dial is drawn for the zone's
// standard offset, and each instant's clock time is read with the offset in force on its
// own date (summer time included).

#include <array>
#include <optional>
#include <string>

#include "core/dial_state.h"
#include "core/place.h"

namespace helvor {

// What the zone's rules made of each instant (indexed 1 to 3; index 0 unused).
struct ZoneClockReading {
  bool zoneKnown = false;
  std::array<std::optional<ClockReading>, 4> instant{};
};

// The day whose standard offset the dial is drawn for: the current instant's date, else the
// first mark's, else `today`.
double standardOffsetDay(const DialState& s, double today);

// With a named zone the database knows: sets the dial's time zone to the zone's standard
// offset, the marks' summer-time shifts and the current instant's clock offset (and its
// clock-type item) from the clock in force on each instant's date.  An instant whose clock
// time does not exist is read with the offset in force before the change.  Without a
// zone, or with one the database does not know, the dial is left as it is.
ZoneClockReading followZoneClock(DialState& s, const PlaceServices& places, double today);

// A date and clock time read on a clock `shift` hours ahead of the dial's standard clock,
// as the standard clock reads them (a summer-time clock shortly after midnight reads the
// previous day).
ClockInstant onStandardClock(double date, double time, double shift);

// A further shadow mark's date and clock time as the dial's standard clock reads them: by
// the clock of the dial's zone on its date (a repeated hour read as its first occurrence,
// a skipped one with the offset before the change), or as typed without a zone.
ClockInstant furtherMarkOnStandardClock(const DialState& s, const PlaceServices* places,
                                        const FurtherMark& mark);

// "UTC+1", "UTC-3:30", "UTC+5:45", "UTC" for an offset in hours east of Greenwich.
std::string utcOffsetText(double hours);

}  // namespace helvor
