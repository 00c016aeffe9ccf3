#pragma once
// What every command of helvor-cli shares: its exit statuses and the writing of its
// outputs to a file or, for "-", to standard output.

#include <functional>
#include <ostream>
#include <string>

#include "arguments.h"
#include "session.h"

namespace helvor::cli {

// Exit statuses: the result was produced; an input check or a computation refused (its
// message on standard error); a usage error, a file that cannot be read or an output that
// cannot be written.
inline constexpr int kResult = 0;
inline constexpr int kRefused = 1;
inline constexpr int kUsageOrFile = 2;

// Writes to a file or, for "-", to standard output; false, with the reason on standard
// error, when the output cannot be written.
bool writeOutput(const std::string& out, const std::function<bool(std::ostream&)>& produce);
bool writeText(const std::string& out, const std::string& text);
// A memo's text for a terminal: line feeds, and a line feed at the end.
std::string memoText(const std::string& memo);
// Writes the dial to `out` as version 6, extended with `extended` when the test page has
// been computed (reduced otherwise, with the program's message).
int convert(Session& session, const std::string& out, bool extended);

}  // namespace helvor::cli
