#pragma once
// The host of the batch tool: no window and no interaction.  A message box is written to
// standard error as "caption: text" and answered with its default button; file and print
// dialogs are cancelled; the clock is the system's.

#include <string>

#include "core/host.h"

namespace helvor::cli {

// A memo or message text as lines for a terminal: CR LF and lone CR become LF.
std::string toLineFeeds(const std::string& text);

class BatchHost : public Host {
 public:
  // Error boxes shown so far (an input check or a computation refused).
  int errorBoxes() const { return errorBoxes_; }

  MsgResult messageBox(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons,
                       int helpContext) override;
  void showMessage(const std::string& text) override;
  std::optional<std::string> openFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  bool printDialog() override { return false; }
  void showDialog(int) override {}
  void focusControl(const std::string&) override {}
  void setTitle(const std::string&) override {}
  void repaintDrawing() override {}
  void refreshMemos() override {}
  void refreshControls() override {}
  void startTimer(int, int) override {}
  void stopTimer(int) override {}
  double nowLocal() override;
  double nowUtc() override;
  bool openDocument(const std::string&) override { return false; }
  void quit() override {}

 private:
  int errorBoxes_ = 0;
};

}  // namespace helvor::cli
