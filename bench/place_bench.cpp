// The town search as the user types: each keystroke of a few town names searched again,
// through Helvor's own index and, for comparison, through the gazetteer's own query; and
// the index's one-time build on the first search.  Run with
//   helvor_bench --benchmark_filter=Town --benchmark_repetitions=20
// and read the medians.

#include <benchmark/benchmark.h>

#include <geonames.h>

#include <string>
#include <vector>

#include "place/system_places.h"
#include "place/town_index.h"

namespace helvor {
namespace {

// Every text the search box sees while these names are typed, one letter at a time.
std::vector<std::string> keystrokes() {
  std::vector<std::string> texts;
  for (const char* name : {"Paris", "Saint-Étienne", "Reykjavik", "New York", "Lord Howe", "Strasbourg",
                           "Kathmandu", "Sydney", "Quito", "Lyon"}) {
    const std::string full(name);
    for (std::size_t n = 1; n <= full.size(); ++n)
      if ((static_cast<unsigned char>(full[n - 1]) & 0xC0) != 0x80 &&
          (n == full.size() || (static_cast<unsigned char>(full[n]) & 0xC0) != 0x80))
        texts.push_back(full.substr(0, n));
  }
  return texts;
}

// One keystroke per iteration, the towns the search box lists (20).
void BM_TownSearchPerKeystroke(benchmark::State& state) {
  const SystemPlaces places;
  const std::vector<std::string> texts = keystrokes();
  places.findTowns("Paris", 1);  // the index built before timing
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(places.findTowns(texts[k], 20));
    k = (k + 1) % texts.size();
  }
}
BENCHMARK(BM_TownSearchPerKeystroke)->Unit(benchmark::kMicrosecond);

// The slowest keystroke: the first letter, whose words fill the widest range of the index.
void BM_TownSearchFirstLetter(benchmark::State& state) {
  const SystemPlaces places;
  const std::string letter(1, static_cast<char>(state.range(0)));
  places.findTowns("Paris", 1);
  for (auto _ : state) benchmark::DoNotOptimize(places.findTowns(letter, 20));
}
BENCHMARK(BM_TownSearchFirstLetter)->Arg('a')->Arg('s')->Arg('n')->Unit(benchmark::kMicrosecond);

// The same keystrokes asked of the gazetteer's own query (what Helvor did before its index).
void BM_TownSearchGazetteerQueryPerKeystroke(benchmark::State& state) {
  const std::vector<std::string> texts = keystrokes();
  std::size_t k = 0;
  for (auto _ : state) {
    guint count = 0;
    gint* found =
        geonames_query_cities_sync(texts[k].c_str(), GEONAMES_QUERY_DEFAULT, &count, nullptr, nullptr);
    benchmark::DoNotOptimize(found);
    g_free(found);
    k = (k + 1) % texts.size();
  }
}
BENCHMARK(BM_TownSearchGazetteerQueryPerKeystroke)->Unit(benchmark::kMillisecond);

// Once a session, in the background from the opening of the search box: every town read
// from the gazetteer, then indexed.
void BM_TownIndexReadGazetteer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gazetteerTowns().size());
}
BENCHMARK(BM_TownIndexReadGazetteer)->Unit(benchmark::kMillisecond);

void BM_TownIndexBuild(benchmark::State& state) {
  const std::vector<Town> towns = gazetteerTowns();
  for (auto _ : state) benchmark::DoNotOptimize(TownIndex(towns).size());
}
BENCHMARK(BM_TownIndexBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace helvor
