#include "core/astro/chart/ayanamsa_text.h"

#include "core/model/names/ephemeris_names.h"
#include "core/model/text/language.h"
#include "core/model/text/text_format.h"

namespace kes {

std::string AyanamsaText(const TAyanamsaRec& ayan, bool showNone) {
  if (ayan.Mode <= 0) return showNone ? (Lng == lngRussian ? "Аян.: НЕТ" : "Ayan: NONE") : "";
  // The name first: a mode beyond the table is refused before the library is asked.
  const std::string_view name = AyanamsaNames[ayan.Mode];
  TAyanamsaRec request = ayan;
  const double value = GetAyanVal(&request);
  return std::string(Lng == lngRussian ? "Аян. " : "Ayan. ") + std::string(name) + ", " +
         FormatDegrees("DD°MM'SS\"", 2, value);
}

std::string ChartAyanamsaText(const TAstroChart& chart, bool showNone) {
  TAyanamsaRec atMoment = chart.Ayanamsa;
  atMoment.JD = chart.JD;
  return AyanamsaText(atMoment, showNone);
}

}  // namespace kes
