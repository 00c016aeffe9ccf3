/*
 * Exports the C-named entry that returns a new SystemPlaces, owned by its caller.
 */
#include "place/module/places_module.h"

#include "place/system_places.h"

extern "C" helvor::PlaceServices* helvor_new_system_places() {
  return new helvor::SystemPlaces();
}
