#include "platform/picture/gif_palette.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kes {
namespace {

constexpr int kMaxColors = 256;
constexpr int kCubeLevels = 6;  // 0, 51, ..., 255 per channel: 216 colours

// Pixel counts per colour, alpha forced to opaque.
std::unordered_map<QRgb, uint64_t> CountColors(const QImage& rgb) {
  std::unordered_map<QRgb, uint64_t> counts;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // Drawings come in runs of one colour: count a run with one lookup.
    int x = 0;
    while (x < rgb.width()) {
      const QRgb c = row[x];
      int end = x + 1;
      while (end < rgb.width() && row[end] == c) ++end;
      counts[c | 0xFF000000u] += static_cast<uint64_t>(end - x);
      x = end;
    }
  }
  return counts;
}

// Colours by falling pixel count; equal counts by value, so the table is reproducible.
std::vector<QRgb> ByFrequency(const std::unordered_map<QRgb, uint64_t>& counts) {
  std::vector<std::pair<QRgb, uint64_t>> v(counts.begin(), counts.end());
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::vector<QRgb> colors;
  colors.reserve(v.size());
  for (const auto& [c, n] : v) colors.push_back(c);
  return colors;
}

// The most frequent colours first, then the colour cube for everything else; the cube's
// colours that are among the frequent ones are not repeated.
QList<QRgb> QuantisedTable(const std::vector<QRgb>& byFrequency) {
  constexpr int step = 255 / (kCubeLevels - 1);
  std::unordered_set<QRgb> cube;
  for (int r = 0; r < kCubeLevels; ++r) {
    for (int g = 0; g < kCubeLevels; ++g) {
      for (int b = 0; b < kCubeLevels; ++b) cube.insert(qRgb(r * step, g * step, b * step));
    }
  }
  QList<QRgb> table;
  for (const QRgb c : byFrequency) {
    if (table.size() + static_cast<qsizetype>(cube.size()) == kMaxColors) break;
    table.push_back(c);
    cube.erase(c);
  }
  std::vector<QRgb> rest(cube.begin(), cube.end());
  std::sort(rest.begin(), rest.end());
  table.append(QList<QRgb>(rest.begin(), rest.end()));
  return table;
}

}  // namespace

int GifPaletteSize(int colors) {
  int size = 2;
  while (size < colors && size < kMaxColors) size *= 2;
  return size;
}

QImage ToGifIndexed(const QImage& image) {
  if (image.isNull()) return {};
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const std::vector<QRgb> colors = ByFrequency(CountColors(rgb));
  QList<QRgb> table;
  if (colors.size() <= kMaxColors) {
    table = QList<QRgb>(colors.begin(), colors.end());
  } else {
    table = QuantisedTable(colors);
  }
  // Qt maps each colour to its nearest table entry, so exact colours map to themselves.
  QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8, table);
  table.resize(GifPaletteSize(static_cast<int>(table.size())), qRgb(0, 0, 0));
  indexed.setColorTable(table);
  indexed.setDotsPerMeterX(image.dotsPerMeterX());
  indexed.setDotsPerMeterY(image.dotsPerMeterY());
  return indexed;
}

}  // namespace kes
