// TfrmInstSel, the "Instruments Selector": moves instruments between the list of all known
// instruments (left, sorted by name ignoring case) and the user's own list (right, in file
// order), adds new ones to the own list and deletes entries. Controls carry the names users
// and tests know them by (lstAll, lstMy, btAdd, btRemove, btDelete, btExit, pnlAddNew,
// edNewName, edNewTicker, brAddNew, ...).
//
// Exit writes both lists (the all list sorted) and closes with OK when the own list changed,
// else with Cancel; Escape or the close button write nothing, so the files stay as they were.
// A list file that exists but cannot be read is shown empty and never written.
#pragma once

#include <QDialog>
#include <string>

#include "finance/trading/instrument_lists.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace kes {

class TfrmInstSel : public QDialog {
 public:
  // allFile, myFile: the list files (the system folder and the file-name parts of the
  // settings ListAll and ListMy).
  TfrmInstSel(std::string allFile, std::string myFile, QWidget* parent = nullptr);

  // After Exit: the own-list entry selected then, -1 for none.
  int SelectedMyIndex() const { return selectedMy_; }

 private:
  void Build();
  void Fill();
  void UpdateLabels();
  // Where name goes in the sorted left list.
  int AllRow(const QString& name) const;
  void SetPanelOpen(bool open);
  // The name of the instrument of either list whose code is the ticker's, empty for none.
  QString TickerHolder(const QString& ticker) const;

  void btAddClick();
  void btRemoveClick();
  void brAddNewClick();
  void btDeleteClick();
  void btExitClick();
  void ListClicked(QListWidget* list);

  std::string allFile_;
  std::string myFile_;
  TNameValueList all_;
  TNameValueList my_;  // row i of lstMy is line i
  bool allReadable_ = true;
  bool myReadable_ = true;
  bool changed_ = false;
  QListWidget* lastClicked_ = nullptr;
  int selectedMy_ = -1;

  QListWidget* lstAll = nullptr;
  QListWidget* lstMy = nullptr;
  QLabel* lbCountAll = nullptr;
  QLabel* lbCountMy = nullptr;
  QLabel* lbTickerAll = nullptr;
  QLabel* lbTickerMy = nullptr;
  QPushButton* btAdd = nullptr;
  QPushButton* btRemove = nullptr;
  QPushButton* btDelete = nullptr;
  QPushButton* btExit = nullptr;
  QToolButton* tbAddNew = nullptr;  // the double arrow that opens the add panel
  QWidget* pnlAddNew = nullptr;
  QLineEdit* edNewName = nullptr;
  QLineEdit* edNewTicker = nullptr;
  QPushButton* brAddNew = nullptr;
};

// Shows the editor modally over parent on the two list files; true when it closed with OK
// (the own list changed). selectedMy: the own-list entry selected at Exit, -1 for none.
bool RunInstrumentSelector(QWidget* parent, const std::string& allFile, const std::string& myFile,
                           int& selectedMy);

}  // namespace kes
