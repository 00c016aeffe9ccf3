#pragma once
// The binder: widgets found by their component names are tied to the model's handlers,
// and whenever the model says its controls changed, the texts, check marks, enabled
// states, colours, captions and hints are copied back from the model.  Adding a field to
// the dialog needs a widget with the field's name and nothing more.

#include <QAction>
#include <QMenuBar>
#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/model/menu_commands.h"
#include "ui/model/model.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QMenu;
class QActionGroup;

namespace helvor::qt {

class SurveyTableBinding;
class TForm2;

class DialogBinder final : public QObject {
 public:
  // `changed` runs after each handler the user started, so that both windows show the
  // model; `mayLeaveField` says whether a field's leaving may run its exit handler now
  // (not while a message box of a handler is open).
  DialogBinder(TForm2& form, DialogModel& dialog, std::function<void()> changed,
               std::function<bool()> mayLeaveField);

  // Copies the model's state into the widgets.
  void refresh();
  // The program puts the focus in a control.
  void focusControl(const std::string& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void bindEdit(QLineEdit* edit);
  void bindButton(QAbstractButton* button);
  void bindCombo(QComboBox* combo);
  void refreshEdit(QLineEdit* edit);
  void refreshCaptions();
  void refreshCompanion(QLabel* label);
  void leave(const std::string& name);
  // Puts the focus where the program asked; a control still disabled waits for the
  // refresh (`refreshed`) that enables it.
  void applyFocus(bool refreshed);

  TForm2& form_;
  DialogModel& dialog_;
  std::function<void()> changed_;
  std::function<bool()> mayLeaveField_;
  std::vector<QLineEdit*> edits_;
  std::vector<QAbstractButton*> buttons_;
  QList<QGroupBox*> groups_;
  QList<QLabel*> labels_;
  QComboBox* typeHeure_ = nullptr;
  SurveyTableBinding* survey_ = nullptr;  // the table of the page "Relevés"
  bool movingFocus_ = false;
  std::string pendingFocus_;  // the control the program asked the focus for
};

// The menus of the main window and the desktop dial's popup menu, built from the menu
// model; a chosen item runs its display toggle or its command.
class MenuBinder final : public QObject {
 public:
  MenuBinder(Model& model, MenuCommands commands, QMenuBar& bar, QMenu& popup, QWidget& window,
             std::function<void()> changed);

  void refresh();
  QAction* action(const std::string& name) const;
  // The item runs a command of its own (display toggles run the menu model's).
  bool hasCommand(const std::string& name) const { return commands_.count(name) > 0; }
  // Runs the command of a menu item by its component name.
  void trigger(const std::string& name);

 private:
  void build(const std::string& parent, QMenu* menu);
  void refreshLanguages();

  Model& model_;
  MenuCommands commands_;
  QMenuBar& bar_;
  QMenu& popup_;
  QWidget& window_;
  std::function<void()> changed_;
  std::map<std::string, QAction*> actions_;
  // The shortcut text each action was given last: reading a key sequence from its text
  // costs more than the rest of a refresh.
  std::map<QAction*, std::string> shortcutTexts_;
  QMenu* languages_ = nullptr;
  std::vector<QAction*> languageActions_;
  std::map<QMenu*, QActionGroup*> stepGroups_;  // the step items of each step submenu
};

}  // namespace helvor::qt
