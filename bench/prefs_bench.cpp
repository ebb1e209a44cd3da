// Opening the Preferences dialog (offscreen) until it is shown, with the settings at their
// defaults, the shipped stars and places: every page filled, the orb grid of 72 x 72 cells,
// the stars list, the places table opened; against a bare dialog holding as many widgets
// (check boxes on twelve tabs), created and shown the same way.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/preferences/prefs_form.h"
#include "bench/bench_main.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/star.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/store/aspect_orb_keys.h"
#include "core/store/color_file.h"
#include "core/store/feature_sections.h"
#include "core/store/ge_template.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/store/preferences_save.h"
#include "core/store/program_folders.h"
#include "core/store/star_table.h"
#include "core/ui/astro_fonts.h"
#include "core/ui/message_dlg.h"
#include "core/ui/message_form.h"
#include "platform/canvas/font_substitutions.h"

namespace {

namespace fs = std::filesystem;
using namespace kes;

constexpr int kPages = 12;

struct TBench {
  fs::path Root;
  std::unique_ptr<QApplication> App;
  std::string Problem;
  int Widgets = 0;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

void EndRun() {
  TBench& b = Bench();
  b.App.reset();
  std::error_code ec;
  fs::remove_all(b.Root, ec);
}

// The settings of a first start on a private base folder; false when something is missing.
bool Ready() {
  TBench& b = Bench();
  if (b.App) return b.Problem.empty();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "prefs_bench";
  static char* argv[] = {name, nullptr};
  b.App = std::make_unique<QApplication>(argc, argv);
  kes::bench::AtEndOfRun(EndRun);
  InstallFontSubstitutions();
  static TScopedMessageFormRunner boxes([](TMessageForm& form) {
    form.Button(mbOK) ? form.Button(mbOK)->click() : form.reject();
    return form.result();
  });
  char pattern[] = "/tmp/kes_prefs_bench-XXXXXX";
  if (!mkdtemp(pattern)) return (b.Problem = "no temporary folder").empty();
  b.Root = pattern;
  SetProgramFolders(b.Root.string() + "/kesper/", "kesper");
  CreateProgramFolders();
  const fs::path sys = fs::path(KES_BASE_DIR) / "SYS";
  const TIniFile empty;
  LoadPreferenceKeys(empty, Preferences, 0);
  for (const char* font : {"kesper.ttf", "kesper.fon"}) {
    fs::copy_file(sys / font, SysDir + font, fs::copy_options::overwrite_existing);
  }
  LoadAstroFonts(Preferences.Fonts, empty, SysDir);
  LoadAspOrbs(empty);
  LoadTradingPlatform(empty, TradingPlatform);
  ReadStars((sys / "stars.mdb").string(), Stars, b.Problem, 2.0);
  LoadGEPrefs(empty, GraphicEphemerisTarget());
  LoadColorSets((sys / "COLOR.INI").string(), ColorSets, 0, 2, ChartTypeAttributes,
                Preferences.GraphicEphemeris.OtherGraphStyles);
  Preferences.ChartManager.PlacesFile = (sys / "cities_bas.mdb").string();
  ResetOrbs(OrbTable);
  return b.Problem.empty();
}

void ShowAndDrop(QDialog& dialog) {
  dialog.show();
  QCoreApplication::processEvents();
  benchmark::DoNotOptimize(dialog.isVisible());
  dialog.hide();
}

void BM_OpenPreferences(benchmark::State& state) {
  if (!Ready()) {
    state.SkipWithError(Bench().Problem.c_str());
    return;
  }
  for (auto _ : state) {
    TPrefsForm form;
    ShowAndDrop(form);
    Bench().Widgets = static_cast<int>(form.findChildren<QWidget*>().size());
    form.btCancelClick();
  }
  state.counters["widgets"] = Bench().Widgets;
}
BENCHMARK(BM_OpenPreferences)->Unit(benchmark::kMillisecond);

void BM_OpenBareDialog(benchmark::State& state) {
  if (!Ready() || Bench().Widgets == 0) {
    state.SkipWithError("run after BM_OpenPreferences, which counts the widgets");
    return;
  }
  for (auto _ : state) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    layout->addWidget(tabs);
    // Pages, tab bar, stacked widget and layout widgets count among the preferences' too.
    const int boxes = Bench().Widgets;
    const int perPage = boxes / kPages + 1;
    for (int p = 0; p < kPages; ++p) {
      auto* page = new QWidget;
      auto* grid = new QGridLayout(page);
      for (int i = 0; i < perPage; ++i) {
        grid->addWidget(new QCheckBox(QStringLiteral("Box %1").arg(i), page), i / 4, i % 4);
      }
      tabs->addTab(page, QStringLiteral("Page %1").arg(p));
    }
    ShowAndDrop(dialog);
  }
}
BENCHMARK(BM_OpenBareDialog)->Unit(benchmark::kMillisecond);

const bool kCompared = [] {
  kes::bench::CompareAfterRun({"BM_OpenPreferences", "opening the Preferences until shown"},
                              {"BM_OpenBareDialog", "a bare dialog of as many widgets, shown"});
  return true;
}();

}  // namespace
