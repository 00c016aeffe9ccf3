#pragma once
// Another program run to its end, as a test drives a tool: its exit status and what it
// wrote to standard output and standard error.

#include <string>
#include <vector>

namespace helvor::test {

struct ChildRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `argv` (the program first, looked up in PATH) with its output captured in files of
// `scratchFolder`, which are removed afterwards.
ChildRun runChild(const std::vector<std::string>& argv, const std::string& scratchFolder);

}  // namespace helvor::test
