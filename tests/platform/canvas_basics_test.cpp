// Rounding, colour conversion, font substitution and the canvas state shared by every backend.
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/pixel_round.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/canvas/tcolor.h"

namespace kes {
namespace {

TEST(PixelRound, TiesGoToTheEvenNeighbour) {
  struct Case {
    const char* name;
    double v;
    int32_t expected;
  } const cases[] = {
      {"half to zero", 0.5, 0},
      {"one and a half up", 1.5, 2},
      {"two and a half down", 2.5, 2},
      {"negative half", -0.5, 0},
      {"negative 1.5", -1.5, -2},
      {"negative 2.5", -2.5, -2},
      {"just below a tie", 2.4999999, 2},
      {"just above a tie", 2.5000001, 3},
      {"pixel of a wheel point", 238.5, 238},
      {"largest", 2147483647.0, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PixelRound(c.v), c.expected);
  }
  EXPECT_EQ(PixelPoint(10.5, 11.5), QPoint(10, 12));
}

TEST(PixelRound, NonFiniteAndHugeValuesAreRangeErrors) {
  for (double v : {std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity(), 3e9, -3e9}) {
    EXPECT_THROW(PixelRound(v), std::out_of_range) << v;
  }
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(9, 96, 72), 12);   // 9 pt on screen
  EXPECT_EQ(MulDiv(8, 96, 72), 11);   // 10.67
  EXPECT_EQ(MulDiv(7, 96, 72), 9);    // 9.33
  EXPECT_EQ(MulDiv(9, 600, 72), 75);  // 9 pt on a 600 dpi printer
  EXPECT_EQ(MulDiv(3, 300, 72), 13);  // 12.5
  EXPECT_EQ(MulDiv(-3, 300, 72), -13);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(1 << 30, 8, 1), -1);  // no overflow into a wrong value
}

TEST(TColor, RedIsTheLowByte) {
  struct Case {
    const char* name;
    uint32_t tcolor;
    QColor color;
  } const cases[] = {
      {"red (Neutral)", 255, QColor(255, 0, 0)},
      {"blue (sign colour)", 16711680, QColor(0, 0, 255)},
      {"silver (Background)", 12632256, QColor(192, 192, 192)},
      {"aqua (House)", 16776960, QColor(0, 255, 255)},
      {"mixed", 0x00123456, QColor(0x56, 0x34, 0x12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColorFromTColor(c.tcolor), c.color);
    EXPECT_EQ(TColorFromColor(c.color), c.tcolor);
  }
  EXPECT_EQ(ColorFromTColor(0x02123456), QColor(0x56, 0x34, 0x12));  // high byte ignored
  EXPECT_EQ(TColorFromColor(QColor::fromHsv(0, 255, 255)), 255u);    // an HSV colour too
}

TEST(TColor, SystemColoursTakeThePaletteRole) {
  const QPalette palette = QGuiApplication::palette();
  EXPECT_EQ(ColorFromTColor(0xFF00000F), palette.color(QPalette::Button));  // button face
  EXPECT_EQ(ColorFromTColor(0xFF000005), palette.color(QPalette::Base));    // window
  EXPECT_EQ(ColorFromTColor(0xFF000008), palette.color(QPalette::Text));    // window text
  EXPECT_EQ(ColorFromTColor(0xFF0000FF), palette.color(QPalette::Text));    // unknown index
}

TEST(FontSubstitutions, WindowsNamesResolveToDebianFonts) {
  struct Case {
    const char* requested;
    const char* resolved;
  } const cases[] = {
      {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "DejaVu Sans"},
      {"Tahoma", "DejaVu Sans"},
      {"Trebuchet MS", "DejaVu Sans"},
      {"Lucida Console", "DejaVu Sans Mono"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    QFont font;
    font.setFamilies({c.requested});
    EXPECT_EQ(QFontInfo(font).family(), c.resolved);
  }
}

TEST(CanvasState, StartsLikeTheOriginalCanvasAndRestoresWhatWasSaved) {
  RecordingCanvas canvas;
  EXPECT_EQ(canvas.pen(), (CanvasPen{Qt::black, 1, psSolid, pmCopy}));
  EXPECT_EQ(canvas.brush(), (CanvasBrush{Qt::white, bsSolid}));
  EXPECT_EQ(canvas.textColor(), QColor(Qt::black));
  EXPECT_FALSE(canvas.clipRect());

  {
    CanvasStateGuard guard(canvas);
    canvas.setPen(Qt::red, 4, psDot);
    canvas.setBrush(Qt::blue, bsClear);
    canvas.setFont(SymbolFont("Kestrion", 10));
    canvas.setFontBold(true);
    canvas.setTextColor(Qt::green);
    canvas.setClipRect(QRect(0, 0, 10, 10));
    EXPECT_EQ(canvas.font().families.first(), "Kestrion");
  }
  EXPECT_EQ(canvas.pen(), CanvasPen{});
  EXPECT_EQ(canvas.brush(), CanvasBrush{});
  EXPECT_EQ(canvas.font(), CanvasFont{});
  EXPECT_EQ(canvas.textColor(), QColor(Qt::black));
  EXPECT_FALSE(canvas.clipRect());

  canvas.setPenWidth(3);
  canvas.restore();  // nothing saved: the state stays
  EXPECT_EQ(canvas.pen().width, 3);
}

TEST(CanvasState, FontPixelHeightFollowsTheCanvasDpi) {
  RecordingCanvas screen(ckScreen, 96);
  RecordingCanvas printer(ckPrinter, 600);
  screen.setFontSize(9);
  printer.setFontSize(9);
  EXPECT_EQ(screen.fontPixelHeight(), 12);
  EXPECT_EQ(printer.fontPixelHeight(), 75);
}

TEST(CanvasState, LineToDrawsFromThePenPositionAndMovesIt) {
  RecordingCanvas canvas;
  canvas.moveTo(1, 2);
  canvas.lineTo(3, 4);
  canvas.lineTo(5, 6);
  canvas.line(10, 11, 12, 13);
  const auto lines = canvas.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->points, QPolygon({QPoint(1, 2), QPoint(3, 4)}));
  EXPECT_EQ(lines[1]->points, QPolygon({QPoint(3, 4), QPoint(5, 6)}));
  EXPECT_EQ(lines[2]->points, QPolygon({QPoint(10, 11), QPoint(12, 13)}));
  EXPECT_EQ(canvas.penPos(), QPoint(12, 13));
}

TEST(CanvasState, SectorAnglesAreNormalisedAndBadAnglesRejected) {
  struct Case {
    const char* name;
    double a1, a2;
    double span;  // 0: nothing drawn
  } const cases[] = {
      {"a house", 100, 70, 30},
      {"across chart angle 0", 10, 350, 20},
      {"equal angles draw nothing", 45, 45, 0},
      {"a full turn", 0, 360, 360},
      {"a full turn the other way", 360, 0, 360},
      {"more than a turn", 30, -340, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCanvas canvas;
    canvas.fillAnnularSector({100, 100}, 80, 40, c.a1, c.a2, Qt::red);
    const auto sectors = canvas.ofKind(ccSector);
    if (c.span == 0) {
      EXPECT_TRUE(sectors.empty());
      continue;
    }
    ASSERT_EQ(sectors.size(), 1u);
    EXPECT_DOUBLE_EQ(sectors[0]->span, c.span);
    EXPECT_DOUBLE_EQ(sectors[0]->angle, c.a1);
  }

  RecordingCanvas canvas;
  canvas.fillAnnularSector({100, 100}, 40, 80, 0, 90, Qt::red);  // inner beyond outer
  canvas.fillAnnularSector({100, 100}, 40, 40, 0, 90, Qt::red);
  EXPECT_TRUE(canvas.calls().empty());
  EXPECT_THROW(canvas.fillAnnularSector({0, 0}, 10, 0, std::nan(""), 0, Qt::red),
               std::out_of_range);
  EXPECT_THROW(canvas.rotatedTextOut(0, 0, "x", std::numeric_limits<double>::infinity()),
               std::out_of_range);
}

}  // namespace
}  // namespace kes
