// The glyph list of a planet ring and how its labels are spread along the ring, so that two
// labels never cover each other however crowded the ring.
#pragma once

#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

namespace kes {

// One shown object of a ring: its number and its chart angle in whole degrees. Spreading
// may move the angle past 360 (there is no wrap: a label pushed past 360 stays there).
struct TGlyphEntry {
  uint16_t Obj = 0;
  int32_t Angle = 0;
};
using TGlyphList = std::vector<TGlyphEntry>;

// Ascending by angle, as the wheel has always ordered it: for each position p, every later
// entry with a smaller angle is exchanged with position p. Entries of equal angle keep an
// order that std::sort or std::stable_sort would not give, and that order decides which
// label is pushed.
void SortGlyphList(TGlyphList& list);

// The wheel's own rule: going round the sorted list, a label whose angle is below the last
// one plus angleShift is pushed forward to it, so that glyphs stand at least angleShift
// degrees apart. There is no wrap at 360, and the first label never moves.
void PushGlyphs(TGlyphList& list, int angleShift);

// The rectangles that the label of list entry k covers when it stands at a chart angle.
using TLabelShape = std::function<std::vector<QRect>(size_t entry, int angle)>;

// Where the pushed list still leaves two labels touching (large labels on a small ring, or
// labels pushed past 360 onto the first ones), pushes them apart by whole degrees until none
// touches; a crowd that reaches round the circle is laid out from the widest gap between
// the labels' own angles (own[k]: entry k's angle before pushing) instead of from the
// smallest angle. A list whose labels do not touch is left as it is. Only a ring too short
// for all its labels gives up and spaces them evenly.
void SeparateLabels(TGlyphList& list, const std::vector<int>& own, int angleShift,
                    const TLabelShape& shape);

// PushGlyphs and SeparateLabels of a sorted list. angleShift 0 turns spreading off: no
// glyph moves.
void SpreadGlyphs(TGlyphList& list, int angleShift, const TLabelShape& shape);

}  // namespace kes
