// The real program on a virtual display with a window manager: a start, view modes switched
// from the menu, the close and what it saved, the next start finding the same state; and
// three copies started, of which the third brings up the first and ends. Each test works on
// a private copy of the ready base folder and its own display.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/orb_table.h"
#include "core/model/stored/astro_chart_static.h"
#include "tests/app/x_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/stored_entry.h"
#include "tests/support/test_paths.h"

extern char** environ;

namespace kes::test {
namespace {

namespace fs = std::filesystem;
using test::StoredEntry;

// The caption once the deferred start-up has built the first view.
constexpr char kBuiltCaption[] = "^Kestrion .* T= [0-9.]+ sec";
constexpr auto kStartTimeout = 30s;  // generous for sanitizer builds on a busy machine

// The value of the key's first line in the ini text.
std::string IniValue(const std::string& ini, const std::string& key) {
  const std::string text = "\n" + ini;
  const size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "<missing>";
  const size_t start = at + key.size() + 2;
  return text.substr(start, text.find('\n', start) - start);
}

// The text of each page of a PDF file (pdftotext ends every page with a form feed).
QStringList PdfPages(const std::string& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(file), "-"});
  p.waitForFinished(30000);
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// pdfinfo's value of key; empty while the file is no whole PDF.
QString PdfInfo(const std::string& file, const QString& key) {
  QProcess p;
  p.start("pdfinfo", {QString::fromStdString(file)});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    if (line.startsWith(key + ":")) return line.mid(key.size() + 1).trimmed();
  }
  return {};
}

class KesperE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kes_e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    base_ = root_ / "kesper";
    const fs::path ready = BaseDir();
    fs::create_directories(base_ / "DAT");
    fs::copy(ready / "SYS", base_ / "SYS");  // its files, not what a run added (orbs/)
    fs::copy_file(ready / "DAT/events.mdb", base_ / "DAT/events.mdb");
    fs::create_directory_symlink(ready / "EPH", base_ / "EPH");
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "run");
    chmod((root_ / "run").c_str(), 0700);
    x_.emplace();
    ASSERT_EQ(x_->Problem(), "");
  }
  void TearDown() override {
    for (auto& p : programs_) p.reset();
    x_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Starts kesper in the base folder, as a desktop start would.
  TChild& StartKesper(const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env = {"DISPLAY=" + x_->Display(),
                                    "QT_QPA_PLATFORM=xcb",
                                    "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
                                    "HOME=" + (root_ / "home").string(),
                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus",
                                    "LANG=C.UTF-8"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    for (const char* keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    }
    const std::string log =
        (root_ / ("kesper" + std::to_string(programs_.size()) + ".log")).string();
    programs_.push_back(
        std::make_unique<TChild>(std::vector<std::string>{KES_KESPER}, env, base_.string(), log));
    return *programs_.back();
  }

  // The main window of a started program, once its first view is built. The disclaimer,
  // which comes until the ini records it accepted (before the first view when the work list
  // is empty, after it otherwise), is accepted first.
  unsigned long MainWindowOf(TChild& program) {
    if (IniValue(Ini(), "Agreement") != "1") AcceptDisclaimer(program);
    const auto found = x_->WaitForWindows(kBuiltCaption, program.Pid(), 1, kStartTimeout);
    EXPECT_EQ(found.size(), 1u) << "the program's windows: " << Log();
    return found.empty() ? 0 : found[0];
  }

  // Waits for the disclaimer, presses Accept (its default button) and waits until it is gone.
  void AcceptDisclaimer(TChild& program) {
    const auto boxes = x_->WaitForWindows("^Disclaimer$", program.Pid(), 1, kStartTimeout);
    ASSERT_EQ(boxes.size(), 1u) << Log();
    ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (!x_->Windows("^Disclaimer$", program.Pid()).empty() &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(100ms);
    }
  }

  // Opens the menu by its key, then takes the command by its key.
  void MenuCommand(TChild& program, unsigned long window, const char* menu, const char* item) {
    ASSERT_TRUE(x_->SendKeys(window, menu));
    // The menu is open once the program shows a second window.
    ASSERT_GE(x_->WaitForWindows(".*", program.Pid(), 2, 10s).size(), 2u);
    ASSERT_EQ(x_->XDoTool(std::string("key ") + item), 0);
  }

  // Ends the program with Exit (Alt+X) and waits for it.
  void Exit(TChild& program, unsigned long window) {
    ASSERT_TRUE(x_->SendKeys(window, "alt+x"));
    const auto status = program.Wait(kStartTimeout);
    ASSERT_TRUE(status.has_value()) << Log();
    EXPECT_EQ(*status, 0) << Log();
  }

  std::string Log() const {
    std::string all;
    for (size_t i = 0; i < programs_.size(); ++i) {
      all += "\n-- kesper " + std::to_string(i) + ":\n" +
             ReadAll(root_ / ("kesper" + std::to_string(i) + ".log"));
    }
    return all;
  }

  std::string Ini() const { return ReadAll(base_ / "kesper.ini"); }

  // A work list of sample charts, to be cast at the start, with the default orb set.
  void SaveSampleList(int count) {
    fs::create_directories(base_ / "SYS/orbs");
    const std::vector<double> orbs(kOrbTableBytes / sizeof(double), kDefaultOrb);
    WriteAll(base_ / "SYS/orbs/.orb",
             std::string(reinterpret_cast<const char*>(orbs.data()), orbs.size() * sizeof(double)));
    std::string charts;
    std::string aspects;
    TAspectBlock block{};
    ClearAllGrids(block);
    for (int i = 0; i < count; ++i) {
      TAstroChartStatic e = StoredEntry("Sample " + std::to_string(i + 1), 2451545.0 + 4000.25 * i);
      e.GeoLat = 48.85 - 10 * i;
      e.GeoLon = 2.35 + 20 * i;
      for (int o = obSun; o <= obPluto; ++o) e.ObjOn[o] = e.ObjShown[o] = 1;
      for (int o = obCusp1; o <= obCusp12; ++o) e.ObjOn[o] = e.ObjShown[o] = 1;
      e.Calculated = 0;
      charts.append(reinterpret_cast<const char*>(&e), sizeof e);
      aspects.append(reinterpret_cast<const char*>(&block), sizeof block);
    }
    WriteAll(base_ / "DAT/charts.dat", charts);
    WriteAll(base_ / "DAT/aspects.dat", aspects);
  }

  // The settings of a start in mode at work chart index, printing without the set-up dialog.
  void SaveIni(int mode, int index) {
    WriteAll(base_ / "kesper.ini",
             "[System]\nActRep=" + std::to_string(mode) +
                 "\nWorkChartListIndex=" + std::to_string(index) +
                 "\nShowPrinterSetup=0\nWheelPrintOptions=7\n[Tables]\nMTHYea=2024\nMTHMon=3\n"
                 "MTHNumPer=2\nVOCYea=2024\nVOCMon=3\nVOCNumPer=2\nPheYea=2024\nPheMon=3\n"
                 "PheNumPer=2\n");
  }

  std::string PrintFile() const { return (root_ / "print.pdf").string(); }

  // Gives a menu command by keys, then waits for the whole PDF it prints; its pages.
  QStringList PrintByMenu(TChild& program, unsigned long window, const char* keys) {
    std::error_code ec;
    fs::remove(PrintFile(), ec);
    MenuCommand(program, window, "alt+f", keys);
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    while (PdfInfo(PrintFile(), "Pages").isEmpty() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(200ms);  // the file is whole once pdfinfo reads it
    return PdfPages(PrintFile());
  }

  // Every page carries the page header with its number and the footer.
  void ExpectFramedPages(const QStringList& pages) {
    ASSERT_FALSE(pages.isEmpty()) << Log();
    EXPECT_EQ(PdfInfo(PrintFile(), "Pages").toInt(), pages.size());
    for (int n = 1; n <= pages.size(); ++n) {
      EXPECT_TRUE(pages[n - 1].contains("Page " + QString::number(n))) << n;
      EXPECT_TRUE(pages[n - 1].contains("Produced by")) << n;
    }
  }

  fs::path root_;
  fs::path base_;
  std::optional<TXSession> x_;
  std::vector<std::unique_ptr<TChild>> programs_;
};

TEST_F(KesperE2ETest, TheStateTheCloseSavesIsTheStateTheNextStartFinds) {
  // First start on the fresh folder: the wheel of a default chart, no box.
  TChild& first = StartKesper();
  const unsigned long window = MainWindowOf(first);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(x_->Windows(".*", first.Pid()).size(), 1u) << "no box at the first start";
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  EXPECT_TRUE(x_->Grab(window, (samples / "kesper_main_window.png").string()));

  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 900 700"), 0);
  MenuCommand(first, window, "alt+t", "v");  // Tables, Void Moon
  Exit(first, window);
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "ActRep"), "4");
  EXPECT_NE(IniValue(ini, "Geometry"), "<missing>");
  const std::string charts = ReadAll(base_ / "DAT/charts.dat");
  EXPECT_EQ(charts.size(), 21'100u) << "the default chart";
  EXPECT_EQ(fs::file_size(base_ / "DAT/aspects.dat"), 1'040'000u);

  // Second start: the void-of-course view of the same list in a window of the same size;
  // closed at once, it saves what it found.
  TChild& second = StartKesper();
  const unsigned long again = MainWindowOf(second);
  ASSERT_NE(again, 0u);
  EXPECT_EQ(x_->WindowSize(again), std::make_pair(900, 700));
  Exit(second, again);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "4");
  EXPECT_EQ(ReadAll(base_ / "DAT/charts.dat"), charts) << "the list, not a new default chart";

  // Third start, in the void-of-course view: the wheel from the menu bar.
  TChild& third = StartKesper();
  const unsigned long last = MainWindowOf(third);
  ASSERT_NE(last, 0u);
  ASSERT_TRUE(x_->SendKeys(last, "alt+w"));  // * Wheel
  Exit(third, last);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "1") << Log();
  EXPECT_EQ(ReadAll(base_ / "DAT/charts.dat"), charts);
}

TEST_F(KesperE2ETest, EachSampleChartAndReportPrintsToPdf) {
  SaveSampleList(2);
  const std::vector<std::string> pdf = {"KES_PDF_PRINTER=" + PrintFile()};
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    SaveIni(1, index);
    TChild& program = StartKesper(pdf);
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    // The wheel with its tables: File, Print Graphics (the open menu's first item is active).
    const QStringList wheel = PrintByMenu(program, window, "Return");
    ASSERT_EQ(wheel.size(), 1) << Log();
    EXPECT_TRUE(wheel[0].contains("Positions")) << wheel[0].toStdString();
    EXPECT_TRUE(wheel[0].contains("Aspects")) << wheel[0].toStdString();
    const std::string shot =
        (samples / ("kesper_wheel_" + std::to_string(index) + ".png")).string();
    ASSERT_TRUE(x_->Grab(window, shot));
    const QImage grabbed(QString::fromStdString(shot));
    EXPECT_EQ(std::make_pair(grabbed.width(), grabbed.height()), *x_->WindowSize(window));

    // The chart summary in the text view: File, Print Text.
    ExpectFramedPages(PrintByMenu(program, window, "Down Return"));

    // Tables, Void Moon; then Tables, Moon transits through houses.
    MenuCommand(program, window, "alt+t", "v");
    // Print Graphics is disabled where no picture is shown: Print Text is the first active.
    const QStringList voc = PrintByMenu(program, window, "Return");
    ExpectFramedPages(voc);
    EXPECT_TRUE(voc.join("").contains("Void")) << Log();
    MenuCommand(program, window, "alt+t", "Down Return");  // the second item
    const QStringList houses = PrintByMenu(program, window, "Return");
    ExpectFramedPages(houses);
    EXPECT_TRUE(houses.join("").contains("Sample " + QString::number(index + 1)))
        << houses.join("").left(500).toStdString();
    Exit(program, window);
    EXPECT_EQ(IniValue(Ini(), "ActRep"), "9");
  }

  // The fertility calendar (landscape) and the phenomena calendar, from a saved mode.
  for (const int mode : {12, 14}) {
    SCOPED_TRACE(mode);
    SaveIni(mode, 0);
    TChild& program = StartKesper(pdf);
    const unsigned long window = MainWindowOf(program);
    ASSERT_NE(window, 0u);
    const QStringList pages = PrintByMenu(program, window, "Return");
    ExpectFramedPages(pages);
    const QStringList size = PdfInfo(PrintFile(), "Page size").split(' ');
    ASSERT_GE(size.size(), 3);
    EXPECT_EQ(size[0].toDouble() > size[2].toDouble(), mode == 12) << "landscape calendar";
    Exit(program, window);
  }
}

TEST_F(KesperE2ETest, AThirdCopyBringsUpTheFirstAndEnds) {
  // A first run leaves a work list behind, so that the copies below start on a chart rather
  // than in the Charts Manager.
  TChild& setup = StartKesper();
  const unsigned long once = MainWindowOf(setup);
  ASSERT_NE(once, 0u);
  Exit(setup, once);

  TChild& a = StartKesper();
  const unsigned long first = MainWindowOf(a);
  ASSERT_NE(first, 0u);
  TChild& b = StartKesper();
  const unsigned long second = MainWindowOf(b);
  ASSERT_NE(second, 0u) << "two copies may run";

  // A window the window manager is still taking over can miss the request: ask again until
  // it is down.
  for (int attempt = 0; attempt < 50 && x_->Viewable(first); ++attempt) {
    x_->XDoTool("windowminimize " + std::to_string(first));
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_FALSE(x_->Viewable(first));

  TChild& c = StartKesper();
  const auto boxes = x_->WaitForWindows("^Warning", c.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  EXPECT_TRUE(x_->Viewable(first)) << "the first copy's window is up again";
  EXPECT_TRUE(x_->Windows(kBuiltCaption, c.Pid()).empty()) << "the third copy has no window";
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Return"));
  const auto status = c.Wait(kStartTimeout);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);

  Exit(a, first);
  Exit(b, second);
  EXPECT_EQ(fs::file_size(base_ / "DAT/charts.dat"), 21'100u);
}

// ---- The astrological calculator ----

TEST_F(KesperE2ETest, TheCalculatorConvertsADateAndEvaluatesAFormula) {
  TChild& program = StartKesper();
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  // Tools, Calculator: the first item of the menu that can be chosen.
  MenuCommand(program, window, "alt+o", "Return");
  const auto found = x_->WaitForWindows("^Astrological Calculator$", program.Pid(), 1, 10s);
  ASSERT_EQ(found.size(), 1u) << Log();
  const unsigned long calc = found[0];
  const auto click = [&](int x, int y) {
    ASSERT_EQ(x_->XDoTool("mousemove --window " + std::to_string(calc) + " " + std::to_string(x) +
                          " " + std::to_string(y) + " click 1"),
              0);
  };
  // The form keeps its size (608 x 413): the Julian Day box, the formula box, Exit.
  EXPECT_EQ(x_->WindowSize(calc), std::make_pair(608, 413));
  click(235, 83);
  ASSERT_TRUE(x_->SendKeys(calc, "ctrl+a"));
  ASSERT_EQ(x_->XDoTool("type --delay 30 2451545"), 0);
  click(310, 255);
  ASSERT_EQ(x_->XDoTool("type --delay 30 'Sqrt(2)*Round(2.5)'"), 0);
  ASSERT_TRUE(x_->SendKeys(calc, "Return"));
  std::this_thread::sleep_for(300ms);
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  EXPECT_TRUE(x_->Grab(calc, (samples / "kesper_calculator.png").string()));
  click(560, 395);  // Exit keeps the Julian day and the formula
  for (int i = 0; i < 50 && x_->Viewable(calc); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(x_->Viewable(calc)) << Log();

  Exit(program, window);
  const std::string ini = Ini();
  EXPECT_EQ(IniValue(ini, "JulianDay"), "2451545") << ini;
  EXPECT_EQ(IniValue(ini, "Formula"), "Sqrt(2)*Round(2.5)");
}

// --- The eclipse map view ---

// Pixels of the picture in the colour (alpha left out).
int CountPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return n;
}

// Pixels of the red paths blended at half over the aqua ocean: grey.
int RedPathPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - 128) < 24 && std::abs(c.green() - 128) < 24 &&
           std::abs(c.blue() - 128) < 24;
    }
  }
  return n;
}

TEST_F(KesperE2ETest, TheEclipseMapShowsThePathsChosenAndPrintsListAndMap) {
  SaveSampleList(1);
  WriteAll(base_ / "kesper.ini",
           "[System]\nActRep=1\nWorkChartListIndex=0\nShowPrinterSetup=0\n"
           "[Eclipses]\nVSplitPos=600\nYS=2026\nYE=2027\nRevOrd=0\nTrackColor=255\n"
           "SpherMerc=0\nScaleFactor=0\nLat=30\nLon=0\nSaveTracks=1\nCentralLine=1\n");
  TChild& program = StartKesper({"KES_PDF_PRINTER=" + PrintFile()});
  const unsigned long window = MainWindowOf(program);
  ASSERT_NE(window, 0u);
  ASSERT_EQ(x_->XDoTool("windowsize --sync " + std::to_string(window) + " 1200 800"), 0);
  // "*Eclipse" from the menu bar; the eclipse selector takes the keys: the three later
  // eclipses of 2026-2027, one after the other.
  ASSERT_TRUE(x_->SendKeys(window, "alt+l"));
  std::this_thread::sleep_for(1s);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(x_->XDoTool("key Down"), 0);
    std::this_thread::sleep_for(500ms);
  }
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  const std::string shot = (samples / "kesper_eclipse_map.png").string();
  // Each path is sampled minute by minute from the library: a slow build takes a while.
  QImage grabbed;
  const auto until = std::chrono::steady_clock::now() + kStartTimeout;
  do {
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(x_->Grab(window, shot));
    grabbed = QImage(QString::fromStdString(shot));
  } while (RedPathPixels(grabbed.copy(0, 80, 590, 700)) <= 200 &&
           std::chrono::steady_clock::now() < until);
  EXPECT_GT(CountPixels(grabbed, qRgb(0, 255, 255)), 50000) << "the globe's ocean" << Log();
  EXPECT_GT(RedPathPixels(grabbed.copy(0, 80, 590, 700)), 200) << "the paths" << Log();

  // File, Print Text: the eclipse list; File, Print Graphics: the map.
  const QStringList list = PrintByMenu(program, window, "Down Return");
  ASSERT_FALSE(list.isEmpty()) << Log();
  EXPECT_TRUE(list.join("").contains("2026")) << list.join("").left(500).toStdString();
  PrintByMenu(program, window, "Return");
  QProcess ppm;
  const QString prefix = QString::fromStdString((root_ / "map").string());
  ppm.start("pdftoppm", {"-png", "-r", "150", "-f", "1", "-l", "1",
                         QString::fromStdString(PrintFile()), prefix});
  ASSERT_TRUE(ppm.waitForFinished(30000));
  const QImage printed(prefix + "-1.png");
  ASSERT_FALSE(printed.isNull());
  EXPECT_GT(CountPixels(printed, qRgb(0, 255, 255)), 5000) << "the printed globe";
  EXPECT_GT(RedPathPixels(printed), 20) << "the printed paths";
  printed.save(QString::fromStdString((samples / "kesper_eclipse_map_print.png").string()));
  Exit(program, window);
  EXPECT_EQ(IniValue(Ini(), "ActRep"), "7");
}

// ---- The small dialogs ----

TEST_F(KesperE2ETest, TheDisclaimerComesNoMoreOnceAcceptedAndDecliningEndsTheProgram) {
  const fs::path samples = KES_SAMPLES_DIR;
  fs::create_directories(samples);
  // Accepted at the first start: recorded at the close; the next start goes without it.
  TChild& first = StartKesper();
  const auto shown = x_->WaitForWindows("^Disclaimer$", first.Pid(), 1, kStartTimeout);
  ASSERT_EQ(shown.size(), 1u) << Log();
  const std::string shot = (samples / "kesper_disclaimer.png").string();
  ASSERT_TRUE(x_->Grab(shown[0], shot));
  EXPECT_GT(QImage(QString::fromStdString(shot)).width(), 200);
  const unsigned long window = MainWindowOf(first);
  ASSERT_NE(window, 0u);
  Exit(first, window);
  EXPECT_EQ(IniValue(Ini(), "Agreement"), "1");
  TChild& second = StartKesper();
  const unsigned long again = MainWindowOf(second);
  ASSERT_NE(again, 0u);
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(x_->Windows("^Disclaimer$", second.Pid()).empty());
  Exit(second, again);

  // Declined (Tab to "Decline", Space): the program ends and saves nothing.
  const std::string ini = "[System]\nAgreement=0\nActRep=1\n";
  WriteAll(base_ / "kesper.ini", ini);
  TChild& third = StartKesper();
  const auto boxes = x_->WaitForWindows("^Disclaimer$", third.Pid(), 1, kStartTimeout);
  ASSERT_EQ(boxes.size(), 1u) << Log();
  ASSERT_TRUE(x_->SendKeys(boxes[0], "Tab space"));
  const auto status = third.Wait(kStartTimeout);
  ASSERT_TRUE(status.has_value()) << Log();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(Ini(), ini);
}

}  // namespace
}  // namespace kes::test
