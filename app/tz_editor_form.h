// The form "Time zone and DST editor": the grid of places with their zone columns, the edits
// of latitude and longitude, the navigator and the buttons of an editor that was never bound
// to a database. It only opens and closes: every control is shown disabled, the grid empty.
#pragma once

#include <QDialog>

class QTableWidget;

namespace kes {

class TfrmTZEditor : public QDialog {
 public:
  explicit TfrmTZEditor(QWidget* parent = nullptr);

  QTableWidget* Grid() const { return grid_; }

 private:
  QTableWidget* grid_ = nullptr;
};

}  // namespace kes
