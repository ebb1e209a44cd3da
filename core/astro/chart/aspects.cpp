#include "core/astro/chart/aspects.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"

namespace kes {
namespace {

constexpr int kPairWithinChart = 1;
constexpr int kPairBetweenCharts = 2;
// A product of orb and factor this close to 0 counts as an orb of 0.
constexpr double kZeroOrb = 1e-12;

// The bodies of ArcDistance and PairFilter, which the searches' inner loops call: the exported
// functions of a position-independent library are not inlined.
inline double Arc(double a, double b) {
  const double d = std::abs(b - a);
  return d > 180 ? 360 - d : d;
}

inline bool PairAllowed(int p, int q, int mode) {
  const auto is = [p, q](int x, int y) { return (p == x && q == y) || (p == y && q == x); };
  if (is(obNorthNode, obSouthNode)) return false;
  if (mode == kPairWithinChart) return !(p == q || is(obAsc, obDsc) || is(obIC, obMC));
  return true;
}

// How fast the separation of a and b grows, degrees per day.
double SeparationRate(double lonA, double lonB, double speedA, double speedB) {
  return IsWithin180(lonA, lonB) ? speedA - speedB : speedB - speedA;
}

bool MovesToward(double separation, double angle, double rate) {
  return (separation - angle) * rate < 0;
}

void RequireChartCount(const TAstroChartA& charts, const char* routine) {
  if (charts.size() > kGridsPerBlock) {
    throw RangeError(std::string(routine) + ": " + std::to_string(charts.size()) +
                     " charts, a block has grids for " + std::to_string(kGridsPerBlock));
  }
}

void RequireOrbs(std::span<const double> orbs, const char* routine) {
  if (orbs.size() < kAspectCount) {
    throw RangeError(std::string(routine) + ": " + std::to_string(orbs.size()) +
                     " orbs, one per aspect kind (" + std::to_string(kAspectCount) + ") needed");
  }
}

// The on/off switches of the objects a pass reads must all be there.
void RequireObjOn(const TAstroChart& chart, size_t count, size_t chartNo, const char* routine) {
  if (chart.ObjOn.size() < count) {
    throw RangeError(std::string(routine) + ": chart " + std::to_string(chartNo) + " has " +
                     std::to_string(chart.ObjOn.size()) + " object switches, " +
                     std::to_string(count) + " needed");
  }
}

// The last kind in index order within its flat orb (strictly inside it when strict), -1 when
// none; applying receives that kind's flag.
int LastFlatKind(double s, double rate, std::span<const double> orbs, bool strict, bool& applying) {
  int found = -1;
  for (int k = 0; k < kAspectCount; ++k) {
    const double angle = AspectAngles.Items[k];
    const double off = std::abs(angle - s);
    if (strict ? off < orbs[k] : off <= orbs[k]) {
      found = k;
      applying = MovesToward(s, angle, rate);
    }
  }
  return found;
}

// The orb table as one search reads it: for each state and kind the slab of its orbs, so
// that the inner loop indexes a pair's orb directly (the pass keeps both objects in 0..71),
// and for each whole degree of separation the kinds whose angle lies within their widest
// orb of it, so that the other kinds are passed over without reading the pair's orbs.
struct TTableOrbs {
  static constexpr uint32_t kEveryKind = (1u << kAspectCount) - 1;
  static constexpr int kDegrees = 181;  // separations 0..180

  const double* Slab[kOrbStateCount][kAspectCount];
  uint32_t Near[kDegrees];  // bit k: kind k may fit a separation in [degree, degree + 1)
  // Per kind: no pair's orb reaches farther than Reach from the angle, and every pair's orb
  // reaches at least Sure (minus infinity when that is not known).
  double Reach[kAspectCount];
  double Sure[kAspectCount];
  double Factor;
  bool ZeroMeansDefault;

  TTableOrbs(const TOrbTable& orbs, double factor, bool zeroMeansDefault)
      : Near(), Factor(factor), ZeroMeansDefault(zeroMeansDefault) {
    const auto& widest = orbs.WidestOrbs();
    const auto& narrowest = orbs.NarrowestOrbs();
    for (int k = 0; k < kAspectCount; ++k) {
      for (int state = 0; state < kOrbStateCount; ++state) Slab[state][k] = orbs.Slab(state, k);
      // |factor x orb| rounds to at most |factor| x widest; a replaced zero orb is 5. A
      // millionth of a degree more on either side leaves room for the rounding of the
      // separation and of |angle - separation| (1e-13 degrees).
      constexpr double kSpare = 1e-6;
      double reach = std::abs(factor) * widest[k];
      if (zeroMeansDefault) reach = std::max(reach, kDefaultOrb);
      reach += kSpare;
      Reach[k] = reach;
      // With factor >= 0, factor x orb >= factor x narrowest (rounding keeps the order), and
      // a replaced zero orb is 5.
      double sure = -std::numeric_limits<double>::infinity();
      if (factor >= 0 && std::isfinite(factor) && std::isfinite(narrowest[k])) {
        sure = factor * narrowest[k];
        if (zeroMeansDefault) sure = std::min(sure, kDefaultOrb);
      }
      Sure[k] = sure;
      const double angle = AspectAngles.Items[k];
      const bool bounded = reach < kDegrees;  // false for an infinite or NaN reach
      const int first = bounded ? std::max(0, static_cast<int>(std::floor(angle - reach))) : 0;
      const int last = bounded ? std::min(kDegrees - 1, static_cast<int>(std::floor(angle + reach)))
                               : kDegrees - 1;
      for (int d = first; d <= last; ++d) Near[d] |= 1u << k;
    }
  }

  // The kinds that may fit separation s; all of them for a separation outside 0..180.
  uint32_t KindsNear(double s) const {
    return s >= 0 && s < kDegrees ? Near[static_cast<int>(s)] : kEveryKind;
  }
};

void SetCell(TAspectGrid& grid, int i, int j, int kind, bool applying);

// The orb table's search of one grid, in batches: the kinds that may fit each pair are
// queued with the address of the pair's orb for their state, the orbs of a batch are then
// read in one sweep, and each pair takes the first kind in index order within its orb. The
// table is larger than the processor's cache, so its reads mostly miss; read together they
// wait for memory at the same time instead of one after another. A kind beyond every orb of
// the table is not queued, and a kind within every orb needs no read: it fits, and the kinds
// after it are not queued.
class TTableSearch {
 public:
  TTableSearch(const TTableOrbs& orbs, TAspectGrid& grid) : orbs_(orbs), grid_(grid) {}

  void Pair(int i, int j, double s, double rate) {
    uint32_t kinds = orbs_.KindsNear(s);
    if (kinds == 0) return;
    if (count_ + kAspectCount > kCapacity) Finish();  // a pair's kinds stay in one batch
    const size_t pair = static_cast<size_t>(i) * kAspectObjectCount + static_cast<size_t>(j);
    for (; kinds != 0; kinds &= kinds - 1) {
      const int k = std::countr_zero(kinds);
      const double angle = AspectAngles.Items[k];
      const double off = std::abs(angle - s);
      if (off > orbs_.Reach[k]) continue;
      const bool toward = MovesToward(s, angle, rate);
      const bool sure = off <= orbs_.Sure[k];
      queue_[count_++] = {
          sure ? &kNoRead : orbs_.Slab[toward ? osApplying : osSeparating][k] + pair,
          off,
          static_cast<uint8_t>(i),
          static_cast<uint8_t>(j),
          static_cast<uint8_t>(k),
          toward,
          sure};
      if (sure) break;
    }
  }

  // Decides every queued pair; the last call of a search.
  void Finish() {
    for (int n = 0; n < count_; ++n) orb_[n] = *queue_[n].Orb;
    int decidedI = -1, decidedJ = -1;
    for (int n = 0; n < count_; ++n) {
      const TCandidate& c = queue_[n];
      if (c.I == decidedI && c.J == decidedJ) continue;  // an earlier kind fitted
      double orb = orbs_.Factor * orb_[n];
      if (orbs_.ZeroMeansDefault && std::abs(orb) < kZeroOrb) orb = kDefaultOrb;
      if (c.Sure || c.Off <= orb) {
        SetCell(grid_, c.I, c.J, c.Kind, c.Toward);
        decidedI = c.I;
        decidedJ = c.J;
      }
    }
    count_ = 0;
  }

 private:
  static constexpr int kCapacity = 512;
  // What a candidate that fits surely points to instead of an orb.
  static constexpr double kNoRead = 0;
  struct TCandidate {
    const double* Orb;  // the pair's orb for the state of this kind
    double Off;         // |angle - separation|
    uint8_t I, J, Kind;
    bool Toward;
    bool Sure;  // within every orb of the kind: fits without its orb
  };

  const TTableOrbs& orbs_;
  TAspectGrid& grid_;
  std::array<TCandidate, kCapacity> queue_;
  std::array<double, kCapacity> orb_;
  int count_ = 0;
};

void SetCell(TAspectGrid& grid, int i, int j, int kind, bool applying) {
  grid.Kind[i][j] = static_cast<uint8_t>(kind);
  grid.Applying[i][j] = applying ? 1 : 0;
}

// Object numbers of a pass, ascending.
struct TObjectList {
  std::array<uint8_t, kObjectCount> Obj{};
  int Count = 0;
};

TObjectList AllObjects(int count) {
  TObjectList list;
  for (int i = 0; i < count; ++i) list.Obj[list.Count++] = static_cast<uint8_t>(i);
  return list;
}

// The objects 0..count-1 switched on (IsObjOn: an object without a switch is off).
TObjectList SwitchedOn(const TAstroChart& chart, int count) {
  TObjectList list;
  const int switches = static_cast<int>(std::min<size_t>(chart.ObjOn.size(), count));
  for (int i = 0; i < switches; ++i) {
    if (chart.ObjOn[i] != 0) list.Obj[list.Count++] = static_cast<uint8_t>(i);
  }
  return list;
}

// The grid n of a block that a pass fills, with the record of the cells it writes.
struct TPassGrid {
  TAspectGrid& Grid;
  std::array<uint8_t, kObjectCount>& First;
  std::array<uint8_t, kObjectCount>& End;

  TPassGrid(TAspectBlock& block, size_t n)
      : Grid(block.Grids[n]), First(block.Written.First[n]), End(block.Written.End[n]) {}

  // Row i is written in the columns [first, end).
  void Record(int i, uint8_t first, uint8_t end) {
    if (End[i] == 0) {
      First[i] = first;
      End[i] = end;
    } else {
      First[i] = std::min(First[i], first);
      End[i] = std::max(End[i], end);
    }
  }
};

// Visits the pairs of one pass: within one chart every pair i < j of the row objects (the
// columns are the same list), between two charts every ordered pair of a row object of
// chart a and a column object of chart b. Writes each pair's separation, records the written
// columns of each row (every cell the pass writes lies among them), and hands the pairs that
// PairFilter lets through to visit(i, j, s, rate).
template <class Visit>
void ForEachPair(const TAstroChart& a, const TAstroChart& b, const TObjectList& rows,
                 const TObjectList& columns, bool within, TPassGrid& pass, Visit visit) {
  const int mode = within ? kPairWithinChart : kPairBetweenCharts;
  TAspectGrid& grid = pass.Grid;
  for (int r = 0; r < rows.Count; ++r) {
    const int i = rows.Obj[r];
    const int start = within ? r + 1 : 0;
    if (start >= columns.Count) continue;
    pass.Record(i, columns.Obj[start], static_cast<uint8_t>(columns.Obj[columns.Count - 1] + 1));
    for (int c = start; c < columns.Count; ++c) {
      const int j = columns.Obj[c];
      const double s = Arc(a.ObjLon[i], b.ObjLon[j]);
      grid.Separation[i][j] = s;
      if (!PairAllowed(i, j, mode)) continue;
      visit(i, j, s, SeparationRate(a.ObjLon[i], b.ObjLon[j], a.ObjSpeed[i], b.ObjSpeed[j]));
    }
  }
}

// The orb table's pass over the objects 0..71 switched on; within one chart a zero orb stands
// for the default orb.
void TableAspects(const TAstroChart& a, const TAstroChart& b, bool within, TPassGrid pass,
                  const TOrbTable& orbs, double factor) {
  const TTableOrbs table(orbs, factor, within);
  const TObjectList rows = SwitchedOn(a, kAspectObjectCount);
  const TObjectList columns = within ? rows : SwitchedOn(b, kAspectObjectCount);
  TTableSearch search(table, pass.Grid);
  ForEachPair(a, b, rows, columns, within, pass,
              [&](int i, int j, double s, double rate) { search.Pair(i, j, s, rate); });
  search.Finish();
}

// The flat orb list's pass: within one chart over all objects, between two charts over
// those switched on.
void FlatAspects(const TAstroChart& a, const TAstroChart& b, bool within, TPassGrid pass,
                 std::span<const double> orbs) {
  const TObjectList rows = within ? AllObjects(kObjectCount) : SwitchedOn(a, kObjectCount);
  const TObjectList columns = within ? rows : SwitchedOn(b, kObjectCount);
  ForEachPair(a, b, rows, columns, within, pass, [&](int i, int j, double s, double rate) {
    bool applying = false;
    const int kind = LastFlatKind(s, rate, orbs, false, applying);
    if (kind >= 0) SetCell(pass.Grid, i, j, kind, applying);
  });
}

}  // namespace

double ArcDistance(double a, double b) {
  return Arc(a, b);
}

double ForwardArc(double a, double b) {
  const double d = a - b;
  return d < 0 ? d + 360 : d;
}

double ArcMod(double a, double b, double m) {
  return FMod(b - a, m);
}

bool PairFilter(int p, int q, int mode) {
  return PairAllowed(p, q, mode);
}

bool ApplyingByLongitude(double lonA, double lonB, double speedA, double speedB, double angle) {
  return MovesToward(ArcDistance(lonA, lonB), angle, SeparationRate(lonA, lonB, speedA, speedB));
}

void CalcAspects(const TAstroChartA& charts, TAspectBlock& block, const TOrbTable& orbs,
                 double factor) {
  RequireChartCount(charts, "CalcAspects");
  const bool cross = charts.size() == 2;
  if (cross) {
    for (size_t n = 0; n < 2; ++n) RequireObjOn(charts[n], kAspectObjectCount, n, "CalcAspects");
  }
  ClearWrittenCells(block);
  for (size_t n = 0; n < charts.size(); ++n) {
    TableAspects(charts[n], charts[n], true, TPassGrid(block, n), orbs, factor);
  }
  if (cross) TableAspects(charts[0], charts[1], false, TPassGrid(block, 2), orbs, factor);
}

void CalcAspectsForPoints(const TAstroChartA& charts, TAspectBlock& block,
                          std::span<const double> orbs) {
  RequireChartCount(charts, "CalcAspectsForPoints");
  RequireOrbs(orbs, "CalcAspectsForPoints");
  const bool cross = charts.size() == 2;
  if (cross) {
    for (size_t n = 0; n < 2; ++n) {
      RequireObjOn(charts[n], kObjectCount, n, "CalcAspectsForPoints");
    }
  }
  ClearWrittenCells(block);
  for (size_t n = 0; n < charts.size(); ++n) {
    FlatAspects(charts[n], charts[n], true, TPassGrid(block, n), orbs);
  }
  if (cross) FlatAspects(charts[0], charts[1], false, TPassGrid(block, 2), orbs);
}

void CalcAspectsOneChart(const TAstroChart& chart, TAspectGrid& grid,
                         std::span<const double> orbs) {
  RequireOrbs(orbs, "CalcAspectsOneChart");
  RequireObjOn(chart, kObjectCount, 0, "CalcAspectsOneChart");
  for (int i = 0; i < kObjectCount; ++i) {
    if (!chart.ObjOn[i]) continue;
    for (int j = i + 1; j < kObjectCount; ++j) {
      const double s = ArcDistance(chart.ObjLon[i], chart.ObjLon[j]);
      grid.Separation[i][j] = s;
      grid.Kind[i][j] = grid.Kind[j][i] = kNoAspect;
      if (!PairFilter(i, j, kPairWithinChart)) continue;
      const double rate =
          SeparationRate(chart.ObjLon[i], chart.ObjLon[j], chart.ObjSpeed[i], chart.ObjSpeed[j]);
      bool applying = false;
      const int kind = LastFlatKind(s, rate, orbs, true, applying);
      if (kind < 0) continue;
      grid.Kind[i][j] = grid.Kind[j][i] = static_cast<uint8_t>(kind);
      grid.Applying[i][j] = applying ? 1 : 0;
    }
  }
}

bool AspectPerfected(double a1, double a2, double b1, double b2, double angle) {
  double d1 = ForwardArc(a1, b1), d2 = ForwardArc(a2, b2);
  if (angle == 0 || angle == 180) {
    // Signed separation -180..180: the conjunction changes sign near 0, the opposition
    // near 180.
    if (d1 > 180) d1 -= 360;
    if (d2 > 180) d2 -= 360;
    const auto sign = [](double d) { return (d > 0) - (d < 0); };
    return (std::abs(d2) > 90) == (angle == 180) && sign(d1) != sign(d2);
  }
  if (d1 > 180) d1 = 360 - d1;
  if (d2 > 180) d2 = 360 - d2;
  return (d1 - angle > 0) != (d2 - angle > 0);
}

}  // namespace kes
