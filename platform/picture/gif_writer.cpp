#include "platform/picture/gif_writer.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/picture/block_writer.h"

namespace kes {
namespace {

constexpr int kMaxGifSide = 65535;  // screen and image sizes are 16-bit words

void PutLe16(uint8_t* p, int v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The LZW coder of GIF image data, with the code-size and clearing rules giflib follows, so
// that a picture gives the same bytes as giflib's writer: codes of (root bits + 1) bits that
// widen once the next free code needs the wider size, a clear code first and whenever the
// code after 4094 would be given out, the end code last; the bytes in sub-blocks of at most
// 255 bytes and an empty one closing them.
//
// Strings are found in a table of open addressing keyed by (prefix code, pixel). Drawings are
// mostly runs of one index, and the rows are taken run by run: each code keeps the code that
// extends it by its own last pixel, so that a run steps from code to code without a search,
// and a run over strings of its pixel alone goes at once to the longest such string.
class LzwEncoder {
 public:
  LzwEncoder(int rootBits, BlockWriter& out)
      : rootBits_(rootBits), clear_(1u << rootBits), end_(clear_ + 1), out_(out) {
    out_.Append(static_cast<uint8_t>(rootBits_));
    for (uint32_t c = 0; c < clear_; ++c) last_[c] = static_cast<uint8_t>(c);
    Reset();
    Output(clear_);
  }

  // One row of pixels, taken run by run.
  void PutRow(const uint8_t* pixels, size_t n) {
    size_t i = 0;
    if (!started_) {
      current_ = pixels[0];
      started_ = true;
      i = 1;
    }
    while (i < n) {
      const size_t end = RunEnd(pixels, i, n);
      PutRun(pixels[i], static_cast<uint32_t>(end - i));
      i = end;
    }
  }

  // The last string, the end code  // The last string, the end code and the rest of the bits; then
  // the closing sub-block.
  void Finish() {
    Output(current_);
    Output(end_);
    while (bitCount_ > 0) {
      PutByte(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      bitCount_ -= 8;
    }
    if (block_[0] != 0) out_.Append(block_.data(), size_t{block_[0]} + 1);
    out_.Append(uint8_t{0});
  }

 private:
  static constexpr int kCodeBits = 12;
  static constexpr uint32_t kCodeMask = (1u << kCodeBits) - 1;
  static constexpr uint32_t kLastCode = 4095;  // the table is cleared before it is given out
  static constexpr int kSlotBits = 13;         // at most 3838 strings: under half full
  static constexpr uint32_t kSlots = 1u << kSlotBits;
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;  // the key of code 4095's string: never made

  // Where the run of pixels[i] ends: eight pixels compared at a time.
  static size_t RunEnd(const uint8_t* pixels, size_t i, size_t n) {
    const uint8_t pixel = pixels[i];
    const uint64_t all = pixel * 0x0101010101010101u;
    size_t j = i + 1;
    for (; j + 8 <= n; j += 8) {
      uint64_t word;
      std::memcpy(&word, pixels + j, 8);
      if (const uint64_t differ = word ^ all; differ != 0) {
        return j + static_cast<size_t>(std::countr_zero(differ) / 8);  // little-endian order
      }
    }
    while (j < n && pixels[j] == pixel) ++j;
    return j;
  }

  // n pixels of one index.
  void PutRun(uint8_t pixel, uint32_t n) {
    uint32_t cur = current_;
    while (n > 0) {
      if (last_[cur] == pixel) {
        if (const uint32_t k = pure_[cur]; k != 0) {
          // A string of this pixel alone: the longest such string in the table takes as much
          // of the run as it can at once.
          const std::vector<uint16_t>& chain = chain_[pixel];
          const auto steps = std::min<uint32_t>(n, static_cast<uint32_t>(chain.size()) - k);
          cur = chain[k - 1 + steps];
          n -= steps;
          if (n == 0) break;
        } else if (same_[cur] != 0) {
          cur = same_[cur];
          --n;
          continue;
        }
      }
      const uint32_t key = cur << 8 | pixel;
      uint32_t slot = Hash(key);
      for (;;) {
        const uint32_t entry = slots_[slot];
        if (entry >> kCodeBits == key || entry == kEmpty) break;
        slot = (slot + 1) & (kSlots - 1);
      }
      if (slots_[slot] != kEmpty) {
        cur = slots_[slot] & kCodeMask;
        --n;
        continue;
      }
      Output(cur);
      if (next_ >= kLastCode) {
        Output(clear_);
        Reset();
      } else {
        slots_[slot] = key << kCodeBits | next_;
        last_[next_] = pixel;
        same_[next_] = 0;
        pure_[next_] = 0;
        if (pixel == last_[cur]) {
          same_[cur] = static_cast<uint16_t>(next_);
          if (pure_[cur] != 0) {
            pure_[next_] = static_cast<uint16_t>(pure_[cur] + 1);
            chain_[pixel].push_back(static_cast<uint16_t>(next_));
          }
        }
        ++next_;
      }
      cur = pixel;
      --n;
    }
    current_ = cur;
  }

  static uint32_t Hash(uint32_t key) { return (key * 0x9E3779B1u) >> (32 - kSlotBits); }

  void Reset() {
    slots_.fill(kEmpty);
    same_.fill(0);
    for (uint32_t c = 0; c < clear_; ++c) {
      pure_[c] = 1;
      chain_[c].assign(1, static_cast<uint16_t>(c));
    }
    next_ = end_ + 1;
    width_ = rootBits_ + 1;
    widthLimit_ = 1u << width_;
  }

  void Output(uint32_t code) {
    bits_ |= uint64_t{code} << bitCount_;
    bitCount_ += width_;
    while (bitCount_ >= 8) {
      PutByte(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      bitCount_ -= 8;
    }
    if (next_ >= widthLimit_) widthLimit_ = 1u << ++width_;
  }

  void PutByte(uint8_t byte) {
    if (block_[0] == 255) {
      out_.Append(block_.data(), block_.size());
      block_[0] = 0;
    }
    block_[++block_[0]] = byte;
  }

  const int rootBits_;
  const uint32_t clear_, end_;
  BlockWriter& out_;
  std::array<uint32_t, kSlots> slots_;        // key << 12 | code
  std::array<uint8_t, kLastCode + 1> last_;   // each code's last pixel
  std::array<uint16_t, kLastCode + 1> same_;  // the code extending it by that pixel, or 0
  // Strings of one pixel repeated: their length for each code (0 for other strings), and for
  // each pixel the codes of 1, 2, ... times it.
  std::array<uint16_t, kLastCode + 1> pure_;
  std::array<std::vector<uint16_t>, 256> chain_;
  uint32_t next_ = 0;        // the next free code
  int width_ = 0;            // bits per code
  uint32_t widthLimit_ = 0;  // 1 << width_
  uint64_t bits_ = 0;        // bits not yet written, lowest first
  int bitCount_ = 0;
  std::array<uint8_t, 256> block_{};  // the sub-block being filled: its length, then its bytes
  bool started_ = false;
  uint32_t current_ = 0;  // the code of the string matched so far
};

bool IsGifTableSize(qsizetype n) {
  return n >= 2 && n <= 256 && (n & (n - 1)) == 0;
}

}  // namespace

QString WriteGif(const QImage& indexed, QIODevice& device) {
  const int w = indexed.width();
  const int h = indexed.height();
  if (indexed.format() != QImage::Format_Indexed8 || !IsGifTableSize(indexed.colorCount())) {
    return QStringLiteral("not an indexed picture with 2, 4, ..., 256 colours");
  }
  if (w < 1 || h < 1) return QStringLiteral("the picture is empty");
  if (w > kMaxGifSide || h > kMaxGifSide) {
    return QStringLiteral("a GIF picture is at most %1 pixels wide and high").arg(kMaxGifSide);
  }
  const int colors = indexed.colorCount();
  const int tableBits = std::countr_zero(static_cast<unsigned>(colors));

  BlockWriter out(device);
  // The header and the logical screen: the global colour table, 8 bits of colour resolution,
  // background index 0, no aspect ratio.
  uint8_t* screen = out.Grow(13);
  std::copy_n("GIF87a", 6, screen);
  PutLe16(screen + 6, w);
  PutLe16(screen + 8, h);
  screen[10] = static_cast<uint8_t>(0x80 | (8 - 1) << 4 | (tableBits - 1));
  screen[11] = 0;
  screen[12] = 0;
  uint8_t* table = out.Grow(size_t{3} * colors);
  for (int i = 0; i < colors; ++i) {
    const QRgb c = indexed.color(i);
    table[3 * i] = static_cast<uint8_t>(qRed(c));
    table[3 * i + 1] = static_cast<uint8_t>(qGreen(c));
    table[3 * i + 2] = static_cast<uint8_t>(qBlue(c));
  }
  // The one image: the whole screen, no local colour table, not interlaced.
  uint8_t* image = out.Grow(10);
  image[0] = ',';
  PutLe16(image + 1, 0);
  PutLe16(image + 3, 0);
  PutLe16(image + 5, w);
  PutLe16(image + 7, h);
  image[9] = 0;

  // About 30 KB: not for the stack.
  const auto lzw = std::make_unique<LzwEncoder>(std::max(tableBits, 2), out);
  for (int y = 0; y < h; ++y) lzw->PutRow(indexed.constScanLine(y), static_cast<size_t>(w));
  lzw->Finish();
  out.Append(uint8_t{';'});

  const QString error = out.Flush();
  if (!error.isEmpty()) return QStringLiteral("Failed to write to given file: ") + error;
  return {};
}

}  // namespace kes
