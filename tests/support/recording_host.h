/*
 * Turns every window call of a Host into data a test can inspect. Replies come from public queues
 * and flags that the test fills before acting. Everything shown lands in public vectors and
 * counters that the test reads afterwards. Message boxes and file dialogs have bodies in the
 * source file; every other override is an inline one-liner that records or returns a field.
 */
#pragma once
// A host for tests: records every message box and window request, and answers message
// boxes and file dialogs from scripted queues (OK / the default answer when empty).

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

namespace helvor::test {

// One message box exactly as it was requested, kept in call order in boxes.
struct RecordedBox {
  std::string caption;
  std::string text;
  MsgIcon icon;
  MsgButtons buttons;
  int helpContext;
};

class RecordingHost : public Host {
 public:
  // Scripted answers.
  std::deque<MsgResult> answers;
  // Each entry answers one dialog in order; a nullopt entry scripts a cancel, just as an empty
  // queue does.
  std::deque<std::optional<std::string>> openAnswers, saveAnswers;
  bool printAnswer = true;
  // Both clocks return these fixed values until a test changes them, so code that depends on the
  // time sees the same instant on every run.
  double localNow = 46008.5;  // 17/12/2025 12:00
  double utcNow = 46008.5;

  // What was shown.
  std::vector<RecordedBox> boxes;
  std::vector<std::string> plainMessages;
  std::vector<FileDialogRequest> openRequests, saveRequests;
  std::vector<int> dialogPages;
  std::vector<std::string> focused;
  std::string title;
  int repaints = 0;
  int memoRefreshes = 0;
  int controlRefreshes = 0;
  int fieldValueRefreshes = 0;
  bool quitRequested = false;
  std::vector<std::string> openedDocuments;
  // openDocument returns this after recording the path, which lets a test make opening fail.
  bool documentOpens = true;
  // Each start is recorded as a (timer, milliseconds) pair and nothing ever fires, so a test must
  // drive timed behaviour itself.
  std::vector<std::pair<int, int>> timersStarted;
  std::vector<int> timersStopped;

  MsgResult messageBox(const std::string& caption, const std::string& text, MsgIcon icon, MsgButtons buttons,
                       int helpContext) override;
  void showMessage(const std::string& text) override { plainMessages.push_back(text); }
  std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
  bool printDialog() override { return printAnswer; }
  void showDialog(int page) override { dialogPages.push_back(page); }
  void focusControl(const std::string& name) override { focused.push_back(name); }
  void setTitle(const std::string& t) override { title = t; }
  void repaintDrawing() override { ++repaints; }
  void refreshMemos() override { ++memoRefreshes; }
  void refreshControls() override { ++controlRefreshes; }
  void refreshFieldValues() override { ++fieldValueRefreshes; }
  void startTimer(int timer, int ms) override { timersStarted.emplace_back(timer, ms); }
  void stopTimer(int timer) override { timersStopped.push_back(timer); }
  double nowLocal() override { return localNow; }
  double nowUtc() override { return utcNow; }
  bool openDocument(const std::string& path) override {
    openedDocuments.push_back(path);
    return documentOpens;
  }
  void quit() override { quitRequested = true; }

  // The texts of all boxes shown so far, and forgetting them.
  std::vector<std::string> boxTexts() const;
  void clear();
};

}  // namespace helvor::test
