// The program block on a private base folder in this process, for the tests of the program
// as the user meets it: boxes answered as a user would, the program's log lines, a start and
// an exit as the user makes them.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/program_block.h"
#include "app/save_graphics_dialog.h"
#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/objects.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/state/window_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "numeron.h"
#include "tests/support/answering_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/private_start.h"
#include "tests/support/program_state.h"
#include "tests/support/stored_entry.h"
#include "tests/support/test_paths.h"

namespace kes::test {

namespace fs = std::filesystem;

inline constexpr size_t kChartBytes = 21'100;
inline constexpr size_t kAspectBytes = 1'040'000;

// The lines the program writes to its log.
class TLog {
 public:
  TLog() {
    Lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
      if (m.startsWith("kesper: ")) Lines() << m.mid(8);
    });
  }
  ~TLog() { qInstallMessageHandler(previous_); }
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

 private:
  QtMessageHandler previous_;
};

// Works the Charts Manager whenever it opens, as work(form) says; work ends with the form's
// closing command.
class TChartsManagerDriver {
 public:
  explicit TChartsManagerDriver(std::function<void(QWidget&)> work) : work_(std::move(work)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* form = QApplication::activeModalWidget();
      if (form == nullptr || form->objectName() != QLatin1String("DBForm") || form == last_) return;
      last_ = form;
      ++openings;
      work_(*form);
    });
    timer_.start();
  }

  int openings = 0;

 private:
  std::function<void(QWidget&)> work_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

// Answers the start-up's disclaimer whenever it opens: Accept, or Decline when told so.
class TDisclaimerUser {
 public:
  explicit TDisclaimerUser(bool accept = true) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, accept] {
      QWidget* form = QApplication::activeModalWidget();
      if (form == nullptr || form->objectName() != QLatin1String("frmAgreement")) return;
      ++openings;
      const char* button = accept ? "btAccept" : "btDecline";
      form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
    timer_.start();
  }

  int openings = 0;

 private:
  QTimer timer_;
};

class TProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(start_.Make());
    base_ = places_.StartDir + "/kesper/";
    FreshState();
    MakeReadyBase();
  }
  void TearDown() override {
    program_.reset();
    start_.Restore();
    FreshState();
  }

  // The program-wide state of a process that has just started.
  static void FreshState() {
    test::ResetLoadedState();
    ActRep = 0;
    Lng = 0;
    ViewCharts.clear();
    FormRect = {};
  }

  // The base folder as the build assembles it.
  void MakeReadyBase() {
    const fs::path ready = test::BaseDir();
    fs::create_directories(base_ + "DAT");
    fs::copy(ready / "SYS", base_ + "SYS");  // its files, not what a run added (orbs/)
    fs::copy_file(ready / "DAT/events.mdb", base_ + "DAT/events.mdb");
    fs::create_directory_symlink(ready / "EPH", base_ + "EPH");
  }

  // The program block and the deferred start-up, run to its end; the disclaimer, when it
  // comes, is accepted or declined as acceptDisclaimer_ says.
  bool Start() {
    disclaimer_ = std::make_unique<TDisclaimerUser>(acceptDisclaimer_);
    program_ = std::make_unique<TProgramBlock>(places_, std::nullopt);
    if (!program_->Start()) return false;
    TfrmMain* w = program_->MainWindow();
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->Started() || w->Terminated(); }, 20000));
    return true;
  }
  TfrmMain& Window() { return *program_->MainWindow(); }

  // A stopped program: the window closed by Exit, as the user ends it.
  void Exit() {
    Window().mnExitClick();
    program_.reset();
    FreshState();
  }

  void SaveOrbSet() {
    fs::create_directories(base_ + "SYS/orbs");
    const std::vector<double> orbs(kOrbTableBytes / sizeof(double), kDefaultOrb);
    WriteAll(base_ + "SYS/orbs/.orb",
             std::string(reinterpret_cast<const char*>(orbs.data()), orbs.size() * sizeof(double)));
  }

  // What an earlier session leaves: the default orb set, a work list of two charts to be
  // cast, and the ini naming the second as the current one.
  void SaveSessionFiles() {
    SaveOrbSet();
    std::string charts;
    for (TAstroChartStatic e :
         {test::StoredEntry("Ann", 2451545.0), test::StoredEntry("Ben", 2448000.25)}) {
      for (int i = obSun; i <= obPluto; ++i) e.ObjOn[i] = e.ObjShown[i] = 1;
      e.Calculated = 0;
      charts.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    WriteAll(base_ + "DAT/charts.dat", charts);
    TAspectBlock block{};
    ClearAllGrids(block);
    std::string aspects;
    for (int i = 0; i < 2; ++i) aspects.append(StoredBytes(block));
    WriteAll(base_ + "DAT/aspects.dat", aspects);
    WriteAll(base_ + "kesper.ini", "[System]\nActRep=1\nWorkChartListIndex=1\n");
  }

  TPrivateStart start_;
  TStartPlaces& places_ = start_.places;
  std::string base_;
  bool acceptDisclaimer_ = true;
  std::unique_ptr<TDisclaimerUser> disclaimer_;
  std::unique_ptr<TProgramBlock> program_;
};

// "Save graphics" as the user gives it: the tool button, then Save in the dialog it opens.
// False when no dialog came.
inline bool SaveGraphicsThroughTheDialog(TfrmMain& w) {
  bool came = false;
  QTimer::singleShot(0, [&came] {
    if (auto* dialog = dynamic_cast<TSaveAsFin*>(QApplication::activeModalWidget())) {
      came = true;
      dialog->SaveButton()->click();
    }
  });
  w.tbSaveGraphClick();
  return came;
}

}  // namespace kes::test
