#pragma once
// helvor-cli place NAME [--json]: the towns whose name holds NAME, with their place and
// time zone, to type into a dial or to give to render --place.

#include <string>

#include "core/place.h"

namespace helvor::cli {

// At most this many towns are listed; more matches are said so.
inline constexpr std::size_t kMostTownsListed = 10;

struct PlaceListing {
  bool found = false;  // at least one town matched
  bool more = false;   // more towns match than are listed
  std::string text;    // line feeds, ending with one
};

// The towns matching `name`: for each its name, region, country, latitude and longitude,
// zone, the zone's standard offset and the offset in force at `nowUtc` (a day number).
PlaceListing listTowns(const PlaceServices& places, const std::string& name, bool json, double nowUtc);

}  // namespace helvor::cli
