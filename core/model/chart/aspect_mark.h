// Aspect marks of the graphic ephemeris and the price chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/chart/astro_chart.h"

namespace kes {

// FindAspect compares P0, P1, Typ and MarkKind. The price chart writes and reads P0, P1, Typ,
// Moment and GlyphRect; the other fields stay zero there.
struct TAspect {
  uint8_t P0 = 0;        // first object
  uint8_t P1 = 0;        // second object
  uint8_t Typ = 0;       // aspect kind 0..21
  uint8_t Reserved = 0;  // the byte between the aspect kind and the mark kind
  uint8_t MarkKind = 0;
  double Moment = 0;  // the event's moment, a date-time value (days since 30 December 1899)
  TRect GlyphRect{};  // where the glyph was drawn; the record's last field
};

// Stored templates hold the leading bytes in this order.
static_assert(offsetof(TAspect, Typ) == 2 && offsetof(TAspect, MarkKind) == 4);

using TAspectA = std::vector<TAspect>;

}  // namespace kes
