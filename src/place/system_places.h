#pragma once
// The place services of a real installation: the towns of the GeoNames gazetteer that
// Debian ships (libgeonames) and the clocks of the system's time-zone database (through
// the date/tz library reading /usr/share/zoneinfo).

#include "core/place.h"

namespace helvor {

// Every town of the gazetteer, in its own order.
std::vector<Town> gazetteerTowns();

class SystemPlaces final : public PlaceServices {
 public:
  std::vector<Town> findTowns(std::string_view text, std::size_t atMost) const override;
  void prepareTownSearch() const override;
  bool knowsZone(std::string_view zone) const override;
  std::optional<double> standardOffset(std::string_view zone, double dayNumber) const override;
  std::optional<double> offsetAt(std::string_view zone, double utcDayNumber) const override;
  std::optional<ClockReading> readClock(std::string_view zone, double localDayNumber) const override;
};

}  // namespace helvor
