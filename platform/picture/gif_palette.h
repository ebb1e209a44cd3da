// The indexed form a GIF holds: one byte per pixel and a colour table of 2, 4, ..., 256
// entries. Pictures of at most 256 colours keep every colour exactly (gauges, placards,
// pictures drawn without antialiasing). Antialiased drawings have hundreds of colours: they
// keep their most frequent colours exactly (background, text, the line colours) and map the
// rest, mostly edge shades, to the nearest of those or of a 6 x 6 x 6 colour cube.
#pragma once

#include <QImage>

namespace kes {

// Entries of the colour table of a GIF that holds `colors` colours: the power of two
// 2..256 at or above it (GIF colour tables have 2^n entries).
int GifPaletteSize(int colors);

// The picture as Format_Indexed8 with a colour table of GifPaletteSize entries, the most
// frequent colour first (GIF's background index 0) and black filling the unused entries.
// Alpha is dropped. A null picture gives a null picture.
QImage ToGifIndexed(const QImage& image);

}  // namespace kes
