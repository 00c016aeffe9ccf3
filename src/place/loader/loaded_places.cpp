/*
 * Loads the place module with dlopen on the first question and forwards each PlaceServices call to
 * the services it creates. Candidates are tried in order, and the first one with the entry symbol
 * is used. If none has it, the reason goes to standard error and each call answers empty or
 * nothing. call_once guards the load, so simultaneous first questions load the module once.
 */
#include "place/loader/loaded_places.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "place/module/places_module.h"

namespace helvor {

namespace {

namespace fs = std::filesystem;

// Gives an empty path when the link cannot be read, which leaves the first candidate a bare file
// name.
fs::path programFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

// Beside the program: in the build tree, and installed for the internal picture program;
// installed, in the folder of the internal programs, reached from the folder of the programs
// (HELVOR_PLACES_FOLDER).
std::vector<fs::path> moduleCandidates() {
  const fs::path folder = programFolder();
  std::vector<fs::path> candidates{folder / kPlacesModuleFile};
#ifdef HELVOR_PLACES_FOLDER
  candidates.push_back((folder / HELVOR_PLACES_FOLDER / kPlacesModuleFile).lexically_normal());
#endif
  return candidates;
}

}  // namespace

struct LoadedPlaces::Module {
  void* handle = nullptr;
  std::unique_ptr<PlaceServices> services;

  Module() {
    std::string reason;
    for (const fs::path& candidate : moduleCandidates()) {
      std::error_code error;
      // A missing candidate leaves reason as it was, so the printed reason is the last real
      // failure.
      if (!fs::exists(candidate, error)) continue;
      handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) {
        reason = ::dlerror();
        continue;
      }
      using Entry = PlaceServices* (*)();
      // The entry returns an object that this Module then owns; a module without the entry is
      // closed again.
      if (auto entry = reinterpret_cast<Entry>(::dlsym(handle, kPlacesModuleEntry))) {
        services.reset(entry());
        return;
      }
      reason = candidate.string() + ": no entry " + kPlacesModuleEntry;
      ::dlclose(std::exchange(handle, nullptr));
    }
    if (reason.empty()) reason = std::string(kPlacesModuleFile) + " is not installed beside the program";
    std::fprintf(stderr, "helvor: the towns and time zones cannot be used: %s\n", reason.c_str());
  }

  ~Module() {
    // The services' code lives in the module: they go before it.
    services.reset();
    if (handle != nullptr) ::dlclose(handle);
  }
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
};

LoadedPlaces::LoadedPlaces() = default;
LoadedPlaces::~LoadedPlaces() = default;

const PlaceServices* LoadedPlaces::services() const {
  // module_ is always set after this, even when loading failed; only services may be null.
  std::call_once(loading_, [this] { module_ = std::make_unique<Module>(); });
  return module_->services.get();
}

std::vector<Town> LoadedPlaces::findTowns(std::string_view text, std::size_t atMost) const {
  const PlaceServices* s = services();
  return s ? s->findTowns(text, atMost) : std::vector<Town>{};
}

bool LoadedPlaces::knowsZone(std::string_view zone) const {
  const PlaceServices* s = services();
  return s && s->knowsZone(zone);
}

std::optional<double> LoadedPlaces::standardOffset(std::string_view zone, double dayNumber) const {
  const PlaceServices* s = services();
  return s ? s->standardOffset(zone, dayNumber) : std::nullopt;
}

std::optional<double> LoadedPlaces::offsetAt(std::string_view zone, double utcDayNumber) const {
  const PlaceServices* s = services();
  return s ? s->offsetAt(zone, utcDayNumber) : std::nullopt;
}

std::optional<ClockReading> LoadedPlaces::readClock(std::string_view zone, double localDayNumber) const {
  const PlaceServices* s = services();
  return s ? s->readClock(zone, localDayNumber) : std::nullopt;
}

}  // namespace helvor
