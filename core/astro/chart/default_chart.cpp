#include "core/astro/chart/default_chart.h"

#include <string>

#include "core/astro/time/date_time.h"
#include "core/model/base/checked.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/chart/objects.h"
#include "core/model/names/zone_tables.h"
#include "core/model/settings/preferences.h"

namespace kes {

void SetDefaultChart(TAstroChart& chart, uint8_t language) {
  const TDefaultPlace& place = DefaultPlaces[language];
  chart.HouseSystem = static_cast<uint8_t>(CheckedIndex(
      Preferences.DefaultHouseSys, kHouseSystemCount, "SetDefaultChart: house system"));
  chart.Palette = Preferences.GraphicEphemeris.ColorPaletteIndex;
  chart.ChartKind = ckNatal;
  chart.ObjOn.assign(kObjectCount, 0);
  for (int i = obSun; i <= obAsc; ++i) chart.ObjOn[i] = 1;
  chart.ObjShown = chart.ObjOn;
  chart.ZoneHours = place.ZoneHours;
  // The default place keeps no summer time (0 N 0 E, zone 0): the computer's own daylight
  // saving, in force today or not, would label a December chart "DST +01:00".
  chart.DSTHours = 0;
  chart.GeoLat = place.Lat;
  chart.GeoLon = place.Lon;
  chart.JD = DateTimeToJD(NowDateTimeUTC());
  chart.Harmonic = 1;
  chart.ChartName = "Chart";
  chart.PlaceName = "Place";
  chart.Uranian = 0;
  chart.Equatorial = 0;
  chart.Centre = 0;
  chart.Ayanamsa.Mode = 0;
  chart.Ayanamsa.JD = chart.JD;
  // The nodes the user chose (Preferences, Moon Nodes) reach every chart the program casts.
  chart.TrueNode = Preferences.TrueNode ? 1 : 0;
}

}  // namespace kes
