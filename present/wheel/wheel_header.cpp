#include "present/wheel/wheel_header.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/astro/ayanamsa_text.h"
#include "core/astro/date_text.h"
#include "core/model/chart_code_names.h"
#include "core/model/checked.h"
#include "core/model/credit_line.h"
#include "core/model/ephemeris_names.h"
#include "core/model/name_table.h"
#include "core/model/object_tables.h"
#include "core/model/text_edit.h"
#include "core/model/text_format.h"

namespace kes {
namespace {

// clang-format off
constexpr auto kAspectFilterNames = std::to_array<std::string_view>({
    "Applying+Separating", "Applying", "Separating",
    "сход+расход", "сходящиеся", "расходящиеся",
});
constexpr auto kCentreSuffix = std::to_array<std::string_view>({"-center", "-центр"});
// clang-format on
constinit const TNameTable AspectFilterNames(kAspectFilterNames, 3, "AspectFilterNames");
constinit const TNameTable CentreSuffix(kCentreSuffix, 1, "CentreSuffix");

constexpr std::array<std::string_view, 3> kRingSuffixes = {" (outer)", " (middle)", " (inner)"};

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString ChartName(const TAstroChart& c) {
  return Q(Trim(c.ChartName));
}

bool IsProgression(const TAstroChart& c) {
  return ProgressionKinds.Contains(c.ChartKind);
}

bool ShowsLocalTime(const TAstroChart& c) {
  return c.ChartKind == ckNatal || c.ChartKind == ckTransit;
}

// Writes the lines of one wheel's header, counting the top-right lines (which hug the
// circle) and the bottom-left ones (which stack upward from the bottom).
class THeaderWriter {
 public:
  THeaderWriter(WheelContext& ctx, const TRect& square)
      : ctx_(ctx), cv_(ctx.Canvas), square_(square), h_(cv_.textHeight("W")) {}

  int LineHeight() const { return h_; }

  void TopRight(const QString& text, bool bold = false) {
    if (!text.isNull())
      Write(HugX(square_, topRight_ * h_), square_.Top + (topRight_ - 1) * h_, text, bold);
    ++topRight_;
  }
  void BottomLeft(const QString& text) {
    Write(square_.Left + 1, square_.Bottom - bottomLeft_ * h_, text, false);
    ++bottomLeft_;
  }
  void Write(int x, int y, const QString& text, bool bold) {
    cv_.setFontBold(bold);
    cv_.textOut(x, y, text);
    cv_.setFontBold(false);
  }

  // Credit, orb, filter, progression method, centre, house system and ephemeris mode.
  void SettingsBlock(const TAstroChart& c0, bool progression) {
    const TWheelSettings& s = ctx_.Settings;
    const int lng = s.Language;
    const QString credit = QString::fromStdString(s.CreditLine);
    const QPoint at(square_.Left + 1, square_.Bottom - bottomLeft_ * h_);
    cv_.setTextColor(ctx_.Color(ctx_.Colors.ObjColor[obNeptune]));
    cv_.setFontUnderline(true);
    BottomLeft(credit);
    if (ctx_.OutputKind != ckPrinter) {
      CreditRect = ToTRect(QRect(at, cv_.textExtent(credit)));
    }
    cv_.setFontUnderline(false);

    cv_.setTextColor(ctx_.Color(ctx_.Colors.Text));
    const int percent = RoundChecked<int>(100 * c0.OrbScale, "Orb scale");
    BottomLeft("Orb " + QString::number(percent) + "% " + QString::fromStdString(s.OrbsName));
    BottomLeft(Q(AspectFilterNames.Name(c0.AspectFilter, lng)));
    if (progression) BottomLeft("Pgs.method: " + Q(MCMethodNames.Name(c0.MCMethod, lng)));
    if (c0.Centre != 0) {
      BottomLeft(Q(ObjectNames.Name(c0.Centre, lng)) + Q(CentreSuffix.Name(0, lng)));
    }
    BottomLeft(Q(HouseSystemNames.Name(c0.HouseSystem, lng)));
    BottomLeft("Eph: " + Q(EphModeNames.Name(s.EphemerisMode, lng)));
  }

 private:
  WheelContext& ctx_;
  ICanvas& cv_;
  TRect square_;
  int h_;
  int topRight_ = 1;
  int bottomLeft_ = 1;
};

QString MomentText(const char* picture, double jd, int lng) {
  return QString::fromStdString(FormatJD(picture, lng, false, jd));
}

QString Coordinates(const TAstroChart& c) {
  QString s = QString::fromStdString(FormatDegrees("ddNSmm", 2, c.GeoLat) + " " +
                                     FormatDegrees("ddEWmm", 2, c.GeoLon));
  if (c.DSTHours > 0) s += " DST";
  return s;
}

void SetHeaderFont(WheelContext& ctx, bool compact, int sizeDelta) {
  const TFontPrefs& f = ctx.Settings.Fonts;
  CanvasFont font;
  font.families = {compact ? QString("Arial") : QString::fromStdString(f.TextFontName)};
  font.points = compact ? 9 : f.TextFontSize + sizeDelta;
  ctx.Canvas.setFont(font);
  ctx.Canvas.setTextColor(ctx.Color(ctx.Colors.Text));
  ctx.Canvas.setBrushStyle(bsClear);
}

}  // namespace

std::string LocalTimeLine(const TAstroChart& c) {
  return FormatJD("M dd, yyyy hh:mm (", Lng, false, c.JD + (c.ZoneHours + c.DSTHours) / 24) +
         FormatHours("+hh:mm", c.ZoneHours) + " " + FormatHours("+hh:mm", c.DSTHours) + ")";
}

std::string PlaceLine(const TAstroChart& c) {
  return std::string(Trim(c.PlaceName)) + FormatDegrees(" ddNSmm ", 2, c.GeoLat) +
         FormatDegrees("ddEWmm", 2, c.GeoLon);
}

int HugX(const TRect& square, int a) {
  const long long r = (static_cast<long long>(square.Right) - square.Left) / 2;
  const long long depth = std::clamp<long long>(a, 0, 2 * std::max(0LL, r));
  const double d = static_cast<double>(r - depth);
  return RoundChecked<int>(square.Right - r + std::sqrt(static_cast<double>(r) * r - d * d),
                           "HugX");
}

void DrawWheelHeader(WheelContext& ctx, const TRect& square, const TAstroChartA& charts,
                     bool compact) {
  ICanvas& cv = ctx.Canvas;
  const bool details = !compact;
  const int lng = ctx.Settings.Language;
  const TAstroChart& c0 = charts[0];
  const bool two = charts.size() >= 2;
  SetHeaderFont(ctx, compact, -1);
  THeaderWriter w(ctx, square);

  if (!ctx.Settings.HideChartLegend) {
    w.TopRight(ChartName(c0) + (two ? Q(kRingSuffixes[0]) : QString("")), true);
    if (details) {
      if (ShowsLocalTime(c0)) {
        w.TopRight(QString::fromStdString(LocalTimeLine(c0)));
      } else if (IsProgression(c0) || DirectionKinds.Contains(c0.ChartKind)) {
        w.TopRight("Forecast for " + MomentText("M dd, yyyy hh:mm", c0.TargetJD, lng));
        if (IsProgression(c0)) {
          w.TopRight("Positions for " + MomentText("M dd, yyyy hh:mm:ss", c0.JD, lng));
        }
      }
    }
    if (two) {
      const TAstroChart& c1 = charts[1];
      w.TopRight(ChartName(c1) + Q(kRingSuffixes[2]), true);
      // The moment's line is counted even where it is not written.
      QString moment;
      if (details) {
        moment = ShowsLocalTime(c1) ? QString::fromStdString(LocalTimeLine(c1))
                                    : MomentText("M dd, yyyy hh:mm GMT", c1.TargetJD, lng);
      }
      w.TopRight(moment);
    }
    if (c0.Ayanamsa.Mode != 0) w.TopRight(QString::fromStdString(AyanamsaText(c0.Ayanamsa, false)));
    if (details) {
      int y = square.Top;
      for (size_t j = 0; j < std::min<size_t>(charts.size(), 2); ++j) {
        w.Write(square.Left + 1, y, Q(Trim(charts[j].PlaceName)), false);
        w.Write(square.Left + 1, y + w.LineHeight(), Coordinates(charts[j]), false);
        y += 2 * w.LineHeight();
      }
    }
  }
  w.SettingsBlock(c0, IsProgression(c0));
  cv.setFontBold(false);
}

void DrawMultiHeader(WheelContext& ctx, const TRect& square, const TAstroChartA& charts) {
  ICanvas& cv = ctx.Canvas;
  const int lng = ctx.Settings.Language;
  SetHeaderFont(ctx, false, 0);
  THeaderWriter w(ctx, square);
  const size_t shown = std::min<size_t>(charts.size(), 3);
  bool progression = false;
  for (size_t j = 0; j < shown; ++j) progression = progression || IsProgression(charts[j]);
  w.SettingsBlock(charts[0], progression);
  if (ctx.Settings.HideChartLegend) return;

  const auto block = [&](size_t j) {
    const TAstroChart& c = charts[j];
    return std::array<QString, 3>{ChartName(c) + Q(kRingSuffixes[j]),
                                  ShowsLocalTime(c)
                                      ? QString::fromStdString(LocalTimeLine(c))
                                      : MomentText("M dd, yyyy hh:mm", c.TargetJD, lng),
                                  QString::fromStdString(PlaceLine(c))};
  };
  const int h = w.LineHeight();
  // Chart 0 at the top left of the canvas.
  const auto outer = block(0);
  for (int l = 0; l < 3; ++l) w.Write(3, square.Top + l * h, outer[l], l == 0);
  // Chart 1 at the top right, along the circle.
  if (shown > 1) {
    const auto middle = block(1);
    for (int l = 0; l < 3; ++l) w.TopRight(middle[l], l == 0);
  }
  // Chart 2 at the bottom right, along the circle, stacked upward.
  if (shown > 2) {
    const auto inner = block(2);
    const int nameTop = square.Bottom - cv.textHeight(inner[0]);
    for (int l = 0; l < 3; ++l)
      w.Write(HugX(square, (l + 1) * h), nameTop - l * h, inner[l], l == 0);
  }
}

}  // namespace kes
