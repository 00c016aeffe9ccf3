// Every seed of the fuzz targets and every input that once made one fail, replayed in
// every build: a fault found once stays mended.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "targets.h"

namespace helvor::fuzz {
namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The inputs of one target in one folder of fuzz/ ("corpus" or "regressions"), in a
// fixed order.
std::vector<std::filesystem::path> inputsOf(const char* kind, const char* target) {
  const std::filesystem::path folder = std::filesystem::path(HELVOR_SOURCE_DIR) / "fuzz" / kind / target;
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void replay(const char* kind, bool requireSome) {
  for (const NamedTarget& target : kTargets) {
    const auto files = inputsOf(kind, target.name);
    if (requireSome) {
      EXPECT_FALSE(files.empty()) << "no " << kind << " for " << target.name;
    }
    for (const auto& file : files) {
      SCOPED_TRACE(file.string());
      const std::vector<std::uint8_t> bytes = bytesOf(file);
      try {
        target.run(Bytes(bytes.data(), bytes.size()));
      } catch (const FuzzFault& fault) {
        ADD_FAILURE() << fault.what();
      }
    }
  }
}

TEST(FuzzReplay, EverySeedRunsClean) {
  replay("corpus", true);
}

TEST(FuzzReplay, EveryInputThatOnceFailedRunsClean) {
  replay("regressions", false);
}

TEST(FuzzChecks, ANumberWrittenAsNanOrInfIsFoundInAnyText) {
  struct Case {
    const char* text;
    bool found;
  };
  for (const Case& c :
       {Case{"x = nan mm", true}, Case{"-inf", true}, Case{"1.5e+INF", true}, Case{"Infinity", true},
        Case{"(nan)", true}, Case{"Informations", false}, Case{"infini", false}, Case{"Nancy", false},
        Case{"banane", false}, Case{"Infé", false}, Case{"", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(hasNonFiniteNumber(c.text), c.found);
  }
}

}  // namespace
}  // namespace helvor::fuzz
