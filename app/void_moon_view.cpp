// The void-of-course Moon view (mode 4): the report of the table settings in the text view.
#include "app/main_window.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/language.h"
#include "present/reports/report_view.h"
#include "present/reports/void_moon_report.h"

namespace kes {

void TfrmMain::ShowVoidMoon() {
  SetPrintTarget(true);
  const TTablePeriod& voc = Preferences.Tables.VOC;
  TVoidMoonRequest request;
  request.Year = voc.Yea;
  request.Month = voc.Mon;
  request.Months = voc.NumPer;
  request.ZoneHours = voc.TZ;
  request.AyanIndex = Preferences.DefaultAyan;
  PlaceReportView(false);
  {
    const TReportEdit edit(*wp_);          // the first page read and shown before the rest
    VoidMoonReportInSteps(*wp_, request);  // what went wrong is in the text itself
  }
  wp_->GoToFirst(Lng == lngRussian ? QStringLiteral("Луна") : QStringLiteral("Void"));
}

}  // namespace kes
