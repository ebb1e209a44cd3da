#include "present/reports/void_moon_report.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/astro/math/zodiac.h"
#include "core/astro/search/void_of_course.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_text.h"
#include "core/model/base/checked.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/names/name_table.h"
#include "core/model/names/object_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/names/time_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "core/model/text/text_format.h"
#include "present/reports/calendar_table.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_document.h"
#include "present/reports/text_twips.h"

namespace kes {
namespace {

constexpr int kVoidMoonColumns = 9;
constexpr int kMonthsPerPage = 3;
constexpr int kLastAyanamsa = 22;
// Days beyond a month's end within which the ingress of a period that starts in the month
// lies: the Moon is never void for that long.
constexpr double kLongestVoid = 5;

// clang-format off
constexpr auto kVoidMoonHeadings = std::to_array<std::string_view>({
    "#", "S.Date", "S.Time", "Planet", "Aspect", "Moon", "E.Date", "E.Time", "Ingress",
    "№", "Дата", "Время", "Планета", "Аспект", "Луна", "Дата", "Время", "Ингресс.",
});
constexpr auto kVoidMoonTitleWords = std::to_array<std::string_view>({
    "Void of course Moon for ", "time zone= ", ". Ayan: ",
    "Луна без курса в течение", "часовой пояс= ", ". Аян: ",
});
// clang-format on
constinit const TNameTable VoidMoonHeadings(kVoidMoonHeadings, kVoidMoonColumns,
                                            "VoidMoonHeadings");
constinit const TNameTable VoidMoonTitleWords(kVoidMoonTitleWords, 3, "VoidMoonTitleWords");

struct TMonth {
  int Year;
  int Month;
};

// One month's table: the headings, then the periods.
class TVoidMoonMonth {
 public:
  explicit TVoidMoonMonth(const TTwipsMeter& meter) : table_(kVoidMoonColumns, meter) {
    std::vector<std::string> headings;
    for (int c = 0; c < kVoidMoonColumns; ++c) {
      const std::string_view heading = VoidMoonHeadings[c];
      table_.Measure(c, heading);
      headings.push_back("\\cf13 " + CenterText(BoldText(heading)) + "\\cf01 ");
    }
    table_.AddRow(std::move(headings));
  }

  void AddNote(const std::string& note) {
    table_.Measure(0, note);
    table_.AddRow({EscapeRtf(note)});
  }

  void AddPeriod(const TVOCPeriod& p, int number) {
    const std::string texts[kVoidMoonColumns] = {
        std::to_string(number),
        FormatJD("dd", Lng, false, p.Start),
        FormatJD("hh:mm:ss", Lng, false, p.Start),
        std::string(ObjectNames[p.Planet]),
        std::to_string(RoundChecked<int>(AspectAngles[p.Kind])) + "°",
        FormatZodiac("dd za mm", Lng, p.MoonLon),
        FormatJD("dd", Lng, false, p.End),
        FormatJD("hh:mm:ss", Lng, false, p.End),
        std::string(SignNames[p.SignEntered - 1]),
    };
    for (int c = 0; c < kVoidMoonColumns; ++c) table_.Measure(c, texts[c]);
    table_.AddRow({"\\qr " + texts[0], "\\b " + texts[1] + "\\b0", texts[2], "\\qc " + texts[3],
                   "\\qr " + texts[4], "\\qr " + texts[5], "\\b " + texts[6] + "\\b0", texts[7],
                   texts[8]});
  }

  std::string Rtf() { return table_.Rtf(); }

 private:
  TCalendarTable table_;
};

std::string Title(const TVoidMoonRequest& r, int year, int month) {
  std::string title = std::string(VoidMoonTitleWords[0]) + " " +
                      std::string(MonthNamesGenitive[month - 1]) + " " + std::to_string(year) +
                      ", " + std::string(VoidMoonTitleWords[1]) +
                      FormatHours("+hh:mm", r.ZoneHours);
  if (r.AyanIndex != 0) {
    title += std::string(VoidMoonTitleWords[2]) + std::string(AyanamsaNames[r.AyanIndex]);
  }
  return EscapeRtf(title);
}

// The search's arithmetic (the Swiss Ephemeris, built for SSE) with the upper halves of the
// vector registers cleared first: left in use by the wide vector code that ran before it (the
// text layout and painting of the view), they slow every SSE instruction down, the search by
// half again.
#if defined(__x86_64__)
__attribute__((target("avx"))) void ClearUpperVectorHalves() {
  _mm256_zeroupper();
}
#endif
void PrepareVectorUnit() {
#if defined(__x86_64__)
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) ClearUpperVectorHalves();
#endif
}

std::string Body(const TVoidMoonRequest& r, std::string& error) {
  std::vector<TMonth> months;
  TMonth m{r.Year, r.Month};
  for (int i = 0; i < r.Months; ++i) {
    months.push_back(m);
    IncMonth12(m.Year, m.Month);
  }
  // Every period that can start in the listed months, local time: ingresses from a day
  // before the first month (more with an eastern zone) to well after the last.
  const double zone = r.ZoneHours / 24.0;
  const double from =
      JulDayGregorian(1, months.front().Month, months.front().Year, 0) - std::fabs(zone) - 1;
  const double to = JulDayGregorian(1, m.Month, m.Year, 0) + std::fabs(zone) + kLongestVoid;
  std::vector<TVOCPeriod> periods;
  PrepareVectorUnit();
  error = CalcVOCPeriods(from, to, static_cast<uint8_t>(r.AyanIndex), 0, periods);
  for (TVOCPeriod& p : periods) {
    p.Start += zone;
    p.End += zone;
  }

  const TTwipsMeter meter(Preferences.Fonts);
  std::string body = error.empty() ? "" : RTFHeading(EscapeRtf(error), 3);
  int number = 1;
  for (size_t i = 0; i < months.size(); ++i) {
    const TMonth& month = months[i];
    TVoidMoonMonth table(meter);
    for (const TVOCPeriod& p : periods) {
      if (MonthOfJD(p.Start) != month.Month || YearOfJD(p.Start) != month.Year) continue;
      if (!p.Error.empty()) {
        table.AddNote(p.Error);
      } else {
        table.AddPeriod(p, number++);
      }
    }
    body += RTFHeading(Title(r, month.Year, month.Month), 3) + table.Rtf();
    if ((i + 1) % kMonthsPerPage == 0 && i + 1 < months.size()) body += "\\page";
  }
  return body;
}

}  // namespace

std::string VoidMoonDocument(const TVoidMoonRequest& request, std::string& error) {
  OutputMode = omRtf;
  error.clear();
  if (request.Months <= 0) return RTFHead() + "}}";
  std::string body;
  try {
    if (request.Month < 1 || request.Month > 12) {
      error = "VoidMoonReport: month " + std::to_string(request.Month) + " is outside 1..12";
    } else if (request.AyanIndex < 0 || request.AyanIndex > kLastAyanamsa) {
      error = "VoidMoonReport: sidereal mode " + std::to_string(request.AyanIndex) +
              " is outside 0.." + std::to_string(kLastAyanamsa);
    } else {
      body = Body(request, error);
    }
  } catch (const std::exception& e) {
    error = std::string("VoidMoonReport: ") + e.what();
    body.clear();
  }
  if (body.empty() && !error.empty()) body = RTFHeading(EscapeRtf(error), 3);
  return RTFHead() + RtfAsciiPass(body) + "}}";
}

std::string VoidMoonReport(TReportView& view, const TVoidMoonRequest& request) {
  std::string error;
  const std::string document = VoidMoonDocument(request, error);
  const std::string problems = view.SetRTF(document);
  return error + problems;
}

std::string VoidMoonReportInSteps(TReportView& view, const TVoidMoonRequest& request) {
  std::string error;
  view.SetRTFInSteps(VoidMoonDocument(request, error));
  return error;
}

}  // namespace kes
