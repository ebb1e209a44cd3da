// Writes the lunations list SYS/Lunations.txt: every new and full moon from 1900 to 2100,
// found from libswe's apparent geocentric longitudes of the Sun and the Moon: the moments at
// which the Moon's elongation from the Sun passes 0 and 180 degrees, bracketed and solved to
// well under a second (core/astro/search/time_search.h).
//
// Usage: make_lunations <ephemeris folder> <Lunations.txt>
//
// Each year opens with a heading "[yyyy]=", which begins with no digit and so becomes no
// chart; each phase is "yyyy-mm-dd hh:mm UT New Moon=<Julian day UT, 6 decimals>", the time
// rounded to the minute.
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/astro/search/time_search.h"
#include "core/astro/time/calendar.h"
#include "core/model/chart/objects.h"
#include "core/model/text/number_text.h"
#include "core/store/atomic_file.h"
#include "core/store/lunations_file.h"

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
// The elongation grows by 10.7 to 14.6 degrees a day.
constexpr kes::TRateBounds kElongationRates{10.0, 15.5};
// Two phases of one kind lie 29.3 days or more apart, new and full moon 13.9 or more.
constexpr double kAfterPhaseDays = 10;

// "yyyy-mm-dd hh:mm" of a Julian day UT, rounded to the minute.
std::string MinuteText(double jd) {
  const double minutes = std::nearbyint((jd - 0.5 - std::floor(jd - 0.5)) * 1440);
  const double dayStart = std::floor(jd - 0.5) + 0.5;
  const kes::TCalendarMoment m = kes::RevJulHMS(dayStart + minutes / 1440, false);
  return kes::FormatDot("%04d-%02d-%02d %02d:%02d", m.Year, m.Month, m.Day, m.Hour, m.Minute);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <ephemeris folder> <Lunations.txt>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  swe_set_ephe_path(folder.data());
  const kes::TAngleAt elongation = kes::BodyElongation(kes::obMoon, kes::obSun);
  const double start = kes::JulDayGregorian(1, 1, kFirstYear, 0);
  const double end = kes::JulDayGregorian(1, 1, kLastYear + 1, 0);

  std::string out;
  int heading = 0;
  int count = 0;
  double t = start;
  while (true) {
    const auto newMoon = kes::NextCrossing(elongation, t, 0, kElongationRates);
    const auto fullMoon = kes::NextCrossing(elongation, t, 180, kElongationRates);
    if (!newMoon || !fullMoon) {
      std::fprintf(stderr, "make_lunations: the search failed after JD %.6f\n", t);
      swe_close();
      return 1;
    }
    const bool isNew = *newMoon < *fullMoon;
    const double jd = isNew ? *newMoon : *fullMoon;
    if (jd >= end) break;
    const int year = kes::RevJulHMS(jd, false).Year;
    if (year != heading) {
      // Appended piece by piece: GCC 12 warns falsely on "[" + text here.
      out.append("[").append(std::to_string(year)).append("]=\r\n");
      heading = year;
    }
    out +=
        kes::LunationLine(MinuteText(jd) + (isNew ? " UT New Moon" : " UT Full Moon"), jd) + "\r\n";
    ++count;
    t = jd + kAfterPhaseDays;
  }
  swe_close();
  const std::string error = kes::WriteFileAtomic(argv[2], out);
  if (!error.empty()) {
    std::fprintf(stderr, "make_lunations: %s\n", error.c_str());
    return 1;
  }
  std::printf("%d new and full moons written to %s\n", count, argv[2]);
  return 0;
}
