#pragma once
// A host without a window: message boxes are answered with their default button, file
// and print dialogs are cancelled, and nothing is shown.  The batch tool, the
// benchmarks and the development tools build on it.

#include <string>

#include "core/host.h"

namespace helvor {

class HeadlessHost : public Host {
 public:
  // A fixed present (noon of 17 December 2025) unless a subclass reads a clock.
  static constexpr double kFixedNow = 46008.5;

  MsgResult messageBox(const std::string&, const std::string&, MsgIcon, MsgButtons buttons, int) override {
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                              : MsgResult::Ok;
  }
  void showMessage(const std::string&) override {}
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
  double nowLocal() override { return kFixedNow; }
  double nowUtc() override { return kFixedNow; }
  bool openDocument(const std::string&) override { return false; }
  void quit() override {}
};

}  // namespace helvor
