/*
 * Gives the batch tool's host its terminal behaviour: message texts become line-feed text written
 * to standard error, error boxes are counted with the last text kept for the caller, and the clock
 * is the system's, as a day number.
 */
#include "batch_host.h"

#include <cstdio>
#include <ctime>

namespace helvor::cli {

namespace {

// Day numbers count days from 1899-12-30; the Unix epoch is day 25569.
constexpr double kUnixEpochDay = 25569;
constexpr double kSecondsPerDay = 86400;

}  // namespace

std::string toLineFeeds(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return lines;
}

MsgResult BatchHost::messageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                                MsgButtons buttons, int) {
  if (icon == MsgIcon::Error) {
    ++errorBoxes_;
    lastErrorText_ = text;
  }
  std::fprintf(stderr, "%s: %s\n", toLineFeeds(caption).c_str(), toLineFeeds(text).c_str());
  std::fflush(stderr);
  // Answers Yes for the yes/no kinds and Ok for the rest, so no question waits for a user.
  return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::Ok;
}

void BatchHost::showMessage(const std::string& text) {
  std::fprintf(stderr, "%s\n", toLineFeeds(text).c_str());
  std::fflush(stderr);
}

double BatchHost::nowUtc() {
  return static_cast<double>(std::time(nullptr)) / kSecondsPerDay + kUnixEpochDay;
}

double BatchHost::nowLocal() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return nowUtc();
  // tm_gmtoff is the local offset from UTC in seconds, so an offset of 3600 adds 1/24 of a day; a
  // failed conversion falls back to the UTC clock.
  return (static_cast<double>(now) + static_cast<double>(local.tm_gmtoff)) / kSecondsPerDay + kUnixEpochDay;
}

}  // namespace helvor::cli
