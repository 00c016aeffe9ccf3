// The place services loaded from their module: the program has neither the gazetteer nor the
// time-zone library in memory before its first question, and the answers are the system's.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/format.h"
#include "place/loader/loaded_places.h"

namespace helvor {
namespace {

// Whether a shared library whose file name holds `name` is mapped into this process.
bool libraryLoaded(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

TEST(LoadedPlaces, TheGazetteerAndZoneLibrariesComeWithTheFirstQuestion) {
  const LoadedPlaces places;
  EXPECT_FALSE(libraryLoaded("libgeonames"));
  EXPECT_FALSE(libraryLoaded("libdate-tz"));
  EXPECT_FALSE(libraryLoaded("libhelvor-places"));
  EXPECT_TRUE(places.knowsZone("Europe/Paris"));
  EXPECT_TRUE(libraryLoaded("libhelvor-places"));
  EXPECT_TRUE(libraryLoaded("libgeonames"));
  EXPECT_TRUE(libraryLoaded("libdate-tz"));
}

TEST(LoadedPlaces, AnswersAreTheSystemServicesOnes) {
  const LoadedPlaces places;
  const auto towns = places.findTowns("Strasbourg", 3);
  ASSERT_FALSE(towns.empty());
  EXPECT_EQ(towns.front().country, "France");
  EXPECT_EQ(towns.front().zone, "Europe/Paris");
  EXPECT_NEAR(towns.front().latitude, 48.5734, 0.05);  // published: 48°34′ N, 7°45′ E
  EXPECT_NEAR(towns.front().longitude, 7.7521, 0.05);
  // Paris keeps UTC+1 as its standard time, UTC+2 in summer.
  const double july = dayNumber(2021, 7, 15) + 0.5;
  EXPECT_EQ(places.standardOffset("Europe/Paris", july), 1.0);
  EXPECT_EQ(places.offsetAt("Europe/Paris", july), 2.0);
  // 28 March 2021: Paris clocks go from 2:00 to 3:00, so 2:30 never happens.
  const auto skipped = places.readClock("Europe/Paris", dayNumber(2021, 3, 28) + 2.5 / 24);
  ASSERT_TRUE(skipped);
  EXPECT_EQ(skipped->kind, ClockTimeKind::Skipped);
  EXPECT_FALSE(places.knowsZone("Europe/Atlantis"));
  EXPECT_FALSE(places.offsetAt("Europe/Atlantis", july));
}

}  // namespace
}  // namespace helvor
