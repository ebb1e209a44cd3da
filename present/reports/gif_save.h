// Saving a drawn picture as a GIF file with an error text in place of an exception.
#pragma once

#include <QImage>
#include <QString>

namespace kes {

// Saves the bitmap to `file` in one step (SavePictureFile). Returns the error text, empty on
// success: "SaveBmpAsGIF error. Bmp= nil" without a bitmap; "SaveBmpAsGIF error. \n\rPath
// «<folder>» not found" when the folder does not exist (nothing is written); else the texts
// of SavePictureFile. A bitmap without width or height first becomes, in the caller's hands
// too, a 150 x 30 placard that reads in red "SaveBmpAsGIF: <width>x<height>".
QString SaveBmpAsGIF(const QString& file, QImage* bitmap);

}  // namespace kes
