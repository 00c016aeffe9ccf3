/*
 * Ties the dialog's and the main window's widgets to the model by their object names and copies
 * the model's state back into them. DialogBinder sends typing, clicks, combo choices and focus
 * changes to the dialog model, runs a field's exit handler when the user leaves it, and on refresh
 * rewrites texts, enabled states, colours, captions and hints. MenuBinder builds the menu bar and
 * the popup from the menu model's tree, routes each chosen action to a display toggle or a
 * command, and refreshes captions, shortcuts and check marks. Both call changed after a user's
 * action.
 */
#include "ui/qt/binder.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <utility>

#include "ui/qt/qt_host.h"
#include "ui/qt/survey_page.h"
#include "ui/qt/tform2.h"

namespace helvor::qt {

namespace {

std::string nameOf(const QObject* object) {
  return object->objectName().toStdString();
}

// A name is a field when the model maps it to a Field; the Field found is not used.
bool isField(const std::string& name) {
  Field f;
  return fieldOfName(name, f);
}

// The companion labels show how the program understood their field.
bool isCompanion(const std::string& name) {
  Field f;
  return fieldOfCompanion(name, f);
}

// Assigning only when the text differs keeps the cursor and selection of a field being typed in,
// since setText moves the cursor to the end.
void setTextKeepingCursor(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
}

}  // namespace

// --- The dialog ---

DialogBinder::DialogBinder(TForm2& form, DialogModel& dialog, std::function<void()> changed,
                           std::function<bool()> mayLeaveField)
    : QObject(&form),
      form_(form),
      dialog_(dialog),
      changed_(std::move(changed)),
      mayLeaveField_(std::move(mayLeaveField)) {
  // Only line edits named after a field, buttons with any name and the combo box named TypeHeure
  // are bound; the survey table's binding calls refresh after its own changes.
  for (QLineEdit* edit : form_.findChildren<QLineEdit*>())
    if (isField(nameOf(edit))) bindEdit(edit);
  for (QAbstractButton* button : form_.findChildren<QAbstractButton*>())
    if (!button->objectName().isEmpty()) bindButton(button);
  for (QComboBox* combo : form_.findChildren<QComboBox*>())
    if (nameOf(combo) == "TypeHeure") bindCombo(combo);
  if (auto* marks = form_.findChild<QTableView*>(QStringLiteral("Releves"))) {
    marks->installEventFilter(this);
    survey_ = new SurveyTableBinding(*marks, dialog_.survey(), changed_, [this] { refresh(); });
  }
  groups_ = form_.findChildren<QGroupBox*>();
  labels_ = form_.findChildren<QLabel*>();
  form_.onPageChosen([this](int page) { dialog_.selectPage(page); });
  refresh();
}

void DialogBinder::bindEdit(QLineEdit* edit) {
  edits_.push_back(edit);
  edit->installEventFilter(this);
  // The model keeps the typed text, so that a command commits it; the handler runs only
  // when the field is left.
  QObject::connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
    const std::string name = nameOf(edit);
    // When a refusal was shown before this keystroke, the captions are redrawn after the text is
    // stored, so the red refusal labels follow the model.
    const bool saidRefusal = !dialog_.refusal(name).empty();
    dialog_.setText(name, text.toStdString());
    if (saidRefusal) refreshCaptions();
  });
}

void DialogBinder::bindButton(QAbstractButton* button) {
  buttons_.push_back(button);
  button->installEventFilter(this);
  // A click runs its handler at once, unlike a field, whose exit handler waits until the focus
  // leaves it.
  QObject::connect(button, &QAbstractButton::clicked, this, [this, button] {
    dialog_.click(nameOf(button));
    changed_();
  });
}

void DialogBinder::bindCombo(QComboBox* combo) {
  typeHeure_ = combo;
  combo->installEventFilter(this);
  // Choosing an item only records the index; the exit handler runs when the combo box loses the
  // focus.
  QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                   [this](int index) { dialog_.setItemIndex(index); });
}

bool DialogBinder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    dialog_.enterControl(nameOf(watched));
  } else if (event->type() == QEvent::FocusOut) {
    // Focus moved by the program or by a refresh, and focus lost while mayLeaveField says no, do
    // not count as leaving.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A popup (the field's own menu, the combo box's list) does not leave the field.
    const bool leaves = reason != Qt::PopupFocusReason && !movingFocus_ && mayLeaveField_();
    if (leaves && (qobject_cast<QLineEdit*>(watched) || watched == typeHeure_)) leave(nameOf(watched));
  }
  return false;
}

void DialogBinder::leave(const std::string& name) {
  dialog_.runExit(name);
  changed_();
}

void DialogBinder::focusControl(const std::string& name) {
  pendingFocus_ = name;
  applyFocus(false);
}

void DialogBinder::applyFocus(bool refreshed) {
  if (pendingFocus_.empty()) return;
  auto* widget = form_.findChild<QWidget*>(QString::fromStdString(pendingFocus_));
  // A field that the handler has just opened is enabled by the refresh that follows it.
  if (widget && !widget->isEnabled() && !refreshed) return;
  // The request is tried once: a missing widget, or one the refresh left disabled, gets no focus.
  pendingFocus_.clear();
  if (!widget || !widget->isEnabled()) return;
  // The program moves the focus inside a handler: the field left has been committed.
  const bool wasMoving = movingFocus_;
  // The flag is restored rather than cleared, since applyFocus also runs inside refresh, which
  // sets it too.
  movingFocus_ = true;
  widget->setFocus(Qt::OtherFocusReason);
  movingFocus_ = wasMoving;
}

void DialogBinder::refreshEdit(QLineEdit* edit) {
  const std::string name = nameOf(edit);
  setTextKeepingCursor(edit, QString::fromStdString(dialog_.text(name)));
  edit->setEnabled(dialog_.enabled(name));
  QPalette palette = edit->palette();
  const QPalette standard = form_.palette();
  // A field the model does not give the window colour takes the form's button colour instead of
  // its base colour.
  palette.setColor(QPalette::Base, dialog_.windowColour(name) ? standard.color(QPalette::Base)
                                                              : standard.color(QPalette::Button));
  edit->setPalette(palette);
  edit->setToolTip(QString::fromStdString(dialog_.hint(name)));
}

// A companion label shows how its field understood the text, or in red which text the
// field refused.
void DialogBinder::refreshCompanion(QLabel* label) {
  Field f = Field::Count;
  fieldOfCompanion(nameOf(label), f);
  const std::string refusal = dialog_.refusal(fieldName(f));
  // The label's own name gives the text the field understood; the field's name gives the refusal,
  // which replaces that text in red.
  label->setText(QString::fromStdString(refusal.empty() ? dialog_.text(nameOf(label)) : refusal));
  label->setStyleSheet(refusal.empty() ? QStringLiteral("color: purple;") : QStringLiteral("color: red;"));
}

void DialogBinder::refreshCaptions() {
  // The window title and each tab's text are captions looked up by object name, and tabs the model
  // hides are hidden.
  form_.setWindowTitle(QString::fromStdString(dialog_.caption("Form2")));
  QTabWidget* pages = form_.pages();
  for (int i = 0; i < pages->count(); ++i) {
    pages->setTabText(i, QString::fromStdString(dialog_.caption(nameOf(pages->widget(i)))));
    pages->setTabVisible(i, dialog_.pageVisible(i));
  }
  for (QLabel* label : labels_) {
    const std::string name = nameOf(label);
    if (isCompanion(name)) {
      refreshCompanion(label);
      continue;
    }
    // A label that is not a companion shows a field's refusal when it carries the refusal
    // property, otherwise the caption of the control named by its caption property or of its own
    // name; only a label tied to another control follows that control's enabled state.
    const QString refusalOf = label->property(kRefusalOfProperty).toString();
    if (!refusalOf.isEmpty()) {
      label->setText(QString::fromStdString(dialog_.refusal(refusalOf.toStdString())));
      continue;
    }
    const QString captionOf = label->property(kCaptionOfProperty).toString();
    const std::string target = captionOf.isEmpty() ? name : captionOf.toStdString();
    // Unnamed labels without a caption property are left as they are.
    if (target.empty()) continue;
    label->setText(QString::fromStdString(dialog_.caption(target)));
    if (!captionOf.isEmpty()) label->setEnabled(dialog_.enabled(target));
  }
  for (QGroupBox* group : groups_) {
    const std::string name = nameOf(group);
    group->setTitle(QString::fromStdString(dialog_.caption(name)));
    group->setEnabled(dialog_.groupEnabled(name));
  }
}

void DialogBinder::refresh() {
  // Disabling the control that has the focus moves it: that is no leaving by the user.
  const bool wasMoving = movingFocus_;
  movingFocus_ = true;
  refreshCaptions();
  for (QLineEdit* edit : edits_) refreshEdit(edit);
  for (QAbstractButton* button : buttons_) {
    const std::string name = nameOf(button);
    button->setText(QString::fromStdString(dialog_.caption(name)));
    button->setToolTip(QString::fromStdString(dialog_.hint(name)));
    button->setEnabled(dialog_.enabled(name));
    if (button->isCheckable()) {
      // Signals are blocked so that a check mark set from the model notifies no slot.
      const QSignalBlocker block(button);
      button->setChecked(dialog_.checked(name));
    }
  }
  if (typeHeure_) {
    const QSignalBlocker block(typeHeure_);
    for (int i = 0; i < typeHeure_->count(); ++i)
      typeHeure_->setItemText(i, QString::fromStdString(dialog_.typeHeureItem(i)));
    typeHeure_->setCurrentIndex(dialog_.itemIndex());
  }
  if (survey_) survey_->refresh();
  QTabWidget* pages = form_.pages();
  if (pages->currentIndex() != dialog_.activePage()) {
    const QSignalBlocker block(pages);
    pages->setCurrentIndex(dialog_.activePage());
  }
  movingFocus_ = wasMoving;
  // A focus request that waited for a disabled control is tried again now that the controls are
  // enabled as the model says.
  applyFocus(true);
}

// --- The menus ---

MenuBinder::MenuBinder(Model& model, MenuCommands commands, QMenuBar& bar, QMenu& popup, QWidget& window,
                       std::function<void()> changed)
    : QObject(&window),
      model_(model),
      commands_(std::move(commands)),
      bar_(bar),
      popup_(popup),
      window_(window),
      changed_(std::move(changed)) {
  // The menu bar is built from the items with no parent, the popup from the children of MenCont;
  // refresh then gives every action its caption and state.
  build("", nullptr);
  build("MenCont", &popup_);
  refresh();
}

void MenuBinder::build(const std::string& parent, QMenu* menu) {
  for (const MenuItem* item : model_.menus().children(parent)) {
    const std::string name = item->name;
    // An item with children becomes a submenu; Langage1 is always a submenu, filled from the
    // language list by refreshLanguages rather than from the tree.
    const bool hasChildren = !model_.menus().children(name).empty() || name == "Langage1";
    QAction* action = nullptr;
    if (hasChildren) {
      QMenu* sub = menu ? menu->addMenu(QString()) : bar_.addMenu(QString());
      sub->setObjectName(QString::fromStdString(name));
      action = sub->menuAction();
      if (name == "Langage1")
        languages_ = sub;
      else
        build(name, sub);
    } else {
      // Leaf actions are children of the window, so they live as long as it does and can be added
      // to it for shortcuts.
      action = new QAction(&window_);
      if (menu)
        menu->addAction(action);
      else
        bar_.addAction(action);
      // Shortcuts work while the menu bar is hidden too (the desktop dial).
      if (item->shortcut && parent != "MenCont") window_.addAction(action);
      // The keys of the menus work from the dialog too; a field keeps the keys it edits with.
      action->setShortcutContext(Qt::ApplicationShortcut);
      action->setCheckable(item->checkable());
      // The steps of one submenu are one choice: shown as radio items.
      if (item->step && menu) {
        // One action group per submenu is made at its first step item and owned by that menu; an
        // exclusive group keeps one step checked.
        QActionGroup*& group = stepGroups_[menu];
        if (!group) group = new QActionGroup(menu);
        group->addAction(action);
      }
      QObject::connect(action, &QAction::triggered, this, [this, name] { trigger(name); });
    }
    action->setObjectName(QString::fromStdString(name));
    // Submenus and leaf items are both recorded by name; a repeated name keeps the last action.
    actions_[name] = action;
  }
}

QAction* MenuBinder::action(const std::string& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void MenuBinder::trigger(const std::string& name) {
  // A disabled item does nothing, even through a shortcut; an item the menu model handles as a
  // display toggle runs no command; changed runs after either.
  if (!model_.menus().enabled(name)) return;
  if (!model_.menus().toggleClick(name)) {
    const auto it = commands_.find(name);
    if (it != commands_.end()) it->second();
  }
  changed_();
}

void MenuBinder::refreshLanguages() {
  if (!languages_) return;
  const auto& items = model_.menus().languageItems();
  // The language actions are rebuilt only when the number of languages changes; otherwise the same
  // actions take new captions and check marks.
  if (languageActions_.size() != items.size()) {
    languages_->clear();
    languageActions_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
      QAction* a = languages_->addAction(QString());
      a->setCheckable(true);
      const int tag = static_cast<int>(i);
      QObject::connect(a, &QAction::triggered, this, [this, tag] {
        model_.ChangeLng(tag);
        changed_();
      });
      languageActions_.push_back(a);
    }
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    languageActions_[i]->setText(QString::fromStdString(items[i].caption));
    languageActions_[i]->setChecked(items[i].checked);
  }
}

void MenuBinder::refresh() {
  const MenuModel& menus = model_.menus();
  for (const MenuItem& item : menus.items()) {
    QAction* a = action(item.name);
    if (!a) continue;
    a->setText(QString::fromStdString(item.caption));
    std::string shortcut = MenuModel::shortcutText(item);
    // A new action's stored text starts empty, so an item without a shortcut is never given one.
    if (std::string& given = shortcutTexts_[a]; shortcut != given) {
      a->setShortcut(QKeySequence(QString::fromStdString(shortcut)));
      given = std::move(shortcut);
    }
    a->setVisible(menus.visible(item.name));
    a->setEnabled(menus.enabled(item.name));
    if (a->isCheckable()) a->setChecked(menus.checked(item.name));
  }
  refreshLanguages();
}

}  // namespace helvor::qt
