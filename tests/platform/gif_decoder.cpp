#include "tests/platform/gif_decoder.h"

#include <gif_lib.h>

namespace kes::test {

DecodedGif DecodeGif(const QString& path) {
  DecodedGif out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
  if (!gif) {
    out.error = QString::fromUtf8(GifErrorString(error));
    return out;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    out.error = QString::fromUtf8(GifErrorString(gif->Error));
  } else {
    out.screenWidth = gif->SWidth;
    out.screenHeight = gif->SHeight;
    out.imageCount = gif->ImageCount;
    if (gif->ImageCount > 0) {
      const SavedImage& image = gif->SavedImages[0];
      const ColorMapObject* map =
          image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
      const int w = image.ImageDesc.Width;
      const int h = image.ImageDesc.Height;
      if (!map) {
        out.error = "no colour table";
      } else {
        out.colorCount = map->ColorCount;
        out.pixels = QImage(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h && out.error.isEmpty(); ++y) {
          for (int x = 0; x < w; ++x) {
            const int index = image.RasterBits[y * w + x];
            if (index >= map->ColorCount) {
              out.error = "colour index outside the table";
              break;
            }
            const GifColorType c = map->Colors[index];
            out.pixels.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
          }
        }
      }
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

}  // namespace kes::test
