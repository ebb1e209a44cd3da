// TAboutForm, the about box: a box without the window manager's frame, with a caption bar of
// its own and a close button (the default button: Return closes the box); a picture (a click
// on it closes the box), the product name, the version of the running program, the interface
// language, the credit line, the web address and a mail address that stays hidden.
#pragma once

#include <QDialog>

class QLabel;

namespace kes {

class TAboutForm : public QDialog {
 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // The labels by their names: "lbProduct", "lbVersion", "lbLanguage", "lbCredit", "lbWeb",
  // "lbMail".
  QLabel* Label(const char* name) const;

  // The mail label's click: the mail program with its address.
  void lbMailClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kes
