#pragma once
// The host of the batch tool: no window and no interaction.  A message box is written to
// standard error as "caption: text" and answered with its default button; file and print
// dialogs are cancelled; the clock is the system's.

#include <string>

#include "core/headless_host.h"

namespace helvor::cli {

// A memo or message text as lines for a terminal: CR LF and lone CR become LF.
std::string toLineFeeds(const std::string& text);

class BatchHost : public HeadlessHost {
 public:
  // Error boxes shown so far (an input check or a computation refused).
  int errorBoxes() const { return errorBoxes_; }

  MsgResult messageBox(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons,
                       int helpContext) override;
  void showMessage(const std::string& text) override;
  double nowLocal() override;
  double nowUtc() override;

 private:
  int errorBoxes_ = 0;
};

}  // namespace helvor::cli
