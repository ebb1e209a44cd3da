// The trading side's readers against reading the same bytes: a MetaStock MASTER file of 255
// records against reading the file, and a dealer candle reply of 1 MB against the XML reader
// passing over its tokens.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "finance/trading/dealer_replies.h"
#include "finance/trading/metastock_master.h"

namespace {

constexpr int kMasterRecords = 255;
constexpr size_t kReplyBytes = 1024 * 1024;

const std::string& MasterFile() {
  static QTemporaryDir dir;
  static const std::string file = [] {
    std::string bytes(kes::kMasterRecordSize, '\0');
    for (int r = 0; r < kMasterRecords; ++r) {
      std::string rec(kes::kMasterRecordSize, '\0');
      const std::string name = "Security " + std::to_string(r);
      const std::string symbol = "SYM" + std::to_string(r);
      rec.replace(kes::kMasterNameOffset, name.size(), name);
      rec.replace(kes::kMasterSymbolOffset, symbol.size(), symbol);
      bytes += rec;
    }
    const std::string path = (std::filesystem::path(dir.path().toStdString()) / "MASTER").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }();
  return file;
}

// Candles oldest first, each a day later, until the reply holds about 1 MB.
const std::string& CandleReply() {
  static const std::string reply = [] {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><candles>";
    for (int day = 0; xml.size() < kReplyBytes; ++day) {
      const int y = 1990 + day / 336, m = 1 + day / 28 % 12, d = 1 + day % 28;
      char dt[32];
      std::snprintf(dt, sizeof dt, "%04d%02d%02d000000", y, m, d);
      const double p = 1.1 + (day % 97) * 0.001;
      char line[200];
      std::snprintf(line, sizeof line,
                    "<candle dt=\"%s\" open=\"%.4f\" close=\"%.4f\" low=\"%.4f\" high=\"%.4f\"/>",
                    dt, p, p + 0.0005, p - 0.001, p + 0.0012);
      xml += line;
    }
    return xml + "</candles>";
  }();
  return reply;
}

void BM_ReadMetastockMaster(benchmark::State& state) {
  std::vector<std::string> lines;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::ReadMetastockMaster(MasterFile(), lines));
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReadMetastockMaster)->Unit(benchmark::kMicrosecond);

void BM_ReadMasterBytes(benchmark::State& state) {
  for (auto _ : state) {
    QFile in(QString::fromStdString(MasterFile()));
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    benchmark::DoNotOptimize(bytes.constData());
  }
}
BENCHMARK(BM_ReadMasterBytes)->Unit(benchmark::kMicrosecond);

void BM_ReadCandleReply(benchmark::State& state) {
  kes::TPriceBarA bars;
  size_t candles = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kes::ReadCandleReply(CandleReply(), bars, candles));
    benchmark::DoNotOptimize(bars.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CandleReply().size()));
}
BENCHMARK(BM_ReadCandleReply)->Unit(benchmark::kMillisecond);

void BM_XmlTokens(benchmark::State& state) {
  const std::string& xml = CandleReply();
  for (auto _ : state) {
    QXmlStreamReader reader(
        QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
    size_t attributes = 0;
    while (!reader.atEnd()) {
      if (reader.readNext() == QXmlStreamReader::StartElement) {
        attributes += static_cast<size_t>(reader.attributes().size());
      }
    }
    benchmark::DoNotOptimize(attributes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_XmlTokens)->Unit(benchmark::kMillisecond);

const bool kCompared = [] {
  kes::bench::CompareAfterRun({"BM_ReadMetastockMaster", "reading a 255-record MASTER into lines"},
                              {"BM_ReadMasterBytes", "reading the file's bytes"});
  kes::bench::CompareAfterRun({"BM_ReadCandleReply", "reading 1 MB of candles into bars"},
                              {"BM_XmlTokens", "the XML reader passing over the same bytes"});
  return true;
}();

}  // namespace
