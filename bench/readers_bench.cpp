// Readers of outside files on inputs of two sizes, the larger eight times the smaller: the
// printed ratio of the two is about 8 when the reader's time grows with its input, 64 when
// it grows with the square. Ini files with many sections, a section with many keys, many
// aspect orb sets, and an RTF paragraph of many text runs. Besides, a kilobyte of RTF rows
// under many cell edges against a report table as the report writers write it.
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "core/store/aspect_orb_keys.h"
#include "core/store/ini_file.h"
#include "platform/canvas/font_substitutions.h"
#include "present/reports/rtf_reader.h"

namespace {

constexpr int kSmall = 5000;
constexpr int kLarge = 8 * kSmall;

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "readers_bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    kes::InstallFontSubstitutions();
  }
}

void BM_IniSections(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i)
    text.append("[S").append(std::to_string(i)).append("]\nk=1\n");
  for (auto _ : state) {
    kes::TIniFile ini;
    benchmark::DoNotOptimize(ini.Parse(text));
  }
}
BENCHMARK(BM_IniSections)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_IniReadSection(benchmark::State& state) {
  std::string text = "[S]\n";
  for (int i = 0; i < state.range(0); ++i)
    text.append("k").append(std::to_string(i)).append("=1\n");
  kes::TIniFile ini;
  ini.Parse(text);
  for (auto _ : state) benchmark::DoNotOptimize(ini.ReadSection("S"));
}
BENCHMARK(BM_IniReadSection)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_AspOrbSets(benchmark::State& state) {
  std::string text = "[System]\n";
  for (int i = 0; i < state.range(0); ++i) {
    text.append("AspOrbs").append(std::to_string(i)).append("=5 5 5\n");
  }
  kes::TIniFile ini;
  ini.Parse(text);
  for (auto _ : state) benchmark::DoNotOptimize(kes::LoadAspOrbs(ini));
}
BENCHMARK(BM_AspOrbSets)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_RtfRuns(benchmark::State& state) {
  EnsureApplication();
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < state.range(0); ++i) rtf += "{\\b x}y";
  rtf += "}";
  for (auto _ : state) {
    QTextDocument document;
    benchmark::DoNotOptimize(kes::ReadRTF(rtf, document));
  }
}
BENCHMARK(BM_RtfRuns)->Arg(kSmall / 5)->Arg(kLarge / 5)->Unit(benchmark::kMillisecond);

// A report table as the report writers write it: 20 rows of 10 bordered cells with text.
std::string ReportTableRtf() {
  std::string rtf = "{\\rtf1 ";
  for (int r = 0; r < 20; ++r) {
    rtf += "\\pard\\trowd\\trgaph0\\trleft0\\trql";
    for (int c = 1; c <= 10; ++c) {
      rtf += "\\clbrdrt\\brdrs\\brdrcf03 \\clbrdrl\\brdrs\\brdrcf03 \\brdrw0\\cellx" +
             std::to_string(c * 900);
    }
    rtf += "\\intbl ";
    for (int c = 0; c < 10; ++c) rtf += "\\cf06 12\\u176?34'\\cf01 \\cell ";
    rtf += "\\row\\pard";
  }
  return rtf + "}}";
}

// 1,114 bytes: one row of a hundred cell edges, then a hundred rows that take them over.
std::string CellEdgesRtf() {
  std::string rtf = "{\\rtf1 \\trowd";
  for (int i = 0; i < 100; ++i) rtf += "\\cellx1";
  for (int i = 0; i < 100; ++i) rtf += "\\row";
  return rtf + "}";
}

void BM_RtfReportTable(benchmark::State& state) {
  EnsureApplication();
  const std::string rtf = ReportTableRtf();
  for (auto _ : state) {
    QTextDocument document;
    benchmark::DoNotOptimize(kes::ReadRTF(rtf, document));
  }
}
BENCHMARK(BM_RtfReportTable)->Unit(benchmark::kMillisecond);

void BM_RtfCellEdges(benchmark::State& state) {
  EnsureApplication();
  const std::string rtf = CellEdgesRtf();
  for (auto _ : state) {
    QTextDocument document;
    benchmark::DoNotOptimize(kes::ReadRTF(rtf, document));
  }
}
BENCHMARK(BM_RtfCellEdges)->Unit(benchmark::kMillisecond);

const bool kCompared = [] {
  for (const char* name : {"BM_IniSections", "BM_IniReadSection", "BM_AspOrbSets"}) {
    kes::bench::CompareAfterRun(
        {std::string(name) + "/" + std::to_string(kLarge), "8 times the input"},
        {std::string(name) + "/" + std::to_string(kSmall), "the smaller input"});
  }
  kes::bench::CompareAfterRun(
      {"BM_RtfRuns/" + std::to_string(kLarge / 5), "8 times the text runs"},
      {"BM_RtfRuns/" + std::to_string(kSmall / 5), "the smaller number of runs"});
  kes::bench::CompareAfterRun({"BM_RtfCellEdges", "a kilobyte of rows under 100 cell edges"},
                              {"BM_RtfReportTable", "a report table of 20 rows of 10 cells"});
  return true;
}();

}  // namespace
