// The program's quote files: the three layouts read, the one written, and bad lines.
#include "finance/price_chart/quote_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "finance/price_chart/bar_time.h"
#include "tests/finance/price_chart/finance_files.h"

namespace kes {
namespace {

TInstrument Kind(int kind, const char* code = "EURUSD") {
  TInstrument inst;
  inst.Code = code;
  inst.TF = 1440;
  inst.SourceKind = kind;
  return inst;
}

double At(int y, int m, int d, int h = 12, int n = 0, int s = 0) {
  double dt = 0;
  EXPECT_TRUE(EncodeBarTime(y, m, d, h, n, s, dt));
  return dt;
}

std::string OwnLines(int count) {
  std::string text = std::string(kQuoteFileHeader) + "\r\n";
  for (int i = 0; i < count; ++i)
    text += "202401" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + ",10:30:00,5," +
            std::to_string(1.1 + i / 100.0) + ",1.2,1.0,1.3\r\n";
  return text;
}

TEST(QuoteFile, TheOwnLayoutNeedsTenLinesAndReadsOldestFirstIntoNewestFirst) {
  test::TTempFolder dir;
  const std::string file = dir.Dir() + "EURUSD_1440.csv";
  TPriceBarA bars;
  TProblemList problems;
  test::WriteFile(file, OwnLines(9));
  ASSERT_TRUE(ReadQuoteCsv(file, Kind(3), {}, bars, problems));
  ASSERT_EQ(bars.size(), 9u);
  EXPECT_DOUBLE_EQ(bars[0].Time, At(2024, 1, 9, 10, 30));
  EXPECT_DOUBLE_EQ(bars[8].Time, At(2024, 1, 1, 10, 30));
  EXPECT_DOUBLE_EQ(bars[8].Open, 1.1);
  EXPECT_EQ(bars[0].Volume, 5);
  EXPECT_EQ(bars[0].Close, 1.2);
  EXPECT_EQ(bars[0].Low, 1.0);
  EXPECT_EQ(bars[0].High, 1.3);
  EXPECT_TRUE(problems.Empty());

  test::WriteFile(file, OwnLines(8));
  EXPECT_FALSE(ReadQuoteCsv(file, Kind(3), {}, bars, problems));
  EXPECT_TRUE(bars.empty());
  test::WriteFile(file, "");
  EXPECT_FALSE(ReadQuoteCsv(file, Kind(8), {}, bars, problems));
  EXPECT_FALSE(ReadQuoteCsv(dir.Dir() + "none.csv", Kind(3), {}, bars, problems));
}

TEST(QuoteFile, TickerAndLayoutSevenFilesReadAtNoonNewestFirst) {
  test::TTempFolder dir;
  const std::string file = dir.Dir() + "q.csv";
  std::string ticker = "Date,Open,High,Low,Close,Volume,Adj Close\n";
  for (int d = 12; d >= 2; --d)
    ticker +=
        "2024-03-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ",10,12,9,11,1000,11\n";
  ticker += "2024-03-01,10,10,10,10,0,10\n";  // flat and without volume: left out
  test::WriteFile(file, ticker);
  TPriceBarA bars;
  TProblemList problems;
  ASSERT_TRUE(ReadQuoteCsv(file, Kind(1), {}, bars, problems));
  ASSERT_EQ(bars.size(), 11u);
  EXPECT_DOUBLE_EQ(bars[0].Time, At(2024, 3, 12));
  EXPECT_DOUBLE_EQ(bars[10].Time, At(2024, 3, 2));
  EXPECT_EQ(bars[0].Volume, 1000);
  // What the program writes of them reads back as the same bars.
  ASSERT_EQ(SaveBarsCsv(bars, dir.Dir() + "own.csv", 3), "");
  TPriceBarA own;
  ASSERT_TRUE(ReadQuoteCsv(dir.Dir() + "own.csv", Kind(3), {}, own, problems));
  ASSERT_EQ(own.size(), bars.size());
  for (size_t i = 0; i < own.size(); ++i) {
    EXPECT_DOUBLE_EQ(own[i].Time, bars[i].Time);
    EXPECT_EQ(own[i].Open, bars[i].Open);
    EXPECT_EQ(own[i].High, bars[i].High);
    EXPECT_EQ(own[i].Low, bars[i].Low);
    EXPECT_EQ(own[i].Close, bars[i].Close);
  }

  // Kind 7 keeps a flat line; two-digit years: 19 is 2019, 20 is 1920.
  std::string seven = "whatever header\n";
  for (int d = 28; d >= 20; --d) seven += "x,01/" + std::to_string(d) + "/19,5,6,4,5.5,10\n";
  seven += "x,12/31/20,5,5,5,5,0\n";
  test::WriteFile(file, seven);
  ASSERT_TRUE(ReadQuoteCsv(file, Kind(7), {}, bars, problems));
  ASSERT_EQ(bars.size(), 10u);
  EXPECT_DOUBLE_EQ(bars[0].Time, At(2019, 1, 28));
  EXPECT_DOUBLE_EQ(bars[9].Time, At(1920, 12, 31));
  EXPECT_TRUE(problems.Empty()) << problems.Text();
}

TEST(QuoteFile, BadLinesAreLeftOutAndNamedWithoutStoppingTheRead) {
  test::TTempFolder dir;
  const std::string file = dir.Dir() + "q.csv";
  std::string text = OwnLines(10);
  text += "20240120,10:30:00,5,1,1.2,1.0,1.3\r\n";
  text += "20240121,10:30:00,5,1,2,1.2,1,0,1,3\r\n";   // decimal commas
  text += "20240122,10:30:00,5,null,1.2,1.0,1.3\r\n";  // a word for a price
  text += "20240123,10:30:00,5,0,1.2,1.0,1.3\r\n";     // zero open
  text += "20240124,10:30:00,5,-1,1.2,1.0,1.3\r\n";    // negative
  text += "20240231,10:30:00,5,1,1.2,1.0,1.3\r\n";     // 31 February
  text += "20240115,10:30:00,5,1,1.2,1.0,1.3\r\n";     // out of date order
  test::WriteFile(file, text);
  TPriceBarA bars;
  TProblemList problems;
  ASSERT_TRUE(ReadQuoteCsv(file, Kind(3), {}, bars, problems));
  EXPECT_EQ(bars.size(), 11u);
  EXPECT_EQ(problems.Count(), 6u) << problems.Text();
  const std::string said = problems.Text();
  EXPECT_NE(said.find("Line 13 cannot be read"), std::string::npos) << said;
  EXPECT_NE(said.find("Line 15 holds a price of zero or below"), std::string::npos) << said;
  // Read from the end: the line of the 15th comes first, so the 20th is the one out of order.
  EXPECT_NE(said.find("Line 12 is out of date order"), std::string::npos) << said;
  // 31 February is refused as a date that does not exist, not for its place in the order
  // (read as 2 March it would be out of order as well).
  EXPECT_NE(said.find("Line 17 cannot be read: 20240231,"), std::string::npos) << said;
  EXPECT_DOUBLE_EQ(bars[0].Time, At(2024, 1, 15, 10, 30));
  for (size_t i = 1; i < bars.size(); ++i) EXPECT_LT(bars[i].Time, bars[i - 1].Time);
}

// Two lines of one moment are one bar: the second read is left out and named, whichever
// prices it holds; a second later is a bar of its own.
TEST(QuoteFile, ASecondLineOfTheSameMomentIsLeftOut) {
  test::TTempFolder dir;
  const std::string file = dir.Dir() + "q.csv";
  struct TCase {
    const char* name;
    const char* last;  // the file's last line, read first
    size_t bars;
    const char* said;
  };
  const TCase cases[] = {
      {"the same moment", "20240109,10:30:00,5,2,2.2,2.0,2.3", 9,
       "Line 10 is out of date order: 20240109,10:30:00,5,1.18"},
      {"a second later", "20240109,10:30:01,5,2,2.2,2.0,2.3", 10, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(file, OwnLines(9) + c.last + "\r\n");
    TPriceBarA bars;
    TProblemList problems;
    ASSERT_TRUE(ReadQuoteCsv(file, Kind(3), {}, bars, problems));
    EXPECT_EQ(bars.size(), c.bars);
    EXPECT_DOUBLE_EQ(bars[0].Open, 2) << "the line read first stays";
    EXPECT_EQ(problems.Text().substr(0, std::string(c.said).size()), c.said) << problems.Text();
    for (size_t i = 1; i < bars.size(); ++i) EXPECT_LT(bars[i].Time, bars[i - 1].Time);
  }
}

TEST(QuoteFile, SavedBarsReadBackExactly) {
  test::TTempFolder dir;
  const std::string file = dir.Dir() + "sub/EURUSD_60.csv";  // the folder is made
  TPriceBarA bars;
  // Prices of up to 15 significant digits come back exactly.
  const double prices[] = {1.23456789012345, 1e-5, 0.3, 12345.5, 7, 99.99, 1.5e-7,
                           3.14159265358979, 2.5,  101};
  for (int i = 0; i < 10; ++i) {
    TPriceBar b;
    b.Time = At(2024, 5, 20 - i, 13, 59, 59);  // whole seconds survive the round trip
    b.Open = prices[i];
    b.Close = prices[(i + 3) % 10];
    b.Low = prices[(i + 5) % 10];
    b.High = prices[(i + 7) % 10];
    b.Volume = 77;
    bars.push_back(b);
  }
  TPriceBar flat = bars[9];
  flat.Time = At(2024, 5, 1);
  flat.Open = flat.Close = flat.Low = flat.High = 4;
  bars.push_back(flat);
  ASSERT_EQ(SaveBarsCsv(bars, file, 3), "");
  TPriceBarA back;
  TProblemList problems;
  ASSERT_TRUE(ReadQuoteCsv(file, Kind(3), {}, back, problems));
  ASSERT_EQ(back.size(), 10u);  // the flat bar is left out (written with volume 0)
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(back[i].Time, bars[i].Time);
    EXPECT_EQ(back[i].Open, bars[i].Open);
    EXPECT_EQ(back[i].Close, bars[i].Close);
    EXPECT_EQ(back[i].Low, bars[i].Low);
    EXPECT_EQ(back[i].High, bars[i].High);
    EXPECT_EQ(back[i].Volume, 0);
  }
  const std::string text = test::ReadFile(file);
  EXPECT_EQ(text.substr(0, 37), "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX\r\n");
  EXPECT_NE(text.find("\r\n20240511,13:59:59,0,101,"), std::string::npos) << text;

  // Other layouts write the header alone; an empty array writes nothing.
  ASSERT_EQ(SaveBarsCsv(bars, dir.Dir() + "eight.csv", 8), "");
  EXPECT_EQ(test::ReadFile(dir.Dir() + "eight.csv"), "DATE,TIME,VOLUME,OPEN,CLOSE,MIN,MAX\r\n");
  ASSERT_EQ(SaveBarsCsv({}, dir.Dir() + "none.csv", 3), "");
  EXPECT_FALSE(std::filesystem::exists(dir.Dir() + "none.csv"));
}

// Delphi writes small numbers as "1E-5"; the reader takes both spellings.
TEST(QuoteFile, ExponentsOfBothSpellingsRead) {
  test::TTempFolder dir;
  const std::string file = dir.Dir() + "q.csv";
  std::string text = std::string(kQuoteFileHeader) + "\r\n";
  for (int d = 1; d <= 10; ++d)
    text += "202402" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ",00:00:00,0," +
            (d % 2 ? "1E-5" : "1e-05") + ",2E-5,1e-06,3E-5\r\n";
  test::WriteFile(file, text);
  TPriceBarA bars;
  TProblemList problems;
  ASSERT_TRUE(ReadQuoteCsv(file, Kind(3), {}, bars, problems)) << problems.Text();
  ASSERT_EQ(bars.size(), 10u);
  for (const TPriceBar& b : bars) EXPECT_EQ(b.Open, 1e-5);
}

}  // namespace
}  // namespace kes
