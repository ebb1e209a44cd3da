#include "app/save_graphics_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/window_state.h"
#include "core/ui/data_module.h"
#include "core/ui/file_dialogs.h"
#include "core/ui/message_dlg.h"
#include "core/ui/spin_edit.h"

namespace kes {
namespace {

constexpr int kMaxCutSize = 32767;  // pixels

QString WithSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString ReportFolder() {
  return WithSlash(QString::fromStdString(RepDir));
}

// The file part of a stored name without its extension; a name another system stored may
// have its folders split by "\\".
QString BareName(const QString& name) {
  QString file = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
  if (const qsizetype dot = file.lastIndexOf(QLatin1Char('.')); dot > 0) file.truncate(dot);
  return file;
}

}  // namespace

QImage CutPicture(const QImage& picture, const TPictureCut& cut) {
  const int w = picture.width();
  const int h = picture.height();
  const int x = std::max(1, cut.X);
  const int y = std::max(1, cut.Y);
  QRect source(0, 0, w, h);
  QSize kept(w, h);
  if ((cut.Left || cut.Right) && x < w) {
    if (cut.Left && cut.Right) {
      const int d = (w - x) / 2;
      source.setLeft(d);
      source.setRight(w - d - 1);  // inclusive: the columns d .. W - d - 1
    } else if (cut.Left) {
      source.setLeft(w - x);
    } else {
      source.setRight(x - 1);
    }
    kept.setWidth(x);
  }
  if ((cut.Top || cut.Bottom) && y < h) {
    if (cut.Top && cut.Bottom) {
      const int d = (h - y) / 2;
      source.setTop(d);
      source.setBottom(h - d - 1);
    } else if (cut.Bottom) {
      source.setTop(h - y);
    } else {
      source.setBottom(y - 1);
    }
    kept.setHeight(y);
  }
  if (kept == picture.size()) return picture;
  if (source.size() == kept) return picture.copy(source);
  // A centred cut of an odd difference: one column or row more, drawn into the size kept.
  QImage result(kept, picture.format());
  result.fill(Qt::white);
  QPainter painter(&result);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(QPoint(0, 0), kept), picture, source);
  return result;
}

TSavePath SplitSavePath(const QString& text) {
  const QString trimmed = text.trimmed();
  const QFileInfo info(trimmed);
  QString folder = trimmed.contains(QLatin1Char('/')) ? info.path() : QString();
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
    folder = ReportFolder() + folder;
  }
  // Blanks pasted or typed around the name after the folder ("rep/ my pic") are no part of
  // it.
  return {WithSlash(QDir::cleanPath(folder)), info.fileName().trimmed()};
}

TSaveAsFin::TSaveAsFin(const QImage& picture, QWidget* parent)
    : QDialog(parent), picture_(picture.copy()) {
  setObjectName(QStringLiteral("SaveAsFin"));
  setWindowTitle(tr("Save Graphics"));

  gbTruncate_ = new QGroupBox(this);
  gbTruncate_->setObjectName(QStringLiteral("gbTruncate"));
  gbTruncate_->setTitle(tr(" Truncate image ") +
                        QStringLiteral(" %1x%2").arg(picture_.width()).arg(picture_.height()));
  const auto box = [this](const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption, gbTruncate_);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  cbTruncLft_ = box("cbTruncLft", tr("Left"));
  cbTruncRgt_ = box("cbTruncRgt", tr("Right"));
  cbTruncTop_ = box("cbTruncTop", tr("Top"));
  cbTruncBot_ = box("cbTruncBot", tr("Bottom"));
  // Enter in a size field saves, as in the file name: the size typed is taken first, or
  // refused with a message.
  const auto size = [this](const char* name, const QString& caption) {
    auto* spin = new TSpinEdit(gbTruncate_);
    spin->setObjectName(QLatin1String(name));
    SetFieldCaption(*spin, caption);
    spin->setRange(1, kMaxCutSize);
    spin->OnEnter = [this] { btSaveClick(); };
    return spin;
  };
  spiTruncXSize_ = size("spiTruncXSize", tr("Width"));
  spiTruncYSize_ = size("spiTruncYSize", tr("Height"));
  auto* cutGrid = new QGridLayout(gbTruncate_);
  cutGrid->addWidget(cbTruncLft_, 0, 0);
  cutGrid->addWidget(cbTruncRgt_, 0, 1);
  cutGrid->addWidget(new QLabel(tr("Width"), gbTruncate_), 0, 2);
  cutGrid->addWidget(spiTruncXSize_, 0, 3);
  cutGrid->addWidget(cbTruncTop_, 1, 0);
  cutGrid->addWidget(cbTruncBot_, 1, 1);
  cutGrid->addWidget(new QLabel(tr("Height"), gbTruncate_), 1, 2);
  cutGrid->addWidget(spiTruncYSize_, 1, 3);

  auto* formats = new QGroupBox(tr(" Save as "), this);
  formats->setObjectName(QStringLiteral("rgGraphSaveFmt"));
  rgGraphSaveFmt_ = new QButtonGroup(this);
  auto* formatColumn = new QVBoxLayout(formats);
  const QStringList formatNames = {tr("GIF file"), tr("BMP file"), tr("Clipboard")};
  for (int i = 0; i < formatNames.size(); ++i) {
    auto* radio = new QRadioButton(formatNames[i], formats);
    rgGraphSaveFmt_->addButton(radio, i);
    formatColumn->addWidget(radio);
  }

  // Shown as the dialog always had them, disabled: nothing reads them (the picture is saved
  // as shown, every ring of it).
  auto* saveTtf = new QCheckBox(tr("Save text with TTF"), this);
  saveTtf->setObjectName(QStringLiteral("cbSaveTTF"));
  saveTtf->setEnabled(false);
  auto* charts = new QGroupBox(tr(" Save charts"), this);
  charts->setObjectName(QStringLiteral("rgSaveCharts"));
  charts->setEnabled(false);
  auto* chartColumn = new QVBoxLayout(charts);
  for (const QString& name : {tr("First"), tr("Second"), tr("Both")}) {
    auto* radio = new QRadioButton(name, charts);
    radio->setChecked(name == tr("Both"));
    chartColumn->addWidget(radio);
  }

  edFileName_ = new QLineEdit(this);
  edFileName_->setObjectName(QStringLiteral("edFileName"));
  edFileName_->setMinimumWidth(360);
  btBrowse_ = new QPushButton(QStringLiteral("..."), this);
  btBrowse_->setObjectName(QStringLiteral("btBrowse"));
  btSave_ = new QPushButton(tr("Save"), this);
  btSave_->setObjectName(QStringLiteral("btSave"));
  auto* btCancel = new QPushButton(tr("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  for (QPushButton* b : {btBrowse_, btSave_, btCancel}) b->setAutoDefault(false);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(edFileName_, 1);
  nameRow->addWidget(btBrowse_);
  auto* middle = new QHBoxLayout;
  middle->addWidget(formats);
  middle->addWidget(charts);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(saveTtf);
  buttons->addStretch();
  buttons->addWidget(btSave_);
  buttons->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("File path and name without extension"), this));
  layout->addLayout(nameRow);
  layout->addWidget(gbTruncate_);
  layout->addLayout(middle);
  layout->addLayout(buttons);

  // The last saved picture's folder and name; a folder from elsewhere (another system's
  // path, a folder since removed) gives way to the report folder.
  QString folder = QString::fromStdString(SavedRepPath);
  if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) folder = ReportFolder();
  edFileName_->setText(WithSlash(folder) + BareName(QString::fromStdString(SavedRepName)));
  const int format = std::clamp<int32_t>(Preferences.GraphSaveFmt, 0, 2);
  rgGraphSaveFmt_->button(format)->setChecked(true);

  if (Preferences.FixedWheelSize) {
    for (QWidget* c : std::initializer_list<QWidget*>{
             cbTruncLft_, cbTruncRgt_, cbTruncTop_, cbTruncBot_, spiTruncXSize_, spiTruncYSize_}) {
      c->setEnabled(false);
    }
  } else {
    cbTruncLft_->setChecked(TruncLft);
    cbTruncRgt_->setChecked(TruncRgt);
    cbTruncTop_->setChecked(TruncTop);
    cbTruncBot_->setChecked(TruncBot);
    cbTruncLftClick();
    cbTruncTopClick();
  }
  spiTruncXSize_->setValue(TruncXSize);
  spiTruncYSize_->setValue(TruncYSize);

  connect(cbTruncLft_, &QCheckBox::clicked, this, &TSaveAsFin::cbTruncLftClick);
  connect(cbTruncRgt_, &QCheckBox::clicked, this, &TSaveAsFin::cbTruncRgtClick);
  connect(cbTruncTop_, &QCheckBox::clicked, this, &TSaveAsFin::cbTruncTopClick);
  connect(cbTruncBot_, &QCheckBox::clicked, this, &TSaveAsFin::cbTruncBotClick);
  connect(rgGraphSaveFmt_, &QButtonGroup::idClicked, this, &TSaveAsFin::rgGraphSaveFmtClick);
  // The dialog opens with the keyboard in the file-name box and the name selected, as a Tab
  // into it leaves it: Return saves under the name shown, a name typed replaces it.
  edFileName_->selectAll();
  edFileName_->setFocus();
  connect(edFileName_, &QLineEdit::returnPressed, this, &TSaveAsFin::btSaveClick);
  connect(btSave_, &QPushButton::clicked, this, &TSaveAsFin::btSaveClick);
  connect(btBrowse_, &QPushButton::clicked, this, &TSaveAsFin::btBrowseClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSaveAsFin::cbTruncLftClick() {
  TruncLft = cbTruncLft_->isChecked();
  spiTruncXSize_->setEnabled(cbTruncLft_->isChecked() || cbTruncRgt_->isChecked());
}

void TSaveAsFin::cbTruncRgtClick() {
  TruncRgt = cbTruncRgt_->isChecked();
  spiTruncXSize_->setEnabled(cbTruncLft_->isChecked() || cbTruncRgt_->isChecked());
}

void TSaveAsFin::cbTruncTopClick() {
  TruncTop = cbTruncTop_->isChecked();
  spiTruncYSize_->setEnabled(cbTruncTop_->isChecked() || cbTruncBot_->isChecked());
}

void TSaveAsFin::cbTruncBotClick() {
  TruncBot = cbTruncBot_->isChecked();
  spiTruncYSize_->setEnabled(cbTruncTop_->isChecked() || cbTruncBot_->isChecked());
}

void TSaveAsFin::rgGraphSaveFmtClick(int item) {
  if (item >= 0 && item <= 2) Preferences.GraphSaveFmt = item;
}

void TSaveAsFin::btBrowseClick() {
  const TSavePath path = SplitSavePath(edFileName_->text());
  SavedRepPath = path.Folder.toStdString();
  std::string folder = SavedRepPath;
  if (!SelectOutputPath(folder)) return;
  edFileName_->setText(WithSlash(QString::fromStdString(folder)) + path.File);
}

void TSaveAsFin::btSaveClick() {
  const TSavePath path = SplitSavePath(edFileName_->text());
  if (path.File.isEmpty()) {
    MessageDlg(tr("Enter the file name after the folder."), mtError, {mbOK});
    return;
  }
  SavedRepPath = path.Folder.toStdString();
  if (!QDir().mkpath(path.Folder)) {
    MessageDlg(tr("Cannot create ") + path.Folder + tr(" folder"), mtError, {mbOK});
    SavedRepPath = RepDir;
    return;
  }
  // The stored switches: with a fixed wheel size the boxes are disabled but still apply.
  TPictureCut cut{
      TruncLft, TruncRgt, TruncTop, TruncBot, spiTruncXSize_->value(), spiTruncYSize_->value()};
  if (cut.Left || cut.Right) TruncXSize = cut.X;
  if (cut.Top || cut.Bottom) TruncYSize = cut.Y;
  QImage saved = CutPicture(picture_, cut);
  std::string name = (path.Folder + path.File).toStdString();
  const uint8_t kind = static_cast<uint8_t>(std::clamp<int32_t>(Preferences.GraphSaveFmt, 0, 2));
  SavePicture(name, saved, kind, ShowFileSaved);
  SavedRepName = path.File.toStdString();
  accept();
}

int ShowSaveGraphicsDialog(const QImage& picture, QWidget* parent) {
  TSaveAsFin dialog(picture, parent);
  return dialog.exec();
}

}  // namespace kes
