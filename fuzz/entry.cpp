// libFuzzer's entry for one target, chosen when the executable is built
// (HELVOR_FUZZ_TARGET names the function).  A fault found by the target is a crash.

#include <cstdio>
#include <cstdlib>

#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    HELVOR_FUZZ_TARGET(helvor::fuzz::Bytes(data, size));
  } catch (const helvor::fuzz::FuzzFault& fault) {
    std::fprintf(stderr, "helvor fuzz fault: %s\n", fault.what());
    std::abort();
  }
  return 0;
}
