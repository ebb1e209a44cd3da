// Instrument list lines, list files, and the terminal's symbol file.
#include "finance/price_chart/instrument_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "finance/price_chart/instrument_code.h"
#include "tests/finance/price_chart/finance_files.h"

namespace kes {
namespace {

TEST(InstrumentList, LinesGiveTheirFields) {
  struct Case {
    const char* line;
    int source;
    const char* name;
    const char* code;
    int tf, dukas, kind, digits;
    bool enabled;
    bool problem;
  };
  const Case cases[] = {
      {"EURUSD=EURUSD~60~1~5", 0, "EURUSD", "EURUSD", 60, -1, 1, 5, true, false},
      {"EURUSD=EURUSD~60~1~5", 3, "EURUSD", "EURUSD", 60, -1, 4, 5, true, false},
      {"Gold=$XAUUSD=12~1440~1", 0, "Gold", "$XAUUSD", 1440, 12, 8, 2, true, false},
      {"Oil=CL=abc~1440~1", 3, "Oil", "CL", 1440, -1, 3, 2, true, true},
      {"Oil=CL=-4~1440~1", 0, "Oil", "CL", 1440, -1, 3, 2, true, true},
      {"Dow=^DJI", 0, "Dow", "^DJI", 1440, -1, 1, 2, true, false},
      {" Dow = ^DJI ~ x ~ 0 ", 0, "Dow", "^DJI", 1440, -1, 1, 2, false, false},
      // A bad Digits field is reported like a bad code number and keeps 2 digits.
      {"IBM=IBM~1440~1~two", 0, "IBM", "IBM", 1440, -1, 1, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TInstrument inst;
    bool accepted = false;
    const std::string problem = ParseInstrumentLine(c.line, c.source, inst, accepted);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(inst.Name, c.name);
    EXPECT_EQ(inst.Code, c.code);
    EXPECT_EQ(inst.TF, c.tf);
    EXPECT_EQ(inst.DukasNum, c.dukas);
    EXPECT_EQ(inst.SourceKind, c.kind);
    EXPECT_EQ(inst.Digits, c.digits);
    EXPECT_EQ(inst.Enabled, c.enabled);
    EXPECT_EQ(problem.empty(), !c.problem) << problem;
    if (c.problem) {
      EXPECT_EQ(problem, "Incorrent instrument code in " + std::string(c.line) + "\r\n");
    }
  }
}

TEST(InstrumentList, CodesThatCouldLeaveTheFolderAreRefused) {
  for (const char* code : {"EUR/USD", "..", "a\\b", ".hidden", "x..y",
                           "A\x01"
                           "B"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(InstrumentCodeProblem(code).empty());
    TInstrument inst;
    bool accepted = true;
    const std::string problem =
        ParseInstrumentLine(std::string("N=") + code + "~60~1", 0, inst, accepted);
    EXPECT_FALSE(accepted);
    EXPECT_NE(problem.find("Instrument code"), std::string::npos) << problem;
  }
  for (const char* code : {"EURUSD", "^DJI", "$XAUUSD", "BTC-USD", "A.B"})
    EXPECT_EQ(InstrumentCodeProblem(code), "") << code;
}

TEST(InstrumentList, FilesLoadWholeOrReportWhy) {
  test::TTempFolder dir;
  TInstrumentA inst(1);
  inst[0].Code = "KEEP";
  TMarketInfoA info;
  const std::string missing = dir.Dir() + "symbols.my";
  EXPECT_EQ(LoadInstrumentList(missing, 0, inst, info),
            "TFXChart.LoadInstruments error\r\nFile " + missing + " not found");
  test::WriteFile(missing, "\r\n  \r\n");
  EXPECT_EQ(LoadInstrumentList(missing, 0, inst, info), "Instrument list is empty");
  ASSERT_EQ(inst.size(), 1u);
  EXPECT_EQ(inst[0].Code, "KEEP");

  // Windows-1252 names become UTF-8; a line without "=" is left out with a message.
  test::WriteFile(missing, "Caf\xE9=CAFE~1440~1\r\nno equals sign\r\nEURUSD=EURUSD~60~1~5\r\n");
  const std::string err = LoadInstrumentList(missing, 0, inst, info);
  EXPECT_EQ(err, "Incorrect instrument line no equals sign\r\n");
  ASSERT_EQ(inst.size(), 2u);
  EXPECT_EQ(inst[0].Name, "Caf\xC3\xA9");
  EXPECT_EQ(inst[1].Code, "EURUSD");
  EXPECT_EQ(info.size(), 2u);
}

std::string SymbolRecord(const std::string& name, int32_t digits, double point) {
  test::TBytes r;
  r.Text(name, 12).Zeros(104 - 12).I32(digits).Zeros(1776 - 108).F64(point);
  r.Zeros(kSymbolsRawRecordSize - r.Size());
  return r.Str();
}

TEST(InstrumentList, TheTerminalsSymbolFileMakesTheListAndItsFile) {
  test::TTempFolder hist, sys;
  // The terminal runs under Wine: its file may be named in capitals.
  test::WriteFile(hist.Path() / "SYMBOLS.RAW",
                  SymbolRecord("EURUSD", 5, 0.00001) + SymbolRecord("USDJPYlongname", 3, 0.001) +
                      SymbolRecord("EUR/USD", 5, 0.00001) +
                      SymbolRecord("GBPUSD", 5, 0.00001).substr(0, 500));
  TInstrument templ;
  templ.TF = 60;
  templ.SourceKind = skTerminal;
  TInstrumentA inst;
  TMarketInfoA info;
  std::string warnings;
  const std::string err = LoadSymbolsRawMT4(hist.Dir(), templ, sys.Dir(), inst, info, warnings);
  EXPECT_EQ(err, "");
  ASSERT_EQ(inst.size(), 2u);
  EXPECT_EQ(inst[0].Code, "EURUSD");
  EXPECT_EQ(inst[0].Digits, 5);
  EXPECT_EQ(inst[0].Point, 0.00001);
  EXPECT_EQ(inst[0].TF, 60);
  EXPECT_EQ(inst[0].SourceKind, skTerminal);
  EXPECT_EQ(inst[1].Code, "USDJPYlongna");  // 12 bytes without a NUL
  EXPECT_EQ(info[1].Digits, 3);
  EXPECT_NE(warnings.find("\"EUR/USD\""), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("incomplete"), std::string::npos) << warnings;
  EXPECT_EQ(test::ReadFile(sys.Path() / "symbols.mt4"),
            "EURUSD=EURUSD~60~1~5\r\nUSDJPYlongna=USDJPYlongna~60~1~3\r\n");

  // The list it wrote reads back as the same instruments.
  TInstrumentA again;
  TMarketInfoA againInfo;
  EXPECT_EQ(LoadInstrumentList(sys.Dir() + "symbols.mt4", 3, again, againInfo), "");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].Code, "USDJPYlongna");
  EXPECT_EQ(again[1].SourceKind, skTerminal);

  TInstrumentA untouched(3);
  EXPECT_EQ(LoadSymbolsRawMT4(sys.Dir() + "none/", templ, sys.Dir(), untouched, info, warnings),
            "File " + sys.Dir() + "none/symbols.raw not found");
  EXPECT_EQ(untouched.size(), 3u);
  // Without a folder the message says so, not a bare file name.
  EXPECT_EQ(LoadSymbolsRawMT4("", templ, sys.Dir(), untouched, info, warnings),
            "File symbols.raw not found: no terminal history folder is set");
  EXPECT_EQ(untouched.size(), 3u);
}

}  // namespace
}  // namespace kes
