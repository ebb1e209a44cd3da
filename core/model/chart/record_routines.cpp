#include "core/model/chart/record_routines.h"

namespace kes {

void SetChartAyanamsa(TAstroChart& chart, uint8_t mode) {
  chart.Ayanamsa.Mode = mode;
  chart.Ayanamsa.JD = chart.JD;
}

std::vector<bool> BytesToBoolArray(std::span<const uint8_t> bytes) {
  return std::vector<bool>(bytes.begin(), bytes.end());
}

namespace {

bool Covers(const TSegment& s) {
  return s.X1 <= s.QueryX && s.QueryX <= s.X2;
}

double ValueAt(const TSegment& s) {
  if (s.X2 == s.X1) return s.Y1;  // a single point: no slope to divide by
  return s.Y1 + (s.QueryX - s.X1) * (s.Y2 - s.Y1) / (s.X2 - s.X1);
}

}  // namespace

bool InterpolateSegments(TSegmentPair& pair) {
  if (!Covers(pair.A) || !Covers(pair.B)) return false;
  pair.A.ResultY = ValueAt(pair.A);
  pair.B.ResultY = ValueAt(pair.B);
  return true;
}

int FindAspect(const TAspect& entry, const TAspectA& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    const TAspect& a = list[i];
    if (a.P0 == entry.P0 && a.P1 == entry.P1 && a.Typ == entry.Typ &&
        a.MarkKind == entry.MarkKind) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace kes
