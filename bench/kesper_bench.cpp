// The program with a work list of 20 charts: the whole process from its start to the first
// paint of the wheel (offscreen, the program ends itself there), against a bare Qt Widgets
// program that shows a window with a picture; the save at exit (the window placement, the
// program ini and the work-list files) against writing the same bytes through the atomic
// writer; and the start to the first input the window answers with 255 work charts against
// one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/display_check.h"
#include "app/first_start.h"
#include "app/form_placement.h"
#include "app/program_block.h"
#include "bench/bench_main.h"
#include "core/astro/chart/default_chart.h"
#include "core/astro/work_list/work_list.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/store/atomic_file.h"
#include "core/store/credentials.h"
#include "core/store/preferences_save.h"
#include "core/store/work_list_files.h"
#include "core/ui/init_program.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "core/ui/preferences_load.h"
#include "platform/canvas/font_substitutions.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace kes;

constexpr int kCharts = 20;

struct TBench {
  fs::path Root;
  fs::path Base;
  std::unique_ptr<QApplication> App;
  std::unique_ptr<TCredentialStore> Store;
  std::unique_ptr<QMainWindow> Window;
  int Boxes = 0;
  std::string Problem;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

void EndRun() {
  TBench& b = Bench();
  b.Window.reset();
  b.Store.reset();
  b.App.reset();
  std::error_code ec;
  fs::remove_all(b.Root, ec);
}

// A base folder as a session with 20 charts leaves it, made by the program's own routines.
void Prepare() {
  TBench& b = Bench();
  if (b.App || !b.Problem.empty()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  static int argc = 1;
  static char name[] = "kesper_bench";
  static char* argv[] = {name, nullptr};
  b.App = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Kestrion"));
  kes::bench::AtEndOfRun(EndRun);
  InstallFontSubstitutions();

  b.Root = fs::temp_directory_path() / ("kes_program_bench_" + std::to_string(::getpid()));
  b.Base = b.Root / "kesper";
  const fs::path ready = KES_BASE_DIR;
  fs::create_directories(b.Base / "DAT");
  fs::create_directories(b.Root / "run");
  chmod((b.Root / "run").c_str(), 0700);
  fs::copy(ready / "SYS", b.Base / "SYS");
  fs::copy_file(ready / "DAT/events.mdb", b.Base / "DAT/events.mdb");
  fs::create_directory_symlink(ready / "EPH", b.Base / "EPH");

  static TScopedMessageFormRunner boxes([](TMessageForm& form) {
    ++Bench().Boxes;
    form.Button(form.Button(mbYes) ? mbNo : mbOK)->click();
    return form.result();
  });
  TStartPlaces places{b.Root.string(), b.Root.string(), (b.Root / "Desktop").string(),
                      QStringLiteral("Kestrion")};
  InitProgram("kesper", places, std::nullopt);
  PlugProgramServices();
  PrepareFirstStart();
  b.Store = std::make_unique<TCredentialStore>(PrivateFileName);
  if (!LoadPreferences(*b.Store)) {
    b.Problem = "the preferences do not load";
    return;
  }
  for (int i = 0; i < kCharts; ++i) {
    TAstroChart chart;
    SetDefaultChart(chart, Lng);
    chart.JD = 2451545.0 + 397.25 * i;
    chart.ChartName = "Chart " + std::to_string(i + 1);
    if (const TWorkListResult r = AddWorkChart(chart, 0); !r.Error.empty()) {
      b.Problem = r.Error;
      return;
    }
  }
  ActRep = 1;
  Agreement = true;  // the disclaimer was accepted at an earlier start
  b.Window = std::make_unique<QMainWindow>();
  b.Window->resize(1024, 768);
  SaveFormPlacement(*b.Window, IniFileName);
  if (const std::string err = SavePreferences(*b.Store); !err.empty()) b.Problem = err;
  if (b.Boxes > 0) b.Problem = "a message box was shown while the session was made";
}

// Where a run ends: at the first paint (offscreen), or at the top of main, before the
// application object (kesper without a display; the bare program when told so), which takes
// the libraries' loading, their relocations and the static initialisers alone.
enum class TRunEnd { FirstPaint, Main };

// Runs a program in the base folder (the one Prepare makes, unless named) until it ends by
// itself with status: the wall time is the round's time; the CPU time and peak memory are
// counters. exitAt: the variable that tells the program where to end.
void RunProgram(benchmark::State& state, const char* program, TRunEnd end, int status = 0,
                fs::path base = {}, const char* exitAt = "KES_EXIT_AT_FIRST_PAINT=1") {
  Prepare();
  TBench& b = Bench();
  if (!b.Problem.empty()) {
    state.SkipWithError(b.Problem.c_str());
    return;
  }
  if (base.empty()) base = b.Base;
  std::vector<std::string> envText = {
      exitAt, "XDG_RUNTIME_DIR=" + (b.Root / "run").string(), "HOME=" + b.Root.string(),
      "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus", "LANG=C.UTF-8"};
  if (end == TRunEnd::FirstPaint) envText.push_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> env;
  for (const std::string& e : envText) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, base.c_str());
  double cpu = 0, maxRssKB = 0;
  for (auto _ : state) {
    char atMain[] = "--exit-at-main";
    char* argv[] = {const_cast<char*>(program), end == TRunEnd::Main ? atMain : nullptr, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, env.data()) != 0) {
      state.SkipWithError("the program does not start");
      break;
    }
    int exit = 0;
    rusage usage{};
    pid_t done = 0;
    while ((done = wait4(pid, &exit, WNOHANG, &usage)) == 0) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
        kill(pid, SIGKILL);
        wait4(pid, &exit, 0, &usage);
        done = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (done != pid || !WIFEXITED(exit) || WEXITSTATUS(exit) != status) {
      state.SkipWithError("the program did not end where it was meant to");
      break;
    }
    state.SetIterationTime(wall);
    const auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec * 1e-6; };
    cpu += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    maxRssKB += static_cast<double>(usage.ru_maxrss);
  }
  posix_spawn_file_actions_destroy(&actions);
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["maxrss_kB"] = benchmark::Counter(maxRssKB, benchmark::Counter::kAvgIterations);
}

void BM_KesperStartToFirstPaint(benchmark::State& state) {
  RunProgram(state, KES_KESPER, TRunEnd::FirstPaint);
}
BENCHMARK(BM_KesperStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareQtStartToFirstPaint(benchmark::State& state) {
  RunProgram(state, KES_START_BARE_QT, TRunEnd::FirstPaint);
}
BENCHMARK(BM_BareQtStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KesperStartToMain(benchmark::State& state) {
  RunProgram(state, KES_KESPER, TRunEnd::Main, kNoDisplayStatus);
}
BENCHMARK(BM_KesperStartToMain)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareQtStartToMain(benchmark::State& state) {
  RunProgram(state, KES_START_BARE_QT, TRunEnd::Main);
}
BENCHMARK(BM_BareQtStartToMain)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExitSave(benchmark::State& state) {
  Prepare();
  TBench& b = Bench();
  if (!b.Problem.empty()) {
    state.SkipWithError(b.Problem.c_str());
    return;
  }
  for (auto _ : state) {
    // A list changed in the session (a list as it was read is not written again).
    WorkList[0].Reserved13[0] ^= 1;
    benchmark::DoNotOptimize(SaveFormPlacement(*b.Window, IniFileName));
    benchmark::DoNotOptimize(SavePreferences(*b.Store));
  }
}
BENCHMARK(BM_ExitSave)->Unit(benchmark::kMillisecond);

void BM_ExitSaveSameBytes(benchmark::State& state) {
  Prepare();
  TBench& b = Bench();
  if (!b.Problem.empty()) {
    state.SkipWithError(b.Problem.c_str());
    return;
  }
  const fs::path ref = b.Root / "ref";
  fs::create_directories(ref);
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& file : {IniFileName, ChartsFilePath(), AspectsFilePath()}) {
    std::string bytes(fs::file_size(file), '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<long>(bytes.size()));
    files.emplace_back((ref / fs::path(file).filename()).string(), std::move(bytes));
  }
  for (auto _ : state) {
    for (const auto& [file, bytes] : files) benchmark::DoNotOptimize(WriteFileAtomic(file, bytes));
  }
}
BENCHMARK(BM_ExitSaveSameBytes)->Unit(benchmark::kMillisecond);

// Makes a base folder whose work list holds `charts` cast charts, as a session leaves it, by
// the program's own routines; the problem, empty when all went well.
std::string MakeListBase(const fs::path& root, int charts) {
  const fs::path base = root / "kesper";
  const fs::path ready = KES_BASE_DIR;
  fs::create_directories(base / "DAT");
  fs::copy(ready / "SYS", base / "SYS");
  fs::copy_file(ready / "DAT/events.mdb", base / "DAT/events.mdb");
  fs::create_directory_symlink(ready / "EPH", base / "EPH");
  TStartPlaces places{root.string(), root.string(), (root / "Desktop").string(),
                      QStringLiteral("Kestrion")};
  InitProgram("kesper", places, std::nullopt);
  PrepareFirstStart();
  TCredentialStore store(PrivateFileName);
  if (!LoadPreferences(store)) return "the preferences do not load";
  for (int i = 0; i < charts; ++i) {
    TAstroChart chart;
    SetDefaultChart(chart, Lng);
    chart.JD = 2451545.0 + 97.25 * i;
    chart.ChartName = "Chart " + std::to_string(i + 1);
    if (const TWorkListResult r = AddWorkChart(chart, 0); !r.Error.empty()) return r.Error;
  }
  Preferences.WorkChartListIndex = charts - 1;
  ActRep = 1;
  Agreement = true;
  QMainWindow window;
  window.resize(1024, 768);
  SaveFormPlacement(window, IniFileName);
  return SavePreferences(store);
}

// The base folder of a list of `charts`, made once per run in a child process: the
// megabytes of its list never enter this one, whose peak memory the programs it starts
// report as theirs (they run in its memory until they replace it). Empty after a problem.
fs::path ListBase(int charts, std::string& problem) {
  static std::map<int, fs::path> bases;
  if (const auto at = bases.find(charts); at != bases.end()) return at->second;
  Prepare();
  TBench& b = Bench();
  if (!b.Problem.empty()) {
    problem = b.Problem;
    return {};
  }
  const fs::path root = b.Root / ("list" + std::to_string(charts));
  const pid_t child = fork();
  if (child == 0) std::_Exit(MakeListBase(root, charts).empty() ? 0 : 1);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    problem = "the base folder of " + std::to_string(charts) + " charts could not be made";
    return {};
  }
  bases[charts] = root / "kesper";
  return bases[charts];
}

// kesper started on a work list of state.range(0) cast charts, to the first input it answers
// after the wheel's first paint (offscreen): what the user waits for before the window
// answers a click.
void BM_KesperStartToFirstInput(benchmark::State& state) {
  std::string problem;
  const fs::path base = ListBase(static_cast<int>(state.range(0)), problem);
  if (base.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  RunProgram(state, KES_KESPER, TRunEnd::FirstPaint, 0, base, "KES_EXIT_AT_FIRST_INPUT=1");
}
BENCHMARK(BM_KesperStartToFirstInput)
    ->Arg(1)
    ->Arg(255)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

const bool kCompared = [] {
  kes::bench::CompareAfterRun(
      {"BM_KesperStartToFirstPaint",
       "kesper with 20 work charts, start to the wheel's first paint"},
      {"BM_BareQtStartToFirstPaint", "a bare Qt Widgets program, start to its picture's paint"});
  // The CPU time of the same runs, less disturbed by other work on the machine.
  kes::bench::CompareAfterRun(
      {"BM_KesperStartToFirstPaint",
       "kesper with 20 work charts, start to the wheel's first paint"},
      {"BM_BareQtStartToFirstPaint", "a bare Qt Widgets program, start to its picture's paint"},
      "cpu_ms");
  kes::bench::CompareAfterRun(
      {"BM_KesperStartToMain", "kesper, start to the top of main (libraries and initialisers)"},
      {"BM_BareQtStartToMain", "the bare Qt Widgets program, start to the top of main"});
  kes::bench::CompareAfterRun({"BM_ExitSave", "the exit's save: placement, ini, 20 charts"},
                              {"BM_ExitSaveSameBytes", "the same three files' bytes, atomically"});
  // A long work list costs the start nothing more before the window answers.
  kes::bench::CompareAfterRun(
      {"BM_KesperStartToFirstInput/255", "kesper with 255 work charts, start to the first input"},
      {"BM_KesperStartToFirstInput/1", "kesper with one work chart, start to the first input"});
  kes::bench::CompareAfterRun(
      {"BM_KesperStartToFirstInput/255", "kesper with 255 work charts, start to the first input"},
      {"BM_KesperStartToFirstInput/1", "kesper with one work chart, start to the first input"},
      "cpu_ms");
  return true;
}();

}  // namespace
