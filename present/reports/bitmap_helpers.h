// Small routines on pictures (QImage in place of the original platform's bitmaps).
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace kes {

// Width and height become 0.
void ClearBitmap(QImage& bitmap);
// Fewer than 10 pixels.
bool IsBitmapTiny(const QImage& bitmap);
// No pixels at all.
bool IsBitmapEmpty(const QImage& bitmap);

// Stretches the whole bitmap into rect of image.
void CopyBitmapToImage(QImage& image, const QImage& bitmap, const QRect& rect);
// The bitmap becomes the part rect of image.
void CopyImageToBitmap(const QImage& image, QImage& bitmap, const QRect& rect);
// The graphic is scaled to the rectangle's width and height.
void SizeGraphicToRect(const QRect& rect, QImage& graphic);

// Fills the whole bitmap white and writes the text in black at the size (points), centred:
// each offset (bitmap size - text size) / 2, at least 0. Nothing for an empty bitmap.
void DrawCenteredText(QImage& bitmap, const QString& text, int fontSize);

}  // namespace kes
