/*
 * Writes each command's output to standard output for the "-" name, or to a file through
 * writeFile, with the reason on standard error when it fails. writeText and convert build on
 * writeOutput. convert writes the dial through the model's own file writer, which needs a real
 * path, so for standard output it writes a temporary file and then copies it out.
 */
#include "outputs.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "batch_host.h"
#include "files/file_output.h"

namespace helvor::cli {

bool writeOutput(const std::string& out, const std::function<bool(std::ostream&)>& produce) {
  if (out == kStandardOutput) {
    // The flush is checked so that a failed write, such as to a closed pipe, is reported now
    // rather than lost at exit.
    const bool written = produce(std::cout) && static_cast<bool>(std::cout.flush());
    if (!written) std::fprintf(stderr, "helvor-cli: cannot write to standard output\n");
    return written;
  }
  // writeFile gives a reason only when it fails; no value means the file was written.
  if (const auto error = writeFile(out, produce)) {
    std::fprintf(stderr, "helvor-cli: cannot write %s: %s\n", out.c_str(), error->c_str());
    return false;
  }
  return true;
}

bool writeText(const std::string& out, const std::string& text) {
  return writeOutput(out, [&](std::ostream& stream) { return static_cast<bool>(stream << text); });
}

std::string memoText(const std::string& memo) {
  std::string text = toLineFeeds(memo);
  // An empty memo stays empty, with no line feed added.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

// Writes the dial as version 6 through the program's own writer, which replaces a file
// only once the new content is safely written.  Standard output gets a copy of a
// temporary file.
int convert(Session& session, const std::string& out, bool extended) {
  const DialState& s = session.state();
  // The extended format needs the test page to be computed; otherwise the dial falls back to the
  // reduced format, after the program's message.
  if (extended && !s.testComputed) {
    session.host().showMessage("Enregistrement au format réduit:\r\nIncohérence des données de test");
    extended = false;
  }
  std::string target = out;
  const bool toStandardOutput = out == kStandardOutput;
  if (toStandardOutput) {
    std::string pattern = (std::filesystem::temp_directory_path() / "helvor-cli-XXXXXX").string();
    // mkstemp creates the file and fills in the XXXXXX of pattern in place. The descriptor is
    // closed at once, since the writer needs only the name.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
      std::perror("helvor-cli: temporary file");
      return kUsageOrFile;
    }
    ::close(fd);
    target = pattern;
  }
  DialFile& file = session.model().dialFile();
  file.held().bind(target);
  const bool written = file.writeDataFile(extended);
  file.held().close();
  int status = written ? kResult : kUsageOrFile;
  if (toStandardOutput) {
    if (written) {
      // The copy is opened only after the writer has closed the file, so it reads the complete
      // content.
      std::ifstream copy(target, std::ios::binary);
      status = writeOutput(kStandardOutput,
                           [&](std::ostream& stream) { return static_cast<bool>(stream << copy.rdbuf()); })
                   ? kResult
                   : kUsageOrFile;
    }
    // The temporary file is removed whether or not it was written, and a failed removal does not
    // change the exit status.
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
  }
  return status;
}
}  // namespace helvor::cli
