#include "place/system_places.h"

#include "place/town_index.h"

#include <geonames.h>

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <stdexcept>

namespace helvor {

namespace {

// Longest town name looked up: beyond it no town matches, and the gazetteer is spared.
constexpr std::size_t kLongestQuery = 200;
constexpr double kUnixEpochDay = 25569;  // 1970-01-01 as a day number
constexpr double kSecondsPerDay = 86400;
constexpr double kSecondsPerHour = 3600;

using Seconds = std::chrono::seconds;

Seconds secondsSinceEpoch(double dayNumber) {
  return Seconds(std::llround((dayNumber - kUnixEpochDay) * kSecondsPerDay));
}

// A day number far outside the calendar the database covers reads as nothing.
bool inCalendar(double dayNumber) {
  return std::isfinite(dayNumber) && dayNumber > -693593 && dayNumber < 2958466;
}

// The zone of the system's database, or nothing for a name it does not know.
const date::time_zone* zoneNamed(std::string_view name) {
  if (name.empty() || name.size() > kLongestQuery) return nullptr;
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

double hoursOf(Seconds seconds) {
  return static_cast<double>(seconds.count()) / kSecondsPerHour;
}

date::sys_info infoAt(const date::time_zone& zone, double utcDayNumber) {
  return zone.get_info(date::sys_seconds(secondsSinceEpoch(utcDayNumber)));
}

struct CityDeleter {
  void operator()(GeonamesCity* city) const { geonames_city_free(city); }
};

Town townOf(gint index) {
  const std::unique_ptr<GeonamesCity, CityDeleter> city(geonames_get_city(index));
  if (!city) return {};
  auto text = [](const gchar* s) { return s ? std::string(s) : std::string(); };
  return {.name = text(geonames_city_get_name(city.get())),
          .region = text(geonames_city_get_state(city.get())),
          .country = text(geonames_city_get_country(city.get())),
          .zone = text(geonames_city_get_timezone(city.get())),
          .latitude = geonames_city_get_latitude(city.get()),
          .longitude = geonames_city_get_longitude(city.get()),
          .population = geonames_city_get_population(city.get())};
}

// Every town of the gazetteer, read and indexed once in the program's life, in the
// background from the first call on: Helvor's own index answers a search in well under a
// millisecond where the gazetteer's query takes about a tenth of a second.
const std::shared_future<TownIndex>& gazetteer() {
  static const std::shared_future<TownIndex> index =
      std::async(std::launch::async | std::launch::deferred, [] {
        return TownIndex(gazetteerTowns());
      }).share();
  return index;
}

}  // namespace

std::vector<Town> gazetteerTowns() {
  std::vector<Town> towns;
  const gint count = geonames_get_n_cities();
  towns.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (gint i = 0; i < count; ++i) towns.push_back(townOf(i));
  return towns;
}

std::vector<Town> SystemPlaces::findTowns(std::string_view text, std::size_t atMost) const {
  if (text.empty() || text.size() > kLongestQuery || atMost == 0) return {};
  return gazetteer().get().find(text, atMost);
}

void SystemPlaces::prepareTownSearch() const {
  gazetteer();
}

bool SystemPlaces::knowsZone(std::string_view zone) const {
  return zoneNamed(zone) != nullptr;
}

std::optional<double> SystemPlaces::standardOffset(std::string_view name, double dayNumber) const {
  const date::time_zone* zone = zoneNamed(name);
  if (!zone || !inCalendar(dayNumber)) return std::nullopt;
  // The database on disk tells only whether summer time is in force, not by how much: the
  // standard offset is the one of the nearest period before without summer time.
  constexpr int kMostPeriodsBack = 8;
  date::sys_info info = infoAt(*zone, std::floor(dayNumber) + 0.5);
  for (int i = 0; i < kMostPeriodsBack && info.save != std::chrono::minutes(0); ++i)
    info = zone->get_info(info.begin - Seconds(1));
  return hoursOf(info.offset);
}

std::optional<double> SystemPlaces::offsetAt(std::string_view name, double utcDayNumber) const {
  const date::time_zone* zone = zoneNamed(name);
  if (!zone || !inCalendar(utcDayNumber)) return std::nullopt;
  return hoursOf(infoAt(*zone, utcDayNumber).offset);
}

std::optional<ClockReading> SystemPlaces::readClock(std::string_view name, double localDayNumber) const {
  const date::time_zone* zone = zoneNamed(name);
  if (!zone || !inCalendar(localDayNumber)) return std::nullopt;
  const date::local_info local = zone->get_info(date::local_seconds(secondsSinceEpoch(localDayNumber)));
  ClockReading reading;
  reading.offset = hoursOf(local.first.offset);
  reading.laterOffset = hoursOf(local.second.offset);
  switch (local.result) {
    case date::local_info::nonexistent:
      reading.kind = ClockTimeKind::Skipped;
      break;
    case date::local_info::ambiguous:
      // The earlier occurrence is read with the offset in force before the change.
      reading.kind = ClockTimeKind::Repeated;
      reading.summer = local.first.save != std::chrono::minutes(0);
      break;
    default:
      reading.kind = ClockTimeKind::Unique;
      reading.laterOffset = reading.offset;
      reading.summer = local.first.save != std::chrono::minutes(0);
      break;
  }
  return reading;
}

}  // namespace helvor
