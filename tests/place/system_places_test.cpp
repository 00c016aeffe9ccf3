// The towns of the system's gazetteer and the clocks of its time-zone database, checked
// against published coordinates and the legal time of each country on given dates.

#include <gtest/gtest.h>

#include <string>

#include "core/format.h"
#include "place/system_places.h"

namespace helvor {
namespace {

// A date and a clock time as a day number.
double at(int year, int month, int day, int hour, int minute = 0) {
  return dayNumber(year, month, day) + (hour + minute / 60.0) / 24;
}

TEST(TownSearch, FindsTownsAtTheirPublishedPlaceAndZone) {
  struct Case {
    const char* query;
    const char* country;
    double latitude, longitude;  // published, degrees north and east
    const char* zone;
  };
  const Case cases[] = {
      {"Paris", "France", 48.8566, 2.3522, "Europe/Paris"},
      {"Lyon", "France", 45.7640, 4.8357, "Europe/Paris"},
      {"Strasbourg", "France", 48.5734, 7.7521, "Europe/Paris"},
      {"Quito", "Ecuador", -0.2200, -78.5120, "America/Guayaquil"},  // 0°13′12″ S, 78°30′43″ W
      {"Sydney", "Australia", -33.8688, 151.2093, "Australia/Sydney"},
      {"Reykjavik", "Iceland", 64.1466, -21.9426, "Atlantic/Reykjavik"},
  };
  const SystemPlaces places;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const auto towns = places.findTowns(c.query, 5);
    ASSERT_FALSE(towns.empty());
    // The most populous town of the name comes first.
    const Town& town = towns.front();
    EXPECT_EQ(town.country, c.country);
    EXPECT_EQ(town.zone, c.zone);
    EXPECT_NEAR(town.latitude, c.latitude, 0.05);
    EXPECT_NEAR(town.longitude, c.longitude, 0.05);
    for (std::size_t i = 1; i < towns.size(); ++i) EXPECT_GE(towns[i - 1].population, towns[i].population);
  }
}

TEST(TownSearch, UnknownLongOrEmptyNamesFindNothing) {
  const SystemPlaces places;
  EXPECT_TRUE(places.findTowns("", 10).empty());
  EXPECT_TRUE(places.findTowns("Xqzzyvillezz", 10).empty());
  EXPECT_TRUE(places.findTowns(std::string(10000, 'a'), 10).empty());
  EXPECT_TRUE(places.findTowns("Paris", 0).empty());
  EXPECT_LE(places.findTowns("a", 3).size(), 3u);
}

TEST(ZoneClock, OffsetsInForceFollowEachCountrysRules) {
  struct Case {
    const char* zone;
    double utc;
    double offset;
  };
  const Case cases[] = {
      {"Europe/Paris", at(2021, 1, 15, 12), 1},
      {"Europe/Paris", at(2021, 7, 15, 12), 2},
      {"Australia/Sydney", at(2021, 1, 15, 12), 11},
      {"Australia/Sydney", at(2021, 7, 15, 12), 10},
      {"Australia/Lord_Howe", at(2021, 1, 15, 12), 11},
      {"Australia/Lord_Howe", at(2021, 7, 15, 12), 10.5},
      {"Asia/Kathmandu", at(2021, 1, 15, 12), 5.75},
      {"Asia/Kathmandu", at(2021, 7, 15, 12), 5.75},
      {"Atlantic/Reykjavik", at(2021, 1, 15, 12), 0},
      {"Atlantic/Reykjavik", at(2021, 7, 15, 12), 0},
      // France kept standard time all of 1975; summer time came back in 1976.
      {"Europe/Paris", at(1975, 1, 15, 12), 1},
      {"Europe/Paris", at(1975, 7, 15, 12), 1},
  };
  const SystemPlaces places;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.utc));
    const auto offset = places.offsetAt(c.zone, c.utc);
    ASSERT_TRUE(offset);
    EXPECT_DOUBLE_EQ(*offset, c.offset);
  }
  EXPECT_DOUBLE_EQ(*places.standardOffset("Europe/Paris", at(2021, 7, 15, 0)), 1);
  EXPECT_DOUBLE_EQ(*places.standardOffset("Australia/Lord_Howe", at(2021, 1, 15, 0)), 10.5);
}

TEST(ZoneClock, ClockTimesReadOnceNeverOrTwiceAroundTheChanges) {
  const SystemPlaces places;
  // 28 March 2021: Paris clocks go from 2:00 to 3:00, so 2:30 never happens.
  const auto skipped = places.readClock("Europe/Paris", at(2021, 3, 28, 2, 30));
  ASSERT_TRUE(skipped);
  EXPECT_EQ(skipped->kind, ClockTimeKind::Skipped);
  // 31 October 2021: from 3:00 back to 2:00, so 2:30 happens at UTC+2 then at UTC+1.
  const auto repeated = places.readClock("Europe/Paris", at(2021, 10, 31, 2, 30));
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->kind, ClockTimeKind::Repeated);
  EXPECT_DOUBLE_EQ(repeated->offset, 2);
  EXPECT_DOUBLE_EQ(repeated->laterOffset, 1);
  // A mark timed 15:00 on 14 July is read in summer time, one on 14 January in winter time.
  const auto july = places.readClock("Europe/Paris", at(2021, 7, 14, 15));
  ASSERT_TRUE(july);
  EXPECT_EQ(july->kind, ClockTimeKind::Unique);
  EXPECT_DOUBLE_EQ(july->offset, 2);
  EXPECT_TRUE(july->summer);
  const auto january = places.readClock("Europe/Paris", at(2021, 1, 14, 15));
  ASSERT_TRUE(january);
  EXPECT_DOUBLE_EQ(january->offset, 1);
  EXPECT_FALSE(january->summer);
}

TEST(ZoneClock, UnknownZonesAndDatesOutsideTheCalendarGiveNothing) {
  const SystemPlaces places;
  for (const char* zone : {"", "Europe/Atlantis", "../../etc/passwd", "Europe/Paris\n"}) {
    SCOPED_TRACE(zone);
    EXPECT_FALSE(places.knowsZone(zone));
    EXPECT_FALSE(places.offsetAt(zone, at(2021, 1, 1, 0)));
    EXPECT_FALSE(places.readClock(zone, at(2021, 1, 1, 0)));
  }
  EXPECT_FALSE(places.knowsZone(std::string(10000, 'Z')));
  EXPECT_TRUE(places.knowsZone("Asia/Kathmandu"));
  EXPECT_FALSE(places.offsetAt("Europe/Paris", 1e308));
  EXPECT_FALSE(places.readClock("Europe/Paris", -1e9));
}

}  // namespace
}  // namespace helvor
