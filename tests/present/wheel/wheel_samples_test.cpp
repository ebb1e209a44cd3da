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
#include "tests/support/sample_pictures.h"

namespace kes::test {
namespace {
namespace fs = std::filesystem;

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

  // Something was drawn beyond the background: the colours of a wheel, not a blank bitmap.
  SavePngSample(canvas.image(), s.File, {1, s.Height - 1}, 20);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WheelSamples,
                         ::testing::Values(TSample{"wheel_natal.png", 1, 0, 0, 1000, 800},
                                           TSample{"wheel_biwheel.png", 2, 0, 2, 1000, 800},
                                           TSample{"wheel_three_rings.png", 3, 0, 0, 1000, 800},
                                           TSample{"wheel_four_rings.png", 4, 0, 0, 1000, 800, 1},
                                           TSample{"wheel_style1.png", 1, 1, 0, 1000, 800},
                                           TSample{"wheel_style1_biwheel.png", 2, 1, 2, 1000, 800},
                                           TSample{"wheel_natal_black.png", 1, 0, 0, 1000, 800, 0},
                                           TSample{"wheel_natal_small.png", 1, 0, 0, 500, 400, 1},
                                           TSample{"wheel_three_rings_small.png", 3, 0, 0, 426,
                                                   426}),
                         SampleName<TSample>);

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
  ExpectPdfSample(file, {612, 792});  // one page of US Letter
}

}  // namespace
}  // namespace kes::test
