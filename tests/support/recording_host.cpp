/*
 * Each host call first records what was asked, then takes the front of the matching scripted
 * queue, and falls back to a default when that queue is empty.
 */
#include "support/recording_host.h"

namespace helvor::test {

MsgResult RecordingHost::messageBox(const std::string& caption, const std::string& text, MsgIcon icon,
                                    MsgButtons buttons, int helpContext) {
  boxes.push_back({caption, text, icon, buttons, helpContext});
  if (!answers.empty()) {
    const MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  // With no scripted answer left, yes/no boxes answer Yes and every other kind answers Ok, so code
  // that asks for confirmation goes on.
  return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::Ok;
}

namespace {
// The next scripted answer of a file dialog; cancelled when none is left.
std::optional<std::string> nextAnswer(std::deque<std::optional<std::string>>& answers) {
  if (answers.empty()) return std::nullopt;
  auto r = answers.front();
  answers.pop_front();
  return r;
}
}  // namespace

std::optional<std::string> RecordingHost::openFileDialog(const FileDialogRequest& request) {
  openRequests.push_back(request);
  return nextAnswer(openAnswers);
}

std::optional<std::string> RecordingHost::saveFileDialog(const FileDialogRequest& request) {
  saveRequests.push_back(request);
  return nextAnswer(saveAnswers);
}

std::vector<std::string> RecordingHost::boxTexts() const {
  std::vector<std::string> texts;
  for (const auto& b : boxes) texts.push_back(b.text);
  return texts;
}

// Only boxes, plain messages, dialog pages and focus requests are forgotten; scripted queues, file
// dialog requests, counters, title and timers stay as they were.
void RecordingHost::clear() {
  boxes.clear();
  plainMessages.clear();
  dialogPages.clear();
  focused.clear();
}

}  // namespace helvor::test
