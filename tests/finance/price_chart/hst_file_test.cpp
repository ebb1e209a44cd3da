// History files of the trading terminal, versions 400 and 401, built byte by byte.
#include "finance/price_chart/hst_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/astro/time/date_time.h"
#include "tests/finance/price_chart/finance_files.h"

namespace kes {
namespace {

test::TBytes Header(int32_t version, const std::string& symbol, int32_t period, int32_t digits) {
  test::TBytes b;
  b.I32(version).Text("(C)opyright 2003, MetaQuotes Software Corp.", 64).Text(symbol, 12);
  b.I32(period).I32(digits).Zeros(60);
  return b;
}

// Bar k of a file: time 2024-01-01 + k hours, prices that tell the fields apart.
constexpr int64_t kStart = 1704067200;  // 2024-01-01 00:00 UTC
void AddBar(test::TBytes& b, int32_t version, int k) {
  const double base = 1.1 + k * 0.001;
  if (version == 400) {
    b.I32(static_cast<int32_t>(kStart + k * 3600)).F64(base).F64(base - 0.01).F64(base + 0.02);
    b.F64(base + 0.005).F64(100 + k);
  } else {
    b.I64(kStart + k * 3600).F64(base).F64(base + 0.02).F64(base - 0.01).F64(base + 0.005);
    b.I64(100 + k).I32(7).I64(0);
  }
}

TEST(HstFile, BothVersionsReadNewestFirst) {
  test::TTempFolder dir;
  for (int32_t version : {400, 401}) {
    SCOPED_TRACE(version);
    test::TBytes b = Header(version, "EURUSD", 60, 5);
    for (int k = 0; k < 1000; ++k) AddBar(b, version, k);
    const std::string file = dir.Dir() + "EURUSD60.hst";
    test::WriteFile(file, b.Str());

    TPriceBarA bars;
    TInstrument header;
    std::string message;
    ASSERT_TRUE(LoadBarsHstMT4(file, bars, 0, &header, message)) << message;
    EXPECT_EQ(header.Code, "EURUSD");
    EXPECT_EQ(header.Name, "EURUSD");
    EXPECT_EQ(header.TF, 60);
    EXPECT_EQ(header.Digits, 5);
    ASSERT_EQ(bars.size(), 1000u);
    EXPECT_DOUBLE_EQ(bars[999].Time, UnixToDateTime(kStart));
    EXPECT_DOUBLE_EQ(bars[0].Time, UnixToDateTime(kStart + 999 * 3600));
    EXPECT_DOUBLE_EQ(bars[0].Open, 1.1 + 0.999);
    EXPECT_DOUBLE_EQ(bars[0].High, 1.1 + 0.999 + 0.02);
    EXPECT_DOUBLE_EQ(bars[0].Low, 1.1 + 0.999 - 0.01);
    EXPECT_DOUBLE_EQ(bars[0].Close, 1.1 + 0.999 + 0.005);
    EXPECT_EQ(bars[0].Volume, 1099);

    // The newest 100; a count beyond the file reads all of it and never the header.
    // Named by the code as the list spells it: found whatever the case.
    ASSERT_TRUE(LoadBarsHstMT4(dir.Dir() + "eurusd60.HST", bars, 100, nullptr, message)) << message;
    ASSERT_EQ(bars.size(), 100u);
    EXPECT_DOUBLE_EQ(bars[99].Time, UnixToDateTime(kStart + 900 * 3600));
    ASSERT_TRUE(LoadBarsHstMT4(file, bars, 5000, nullptr, message));
    EXPECT_EQ(bars.size(), 1000u);

    // The terminal appending a record: the torn one is not a bar.
    test::TBytes torn = b;
    AddBar(torn, version, 1000);
    test::WriteFile(file, torn.Str().substr(0, torn.Size() - 7));
    ASSERT_TRUE(LoadBarsHstMT4(file, bars, 0, nullptr, message));
    EXPECT_EQ(bars.size(), 1000u);
    EXPECT_DOUBLE_EQ(bars[0].Time, UnixToDateTime(kStart + 999 * 3600));
  }
}

TEST(HstFile, FilesWithoutBarsAreRefusedWithAMessage) {
  test::TTempFolder dir;
  const std::string file = dir.Dir() + "X1440.hst";
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  test::TBytes unknown = Header(402, "EURUSD", 60, 5);
  AddBar(unknown, 401, 0);
  const Case cases[] = {
      {"header only", Header(400, "EURUSD", 1440, 5).Str(), "holds no bars"},
      {"short header", Header(400, "EURUSD", 1440, 5).Str().substr(0, 100), "shorter"},
      {"unknown version", unknown.Str(), "unknown version 402"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(file, c.bytes);
    TPriceBarA bars(3);
    std::string message;
    EXPECT_FALSE(LoadBarsHstMT4(file, bars, 0, nullptr, message));
    EXPECT_TRUE(bars.empty());
    EXPECT_EQ(message.rfind("LoadBarsHstMT4() error.\r\nFile " + file, 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
  std::string message;
  TPriceBarA bars;
  EXPECT_FALSE(LoadBarsHstMT4(dir.Dir() + "none.hst", bars, 0, nullptr, message));
  EXPECT_EQ(message, "LoadBarsHstMT4() error.\r\nFile " + dir.Dir() + "none.hst not found");
}

}  // namespace
}  // namespace kes
