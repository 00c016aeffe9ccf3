// Helvor's index over a gazetteer's towns, on a small table of towns written here: the
// words a user types find the towns whose words they begin, with or without accents,
// narrowed by the region or the country, the most populous first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "place/town_index.h"

namespace helvor {
namespace {

std::vector<Town> someTowns() {
  auto town = [](const char* name, const char* region, const char* country, unsigned population) {
    return Town{.name = name, .region = region, .country = country, .zone = "", .population = population};
  };
  return {
      town("Paris", "Texas", "United States of America", 24782),
      town("Saint-Étienne", "Auvergne-Rhône-Alpes", "France", 176280),
      town("Fort-de-France", "Martinique", "Martinique", 89995),
      town("Paris", "Île-de-France Region", "France", 2138551),
      town("Cormeilles-en-Parisis", "Île-de-France Region", "France", 21973),
      town("Sept-Îles", "Quebec", "Canada", 28534),
      town("Łódź", "Łódź Voivodeship", "Poland", 768755),
      town("Reykjavík", "Capital Region", "Iceland", 118918),
      town("Ærøskøbing", "South Denmark", "Denmark", 950),
      town("New York", "New York", "United States of America", 8804190),
      town("West New York", "New Jersey", "United States of America", 53366),
      town("Lyon", "Auvergne-Rhône-Alpes", "France", 472317),
  };
}

std::vector<std::string> namesFound(const TownIndex& index, const std::string& text,
                                    std::size_t atMost = 20) {
  std::vector<std::string> names;
  for (const Town& town : index.find(text, atMost)) names.push_back(town.name + ", " + town.region);
  return names;
}

TEST(TownIndex, TypedWordsBeginWordsOfTheNameRegionOrCountry) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* typed;
    Names found;  // most populous first
  };
  const Case cases[] = {
      // Each typed word begins a word of the name; the most populous town first.
      {"Paris",
       {"Paris, Île-de-France Region", "Paris, Texas", "Cormeilles-en-Parisis, Île-de-France Region"}},
      {"pa", {"Paris, Île-de-France Region", "Paris, Texas", "Cormeilles-en-Parisis, Île-de-France Region"}},
      {"new york", {"New York, New York", "West New York, New Jersey"}},
      {"york new", {"New York, New York", "West New York, New Jersey"}},
      // A letter inside a word is no beginning.
      {"aris", {}},
      {"ork", {}},
      // Accents and case count for nothing, either way.
      {"saint etienne", {"Saint-Étienne, Auvergne-Rhône-Alpes"}},
      {"SAINT-ÉTI", {"Saint-Étienne, Auvergne-Rhône-Alpes"}},
      {"iles", {"Sept-Îles, Quebec"}},
      {"Île", {"Sept-Îles, Quebec"}},
      {"reykjavik", {"Reykjavík, Capital Region"}},
      {"Reykjavík", {"Reykjavík, Capital Region"}},
      // Letters without a decomposition: their own form and their transliteration.
      {"łódź", {"Łódź, Łódź Voivodeship"}},
      {"Lodz", {"Łódź, Łódź Voivodeship"}},
      {"ærø", {"Ærøskøbing, South Denmark"}},
      {"aeroeskoebing", {"Ærøskøbing, South Denmark"}},
      // A further word may be the region or the country, not the only one.
      {"paris texas", {"Paris, Texas"}},
      {"paris fr", {"Paris, Île-de-France Region", "Cormeilles-en-Parisis, Île-de-France Region"}},
      {"lyon auvergne", {"Lyon, Auvergne-Rhône-Alpes"}},
      {"france", {"Fort-de-France, Martinique"}},
      {"texas", {}},
      {"paris quebec", {}},
  };
  const TownIndex index(someTowns());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(namesFound(index, c.typed), c.found);
  }
}

TEST(TownIndex, ListsAtMostTheTownsAskedMostPopulousFirst) {
  const TownIndex index(someTowns());
  EXPECT_EQ(namesFound(index, "par", 1), std::vector<std::string>{"Paris, Île-de-France Region"});
  EXPECT_TRUE(index.find("par", 0).empty());
  EXPECT_EQ(index.size(), someTowns().size());
}

TEST(TownIndex, TextsWithoutAWordOrBrokenFindNothingAndNeverFail) {
  const TownIndex index(someTowns());
  for (const std::string& text : {std::string(), std::string("   "), std::string("-,'()"),
                                  std::string(10000, 'a'), std::string("\xFF\xFE\xC3")})
    EXPECT_TRUE(index.find(text, 20).empty()) << text.size();
  // A broken byte sequence inside a word leaves the rest of the text searchable.
  EXPECT_EQ(namesFound(index, "Lyon \xC3"), std::vector<std::string>{"Lyon, Auvergne-Rhône-Alpes"});
  EXPECT_EQ(namesFound(index, std::string("\0lyon", 5)),
            std::vector<std::string>{"Lyon, Auvergne-Rhône-Alpes"});
}

TEST(TownIndex, WordsAreFoldedToLowerCaseWithoutAccents) {
  using Forms = std::vector<std::vector<std::string>>;
  EXPECT_EQ(searchWords("Saint-Étienne"), (Forms{{"saint"}, {"etienne"}}));
  EXPECT_EQ(searchWords("Sol'-Iletsk"), (Forms{{"sol"}, {"iletsk"}}));
  EXPECT_EQ(searchWords("Łódź"), (Forms{{"łodz", "lodz"}}));
  EXPECT_EQ(searchWords("Straße"), (Forms{{"straße", "strasse"}}));
  EXPECT_TRUE(searchWords(" - ").empty());
}

}  // namespace
}  // namespace helvor
