// Opening the largest dial data file the program accepts: an example dial followed by
// comments of empty lines up to the size limit, read and recomputed as "&Ouvrir" does.
// Reports the process's peak memory ("peak_MB").

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench_dial.h"
#include "core/headless_host.h"
#include "drawing/raster/raster_canvas.h"
#include "files/data_file.h"
#include "ui/model/model.h"

namespace {

using namespace helvor;

// The example dial's lines up to its comments, then empty comment lines up to the limit.
std::string largestDialFile(const std::string& folder) {
  std::ifstream in(HELVOR_SOURCE_DIR "/examples/Cadran horizontal.hvd", std::ios::binary);
  std::ostringstream example;
  example << in.rdbuf();
  const std::string text = example.str();
  const std::string lines = text.substr(0, text.find("\n---\n")) + "\n---\n";
  const std::string path = folder + "/plus-grand.hvd";
  std::ofstream(path, std::ios::binary) << lines << std::string(kMaxDialFileBytes - lines.size(), '\n');
  return path;
}

void BM_OpenTheLargestDialFile(benchmark::State& state) {
  bench::ensureGuiApplication();
  const std::string folder = (std::filesystem::temp_directory_path() / "helvor-bench-open").string();
  std::filesystem::create_directories(folder);
  const std::string path = largestDialFile(folder);
  HeadlessHost host;
  RasterCanvas canvas;
  Model model(host, canvas, folder);
  model.dialFile().shareWithOtherPrograms();
  for (auto _ : state) {
    // Another file first, so that each opening reads the whole file with its checks.
    model.Nouveau1Click();
    if (!model.dialFile().readDataFile(path)) state.SkipWithError("the largest dial file was refused");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenTheLargestDialFile)->Unit(benchmark::kMillisecond);

}  // namespace
