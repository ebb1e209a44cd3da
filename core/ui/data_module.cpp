#include "core/ui/data_module.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>

#include "core/model/text/language.h"
#include "core/ui/message_dlg.h"
#include "platform/picture/picture_file.h"

// The translations are compiled into this library; a static library's resources are
// registered by hand.
static void InitTranslationResources() {
  Q_INIT_RESOURCE(translations);
}

namespace kes {

TDM* DM = nullptr;

namespace {

// The background of the confirmation: light grey (0xE7E7E7).
const QColor kConfirmationColor(0xE7, 0xE7, 0xE7);

}  // namespace

TDM::TDM(QObject* parent) : QObject(parent) {
  InitTranslationResources();
}

TDM::~TDM() {
  if (installed_) QCoreApplication::removeTranslator(&russian_);
  if (qtInstalled_) QCoreApplication::removeTranslator(&qtRussian_);
}

void TDM::SetLanguage(uint8_t language) {
  language_ = language == lngRussian ? lngRussian : lngEnglish;
  if (language_ == lngRussian) {
    // Qt's first: a translator installed later is asked first, so the program's own texts
    // hold where both translate the same source.
    if (!qtInstalled_) {
      qtInstalled_ = qtRussian_.load(QStringLiteral("qtbase_ru"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                     QCoreApplication::installTranslator(&qtRussian_);
    }
    if (!installed_) {
      installed_ = russian_.load(QStringLiteral(":/i18n/kesper_ru.qm")) &&
                   QCoreApplication::installTranslator(&russian_);
    }
  } else {
    if (installed_) QCoreApplication::removeTranslator(&russian_);
    if (qtInstalled_) QCoreApplication::removeTranslator(&qtRussian_);
    installed_ = qtInstalled_ = false;
  }
}

QString TDM::FileNotFound() {
  return QCoreApplication::translate("TDM", "File not found");
}

void SavePicture(std::string& fileName, QImage& bitmap, uint8_t kind, bool& showMessage) {
  bitmap.convertTo(QImage::Format_RGB32);
  QString error;
  QString message;
  const auto savedAs = [&message](const std::string& file) {
    message = QCoreApplication::translate("TDM", "Picture saved as\r\n\"%1\"")
                  .arg(QString::fromStdString(file));
  };
  switch (kind) {
    case pkGifFile:
    case pkBmpFile: {
      const bool gif = kind == pkGifFile;
      fileName += gif ? ".gif" : ".bmp";
      error = SavePictureFile(bitmap, QString::fromStdString(fileName), gif ? pfGif : pfBmp);
      if (error.isEmpty()) savedAs(fileName);
      break;
    }
    case pkClipboard:
      fileName = "CLIPBOARD";
      QGuiApplication::clipboard()->setImage(bitmap);
      message = QCoreApplication::translate(
          "TDM", "Picture saved on clipboard.\r\nUse PASTE in a target program to insert.");
      break;
    default:
      error = QStringLiteral("SavePicture(): unknown picture kind %1; nothing was saved").arg(kind);
      break;
  }
  if (!error.isEmpty()) {
    MessageDlg(error, mtError, {mbOK});
    return;
  }
  ConfirmSaved(message, showMessage);
}

void ConfirmSaved(const QString& message, bool& showMessage) {
  if (!showMessage) return;
  TMessageDlg dlg(DM);
  dlg.SetAllowBlankINI(true);
  dlg.SetCheckBox(true);
  dlg.SetColor(kConfirmationColor);
  dlg.SetCheckBoxState(!showMessage);
  dlg.ShowDlg(message, mtInformation, {mbOK}, 0);
  showMessage = !dlg.GetCheckBoxState();
}

}  // namespace kes
