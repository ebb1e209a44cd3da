#include "core/ui/text_width.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace kes {
namespace {

QFont Font(int pixels) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixels);
  return f;
}

TEST(TextWidthPx, MeasuresAndSaturates) {
  EXPECT_EQ(TextWidthPx(Font(12), ""), 0);
  const uint16_t one = TextWidthPx(Font(12), "W");
  EXPECT_GT(one, 5);
  EXPECT_EQ(TextWidthPx(Font(12), "WWWW"), QFontMetrics(Font(12)).horizontalAdvance("WWWW"));
  EXPECT_EQ(TextWidthPx(Font(24), "Санкт-Петербург"),
            QFontMetrics(Font(24)).horizontalAdvance("Санкт-Петербург"));

  // Far beyond 16 bits: the widest value, not the low 16 bits of the width.
  const QString wide(20000, QChar('W'));
  ASSERT_GT(QFontMetrics(Font(40)).horizontalAdvance(wide), 65535 + 1000);
  EXPECT_EQ(TextWidthPx(Font(40), wide), 65535);
}

}  // namespace
}  // namespace kes
