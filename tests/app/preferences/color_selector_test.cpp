// The colour selector, offscreen: colours picked with "Repaint" off and on, Accept and
// Cancel, the nodes coloured together, the aspect labels each editing its own aspect, the
// candle colours applied only on Accept; and the colour file written after Accept.
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "app/color_selector.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/text/symbol_glyph.h"
#include "platform/canvas/tcolor.h"
#include "tests/app/preferences/prefs_fixture.h"
#include "tests/support/test_paths.h"

namespace kes::test {
namespace {

class ColorSelector : public PrefsFixture {
 protected:
  TColSelForm& OpenSelector() {
    selector_ = std::make_unique<TColSelForm>([this] { ++repaints_; });
    selector_->show();
    return *selector_;
  }
  void ClickLabel(const char* name) {
    auto* l = selector_->findChild<TClickLabel*>(QLatin1String(name));
    ASSERT_NE(l, nullptr) << name;
    emit l->Clicked();
  }
  TColorSet& Set() { return ColorSets[Palette]; }

  std::unique_ptr<TColSelForm> selector_;
  int repaints_ = 0;
};

constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;

TEST_F(ColorSelector, EachLabelShowsItsGlyphInItsColour) {
  TPrefsUser user;
  OpenSelector();
  const struct {
    const char* label;
    uint8_t glyph;
    TColor color;
    const char* hint;
  } labels[] = {
      {"lbZod01", SignGlyphs[1], Set().SignColor[0], "Aries"},
      {"lbZod12", SignGlyphs[12], Set().SignColor[11], "Pisces"},
      {"lbPla01", ObjectGlyphs[obSun], Set().ObjColor[obSun], "Sun"},
      {"lbPla20", ObjectGlyphs[obEastPoint], Set().ObjColor[obEastPoint], "East"},
      {"lbAsp00", AspectGlyphs[0], Set().AspColor[0], "0° "},
      {"lbAsp19", AspectGlyphs[19], Set().AspColor[19], "25.42° "},
  };
  for (const auto& l : labels) {
    SCOPED_TRACE(l.label);
    auto* label = selector_->findChild<TClickLabel*>(QLatin1String(l.label));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(SymbolGlyphText(l.glyph)));
    EXPECT_EQ(TColorFromColor(label->palette().color(QPalette::WindowText)), l.color);
    EXPECT_TRUE(label->toolTip().contains(l.hint)) << label->toolTip().toStdString();
  }
  selector_->reject();
}

TEST_F(ColorSelector, WithoutRepaintCancelKeepsTheSetAndAcceptAppliesAllAndRedrawsOnce) {
  TPrefsUser user;
  Preferences.ColSelRepaint = false;
  const TColorSet before = Set();
  OpenSelector();
  user.colors = {ColorFromTColor(kRed), ColorFromTColor(kGreen), ColorFromTColor(kBlue)};
  ClickLabel("lbZod01");
  ClickLabel("lbPla05");
  ClickLabel("stBack");
  EXPECT_EQ(Set(), before);
  EXPECT_EQ(repaints_, 0);
  selector_->reject();
  EXPECT_EQ(Set(), before);

  OpenSelector();
  user.colors = {ColorFromTColor(kRed), ColorFromTColor(kGreen), ColorFromTColor(kBlue)};
  ClickLabel("lbZod01");
  ClickLabel("lbPla05");
  ClickLabel("stBack");
  // Return presses Accept, the dialog's default button.
  QTest::keyClick(selector_.get(), Qt::Key_Return);
  EXPECT_EQ(selector_->result(), QDialog::Accepted);
  EXPECT_EQ(Set().SignColor[0], kRed);
  EXPECT_EQ(Set().ObjColor[obMars], kGreen);
  EXPECT_EQ(Set().Background, kBlue);
  EXPECT_EQ(repaints_, 1);
  // The dialog opened on each colour's value; the background field on the last one shown.
  ASSERT_EQ(user.colorsShown.size(), 6u);
  EXPECT_EQ(TColorFromColor(user.colorsShown[3]), before.SignColor[0]);
  EXPECT_EQ(TColorFromColor(user.colorsShown[4]), before.ObjColor[obMars]);
  EXPECT_EQ(user.colorsShown[5], ColorFromTColor(kGreen));
}

TEST_F(ColorSelector, WithRepaintEveryChangeIsDrawnAtOnceAndAcceptDrawsNoMore) {
  TPrefsUser user;
  OpenSelector();
  selector_->findChild<QCheckBox*>("cbRepaint")->click();
  EXPECT_TRUE(Preferences.ColSelRepaint) << "at once";
  user.colors = {ColorFromTColor(kGreen)};
  ClickLabel("stBack");
  EXPECT_EQ(Set().Background, kGreen);
  EXPECT_EQ(repaints_, 1);
  // A cancelled colour dialog changes nothing, but the view is drawn again.
  ClickLabel("lbAsp03");
  EXPECT_EQ(repaints_, 2);
  selector_->btAcceptClick();
  EXPECT_EQ(repaints_, 2);
  EXPECT_EQ(Set().Background, kGreen);
}

TEST_F(ColorSelector, NodesTogetherAspectsEachTheirOwnCandlesOnlyOnAccept) {
  TPrefsUser user;
  Preferences.ColSelRepaint = true;
  const TColorSet before = Set();
  OpenSelector();
  user.colors = {ColorFromTColor(kRed)};
  ClickLabel("lbPla16");
  EXPECT_EQ(Set().ObjColor[obNorthNode], kRed);
  EXPECT_EQ(Set().ObjColor[obSouthNode], kRed);
  for (int k = 12; k <= 17; ++k) {
    const TColor c = 0x010101u * static_cast<TColor>(k);
    user.colors = {ColorFromTColor(c)};
    ClickLabel(QString::asprintf("lbAsp%02d", k).toLatin1().constData());
    EXPECT_EQ(Set().AspColor[static_cast<size_t>(k)], c) << k;
  }
  EXPECT_EQ(Set().AspColor[0], before.AspColor[0]);
  user.colors = {ColorFromTColor(kBlue)};
  ClickLabel("lbUpCloseColor");
  EXPECT_EQ(Set().BodyUp, before.BodyUp) << "no live redraw for candles";
  const int drawn = repaints_;
  selector_->reject();
  EXPECT_EQ(Set().BodyUp, before.BodyUp);
  EXPECT_EQ(Set().ObjColor[obSouthNode], kRed) << "live changes stay after Cancel";

  OpenSelector();
  user.colors = {ColorFromTColor(kBlue)};
  ClickLabel("lbUpCloseColor");
  selector_->btAcceptClick();
  EXPECT_EQ(Set().BodyUp, kBlue);
  EXPECT_EQ(repaints_, drawn) << "Accept with Repaint on draws nothing more";
}

// The WCAG contrast ratio of two colours: 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The candle and bar fields show their colour as the fill and their name in a text colour
// that reads on it: in each screen palette as shipped and after a dark or light colour is
// picked.
TEST_F(ColorSelector, TheCandleAndBarNamesReadOnTheirFills) {
  TPrefsUser user;
  const char* const labels[] = {"lbUpCloseColor", "lbDownCloseColor", "lbOutlineUp",
                                "lbOutlineDn",    "lbBarUp",          "lbBarDn"};
  const auto expectReadable = [this](const char* name, const char* when) {
    auto* l = selector_->findChild<QLabel*>(QLatin1String(name));
    ASSERT_NE(l, nullptr) << name;
    const QColor fill = l->palette().color(l->backgroundRole());
    const QColor text = l->palette().color(l->foregroundRole());
    EXPECT_GE(ContrastRatio(fill, text), 4.5)
        << name << " " << when << ": " << text.name().toStdString() << " on "
        << fill.name().toStdString();
  };
  const uint8_t palette = Palette;
  for (uint8_t p = 0; p < 3; ++p) {
    Palette = p;
    OpenSelector();
    for (const char* name : labels) expectReadable(name, "as shipped");
    selector_->reject();
  }
  Palette = palette;
  OpenSelector();
  for (const QColor picked : {QColor(Qt::black), QColor(0, 0, 128), QColor(Qt::darkRed),
                              QColor(Qt::white), QColor(Qt::yellow), QColor(0, 255, 0)}) {
    for (const char* name : labels) {
      user.colors = {picked};
      ClickLabel(name);
      expectReadable(name, picked.name().toStdString().c_str());
    }
  }
  selector_->reject();
  const fs::path samples = SamplesDir();
  OpenSelector();
  EXPECT_TRUE(
      selector_->grab().save(QString::fromStdString((samples / "color_selector.png").string())));
  selector_->reject();
}

TEST_F(ColorSelector, AcceptWritesTheScreenPalettesToTheColourFile) {
  TPrefsUser user;
  user.colors = {ColorFromTColor(kRed)};
  QTimer::singleShot(0, [&user] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    emit form->findChild<TClickLabel*>("lbZod05")->Clicked();
    form->findChild<QPushButton*>("btAccept")->click();
  });
  std::string err;
  ASSERT_TRUE(RunColorSelector(nullptr, {}, &err));
  EXPECT_EQ(err, "");
  TColorSets read{};
  TChartTypeRings rings{};
  TOtherGraphStyles graphs{};
  LoadColorSets(base_ + "SYS/COLOR.INI", read, 0, 2, rings, graphs);
  EXPECT_EQ(read[Palette].SignColor[4], kRed);
}

}  // namespace
}  // namespace kes::test
