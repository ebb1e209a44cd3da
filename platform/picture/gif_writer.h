// GIF encoding: one image, no extensions (GIF87a), the global colour table of the indexed
// picture, the pixels LZW-coded as they are read, byte for byte what giflib's writer makes.
#pragma once

#include <QImage>
#include <QString>

class QIODevice;

namespace kes {

// Writes `indexed` (ToGifIndexed's form: Format_Indexed8 with 2, 4, ..., 256 colours) as a
// GIF stream into an open device. Returns why it failed ("Failed to write to given file: "
// and the device's own reason when a write failed), empty on success. What was written before a
// failure stays in the device: write into a QSaveFile and commit only on success.
QString WriteGif(const QImage& indexed, QIODevice& device);

}  // namespace kes
