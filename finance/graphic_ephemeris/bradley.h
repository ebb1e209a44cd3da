// TBradley: the Bradley siderograph (a running total of weighted aspect valences between
// the planets, plus the mean declination of Venus and Mars) and the planetary index (a
// weighted sum of the sines of the planets' longitudes), computed for equally spaced
// moments and written, scaled into the graph's value range, into one series of the graph.
//
// The planets are objects 1..10 (Sun to Pluto) and 16 (the north node); objects 11..15
// never count. The calculation keeps its aspect grid to itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/astro/chart/aspect_grid.h"
#include "core/model/chart/astro_chart.h"
#include "core/model/settings/bradley_prefs.h"
#include "core/model/settings/settings_text.h"
#include "finance/graphic_ephemeris/graph_types.h"

namespace kes {

inline constexpr int kBradleyObjectCount = 17;  // weights by object 0..16
inline constexpr double kBradleyOrb = 3.0;      // degrees from an exact aspect
// The term of an aspect dev degrees from exact is scale / kBradleyDivisor x e^-dev / (2 pi)^2;
// the divisor is 1 / (2 pi)^2 to eleven digits, so the term is scale x e^-dev x (1 - 1.6e-11).
inline constexpr double kBradleyDivisor = 0.025330295911;

enum TBradleyMode : uint8_t { bmSiderograph = 0, bmPlanetIndex = 1 };

class TBradley {
 public:
  // Mode 0, aspect kind 1 (aspects within chart 0), declination on, invert off,
  // heliocentric off, day offset 0; two empty charts.
  TBradley();

  // Fills curves[series] with count points from chart 0's moment (plus the day offset) in
  // steps of Step days, scaled into Offset .. Offset + Scale. Returns the error text, empty
  // on success; a flat curve is an error and stays unscaled.
  std::string Calculate(TAPix& curves, int count, size_t series);

  // The values of the last calculation before they were scaled: the running totals (plus
  // the declination term) of the siderograph, the sums of the planetary index.
  const std::vector<double>& Totals() const { return totals_; }

  double Step = 0;      // days between two points
  double Scale = 0;     // height of the value range
  double Offset = 0;    // value at the bottom of the range
  TAstroChartA Charts;  // 0 cast at every step; 1 the natal chart of the transit-natal mode
  TBradleyPrefs Settings;

 private:
  std::string CalculateBradley(TAPix& curves, int count, size_t series);
  std::string CalculatePlanetIndex(TAPix& curves, int count, size_t series);
  // Chart 0 ready for the first step: moved by the day offset, centre and objects set.
  void PrepareChart();
  // The totals scaled into the range, inverted when asked; false for a flat curve, which
  // keeps its values.
  bool ScaleInto(TPixs& out, bool invert) const;
  // The aspect term of one pair at the current step (0 when no counted aspect holds).
  double PairTerm(int i, int j, int kind, double separation, double k) const;

  std::unique_ptr<TAspectGrid> grid_;
  std::vector<double> totals_;
};

// The pairs that may form an aspect: never the two nodes; with strict = 1 also never an
// object with itself, the Ascendant with the Descendant or the IC with the MC.
bool IsBradleyPairAllowed(int a, int b, int strict);

// Clears grid and fills it for the objects 1..16 whose weights are above 0: the separation
// in cell (i, j), and in cells (i, j) and (j, i) the aspect kind within kBradleyOrb (the last
// fitting kind in list order), with the applying flag in (i, j).
void FindBradleyAspects(const TAstroChart& chart, TAspectGrid& grid, const TIntA& weights);

// The same between the objects 1..16 of a moving chart (rows) and a natal chart (columns):
// every ordered pair, the natal object included when it is the same body.
void FindBradleyCrossAspects(const TAstroChart& moving, const TAstroChart& natal, TAspectGrid& grid,
                             const TIntA& weights);

// Valence of a conjunction of objects i and j (1..10): +1 or -1; 0 for i = j.
int ConjunctionValence(int i, int j);

}  // namespace kes
