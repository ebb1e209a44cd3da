// Sample graphic ephemerides for people to look at: screen pictures drawn into PNG files and
// a printed page into a PDF file, under samples/ in the build tree. The test checks that each
// file is there, whole, of the size it was drawn at, and not blank.
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/view_state.h"
#include "finance/graphic_ephemeris/ge_driver.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/printer_canvas.h"
#include "tests/finance/graphic_ephemeris/ge_fixture.h"
#include "tests/support/sample_pictures.h"

namespace kes::test {
namespace {
namespace fs = std::filesystem;

struct TSample {
  const char* File;
  int Days;
  uint8_t DataType;
  uint8_t HarmInd;
  bool Natal;
  bool Bradley;
  uint8_t Palette;
};

class GESamples : public GETest, public ::testing::WithParamInterface<TSample> {};

TEST_P(GESamples, DrawnToPng) {
  const TSample& s = GetParam();
  CurrentChart = NatalChart(JD(1990, 6, 15, 12.5));
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), s.Days);
  ge.DataType = s.DataType;
  ge.HarmInd = s.HarmInd;
  ge.ColorPaletteIndex = s.Palette;
  ge.ShowAspAs = 1;
  ge.ChartTypeOn[ckNatal] = s.Natal;
  ShowObjects(ckNatal, {obSun, obMoon, obVenus, obMars, obJupiter});
  ge.OtherGraphs[ogBradley] = s.Bradley;
  Preferences.Bradley.AspOn.assign(kAspectCount, false);
  for (int k = 0; k < 5; ++k) Preferences.Bradley.AspOn[k] = true;
  constexpr int kSampleWidth = 1000, kSampleHeight = 640;
  ImageCanvas canvas(kSampleWidth, kSampleHeight);
  const TGEResult r = PlotGE(ge, canvas, {0, 0, kSampleWidth, kSampleHeight}, {});
  EXPECT_EQ(r.Stop, "");
  EXPECT_EQ(r.Errors, "");

  SavePngSample(canvas.image(), s.File, {kSampleWidth / 2, kSampleHeight / 2}, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GESamples,
    ::testing::Values(TSample{"ge_transits_year.png", 365, 1, 0, false, true, 1},
                      TSample{"ge_natal_month_harmonic.png", 31, 1, 1, true, false, 2},
                      TSample{"ge_declination_quarter.png", 92, 5, 0, false, false, 0},
                      TSample{"ge_one_day.png", 1, 1, 0, false, false, 2}),
    SampleName<TSample>);

TEST_F(GETest, PrintedPageToPdf) {
  TGraphicEphemeris ge = DefaultGE(JD(2024, 1, 1), 365);
  ge.ShowAspAs = 1;
  const fs::path file = SamplesDir() / "ge_printed.pdf";
  fs::remove(file);
  QPrinter printer(QPrinter::HighResolution);
  PrinterSetup setup;
  setup.outputFile = QString::fromStdString(file.string());
  setup.dpi = 150;
  setup.orientation = QPageLayout::Landscape;
  ConfigurePrinter(printer, setup);
  PrinterCanvas canvas(printer, 16384);
  const QSize page = canvas.size();
  const int margin = setup.dpi / 2;
  const TGEResult r =
      PlotGE(ge, canvas, {margin, margin, page.width() - margin, page.height() - margin}, {});
  EXPECT_EQ(r.Stop, "");
  EXPECT_EQ(r.Errors, "");
  EXPECT_EQ(ge.ColorPaletteIndex, 1);  // the printer's palette is put back

  ExpectPdfSample(file, {792, 612});  // US Letter, landscape
}

}  // namespace
}  // namespace kes::test
