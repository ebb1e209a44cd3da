// The financial view's tables: the time-frame buttons and which of them an instrument's
// source kind allows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "finance/price_chart/terminal_folder.h"

namespace kes {

struct TTimeFrameButton {
  const char* Name;     // the action's object name
  const char* Caption;  // its caption
  int32_t Minutes;      // the time frame it chooses
};

// M1 .. MN in order.
const std::array<TTimeFrameButton, 11>& TimeFrameButtons();
// The time frames (minutes) that instruments of sourceKind offer; none for an unknown kind.
std::optional<std::vector<int32_t>> EnabledTimeFrames(int32_t sourceKind);
// Whether a time-frame button switches the chart to its frame: M1, M5, M15, M30, H1, H4 and
// D1. The others (M10, H2, and the hidden WK and MN) only show an instrument's frame.
bool SwitchesTimeFrame(int32_t minutes);
// The current moment as a date-time (days since 30 December 1899, UT).
double NowDateTime();
// The first Julian day a download of bars of timeFrame (minutes) asks for, from startJD (0:
// now): one-minute bars reach 320 days back, others 1000 days.
double DownloadStartJD(int32_t timeFrame, double startJD, double nowJD);
// What the financial view shows for the MetaStock folder, whose prices the program does not
// read: the instruments of its index, sorted, or what keeps the index from being read.
QString MetaStockFolderNotice(const std::string& folder);

}  // namespace kes
