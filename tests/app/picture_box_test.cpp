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
}

}  // namespace
}  // namespace kes
