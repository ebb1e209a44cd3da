// The disclaimer of the free data feed, shown modally at start-up until it is accepted once.
// "Accept" switches Agreement on and closes with Accepted; "Decline" switches it off and
// closes with Rejected; Escape leaves Agreement as it was (off while the form is shown).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kes {

class TfrmAgreement : public QDialog {
 public:
  explicit TfrmAgreement(QWidget* parent = nullptr);

  QLabel* StaticText() const { return stText_; }
  QPushButton* AcceptButton() const { return btAccept_; }
  QPushButton* DeclineButton() const { return btDecline_; }

  void btAcceptClick();
  void btDeclineClick();

 private:
  QLabel* stText_ = nullptr;
  QPushButton* btAccept_ = nullptr;
  QPushButton* btDecline_ = nullptr;
};

// The text the form shows.
QString AgreementText();

}  // namespace kes
