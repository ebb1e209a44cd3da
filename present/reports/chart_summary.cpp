#include "present/reports/chart_summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/astro/chart/chart_points.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/math/sphere_math.h"
#include "core/astro/math/zodiac.h"
#include "core/model/base/const_table.h"
#include "core/model/names/name_table.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_format.h"
#include "present/reports/dignities.h"
#include "present/reports/rtf_document.h"
#include "present/reports/rtf_table.h"
#include "present/reports/text_twips.h"

namespace kes {
namespace {

constexpr int kSummaryColumns = 13;

// clang-format off
constexpr auto kSummaryHeadings = std::to_array<std::string_view>({
    "Planet/Point", "Longitude", "Decl", "Speed", "Hs ", "Rul ", "Ex ", "Tp ", "Trm", "Fc",
    "Dt ", "Fl ", "Sum",
    "Объект", "Долгота", "Склон.", "Скор.", "Дом", "Уп ", "Экз ", "Три ", "Трм ", "Фас ",
    "Ущ ", "Пд ", "Сум",
});
// clang-format on
constinit const TNameTable SummaryHeadings(kSummaryHeadings, kSummaryColumns, "SummaryHeadings");
constexpr auto kSummaryWords = std::to_array<std::string_view>({
    "Chart summary",
    "no ephemeris",
    "Сводка карты",
    "нет эфемерид",
});
constinit const TNameTable SummaryWords(kSummaryWords, 2, "SummaryWords");

// Heading sizes (half-points) by WheelTablesFontSize.
constexpr auto kHeadingSizes = MakeConstTable<std::string_view>(
    "WheelTablesFontSize", std::to_array<std::string_view>({"15", "16", "17", "19", "21"}));

enum TColumn { clName, clLongitude, clDeclination, clSpeed, clHouse, clFirstDignity, clSum = 12 };

class TSummary {
 public:
  explicit TSummary(const TAstroChart& chart) : chart_(chart), meter_(Preferences.Fonts) {
    table_.resize(2);
    table_[0].assign(kSummaryColumns, {});
    widths_.assign(kSummaryColumns, 0);
    const std::string_view size = kHeadingSizes[Preferences.WheelTablesFontSize];
    for (int c = 0; c < kSummaryColumns; ++c) {
      const std::string_view heading = SummaryHeadings[c];
      Measure(c, heading);
      table_[1].push_back("\\fs" + std::string(size) + "\\cf01 " + CenterText(heading) + "\\cf01 ");
    }
  }

  void AddRow(int p) {
    std::vector<std::string> row(kSummaryColumns);
    row[clName] = NameCell(p);
    row[clLongitude] = LongitudeCell(p);
    row[clDeclination] = DeclinationCell(p);
    row[clSpeed] = SpeedCell(p);
    row[clHouse] = HouseCell(p);
    long long sum = 0;  // seven 32-bit scores
    for (int d = 0; d < kDignityCount; ++d) {
      const int32_t score = chart_.Dignities[p][d];
      sum += score;
      row[clFirstDignity + d] = score == 0 ? std::string() : std::to_string(score);
      Measure(clFirstDignity + d, row[clFirstDignity + d]);
    }
    const std::string sumText = sum == 0 ? std::string() : std::to_string(sum);
    Measure(clSum, sumText);
    row[clSum] = (sum > 0 ? "\\cf04 " : "\\cf10 ") + sumText + "\\cf01 ";
    table_.push_back(std::move(row));
  }

  std::string Finish() {
    for (int c = 0; c < kSummaryColumns; ++c) table_[0][c] = std::to_string(widths_[c]);
    PrefixTableRow(table_, 1, "\\clcbpat09 ");
    return RTFHeading(std::string(SummaryWords[0]), 2) + RTFTable(table_, 0) + "\\par ";
  }

 private:
  // The column grows to the text followed by one blank.
  void Measure(int column, std::string_view text) {
    widths_[column] = std::max(widths_[column], meter_.Width(std::string(text) + " "));
  }

  std::string NameCell(int p) {
    std::string name(ObjectNames[p]);
    if (p >= obMercury && p <= obPluto && chart_.ObjSpeed[p] < 0) {
      name = "\\b " + name + "\\b0  Rx";
    }
    Measure(clName, name);
    if (p <= obPluto || p == obAsc) name = "\\cf06 " + name;
    return name + "\\cf01 ";
  }

  std::string LongitudeCell(int p) {
    const double lon = chart_.ObjLon[p];
    const std::string text =
        HasNoPosition(chart_, p, lon)
            ? "\\qc " + std::string(SummaryWords[1])
            : FormatZodiac(Preferences.WheelTablesShowSeconds ? "dd°mm'ss\" zs" : "dd°mm' zs", Lng,
                           lon);
    Measure(clLongitude, text);
    return "\\ql " + text;
  }

  // Degrees. The chart's longitude is sidereal when it has an ayanamsa; an equatorial chart
  // keeps the declination itself in ObjLat.
  double Declination(int p) const {
    if (chart_.Equatorial) return chart_.ObjLat[p];
    double lat = chart_.ObjLat[p], lon = Norm360(chart_.ObjLon[p] - chart_.AyanOffset);
    EclToEqu(lat, lon, chart_.Obliquity * kRadToDeg);
    return lat;
  }

  std::string DeclinationCell(int p) {
    std::string text;
    double decl = 0;
    if (p != obChiron && p < obNorthNode) {
      if (HasNoPosition(chart_, p, chart_.ObjLon[p])) {
        text = "-";
      } else {
        decl = Declination(p);
        text = FormatDegrees("dd ns mm", 2, decl);
      }
    }
    Measure(clDeclination, text);
    return (decl < 0 ? "\\cf10 " : "\\cf07 ") + std::string("\\qr ") + text + "\\cf01 ";
  }

  std::string SpeedCell(int p) {
    const double speed = chart_.ObjSpeed[p];
    std::string text;
    if (p < obNorthNode) text = speed == 0 ? "-" : RoundToStr(4, speed);
    Measure(clSpeed, text);
    return (speed < 0 ? "\\cf15 " : "\\cf04 ") + text + "\\cf01 ";
  }

  std::string HouseCell(int p) {
    const int house = chart_.ObjHouse[p];
    std::string text = p == obAsc ? "-" : std::to_string(house);
    Measure(clHouse, text);
    if (p != obAsc && (house == 1 || house == 4 || house == 7 || house == 10)) {
      text = BoldText(text);
    }
    return "\\qr " + text;
  }

  const TAstroChart& chart_;
  TTwipsMeter meter_;
  T2mStringArray table_;
  std::vector<int> widths_;
};

}  // namespace

std::string ChartSummaryTable(TAstroChart chart) {
  CalcDignities(chart);
  OutputMode = omRtf;
  TSummary summary(chart);
  const int last = chart.Centre == obSun ? obPluto : obAsc;
  for (int p = obSun; p <= last; ++p) summary.AddRow(p);
  return summary.Finish();
}

}  // namespace kes
