#include "core/model/state/main_window_state.h"

namespace kes {

uint8_t ManagerOpenMode = 0;
int32_t ManagerLocateMID = 0;
uint8_t WheelBusy = 0;
uint16_t MinWheelSize = 0;
std::string WorkChartName;
std::string ScreenShotFileName;
uint8_t ProgressCancel = 0;

}  // namespace kes
