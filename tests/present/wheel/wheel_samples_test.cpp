// Sample wheels for people to look at: every layout drawn from real charts into PNG files, and
// a printed page into a PDF file, under samples/ in the build tree. The test checks that each
// file is there, whole and of the size it was drawn at.
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/model/names/aspect_tables.h"
#include "core/model/settings/preferences.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/printer_canvas.h"
#include "present/wheel/wheel_painter.h"
#include "tests/present/wheel/wheel_fixture.h"

namespace kes::test {
namespace {
namespace fs = std::filesystem;

fs::path SamplesDir() {
  fs::create_directories(KES_SAMPLES_DIR);
  return KES_SAMPLES_DIR;
}

struct TSample {
  const char* File;
  int Charts;
  uint8_t Style;
  uint8_t AspectSet;
  int Width, Height;
  uint16_t Palette = 2;
};

class WheelSamples : public WheelTest, public ::testing::WithParamInterface<TSample> {};

TEST_P(WheelSamples, DrawnToPng) {
  const TSample& s = GetParam();
  const TSampleChart samples[] = {NatalSample(), TransitSample(), ThirdSample(), FourthSample()};
  TAstroChartA charts;
  for (int j = 0; j < s.Charts; ++j) charts.push_back(CastChart(samples[j]));
  charts[0].ChartStyle = s.Style;
  charts[0].Palette = s.Palette;
  auto block = CastAspects(charts);
  // The classical aspects: the five major ones, quincunx, semisextile, semisquare and
  // sesquiquadrate.
  AspOn.assign(kAspectCount, false);
  for (int k = 0; k <= 8; ++k) AspOn[k] = true;

  ImageCanvas canvas(s.Width, s.Height);
  TRect wheel{};
  DrawWheel(charts, block->Grids[s.AspectSet], s.AspectSet, {0, 0, s.Width, s.Height}, canvas,
            printer_, false, 0, wheel);
  EXPECT_GT(wheel.Right, 0);

  const fs::path file = SamplesDir() / s.File;
  ASSERT_TRUE(canvas.image().save(QString::fromStdString(file.string()), "PNG"));
  const QImage back(QString::fromStdString(file.string()));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(s.Width, s.Height));
  // Something was drawn beyond the background: the colours of a wheel, not a blank bitmap.
  const QColor background = back.pixelColor(1, s.Height - 1);
  int other = 0;
  for (int y = 0; y < back.height(); y += 4) {
    for (int x = 0; x < back.width(); x += 4) other += back.pixelColor(x, y) != background;
  }
  EXPECT_GT(other, back.width() * back.height() / 16 / 20);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WheelSamples,
                         ::testing::Values(TSample{"wheel_natal.png", 1, 0, 0, 1000, 800},
                                           TSample{"wheel_biwheel.png", 2, 0, 2, 1000, 800},
                                           TSample{"wheel_three_rings.png", 3, 0, 0, 1000, 800},
                                           TSample{"wheel_four_rings.png", 4, 0, 0, 1000, 800, 1},
                                           TSample{"wheel_style1.png", 1, 1, 0, 1000, 800},
                                           TSample{"wheel_style1_biwheel.png", 2, 1, 2, 1000, 800},
                                           TSample{"wheel_natal_black.png", 1, 0, 0, 1000, 800, 0},
                                           TSample{"wheel_natal_small.png", 1, 0, 0, 500, 400, 1}),
                         [](const ::testing::TestParamInfo<TSample>& p) {
                           std::string name = p.param.File;
                           return name.substr(0, name.find('.'));
                         });

TEST_F(WheelTest, PrintedPageToPdf) {
  TAstroChartA charts{CastChart(NatalSample()), CastChart(TransitSample())};
  charts[0].Palette = 2;  // a colour printer prints in the white palette
  auto block = CastAspects(charts);

  const fs::path file = SamplesDir() / "wheel_printed.pdf";
  fs::remove(file);
  QPrinter printer(QPrinter::HighResolution);
  PrinterSetup setup;
  setup.outputFile = QString::fromStdString(file.string());
  setup.dpi = printer_.Dpi;
  ConfigurePrinter(printer, setup);
  PrinterCanvas canvas(printer, printer_.Colors);
  TRect wheel{};
  {
    PrintSession session(canvas);
    ASSERT_EQ(session.error(), "");
    // A page with half-inch margins.
    const int margin = printer_.Dpi / 2;
    const QSize page = canvas.size();
    DrawWheel(charts, block->Grids[2], 2,
              {margin, margin, page.width() - margin, page.height() - margin}, canvas, printer_,
              false, 0, wheel);
    ASSERT_TRUE(session.finish());
  }
  EXPECT_EQ(wheel.Left, printer_.Dpi / 2);
  QFile pdf(QString::fromStdString(file.string()));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_GT(bytes.size(), 10'000);
  // One page of US Letter: 612 x 792 points.
  const QRegularExpression box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
  const auto m = box.match(QString::fromLatin1(bytes));
  ASSERT_TRUE(m.hasMatch());
  EXPECT_NEAR(m.captured(1).toDouble(), 612, 0.5);
  EXPECT_NEAR(m.captured(2).toDouble(), 792, 0.5);
}

}  // namespace
}  // namespace kes::test
