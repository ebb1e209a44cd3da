// The "Save Graphics" dialog: a picture saved as a GIF or BMP file or put on the clipboard
// (SavePicture), optionally cut to a smaller size first. Its switches are the settings
// TruncLft .. TruncBot, TruncXSize, TruncYSize, GraphSaveFmt, SavedRepPath and SavedRepName;
// the check boxes and the format store theirs at once, so that Cancel keeps them.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kes {

// Which sides of a picture are cut and the size that is kept, pixels.
struct TPictureCut {
  bool Left = false;
  bool Right = false;
  bool Top = false;
  bool Bottom = false;
  int X = 800;
  int Y = 600;
};

// The picture cut as cut says. Horizontally: only Right keeps the left X columns, only Left
// the right X columns, both the middle ((W - X) div 2 cut on either side, stretched to X
// columns when W - X is odd); vertically the same with Top keeping the top rows and Bottom
// the bottom rows. A side is cut only when the size kept is smaller than the picture's; a
// size below 1 counts as 1.
QImage CutPicture(const QImage& picture, const TPictureCut& cut);

// A path the user typed, as folder (absolute, ending in "/") and file part, the file part
// without blanks at its ends. A folder that is not absolute lies under the report folder.
struct TSavePath {
  QString Folder;
  QString File;
};
TSavePath SplitSavePath(const QString& text);

class TSaveAsFin : public QDialog {
 public:
  explicit TSaveAsFin(const QImage& picture, QWidget* parent = nullptr);

  QGroupBox* TruncateBox() const { return gbTruncate_; }
  QCheckBox* TruncLeft() const { return cbTruncLft_; }
  QCheckBox* TruncRight() const { return cbTruncRgt_; }
  QCheckBox* TruncTopBox() const { return cbTruncTop_; }
  QCheckBox* TruncBottom() const { return cbTruncBot_; }
  QSpinBox* TruncXSizeEdit() const { return spiTruncXSize_; }
  QSpinBox* TruncYSizeEdit() const { return spiTruncYSize_; }
  QLineEdit* FileNameEdit() const { return edFileName_; }
  QButtonGroup* FormatGroup() const { return rgGraphSaveFmt_; }
  QPushButton* SaveButton() const { return btSave_; }
  QPushButton* BrowseButton() const { return btBrowse_; }

  void btSaveClick();
  void btBrowseClick();
  void rgGraphSaveFmtClick(int item);
  void cbTruncLftClick();
  void cbTruncRgtClick();
  void cbTruncTopClick();
  void cbTruncBotClick();

 private:
  QImage picture_;  // the working copy
  QGroupBox* gbTruncate_ = nullptr;
  QCheckBox* cbTruncLft_ = nullptr;
  QCheckBox* cbTruncRgt_ = nullptr;
  QCheckBox* cbTruncTop_ = nullptr;
  QCheckBox* cbTruncBot_ = nullptr;
  QSpinBox* spiTruncXSize_ = nullptr;
  QSpinBox* spiTruncYSize_ = nullptr;
  QLineEdit* edFileName_ = nullptr;
  QButtonGroup* rgGraphSaveFmt_ = nullptr;
  QPushButton* btSave_ = nullptr;
  QPushButton* btBrowse_ = nullptr;
};

// Runs the dialog for the picture; the dialog's result.
int ShowSaveGraphicsDialog(const QImage& picture, QWidget* parent);

}  // namespace kes
