// The data module TDM: one program-wide object, created before the main window and freed
// with the application, that owns the dialogs of the picture saving and carries the
// translations of a few shared texts (the message box's captions and "File not found").
// SavePicture: a drawn picture saved as a GIF or BMP file, or put on the clipboard, with a
// confirmation the user can switch off.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTranslator>
#include <cstdint>
#include <string>

namespace kes {

class TDM : public QObject {
 public:
  explicit TDM(QObject* parent = nullptr);
  ~TDM() override;

  // The language of the translated texts: lngRussian, or English for any other. The main
  // window switches it with the interface language. Russian takes Qt's own translations
  // (qtbase_ru of Qt's translations folder: the buttons and Qt's dialogs) beside the
  // program's; where they are not installed Qt's dialogs stay English.
  void SetLanguage(uint8_t language);
  uint8_t Language() const { return language_; }

  // "File not found", translated.
  static QString FileNotFound();

 private:
  QTranslator russian_;
  QTranslator qtRussian_;
  bool installed_ = false;
  bool qtInstalled_ = false;
  uint8_t language_ = 0;
};

// The program's data module; none until the program block makes it.
extern TDM* DM;

// What SavePicture does with the picture.
enum TPictureKind : uint8_t { pkGifFile, pkBmpFile, pkClipboard };

// Saves the picture (first converted to 32-bit RGB, the screen's format): kind 0 to
// fileName + ".gif", kind 1 to fileName + ".bmp", kind 2 to the clipboard (fileName becomes
// "CLIPBOARD"); fileName (UTF-8, in: the path without extension) receives what was written.
// A failure (a GIF or BMP file that could not be written, an unknown kind) is shown in an
// error box with one OK button, naming the path. After a success, when showMessage is true,
// an information box with the "don't show again" check box confirms where the picture went;
// showMessage turns false once the user ticks it.
void SavePicture(std::string& fileName, QImage& bitmap, uint8_t kind, bool& showMessage);

// The confirmation of a file saved (a picture, a text): when showMessage is true, an
// information box with the "don't show again" check box; showMessage turns false once the
// user ticks it. Nothing when showMessage is false.
void ConfirmSaved(const QString& message, bool& showMessage);

}  // namespace kes
