#include "present/reports/moon_houses_report.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/astro/search/moon_transits.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/chart/chart_codes.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/names/name_table.h"
#include "core/model/names/short_labels.h"
#include "core/model/names/time_names.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "core/model/text/text_format.h"
#include "core/model/text/utf8.h"
#include "core/store/ini_file.h"
#include "core/store/program_folders.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_document.h"
#include "present/reports/rtf_table.h"
#include "present/reports/text_twips.h"

namespace kes {
namespace {

constexpr const char* kMoonHousesRoutine = "MoonHousesReport";
constexpr int kMoonHousesColumns = 4;
constexpr int kMeaningWidth = 7000;  // twips
constexpr std::string_view kNameMark = "<#NAME>";
constexpr std::string_view kMissingText = "no interpreation";

// clang-format off
constexpr auto kMoonHousesHeadings = std::to_array<std::string_view>({
    "House", "S.Date", "E.Date", "Meaning",
    "Дом", "Начало", "Конец", "Значение",
});
constexpr auto kMoonHousesTitleWords = std::to_array<std::string_view>({
    "Moon transits through <#NAME> natal chart houses", "time zone ",
    "tropical zodiac", "sidereal zodiac",
    "Лунные транзиты через натальные дома", "часовой пояс ",
    "тропический зодиак", "сидерический зодиак",
});
// The title of the houses of a chart of another kind: progressed, directed, transit, return.
constexpr auto kMoonHousesOtherTitles = std::to_array<std::string_view>({
    "Moon transits through <#NAME> progressed chart houses",
    "Moon transits through <#NAME> directed chart houses",
    "Moon transits through <#NAME> transit chart houses",
    "Moon transits through <#NAME> return chart houses",
    "Лунные транзиты через дома прогрессивной карты",
    "Лунные транзиты через дома дирекционной карты",
    "Лунные транзиты через дома транзитной карты",
    "Лунные транзиты через дома карты возвращения",
});
constexpr std::array<std::string_view, 13> kHouseLabels = {
    "0", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
// clang-format on
constinit const TNameTable MoonHousesHeadings(kMoonHousesHeadings, kMoonHousesColumns,
                                              "MoonHousesHeadings");
constinit const TNameTable MoonHousesTitleWords(kMoonHousesTitleWords, 4, "MoonHousesTitleWords");
constinit const TNameTable MoonHousesOtherTitles(kMoonHousesOtherTitles, 4,
                                                 "MoonHousesOtherTitles");
enum TMoonHousesTitleWord { mwTitle, mwZone, mwTropical, mwSidereal };

class TMoonHousesMonth {
 public:
  TMoonHousesMonth(const TTwipsMeter& meter, int fontDigit)
      : meter_(meter),
        table_(1, std::vector<std::string>(kMoonHousesColumns)),
        widths_(kMoonHousesColumns, 0) {
    std::vector<std::string> headings;
    for (int c = 0; c < kMoonHousesColumns; ++c) {
      const std::string_view heading = MoonHousesHeadings[c];
      Measure(c, heading);
      headings.push_back("\\fs1" + std::to_string(fontDigit) + "\\cf13 " +
                         CenterText(BoldText(heading)) + "\\cf01 ");
    }
    table_.push_back(std::move(headings));
  }

  void AddError(const std::string& error) {
    std::vector<std::string> row(kMoonHousesColumns);
    row[0] = EscapeRtf(error);
    table_.push_back(std::move(row));
  }

  void AddPeriod(const TTransitPeriod& p, const std::string& meaning) {
    const std::string_view label = kHouseLabels.at(p.House);
    Measure(0, label);
    table_.push_back({"\\qc\\b " + std::string(label) + "\\b0",
                      Moment(1, p.Start, "d ", "\\b0\\par"), Moment(2, p.End, "d", "\\b0\\par "),
                      "\\ql " + EscapeRtf(meaning)});
  }

  std::string Rtf() {
    widths_[3] = kMeaningWidth;
    for (int c = 0; c < kMoonHousesColumns; ++c) table_[0][c] = std::to_string(widths_[c]);
    PrefixTableRow(table_, 1, "\\clcbpat06 ");
    for (size_t r = 3; r < table_.size(); r += 2) PrefixTableRow(table_, r, "\\clcbpat20 ");
    return RTFTable(table_, taLeft);
  }

 private:
  void Measure(int column, std::string_view text) {
    widths_[column] = std::max(widths_[column], meter_.Width(std::string(text) + " "));
  }

  // Day, weekday (in colour 10 at the weekend) and time of a local moment.
  std::string Moment(int column, double jd, std::string_view dayPicture,
                     std::string_view afterDay) {
    const std::string weekday = FormatJD("DOW", Lng, false, jd);
    Measure(column, weekday);
    const int day = DayOfWeekJD(2, jd);  // Sunday 1 .. Saturday 7
    const std::string color = day == 1 || day == 7 ? "\\cf10 " : "\\cf01 ";
    return "\\b " + FormatJD(dayPicture, Lng, false, jd) + std::string(afterDay) + color + weekday +
           "\\cf01 \\par " + FormatJD("hh:mm", Lng, false, jd);
  }

  const TTwipsMeter& meter_;
  T2mStringArray table_;
  std::vector<int> widths_;
};

// The kind of a work entry as its label names it after the chart's name: the kind's short
// name and, for a progression, "-" and the method of its cusps.
std::string KindLabel(const TAstroChart& chart, int lang) {
  std::string label(ChartKindShortNames.Name(chart.ChartKind, lang));
  if (ProgressionKinds.Contains(chart.ChartKind) && chart.MCMethod < kMCMethodCount) {
    label.append("-").append(MCMethodNames.Name(chart.MCMethod, lang));
  }
  return label;
}

// The name the title gives a chart: a work entry's label ends with ": " and its kind (in the
// language it was added in, "Bob: P.day/year-Time"), which the title says already.
std::string TitleName(const TAstroChart& chart) {
  // Anonymous mode names no chart.
  if (HideChartLegend) return std::string(HiddenDataText());
  std::string_view name = chart.ChartName;
  if (chart.ChartKind >= kChartKindCount) return std::string(name);
  for (size_t lang = 0; lang < ChartKindShortNames.Blocks(); ++lang) {
    const std::string suffix = ": " + KindLabel(chart, static_cast<int>(lang));
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      return std::string(name.substr(0, name.size() - suffix.size()));
    }
  }
  return std::string(name);
}

// The title names the houses used (of the natal chart, or of the chart of the entry shown,
// with the kind of a progression or direction) and the zodiac the Moon is taken in, that of
// the cusps.
std::string Heading(const TAstroChart& chart) {
  const uint8_t kind = chart.ChartKind;
  int other = -1;
  if (ProgressionKinds.Contains(kind)) {
    other = 0;
  } else if (DirectionKinds.Contains(kind)) {
    other = 1;
  } else if (kind == ckTransit) {
    other = 2;
  } else if (kind == ckReturn) {
    other = 3;
  }
  std::string title(other < 0 ? MoonHousesTitleWords[mwTitle] : MoonHousesOtherTitles[other]);
  if (const size_t mark = title.find(kNameMark); mark != std::string::npos) {
    title.replace(mark, kNameMark.size(), TitleName(chart));
  }
  if (other == 0 || other == 1) title += " (" + KindLabel(chart, Lng) + ")";
  const int32_t mode = chart.Ayanamsa.Mode;
  if (mode > 0 && mode < kAyanamsaModeCount) {
    title += ", " + std::string(MoonHousesTitleWords[mwSidereal]) + " (" +
             std::string(AyanamsaNames[mode]) + ")";
  } else {
    title += ", " + std::string(MoonHousesTitleWords[mwTropical]);
  }
  return RTFHeading(EscapeRtf(title), 2);
}

std::string Body(const TAstroChart& chart, const TTablesPrefs& settings,
                 const std::array<std::string, 12>& texts, std::string& error) {
  const TTablePeriod& mth = settings.MTH;
  const int fontDigit = std::clamp<int>(settings.FontSize, 0, 9);
  const double zone = mth.TZ / 24.0;
  const TTwipsMeter meter(Preferences.Fonts);
  std::string months;
  int year = mth.Yea, month = mth.Mon;
  for (int i = 0; i < mth.NumPer; ++i) {
    const double start = JulDay(1, month, year, 0) - zone;
    TTransitPeriods periods;
    if (std::string e = CalcMoonTransits(chart.Cusps, periods, start, &chart.Ayanamsa);
        !e.empty()) {
      error += e;
      months += RTFHeading(EscapeRtf(e), 3);
      break;
    }
    TMoonHousesMonth table(meter, fontDigit);
    for (TTransitPeriod& p : periods) {
      if (!p.Error.empty()) {
        table.AddError(p.Error);
        error += std::string(kMoonHousesRoutine) + ": " + p.Error + "\r\n";
        break;
      }
      p.Start += zone;
      p.End += zone;
      table.AddPeriod(p, texts.at(p.House - 1));
    }
    months += BoldText(EscapeRtf(std::string(MonthNames[month - 1]) + " " + std::to_string(year))) +
              ", " + EscapeRtf(MoonHousesTitleWords[mwZone]) + FormatHours("+hh:mm", mth.TZ) +
              "\\par" + table.Rtf();
    if (i + 1 < mth.NumPer) months += "\\page";
    IncMonth12(year, month);
  }
  return Heading(chart) + " " + RTFChartLine(chart) + "\\par\\par" + months;
}

}  // namespace

std::array<std::string, 12> ReadHouseTexts(const std::string& file) {
  std::array<std::string, 12> texts;
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) return texts;
  TIniFile ini(file);
  ini.Load();
  const std::string section = Lng == lngRussian ? "1" : "0";
  for (int h = 1; h <= 12; ++h) {
    texts[h - 1] = Utf8OrWindows1252(ini.ReadString(section, std::to_string(h), kMissingText));
  }
  return texts;
}

std::string MoonHousesDocument(const TAstroChart& chart, const TTablesPrefs& settings,
                               const std::string& housesFile, std::string& error) {
  OutputMode = omRtf;
  error.clear();
  std::string body;
  try {
    if (settings.MTH.Mon < 1 || settings.MTH.Mon > 12) {
      error = std::string(kMoonHousesRoutine) + ": month " + std::to_string(settings.MTH.Mon) +
              " is outside 1..12\r\n";
    } else {
      body = Body(chart, settings, ReadHouseTexts(housesFile), error);
    }
  } catch (const std::exception& e) {
    error = std::string(kMoonHousesRoutine) + ": " + e.what() + "\r\n";
    body.clear();
  }
  if (body.empty()) body = RTFHeading(EscapeRtf(error), 3);
  return RTFHead() + RtfAsciiPass(body) + "}}";
}

std::string MoonHousesReport(TReportView& view, const TAstroChart& chart,
                             const TTablesPrefs& settings) {
  std::string error;
  const std::string document =
      MoonHousesDocument(chart, settings, SysDir + std::string(kHousesTextName), error);
  return error + view.SetRTF(document);
}

}  // namespace kes
