// The user's window metrics, from the application's style and menu font, into the
// program-wide CaptionHeight, MenuHeight and ScrollWidth (core/model/state/window_state.h). Needs
// the QApplication.
#pragma once

namespace kes {

struct TWindowMetrics {
  int CaptionHeight = 0;  // pixels
  int MenuHeight = 0;
  int ScrollWidth = 0;

  bool operator==(const TWindowMetrics&) const = default;
};

// Values a window layout can work with: a caption height below 0 or above 20 becomes 18, a
// menu height or scroll-bar width below 18 becomes 18.
TWindowMetrics ClampWindowMetrics(TWindowMetrics metrics);

// Measures the metrics, clamps them and stores them with the divisor 1 (they are pixels).
void ReadWindowMetrics();

}  // namespace kes
