// Program-wide state that the main window sets up and its views and forms share: how the
// Charts Manager is opened, the wheel view's busy flag and smallest picture, and the name of
// the selected work chart.
#pragma once

#include <cstdint>
#include <string>

namespace kes {

// How the Charts Manager opens: 0 closed, 1 for a new chart, 2 to edit the work list. It
// sets the value back to 0 when it closes.
extern uint8_t ManagerOpenMode;
// The chart database key the Charts Manager selects when it opens; 0 for none.
extern int32_t ManagerLocateMID;

// 1 while the wheel view is being built; date steps and splitters wait for it.
extern uint8_t WheelBusy;
// The smallest side of the wheel picture, pixels (400 from the main window's creation).
extern uint16_t MinWheelSize;

// The label of the selected work chart as the selector shows it.
extern std::string WorkChartName;

// The file of the last screenshot; empty until one is made.
extern std::string ScreenShotFileName;

// 1 once the user cancelled in the progress window of a download; the download clears it
// before it starts and reads it while it runs.
extern uint8_t ProgressCancel;

}  // namespace kes
