#include "platform/picture/raster_writers.h"

#include <zlib.h>

#include <QColorSpace>
#include <QIODevice>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture/block_writer.h"

namespace kes {
namespace {

void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, v);
  PutLe16(p + 2, v >> 16);
}
void PutBe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// One PNG chunk: length, type, data, CRC of type and data.
void PngChunk(BlockWriter& out, const char (&type)[5], const uint8_t* data, uint32_t n) {
  uint8_t head[8];
  PutBe32(head, n);
  for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<uint8_t>(type[i]);
  out.Append(head, 8);
  if (n > 0) out.Append(data, n);
  uLong crc = crc32(0, head + 4, 4);
  if (n > 0) crc = crc32(crc, data, n);
  uint8_t tail[4];
  PutBe32(tail, static_cast<uint32_t>(crc));
  out.Append(tail, 4);
}

// A row of n pixels as three bytes each: the low three bytes of bytesOf(pixel), lowest
// first. Four pixels go as three 32-bit words.
template <class BytesOf>
void ThreeBytesEach(const QRgb* src, int n, uint8_t* out, BytesOf bytesOf) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 4 <= n; x += 4, out += 12) {
      const uint32_t a = bytesOf(src[x]), b = bytesOf(src[x + 1]), c = bytesOf(src[x + 2]),
                     d = bytesOf(src[x + 3]);
      const uint32_t words[3] = {(a & 0xFFFFFFu) | b << 24, ((b >> 8) & 0xFFFFu) | c << 16,
                                 ((c >> 16) & 0xFFu) | d << 8};
      std::memcpy(out, words, 12);
    }
  }
  for (; x < n; ++x, out += 3) {
    const uint32_t v = bytesOf(src[x]);
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
  }
}

struct DeflateEnd {
  void operator()(z_stream* z) const { deflateEnd(z); }
};

}  // namespace

QString WriteBmp24(const QImage& rgb32, QIODevice& device) {
  if (rgb32.format() != QImage::Format_RGB32 || rgb32.isNull()) {
    return QStringLiteral("not an opaque 32-bit picture");
  }
  const int w = rgb32.width(), h = rgb32.height();
  const uint64_t rowBytes = (uint64_t{3} * w + 3) / 4 * 4;
  const uint64_t imageBytes = rowBytes * h;
  if (imageBytes + 54 > UINT32_MAX) return QStringLiteral("the picture is too large for a bitmap");

  BlockWriter out(device);
  uint8_t* head = out.Grow(54);
  head[0] = 'B';
  head[1] = 'M';
  PutLe32(head + 2, static_cast<uint32_t>(54 + imageBytes));  // file size
  PutLe32(head + 6, 0);                                       // reserved
  PutLe32(head + 10, 54);                                     // offset of the rows
  PutLe32(head + 14, 40);                                     // information header size
  PutLe32(head + 18, static_cast<uint32_t>(w));
  PutLe32(head + 22, static_cast<uint32_t>(h));  // positive: bottom-up
  PutLe16(head + 26, 1);                         // planes
  PutLe16(head + 28, 24);                        // bits per pixel
  PutLe32(head + 30, 0);                         // no compression
  PutLe32(head + 34, static_cast<uint32_t>(imageBytes));
  PutLe32(head + 38, static_cast<uint32_t>(rgb32.dotsPerMeterX()));
  PutLe32(head + 42, static_cast<uint32_t>(rgb32.dotsPerMeterY()));
  PutLe32(head + 46, 0);  // colours used
  PutLe32(head + 50, 0);  // colours important
  for (int y = h - 1; y >= 0; --y) {
    const auto* src = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
    uint8_t* row = out.Grow(rowBytes);
    // A pixel's low three bytes are blue, green and red.
    ThreeBytesEach(src, w, row, [](QRgb c) { return c; });
    for (uint64_t pad = uint64_t{3} * w; pad < rowBytes; ++pad) row[pad] = 0;
  }
  return out.Flush();
}

bool PngRgbFits(const QImage& image) {
  return image.format() == QImage::Format_RGB32 && !image.isNull() &&
         !image.colorSpace().isValid() && image.textKeys().isEmpty() && image.dotsPerMeterX() > 0 &&
         image.dotsPerMeterY() > 0;
}

QString WritePngRgb(const QImage& rgb32, QIODevice& device) {
  if (!PngRgbFits(rgb32)) return QStringLiteral("not a picture for the plain PNG writer");
  const int w = rgb32.width(), h = rgb32.height();
  // PNG limits both sides to 2^31 - 1; a QImage row of 3 x width bytes fits an int.
  BlockWriter out(device);
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.Append(kSignature, 8);
  uint8_t ihdr[13];
  PutBe32(ihdr, static_cast<uint32_t>(w));
  PutBe32(ihdr + 4, static_cast<uint32_t>(h));
  ihdr[8] = 8;   // bits per sample
  ihdr[9] = 2;   // RGB
  ihdr[10] = 0;  // deflate
  ihdr[11] = 0;  // the adaptive filter set
  ihdr[12] = 0;  // not interlaced
  PngChunk(out, "IHDR", ihdr, sizeof ihdr);
  uint8_t phys[9];
  PutBe32(phys, static_cast<uint32_t>(rgb32.dotsPerMeterX()));
  PutBe32(phys + 4, static_cast<uint32_t>(rgb32.dotsPerMeterY()));
  phys[8] = 1;  // per metre
  PngChunk(out, "pHYs", phys, sizeof phys);

  z_stream z{};
  // Matches of runs only: drawings are mostly runs of one colour, and over their unfiltered
  // rows this deflates a third faster than the fastest level's general matching, for files
  // about a tenth larger.
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, 8, Z_RLE) != Z_OK) {
    return QStringLiteral("zlib cannot start");
  }
  const std::unique_ptr<z_stream, DeflateEnd> end(&z);
  std::vector<uint8_t> row(1 + size_t{3} * w);  // filter byte 0: the row as it stands
  std::vector<uint8_t> idat(BlockWriter::kBlock);
  // Compresses what was handed in; with Z_FINISH also the rest, up to the stream's end.
  const auto compress = [&](int flush) {
    for (;;) {
      z.next_out = idat.data();
      z.avail_out = static_cast<uInt>(idat.size());
      const int r = deflate(&z, flush);
      if (r == Z_STREAM_ERROR) return false;
      const auto n = static_cast<uint32_t>(idat.size() - z.avail_out);
      if (n > 0) PngChunk(out, "IDAT", idat.data(), n);
      if (flush == Z_FINISH ? r == Z_STREAM_END : z.avail_out != 0) return true;
    }
  };
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
    ThreeBytesEach(src, w, row.data() + 1, [](QRgb c) {
      return static_cast<uint32_t>(qRed(c)) | static_cast<uint32_t>(qGreen(c)) << 8 |
             static_cast<uint32_t>(qBlue(c)) << 16;
    });
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    if (!compress(Z_NO_FLUSH)) return QStringLiteral("zlib failed");
  }
  if (!compress(Z_FINISH)) return QStringLiteral("zlib failed");
  PngChunk(out, "IEND", nullptr, 0);
  return out.Flush();
}

}  // namespace kes
