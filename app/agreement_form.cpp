/*
 * Builds the modal disclaimer: a centred label with the translated text and two buttons whose
 * handlers set the global Agreement and then end the dialog. btAcceptClick and btDeclineClick are
 * connected to the buttons, and they have the same effect when called directly.
 */
#include "app/agreement_form.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/state/display_switches.h"

namespace kes {

QString AgreementText() {
  // The text keeps its \r\n breaks because it is the key under which translations are looked up;
  // the constructor converts the breaks only after translation.
  return QCoreApplication::translate(
      "TfrmAgreement",
      "\r\n The on-line financial data feed is implemented in \r\n this program as a free "
      "complimentary \r\n service for testing, debugging and evaluation purposes only. \r\n\r\n "
      "Vendor does not charge for that any fee and \r\n does not guarantee its 100%, 24/7 "
      "functionality. ");
}

TfrmAgreement::TfrmAgreement(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAgreement"));
  setWindowTitle(tr("Disclaimer"));
  // A title without the system's buttons: the form ends by its own two buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);

  stText_ = new QLabel(this);
  stText_->setObjectName(QStringLiteral("stText"));
  stText_->setAlignment(Qt::AlignCenter);
  stText_->setAutoFillBackground(true);
  stText_->setBackgroundRole(QPalette::ToolTipBase);  // the system's info colour
  stText_->setForegroundRole(QPalette::ToolTipText);
  // Each \r\n pair becomes one \n, so every line break shows once in the label.
  stText_->setText(QString(AgreementText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  btAccept_ = new QPushButton(tr("Accept"), this);
  btAccept_->setObjectName(QStringLiteral("btAccept"));
  // Accept is the default button, so Return accepts; Decline never becomes the default even when
  // it has the focus, so Return can never decline.
  btAccept_->setDefault(true);
  btDecline_ = new QPushButton(tr("Decline"), this);
  btDecline_->setObjectName(QStringLiteral("btDecline"));
  btDecline_->setAutoDefault(false);
  connect(btAccept_, &QPushButton::clicked, this, &TfrmAgreement::btAcceptClick);
  connect(btDecline_, &QPushButton::clicked, this, &TfrmAgreement::btDeclineClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btAccept_);
  buttons->addWidget(btDecline_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(stText_);
  layout->addLayout(buttons);
}

void TfrmAgreement::btAcceptClick() {
  // The flag is set before accept(), so code that runs when the dialog ends already sees the new
  // value.
  Agreement = true;
  accept();
}

void TfrmAgreement::btDeclineClick() {
  Agreement = false;
  reject();
}

}  // namespace kes
