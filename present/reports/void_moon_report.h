// The void-of-course Moon report: month by month, the periods from the Moon's last exact
// major aspect in a sign to its entry into the next sign, in local time, one table a month.
#pragma once

#include <string>

namespace kes {

class TReportView;

struct TVoidMoonRequest {
  int Year = 0;
  int Month = 1;      // 1..12
  int Months = 1;     // months listed; none for 0 or less
  int ZoneHours = 0;  // local time = UT + ZoneHours
  int AyanIndex = 0;  // 0 tropical, else the sidereal mode 1..22 of the signs
};

// The whole document: one table per month under a heading, a page break after every third
// month but the last. A period belongs to the month of its local start, also when its
// ingress falls in the next month. The running number goes on across the months. Sets
// OutputMode to RTF. error receives what could not be computed (the document then says it
// too), empty when all went well.
std::string VoidMoonDocument(const TVoidMoonRequest& request, std::string& error);

// Replaces the view's document by the report; returns the error text of VoidMoonDocument
// and of reading it.
std::string VoidMoonReport(TReportView& view, const TVoidMoonRequest& request);

// The same for the screen, in a TReportEdit: the view reads the report in steps
// (TReportView::SetRTFInSteps), the tables of its first page before the rest. Returns the
// error text of VoidMoonDocument.
std::string VoidMoonReportInSteps(TReportView& view, const TVoidMoonRequest& request);

}  // namespace kes
