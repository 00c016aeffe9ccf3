/*
 * Runs a program to its end in a forked child whose standard output and error go to two files in
 * the scratch folder. The parent waits for the child, then reads those files back and deletes
 * them. An empty argv or a failed fork returns the default run: status -1 and no text.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "support/temp_folder.h"

namespace helvor::test {

ChildRun runChild(const std::vector<std::string>& argv, const std::string& scratchFolder) {
  ChildRun run;
  if (argv.empty()) return run;
  const std::string outPath = scratchFolder + "/.child-out";
  const std::string errPath = scratchFolder + "/.child-err";
  std::vector<char*> args;
  // execvp needs a null-terminated array of mutable char pointers; these point into the caller's
  // strings, which live through the whole call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit status 127 marks a child that could not open the capture files, redirect them or start
    // the program.
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (pid < 0) return run;
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

}  // namespace helvor::test
