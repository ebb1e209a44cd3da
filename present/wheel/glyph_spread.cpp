#include "present/wheel/glyph_spread.h"

#include <algorithm>
#include <utility>

namespace kes {

void SortGlyphList(TGlyphList& list) {
  for (size_t p = 0; p < list.size(); ++p) {
    for (size_t q = p + 1; q < list.size(); ++q) {
      if (list[q].Angle < list[p].Angle) std::swap(list[p], list[q]);
    }
  }
}

void PushGlyphs(TGlyphList& list, int angleShift) {
  int last = 0;
  for (TGlyphEntry& e : list) {
    if (e.Angle < last) e.Angle = last;
    last = e.Angle + angleShift;
  }
}

namespace {

// Labels this far apart on the ring are not tested against each other: no label that fits
// in a ring spans a quarter of it.
constexpr int kNeighbourhood = 90;
// Rounds of pushing forward and pulling back before a crowded ring is spaced evenly.
constexpr int kMaxRounds = 12;

// The labels of one ring in the order they are laid out round the circle, with their angles
// in whole degrees counted on from the first one (no wrap).
class TRingLayout {
 public:
  explicit TRingLayout(const TLabelShape& shape) : shape_(shape) {}

  void Reset(std::vector<size_t> order, std::vector<int> angles) {
    order_ = std::move(order);
    angles_ = std::move(angles);
  }
  const std::vector<int>& Angles() const { return angles_; }
  const std::vector<size_t>& Order() const { return order_; }
  size_t Size() const { return order_.size(); }

  // Labels k and j, j shifted by whole turns, cover each other or touch.
  bool Touch(size_t k, size_t j, int turnsJ = 0) const {
    const std::vector<QRect> a = shape_(order_[k], angles_[k]);
    const std::vector<QRect> b = shape_(order_[j], angles_[j] + 360 * turnsJ);
    for (const QRect& ra : a) {
      const QRect grown = ra.adjusted(-1, -1, 1, 1);
      for (const QRect& rb : b) {
        if (grown.intersects(rb)) return true;
      }
    }
    return false;
  }

  bool TouchesEarlier(size_t k) const {
    for (size_t j = k; j-- > 0;) {
      if (angles_[k] - angles_[j] >= kNeighbourhood) break;
      if (Touch(k, j)) return true;
    }
    return false;
  }
  // Label k touches a label after it, or one of the first labels one turn on.
  bool TouchesNext(size_t k) const {
    for (size_t j = k + 1; j < Size(); ++j) {
      if (angles_[j] - angles_[k] >= kNeighbourhood) break;
      if (Touch(k, j)) return true;
    }
    for (size_t j = 0; j < k; ++j) {
      if (angles_[j] + 360 - angles_[k] >= kNeighbourhood) break;
      if (Touch(k, j, 1)) return true;
    }
    return false;
  }
  bool AnyTouch() const {
    for (size_t k = 0; k < Size(); ++k) {
      if (TouchesNext(k)) return true;
    }
    return false;
  }

  // Every label forward, a degree at a time, until it is clear of those before it.
  void PushForward() {
    for (size_t k = 1; k < Size(); ++k) {
      for (int step = 0; step < 360 && TouchesEarlier(k); ++step) ++angles_[k];
    }
  }
  // Labels back from the end, a degree at a time, until each is clear of the labels after
  // it and of the first ones one turn on; none passes the one before it, the first stays.
  void PullBack() {
    for (size_t k = Size(); k-- > 1;) {
      while (angles_[k] - 1 > angles_[k - 1] && TouchesNext(k)) --angles_[k];
    }
  }

 private:
  const TLabelShape& shape_;
  std::vector<size_t> order_;
  std::vector<int> angles_;
};

// Whole degrees round the circle that the labels need, each at least as far from the next
// as from a copy of itself: more than 360 and no layout can keep them apart.
int DegreesNeeded(const TLabelShape& shape, const std::vector<int>& own) {
  int needed = 0;
  for (size_t k = 0; k < own.size(); ++k) {
    const std::vector<QRect> at = shape(k, own[k]);
    int gap = 1;
    const auto touches = [&](int g) {
      for (const QRect& a : at) {
        for (const QRect& b : shape(k, own[k] + g)) {
          if (a.adjusted(-1, -1, 1, 1).intersects(b)) return true;
        }
      }
      return false;
    };
    while (gap < 360 && touches(gap)) ++gap;
    needed += gap;
  }
  return needed;
}

// The entry after the widest gap between the own angles (sorted), round the circle.
size_t AfterWidestGap(const std::vector<int>& own) {
  size_t best = 0;
  int widest = -1;
  for (size_t k = 0; k < own.size(); ++k) {
    const size_t prev = (k + own.size() - 1) % own.size();
    const int gap = own[k] - own[prev] + (k == 0 ? 360 : 0);
    if (gap > widest) {
      widest = gap;
      best = k;
    }
  }
  return best;
}

// Labels in list order from entry start on, at the own angles (those before start one turn
// on) pushed by angleShift, then by whole degrees until none touches; with pullBack the last
// ones may also move back toward the first. True when no two labels touch.
bool LayOutFrom(TRingLayout& ring, const std::vector<int>& own, size_t start, int angleShift,
                bool pullBack) {
  const size_t n = own.size();
  std::vector<size_t> order;
  std::vector<int> angles;
  for (size_t i = 0; i < n; ++i) {
    const size_t idx = (start + i) % n;
    int a = own[idx] + (idx < start ? 360 : 0);
    if (i > 0) a = std::max(a, angles.back() + angleShift);
    order.push_back(idx);
    angles.push_back(a);
  }
  ring.Reset(std::move(order), std::move(angles));
  for (int round = 0; round < (pullBack ? kMaxRounds : 1); ++round) {
    ring.PushForward();
    if (!ring.AnyTouch()) return true;
    if (!pullBack) return false;
    ring.PullBack();
    if (!ring.AnyTouch()) return true;
  }
  return false;
}

}  // namespace

void SeparateLabels(TGlyphList& list, const std::vector<int>& own, int angleShift,
                    const TLabelShape& shape) {
  const size_t n = list.size();
  if (n < 2) return;
  TRingLayout ring(shape);
  {
    std::vector<size_t> order(n);
    std::vector<int> angles(n);
    for (size_t k = 0; k < n; ++k) {
      order[k] = k;
      angles[k] = list[k].Angle;
    }
    ring.Reset(std::move(order), std::move(angles));
  }
  if (!ring.AnyTouch()) return;

  // Forward from the smallest angle, as the wheel's rule goes; when the crowd then reaches
  // round onto the first labels, from the end of the widest gap, where it has room.
  const size_t start = AfterWidestGap(own);
  const bool laidOut =
      DegreesNeeded(shape, own) <= 360 && (LayOutFrom(ring, own, 0, angleShift, false) ||
                                           LayOutFrom(ring, own, start, angleShift, false) ||
                                           LayOutFrom(ring, own, start, angleShift, true));
  if (!laidOut) {
    // More labels than the ring holds: evenly spaced, so that they share the overlap alike.
    std::vector<size_t> order(n);
    std::vector<int> angles(n);
    for (size_t i = 0; i < n; ++i) {
      order[i] = (start + i) % n;
      angles[i] = own[start] + static_cast<int>(i * 360 / n);
    }
    ring.Reset(std::move(order), std::move(angles));
  }
  for (size_t i = 0; i < n; ++i) list[ring.Order()[i]].Angle = ring.Angles()[i];
}

void SpreadGlyphs(TGlyphList& list, int angleShift, const TLabelShape& shape) {
  if (angleShift <= 0) return;
  std::vector<int> own;
  own.reserve(list.size());
  for (const TGlyphEntry& e : list) own.push_back(e.Angle);
  PushGlyphs(list, angleShift);
  SeparateLabels(list, own, angleShift, shape);
}

}  // namespace kes
