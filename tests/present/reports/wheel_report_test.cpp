// The wheel view's report: the title block, the chart summary and the two balance pictures
// in the view's document in place of their mark; labels rounded half to even in the
// interface language; pictures at the printer's density; nothing written to files or to the
// clipboard; a name with RTF characters and the mark in it; a setting that stops the report.
#include "present/reports/wheel_report.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <memory>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/chart_calc.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/folders.h"
#include "core/model/text/language.h"
#include "present/reports/report_view.h"
#include "tests/core/astro/chart_fixture.h"
#include "tests/present/reports/rtf_check.h"

namespace kes {
namespace {

// Colours of the elements and modes in colour set 2, distinct from everything else drawn.
constexpr TColor kElementColors[kElementCount] = {0x0000DC, 0x00A000, 0x20E0E0, 0xD00000,
                                                  0xC000C0, 0x0080FF, 0x808000};

QRgb Rgb(TColor c) {
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool HasColour(const QImage& image, QRgb colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      if ((rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    }
  }
  return false;
}

struct TPicture {
  QTextImageFormat Format;
  QImage Image;
};

std::vector<TPicture> Pictures(QTextDocument& document) {
  std::vector<TPicture> pictures;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (!f.isImageFormat()) continue;
      const QTextImageFormat image = f.toImageFormat();
      pictures.push_back(
          {image,
           document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>()});
    }
  }
  return pictures;
}

class WheelReportTest : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    savedPrefs_ = Preferences;
    savedColors_ = ColorSets[2];
    savedLng_ = Lng;
    savedPrinter_ = PrinterPrefs;
    savedTmp_ = TmpDir;
    Lng = lngEnglish;
    Preferences.WheelTablesFontSize = 0;
    TColorSet& set = ColorSets[2];
    set.Background = 0xFFFFFF;
    set.Text = 0;
    for (int k = 0; k < kElementCount; ++k) set.ElemColor[k] = kElementColors[k];
    ASSERT_TRUE(tmp_.isValid());
    TmpDir = tmp_.path().toStdString() + "/";

    chart_ = test::NewChart(swe_julday(1990, 6, 15, 3, SE_GREG_CAL), 40.7128, -74.006);
    chart_->ChartName = "New York";
    chart_->PlaceName = "New York, NY";
    ASSERT_EQ(CalcChart(*chart_), "");
    chart_->ElementSums = {3.6, 2.5, 3.5, 1, 4, 3, 2};
  }
  void TearDown() override {
    Preferences = savedPrefs_;
    ColorSets[2] = savedColors_;
    Lng = savedLng_;
    PrinterPrefs = savedPrinter_;
    TmpDir = savedTmp_;
    ChartTest::TearDown();
  }

  std::unique_ptr<TAstroChart> chart_;
  QTemporaryDir tmp_;

 private:
  TPreferences savedPrefs_;
  TColorSet savedColors_;
  uint8_t savedLng_ = 0;
  TPrinterPreferences savedPrinter_;
  std::string savedTmp_;
};

TEST_F(WheelReportTest, BarsAndTheirLabels) {
  const TBalanceChart elements = ElementsBalance(*chart_, false);
  EXPECT_EQ(elements.AxisTitle, "Elements");
  ASSERT_EQ(elements.Bars.size(), 4u);
  // Half to even: 2.5 gives 2, 3.5 gives 4; the bar keeps the counter.
  const char* labels[] = {"Fire 4", "Earth 2", "Air 4", "Water 1"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(elements.Bars[k].Label, labels[k]);
    EXPECT_EQ(elements.Bars[k].Value, chart_->ElementSums[k]);
    EXPECT_EQ(elements.Bars[k].Color.rgb(), Rgb(kElementColors[k]));
  }
  const TBalanceChart modes = ElementsBalance(*chart_, true);
  EXPECT_EQ(modes.AxisTitle, "Modes");
  ASSERT_EQ(modes.Bars.size(), 3u);
  EXPECT_EQ(modes.Bars[0].Label, "Cardinal 4");
  EXPECT_EQ(modes.Bars[2].Label, "Mutable 2");
  EXPECT_EQ(modes.Bars[2].Color.rgb(), Rgb(kElementColors[6]));
  EXPECT_EQ(modes.Font.families.value(0).toStdString(), Preferences.Fonts.TextFontName);
  EXPECT_EQ(modes.Font.points, Preferences.Fonts.TextFontSize);

  Lng = lngRussian;
  EXPECT_EQ(ElementsBalance(*chart_, false).Bars[0].Label, QString::fromUtf8("Огонь 4"));
  EXPECT_EQ(ElementsBalance(*chart_, false).AxisTitle, QString::fromUtf8("Стихии"));
  EXPECT_EQ(ElementsBalance(*chart_, true).Bars[0].Label, QString::fromUtf8("Кард. 4"));
  EXPECT_EQ(ElementsBalance(*chart_, true).AxisTitle, QString::fromUtf8("Кресты"));
}

TEST_F(WheelReportTest, TheReportWithItsPicturesAtTheMark) {
  QApplication::clipboard()->setText("the user's own text");
  QFile other(QDir(tmp_.path()).filePath("$other.txt"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();

  TReportView view;
  EXPECT_EQ(ElementsAndModesReport(*chart_, view, ckScreen), "");
  const QString text = view.toPlainText();
  EXPECT_TRUE(text.startsWith("New York\n")) << text.left(40).toStdString();
  EXPECT_TRUE(text.contains("Chart summary"));
  EXPECT_TRUE(text.contains("Elements and Modes balance"));
  EXPECT_FALSE(text.contains("<#ELEMENTS>"));

  const std::vector<TPicture> pictures = Pictures(*view.document());
  ASSERT_EQ(pictures.size(), 2u);
  for (const TPicture& p : pictures) {
    EXPECT_EQ(p.Format.width(), 300);
    EXPECT_EQ(p.Format.height(), 200);
    EXPECT_EQ(p.Image.size(), QSize(300, 200));
  }
  // Elements first, then modes.
  EXPECT_TRUE(HasColour(pictures[0].Image, Rgb(kElementColors[0])));
  EXPECT_FALSE(HasColour(pictures[0].Image, Rgb(kElementColors[4])));
  EXPECT_TRUE(HasColour(pictures[1].Image, Rgb(kElementColors[4])));
  EXPECT_FALSE(HasColour(pictures[1].Image, Rgb(kElementColors[0])));
  EXPECT_TRUE(text.trimmed().endsWith(QString(2, QChar::ObjectReplacementCharacter)));

  EXPECT_EQ(QApplication::clipboard()->text(), "the user's own text");
  EXPECT_EQ(QDir(tmp_.path()).entryList(QDir::Files), QStringList{"$other.txt"})
      << "no files written, none deleted";
}

TEST_F(WheelReportTest, PicturesForThePrinterAtItsDensity) {
  PrinterPrefs.Dpi = 600;
  TReportView view;
  EXPECT_EQ(ElementsAndModesReport(*chart_, view, ckPrinter), "");
  const std::vector<TPicture> pictures = Pictures(*view.document());
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].Image.size(), QSize(1875, 1250));
  EXPECT_DOUBLE_EQ(pictures[0].Image.devicePixelRatio(), 6.25);
  EXPECT_EQ(pictures[0].Format.width(), 300) << "shown at the same size";
}

TEST_F(WheelReportTest, ANameWithRtfCharactersAndTheMark) {
  chart_->ChartName = "Evil {\\rtf1} <#ELEMENTS> \\par end";
  const std::string rtf = ElementsAndModesText(*chart_);
  int open = 0;
  EXPECT_GE(test::GroupDepth(rtf, open), 0);
  EXPECT_EQ(open, 0);
  const std::string shown = test::UnrtfText(rtf);
  EXPECT_NE(shown.find("Evil {\\rtf1} <#ELEMENTS> \\par end"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Elements and Modes balance"), std::string::npos);

  TReportView view;
  EXPECT_EQ(ElementsAndModesReport(*chart_, view, ckScreen), "");
  const QString text = view.toPlainText();
  EXPECT_TRUE(text.startsWith("Evil {\\rtf1} <#ELEMENTS> \\par end\n")) << "the name stays whole";
  EXPECT_EQ(text.count(QChar::ObjectReplacementCharacter), 2);
  EXPECT_TRUE(text.trimmed().endsWith(QString(2, QChar::ObjectReplacementCharacter)));
}

TEST_F(WheelReportTest, TheFirstOfTheViewsChartsOrAMessage) {
  TReportView view;
  EXPECT_EQ(ElementsAndModesReport(TAstroChartA{*chart_, *chart_}, view, ckScreen), "");
  EXPECT_EQ(Pictures(*view.document()).size(), 2u);
  EXPECT_EQ(ElementsAndModesReport(TAstroChartA{}, view, ckScreen),
            "ElementsAndModesReport: the view has no chart");
  EXPECT_EQ(view.toPlainText().trimmed(), "ElementsAndModesReport: the view has no chart");
  EXPECT_TRUE(Pictures(*view.document()).empty());
}

TEST_F(WheelReportTest, ASettingOutsideItsTableGivesAMessage) {
  Preferences.WheelTablesFontSize = 9;
  TReportView view;
  const std::string error = ElementsAndModesReport(*chart_, view, ckScreen);
  EXPECT_EQ(error.rfind("ElementsAndModesReport: ", 0), 0u) << error;
  EXPECT_TRUE(view.toPlainText().contains("ElementsAndModesReport: "));
  EXPECT_TRUE(Pictures(*view.document()).empty());
}

}  // namespace
}  // namespace kes
