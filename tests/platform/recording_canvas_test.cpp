// The recording canvas: fixed metrics and every call with its geometry and state.
#include "platform/canvas/recording_canvas.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

TEST(RecordingCanvas, MeasuresEveryCharacterSevenByTwelve) {
  RecordingCanvas canvas;
  EXPECT_EQ(canvas.textExtent("000"), QSize(21, 12));
  EXPECT_EQ(canvas.textExtent(""), QSize(0, 12));
  EXPECT_EQ(canvas.fontAscent(), 10);
  canvas.setFontSize(30);  // fixed whatever the font
  EXPECT_EQ(canvas.textExtent(QString::fromUtf8("80°")), QSize(21, 12));
}

TEST(RecordingCanvas, RecordsTextsWithCellColoursAndBrush) {
  RecordingCanvas canvas;
  canvas.setTextColor(Qt::blue);
  canvas.setBrush(Qt::yellow, bsSolid);
  canvas.setFontBold(true);
  canvas.textOut(10, 20, "12");
  canvas.setBrushStyle(bsClear);
  canvas.rotatedTextOut(50, 60, "Asc", 30);

  const auto texts = canvas.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->rect, QRect(10, 20, 14, 12));
  EXPECT_EQ(texts[0]->textColor, QColor(Qt::blue));
  EXPECT_EQ(texts[0]->brush, (CanvasBrush{Qt::yellow, bsSolid}));
  EXPECT_TRUE(texts[0]->font.bold);
  EXPECT_EQ(texts[1]->brush.style, bsClear);
  EXPECT_DOUBLE_EQ(texts[1]->angle, 30);

  EXPECT_EQ(canvas.textsAt({23, 31}).size(), 1u);  // last pixel of the first cell
  EXPECT_TRUE(canvas.textsAt({24, 20}).empty());   // right edge excluded
  ASSERT_EQ(canvas.textsEqual("Asc").size(), 1u);
  EXPECT_EQ(canvas.textsEqual("Asc")[0]->rect.topLeft(), QPoint(50, 60));
}

TEST(RecordingCanvas, RecordsShapesWithTheirBoxesAndPens) {
  RecordingCanvas canvas;
  canvas.setPen(Qt::red, 3);
  canvas.ellipse(8, 8, 484, 484);
  canvas.setPenWidth(1);
  canvas.ellipse(10, 20, 30, 60);  // not a circle
  canvas.rectangle(1, 2, 11, 22);
  canvas.arc(0, 0, 100, 100, 45, 90);

  const auto circles = canvas.circles();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]->rect, QRect(8, 8, 476, 476));  // width = right - left
  EXPECT_EQ(circles[0]->pen.width, 3);
  EXPECT_EQ(circles[0]->pen.color, QColor(Qt::red));
  EXPECT_EQ(canvas.ofKind(ccEllipse).size(), 2u);
  EXPECT_EQ(canvas.ofKind(ccRectangle).at(0)->rect, RectFromEdges(1, 2, 11, 22));
  const auto arcs = canvas.ofKind(ccArc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_DOUBLE_EQ(arcs[0]->angle, 45);
  EXPECT_DOUBLE_EQ(arcs[0]->span, 90);
}

TEST(RecordingCanvas, FillColourAtAPointIsTheLastFillCoveringIt) {
  RecordingCanvas canvas;
  canvas.fillRect(QRect(0, 0, 200, 200), Qt::gray);
  canvas.fillAnnularSector({100, 100}, 80, 40, 0, 270, Qt::red);     // lower-left quarter
  canvas.fillAnnularSector({100, 100}, 80, 40, 270, 180, Qt::blue);  // lower-right quarter
  EXPECT_EQ(canvas.fillColorAt({57, 142}), QColor(Qt::red));
  EXPECT_EQ(canvas.fillColorAt({142, 142}), QColor(Qt::blue));
  EXPECT_EQ(canvas.fillColorAt({100, 57 - 40}), QColor(Qt::gray));  // above the ring
  EXPECT_EQ(canvas.fillColorAt({100, 100}), QColor(Qt::gray));      // inside the inner circle
  EXPECT_FALSE(canvas.fillColorAt({300, 300}));
}

TEST(RecordingCanvas, DrawTextWrapsWithTheFixedMetrics) {
  RecordingCanvas canvas;
  QRect rect(5, 5, 50, 0);  // seven characters a line
  EXPECT_EQ(canvas.drawText(rect, tfWordBreak | tfCalcRect, "aaa bbb ccc"), 24);
  EXPECT_EQ(rect, QRect(5, 5, 49, 24));
  EXPECT_TRUE(canvas.calls().empty());

  QRect cell(0, 0, 100, 20);
  EXPECT_EQ(canvas.drawText(cell, 2080 | tfCenter, "Inner"), 12);  // single line, no prefix
  ASSERT_EQ(canvas.texts().size(), 1u);
  EXPECT_EQ(canvas.texts()[0]->flags, 2080u | tfCenter);
  EXPECT_EQ(canvas.texts()[0]->rect, cell);
}

}  // namespace
}  // namespace kes
