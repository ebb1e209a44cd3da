// Straight encoders for the opaque 32-bit pictures the canvases draw (QImage::Format_RGB32):
// rows are converted and written in blocks of about 64 KB as they are encoded, with no copy
// of the whole picture and no growing buffer. Each returns why it failed (the device's
// reason, or the encoder's), empty on success; what was written before a failure stays in
// the device: write into a QSaveFile and commit only on success.
#pragma once

#include <QImage>
#include <QString>

class QIODevice;

namespace kes {

// A Windows bitmap of 24 bits per pixel, byte for byte what Qt's BMP writer makes of the
// picture: the 14-byte file header and the 40-byte information header (the resolution from
// the picture's dots per metre), then the rows bottom-up as blue, green, red, each padded with
// zeros to a multiple of 4 bytes. Only for Format_RGB32.
QString WriteBmp24(const QImage& rgb32, QIODevice& device);

// True when WritePngRgb writes the picture as Qt's PNG writer would, apart from the
// compression: a Format_RGB32 picture without a colour space or text entries whose
// resolution is positive.
bool PngRgbFits(const QImage& image);

// A PNG of 8-bit RGB: IHDR, pHYs (the picture's dots per metre), the rows unfiltered in IDAT
// chunks compressed by zlib at its fastest level, IEND. Only for pictures PngRgbFits takes.
QString WritePngRgb(const QImage& rgb32, QIODevice& device);

}  // namespace kes
