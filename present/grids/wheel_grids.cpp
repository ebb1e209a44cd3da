#include "present/grids/wheel_grids.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/astro/chart/chart_points.h"
#include "core/astro/math/zodiac.h"
#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/display_switches.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/symbol_glyph.h"
#include "core/model/text/text_format.h"

namespace kes {
namespace {

constexpr double kNoLatitude = 0.0001;  // degrees
constexpr int kScrollBarWidth = 20;     // pixels
constexpr int kRowPadding = 5;          // pixels above the font's height
constexpr TColor kSilver = 12632256;

// clang-format off
constexpr auto kGridHeadings = std::to_array<std::string_view>({
    "Outer", "Middle", "Inner", "Speed", "Tr\\Nat",
    "Внеш.", "Средн.", "Внутр.", "Скор.", "Тр\\Нат",
});
// clang-format on
constinit const TNameTable GridHeadings(kGridHeadings, 5, "GridHeadings");

QString Glyph(uint8_t code) {
  return QString::fromStdString(SymbolGlyphText(code));
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A colour in a tag: the TColor's bits as the original's signed integer, so that system
// colours (high byte 0xFF) read back.
QString ColorTag(const char* tag, TColor color) {
  return QStringLiteral("<%1%2>").arg(QLatin1String(tag)).arg(static_cast<int32_t>(color));
}

CanvasFont GridSymbolFont() {
  const TFontPrefs& f = Preferences.Fonts;
  return SymbolFont(QString::fromStdString(f.AstroFontNameBMP), f.AstroFontSizeBMP);
}

void SetUpFonts(TVOStringGrid& grid, const TColorSet& colors) {
  grid.SetGridFont(GridSymbolFont());
  // Headings, cusp names and numbers in the text font: the symbol font only for glyph codes.
  grid.SetTextFamilies({QString::fromStdString(Preferences.Fonts.TextFontName)});
  grid.SetFontColor(colors.Text);
  grid.SetColor(colors.Background);
  grid.SetFixedColor(colors.Background);
}

bool IsCusp(int t) {
  return t >= obCusp1 && t <= obCusp12;
}

bool IsNode(int t) {
  return t == obNorthNode || t == obSouthNode;
}

class TPositions {
 public:
  explicit TPositions(const TColorSet& colors) : colors_(colors) {
    // "Show longitude seconds" (WheelTablesShowSeconds) shows them here as in the chart
    // summary; the older key ShowSeconds, which no control sets, still does too.
    const bool seconds = ShowSeconds || Preferences.WheelTablesShowSeconds;
    position_ = seconds ? "dd zg mm ss" : "dd zg mm";
    declination_ = seconds ? "dd mm ss" : "dd mm";
  }

  const std::string& PositionPicture() const { return position_; }
  const std::string& DeclinationPicture() const { return declination_; }

  // "<AR><FC..>" and the position of t in chart c, empty where it has none; with the
  // retrograde mark in front when t moves backwards (the nodes never show it).
  QString Cell(const TAstroChart& c, int t) const {
    const double value = t == obAsc ? c.Asc : IsCusp(t) ? c.Cusps[t - 20] : c.ObjLon[t];
    QString text;
    if (!HasNoPosition(c, t, value)) {
      TColor color = colors_.Neutral;
      if (IsObjShown(c, t)) {
        color = Preferences.ColPatt == 0 ? colors_.Text : colors_.SignColor[SignOf(value) - 1];
      }
      text = "<AR>" + ColorTag("FC", color) + Q(FormatZodiac(position_, lngEnglish, value));
    }
    if (c.ObjSpeed[t] < 0 && !IsNode(t)) text = Glyph(kRetroGlyph) + " " + text;
    return text;
  }

 private:
  const TColorSet& colors_;
  std::string position_;
  std::string declination_;
};

// Puts the cells into the grid, whose counts are theirs already.
void PutCells(TVOStringGrid& grid, const TGridCells& cells) {
  for (int c = 0; c < cells.ColCount(); ++c) {
    for (int r = 0; r < cells.RowCount(); ++r) {
      const TGridCell& cell = cells.At(c, r);
      if (cell.Plain.isEmpty()) {
        grid.SetCells(c, r, cell.Markup);
      } else {
        grid.SetPlainCell(c, r, cell.Markup, cell.Plain);
      }
    }
  }
}

int LastPositionRow() {
  return Preferences.ChartStyle < 2 ? obCusp12 : obAsc;
}

}  // namespace

TGridCells PositionCells(const TAstroChartA& charts, const TColorSet& colors, int chartIndex) {
  const int n = static_cast<int>(charts.size());
  if (chartIndex < 0) chartIndex = 0;
  if (n > 0 && chartIndex >= n) {
    throw RangeError("FillPositionsGrid: chart " + std::to_string(chartIndex) + " of " +
                     std::to_string(n));
  }
  TGridCells cells;
  if (n == 0) return cells;

  const TPositions positions(colors);
  const int lastPoint = LastPositionRow();
  cells.Resize(n >= 3 ? 4 : 3, lastPoint + 1);
  const auto set = [&cells](int col, int row, const QString& text) {
    cells.At(col, row) = {text, {}};
  };

  const TAstroChart& first = charts[0];
  const auto heading = [](int item) { return "<b><ac>" + Q(std::string(GridHeadings[item])); };
  if (n == 2) {
    set(1, 0, heading(0));
    set(2, 0, heading(2));
  } else if (n == 3) {
    set(1, 0, heading(0));
    set(2, 0, heading(1));
    set(3, 0, heading(2));
  } else {
    // Labels in pairs by the coordinate mode: latitude and longitude, declination and right
    // ascension, altitude and azimuth.
    const int mode = first.Equatorial;
    set(1, 0, "<b><ac>" + Q(std::string(CoordinateAbbrevs[2 * mode + 1])));
    set(2, 0, "<b><ac>" + Q(std::string(CoordinateAbbrevs[2 * mode])));
    if (cells.ColCount() > 3) set(3, 0, heading(3));
  }

  const TAstroChart& c = charts[chartIndex];
  const bool helio = c.Centre == obSun;
  for (int p = obSun; p <= lastPoint; ++p) {
    const int t = helio && p == obSun ? obEarth : p;
    const bool shown = IsObjShown(c, t);
    TColor nameColor = colors.Neutral;
    if (shown) {
      nameColor = first.Palette == kPrintingSet || Preferences.ColPatt == 0 ? colors.Text
                                                                            : colors.ObjColor[p];
    }
    const bool angle = t == obAsc || t == obIC || t == obDsc || t == obMC;
    const QString tags = (angle ? "<b>" : "") + QStringLiteral("<al>") + ColorTag("fc", nameColor);
    // Cusp names are text of the language; only glyph codes become symbol-font characters.
    if (IsCusp(t)) {
      cells.At(0, p) = {tags, Q(std::string(ObjectAbbrevs[t]))};
    } else {
      set(0, p, tags + Glyph(ObjectGlyphs[t]));
    }

    set(1, p, IsCusp(t) && helio ? QString() : positions.Cell(c, t));
    if (n >= 2) set(2, p, positions.Cell(charts[1], t));
    if (n >= 3) set(3, p, positions.Cell(charts[2], t));
    if (n == 1) {
      const double lat = c.ObjLat[t];
      QString text;
      if (std::fabs(lat) > kNoLatitude && t < obNorthNode) {
        text = "<AR>" + ColorTag("FC", shown ? colors.Text : colors.Neutral) +
               Q(FormatDegrees(positions.DeclinationPicture(), 2, lat));
      }
      set(2, p, text);
    }
  }
  return cells;
}

void FillPositionsGrid(const TAstroChartA& charts, TVOStringGrid& grid, const TColorSet& colors,
                       int chartIndex) {
  const TGridCells cells = PositionCells(charts, colors, chartIndex);
  std::optional<TGridReshape> reshape(std::in_place, grid);  // until the widths are set
  SetUpFonts(grid, colors);
  if (cells.ColCount() == 0) {
    grid.SetColCount(0);
    grid.SetRowCount(0);
    grid.resize(0, 0);
    return;
  }

  const TPositions positions(colors);
  const int column1 =
      grid.TextWidth(Q(FormatZodiac(positions.PositionPicture(), lngEnglish, -339.99)) + "__" +
                     Glyph(kRetroGlyph));
  // The names' column: the widest glyph, or the widest cusp name in the bold of the angles,
  // with the cell's margins.
  int names = grid.TextWidth("__ " + Glyph(ObjectGlyphs[obPluto]));
  for (int p = obAsc; p <= std::min(LastPositionRow(), int{obCusp12}); ++p) {
    names = std::max(names, grid.TextWidth("__" + Q(std::string(ObjectAbbrevs[p])), true));
  }
  const int n = static_cast<int>(charts.size());
  std::vector<int> widths = {names, column1};
  widths.push_back(
      n >= 2
          ? column1
          : grid.TextWidth(Q(FormatDegrees(positions.DeclinationPicture(), 2, -25.3333333)) + "_"));
  if (n >= 3) widths.push_back(n == 3 ? column1 : 0);

  const int cols = static_cast<int>(widths.size());
  const int rowHeight = std::abs(grid.FontHeight()) + kRowPadding;
  bool sameShape = grid.RowCount() == cells.RowCount() && grid.ColCount() == cols &&
                   grid.FixedCols() == 0 && grid.FixedRows() == 1 &&
                   grid.DefaultRowHeight() == rowHeight;
  for (int c = 0; sameShape && c < cols; ++c) sameShape = grid.ColWidths(c) == widths[c];
  if (sameShape) {
    // The table of another chart in the same shape: only the cells change. The grid's rows,
    // columns, headers and scroll bars stay as they are, not emptied and laid out again; the
    // selection and the scroll position are put back as a new table has them.
    grid.selectionModel()->clear();
    grid.scrollToTop();
    grid.horizontalScrollBar()->setValue(0);
  } else {
    grid.SetColCount(0);
    grid.SetRowCount(0);
    grid.resize(0, 0);
    grid.SetRowCount(cells.RowCount());
    grid.SetColCount(cols);
    grid.SetDefaultRowHeight(rowHeight);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColWidthsAll(widths);
  }
  reshape.reset();
  int clientWidth = 0;
  for (int c = 0; c < cols; ++c) clientWidth += grid.GridLineWidth() + 1 + widths[c];
  if (grid.ScrollBars() == ssVertical || grid.ScrollBars() == ssBoth) {
    clientWidth += kScrollBarWidth;
  }
  grid.SetClientWidth(clientWidth);
  grid.resize(grid.width(), (grid.RowCount() + 2) * grid.DefaultRowHeight());
  PutCells(grid, cells);
  if (grid.isVisible() && grid.isEnabled() && grid.focusPolicy() != Qt::NoFocus) grid.setFocus();
}

TGridCells AspectCells(const TAspectGrid& aspectGrid, const std::vector<bool>& aspectOn,
                       const std::vector<uint8_t>& visible, const TColorSet& colors,
                       bool twoCharts) {
  // The shown points in order, the Earth included: its row and column are as much the
  // grid's as any other.
  std::vector<int> shown;
  for (int i = 0; i < kAspectObjectCount && i < static_cast<int>(visible.size()); ++i) {
    if (visible[i] != 0) shown.push_back(i);
  }
  const int k = static_cast<int>(shown.size());
  TGridCells cells;
  if (k == 0) return cells;
  cells.Resize(1 + k, 1 + k);
  const auto set = [&cells](int col, int row, const QString& text) {
    cells.At(col, row) = {text, {}};
  };

  for (int index = 1; index <= k; ++index) {
    const int i = shown[index - 1];
    const QString header = "<AC>" + ColorTag("FC", colors.ObjColor[i]) + Glyph(ObjectGlyphs[i]);
    set(0, index, header);
    set(index, 0, header);
  }
  set(0, 0, twoCharts ? "<AC>" + Q(std::string(GridHeadings[4])) : "");

  for (int I = 1; I <= k; ++I) {
    for (int J = 1; J <= k; ++J) {
      const int i = shown[I - 1], j = shown[J - 1];
      if (!twoCharts && i == j) set(I, J, ColorTag("BC", kSilver));
      const AspectCell cell = aspectGrid.Cell(i, j);
      const double sep = cell.Separation;
      const QString sepText = "<AR>" + ColorTag("FC", colors.Neutral) + Q(FormatDot("%4.1f", sep));
      if (cell.Kind >= 0) {
        if (static_cast<size_t>(cell.Kind) >= aspectOn.size()) {
          throw RangeError("FillAspectGrid: aspect kind " + std::to_string(cell.Kind) +
                           " has no switch");
        }
        if (aspectOn[cell.Kind]) {
          const double orb = std::fabs(sep - AspectAngles[cell.Kind]);
          set(I, J,
              "<AC>" + ColorTag("FC", colors.AspColor[cell.Kind]) + Glyph(AspectGlyphs[cell.Kind]) +
                  Q(FormatDot("%.1f", orb)) + (cell.Applying ? "a" : ""));
          if (!twoCharts) set(J, I, sepText);
        } else if (twoCharts) {
          set(I, J, sepText);
        } else {
          set(J, I, sepText);
        }
      } else if (sep > 0) {
        if (twoCharts) {
          set(I, J, sepText);
        } else {
          set(J, I, sepText);
        }
      }
    }
  }
  return cells;
}

void FillAspectGrid(const TAspectGrid& aspectGrid, const std::vector<bool>& aspectOn,
                    const std::vector<uint8_t>& visible, TVOStringGrid& grid,
                    const TColorSet& colors, bool twoCharts, int width) {
  const TGridCells cells = AspectCells(aspectGrid, aspectOn, visible, colors, twoCharts);
  std::optional<TGridReshape> reshape(std::in_place, grid);  // until the widths are set
  grid.SetGridFont(GridSymbolFont());
  grid.SetTextFamilies({QString::fromStdString(Preferences.Fonts.TextFontName)});
  grid.SetColor(colors.Background);
  grid.SetFixedColor(colors.Background);
  if (cells.ColCount() == 0) {
    // No point, no table: nothing of what the grid held before stays.
    grid.SetColCount(0);
    grid.SetRowCount(0);
    return;
  }

  grid.SetFixedCols(1);
  grid.SetFixedRows(1);
  grid.SetColCount(cells.ColCount());
  grid.SetRowCount(cells.RowCount());
  grid.SetDefaultRowHeight(std::abs(grid.FontHeight()) + kRowPadding);
  grid.SetScrollBars(ssBoth);
  const int cellWidth = grid.TextWidth("000.0 a");
  grid.SetColWidthsAll(std::vector<int>(cells.ColCount(), cellWidth));
  reshape.reset();
  int gridWidth = 0;
  for (int c = 0; c < cells.ColCount(); ++c) gridWidth += cellWidth + 2 * grid.GridLineWidth();
  grid.resize(width > 0 ? width : gridWidth, grid.height());
  PutCells(grid, cells);
}

}  // namespace kes
