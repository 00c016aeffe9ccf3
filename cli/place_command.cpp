/*
 * Lists the towns whose name matches a search, as text lines or as a JSON array. listTowns asks
 * PlaceServices for one town more than it shows, to learn whether more exist. Then for each town
 * it works out the zone's offsets at the given moment and formats one line or one object. An
 * offset the zone cannot give prints as "?" in text and null in JSON.
 */
#include "place_command.h"

#include <cmath>
#include <cstdio>

#include "core/zone_clock.h"
#include "json.h"

namespace helvor::cli {

namespace {

constexpr int kCoordinateDecimals = 4;
constexpr int kOffsetDecimals = 2;

// Prints the absolute value with its hemisphere letter: -33.8688 for a latitude gives "33.8688 S".
// Zero counts as positive.
std::string degreesText(double value, char positive, char negative) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f %c", std::fabs(value), value < 0 ? negative : positive);
  return text;
}

struct TownClock {
  std::optional<double> standard;
  std::optional<double> now;
};

TownClock clockOf(const PlaceServices& places, const Town& town, double nowUtc) {
  // The offset in force is found first. The standard offset is then asked at local time: hours /
  // 24 turns the offset into a fraction of a day, so +2 h adds about 0.0833. With no offset in
  // force, standard stays unknown too.
  TownClock clock{.standard = std::nullopt, .now = places.offsetAt(town.zone, nowUtc)};
  if (clock.now) clock.standard = places.standardOffset(town.zone, nowUtc + *clock.now / 24);
  return clock;
}

std::string offsetOrUnknown(const std::optional<double>& hours) {
  return hours ? utcOffsetText(*hours) : "?";
}

std::string textLine(const Town& town, const TownClock& clock) {
  std::string line = town.name;
  if (!town.region.empty()) line += ", " + town.region;
  if (!town.country.empty()) line += ", " + town.country;
  line += ": " + degreesText(town.latitude, 'N', 'S') + ", " + degreesText(town.longitude, 'E', 'W');
  // A town without a zone shows "?" in text, while JSON writes the empty string.
  line += ", " + (town.zone.empty() ? std::string("?") : town.zone);
  line += ", " + offsetOrUnknown(clock.standard) + " (now " + offsetOrUnknown(clock.now) + ")\n";
  return line;
}

std::string jsonOffset(const std::optional<double>& hours) {
  return hours ? jsonNumber(*hours, kOffsetDecimals) : "null";
}

std::string jsonObject(const Town& town, const TownClock& clock) {
  return "  {\"name\": " + jsonString(town.name) + ", \"region\": " + jsonString(town.region) +
         ", \"country\": " + jsonString(town.country) +
         ", \"latitudeDeg\": " + jsonNumber(town.latitude, kCoordinateDecimals) +
         ", \"longitudeDeg\": " + jsonNumber(town.longitude, kCoordinateDecimals) +
         ", \"zone\": " + jsonString(town.zone) + ", \"standardOffsetHours\": " + jsonOffset(clock.standard) +
         ", \"offsetNowHours\": " + jsonOffset(clock.now) +
         ", \"population\": " + std::to_string(town.population) + "}";
}

}  // namespace

PlaceListing listTowns(const PlaceServices& places, const std::string& name, bool json, double nowUtc) {
  // Asking for kMostTownsListed + 1 (11) towns lets an eleventh match show that there are more,
  // without listing it.
  std::vector<Town> towns = places.findTowns(name, kMostTownsListed + 1);
  PlaceListing listing;
  listing.more = towns.size() > kMostTownsListed;
  if (listing.more) towns.resize(kMostTownsListed);
  listing.found = !towns.empty();
  if (json) listing.text = "[\n";
  for (std::size_t i = 0; i < towns.size(); ++i) {
    const TownClock clock = clockOf(places, towns[i], nowUtc);
    // Every object but the last is followed by a comma. No match gives "[\n]\n", and the text
    // output stays empty.
    if (json)
      listing.text += jsonObject(towns[i], clock) + (i + 1 < towns.size() ? ",\n" : "\n");
    else
      listing.text += textLine(towns[i], clock);
  }
  if (json) listing.text += "]\n";
  return listing;
}

}  // namespace helvor::cli
