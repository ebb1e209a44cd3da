// Pictures in the report document: inserting picture files at the cursor, and the RTF form
// in which a saved report keeps them.
//
// A picture lives in the document as an image resource (QTextDocument::addResource), so
// the view no longer needs the file. Its image format carries the size in twips that a
// saved report writes back as "{\pict\pngblip\picwN\pichN\picwgoalN\pichgoalN <hex>}".
#pragma once

#include <QImage>
#include <QTextFormat>
#include <string>

#include "core/model/chart/picture_props.h"

class QTextCursor;

namespace kes {

// Properties of a picture's QTextImageFormat: its size in twips (1/1440 inch).
inline constexpr int kPictureTwipsWidth = QTextFormat::UserProperty + 1;
inline constexpr int kPictureTwipsHeight = QTextFormat::UserProperty + 2;

// Inserts the pictures in order at the cursor, each at the size of its rectangle (screen
// pixels at 96 dpi; 1 pixel = 15 twips). A file that no image reader can read stops the
// insertion: the result is "No matching object found for\r" + the file name, and the
// pictures after it are skipped. Empty when all were inserted.
std::string InsertPictures(QTextCursor& cursor, const TAPictureProps& pictures);

// Puts the picture at the cursor, in place of its selection, shown at width x height screen
// pixels (96 dpi): an image resource of a name of its own and an image of it, with its size
// in twips. Nothing for a null picture or a cursor without a document.
void InsertPictureAt(QTextCursor& cursor, const QImage& picture, int width, int height);

// The picture as an RTF group: PNG bytes in hexadecimal, the pixel size and the size to show
// in twips. Empty for a null picture.
std::string RTFPicture(const QImage& picture, int twipsWidth, int twipsHeight);

}  // namespace kes
