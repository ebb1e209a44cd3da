#include "platform/picture/gif_writer.h"

#include <gif_lib.h>

#include <QIODevice>
#include <memory>
#include <vector>

namespace kes {
namespace {

constexpr int kMaxGifSide = 65535;  // screen and image sizes are 16-bit words

struct WriteTarget {
  QIODevice* device;
  bool failed = false;
};

// giflib's output callback. It ignores a short write of the trailer, so a failure is also
// remembered here.
int WriteToDevice(GifFileType* gif, const GifByteType* data, int length) {
  auto* target = static_cast<WriteTarget*>(gif->UserData);
  const qint64 n = target->device->write(reinterpret_cast<const char*>(data), length);
  if (n != length) {
    target->failed = true;
    return n < 0 ? 0 : static_cast<int>(n);
  }
  return length;
}

struct ColorMapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMapPtr = std::unique_ptr<ColorMapObject, ColorMapDeleter>;

ColorMapPtr MakeColorMap(const QList<QRgb>& table) {
  std::vector<GifColorType> colors;
  colors.reserve(table.size());
  for (const QRgb c : table) {
    colors.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                      static_cast<GifByteType>(qBlue(c))});
  }
  return ColorMapPtr(GifMakeMapObject(static_cast<int>(colors.size()), colors.data()));
}

QString GifError(int code) {
  const char* text = GifErrorString(code);
  return text ? QString::fromUtf8(text) : QStringLiteral("GIF error %1").arg(code);
}

bool IsGifTableSize(qsizetype n) {
  return n >= 2 && n <= 256 && (n & (n - 1)) == 0;
}

}  // namespace

QString WriteGif(const QImage& indexed, QIODevice& device) {
  const int w = indexed.width();
  const int h = indexed.height();
  if (indexed.format() != QImage::Format_Indexed8 || !IsGifTableSize(indexed.colorCount())) {
    return QStringLiteral("not an indexed picture with 2, 4, ..., 256 colours");
  }
  if (w < 1 || h < 1) return QStringLiteral("the picture is empty");
  if (w > kMaxGifSide || h > kMaxGifSide) {
    return QStringLiteral("a GIF picture is at most %1 pixels wide and high").arg(kMaxGifSide);
  }
  const ColorMapPtr map = MakeColorMap(indexed.colorTable());
  if (!map) return GifError(E_GIF_ERR_NOT_ENOUGH_MEM);

  WriteTarget target{&device};
  int error = E_GIF_SUCCEEDED;
  GifFileType* gif = EGifOpen(&target, WriteToDevice, &error);
  if (!gif) return GifError(error);

  // giflib masks the line in place, so each row goes through a buffer of our own.
  std::vector<GifPixelType> line(static_cast<size_t>(w));
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map.get()) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < h; ++y) {
    const uchar* row = indexed.constScanLine(y);
    line.assign(row, row + w);
    ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
  }
  const int stepError = ok ? E_GIF_SUCCEEDED : gif->Error;
  // Frees the handle whether or not it succeeds; our colour map was copied and stays ours.
  int closeError = E_GIF_SUCCEEDED;
  const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;

  if (target.failed) {
    return GifError(E_GIF_ERR_WRITE_FAILED) + QStringLiteral(": ") + device.errorString();
  }
  if (!ok) return GifError(stepError);
  if (!closed) return GifError(closeError);
  return {};
}

}  // namespace kes
