// The main window's placement in the program ini, section "FormPlacement": the window's
// geometry (position, size, maximised state) as the window system reports it, in base64.
// The size is held between the tracking limits. Where the window system places windows
// itself (Wayland) only the size comes back.
#pragma once

#include <QSize>
#include <string>
#include <string_view>

class QWidget;

namespace kes {

class TIniFile;

inline constexpr std::string_view kFormPlacementSection = "FormPlacement";
inline constexpr std::string_view kFormPlacementKey = "Geometry";

// The main window's tracking limits, pixels.
inline constexpr QSize kFormMinSize{800, 600};
inline constexpr QSize kFormMaxSize{2560, 1440};

// Sets the tracking limits of window.
void SetTrackingLimits(QWidget& window);

// Gives window the geometry kept in ini; false (and window as it was) when there is none or
// it cannot be used.
bool RestoreFormPlacement(QWidget& window, const TIniFile& ini);

// Writes window's geometry into the ini file iniFile (UTF-8 path) in one step, keeping the
// rest of the file; an ini that cannot be read is left as it is. Error text, empty on
// success.
std::string SaveFormPlacement(const QWidget& window, const std::string& iniFile);

}  // namespace kes
