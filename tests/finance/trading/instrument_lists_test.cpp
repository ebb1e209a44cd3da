// The instrument list files: names and values, time-frame names, rewriting one entry's time
// frame, and the checks of typed names and tickers.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "finance/trading/instrument_lists.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(InstrumentLists, TimeFrameNames) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "Tick"},   {1, "M1"},     {5, "M5"},   {10, "M10"}, {15, "M15"},
      {30, "M30"},   {60, "H1"},    {120, "H2"}, {240, "H4"}, {1440, "D1"},
      {10080, "WK"}, {43200, "MN"}, {2, "Ukwn"}, {-1, "Ukwn"}};
  for (const auto& [tf, name] : cases) EXPECT_EQ(TFToStr(tf), name) << tf;
}

TEST(InstrumentLists, NamesValuesAndCodes) {
  TNameValueList list;
  list.Lines = {"Gold=XAU", "Ölpreis=BRN=12~60~1", "NoValue", "ЕВРО=EURRUB~1440~1"};
  EXPECT_EQ(list.Name(1), "Ölpreis");
  EXPECT_EQ(list.Value(1), "BRN=12~60~1");
  EXPECT_EQ(list.Name(2), "NoValue");
  EXPECT_EQ(list.Value(2), "");
  EXPECT_EQ(list.IndexOfName("gold"), 0);
  EXPECT_EQ(list.IndexOfName("ÖLPREIS"), 1) << "case folds beyond ASCII";
  EXPECT_EQ(list.IndexOfName("евро"), 3);
  EXPECT_EQ(list.IndexOfName("Gol"), -1);
  EXPECT_EQ(AllListCode("CL=5"), "CL");
  EXPECT_EQ(AllListCode("XAU"), "XAU");
  EXPECT_EQ(OwnListCode("BRN=12~60~1"), "BRN");
  EXPECT_EQ(OwnListCode("USDJPY~1~1"), "USDJPY");
  EXPECT_EQ(OwnListCode("XAU"), "XAU");

  // Whole lines ignoring case; lines equal but for case in byte order.
  list.Lines = {"b=1", "B=2", "a=3", "C=4", "B=1"};
  list.SortNoCase();
  EXPECT_EQ(list.Lines, (std::vector<std::string>{"a=3", "B=1", "b=1", "B=2", "C=4"}));
}

TEST(InstrumentLists, ChangeTimeFrame) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "symbols.my";
  const std::string before = "EUR=EURUSD~1~1~5\r\nGold=XAU\r\nBrent=$BRN=12~1440~0\r\n";
  std::ofstream(file, std::ios::binary) << before;

  EXPECT_EQ(ChangeTFInFile(file.string(), "eur", 5), "");
  EXPECT_EQ(ReadAll(file), "EUR=EURUSD~5~1~5\r\nGold=XAU\r\nBrent=$BRN=12~1440~0\r\n");
  EXPECT_EQ(ChangeTFInFile(file.string(), "Brent", 60), "");
  EXPECT_EQ(ReadAll(file), "EUR=EURUSD~5~1~5\r\nGold=XAU\r\nBrent=$BRN=12~60~0\r\n");

  const std::string now = ReadAll(file);
  struct TCase {
    const char* name;
    std::string file;
    std::string instrument;
    std::string error;
  };
  const TCase cases[] = {
      {"no separator", file.string(), "Gold",
       "ChangeTFStr() error\n\rTF separator (~) not found in \r\nXAU"},
      {"unknown name", file.string(), "Silver", "ChangeTFStr() error\n\rSilver index not found"},
      {"missing file", file.string() + ".none", "EUR",
       "ChangeTFStr() error\n\rFile " + file.string() + ".none not found"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChangeTFInFile(c.file, c.instrument, 15), c.error);
    EXPECT_EQ(ReadAll(file), now);
  }
}

TEST(InstrumentLists, TypedNamesAndTickers) {
  for (const char* good : {"Gold", "Dow Jones", "Ölpreis", "S&P 500"}) {
    EXPECT_EQ(NewInstrumentNameProblem(good), "") << good;
  }
  for (const char* bad : {"", "  ", "A=B", "A~B", "Tab\there"}) {
    EXPECT_NE(NewInstrumentNameProblem(bad), "") << bad;
  }
  for (const char* good : {"XAU", "^DJI", "$BRN=12", "EURUSD=0", "BRK.B"}) {
    EXPECT_EQ(NewInstrumentTickerProblem(good), "") << good;
  }
  for (const char* bad : {"EUR/USD", "a\\b", "..", "../x", ".hidden", "X~1", "A B", "X=", "X=1=2",
                          "X=-1", "X=1a", "=5", "Ctl\x01"}) {
    EXPECT_NE(NewInstrumentTickerProblem(bad), "") << bad;
  }
}

}  // namespace
}  // namespace kes
