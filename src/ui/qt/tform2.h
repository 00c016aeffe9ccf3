#pragma once
// The data-entry dialog "Saisies": eight pages of named fields, companion labels, option
// check boxes heading their group boxes, radio pairs, the clock-type combo box and the
// buttons, laid out in code.  Every control carries its component name as object name;
// a label that names an edit field without a name of its own carries that field's name
// in the property "captionOf"; the red label that says what a field without a companion
// label refused carries the field's name in the property "refusalOf".  The dialog holds
// no rule: the binder fills it from the
// dialog model and forwards what the user does.

#include <QDialog>
#include <functional>

class QTabWidget;

namespace helvor::qt {

inline constexpr const char* kCaptionOfProperty = "captionOf";
inline constexpr const char* kRefusalOfProperty = "refusalOf";

class TForm2 final : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  QTabWidget* pages() const { return pages_; }
  // Called with the page the user chooses (a tab clicked, its letter, Ctrl+Tab) before the
  // page is shown and the focus leaves the page before.
  void onPageChosen(std::function<void(int)> chosen) { pageChosen_ = std::move(chosen); }

 signals:
  // The user closed the dialog.
  void closedByUser();

 protected:
  void reject() override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* dialPage();
  QWidget* pointPage(int point);
  QWidget* placePage();
  QWidget* miscPage();
  QWidget* optionPage();
  QWidget* testPage();

  QTabWidget* pages_ = nullptr;
  std::function<void(int)> pageChosen_;
};

}  // namespace helvor::qt
