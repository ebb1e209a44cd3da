// A GIF read back with giflib's own decoder (DGifSlurp), independent of our writer's path.
#pragma once

#include <QImage>
#include <QString>

namespace kes::test {

struct DecodedGif {
  QString error;  // empty when the file decoded
  int screenWidth = 0;
  int screenHeight = 0;
  int imageCount = 0;
  int colorCount = 0;  // entries of the colour table the first image uses
  QImage pixels;       // the first image, Format_RGB32
};

DecodedGif DecodeGif(const QString& path);

}  // namespace kes::test
