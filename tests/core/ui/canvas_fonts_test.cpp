#include "core/ui/canvas_fonts.h"

#include <gtest/gtest.h>

#include "core/model/base/errors.h"
#include "platform/canvas/recording_canvas.h"

namespace kes {
namespace {

TEST(CanvasFonts, SymbolFontAndPenByCanvasKind) {
  TFontPrefs fonts;
  RecordingCanvas screen(ckScreen, 96);
  SetAstroFont(screen, 96, fonts);
  EXPECT_EQ(CanvasKindOf(screen), ckScreen);
  EXPECT_EQ(screen.font().families.front(), "Kestrion");
  EXPECT_EQ(screen.font().points, 9);
  EXPECT_EQ(screen.pen().width, 1);

  RecordingCanvas printer(ckPrinter, 600);
  SetAstroFont(printer, 600, fonts);
  EXPECT_EQ(CanvasKindOf(printer), ckPrinter);
  EXPECT_EQ(printer.font().families.front(), "Kestrion TTF");
  EXPECT_EQ(printer.font().points, 10);
  EXPECT_EQ(printer.pen().width, 2);

  EXPECT_THROW(SetAstroFont(printer, 65536, fonts), RangeError);
}

TEST(CanvasFonts, CapitalizeFirst) {
  EXPECT_EQ(CapitalizeFirst("aries"), "Aries");
  EXPECT_EQ(CapitalizeFirst(QString::fromUtf8("овен")), QString::fromUtf8("Овен"));
  EXPECT_EQ(CapitalizeFirst(""), "");
  EXPECT_EQ(CapitalizeFirst("1st"), "1st");
}

}  // namespace
}  // namespace kes
