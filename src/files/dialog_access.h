#pragma once
// The narrow view of the data-entry dialog and the main window's memos through which a
// dial is read from and written to a file.  The dialog model implements it.  Controls
// are named as in the dialog ("Cote", "Date1", "Rectg", "Sud", "TypeHeure").

#include <string>
#include <vector>

namespace helvor {

class DialogAccess {
 public:
  virtual ~DialogAccess() = default;

  // Text of an edit field.
  virtual std::string text(const std::string& control) const = 0;
  virtual void setText(const std::string& control, const std::string& text) = 0;
  // Runs the field's exit handler, as leaving the field would ("Cote" runs CoteExit).
  virtual void runExit(const std::string& control) = 0;

  // Check boxes and radio buttons.  Setting a state the control does not already have
  // runs its click handler, as a click would; setting its present state does nothing.
  virtual bool checked(const std::string& control) const = 0;
  virtual void setChecked(const std::string& control, bool checked) = 0;

  // The clock-type combo box `TypeHeure`.
  virtual int itemIndex() const = 0;
  virtual void setItemIndex(int index) = 0;

  // The comments memo and the report memo, line by line.  A memo without any text has no
  // lines; any text, a lone line break included, has at least one.
  virtual std::vector<std::string> commentLines() const = 0;
  // The comments memo's text itself, its lines separated by line breaks.
  virtual const std::string& commentText() const = 0;
  virtual void setCommentLines(const std::vector<std::string>& lines) = 0;
  // The comments memo set at once from its text, lines separated by CR LF: a dial file's
  // comments take memory in proportion to their size, not a string per line.
  virtual void setCommentText(std::string text) = 0;
  virtual std::vector<std::string> reportLines() const = 0;

  // After a dial was read: show the main window and recompute the restored last command.
  virtual void showMainWindow() = 0;
  virtual void recompute() = 0;
  // After a dial was renewed or read: the texts that the option groups kept when they
  // closed (given back when the user opens them again) belong to the dial before.
  virtual void forgetClosedValues() {}
};

}  // namespace helvor
