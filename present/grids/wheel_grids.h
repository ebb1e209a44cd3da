// The two grids beside the wheel: the positions of the view's charts, and the aspect grid of
// one chart or between two charts. Each Fill routine rebuilds its grid completely (size, fonts,
// colours and every cell text, in the grid's markup) from the charts and a colour set; the
// caller only places the grid. The Cells routines give the same texts without a grid, for the
// printed tables.
#pragma once

#include <cstdint>
#include <vector>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/color_sets.h"
#include "present/grids/grid_cells.h"
#include "present/grids/vo_string_grid.h"

namespace kes {

// The symbol-font code of the retrograde mark of the position tables.
inline constexpr uint8_t kRetroGlyph = 0xF5;

// Positions of the points Sun .. house 12 (Sun .. Ascendant with the preferences'
// ChartStyle 2 or 3) of charts[chartIndex] (a negative index is 0), then those of charts 1
// and 2 in the next columns; a single chart gets its latitude (declination, altitude) in the
// second column. In a heliocentric chart the Earth stands in the Sun's row. Colours: the
// chart's object and sign colours with the preferences' ColPatt set, else the text colour;
// the dimmed colour for points not shown. Takes the input focus when it can. RangeError for
// an index beyond the charts; with no chart the grid is left empty (no rows, no columns).
void FillPositionsGrid(const TAstroChartA& charts, TVOStringGrid& grid, const TColorSet& colors,
                       int chartIndex);
// The cells FillPositionsGrid gives its grid: a title row, then one row per point; no cell
// with no chart. The same RangeError.
TGridCells PositionCells(const TAstroChartA& charts, const TColorSet& colors, int chartIndex);

// The aspects of the grid among the shown points 0..71 (visible[i] non-zero; missing entries
// are off), one row and column per point in order. With one chart each pair holds its aspect
// (glyph and orb, "a" when applying) below the diagonal and its separation above; with two
// charts column i and row j hold the pair of the first chart's point i and the second's j.
// An aspect of a kind switched off (aspectOn[kind] false) shows the separation. width > 0
// sets the grid's width. With no shown point the grid is left empty (no rows, no columns),
// whatever it held before. RangeError for a kind beyond aspectOn.
void FillAspectGrid(const TAspectGrid& aspectGrid, const std::vector<bool>& aspectOn,
                    const std::vector<uint8_t>& visible, TVOStringGrid& grid,
                    const TColorSet& colors, bool twoCharts, int width);
// The cells FillAspectGrid gives its grid (none with no shown point); the same RangeError.
TGridCells AspectCells(const TAspectGrid& aspectGrid, const std::vector<bool>& aspectOn,
                       const std::vector<uint8_t>& visible, const TColorSet& colors,
                       bool twoCharts);

}  // namespace kes
