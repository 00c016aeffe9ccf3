#pragma once
// The place of a dial found by a town's name, and the clock of its time zone.  The engine
// asks these of a gazetteer and of the system's time-zone database through this port; the
// desktop program and helvor-cli provide it, the tests a fixed table.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace helvor {

// A town of the gazetteer.  Angles in degrees, north and east positive.
struct Town {
  std::string name;
  std::string region;
  std::string country;
  std::string zone;  // IANA name, "Europe/Paris"
  double latitude = 0;
  double longitude = 0;
  unsigned population = 0;
};

// How a clock time on a date reads in a zone: once, never (the hour skipped when summer time
// begins) or twice (the hour repeated when it ends).  Offsets are hours east of Greenwich.
enum class ClockTimeKind { Unique, Skipped, Repeated };
struct ClockReading {
  ClockTimeKind kind = ClockTimeKind::Unique;
  double offset = 0;       // the offset in force (for a repeated time, the earlier one)
  bool summer = false;     // the offset in force is summer time
  double laterOffset = 0;  // a repeated time: the offset of its second occurrence
};

class PlaceServices {
 public:
  virtual ~PlaceServices() = default;

  // The towns where each word of the text begins a word of the town's name, region or
  // country (one at least in the name), most populous first, at most `atMost` of them.
  virtual std::vector<Town> findTowns(std::string_view text, std::size_t atMost) const = 0;
  // Gets the town search ready ahead of the first search, as a search box opens: the
  // gazetteer may then be read in the background while the user types the first letters.
  virtual void prepareTownSearch() const {}

  // Whether the system's time-zone database knows the zone.
  virtual bool knowsZone(std::string_view zone) const = 0;
  // The zone's standard offset (hours) on the day of a day number (local date).
  virtual std::optional<double> standardOffset(std::string_view zone, double dayNumber) const = 0;
  // The offset in force (hours) at a Universal Time given as a day number.
  virtual std::optional<double> offsetAt(std::string_view zone, double utcDayNumber) const = 0;
  // How the clock time of a local day number (date and time of day) reads in the zone.
  virtual std::optional<ClockReading> readClock(std::string_view zone, double localDayNumber) const = 0;
};

}  // namespace helvor
