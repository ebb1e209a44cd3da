#include "app/progress_form.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/model/state/main_window_state.h"

namespace kes {

TfrmPgs::TfrmPgs(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPgs"));
  setWindowTitle(tr("Transferring the data..."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);

  lbWait_ = new QLabel(tr("Waiting for update"), this);
  lbWait_->setObjectName(QStringLiteral("lbWait"));
  lbWait_->setAlignment(Qt::AlignCenter);
  QFont big = lbWait_->font();
  big.setPointSize(18);
  big.setBold(true);
  lbWait_->setFont(big);
  QPalette navy = lbWait_->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  lbWait_->setPalette(navy);

  lbHint_ = new QLabel(this);
  lbHint_->setObjectName(QStringLiteral("lbHint"));
  lbHint_->hide();
  animation_ = new QLabel(this);
  animation_->setObjectName(QStringLiteral("Animate"));
  animation_->hide();
  btCancel_ = new QPushButton(tr("Cancel"), this);
  btCancel_->setObjectName(QStringLiteral("btCancel"));
  btCancel_->setAutoDefault(false);
  btCancel_->hide();
  connect(btCancel_, &QPushButton::clicked, this, &TfrmPgs::btCancelClick);

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("ProgressBar"));
  progressBar_->setTextVisible(false);
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  statusBar_->setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbWait_, 1);
  layout->addWidget(lbHint_);
  layout->addWidget(animation_);
  layout->addWidget(btCancel_, 0, Qt::AlignCenter);
  layout->addWidget(statusBar_);
  layout->addWidget(progressBar_);
  resize(360, 160);
  QCoreApplication::processEvents();
}

void TfrmPgs::btCancelClick() {
  reject();
}

void TfrmPgs::reject() {
  ProgressCancel = 1;
  QDialog::reject();
}

}  // namespace kes
