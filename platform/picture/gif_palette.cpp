#include "platform/picture/gif_palette.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kes {
namespace {

constexpr int kMaxColors = 256;
constexpr int kCubeLevels = 6;  // 0, 51, ..., 255 per channel: 216 colours

// The picture as runs of one colour, each colour numbered in order of first appearance, with
// its pixel count; alpha forced to opaque. Drawings come in runs of one colour, and the
// colours are found in a table of open addressing: one lookup per run.
class TColourRuns {
 public:
  struct TRun {
    uint32_t Id;
    uint32_t Length;
  };

  explicit TColourRuns(const QImage& rgb) {
    const int w = rgb.width(), h = rgb.height();
    Grow(1024);
    rowStart_.reserve(static_cast<size_t>(h) + 1);
    // A drawing's runs average a few pixels or more.
    runs_.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) / 4);
    for (int y = 0; y < h; ++y) {
      rowStart_.push_back(runs_.size());
      const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      int x = 0;
      while (x < w) {
        const QRgb c = row[x];
        int end = x + 1;
        // Two pixels compared at a time, then the last one.
        const uint64_t pair = uint64_t{c} << 32 | c;
        for (uint64_t two; end + 2 <= w; end += 2) {
          std::memcpy(&two, row + end, 8);
          if (two != pair) break;
        }
        if (end < w && row[end] == c) ++end;
        const uint32_t id = IdOf(c | 0xFF000000u);
        counts_[id] += static_cast<uint64_t>(end - x);
        runs_.push_back({id, static_cast<uint32_t>(end - x)});
        x = end;
      }
    }
    rowStart_.push_back(runs_.size());
  }

  const std::vector<QRgb>& Colours() const { return colours_; }
  const std::vector<uint64_t>& Counts() const { return counts_; }
  // The runs of row y.
  std::span<const TRun> Row(int y) const {
    const auto y0 = static_cast<size_t>(y);
    return std::span(runs_).subspan(rowStart_[y0], rowStart_[y0 + 1] - rowStart_[y0]);
  }

 private:
  static constexpr uint32_t kEmpty = 0;  // no opaque colour is 0

  static size_t Hash(QRgb c, int shift) { return (c * 0x9E3779B1u) >> shift; }

  uint32_t IdOf(QRgb c) {
    size_t slot = Hash(c, shift_);
    for (;;) {
      if (keys_[slot] == c) return ids_[slot];
      if (keys_[slot] == kEmpty) break;
      slot = (slot + 1) & (keys_.size() - 1);
    }
    const auto id = static_cast<uint32_t>(colours_.size());
    keys_[slot] = c;
    ids_[slot] = id;
    colours_.push_back(c);
    counts_.push_back(0);
    if (2 * colours_.size() > keys_.size()) Grow(2 * keys_.size());
    return id;
  }

  // A table of `size` slots (a power of two) holding the colours found so far.
  void Grow(size_t size) {
    keys_.assign(size, kEmpty);
    ids_.assign(size, 0);
    shift_ = 32 - std::countr_zero(size);
    for (uint32_t id = 0; id < colours_.size(); ++id) {
      size_t slot = Hash(colours_[id], shift_);
      while (keys_[slot] != kEmpty) slot = (slot + 1) & (size - 1);
      keys_[slot] = colours_[id];
      ids_[slot] = id;
    }
  }

  std::vector<QRgb> keys_;
  std::vector<uint32_t> ids_;
  int shift_ = 0;
  std::vector<QRgb> colours_;
  std::vector<uint64_t> counts_;
  std::vector<TRun> runs_;
  std::vector<size_t> rowStart_;
};

// The picture in the colours of table (at most 256), each colour mapped to the entry
// entryOf gives its id.
QImage Indexed(const TColourRuns& runs, QSize size, const QList<QRgb>& table,
               const std::vector<uint8_t>& entryOf) {
  QImage indexed(size, QImage::Format_Indexed8);
  indexed.setColorTable(table);
  for (int y = 0; y < size.height(); ++y) {
    uchar* out = indexed.scanLine(y);
    uchar* const end = out + size.width();
    for (const TColourRuns::TRun& run : runs.Row(y)) {
      const uint8_t entry = entryOf[run.Id];
      if (run.Length <= 8 && end - out >= 8) {
        // Most runs are short: eight bytes at once, the excess overwritten by the next runs.
        const uint64_t eight = entry * 0x0101010101010101u;
        std::memcpy(out, &eight, 8);
      } else {
        std::memset(out, entry, run.Length);
      }
      out += run.Length;
    }
  }
  return indexed;
}

// The colour ids, the first 256 of them by falling pixel count (equal counts by value, so
// the table is reproducible), the rest in no order: no table takes more than 256.
std::vector<uint32_t> ByFrequency(const TColourRuns& runs) {
  const std::vector<QRgb>& colours = runs.Colours();
  const std::vector<uint64_t>& counts = runs.Counts();
  std::vector<uint32_t> ids(colours.size());
  for (uint32_t id = 0; id < ids.size(); ++id) ids[id] = id;
  const auto first =
      ids.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(ids.size(), kMaxColors));
  std::partial_sort(ids.begin(), first, ids.end(), [&](uint32_t a, uint32_t b) {
    return counts[a] != counts[b] ? counts[a] > counts[b] : colours[a] < colours[b];
  });
  return ids;
}

constexpr int kCubeStep = 255 / (kCubeLevels - 1);

// The colour table of a picture of more than 256 colours: the most frequent colours first,
// then the rest of the colour cube, in the order of their values.
struct TQuantisedTable {
  QList<QRgb> Table;
  int Frequent = 0;  // entries before the rest of the cube
};

TQuantisedTable QuantisedTable(const std::vector<QRgb>& byFrequency) {
  std::unordered_set<QRgb> cube;
  for (int r = 0; r < kCubeLevels; ++r) {
    for (int g = 0; g < kCubeLevels; ++g) {
      for (int b = 0; b < kCubeLevels; ++b) {
        cube.insert(qRgb(r * kCubeStep, g * kCubeStep, b * kCubeStep));
      }
    }
  }
  TQuantisedTable q;
  for (const QRgb c : byFrequency) {
    if (q.Table.size() + static_cast<qsizetype>(cube.size()) == kMaxColors) break;
    q.Table.push_back(c);
    cube.erase(c);
  }
  q.Frequent = static_cast<int>(q.Table.size());
  std::vector<QRgb> rest(cube.begin(), cube.end());
  std::sort(rest.begin(), rest.end());
  q.Table.append(QList<QRgb>(rest.begin(), rest.end()));
  return q;
}

// The first of the entries of a quantised table nearest to a colour by the sum of the
// differences of the four channels. The frequent entries are measured one by one (channel by
// channel, in a loop the compiler vectorises); of the cube's colours only the nearest can
// win, and it is found channel by channel: each channel's nearest level, which is unique (no
// whole number lies halfway between two levels). It comes after the frequent entries, so it
// wins only when strictly nearer, unless it is one of them and was measured with them.
class TQuantisedNearest {
 public:
  explicit TQuantisedNearest(const TQuantisedTable& q)
      : frequent_(q.Frequent), measured_((q.Frequent + 7) / 8 * 8) {
    for (int i = 0; i < kMaxColors; ++i) {
      const bool real = i < frequent_;
      r_[i] = real ? qRed(q.Table[i]) : kFar;
      g_[i] = real ? qGreen(q.Table[i]) : kFar;
      b_[i] = real ? qBlue(q.Table[i]) : kFar;
      a_[i] = real ? qAlpha(q.Table[i]) : kFar;
    }
    for (int i = 0; i < static_cast<int>(q.Table.size()); ++i) {
      const QRgb c = q.Table[i];
      if (qRed(c) % kCubeStep == 0 && qGreen(c) % kCubeStep == 0 && qBlue(c) % kCubeStep == 0 &&
          qAlpha(c) == 255) {
        const int cell = CubeCell(qRed(c) / kCubeStep, qGreen(c) / kCubeStep, qBlue(c) / kCubeStep);
        if (cube_[cell] < 0) cube_[cell] = i;
      }
    }
  }

  uint8_t Nearest(QRgb c) const {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c), a = qAlpha(c);
    std::array<int32_t, kMaxColors> d;
    for (int i = 0; i < measured_; ++i) {
      d[i] = std::abs(r_[i] - r) + std::abs(g_[i] - g) + std::abs(b_[i] - b) + std::abs(a_[i] - a);
    }
    int32_t least = kFar;
    for (int i = 0; i < measured_; ++i) least = std::min(least, d[i]);
    int best = 0;
    while (best < frequent_ && d[best] != least) ++best;

    const int lr = Level(r), lg = Level(g), lb = Level(b);
    const int inCube = cube_[CubeCell(lr, lg, lb)];
    const int32_t cubeDistance = std::abs(lr * kCubeStep - r) + std::abs(lg * kCubeStep - g) +
                                 std::abs(lb * kCubeStep - b) + std::abs(255 - a);
    if (inCube >= frequent_ && (best == frequent_ || cubeDistance < least)) best = inCube;
    return static_cast<uint8_t>(best);
  }

 private:
  static constexpr int32_t kFar = 1 << 20;
  static int Level(int channel) { return (channel + kCubeStep / 2) / kCubeStep; }
  static int CubeCell(int r, int g, int b) { return (r * kCubeLevels + g) * kCubeLevels + b; }

  int frequent_;
  int measured_;  // the frequent entries and far ones up to a multiple of 8, for the vector loops
  std::array<int32_t, kMaxColors> r_, g_, b_, a_;
  std::array<int, kCubeLevels* kCubeLevels* kCubeLevels> cube_ = MinusOnes();

  static std::array<int, kCubeLevels * kCubeLevels * kCubeLevels> MinusOnes() {
    std::array<int, kCubeLevels * kCubeLevels * kCubeLevels> a;
    a.fill(-1);
    return a;
  }
};

}  // namespace

int GifPaletteSize(int colors) {
  int size = 2;
  while (size < colors && size < kMaxColors) size *= 2;
  return size;
}

QImage ToGifIndexed(const QImage& image) {
  if (image.isNull()) return {};
  // What the canvases draw is read in place: Qt's conversion copies it even to its own format.
  const QImage converted = image.format() == QImage::Format_RGB32
                               ? QImage()
                               : image.convertToFormat(QImage::Format_RGB32);
  const QImage& rgb = converted.isNull() ? image : converted;
  const TColourRuns runs(rgb);
  const std::vector<uint32_t> byFrequency = ByFrequency(runs);
  const std::vector<QRgb>& colours = runs.Colours();
  QList<QRgb> table;
  std::vector<uint8_t> entryOf(colours.size());
  if (colours.size() <= kMaxColors) {
    // Every colour exactly, in the table's order.
    for (const uint32_t id : byFrequency) {
      entryOf[id] = static_cast<uint8_t>(table.size());
      table.push_back(colours[id]);
    }
  } else {
    std::vector<QRgb> frequent;  // the sorted part of byFrequency
    for (size_t i = 0; i < kMaxColors; ++i) frequent.push_back(colours[byFrequency[i]]);
    const TQuantisedTable quantised = QuantisedTable(frequent);
    table = quantised.Table;
    // Each colour goes to its nearest table entry, so exact colours map to themselves.
    const TQuantisedNearest nearest(quantised);
    for (uint32_t id = 0; id < colours.size(); ++id) entryOf[id] = nearest.Nearest(colours[id]);
  }
  QImage indexed = Indexed(runs, rgb.size(), table, entryOf);
  table.resize(GifPaletteSize(static_cast<int>(table.size())), qRgb(0, 0, 0));
  indexed.setColorTable(table);
  indexed.setDotsPerMeterX(image.dotsPerMeterX());
  indexed.setDotsPerMeterY(image.dotsPerMeterY());
  return indexed;
}

}  // namespace kes
