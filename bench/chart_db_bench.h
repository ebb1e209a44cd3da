// Shared by the benchmark programs of the Charts Manager: the offscreen application with a
// temporary folder for the run, and chart databases of many records named as users name them.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/bench_main.h"
#include "core/store/chart_database.h"
#include "core/store/chart_table.h"

namespace kes::bench {

// The program's QApplication (offscreen) and its temporary folder "kes_<name>_<pid>", made at the
// first call and ended after the run, atEnd (when given) first.
inline const std::filesystem::path& StartOffscreenRun(const char* name, void (*atEnd)() = nullptr) {
  struct TRun {
    std::unique_ptr<QApplication> App;
    std::filesystem::path Root;
    void (*AtEnd)() = nullptr;
  };
  static TRun run;
  if (run.App) return run.Root;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  run.App = std::make_unique<QApplication>(argc, argv);
  run.Root = std::filesystem::temp_directory_path() /
             ("kes_" + program + "_" + std::to_string(::getpid()));
  run.AtEnd = atEnd;
  std::filesystem::create_directories(run.Root);
  AtEndOfRun([] {
    if (run.AtEnd) run.AtEnd();
    run.App.reset();
    std::error_code ec;
    std::filesystem::remove_all(run.Root, ec);
  });
  return run.Root;
}

// Writes a new chart database of n records with names as users give them: mixed case,
// accents, shared beginnings, in no order ("Zoë 23757"); their moments a day apart, in
// Moscow. fill(record, number) sets what else a benchmark wants, the number being the one in
// the name.
template <class TFill>
void WriteChartDatabase(const std::string& file, int n, TFill fill) {
  CreateChartDatabase(file);
  TChartTable table;
  table.Open(file);
  TSqliteTransaction transaction(table.Db(), "bench");
  static const char* const kFirst[] = {"Anna", "boris", "Élodie", "Zoë",  "Mikhail",
                                       "olga", "Søren", "Ivan",   "Ülle", "chart"};
  for (int i = 0; i < n; ++i) {
    TChartRecord r;
    // A spread of numbers: i * 7919 modulo a prime above the largest n.
    const long long key = (static_cast<long long>(i) * 7919) % 100'003;
    r.Name = std::string(kFirst[key % 10]) + " " + std::to_string(key);
    r.JD = 2451545.0 + i;
    r.Place = "Moscow";
    fill(r, key);
    int64_t mid = 0;
    table.Append(r, mid);
  }
  transaction.Commit();
}

}  // namespace kes::bench
