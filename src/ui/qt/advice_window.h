#pragma once
// The window of "Co&nseil de marquage": the first mark and the marking accuracy above a
// table of the second mark's separations with the predicted error at the dial's edge and
// the warning of a poor or useless dial, and the earliest good second mark below.  It
// shows what the model's advice says and holds no rule.

#include <QDialog>

#include "core/accuracy.h"

class QLabel;
class QTableWidget;

namespace helvor::qt {

class AdviceWindow : public QDialog {
 public:
  explicit AdviceWindow(QWidget* owner);
  // Shows this advice (the window is brought up by the caller).
  void showAdvice(const AdviceTable& advice);
  QTableWidget* table() const { return table_; }

 private:
  QLabel* above_;
  QTableWidget* table_;
  QLabel* below_;
};

}  // namespace helvor::qt
