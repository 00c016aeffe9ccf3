// The batch tool as a user runs it: one whole process of `helvor-cli` per iteration, from
// its start to its exit, on the example horizontal dial (the test page's fixture for the
// test command).  The tool is the one built beside
// this benchmark; its outputs go to a scratch folder.  Besides the wall-clock time, the
// counters give the child's CPU time and its peak memory.  Linux counts in a child's peak
// the resident memory of this benchmark up to the child's exec (about 14 MB): a smaller
// peak shows as that floor; `/usr/bin/time -v helvor-cli ...` gives the tool's own.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path buildFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

// The source tree this benchmark was built from (a compiler cache may name this file
// relative to the build folder).
fs::path sourceFolder() {
  const fs::path file(__FILE__);
  return (file.is_absolute() ? file : buildFolder() / file).parent_path().parent_path();
}

// One batch command; the words FILE, TESTFILE and OUT stand for the dial file, the test
// page's dial file and a scratch output.
struct CliRun {
  const char* name;
  std::vector<std::string> words;
};

const std::array<CliRun, 9>& runs() {
  static const std::array<CliRun, 9> table = {{
      {"render_report", {"render", "FILE", "--report", "OUT.txt"}},
      {"render_dxf", {"render", "FILE", "--report", "OUT.txt", "--dxf", "OUT.dxf"}},
      {"render_png_dxf", {"render", "FILE", "--png", "OUT.png", "--dxf", "OUT.dxf"}},
      {"ephemerides", {"ephemerides", "FILE"}},
      {"complementary", {"complementary", "FILE"}},
      {"convert", {"convert", "FILE", "OUT.hvd"}},
      {"advise", {"advise", "FILE", "--json"}},
      {"test_report", {"test", "TESTFILE", "--map", "--report", "OUT.txt"}},
      {"render_svg_pdf", {"render", "FILE", "--svg", "OUT.svg", "--pdf", "OUT.pdf"}},
  }};
  return table;
}

struct ChildCost {
  int status = -1;
  double cpuSeconds = 0;
  long peakKilobytes = 0;
};

// Runs the tool with standard output sent to /dev/null and waits for it.
ChildCost runTool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ChildCost cost;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    rusage usage{};
    if (wait4(pid, &cost.status, 0, &usage) == pid) {
      cost.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
      cost.peakKilobytes = usage.ru_maxrss;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return cost;
}

void BM_CliRun(benchmark::State& state) {
  const CliRun& run = runs()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(run.name);
  const fs::path build = buildFolder();
  const fs::path dial = sourceFolder() / "examples" / "Cadran horizontal.hvd";
  const fs::path testDial = sourceFolder() / "tests" / "cli" / "fixtures" / "test_page.hvd";
  const fs::path scratch = fs::temp_directory_path() / ("helvor_cli_bench_" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  std::vector<std::string> args = {(build / "helvor-cli").string()};
  for (const std::string& word : run.words) {
    if (word == "FILE")
      args.push_back(dial.string());
    else if (word == "TESTFILE")
      args.push_back(testDial.string());
    else if (word.rfind("OUT", 0) == 0)
      args.push_back((scratch / word).string());
    else
      args.push_back(word);
  }
  double cpu = 0;
  long peak = 0;
  for (auto _ : state) {
    const ChildCost cost = runTool(args);
    if (!WIFEXITED(cost.status) || WEXITSTATUS(cost.status) != 0) {
      state.SkipWithError("helvor-cli failed");
      break;
    }
    cpu += cost.cpuSeconds;
    peak = std::max(peak, cost.peakKilobytes);
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  fs::remove_all(scratch);
}
BENCHMARK(BM_CliRun)->DenseRange(0, 8)->ArgName("run")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
