/*
 * Splits and joins memo texts at their line breaks and carries out the workspace's memo setters
 * and change notification. Each setter stores its text and has the host refresh the memos, and an
 * accepted change marks the dial modified and, when asked, blanks a stale drawing and empties the
 * report memo.
 */
#include "ui/model/workspace.h"

#include "files/file_commands.h"

namespace helvor {

namespace {
constexpr const char* kLineBreak = "\r\n";
}  // namespace

// Breaks at LF and drops a CR before it; a final break adds no empty line, so "a\r\nb\r\n" gives
// {"a", "b"}.
std::vector<std::string> memoLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
    if (start == text.size()) break;  // a final line break ends the last line
  }
  return lines;
}

std::string joinMemoLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += kLineBreak;
    text += lines[i];
  }
  return text;
}

void Workspace::setReportMemo(std::string text) {
  reportMemo_ = std::move(text);
  host().refreshMemos();
}

void Workspace::setComments(std::string text) {
  comments_ = std::move(text);
  host().refreshMemos();
}

void Workspace::editComments(std::string text) {
  if (text == comments_) return;
  setComments(std::move(text));
  markModified();
}

void Workspace::markModified() {
  helvor::markModified(dial_);
}

void Workspace::clearDrawing() {
  drawing_.clearDrawing();
  state().solutionValid = false;
  // A blank drawing gives up the keyboard: the memos are enabled again.
  if (state().drawingFocused) {
    state().drawingFocused = false;
    host().refreshControls();
  }
}

void Workspace::fieldChanged(bool keepTest, bool clearSolution) {
  markModified();
  if (clearSolution) {
    // Only a drawing that shows a solution is blanked; the report memo is emptied either way.
    if (state().solutionValid) clearDrawing();
    setReportMemo("");
  }
  if (!keepTest) state().testComputed = false;
}

}  // namespace helvor
