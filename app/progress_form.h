// The progress window of the downloads: a large label, a status line and a progress bar,
// application-modal while it is shown, so that the message loop the downloads run still
// delivers its events but no input reaches the main window. Its hint label, animation and
// Cancel button exist but are hidden (a download shows the button while it runs); Cancel, and
// Escape, set ProgressCancel and close the window.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace kes {

class TfrmPgs : public QDialog {
 public:
  explicit TfrmPgs(QWidget* parent = nullptr);

  QLabel* WaitLabel() const { return lbWait_; }
  QStatusBar* StatusBar() const { return statusBar_; }
  QProgressBar* ProgressBar() const { return progressBar_; }
  QPushButton* CancelButton() const { return btCancel_; }

  void btCancelClick();
  // Escape and the window manager's close: as Cancel, so that no transfer runs on unseen.
  void reject() override;

 private:
  QLabel* lbWait_ = nullptr;
  QLabel* lbHint_ = nullptr;
  QLabel* animation_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QPushButton* btCancel_ = nullptr;
};

}  // namespace kes
