#include "app/color_selector.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <string>

#include "app/preferences/pref_widgets.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/store/color_file.h"
#include "core/store/program_folders.h"
#include "core/ui/color_dialog.h"
#include "core/ui/message_dlg.h"
#include "platform/canvas/tcolor.h"
#include "present/reports/font_presets.h"

namespace kes {
namespace {

QString ColSelTr(const char* text) {
  return QCoreApplication::translate("TColSelForm", text);
}

QString Utf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString Glyph(uint8_t code) {
  return Utf8(SymbolGlyphText(code));
}

void SetBackground(QWidget& w, TColor color) {
  QPalette p = w.palette();
  p.setColor(QPalette::Window, ColorFromTColor(color));
  w.setPalette(p);
  w.setAutoFillBackground(true);
}

// Relative luminance of a colour (sRGB, 0 black .. 1 white).
double Luminance(const QColor& c) {
  const auto linear = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// A field filled with its colour, its name in black or white, whichever stands out more on
// the fill: a dark candle colour would hide black text.
void ShowFill(QLabel& label, TColor color) {
  const QColor fill = ColorFromTColor(color);
  const double l = Luminance(fill);
  // Contrast with black (l + 0.05) / 0.05 against contrast with white 1.05 / (l + 0.05).
  const bool white = (l + 0.05) * (l + 0.05) < 0.05 * 1.05;
  QPalette p = label.palette();
  p.setColor(QPalette::Window, fill);
  p.setColor(QPalette::WindowText, white ? QColor(Qt::white) : QColor(Qt::black));
  label.setPalette(p);
  label.setAutoFillBackground(true);
}

}  // namespace

TColSelForm::TColSelForm(std::function<void()> repaint, QWidget* parent)
    : QDialog(parent), repaint_(std::move(repaint)) {
  setObjectName(QStringLiteral("ColSelForm"));
  setWindowTitle(ColSelTr("Color Selector"));
  work_ = ColorSets.at(Palette);
  changed_ = false;

  QFont symbol = font();
  SetFontPreset(symbol, fpSymbol, 0, Preferences.Fonts);
  symbol.setPointSize(std::max(symbol.pointSize(), 14));
  const auto glyphLabel = [&](const QString& name, QWidget* group) {
    auto* label = new TClickLabel(name, QString(), group);
    label->setFont(symbol);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(26, 26);
    return label;
  };

  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(ColSelTr(" Click glyph to change color"), this);
  hint->setObjectName(QStringLiteral("StaticText1"));
  layout->addWidget(hint);

  groups_[0] = new QGroupBox(ColSelTr("Signs"), this);
  auto* signs = new QGridLayout(groups_[0]);
  for (int s = 1; s <= kSignCount; ++s) {
    TClickLabel* l = glyphLabel(QString::asprintf("lbZod%02d", s), groups_[0]);
    lbZod_[static_cast<size_t>(s - 1)] = l;
    signs->addWidget(l, 0, s - 1);
    connect(l, &TClickLabel::Clicked, this, [this, s, l] { PickGlyphColor(gkSign, s, *l); });
  }
  layout->addWidget(groups_[0]);

  groups_[1] = new QGroupBox(ColSelTr(" Planets "), this);
  auto* planets = new QGridLayout(groups_[1]);
  for (int o = 1; o <= static_cast<int>(lbPla_.size()); ++o) {
    TClickLabel* l = glyphLabel(QString::asprintf("lbPla%02d", o), groups_[1]);
    lbPla_[static_cast<size_t>(o - 1)] = l;
    planets->addWidget(l, (o - 1) / 10, (o - 1) % 10);
    connect(l, &TClickLabel::Clicked, this, [this, o, l] { PickGlyphColor(gkObject, o, *l); });
  }
  lbStar_ = new TClickLabel(QStringLiteral("lbStar"), ColSelTr("Stars"), groups_[1]);
  lbExot_ = new TClickLabel(QStringLiteral("lbExot"), ColSelTr("Exotic"), groups_[1]);
  planets->addWidget(lbStar_, 2, 0, 1, 3);
  planets->addWidget(lbExot_, 2, 3, 1, 3);
  connect(lbStar_, &TClickLabel::Clicked, this, [this] { PickGlyphColor(gkStar, 0, *lbStar_); });
  connect(lbExot_, &TClickLabel::Clicked, this, [this] { PickGlyphColor(gkExot, 0, *lbExot_); });
  layout->addWidget(groups_[1]);

  groups_[2] = new QGroupBox(ColSelTr("Aspects"), this);
  auto* aspects = new QGridLayout(groups_[2]);
  for (int k = 0; k < kAspectCount; ++k) {
    TClickLabel* l = glyphLabel(QString::asprintf("lbAsp%02d", k), groups_[2]);
    lbAsp_[static_cast<size_t>(k)] = l;
    aspects->addWidget(l, k / 11, k % 11);
    // One handler per label: each edits its own aspect.
    connect(l, &TClickLabel::Clicked, this, [this, k, l] { PickGlyphColor(gkAspect, k, *l); });
  }
  layout->addWidget(groups_[2]);

  auto* fields = new QHBoxLayout;
  const std::array<std::pair<const char*, const char*>, 3> textFields = {
      {{"stBack", QT_TRANSLATE_NOOP("TColSelForm", " Background ")},
       {"stPale", QT_TRANSLATE_NOOP("TColSelForm", " Pale ")},
       {"stPrice", QT_TRANSLATE_NOOP("TColSelForm", " Price ")}}};
  for (size_t i = 0; i < textFields.size(); ++i) {
    auto* f =
        new TClickLabel(QLatin1String(textFields[i].first), ColSelTr(textFields[i].second), this);
    f->setFrameShape(QFrame::Box);
    f->setAlignment(Qt::AlignCenter);
    textFields_[i] = f;
    fields->addWidget(f);
    const auto field = static_cast<TTextField>(i);
    connect(f, &TClickLabel::Clicked, this, [this, field] { PickTextColor(field); });
  }
  layout->addLayout(fields);

  auto* bars = new QHBoxLayout;
  const auto barGroup =
      [&](const QString& caption,
          std::initializer_list<std::tuple<const char*, const char*, TColor*>> items) {
        auto* group = new QGroupBox(caption, this);
        auto* g = new QVBoxLayout(group);
        for (const auto& [name, text, field] : items) {
          auto* l = new TClickLabel(QLatin1String(name), ColSelTr(text), group);
          l->setFrameShape(QFrame::Box);
          g->addWidget(l);
          connect(l, &TClickLabel::Clicked, this, [this, l, f = field] { PickBarColor(*l, *f); });
        }
        bars->addWidget(group);
      };
  barGroup(ColSelTr(" Candles "),
           {{"lbUpCloseColor", QT_TRANSLATE_NOOP("TColSelForm", "Body up"), &work_.BodyUp},
            {"lbDownCloseColor", QT_TRANSLATE_NOOP("TColSelForm", "Body down"), &work_.BodyDn},
            {"lbOutlineUp", QT_TRANSLATE_NOOP("TColSelForm", "Outline up"), &work_.OutlineUp},
            {"lbOutlineDn", QT_TRANSLATE_NOOP("TColSelForm", "Outline down"), &work_.OutlineDn}});
  barGroup(ColSelTr(" Bars "),
           {{"lbBarUp", QT_TRANSLATE_NOOP("TColSelForm", "Bar up"), &work_.BarUp},
            {"lbBarDn", QT_TRANSLATE_NOOP("TColSelForm", "Bar down"), &work_.BarDn}});
  layout->addLayout(bars);

  auto* buttons = new QHBoxLayout;
  cbRepaint_ = new QCheckBox(ColSelTr("Repaint"), this);
  cbRepaint_->setObjectName(QStringLiteral("cbRepaint"));
  cbRepaint_->setToolTip(ColSelTr("Redraw chart on every color change"));
  auto* accept = new QPushButton(ColSelTr("Accept"), this);
  accept->setObjectName(QStringLiteral("btAccept"));
  auto* cancel = new QPushButton(ColSelTr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btCancel"));
  accept->setDefault(true);  // Return accepts
  buttons->addWidget(cbRepaint_);
  buttons->addStretch(1);
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(cbRepaint_, &QCheckBox::clicked, this,
          [this] { Preferences.ColSelRepaint = cbRepaint_->isChecked(); });
  connect(accept, &QPushButton::clicked, this, [this] { btAcceptClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  FillColorLabels();
}

void TColSelForm::FillColorLabels() {
  const std::pair<const char*, TColor> bars[] = {
      {"lbUpCloseColor", work_.BodyUp}, {"lbDownCloseColor", work_.BodyDn},
      {"lbOutlineUp", work_.OutlineUp}, {"lbOutlineDn", work_.OutlineDn},
      {"lbBarUp", work_.BarUp},         {"lbBarDn", work_.BarDn}};
  for (const auto& [name, color] : bars) {
    if (auto* l = findChild<QLabel*>(QLatin1String(name))) ShowFill(*l, color);
  }
  cbRepaint_->setChecked(Preferences.ColSelRepaint);
  for (QGroupBox* g : groups_) SetBackground(*g, work_.Background);

  const TColor texts[] = {work_.Text, work_.Neutral, work_.Price};
  for (size_t i = 0; i < textFields_.size(); ++i) {
    ShowColors(*textFields_[i], texts[i], work_.Background);
  }
  ShowTextColor(*lbStar_, work_.Star);
  ShowTextColor(*lbExot_, work_.Exot);
  for (int s = 1; s <= kSignCount; ++s) {
    TClickLabel& l = *lbZod_[static_cast<size_t>(s - 1)];
    l.setText(Glyph(SignGlyphs[s]));
    l.setToolTip(Utf8(SignNames.Name(s - 1, Lng)));
    ShowTextColor(l, GlyphColor(gkSign, s));
  }
  for (int o = 1; o <= static_cast<int>(lbPla_.size()); ++o) {
    TClickLabel& l = *lbPla_[static_cast<size_t>(o - 1)];
    l.setText(Glyph(ObjectGlyphs[o]));
    l.setToolTip(Utf8(ObjectNames.Name(o, Lng)));
    ShowTextColor(l, GlyphColor(gkObject, o));
  }
  for (int k = 0; k < kAspectCount; ++k) {
    TClickLabel& l = *lbAsp_[static_cast<size_t>(k)];
    l.setText(Glyph(AspectGlyphs[k]));
    l.setToolTip(Utf8(AspectAngleTexts[k]) + QStringLiteral("° ") + Utf8(AspectNames.Name(k, Lng)));
    ShowTextColor(l, GlyphColor(gkAspect, k));
  }
}

TColor& TColSelForm::GlyphColor(TGlyphKind kind, int n) {
  switch (kind) {
    case gkSign:
      return work_.SignColor.at(static_cast<size_t>(n - 1));
    case gkObject:
      return work_.ObjColor.at(static_cast<size_t>(n));
    case gkAspect:
      return work_.AspColor.at(static_cast<size_t>(n));
    case gkStar:
      return work_.Star;
    case gkExot:
      break;
  }
  return work_.Exot;
}

TColor& TColSelForm::TextColor(TTextField field) {
  switch (field) {
    case tfBackground:
      return work_.Background;
    case tfPale:
      return work_.Neutral;
    case tfPrice:
      break;
  }
  return work_.Price;
}

void TColSelForm::ApplyLive() {
  ColorSets.at(Palette) = work_;
  if (repaint_) repaint_();
  work_ = ColorSets.at(Palette);
}

void TColSelForm::PickGlyphColor(TGlyphKind kind, int n, QLabel& label) {
  TColor& color = GlyphColor(kind, n);
  lastColor_ = ColorFromTColor(color);
  if (const std::optional<QColor> chosen = RunColorDialog(lastColor_, this)) {
    lastColor_ = *chosen;
    color = TColorFromColor(*chosen);
    ShowTextColor(label, color);
    if (kind == gkObject && n == obNorthNode) work_.ObjColor.at(obSouthNode) = color;
    changed_ = true;
  }
  if (Preferences.ColSelRepaint) ApplyLive();
}

void TColSelForm::PickTextColor(TTextField field) {
  if (const std::optional<QColor> chosen = RunColorDialog(lastColor_, this)) {
    lastColor_ = *chosen;
    changed_ = true;
    TextColor(field) = TColorFromColor(*chosen);
    FillColorLabels();
  }
  if (Preferences.ColSelRepaint) {
    ApplyLive();
    changed_ = false;
  }
}

void TColSelForm::PickBarColor(QLabel& label, TColor& field) {
  lastColor_ = ColorFromTColor(field);
  if (const std::optional<QColor> chosen = RunColorDialog(lastColor_, this)) {
    lastColor_ = *chosen;
    field = TColorFromColor(*chosen);
    ShowFill(label, field);
    changed_ = true;
  }
}

void TColSelForm::btAcceptClick() {
  ColorSets.at(Palette) = work_;
  if (!Preferences.ColSelRepaint && changed_ && repaint_) repaint_();
  accept();
}

bool RunColorSelector(QWidget* parent, const std::function<void()>& repaint,
                      std::string* saveError) {
  TColSelForm form(repaint, parent);
  if (form.exec() != QDialog::Accepted) return false;
  const std::string err =
      SaveColorSets(ColorSets, ChartTypeAttributes, Preferences.GraphicEphemeris.OtherGraphStyles,
                    SysDir + std::string(kColorFileName), 0, kScreenPaletteCount - 1);
  if (!err.empty()) MessageDlg(QString::fromStdString(err), mtError, {mbOK});
  if (saveError) *saveError = err;
  return true;
}

}  // namespace kes
