#include "place/system_places.h"

#include <geonames.h>

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <memory>

namespace helvor {

namespace {

// Longest town name looked up: beyond it no town matches, and the gazetteer is spared.
constexpr std::size_t kLongestQuery = 200;
constexpr double kUnixEpochDay = 25569;  // 1970-01-01 as a day number
constexpr double kSecondsPerDay = 86400;
constexpr double kSecondsPerHour = 3600;
// The two offsets a clock time may be read with lie within a day of it.
constexpr qint64 kDaySeconds = 86400;

qint64 secondsSinceEpoch(double dayNumber) {
  return static_cast<qint64>(std::llround((dayNumber - kUnixEpochDay) * kSecondsPerDay));
}

// A day number far outside the calendar the database covers reads as nothing.
bool inCalendar(double dayNumber) {
  return std::isfinite(dayNumber) && dayNumber > -693593 && dayNumber < 2958466;
}

std::optional<QTimeZone> zoneNamed(std::string_view name) {
  if (name.empty() || name.size() > kLongestQuery) return std::nullopt;
  const QByteArray id(name.data(), static_cast<qsizetype>(name.size()));
  if (!QTimeZone::isTimeZoneIdAvailable(id)) return std::nullopt;
  QTimeZone zone(id);
  if (!zone.isValid()) return std::nullopt;
  return zone;
}

int offsetSeconds(const QTimeZone& zone, qint64 utcSeconds) {
  return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc()));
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

}  // namespace

std::vector<Town> SystemPlaces::findTowns(std::string_view text, std::size_t atMost) const {
  std::vector<Town> towns;
  if (text.empty() || text.size() > kLongestQuery || atMost == 0) return towns;
  const std::string query(text);
  guint count = 0;
  gint* found = geonames_query_cities_sync(query.c_str(), GEONAMES_QUERY_DEFAULT, &count, nullptr, nullptr);
  if (!found) return towns;
  for (guint i = 0; i < count; ++i) towns.push_back(townOf(found[i]));
  g_free(found);
  std::stable_sort(towns.begin(), towns.end(),
                   [](const Town& a, const Town& b) { return a.population > b.population; });
  if (towns.size() > atMost) towns.resize(atMost);
  return towns;
}

bool SystemPlaces::knowsZone(std::string_view zone) const {
  return zoneNamed(zone).has_value();
}

std::optional<double> SystemPlaces::standardOffset(std::string_view name, double dayNumber) const {
  const auto zone = zoneNamed(name);
  if (!zone || !inCalendar(dayNumber)) return std::nullopt;
  const auto noon =
      QDateTime::fromSecsSinceEpoch(secondsSinceEpoch(std::floor(dayNumber) + 0.5), QTimeZone::utc());
  return zone->standardTimeOffset(noon) / kSecondsPerHour;
}

std::optional<double> SystemPlaces::offsetAt(std::string_view name, double utcDayNumber) const {
  const auto zone = zoneNamed(name);
  if (!zone || !inCalendar(utcDayNumber)) return std::nullopt;
  return offsetSeconds(*zone, secondsSinceEpoch(utcDayNumber)) / kSecondsPerHour;
}

std::optional<ClockReading> SystemPlaces::readClock(std::string_view name, double localDayNumber) const {
  const auto zone = zoneNamed(name);
  if (!zone || !inCalendar(localDayNumber)) return std::nullopt;
  // The clock time as if it were Universal Time; each offset in force a day before or a day
  // after is a candidate, kept when the instant it gives really has that offset.
  const qint64 local = secondsSinceEpoch(localDayNumber);
  const int before = offsetSeconds(*zone, local - kDaySeconds);
  const int after = offsetSeconds(*zone, local + kDaySeconds);
  std::vector<int> valid;
  for (const int offset : {before, after})
    if (offsetSeconds(*zone, local - offset) == offset &&
        std::find(valid.begin(), valid.end(), offset) == valid.end())
      valid.push_back(offset);
  ClockReading reading;
  if (valid.empty()) {
    reading.kind = ClockTimeKind::Skipped;
    reading.offset = before / kSecondsPerHour;
    reading.laterOffset = after / kSecondsPerHour;
    return reading;
  }
  // The earlier occurrence of a clock time is the one read with the larger offset.
  std::sort(valid.begin(), valid.end(), std::greater<>());
  reading.kind = valid.size() > 1 ? ClockTimeKind::Repeated : ClockTimeKind::Unique;
  reading.offset = valid.front() / kSecondsPerHour;
  reading.laterOffset = valid.back() / kSecondsPerHour;
  const auto instant = QDateTime::fromSecsSinceEpoch(local - valid.front(), QTimeZone::utc());
  reading.summer = zone->isDaylightTime(instant);
  return reading;
}

}  // namespace helvor
