// The main window's picture: shown at its own size, and fitted to the box for the views that
// fill it.
#include <gtest/gtest.h>

#include "app/picture_box.h"

namespace kes {
namespace {

TEST(PictureBox, TheBoxTakesThePicturesSizeAndFittingGivesThePictureTheBoxs) {
  TPictureBox box;
  QImage wide(640, 200, QImage::Format_RGB32);
  wide.fill(Qt::black);
  box.SetPicture(wide);
  EXPECT_EQ(box.size(), QSize(640, 200));

  box.resize(300, 250);
  FitImageGraphic(box);
  EXPECT_EQ(box.Picture().size(), QSize(300, 250));
  EXPECT_EQ(box.Picture().pixel(10, 10), QColor(Qt::white).rgb());

  box.resize(0, 40);
  FitImageGraphic(box);
  EXPECT_TRUE(box.Picture().isNull());

  // A picture drawn at a device pixel ratio of 2 is shown at its logical size, unscaled:
  // each of its device pixels is one of the window's.
  QImage sharp(400, 160, QImage::Format_RGB32);
  sharp.setDevicePixelRatio(2);
  sharp.fill(Qt::white);
  sharp.setPixel(1, 1, qRgb(255, 0, 0));
  box.SetPicture(sharp);
  EXPECT_EQ(box.size(), QSize(200, 80));
  EXPECT_EQ(box.PictureSize(), QSize(200, 80));
  QImage shown(400, 160, QImage::Format_RGB32);
  shown.setDevicePixelRatio(2);
  box.render(&shown);
  EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace kes
