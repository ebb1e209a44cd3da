// Saving a picture as a GIF, BMP or PNG file in one step: the bytes go to a temporary file
// beside the target, which takes the target's name only after the last byte was written and
// the file closed. A failed save leaves an existing file whole and no half file behind.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

namespace kes {

enum TPictureFormat : uint8_t { pfGif, pfBmp, pfPng };

// Saves the picture under `file` exactly as named (no extension is added). GIF goes
// through ToGifIndexed and WriteGif; BMP is written opaque at 24 bits per pixel; PNG keeps the
// picture's own format. Returns the error text, empty on success:
// - the folder does not exist: "SaveBmpAsGIF error. \n\rPath «<folder>» not found"
//   (SaveBmpAsBMP, SaveBmpAsPNG for the other formats); nothing is written;
// - the folder vanished while writing: "Path <folder> does not exist";
// - any other failure: "Cannot save <w>x<h> GIF to <file><br>" + the reason (BMP, PNG).
QString SavePictureFile(const QImage& image, const QString& file, TPictureFormat format);

}  // namespace kes
