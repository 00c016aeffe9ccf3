#pragma once
// The system's place services, loaded from their module the first time a town or a time
// zone is asked for.  A program that never asks never loads the gazetteer nor the time-zone
// libraries.  The module is looked for beside the running program (the build tree, and the
// installed picture program), then where the installation puts it.  When it cannot be
// loaded, every question is answered as if nothing were known (no town, no zone), and the
// reason is written once on the standard error.

#include <memory>
#include <mutex>

#include "core/place.h"

namespace helvor {

class LoadedPlaces final : public PlaceServices {
 public:
  LoadedPlaces();
  ~LoadedPlaces() override;
  LoadedPlaces(const LoadedPlaces&) = delete;
  LoadedPlaces& operator=(const LoadedPlaces&) = delete;

  std::vector<Town> findTowns(std::string_view text, std::size_t atMost) const override;
  bool knowsZone(std::string_view zone) const override;
  std::optional<double> standardOffset(std::string_view zone, double dayNumber) const override;
  std::optional<double> offsetAt(std::string_view zone, double utcDayNumber) const override;
  std::optional<ClockReading> readClock(std::string_view zone, double localDayNumber) const override;

 private:
  // The module's services, loaded at the first question; none if it cannot be loaded.
  const PlaceServices* services() const;

  struct Module;
  mutable std::once_flag loading_;
  mutable std::unique_ptr<Module> module_;
};

}  // namespace helvor
