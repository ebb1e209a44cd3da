// The price chart's overlays: aspect marks of the transit table over the bars and in the
// margin right of the newest bar, and the mouse hint.
//
// The transit table (SYS/ksmt4.db, table "transit") holds one row per event: datetime as
// yyyymmddhhnnss (UT), jd as a date-time value, the planets p0 < p1 (1 Sun .. 10 Pluto), the
// aspect kind typ and ocen (0 for the events shown). Bars are matched in UT as well: each
// event is marked on the bar whose period holds its moment (BarStart).
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "core/astro/time/date_text.h"
#include "core/astro/time/date_time.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/font_prefs.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/language.h"
#include "core/model/text/symbol_glyph.h"
#include "core/model/text/text_format.h"
#include "core/store/sqlite_db.h"
#include "finance/price_chart/bar_time.h"
#include "finance/price_chart/fx_chart.h"
#include "finance/price_chart/window_extremes.h"
#include "platform/canvas/device_canvas.h"
#include "platform/canvas/tcolor.h"
#include "present/reports/bitmap_helpers.h"

namespace kes {

// The events of the plot's time window, ordered by their stamps.
class TTransitWindow {
 public:
  struct TEvent {
    int64_t Stamp = 0;  // yyyymmddhhnnss
    double Moment = 0;  // date-time
    int P0 = 0, P1 = 0, Typ = 0;
  };
  std::vector<TEvent> events;

  // The events with from <= stamp < to.
  std::pair<size_t, size_t> Between(int64_t from, int64_t to) const {
    auto before = [](const TEvent& e, int64_t s) { return e.Stamp < s; };
    const auto a = std::lower_bound(events.begin(), events.end(), from, before);
    const auto b = std::lower_bound(events.begin(), events.end(), to, before);
    return {static_cast<size_t>(a - events.begin()),
            static_cast<size_t>(std::max(a, b) - events.begin())};
  }
};

namespace {

constexpr int32_t kHintMargin = 2;  // pixels kept around the hint box

// The hint's words: the bar patterns, the prices' letters and the date pictures (month first
// in English, day first in Russian), English and Russian.
// clang-format off
constexpr auto kHintWords = std::to_array<std::string_view>({
    "", "Hammer", "Star", "E.Bull", "E.Bear", "Doji", "O ", "H ", "L ", "C ",
    "M dd dow", "M dd dow hh:mm",
    "", "Молот", "Звезда", "Погл.быч.", "Погл.медв.", "Доджи", "О ", "Макс ", "Мин ", "З ",
    "dd M dow", "dd M dow hh:mm",
});
// clang-format on
constinit const TNameTable HintWords(kHintWords, 12, "HintWords");
enum THintWord { hwOpen = 6, hwHigh, hwLow, hwClose, hwDay, hwMinute };

QString OverlayText(const std::string& s) {
  return QString::fromStdString(s);
}
QColor OverlayColor(TColor c) {
  return ColorFromTColor(c);
}

int64_t Stamp(double dateTime) {
  return std::stoll(FormatDateTimeYMD("%.4d%.2d%.2d%.2d%.2d%.2d", dateTime));
}

bool Flag(const std::vector<bool>& flags, int i) {
  return i >= 0 && static_cast<size_t>(i) < flags.size() && flags[i];
}

QString MarkText(int p0, int typ, int p1) {
  auto glyph = [](uint8_t code) { return OverlayText(SymbolGlyphText(code)); };
  if (p0 < 0 || p0 >= kObjectCount || p1 < 0 || p1 >= kObjectCount || typ < 0 ||
      typ >= kAspectCount)
    return QStringLiteral("?");
  return glyph(ObjectGlyphs[p0]) + glyph(AspectGlyphs[typ]) + glyph(ObjectGlyphs[p1]);
}

struct TPlacement {
  // The glyphs a glyph placed now keeps clear of: those of its bar placed before it, and the
  // last one placed for the bar before (the marks of neighbouring bars step off each other).
  std::vector<TRect> placed;
  // The rows a mark may take, Top to Bottom (exclusive): inside the plot's frame, off the
  // title above it and the time axis' labels below it; and its columns, Left to Right
  // (exclusive), inside the frame's sides, off the price labels.
  int32_t Top = 0, Bottom = 0, Left = 0, Right = 0;
};

// A placement with no glyph yet, inside the plot's frame.
TPlacement MarkRows(const TRect& plot) {
  TPlacement rows;
  rows.Top = plot.Top + 1;
  rows.Bottom = plot.Bottom - 1;
  rows.Left = plot.Left + 1;
  rows.Right = plot.Right - 1;
  return rows;
}

// The next bar's (or slot's) glyphs begin: of those placed, the last one placed stays to keep
// clear of.
void NextColumn(TPlacement& r) {
  if (r.placed.size() > 1) r.placed.erase(r.placed.begin(), r.placed.end() - 1);
}

// The left of a glyph w wide that would stand at x, moved inside the frame's sides: the marks
// of the bars and slots next to them are drawn beside them, not over the frame.
int32_t InsideColumns(int32_t x, int32_t w, const TPlacement& r) {
  return std::clamp(x, r.Left, std::max(r.Left, r.Right - w));
}

bool Intersects(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Moves the glyph (x, y, w, h) off every glyph it keeps clear of: up past it ('H') or down
// past it ('L'), until it meets none. Each move passes a glyph for good, so it ends.
void OffPlaced(int32_t x, int32_t& y, int32_t w, int32_t h, char towards, const TPlacement& r) {
  for (bool moved = true; moved;) {
    moved = false;
    for (const TRect& p : r.placed) {
      if (!Intersects({x, y, x + w, y + h}, p)) continue;
      y = towards == 'H' ? p.Top - h : p.Bottom;
      moved = true;
    }
  }
}

// Places a glyph clear of the ones it keeps clear of: the marks of one bar stack in a column,
// above its highs on the high side and below its lows on the low side. A glyph that would leave
// the marks' rows there goes to its bar's other side (other: its top there) and stacks that
// way; one that fits on neither side stands at the edge of the rows it passed and stacks from
// there inward, over the bar (a bar whose range spans the whole scale). The glyphs of one bar
// meet only where its column fills the rows; those of bars close together may meet (a crowded
// chart), but for the last one placed: the columns stay near their bars.
void PlaceGlyph(int32_t& x, int32_t& y, int32_t w, char side, TPlacement& r, int32_t h,
                int32_t other) {
  if (side == 0) return;
  x = InsideColumns(x, w, r);
  const auto fits = [&] { return y >= r.Top && y + h <= r.Bottom; };
  const auto edge = [&](int32_t at) {
    return std::clamp(at, r.Top, std::max(r.Top, r.Bottom - h));
  };
  const char away = side == 'H' ? 'L' : 'H';
  OffPlaced(x, y, w, h, side, r);
  if (!fits()) {
    const int32_t passed = y;
    y = other;
    OffPlaced(x, y, w, h, away, r);
    if (!fits()) {
      y = edge(passed);
      OffPlaced(x, y, w, h, y == r.Top ? 'L' : 'H', r);
      if (!fits()) y = edge(y);
    }
  }
  r.placed.push_back({x, y, x + w, y + h});
}

// The radius of a Moon phase's disc in the canvas' font.
int32_t MoonRadius(ICanvas& c) {
  return static_cast<int32_t>(std::trunc(c.textHeight(QStringLiteral("FN")) * 0.6));
}

// The disc of a Moon phase centred at (x, y) (other: its centre on the bar's other side);
// the rectangle it took.
TRect DrawMoonMark(ICanvas& c, int typ, TPlacement& r, char side, int32_t y, int32_t x,
                   int32_t other, const TColorSet& colors) {
  const int32_t radius = MoonRadius(c);
  const bool newMoon = typ == 0;
  const QString letter = newMoon ? QStringLiteral("N") : QStringLiteral("F");
  x -= radius;
  y -= radius;
  PlaceGlyph(x, y, 2 * radius, side, r, 2 * radius, other - radius);
  c.setBrush(newMoon ? QColor(Qt::black) : QColor(Qt::yellow), bsSolid);
  c.setPen(OverlayColor(colors.Text), 1, psSolid);
  c.ellipse(x, y, x + 2 * radius, y + 2 * radius);
  c.setBrushStyle(bsClear);
  c.setTextColor(newMoon ? QColor(Qt::yellow) : QColor(Qt::black));
  c.textOut(x + radius - c.textWidth(letter) / 2, y, letter);
  return {x, y, x + 2 * radius, y + 2 * radius};
}

// The kinds of the selected Moon phases (Sun-Moon angles 0, 45, ..., 315 degrees).
std::vector<int> MoonPhaseKinds(const std::vector<bool>& phases) {
  std::vector<int> kinds;
  if (Flag(phases, 0)) kinds.push_back(0);
  if (Flag(phases, 1) || Flag(phases, 7)) kinds.push_back(7);
  if (Flag(phases, 2) || Flag(phases, 6)) kinds.push_back(2);
  if (Flag(phases, 3) || Flag(phases, 5)) kinds.push_back(8);
  if (Flag(phases, 4)) kinds.push_back(1);
  return kinds;
}

}  // namespace

bool TFXChart::IsMoonPhaseEvent(int p0, int p1, int typ) const {
  if (p0 != 1 || p1 != 2) return false;
  const std::vector<int> kinds = MoonPhaseKinds(TradingPlatform.MoonPhases);
  return std::find(kinds.begin(), kinds.end(), typ) != kinds.end();
}

bool TFXChart::IsMarkedEvent(int p0, int p1, int typ) const {
  const TTradingPlatform& tp = TradingPlatform;
  return IsMoonPhaseEvent(p0, p1, typ) ||
         (Flag(tp.PVis, p0) && Flag(tp.PVis, p1) && Flag(tp.AVis, typ));
}

double TFXChart::BarStart(double time) const {
  // Bars of a day or longer carry a nominal time of day (12:00 in the quote file layouts of
  // daily history): their period begins with their calendar day.
  return Current().TF >= 1440 ? std::floor(time) : time;
}

std::string TFXChart::PlotAspects(ICanvas& c, TPriceBarA& B) {
  const std::string head = "TFXChart.PlotAspects() error. ";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(TransitFile, ec))
    return head + "File " + TransitFile + " not found";
  if (B.size() < 2 || OldestVisible >= static_cast<int32_t>(B.size())) return head + "No bars";

  const TTradingPlatform& tp = TradingPlatform;
  const std::vector<int> moonKinds = MoonPhaseKinds(tp.MoonPhases);
  // The Moon phases are events of the Sun and the Moon: the query takes that pair for them,
  // while the planets' other aspects follow the planets chosen (IsMarkedEvent).
  std::vector<bool> queried = tp.PVis;
  if (!moonKinds.empty()) {
    queried.resize(std::max<size_t>(queried.size(), 3));
    queried[1] = queried[2] = true;
  }
  // The clauses are made of loop integers only.
  std::string kinds;
  for (int typ = 0; typ < kAspectCount; ++typ) {
    const bool moon = std::find(moonKinds.begin(), moonKinds.end(), typ) != moonKinds.end();
    if (!Flag(tp.AVis, typ) && !moon) continue;
    kinds += (kinds.empty() ? "" : " OR ") + std::string(" (typ= ") + std::to_string(typ) + ") ";
  }
  std::string pairs;
  for (int i = 1; i <= 10; ++i) {
    if (!Flag(queried, i)) continue;
    for (int j = i + 1; j <= 10; ++j) {
      if (!Flag(queried, j)) continue;
      pairs += (pairs.empty() ? "" : " OR ") + std::string(" (p0=") + std::to_string(i) +
               " AND p1= " + std::to_string(j) + ") ";
    }
  }
  if (kinds.empty() || pairs.empty()) return head + "No planets or aspects are selected";

  const std::string sql =
      "SELECT datetime, jd, p0, p1, typ FROM transit\n"
      "WHERE (ocen=0) AND (jd <=:dt_end) AND (jd >=:dt_start) AND (" +
      pairs + ") AND (" + kinds + ")\nORDER BY datetime ASC";
  TTransitWindow window;
  {
    TSqliteDb db;
    if (std::string error =
            db.Open(TransitFile, "transit", "TFXChart.PlotAspects()", TSqliteDb::TAccess::readOnly);
        !error.empty())
      return error;
    TSqliteStatement q(db, sql.c_str(), "TFXChart.PlotAspects()");
    if (!q.Error().empty()) return q.Error();
    q.Bind(1, B[0].Time + 2).Bind(2, BarStart(B[OldestVisible].Time));
    for (auto step = q.Step(); step == TSqliteStatement::TStep::row; step = q.Step()) {
      window.events.push_back(
          {q.ColumnInt64(0), q.ColumnDouble(1), static_cast<int>(q.ColumnInt64(2)),
           static_cast<int>(q.ColumnInt64(3)), static_cast<int>(q.ColumnInt64(4))});
    }
    if (!q.Error().empty()) return q.Error();
  }
  if (window.events.empty()) return head + "No aspects data. RecordCount=0";

  CanvasStateGuard keep(c);
  c.setFont(SymbolFont(OverlayText(Preferences.Fonts.AstroFontNameBMP),
                       Preferences.Fonts.AstroFontSizeBMP));
  c.setBrushStyle(tp.AspTransp ? bsClear : bsSolid);
  const int32_t h = c.textHeight(QStringLiteral("W"));
  TPlacement placement = MarkRows(PlotRect);
  for (int32_t m = std::max(NewestVisible, drawnNewest_); m <= OldestVisible; ++m) {
    TPriceBar& bar = B[m];
    bar.Aspects.clear();
    if (!(m >= 1 && m < OldestVisible - 2)) continue;
    NextColumn(placement);
    // The bar holds the events from its own start up to the start of the newer bar.
    const auto [from, to] =
        window.Between(Stamp(BarStart(bar.Time)), Stamp(BarStart(B[m - 1].Time)));
    for (size_t k = to; k-- > from;) {  // newest first
      const TTransitWindow::TEvent& e = window.events[k];
      if (!IsMarkedEvent(e.P0, e.P1, e.Typ)) continue;
      const bool moon = IsMoonPhaseEvent(e.P0, e.P1, e.Typ);
      const QString mark = MarkText(e.P0, e.Typ, e.P1);
      const int32_t w = c.textWidth(mark);
      int32_t x = moon ? bar.X : bar.X - w / 2;
      const auto hi = HighestHigh(B, 5, m - 1);
      const auto lo = LowestLow(B, 5, m - 1);
      const int32_t above = PriceToY(hi ? hi->Value : bar.High) - h - 2;
      const int32_t below = PriceToY(lo ? lo->Value : bar.Low) + 2;
      const bool high = bar.High >= B[m + 1].High && bar.High >= B[m - 1].High;
      const char side = high ? 'H' : 'L';
      int32_t y = high ? above : below;
      const int32_t other = high ? below : above;
      TAspect a;
      if (moon) {
        a.GlyphRect = DrawMoonMark(c, e.Typ, placement, side, y, x, other, ColorSet);
      } else {
        c.setTextColor(Qt::black);
        const int32_t centred = x;
        PlaceGlyph(x, y, w, side, placement, c.textHeight(mark), other);
        c.textOut(x, y, mark);
        const int32_t moved = x - centred;  // beside the frame's side
        a.GlyphRect = {bar.X - w / 2 + moved, y, bar.X + w / 2 + moved, y + c.textHeight(mark)};
      }
      a.P0 = static_cast<uint8_t>(e.P0);
      a.P1 = static_cast<uint8_t>(e.P1);
      a.Typ = static_cast<uint8_t>(e.Typ);
      a.Moment = e.Moment;
      bar.Aspects.push_back(a);
    }
  }
  PlotFutureBars(c, B, window);
  return AspectsError;
}

void TFXChart::PlotFutureBars(ICanvas& c, const TPriceBarA& B, TTransitWindow& events) {
  FutureBars.clear();
  if (RightMargin == 0 || B.size() < 3) return;
  TPlacement placement = MarkRows(PlotRect);
  int32_t x = B[0].X;
  const int32_t step = B[0].X - B[1].X;
  if (step <= 0) {
    AspectsError += "TFXChart.PlotFutureBars() error.  X step is zero";
    return;
  }
  const double tfDays = Current().TF / 1440.0;
  if (!(tfDays > 0)) return;
  // The slots continue the bars: the first is the newest bar's own period (the bars' loop
  // marks none on it), each next one a time frame later.
  double t = BarStart(B[0].Time);
  const int32_t h = c.textHeight(QStringLiteral("W"));
  const int32_t radius = MoonRadius(c);
  const auto lowest = LowestLow(B, 3, 0);
  const size_t lo = lowest ? static_cast<size_t>(lowest->Index) : 0;
  const bool rising = B[1].Low > B[0].Low;
  int32_t y =
      rising && B[0].Low < B[2].Low ? B[0].ScreenRect.Top - h - 2 : B[lo].ScreenRect.Bottom + 2;
  const int32_t labelY = std::max(1, c.pen().width) + PlotRect.Bottom;
  while (x < PlotRect.Right - step) {
    const auto [from, to] = events.Between(Stamp(t), Stamp(t + tfDays));
    NextColumn(placement);
    if (to > from) {
      TPriceBar future;
      future.Time = t;
      future.X = x;
      for (size_t k = to; k-- > from;) {  // newest first
        const TTransitWindow::TEvent& e = events.events[k];
        if (!IsMarkedEvent(e.P0, e.P1, e.Typ)) continue;
        const QString mark = MarkText(e.P0, e.Typ, e.P1);
        const int32_t w = c.textWidth(mark);
        const bool moon = IsMoonPhaseEvent(e.P0, e.P1, e.Typ);
        // The column goes on from beside the newest bar; where it would leave the marks' rows
        // it starts again at their other end. A disc stands centred on y.
        const int32_t lift = moon ? radius : 0;
        const int32_t height = moon ? 2 * radius : h;
        if (y - lift < placement.Top || y - lift + height > placement.Bottom) {
          y = (rising ? placement.Bottom - height : placement.Top) + lift;
        }
        TAspect a;
        if (moon) {
          a.GlyphRect = DrawMoonMark(c, e.Typ, placement, 'H', y, x, y, ColorSet);
        } else {
          c.setTextColor(OverlayColor(ColorSet.Text));
          const int32_t left = InsideColumns(x - w / 2, w, placement);
          c.textOut(left, y, mark);
          a.GlyphRect = {left, y, left + 2 * (w / 2), y + h};
        }
        a.P0 = static_cast<uint8_t>(e.P0);
        a.P1 = static_cast<uint8_t>(e.P1);
        a.Typ = static_cast<uint8_t>(e.Typ);
        a.Moment = e.Moment;
        future.Aspects.push_back(a);
        c.setPen(OverlayColor(ColorSet.Grid), 1, psSolid);
        DottedLine(c, x, 3, PlotRect.Bottom, x, PlotRect.Top);
        y += rising ? -(h + 2) : h + 2;
      }
      FutureBars.push_back(std::move(future));
    }
    if (Current().TF == 1440) {
      CanvasStateGuard axis(c);
      SetAxisFont(c);
      c.setPen(OverlayColor(ColorSet.Grid), 1, psSolid);
      c.setBrush(OverlayColor(ColorSet.Background));
      c.setTextColor(OverlayColor(ColorSet.Label));
      const TBarMoment own = DecodeBarTime(t);
      const TBarMoment shown = DecodeBarTime(t + TimeOffset);
      if (own.DayOfWeek == 1) {
        const QString label = OverlayText(MonthInitial(shown.Month) + std::to_string(shown.Day));
        const int32_t w = c.textWidth(label);
        if (LabelFits(0, x - w / 2, w)) c.textOut(x - w / 2, labelY, label);
        DottedLine(c, x, 3, PlotRect.Bottom, x, PlotRect.Top);
      }
      if (own.Day <= 3 && own.Month != LastLabelMonth) {
        const QString label =
            OverlayText(ShortMonthName(shown.Month) + " " + std::to_string(shown.Year));
        const int32_t w = c.textWidth(label);
        if (LabelFits(1, x - w / 2, w)) c.textOut(x - w / 2, labelY + AxisTextHeight, label);
        LastLabelMonth = own.Month;
      }
    }
    x += step;
    t += tfDays;
  }
}

double TFXChart::GetBarHint(QImage& picture, int32_t y, int32_t x) {
  if (CurInstIndex >= Bars.size() || Bars[CurInstIndex].empty()) return 0;
  const TPriceBarA& B = Bars[CurInstIndex];
  const std::string bullet = "\xE2\x80\xA2";
  const std::string sep = " " + bullet + " ";
  auto inside = [x, y](const TRect& r) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
  };
  bool found = false;
  double result = 0;
  TRect hit{};
  std::string text;
  auto searchAspects = [&](const TPriceBar& bar) {
    for (const TAspect& a : bar.Aspects) {
      if (!inside(a.GlyphRect)) continue;
      found = true;
      hit = a.GlyphRect;
      result = DateTimeToJD(a.Moment);
      text = FormatJD(HintWords[hwMinute], Lng, false, result);
      return true;
    }
    return false;
  };
  const int32_t oldest = std::min(OldestVisible, static_cast<int32_t>(B.size()) - 1);
  for (int32_t i = drawnNewest_; i >= 0 && i <= oldest; ++i) {
    const TPriceBar& bar = B[i];
    result = DateTimeToJD(bar.Time);
    const TRect& r = bar.ScreenRect;
    // A bar's rectangle runs from the high's row to the low's row, both included (a bar
    // whose high is its low is one row); bars never drawn have an empty rectangle.
    if (r.Right > r.Left && x >= r.Left && x < r.Right && y >= r.Top && y <= r.Bottom) {
      found = true;
      hit = r;
      const bool daily = Current().TF >= 1440;
      const auto word = [](int w) { return std::string(HintWords[w]); };
      text = FormatJD(HintWords[daily ? hwDay : hwMinute], Lng, false, result) + sep +
             word(hwOpen) + FloatToStrW(bar.Open, 4) + sep + word(hwHigh) +
             FloatToStrW(bar.High, 4) + sep + word(hwLow) + FloatToStrW(bar.Low, 4) + " " + bullet +
             word(hwClose) + FloatToStrW(bar.Close, 4) + " " +
             word(bar.Pattern < 6 ? bar.Pattern : 0);
      break;
    }
    if (searchAspects(bar)) break;
  }
  if (!found)
    for (const TPriceBar& bar : FutureBars)
      if (searchAspects(bar)) break;

  // A move onto another bar or mark takes the box of the one before away and names the new
  // one; the same one again leaves the box as it is.
  if (!HintBmp.isNull() && (!found || hit != hintHit_ || text != hintText_)) {
    const TRect& r = SavedHintRect;
    CopyBitmapToImage(
        picture, HintBmp,
        QRect(r.Left - kHintMargin, r.Top - kHintMargin, r.Right - r.Left + 2 * kHintMargin,
              r.Bottom - r.Top + 2 * kHintMargin));
    HintBmp = QImage();
  }
  if (found && HintBmp.isNull()) {
    hintHit_ = hit;
    hintText_ = text;
    QPainter painter(&picture);
    DeviceCanvas c(picture, &painter);
    SetAxisFont(c);
    const QString shown = OverlayText(text);
    const int32_t tw = c.textWidth(shown), th = c.textHeight(shown) + 4;
    int32_t hx = hit.Right + 2;
    if (hx + tw > PlotRect.Right) hx = hit.Left - tw - 2;
    const int32_t hy = hit.Top;
    HintRect = {hx, hy, hx + tw, hy + th};
    // Glyphs may reach a pixel or two past their text cell ("J" to the left): the picture is
    // kept with that margin, so that taking the box away leaves nothing of it.
    CopyImageToBitmap(
        picture, HintBmp,
        QRect(hx - kHintMargin, hy - kHintMargin, tw + 2 * kHintMargin, th + 2 * kHintMargin));
    SavedHintRect = HintRect;
    c.setTextColor(OverlayColor(ColorSet.Text));
    c.setBrush(QPalette().color(QPalette::ToolTipBase), bsSolid);
    c.textOut(hx, hy, shown);
  }
  return result;
}

}  // namespace kes

namespace kes {

std::string GetTransitListRange(const std::string& file, const QLocale& locale) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return "GetTransitListRange(" + file + "). File not found";
  TSqliteDb db;
  if (std::string error =
          db.Open(file, "transit", "GetTransitListRange()", TSqliteDb::TAccess::readOnly);
      !error.empty())
    return error;
  // The first and the last moment, each a query of its own: SQLite reads a lone MIN or MAX
  // from the end of the jd index, where a COUNT(*) beside them makes it scan the table.
  double range[2] = {0, 0};
  const char* const queries[2] = {"SELECT MIN(jd) FROM transit", "SELECT MAX(jd) FROM transit"};
  for (int k = 0; k < 2; ++k) {
    TSqliteStatement q(db, queries[k], "GetTransitListRange()");
    if (q.Step() != TSqliteStatement::TStep::row) return q.Error();
    if (q.IsNull(0)) return "GetTransitListRange(), RecordCount=0";  // no rows
    range[k] = q.ColumnDouble(0);
  }
  // The locale's short date with the year in four digits: a table of 1915..2030 would read
  // the same as one of 2015..2030 with two.
  QString format = locale.dateFormat(QLocale::ShortFormat);
  if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), "yyyy");
  auto date = [&format, &locale](double dt) {
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(dt)));
    return locale.toString(d, format).toStdString();
  };
  return date(range[0]) + "-" + date(range[1]);
}

}  // namespace kes
