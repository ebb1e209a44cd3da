#include "present/wheel/wheel_header.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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

// The charts whose moment is a moment on the place's clock, named as a natal chart's: a
// return is a chart of the moment of the return.
bool ShowsLocalTime(const TAstroChart& c) {
  return c.ChartKind == ckNatal || c.ChartKind == ckTransit || c.ChartKind == ckReturn;
}

// The house system line of the legend: the system of the rings drawn, or, where the rings'
// systems differ, each ring's with its ring ("Placidus (outer), Koch (inner)"). ringSuffix
// gives a ring's place in the suffix table.
QString HouseSystemsLine(const TAstroChartA& charts, size_t rings, int lng,
                         const std::function<long long(size_t)>& ringSuffix) {
  const TAstroChart& c0 = charts[0];
  bool differ = false;
  for (size_t j = 1; j < rings; ++j) differ = differ || charts[j].HouseSystem != c0.HouseSystem;
  if (!differ) return Q(HouseSystemNames.Name(c0.HouseSystem, lng));
  QStringList systems;
  for (size_t j = 0; j < rings; ++j) {
    systems << Q(HouseSystemNames.Name(charts[j].HouseSystem, lng)) +
                   Q(RingSuffixes.Name(ringSuffix(j), lng));
  }
  return systems.join(QStringLiteral(", "));
}

// The smallest size a corner block is shrunk to so that it stays beside the wheel.
constexpr int kSmallestBlockPoints = 6;

// The x where the circle inscribed in square is crossed at depth a below its top (or above
// its bottom), on its left side: a text that ends there stays left of the circle.
int CircleLeftX(const TRect& square, int a) {
  return square.Left + (square.Right - HugX(square, a));
}

// A line of a corner block.
struct THeaderLine {
  QString Text;
  bool Bold = false;
  bool Underline = false;
  QColor Colour;
};

// The four corners of the wheel's square. The lines of a corner block follow the circle's
// outline: a left block runs from its x to the circle, a right block from the circle to the
// square's right edge; line 0 is the corner's own line, each further one a line height nearer
// the square's middle, where the circle leaves less room.
enum class TCorner : uint8_t { TopLeft, TopRight, BottomLeft, BottomRight };

bool IsLeft(TCorner c) {
  return c == TCorner::TopLeft || c == TCorner::BottomLeft;
}

bool IsBottom(TCorner c) {
  return c == TCorner::BottomLeft || c == TCorner::BottomRight;
}

// A piece of a line as written: the text, and its line's place in the block.
struct TPlacedLine {
  QString Text;
  size_t Line = 0;
};

// Writes the corner blocks of one wheel's header, each whole beside the circle and within the
// square.
class THeaderWriter {
 public:
  THeaderWriter(WheelContext& ctx, const TRect& square)
      : ctx_(ctx), cv_(ctx.Canvas), square_(square) {}

  int LineHeight() const { return cv_.textHeight("W"); }

  // The block takes the largest size, down to kSmallestBlockPoints, at which every line fits
  // its room; when none does, its lines are wrapped at blanks in the smallest size (a word
  // still too wide for its room is shortened, ending in "…"). x is the left edge of a left
  // block. An empty text takes its line all the same. Returns the rectangle of each line as
  // written (all its pieces).
  std::vector<QRect> Block(TCorner corner, int x, const std::vector<THeaderLine>& lines) {
    const int points = cv_.font().points;
    std::vector<QRect> written(lines.size());
    if (lines.empty()) return written;
    std::vector<TPlacedLine> placed;
    bool fitted = false;
    for (int p = points; p >= std::min(points, kSmallestBlockPoints) && !fitted; --p) {
      cv_.setFontSize(p);
      fitted = true;
      for (size_t l = 0; l < lines.size() && fitted; ++l) {
        fitted = Width(lines[l].Text, lines[l].Bold) <= Room(corner, x, static_cast<int>(l));
      }
    }
    if (fitted) {
      for (size_t l = 0; l < lines.size(); ++l) placed.push_back({lines[l].Text, l});
    } else {
      cv_.setFontSize(std::min(points, kSmallestBlockPoints));
      placed = Wrapped(corner, x, lines);
    }
    const int h = LineHeight();
    for (size_t k = 0; k < placed.size(); ++k) {
      const THeaderLine& line = lines[placed[k].Line];
      const int index = static_cast<int>(k);
      const int lineX = IsLeft(corner) ? x : HugX(square_, (index + 1) * h);
      const int lineY =
          IsBottom(corner) ? square_.Bottom - (index + 1) * h : square_.Top + index * h;
      cv_.setTextColor(line.Colour);
      cv_.setFontUnderline(line.Underline);
      cv_.setFontBold(line.Bold);
      if (!placed[k].Text.isEmpty()) {
        written[placed[k].Line] |= QRect(QPoint(lineX, lineY), cv_.textExtent(placed[k].Text));
        cv_.textOut(lineX, lineY, placed[k].Text);
      }
      cv_.setFontBold(false);
      cv_.setFontUnderline(false);
    }
    cv_.setFontSize(points);
    cv_.setTextColor(ctx_.Color(ctx_.Colors.Text));
    return written;
  }

  // Credit, orb, filter, progression method, centre, house system (houses: the line of the
  // rings drawn) and ephemeris mode, from the bottom left up.
  void SettingsBlock(const TAstroChart& c0, bool progression, const QString& houses) {
    const TWheelSettings& s = ctx_.Settings;
    const int lng = s.Language;
    const QColor text = ctx_.Color(ctx_.Colors.Text);
    const QString credit = QString::fromStdString(s.CreditLine);
    std::vector<THeaderLine> lines;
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
    lines.push_back({houses, false, false, text});
    lines.push_back(
        {Word(hwEph, lng) + Q(EphModeNames.Name(s.EphemerisMode, lng)), false, false, text});

    const QRect creditRect = Block(TCorner::BottomLeft, square_.Left + 1, lines).front();
    if (ctx_.OutputKind != ckPrinter) CreditRect = ToTRect(creditRect);
  }

 private:
  int Width(const QString& text, bool bold) {
    cv_.setFontBold(bold);
    const int width = cv_.textWidth(text);
    cv_.setFontBold(false);
    return width;
  }

  // The room of line index in the current size: from x, or from the circle, to the circle or
  // the square's edge at the depth of the line's edge nearer the square's middle.
  int Room(TCorner corner, int x, int index) {
    const int depth = (index + 1) * LineHeight();
    return IsLeft(corner) ? CircleLeftX(square_, depth) - x : square_.Right - HugX(square_, depth);
  }

  // The text shortened to room, ending in "…"; empty when not even that fits.
  QString Shortened(const QString& text, bool bold, int room) {
    const QString ellipsis(QChar(0x2026));
    QString kept = text;
    while (!kept.isEmpty() && Width(kept + ellipsis, bold) > room) kept.chop(1);
    return kept.isEmpty() && Width(ellipsis, bold) > room ? QString() : kept + ellipsis;
  }

  // The lines wrapped at blanks, each piece in the room of the line it lands on. A top block
  // fills its lines from the corner outward in reading order; a bottom block, whose line 0 is
  // its lowest, puts each line's last words lowest, so that it still reads from the top down.
  std::vector<TPlacedLine> Wrapped(TCorner corner, int x, const std::vector<THeaderLine>& lines) {
    std::vector<TPlacedLine> placed;
    for (size_t l = 0; l < lines.size(); ++l) {
      const THeaderLine& line = lines[l];
      QStringList words = line.Text.split(QLatin1Char(' '));
      if (IsBottom(corner)) std::reverse(words.begin(), words.end());
      std::vector<QString> pieces;
      for (qsizetype w = 0; w < words.size();) {
        const int room = Room(corner, x, static_cast<int>(placed.size() + pieces.size()));
        QStringList piece{words[w++]};
        const auto joined = [&] {
          QStringList inOrder = piece;
          if (IsBottom(corner)) std::reverse(inOrder.begin(), inOrder.end());
          return inOrder.join(QLatin1Char(' '));
        };
        while (w < words.size()) {
          piece.push_back(words[w]);
          if (Width(joined(), line.Bold) > room) {
            piece.pop_back();
            break;
          }
          ++w;
        }
        QString text = joined();
        if (Width(text, line.Bold) > room) text = Shortened(text, line.Bold, room);
        pieces.push_back(text);
      }
      if (pieces.empty()) pieces.emplace_back();
      // A bottom block's pieces were made from the last words up: the lowest first.
      for (const QString& piece : pieces) placed.push_back({piece, l});
    }
    return placed;
  }

  WheelContext& ctx_;
  ICanvas& cv_;
  TRect square_;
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

  // Two rings in different zodiacs (a tropical and a sidereal one, or two sidereal modes):
  // each ring's own zodiac under its name and moment, the tropical one named too.
  const bool twoZodiacs = two && charts[1].Ayanamsa.Mode != c0.Ayanamsa.Mode;
  if (!ctx.Settings.HideChartLegend) {
    const QColor text = ctx.Color(ctx.Colors.Text);
    std::vector<THeaderLine> right;
    const auto topRight = [&](const QString& line, bool bold = false) {
      right.push_back({line, bold, false, text});
    };
    topRight(ChartName(c0) + (two ? Q(RingSuffixes.Name(0, lng)) : QString("")), true);
    if (details) {
      if (ShowsLocalTime(c0)) {
        topRight(QString::fromStdString(LocalTimeLine(c0)));
      } else if (IsProgression(c0) || DirectionKinds.Contains(c0.ChartKind)) {
        topRight(Word(hwForecast, lng) + MomentText(mpMinutes, c0.TargetJD, lng));
        if (IsProgression(c0)) {
          topRight(Word(hwPositions, lng) + MomentText(mpSeconds, c0.JD, lng));
        }
      }
    }
    if (twoZodiacs) topRight(QString::fromStdString(ChartAyanamsaText(c0, true)));
    if (two) {
      const TAstroChart& c1 = charts[1];
      topRight(ChartName(c1) + Q(RingSuffixes.Name(2, lng)), true);
      // The moment's line is counted even where it is not written.
      QString moment;
      if (details) {
        moment = ShowsLocalTime(c1) ? QString::fromStdString(LocalTimeLine(c1))
                                    : MomentText(mpGMT, c1.TargetJD, lng);
      }
      topRight(moment);
      if (twoZodiacs) topRight(QString::fromStdString(ChartAyanamsaText(c1, true)));
    }
    if (!twoZodiacs && c0.Ayanamsa.Mode != 0) {
      topRight(QString::fromStdString(ChartAyanamsaText(c0, false)));
    }
    w.Block(TCorner::TopRight, 0, right);
    if (details) {
      std::vector<THeaderLine> places;
      for (size_t j = 0; j < std::min<size_t>(charts.size(), 2); ++j) {
        places.push_back({Q(Trim(charts[j].PlaceName)), false, false, text});
        places.push_back({Coordinates(charts[j]), false, false, text});
      }
      w.Block(TCorner::TopLeft, square.Left + 1, places);
    }
  }
  // A bi-wheel's rings are the outer and the inner one.
  const size_t rings = two ? 2 : 1;
  w.SettingsBlock(c0, IsProgression(c0),
                  HouseSystemsLine(charts, rings, lng, [](size_t j) { return j == 0 ? 0 : 2; }));
  cv.setFontBold(false);
}

void DrawMultiHeader(WheelContext& ctx, const TRect& square, const TAstroChartA& charts) {
  const int lng = ctx.Settings.Language;
  SetHeaderFont(ctx, false, 0);
  THeaderWriter w(ctx, square);
  const size_t shown = std::min<size_t>(charts.size(), 3);
  bool progression = false;
  for (size_t j = 0; j < shown; ++j) progression = progression || IsProgression(charts[j]);
  w.SettingsBlock(charts[0], progression, HouseSystemsLine(charts, shown, lng, [](size_t j) {
                    return static_cast<long long>(j);
                  }));
  if (ctx.Settings.HideChartLegend) return;

  const auto block = [&](size_t j) {
    const TAstroChart& c = charts[j];
    return std::array<QString, 3>{
        ChartName(c) + Q(RingSuffixes.Name(static_cast<long long>(j), lng)),
        // A moment that is not on the place's clock says that it is UT.
        ShowsLocalTime(c) ? QString::fromStdString(LocalTimeLine(c))
                          : MomentText(mpGMT, c.TargetJD, lng),
        QString::fromStdString(PlaceLine(c))};
  };
  const QColor text = ctx.Color(ctx.Colors.Text);
  const auto lines = [&](size_t j) {
    const auto b = block(j);
    return std::vector<THeaderLine>{
        {b[0], true, false, text}, {b[1], false, false, text}, {b[2], false, false, text}};
  };
  // Chart 0 at the top left, from the canvas's left edge.
  w.Block(TCorner::TopLeft, 3, lines(0));
  // Chart 1 at the top right, along the circle.
  if (shown > 1) w.Block(TCorner::TopRight, 0, lines(1));
  // Chart 2 at the bottom right, along the circle, its name lowest.
  if (shown > 2) w.Block(TCorner::BottomRight, 0, lines(2));
}

}  // namespace kes
