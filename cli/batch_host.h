#pragma once
// The host of the batch tool: no window and no interaction.  A message box is written to
// standard error as "caption: text" and answered with its default button; file dialogs are
// cancelled, and so is the print dialog unless the command line chose a printer; the clock
// is the system's.

#include <string>

#include "core/headless_host.h"
#include "place/loader/loaded_places.h"

namespace helvor::cli {

// A memo or message text as lines for a terminal: CR LF and lone CR become LF.
std::string toLineFeeds(const std::string& text);

class BatchHost : public HeadlessHost {
 public:
  // Error boxes shown so far (an input check or a computation refused).
  int errorBoxes() const { return errorBoxes_; }
  // The text of the last error box.
  const std::string& lastErrorText() const { return lastErrorText_; }
  // The printer was chosen on the command line: the print dialog is confirmed.
  void confirmPrintDialog() { printDialogConfirmed_ = true; }

  MsgResult messageBox(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons,
                       int helpContext) override;
  void showMessage(const std::string& text) override;
  bool printDialog() override { return printDialogConfirmed_; }
  double nowLocal() override;
  double nowUtc() override;
  const PlaceServices* places() override { return &places_; }

 private:
  LoadedPlaces places_;
  int errorBoxes_ = 0;
  std::string lastErrorText_;
  bool printDialogConfirmed_ = false;
};

}  // namespace helvor::cli
