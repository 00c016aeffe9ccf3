#pragma once
// Writing an output file that the user named (an export, an image, a printed PDF): the
// file is created or replaced as it is written, and a failure comes back with the
// system's own reason.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace helvor {

// Creates or replaces the file `path` with what `produce` writes to the stream (false from
// `produce` means it could not write everything).  The system's message when the file
// cannot be opened or written (a missing folder, no permission, a name too long, a full
// disk, a pipe without a reader), nothing on success.  The file is written as it goes;
// after a failure it may be incomplete.
std::optional<std::string> writeFile(const std::string& path,
                                     const std::function<bool(std::ostream&)>& produce);

// True when the name is taken by any file system entry, a dangling link included.
bool fileNameTaken(const std::string& path);

}  // namespace helvor
