#include "present/reports/wheel_report.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string_view>

#include "core/model/names/astro_names.h"
#include "core/model/names/name_table.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/markup.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/tcolor.h"
#include "present/reports/chart_summary.h"
#include "present/reports/report_pictures.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_document.h"

namespace kes {
namespace {

// clang-format off
constexpr auto kBalanceLabels = std::to_array<std::string_view>({
    "Fire", "Earth", "Air", "Water", "Cardinal", "Fixed", "Mutable",
    "Огонь", "Земля", "Воздух", "Вода", "Кард.", "Фикс.", "Мутаб.",
});
// clang-format on
constinit const TNameTable BalanceLabels(kBalanceLabels, kElementCount, "BalanceLabels");
constexpr auto kBalanceTitles = std::to_array<std::string_view>({
    "Elements and Modes balance",
    "Баланс стихий и крестов",
});
constinit const TNameTable BalanceTitles(kBalanceTitles, 1, "BalanceTitles");

constexpr int kBalancePalette = 2;
constexpr int kFirstMode = 4;
constexpr int kMaxPictureDpi = 1200;

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Half to even, as the original rounded; a counter that is no number shows none.
QString RoundedCounter(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return QString();
  return " " + QString::number(static_cast<long long>(std::nearbyint(value)));
}

// A document that holds only the message; the message is the result.
std::string ShowError(TReportView& view, const std::string& error) {
  OutputMode = omRtf;
  view.SetRTF(RTFHead() + RTFHeading(EscapeRtf(error), 3) + "}}");
  return error;
}

}  // namespace

TBalanceChart ElementsBalance(const TAstroChart& chart, bool modes) {
  const TColorSet& colors = ColorSets[kBalancePalette];
  TBalanceChart balance;
  balance.AxisTitle = Q(ElementHeadings[modes ? 1 : 0]);
  balance.Background = ColorFromTColor(colors.Background);
  balance.Text = ColorFromTColor(colors.Text);
  balance.Font = CanvasFont{{QString::fromStdString(Preferences.Fonts.TextFontName)},
                            Preferences.Fonts.TextFontSize};
  const int first = modes ? kFirstMode : 0, last = modes ? kElementCount : kFirstMode;
  for (int k = first; k < last; ++k) {
    const double value = chart.ElementSums[k];
    balance.Bars.push_back(
        {Q(BalanceLabels[k]) + RoundedCounter(value), value, ColorFromTColor(colors.ElemColor[k])});
  }
  return balance;
}

std::string ElementsAndModesText(const TAstroChart& chart) {
  return RTFChartHeader(chart) + ChartSummaryTable(chart) +
         RTFHeading(std::string(BalanceTitles[0]), 2) + kElementsMark + "\\par }}";
}

std::string ElementsAndModesReport(const TAstroChart& chart, TReportView& view, CanvasKind kind) {
  std::string text;
  try {
    text = ElementsAndModesText(chart);
  } catch (const std::exception& e) {
    return ShowError(view, std::string("ElementsAndModesReport: ") + e.what());
  }
  std::string error;
  QTextCursor cursor;
  {
    const TReportEdit edit(view);  // laid out once, with its pictures
    error = view.SetRTF(text);

    // The mark is the document's last text: looked for from the end, a chart named like the
    // mark keeps its name.
    QTextDocument* document = view.document();
    cursor = document->find(kElementsMark, document->characterCount(), QTextDocument::FindBackward);
    if (cursor.isNull()) cursor = view.textCursor();
    // Printer pictures at the printer's density, within what a picture of this size needs.
    const int dpi = kind == ckPrinter
                        ? std::clamp<int>(PrinterPrefs.Dpi, kScreenDpi, kMaxPictureDpi)
                        : kScreenDpi;
    for (bool modes : {false, true}) {
      InsertPictureAt(cursor,
                      BalanceChartPicture(ElementsBalance(chart, modes), kBalanceChartWidth,
                                          kBalanceChartHeight, dpi),
                      kBalanceChartWidth, kBalanceChartHeight);
    }
  }
  view.setTextCursor(cursor);
  return error;
}

std::string ElementsAndModesReport(const TAstroChartA& charts, TReportView& view, CanvasKind kind) {
  if (charts.empty()) return ShowError(view, "ElementsAndModesReport: the view has no chart");
  return ElementsAndModesReport(charts.front(), view, kind);
}

}  // namespace kes
