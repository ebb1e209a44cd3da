// TLocForm, the locations editor: the places table SYS/cities_bas.dbf in a grid with the
// English name beside the name in the interface language, edited in place; "Copy English to
// current language" and a whole-word "Replace" over the current language's names.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/location_table.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kes {

class TLocModel;
class TLocGrid;

class TLocForm : public QDialog {
 public:
  // Opens the table at file for the interface language; a missing file is reported and the
  // form stays open with an empty grid.
  TLocForm(const std::string& file, uint8_t language, QWidget* parent = nullptr);
  ~TLocForm() override;

  void miCopyEnglishClick();
  void btReplaceClick();
  void SGCDblClick();
  // Exit: the pending edit is posted, the table closed, the form closed.
  void btExitClick();

  // The form's parts, for the tests.
  TLocationTable* Table() const { return table_.get(); }
  QTableView* Grid() const;
  QLineEdit* OldStr() const { return edOldStr_; }
  QLineEdit* NewStr() const { return edNewStr_; }
  QLabel* StatusPanel(int index) const { return panels_.at(static_cast<size_t>(index)); }
  QAction* CopyEnglishAction() const { return copyEnglish_; }

 protected:
  void reject() override;

 private:
  void ShowCount();
  void Report(const TBulkChange& change, const QString& done);

  std::string file_;
  uint8_t language_;
  std::unique_ptr<TLocationTable> table_;
  TLocModel* model_ = nullptr;
  TLocGrid* sgc_ = nullptr;
  QLineEdit* edOldStr_ = nullptr;
  QLineEdit* edNewStr_ = nullptr;
  QAction* copyEnglish_ = nullptr;
  std::array<QLabel*, 3> panels_{};
};

}  // namespace kes
