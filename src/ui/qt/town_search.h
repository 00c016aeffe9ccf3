#pragma once
// The town search box: a line to type a few letters of a town's name and the list of the
// towns found, refreshed as the user types; the arrow keys move in the list while the
// keyboard stays in the line, and Enter or a double click picks one.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

class QLineEdit;
class QListWidget;

namespace helvor::qt {

class TownSearch : public QDialog {
 public:
  TownSearch(QWidget* parent, const std::string& title, TownFinder find);
  // The town picked once the box is accepted.
  std::optional<Town> picked() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void search(const QString& text);

  TownFinder find_;
  QLineEdit* text_;
  QListWidget* list_;
  std::vector<TownChoice> choices_;
};

}  // namespace helvor::qt
