// The row deflater against zlib's own decoder: the stream inflates to exactly the rows given,
// each after its filter byte 0, for rows of literals only, of matches only, of both, over
// several blocks, and on both sides of the width where a row back leaves deflate's window.
#include "platform/picture/row_deflater.h"

#include <zlib.h>

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace kes {
namespace {

using TPixelOf = std::function<uint32_t(int x, int y)>;  // 0xRRGGBB

struct TRows {
  QByteArray raw;     // what the stream must inflate to
  QByteArray stream;  // what the deflater wrote
};

TRows Deflate(int w, int h, const TPixelOf& pixel) {
  TRows rows;
  RowDeflater deflater(w, [&](const uint8_t* bytes, size_t n) {
    EXPECT_GT(n, 0u);
    rows.stream.append(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(n));
  });
  for (int y = 0; y < h; ++y) {
    uint8_t* row = deflater.NextRow();
    rows.raw.append('\0');
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pixel(x, y);
      const char rgb[3] = {static_cast<char>(c >> 16), static_cast<char>(c >> 8),
                           static_cast<char>(c)};
      std::memcpy(row + 3 * x, rgb, 3);
      rows.raw.append(rgb, 3);
    }
    deflater.PutRow();
  }
  deflater.Finish();
  return rows;
}

// zlib's decoder, which also checks the header and the checksum.
QByteArray Inflate(const QByteArray& stream, qsizetype expected) {
  QByteArray out(expected + 1, '\0');  // room for one byte too many
  uLongf n = static_cast<uLongf>(out.size());
  const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &n,
                                reinterpret_cast<const Bytef*>(stream.constData()),
                                static_cast<uLong>(stream.size()));
  EXPECT_EQ(result, Z_OK);
  out.resize(static_cast<qsizetype>(n));
  return out;
}

uint32_t PixelNoise(int x, int y) {
  uint32_t v = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  v ^= v >> 13;
  return (v * 2246822519u) >> 8;
}

TEST(RowDeflater, StreamInflatesToTheRowsGiven) {
  const struct {
    const char* name;
    int w, h;
    TPixelOf pixel;
  } cases[] = {
      {"one pixel", 1, 1, [](int, int) { return 0x123456u; }},
      {"noise: literals only, several blocks", 300, 300, PixelNoise},
      {"one colour: runs and rows repeated", 800, 600, [](int, int) { return 0xFFFFFFu; }},
      {"black, the pixel of zero bytes", 40, 3, [](int, int) { return 0u; }},
      {"runs longer than one match", 1000, 2, [](int x, int) { return x < 500 ? 0xFF0000u : 7u; }},
      {"stripes that repeat the row above in part", 257, 90,
       [](int x, int y) { return (x / 7 + y / 5) % 3 == 0 ? 0x00FF00u : PixelNoise(x, y); }},
      {"grey levels: equal channels", 64, 64,
       [](int x, int y) { return 0x010101u * ((x * y) & 255); }},
      {"a row back just inside the window", 10922, 3,
       [](int x, int) { return x % 5 == 0 ? 1u : 2u; }},
      {"a row back just outside it", 10923, 3, [](int x, int) { return x % 5 == 0 ? 1u : 2u; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRows rows = Deflate(c.w, c.h, c.pixel);
    ASSERT_EQ(rows.stream.left(2), QByteArray("\x78\x01", 2));
    EXPECT_EQ(Inflate(rows.stream, rows.raw.size()), rows.raw);
  }
}

TEST(RowDeflater, DrawingsShrinkAndNoiseStaysNearItsSize) {
  // A row of one colour repeating the row above: ten matches of a few bits and their
  // distance's ten extra bits each.
  const TRows ground = Deflate(800, 600, [](int, int) { return 0xFFFFFFu; });
  EXPECT_LT(ground.stream.size(), ground.raw.size() / 100);
  // Literals cost about a byte each once their code fits the block.
  const TRows noise = Deflate(200, 200, PixelNoise);
  EXPECT_LT(noise.stream.size(), noise.raw.size() * 101 / 100 + 100);
}

}  // namespace
}  // namespace kes
