#include "core/store/prenatal_eclipse.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/astro/chart/chart_steps.h"
#include "core/astro/math/angle_math.h"
#include "core/astro/time/date_text.h"
#include "core/model/chart/objects.h"
#include "core/model/state/folders.h"
#include "core/store/sqlite_db.h"
#include "numeron.h"

namespace kes {
namespace {

constexpr const char* kRoutine = "CalcPrenatalEclipses()";
constexpr double kYearDays = 365;

std::string NotFoundMessage(double jd) {
  try {
    return "Eclipses not found in " + FormatJD("yyyy-oo-dd-", 0, false, jd - kYearDays) +
           FormatJD("yyyy-oo-dd range", 0, false, jd) + "\r\n";
  } catch (const std::exception&) {
    return "Eclipses not found\r\n";  // a moment beyond the calendar's years
  }
}

// The maximum (Julian day UT) of the last solar eclipse in (jd - 365, jd]; false when there
// is none. err receives a database failure.
bool LastSolarEclipse(const std::string& file, double jd, double& max, std::string& err) {
  TSqliteDb db;
  err = db.Open(file, "solar", kRoutine, TSqliteDb::TAccess::readOnly);
  if (!err.empty()) return false;
  TSqliteStatement q(db,
                     "SELECT TIMECLMAX FROM solar WHERE TIMECLMAX <= ?1 AND TIMECLMAX > ?2 "
                     "ORDER BY TIMECLMAX DESC LIMIT 1",
                     kRoutine);
  q.Bind(1, jd).Bind(2, jd - kYearDays);
  switch (q.Step()) {
    case TSqliteStatement::TStep::row:
      max = q.ColumnDouble(0);
      if (std::isfinite(max)) return true;
      err = std::string(kRoutine) + " error. File " + file + ": a maximum that is not a number";
      return false;
    case TSqliteStatement::TStep::done:
      return false;
    case TSqliteStatement::TStep::error:
      break;
  }
  err = q.Error();
  return false;
}

}  // namespace

std::string EclipsesFileName() {
  return SysDir + "eclipses.mdb";
}

void CalcPrenatalEclipses(TAstroChart& chart, std::string& message) {
  message.clear();
  const std::string file = EclipsesFileName();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    message = "File " + file + " not found.\r\nEclipses will not be available.\r\n";
    return;
  }
  if (!IsObjOn(chart, obMeanLilith)) return;
  if (!std::isfinite(chart.JD)) {
    message = std::string(kRoutine) + " error. The moment is not a number\r\n";
    return;
  }
  double max = 0;
  std::string err;
  if (!LastSolarEclipse(file, chart.JD, max, err)) {
    message = err.empty() ? NotFoundMessage(chart.JD) : err + "\r\n";
    return;
  }
  // The Sun of the eclipse in the chart's own zodiac, like every other point of the chart.
  const double sun = CalcPLon(max, obSun, nullptr);
  if (!std::isfinite(sun)) {
    message = std::string(kRoutine) + " error. No position of the Sun at the eclipse\r\n";
    return;
  }
  chart.ObjLon[obMeanLilith] = Norm360(sun + chart.AyanOffset);
}

std::string PrenatalEclipseStep(TAstroChart& chart) {
  std::string message;
  CalcPrenatalEclipses(chart, message);
  return message;
}

void PlugPrenatalEclipseStep() {
  ChartSteps.PrenatalEclipse = PrenatalEclipseStep;
}

}  // namespace kes
