// The price chart's files from outside: the first byte picks the reader, the rest is the
// file. Quote files (byte 1 gives the layout), history files, instrument lists and the
// terminal's symbol file. What the program writes from what it read reads back the same:
// quote files written by the program are a fixpoint after one read, list lines give back
// their instruments.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "finance/price_chart/hst_file.h"
#include "finance/price_chart/instrument_list.h"
#include "finance/price_chart/quote_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace kes;

// Bars as the program writes them, read back, written again: the same text.
void CheckQuoteFixpoint(const TPriceBarA& bars, const std::string& what) {
  for (size_t i = 1; i < bars.size(); ++i)
    KES_FUZZ_CHECK(bars[i].Time < bars[i - 1].Time, what + ": newest first");
  const std::string first = fuzz::ScratchFolder() + "first.csv";
  const std::string second = fuzz::ScratchFolder() + "second.csv";
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  KES_FUZZ_CHECK(SaveBarsCsv(bars, first, 3).empty(), what);
  TInstrument own;
  own.Code = "X";
  own.SourceKind = skNumbered;
  TPriceBarA again;
  TProblemList problems;
  ReadQuoteCsv(first, own, {}, again, problems);
  KES_FUZZ_CHECK(SaveBarsCsv(again, second, 3).empty(), what);
  TPriceBarA third;
  ReadQuoteCsv(second, own, {}, third, problems);
  const std::string last = fuzz::ScratchFolder() + "third.csv";
  std::filesystem::remove(last);
  KES_FUZZ_CHECK(SaveBarsCsv(third, last, 3).empty(), what);
  std::string a, b;
  {
    std::ifstream x(second, std::ios::binary), y(last, std::ios::binary);
    a.assign(std::istreambuf_iterator<char>(x), {});
    b.assign(std::istreambuf_iterator<char>(y), {});
  }
  KES_FUZZ_CHECK(a == b, what + ": a written quote file reads back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes = fuzz::AsText(data + 2, size - 2);
  switch (data[0] % 4) {
    case 0: {
      static const int kKinds[] = {skTicker, skNumbered, skQuoteLayout, skDealer};
      TInstrument inst;
      inst.Code = "X";
      inst.SourceKind = kKinds[data[1] % 4];
      const std::string file = fuzz::WriteScratchFile("quotes.csv", bytes);
      TPriceBarA bars;
      TProblemList problems;
      const bool read = ReadQuoteCsv(file, inst, {}, bars, problems);
      KES_FUZZ_CHECK(read == !bars.empty(), "quote file");
      for (const TPriceBar& b : bars)
        KES_FUZZ_CHECK(b.Open > 0 && b.High > 0 && b.Low > 0 && b.Close > 0, "prices");
      CheckQuoteFixpoint(bars, "quote file");
      break;
    }
    case 1: {
      const std::string file = fuzz::WriteScratchFile("X60.hst", bytes);
      TPriceBarA bars;
      TInstrument header;
      std::string message;
      const bool read = LoadBarsHstMT4(file, bars, data[1] % 8, &header, message);
      KES_FUZZ_CHECK(read == !bars.empty() && read == message.empty(), message);
      KES_FUZZ_CHECK(bars.size() <= bytes.size() / 44, "no more bars than whole records");
      break;
    }
    case 2: {
      const std::string file = fuzz::WriteScratchFile("symbols.my", bytes);
      TInstrumentA inst;
      TMarketInfoA info;
      LoadInstrumentList(file, data[1] % 4, inst, info);
      KES_FUZZ_CHECK(inst.size() == info.size(), "market information per instrument");
      std::string lines;
      for (const TInstrument& i : inst) lines += InstrumentListLine(i) + "\r\n";
      const std::string again = fuzz::WriteScratchFile("again.my", lines);
      TInstrumentA back;
      LoadInstrumentList(again, 0, back, info);
      KES_FUZZ_CHECK(back.size() == inst.size(), lines);
      for (size_t k = 0; k < back.size() && k < inst.size(); ++k) {
        KES_FUZZ_CHECK(back[k].Name == inst[k].Name && back[k].Code == inst[k].Code &&
                           back[k].TF == inst[k].TF && back[k].Digits == inst[k].Digits,
                       lines);
      }
      break;
    }
    default: {
      fuzz::WriteScratchFile("symbols.raw", bytes);
      TInstrument templ;
      templ.TF = 60;
      TInstrumentA inst;
      TMarketInfoA info;
      std::string warnings;
      const std::string err = LoadSymbolsRawMT4(fuzz::ScratchFolder(), templ, fuzz::ScratchFolder(),
                                                inst, info, warnings);
      KES_FUZZ_CHECK(err.empty(), err);
      TInstrumentA back;
      LoadInstrumentList(fuzz::ScratchFolder() + "symbols.mt4", 3, back, info);
      KES_FUZZ_CHECK(back.size() == inst.size(), "symbols.mt4 lists every instrument");
      for (size_t k = 0; k < back.size() && k < inst.size(); ++k)
        KES_FUZZ_CHECK(back[k].Code == inst[k].Code && back[k].Digits == inst[k].Digits,
                       inst[k].Code);
      break;
    }
  }
  return 0;
}
