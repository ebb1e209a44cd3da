// Picture saving with its confirmation, and the data module's translations.
#include "core/ui/data_module.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/text/language.h"
#include "core/ui/message_form.h"

namespace kes {
namespace {

struct TBox {
  QString caption;
  QString message;
  bool checkBox = false;
};

// Records every box and answers OK, ticking the check box when told to.
class TOkUser {
 public:
  explicit TOkUser(bool tick = false)
      : runner_([this, tick](TMessageForm& form) {
          boxes.push_back(
              {form.windowTitle(), form.Message()->text(), form.DontShowAgain() != nullptr});
          if (tick && form.DontShowAgain()) form.DontShowAgain()->setChecked(true);
          form.Button(mbOK)->click();
          return form.result();
        }) {}

  std::vector<TBox> boxes;

 private:
  TScopedMessageFormRunner runner_;
};

QImage Picture() {
  QImage image(40, 30, QImage::Format_ARGB32);
  image.fill(QColor(200, 30, 60));
  return image;
}

class SavePictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
  std::string Path(const char* name) const { return tmp_.filePath(name).toStdString(); }

  QTemporaryDir tmp_;
};

TEST_F(SavePictureTest, FilesGetTheirExtensionAndAConfirmation) {
  struct TCase {
    const char* name;
    uint8_t kind;
    const char* extension;
    const char* format;
  } const cases[] = {
      {"GIF", pkGifFile, ".gif", "gif"},
      {"BMP", pkBmpFile, ".bmp", "bmp"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = Path("chart");
    QImage bitmap = Picture();
    bool show = true;
    TOkUser user;
    SavePicture(file, bitmap, c.kind, show);
    EXPECT_EQ(file, Path("chart") + c.extension);
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32) << "the screen's format";
    QImageReader reader(QString::fromStdString(file));
    EXPECT_EQ(reader.format(), QByteArray(c.format));
    EXPECT_EQ(reader.size(), QSize(40, 30));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].caption, QStringLiteral("Information"));
    // The label shows the CR LF of the text as one line break.
    EXPECT_EQ(user.boxes[0].message,
              QStringLiteral("Picture saved as\n\"%1\"").arg(QString::fromStdString(file)));
    EXPECT_TRUE(user.boxes[0].checkBox);
    EXPECT_TRUE(show);
  }
}

TEST_F(SavePictureTest, ABitmapFileHoldsTwentyFourBitsPerPixel) {
  std::string file = Path("wheel");
  QImage bitmap = Picture();
  bool show = false;
  SavePicture(file, bitmap, pkBmpFile, show);
  QFile bmp(QString::fromStdString(file));
  ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
  const QByteArray head = bmp.read(30);
  ASSERT_EQ(head.size(), 30);
  EXPECT_EQ(head.left(2), QByteArray("BM"));
  EXPECT_EQ(static_cast<uint8_t>(head[28]), 24);
}

TEST_F(SavePictureTest, TheClipboardTakesThePictureAndNoFileIsWritten) {
  std::string file = Path("chart");
  QImage bitmap = Picture();
  bool show = true;
  TOkUser user;
  SavePicture(file, bitmap, pkClipboard, show);
  EXPECT_EQ(file, "CLIPBOARD");
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 30));
  EXPECT_TRUE(QDir(tmp_.path()).isEmpty());
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(
      user.boxes[0].message,
      QStringLiteral("Picture saved on clipboard.\nUse PASTE in a target program to insert."));
}

TEST_F(SavePictureTest, FailuresShowAnErrorAndNoConfirmation) {
  const std::string missing = Path("missing/chart");
  const QString folder = QDir::toNativeSeparators(tmp_.filePath(QStringLiteral("missing")));
  struct TCase {
    const char* name;
    std::string file;
    uint8_t kind;
    QImage bitmap;
    std::string fileAfter;
    QString message;
  } const cases[] = {
      {"GIF into a missing folder", missing, pkGifFile, Picture(), missing + ".gif",
       QStringLiteral("SaveBmpAsGIF error. \n\rPath «%1» not found").arg(folder)},
      {"BMP into a missing folder", missing, pkBmpFile, Picture(), missing + ".bmp",
       QStringLiteral("SaveBmpAsBMP error. \n\rPath «%1» not found").arg(folder)},
      {"an empty picture", Path("empty"), pkGifFile, QImage(), Path("empty") + ".gif",
       QStringLiteral("Cannot save 0x0 GIF to %1.gif<br>the picture is empty")
           .arg(QString::fromStdString(Path("empty")))},
      {"an unknown kind", Path("chart"), 3, Picture(), Path("chart"),
       QStringLiteral("SavePicture(): unknown picture kind 3; nothing was saved")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = c.file;
    QImage bitmap = c.bitmap;
    bool show = true;
    TOkUser user;
    SavePicture(file, bitmap, c.kind, show);
    EXPECT_EQ(file, c.fileAfter);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(user.boxes[0].message, c.message);
    EXPECT_FALSE(user.boxes[0].checkBox);
    EXPECT_TRUE(show);
  }
  EXPECT_TRUE(QDir(tmp_.path()).isEmpty());
}

TEST_F(SavePictureTest, TheConfirmationCanBeSwitchedOff) {
  QImage bitmap = Picture();
  {
    std::string file = Path("a");
    bool show = false;
    TOkUser user;
    SavePicture(file, bitmap, pkGifFile, show);
    EXPECT_TRUE(user.boxes.empty()) << "nothing shown";
    EXPECT_FALSE(show);
  }
  {
    std::string file = Path("b");
    bool show = true;
    TOkUser user(/*tick=*/true);
    SavePicture(file, bitmap, pkGifFile, show);
    EXPECT_EQ(user.boxes.size(), 1u);
    EXPECT_FALSE(show) << "ticked once: switched off for the caller";
  }
}

TEST(DataModule, TranslatesItsTextsByLanguage) {
  {
    TDM dm;
    DM = &dm;
    EXPECT_EQ(TDM::FileNotFound(), QStringLiteral("File not found"));
    dm.SetLanguage(lngRussian);
    EXPECT_EQ(dm.Language(), lngRussian);
    EXPECT_EQ(TDM::FileNotFound(), QStringLiteral("Файл не найден"));
    {
      // The box's captions in Russian.
      TOkUser user;
      MessageDlg(QStringLiteral("?"), mtWarning, {mbOK});
      ASSERT_EQ(user.boxes.size(), 1u);
      EXPECT_EQ(user.boxes[0].caption, QStringLiteral("Предупреждение"));
    }
    // Qt's own dialogs and buttons (the print, colour and file dialogs) in Russian too.
    const auto qtTexts = [] {
      QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
      return QStringList{buttons.button(QDialogButtonBox::Cancel)->text(),
                         buttons.button(QDialogButtonBox::Open)->text(),
                         QCoreApplication::translate("QColorDialog", "Select Color"),
                         QCoreApplication::translate("QPrintDialog", "Print")};
    };
    EXPECT_EQ(qtTexts(), QStringList({"Отмена", "Открыть", "Выбор цвета", "Печать"}));
    dm.SetLanguage(lngFrench);
    EXPECT_EQ(dm.Language(), lngEnglish);
    EXPECT_EQ(TDM::FileNotFound(), QStringLiteral("File not found"));
    EXPECT_EQ(qtTexts(), QStringList({"Cancel", "Open", "Select Color", "Print"}));
    dm.SetLanguage(lngRussian);
    DM = nullptr;
  }
  EXPECT_EQ(TDM::FileNotFound(), QStringLiteral("File not found")) << "gone with the module";
  EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"), "Select Color");
}

}  // namespace
}  // namespace kes
