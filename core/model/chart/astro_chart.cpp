#include "core/model/chart/astro_chart.h"

#include <limits>
#include <string>

namespace kes {
namespace {

bool TestSwitch(const std::vector<uint8_t>& switches, int i) {
  return i >= 0 && static_cast<size_t>(i) < switches.size() && switches[i] != 0;
}

void CheckRange(std::string& messages, const char* field, long long value, long long lo,
                long long hi) {
  if (value < lo || value > hi) {
    messages += std::string("Chart field ") + field + " = " + std::to_string(value) +
                " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "\r\n";
  }
}

}  // namespace

bool IsObjOn(const TAstroChart& chart, int i) {
  return TestSwitch(chart.ObjOn, i);
}
bool IsObjShown(const TAstroChart& chart, int i) {
  return TestSwitch(chart.ObjShown, i);
}

std::string CheckChartSwitches(const TAstroChart& c) {
  std::string m;
  CheckRange(m, "AspectFilter", c.AspectFilter, 0, 2);
  CheckRange(m, "HouseSystem", c.HouseSystem, 0, kHouseSystemCount - 1);
  CheckRange(m, "ChartKind", c.ChartKind, 0, kChartKindCount - 1);
  CheckRange(m, "MCMethod", c.MCMethod, 0, kMCMethodCount - 1);
  CheckRange(m, "Palette", c.Palette, 0, kPaletteCount - 1);
  CheckRange(m, "ChartStyle", c.ChartStyle, 0, kChartStyleCount - 1);
  CheckRange(m, "Centre", c.Centre, 0, 1);
  CheckRange(m, "Harmonic", c.Harmonic, 1, 255);
  // Every mode below 1 is the tropical zodiac; only modes beyond the table index nothing.
  CheckRange(m, "Ayanamsa.Mode", c.Ayanamsa.Mode, std::numeric_limits<int32_t>::min(),
             numMaxAyanamsaMode);
  for (int i = 0; i < kObjectCount; ++i) {
    CheckRange(m, "ObjHouse", c.ObjHouse[i], 0, 12);
    CheckRange(m, "ObjSign", c.ObjSign[i], 0, 12);
  }
  return m;
}

}  // namespace kes
