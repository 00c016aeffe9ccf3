#pragma once
// A stand-in for the data-entry dialog: field texts, check states and the combo item in
// maps, a log of every call, and just enough of the field handlers and click chaining for
// the dial files: dates, times and time zones read into the dial state, flags follow the
// texts, unchecking `Limite` empties `Lat`, radio pairs exclude each other.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/dial.h"
#include "files/dialog_access.h"
#include "support/temp_folder.h"

namespace helvor::test {

class FakeDialog : public DialogAccess {
 public:
  explicit FakeDialog(Dial& dial);

  std::string text(const std::string& control) const override;
  void setText(const std::string& control, const std::string& text) override;
  void runExit(const std::string& control) override;
  bool checked(const std::string& control) const override;
  void setChecked(const std::string& control, bool checked) override;
  int itemIndex() const override { return index_; }
  void setItemIndex(int index) override;
  std::vector<std::string> commentLines() const override { return comments; }
  const std::string& commentText() const override {
    commentTextCache.clear();
    for (std::size_t i = 0; i < comments.size(); ++i) commentTextCache += (i > 0 ? "\r\n" : "") + comments[i];
    return commentTextCache;
  }
  void setCommentLines(const std::vector<std::string>& lines) override;
  void setCommentText(std::string text) override;
  std::vector<std::string> reportLines() const override { return report; }
  void showMainWindow() override { log.push_back("show"); }
  void recompute() override { log.push_back("recompute"); }

  // Types a text into a field and leaves it.
  void type(const std::string& control, const std::string& text);

  std::map<std::string, std::string> texts;
  std::map<std::string, bool> checks;
  std::vector<std::string> comments;
  mutable std::string commentTextCache;
  std::vector<std::string> report;
  std::vector<std::string> log;  // every call, in order ("text Cote=120", "exit Cote", "check Rectg=1")

 private:
  void clear(const std::string& control);

  Dial& dial_;
  int index_ = 0;
};

// Every edit field of the dialog that a data file carries.
const std::vector<std::string>& dataFields();
// Every check box and radio button that a data file carries.
const std::vector<std::string>& dataChecks();

// Runs `write` with the process's file-size limit lowered to 4096 bytes, standing in for a
// full disk: a write past it fails instead of stopping the process.  Its result.
bool writeOnAFullDisk(const std::function<bool()>& write);
// A dial file of the test fixtures.
std::string fixture(const std::string& name);

}  // namespace helvor::test
