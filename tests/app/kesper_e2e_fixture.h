// The fixture of the end-to-end tests: a private copy of the ready base folder, a private
// display with a window manager, the real program started there as a desktop start would, and
// what the tests read back (the ini, printed PDF pages). Each test source of the program takes
// it in; the tests of one area live in a file of their own.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/orb_table.h"
#include "core/model/stored/astro_chart_static.h"
#include "tests/app/x_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/stored_entry.h"
#include "tests/support/test_paths.h"

extern char** environ;

namespace kes::test {

namespace fs = std::filesystem;
using test::StoredEntry;

// The caption once the deferred start-up has built the first view.
constexpr char kBuiltCaption[] = "^Kestrion .* T= [0-9.]+ (sec|с)";  // English, Russian
constexpr auto kStartTimeout = 30s;  // generous for sanitizer builds on a busy machine

// The darkest grey of the main bar's caption rows (27..40) in the columns: about 0 for the
// caption of a command that is enabled, 100 and more for one drawn grey.
inline int CaptionInk(const QImage& window, std::pair<int, int> columns) {
  int darkest = 255;
  for (int y = 27; y <= 40; ++y)
    for (int x = columns.first; x <= columns.second; ++x)
      darkest = std::min(darkest, qGray(window.pixel(x, y)));
  return darkest;
}

// The value of the key's first line in the ini text.
inline std::string IniValue(const std::string& ini, const std::string& key) {
  const std::string text = "\n" + ini;
  const size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "<missing>";
  const size_t start = at + key.size() + 2;
  return text.substr(start, text.find('\n', start) - start);
}

// The text of each page of a PDF file (pdftotext ends every page with a form feed).
inline QStringList PdfPages(const std::string& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(file), "-"});
  p.waitForFinished(30000);
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// pdfinfo's value of key; empty while the file is no whole PDF.
inline QString PdfInfo(const std::string& file, const QString& key) {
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
    x_.emplace(screen_.width(), screen_.height());
    ASSERT_EQ(x_->Problem(), "");
  }
  void TearDown() override {
    for (auto& p : programs_) p.reset();
    x_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Starts kesper (program: its file) in the base folder, as a desktop start would; through
  // the launcher's words before it when there are some.
  TChild& StartKesper(const std::vector<std::string>& extraEnv = {},
                      const std::string& program = TargetFile("kesper").string(),
                      const std::vector<std::string>& launcher = {}) {
    std::vector<std::string> env = {"DISPLAY=" + x_->Display(),
                                    "QT_QPA_PLATFORM=xcb",
                                    "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
                                    "HOME=" + (root_ / "home").string(),
                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus",
                                    "LANG=C.UTF-8"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    for (const char* keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      const std::string prefix = std::string(keep) + "=";
      const bool given = std::any_of(extraEnv.begin(), extraEnv.end(),
                                     [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
      if (const char* v = std::getenv(keep); v && !given) env.push_back(prefix + v);
    }
    const std::string log =
        (root_ / ("kesper" + std::to_string(programs_.size()) + ".log")).string();
    std::vector<std::string> argv = launcher;
    argv.push_back(program);
    programs_.push_back(std::make_unique<TChild>(argv, env, base_.string(), log));
    return *programs_.back();
  }

  // The words that start a program for which a file-size limit (set later with prlimit, as a
  // full disk) makes writes fail instead of ending the process.
  static std::vector<std::string> WritesMayFail() {
    return {"/bin/sh", "-c", "trap '' XFSZ; exec \"$0\""};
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
    ASSERT_GE(x_->WaitForWindows(".*", program.Pid(), 2, kStartTimeout).size(), 2u);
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

  // A picture printed to a PDF page of its own size (a point a pixel) and read back by
  // pdftoppm; null when either step failed.
  QImage PrintedAndReadBack(const QImage& picture, const std::string& stem) const {
    const QString pdf = QString::fromStdString((root_ / (stem + ".pdf")).string());
    {
      QPdfWriter writer(pdf);
      writer.setResolution(72);
      writer.setPageSize(QPageSize(QSizeF(picture.width(), picture.height()), QPageSize::Point));
      writer.setPageMargins({});
      QPainter painter(&writer);
      painter.drawImage(QRect(0, 0, picture.width(), picture.height()), picture);
    }
    QProcess ppm;
    const QString prefix = QString::fromStdString((root_ / stem).string());
    ppm.start("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "1", pdf, prefix});
    if (!ppm.waitForFinished(30000) || ppm.exitCode() != 0) return {};
    return QImage(prefix + "-1.png");
  }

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
      aspects.append(StoredBytes(block));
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
    // pdfinfo reads the file once it is there and has stopped growing for a while.
    const auto until = std::chrono::steady_clock::now() + kStartTimeout;
    std::uintmax_t lastSize = 0;
    while (std::chrono::steady_clock::now() < until) {
      std::error_code sizeError;
      const std::uintmax_t size = fs::file_size(PrintFile(), sizeError);
      if (!sizeError && size > 0 && size == lastSize && !PdfInfo(PrintFile(), "Pages").isEmpty()) {
        break;
      }
      lastSize = sizeError ? 0 : size;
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
  QSize screen_{1280, 1024};  // the display's, set by a test's constructor
  std::optional<TXSession> x_;
  std::vector<std::unique_ptr<TChild>> programs_;
};

}  // namespace kes::test
