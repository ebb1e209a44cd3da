#include "present/wheel/wheel_header.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/astro/chart/ayanamsa_text.h"
#include "core/astro/time/date_text.h"
#include "core/model/base/checked.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/names/name_table.h"
#include "core/model/names/object_tables.h"
#include "core/model/state/credit_line.h"
#include "core/model/text/text_edit.h"
#include "core/model/text/text_format.h"

namespace kes {
namespace {

// clang-format off
constexpr auto kAspectFilterNames = std::to_array<std::string_view>({
    "Applying+Separating", "Applying", "Separating",
    "сход+расход", "сходящиеся", "расходящиеся",
});
constexpr auto kCentreSuffix = std::to_array<std::string_view>({"-center", "-центр"});
constexpr auto kRingSuffixes = std::to_array<std::string_view>({
    " (outer)", " (middle)", " (inner)",
    " (внешняя)", " (средняя)", " (внутренняя)",
});
constexpr auto kHeaderWords = std::to_array<std::string_view>({
    "Orb ", "Pgs.method: ", "Eph: ", "Forecast for ", "Positions for ", " DST",
    "Орбис ", "Метод прогр.: ", "Эфем.: ", "Прогноз на ", "Положения на ", " летн.",
});
// The moments of the header: month first in English, day first in Russian.
constexpr auto kMomentPictures = std::to_array<std::string_view>({
    "M dd, yyyy hh:mm", "M dd, yyyy hh:mm:ss", "M dd, yyyy hh:mm GMT", "M dd, yyyy hh:mm (",
    "dd M yyyy hh:mm", "dd M yyyy hh:mm:ss", "dd M yyyy hh:mm GMT", "dd M yyyy hh:mm (",
});
// clang-format on
constinit const TNameTable AspectFilterNames(kAspectFilterNames, 3, "AspectFilterNames");
constinit const TNameTable CentreSuffix(kCentreSuffix, 1, "CentreSuffix");
constinit const TNameTable RingSuffixes(kRingSuffixes, 3, "RingSuffixes");
constinit const TNameTable HeaderWords(kHeaderWords, 6, "HeaderWords");
constinit const TNameTable MomentPictures(kMomentPictures, 4, "MomentPictures");
enum THeaderWord { hwOrb, hwPgsMethod, hwEph, hwForecast, hwPositions, hwDST };
enum TMomentPicture { mpMinutes, mpSeconds, mpGMT, mpLocal };

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString Word(THeaderWord word, int lng) {
  return Q(HeaderWords.Name(word, lng));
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

// The smallest size a corner block is shrunk to so that it stays beside the wheel.
constexpr int kSmallestBlockPoints = 6;

// The x where the circle inscribed in square is crossed at depth a below its top (or above
// its bottom), on its left side: a text that ends there stays left of the circle.
int CircleLeftX(const TRect& square, int a) {
  return square.Left + (square.Right - HugX(square, a));
}

// A line of a corner block written from the left edge of the square.
struct TLeftLine {
  QString Text;
  bool Bold = false;
  bool Underline = false;
  QColor Colour;
};

// Writes the lines of one wheel's header, counting the top-right lines (which hug the
// circle); the blocks at the left corners are written whole, each in the size that keeps it
// beside the circle.
class THeaderWriter {
 public:
  THeaderWriter(WheelContext& ctx, const TRect& square)
      : ctx_(ctx), cv_(ctx.Canvas), square_(square), h_(cv_.textHeight("W")) {}

  int LineHeight() const { return h_; }

  // A line too long for the room between the circle and the square's right edge is written
  // smaller, down to kSmallestBlockPoints, and then moved left: never cut at the edge.
  void TopRight(const QString& text, bool bold = false) {
    if (!text.isNull()) {
      const int x = HugX(square_, topRight_ * h_);
      const int points = cv_.font().points;
      cv_.setFontBold(bold);
      for (int p = points; p > kSmallestBlockPoints && x + cv_.textWidth(text) > square_.Right;) {
        cv_.setFontSize(--p);
      }
      const int width = cv_.textWidth(text);
      Write(std::max(square_.Left, std::min(x, square_.Right - width)),
            square_.Top + (topRight_ - 1) * h_, text, bold);
      cv_.setFontSize(points);
    }
    ++topRight_;
  }
  void Write(int x, int y, const QString& text, bool bold) {
    cv_.setFontBold(bold);
    cv_.textOut(x, y, text);
    cv_.setFontBold(false);
  }

  // Lines from the square's top down, or from its bottom up, starting at x. On a small
  // wheel the block takes the largest size, down to kSmallestBlockPoints, at which every
  // line ends left of the circle; when none does, the header's size. Returns the rectangle
  // of each line as written.
  std::vector<QRect> LeftBlock(int x, const std::vector<TLeftLine>& lines, bool fromBottom) {
    const int points = cv_.font().points;
    int fitted = points;
    for (int p = points; p >= kSmallestBlockPoints; --p) {
      cv_.setFontSize(p);
      if (BesideTheCircle(x, lines)) {
        fitted = p;
        break;
      }
    }
    cv_.setFontSize(fitted);
    const int h = cv_.textHeight("W");
    std::vector<QRect> written;
    for (size_t l = 0; l < lines.size(); ++l) {
      const int y = fromBottom ? square_.Bottom - static_cast<int>(l + 1) * h
                               : square_.Top + static_cast<int>(l) * h;
      cv_.setTextColor(lines[l].Colour);
      cv_.setFontUnderline(lines[l].Underline);
      cv_.setFontBold(lines[l].Bold);
      written.emplace_back(QPoint(x, y), cv_.textExtent(lines[l].Text));
      Write(x, y, lines[l].Text, lines[l].Bold);
      cv_.setFontUnderline(false);
    }
    cv_.setFontSize(points);
    cv_.setTextColor(ctx_.Color(ctx_.Colors.Text));
    return written;
  }

  // Credit, orb, filter, progression method, centre, house system and ephemeris mode, from
  // the bottom left up.
  void SettingsBlock(const TAstroChart& c0, bool progression) {
    const TWheelSettings& s = ctx_.Settings;
    const int lng = s.Language;
    const QColor text = ctx_.Color(ctx_.Colors.Text);
    const QString credit = QString::fromStdString(s.CreditLine);
    std::vector<TLeftLine> lines;
    lines.push_back({credit, false, true, ctx_.Color(ctx_.Colors.ObjColor[obNeptune])});
    const int percent = RoundChecked<int>(100 * c0.OrbScale, "Orb scale");
    lines.push_back(
        {Word(hwOrb, lng) + QString::number(percent) + "% " + QString::fromStdString(s.OrbsName),
         false, false, text});
    lines.push_back({Q(AspectFilterNames.Name(c0.AspectFilter, lng)), false, false, text});
    if (progression) {
      lines.push_back(
          {Word(hwPgsMethod, lng) + Q(MCMethodNames.Name(c0.MCMethod, lng)), false, false, text});
    }
    if (c0.Centre != 0) {
      lines.push_back(
          {Q(ObjectNames.Name(c0.Centre, lng)) + Q(CentreSuffix.Name(0, lng)), false, false, text});
    }
    lines.push_back({Q(HouseSystemNames.Name(c0.HouseSystem, lng)), false, false, text});
    lines.push_back(
        {Word(hwEph, lng) + Q(EphModeNames.Name(s.EphemerisMode, lng)), false, false, text});

    const QRect creditRect = LeftBlock(square_.Left + 1, lines, true).front();
    if (ctx_.OutputKind != ckPrinter) CreditRect = ToTRect(creditRect);
  }

 private:
  // True when every line, one line height apart from the corner, ends left of the circle
  // at the depth of its edge nearer the circle's middle.
  bool BesideTheCircle(int x, const std::vector<TLeftLine>& lines) {
    const int h = cv_.textHeight("W");
    for (size_t l = 0; l < lines.size(); ++l) {
      cv_.setFontBold(lines[l].Bold);
      const int width = cv_.textWidth(lines[l].Text);
      cv_.setFontBold(false);
      if (x + width > CircleLeftX(square_, static_cast<int>(l + 1) * h)) return false;
    }
    return true;
  }

  WheelContext& ctx_;
  ICanvas& cv_;
  TRect square_;
  int h_;
  int topRight_ = 1;
};

QString MomentText(TMomentPicture picture, double jd, int lng) {
  return QString::fromStdString(FormatJD(MomentPictures.Name(picture, lng), lng, false, jd));
}

QString Coordinates(const TAstroChart& c) {
  QString s = QString::fromStdString(FormatDegrees("ddNSmm", 2, c.GeoLat) + " " +
                                     FormatDegrees("ddEWmm", 2, c.GeoLon));
  if (c.DSTHours > 0) s += Q(HeaderWords[hwDST]);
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
  return FormatJD(MomentPictures[mpLocal], Lng, false, c.JD + (c.ZoneHours + c.DSTHours) / 24) +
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
    w.TopRight(ChartName(c0) + (two ? Q(RingSuffixes.Name(0, lng)) : QString("")), true);
    if (details) {
      if (ShowsLocalTime(c0)) {
        w.TopRight(QString::fromStdString(LocalTimeLine(c0)));
      } else if (IsProgression(c0) || DirectionKinds.Contains(c0.ChartKind)) {
        w.TopRight(Word(hwForecast, lng) + MomentText(mpMinutes, c0.TargetJD, lng));
        if (IsProgression(c0)) {
          w.TopRight(Word(hwPositions, lng) + MomentText(mpSeconds, c0.JD, lng));
        }
      }
    }
    if (two) {
      const TAstroChart& c1 = charts[1];
      w.TopRight(ChartName(c1) + Q(RingSuffixes.Name(2, lng)), true);
      // The moment's line is counted even where it is not written.
      QString moment;
      if (details) {
        moment = ShowsLocalTime(c1) ? QString::fromStdString(LocalTimeLine(c1))
                                    : MomentText(mpGMT, c1.TargetJD, lng);
      }
      w.TopRight(moment);
    }
    if (c0.Ayanamsa.Mode != 0) w.TopRight(QString::fromStdString(ChartAyanamsaText(c0, false)));
    if (details) {
      const QColor text = ctx.Color(ctx.Colors.Text);
      std::vector<TLeftLine> places;
      for (size_t j = 0; j < std::min<size_t>(charts.size(), 2); ++j) {
        places.push_back({Q(Trim(charts[j].PlaceName)), false, false, text});
        places.push_back({Coordinates(charts[j]), false, false, text});
      }
      w.LeftBlock(square.Left + 1, places, false);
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
    return std::array<QString, 3>{
        ChartName(c) + Q(RingSuffixes.Name(static_cast<long long>(j), lng)),
        ShowsLocalTime(c) ? QString::fromStdString(LocalTimeLine(c))
                          : MomentText(mpMinutes, c.TargetJD, lng),
        QString::fromStdString(PlaceLine(c))};
  };
  const int h = w.LineHeight();
  // Chart 0 at the top left of the canvas.
  const auto outer = block(0);
  const QColor text = ctx.Color(ctx.Colors.Text);
  w.LeftBlock(3,
              {{outer[0], true, false, text},
               {outer[1], false, false, text},
               {outer[2], false, false, text}},
              false);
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
