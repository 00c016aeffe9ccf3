#pragma once
// The place services as a module of their own (libhelvor-places.so): the gazetteer and the
// time-zone libraries it needs are loaded with it, when a program first asks for a town or
// a zone, not as the program starts.

#include "core/place.h"

// The module's entry: new system place services, owned by the caller.
extern "C" helvor::PlaceServices* helvor_new_system_places();

namespace helvor {

inline constexpr const char* kPlacesModuleFile = "libhelvor-places.so";
inline constexpr const char* kPlacesModuleEntry = "helvor_new_system_places";

}  // namespace helvor
